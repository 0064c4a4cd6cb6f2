#pragma once
// Dialog and field ids of dialogs_mt_choice.cpp: dialog 132 "Choose MT Rotation",
// which mode of an MT import becomes the sounding (push buttons: resource_types.h).

inline constexpr int kDialogChooseMtRotation = 132;
inline constexpr int kFieldMtRotationXy = 1144;  // first radio button of the group
inline constexpr int kFieldMtRotationYx = 1145;
inline constexpr int kFieldMtRotationInvariant = 1146;
