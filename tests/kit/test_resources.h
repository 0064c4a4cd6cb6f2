#pragma once
// Resources for the kit's tests: a dialog with every field kind and two tab pages,
// a menu bar, a floating menu and a toolbar. Installed by InstallTestResources().

// Dialog 9001: every field kind; pages 9002 and 9003 (field 7001 on both).
inline constexpr int kTestDialog = 9001;
inline constexpr int kTestPageA = 9002;
inline constexpr int kTestPageB = 9003;
// Dialog 9010: a grid (field 7100) with four column templates: real "(F8.3)",
// integer, check box, read-only real.
inline constexpr int kGridDialog = 9010;
inline constexpr int kTestGrid = 7100;
inline constexpr int kGridEdit = 7101;
inline constexpr int kGridButtonFill = 7102;  // "&Fill": a button whose text marks its Alt key
// Fields of dialog 9001 (its OK and Cancel are kButtonOk and kButtonCancel).
inline constexpr int kTestFieldSize = 7001;  // a REAL edit on each of the two pages
inline constexpr int kTestFieldStatic = 7010;
inline constexpr int kTestFieldString = 7011;
inline constexpr int kTestFieldInteger = 7012;
inline constexpr int kTestFieldReal = 7013;
inline constexpr int kTestFieldSpin = 7014;     // range 1..500
inline constexpr int kTestFieldOptions = 7020;  // the group box of the next four
inline constexpr int kTestFieldTick = 7021;
inline constexpr int kTestRadioInches = 7022;  // first of the group of three
inline constexpr int kTestRadioCm = 7023;
inline constexpr int kTestRadioFeet = 7024;
inline constexpr int kTestRadioOne = 7030;  // first of a second group of two
inline constexpr int kTestRadioTwo = 7031;
inline constexpr int kTestFieldProgress = 7040;  // range 1..10
inline constexpr int kTestFieldLines = 7050;     // multi-line text
inline constexpr int kTestButtonApply = 7060;    // a push button among the fields
// Ids that no test resource and no program resource has.
inline constexpr int kTestNoSuchDialog = 4242;
inline constexpr int kTestNoSuchField = 4711;
inline constexpr int kTestUnshownDialog = 9999;  // a dialog that no test shows
// Menus: 9101 a menu bar, 9102 a floating menu; toolbar 9201.
inline constexpr int kTestMenu = 9101;
inline constexpr int kTestFloatingMenu = 9102;
inline constexpr int kTestToolbar = 9201;
// Commands of the test menus and toolbar.
inline constexpr int kTestCmdDcSounding = 41001;
inline constexpr int kTestCmdTemSounding = 41002;
inline constexpr int kTestCmdOpen = 41003;
inline constexpr int kTestCmdExit = 41009;
inline constexpr int kTestCmdEquivalence = 41012;
inline constexpr int kTestCmdZoom = 41024;
inline constexpr int kTestCmdDeleteLayer = 41031;     // floating menu
inline constexpr int kTestCmdFixResistivity = 41099;  // floating menu
inline constexpr int kTestNoSuchCommand = 49999;

void InstallTestResources();
