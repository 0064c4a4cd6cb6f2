#pragma once
// Dialog 132 "Choose MT Rotation": which mode of an MT import becomes the sounding.

constexpr int kDialogChooseMtRotation = 132;
constexpr int kFieldMtRotationXy = 1144;  // first radio button of the group
constexpr int kFieldMtRotationYx = 1145;
constexpr int kFieldMtRotationInvariant = 1146;
