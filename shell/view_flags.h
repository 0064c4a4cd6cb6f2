#pragma once
// The View-menu toggles the shell handles itself, the start-up values of the
// long-lived settings records, and the recording of window geometry when a
// window closes. The toggles of the main graphs (Layered, Smooth, grids, Model
// on Data, ...) are the graphs' View commands (graphs/view_commands.h).

// Puts ViewFlags, WindowGeometry, PrintSelectionFlags, ImportColumnDefaults,
// PrintFontSettings, PreparedForName and AxisTitleTable back to their initial
// values, then sets the start-up defaults that depend on the screen: the main
// window at 5 % of the screen width from the left, 60 % of the screen wide and
// high, the well-log window as large, the model editor at 72 % of the width.
void SetStartupDefaults(int screenWidth, int screenHeight);

// NINT: nearest integer, halves away from zero.
int NearestInt(double v);

// View > Zoom (40024, both windows): LZOOM negated and the item's check mark
// set to match in the main window and in the well-log window while it is
// open, whichever window the command came from. Nothing is redrawn.
void ToggleZoom();

// Well-log window toggles (40078 Log, 40085 Layered, 40080 Conductance,
// 40079 Conductance Segments) and its grids (40081..40084; a minor grid switched
// on brings its major grid, a major grid switched off takes its minor grid).
// The flag is negated, the check marks of the well-log menu set, and the
// well-log window redrawn. False for any other id.
bool ToggleWellLogViewFlag(int command, int wellLogWindow);

// The well-log window's check marks as the flags stand: the four view and
// four grid switches and Zoom. The window stays selected.
void ShowWellLogMenuMarks(int wellLogWindow);

// Records the well-log window's state and, when it is normal, its position and
// size, then closes it; the handle becomes 0. Nothing when it is closed.
void CloseAndRecordWellLogWindow(int& wellLogWindowHandle);

// Records the main window's state and, when it is normal, its position, width
// and height (client height plus FrameHeightDelta).
void RecordMainWindowGeometry();
