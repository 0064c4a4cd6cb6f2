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
// Menus: 9101 a menu bar, 9102 a floating menu; toolbar 9201.
inline constexpr int kTestMenu = 9101;
inline constexpr int kTestFloatingMenu = 9102;
inline constexpr int kTestToolbar = 9201;

void InstallTestResources();
