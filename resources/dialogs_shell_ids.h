#pragma once
// Dialog and field ids of dialogs_shell.cpp (push buttons: resource_types.h).

// The About box.
inline constexpr int kDialogAbout = 114;
inline constexpr int kFieldAboutTitle = 1001;
inline constexpr int kFieldAboutVersion = 1002;
inline constexpr int kFieldAboutLine1 = 1003;  // lines 1..7 of the description: 1003..1009
inline constexpr int kFieldAboutLine2 = 1004;
inline constexpr int kFieldAboutLine3 = 1005;
inline constexpr int kFieldAboutLine4 = 1006;
inline constexpr int kFieldAboutLine5 = 1007;
inline constexpr int kFieldAboutLine6 = 1008;
inline constexpr int kFieldAboutLine7 = 1009;

// The save-changes prompt: Yes, No and Cancel.
inline constexpr int kDialogSaveChanges = 127;
inline constexpr int kFieldSaveChangesText = 1005;
inline constexpr int kFieldSaveChangesName = 1002;

// The font of printed text.
inline constexpr int kDialogFontParameters = 227;
inline constexpr int kFieldFontBox = 1021;
inline constexpr int kFieldFontCourier = 1095;
inline constexpr int kFieldFontHelvetica = 1402;
inline constexpr int kFieldFontTimes = 1403;
inline constexpr int kFieldFontStyleBox = 1024;
inline constexpr int kFieldFontRegular = 1404;
inline constexpr int kFieldFontItalic = 1405;
inline constexpr int kFieldFontBold = 1406;
inline constexpr int kFieldFontBoldItalic = 1407;
inline constexpr int kFieldFontWidth = 1408;
inline constexpr int kFieldFontHeight = 1409;
