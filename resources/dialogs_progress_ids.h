#pragma once
// Dialog and field ids of dialogs_progress.cpp (push buttons: resource_types.h).

inline constexpr int kDialogInversionProgress = 106;
inline constexpr int kDialogEquivalenceProgress = 108;
inline constexpr int kFieldInversionProgressText = 1071;
inline constexpr int kFieldEquivalenceProgressText = 1005;
inline constexpr int kFieldProgressBar = 1050;  // in all three
inline constexpr int kDialogImportProgress = 174;
inline constexpr int kFieldImportProgressText = 1074;
