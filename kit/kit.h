#pragma once
// The GUI kit layer: windows, the message loop, the status bar and the cursor.
// Dialogs and grids are in kit_dialog.h and kit_grid.h, menus and toolbars in
// kit_menu.h, files and OS services in kit_files.h, drawing in kit_draw.h,
// printing in kit_hardcopy.h, the test script facility in kit_script.h.
// Plain C++ types only; the Qt implementation lives in kit/qt/.
//
// Window handles (ints):
//   kKitMainWindow = 0   the main window (the one the message loop and the
//                        graphs use; `KitWindowSelect(0)` selects it).
//   1, 2, ...            child windows, numbered in the order `WindowOpenChild`
//                        opens them (the well-log window); a number is never
//                        given twice in one run, so a handle is always > 0.
//   -1                   no window (a failed open).
// Messages from a dialog (push buttons, field changes) carry the dialog's id
// (100 and above) in the window field.

#include <span>
#include <string>
#include <string_view>

inline constexpr int kKitMainWindow = 0;
inline constexpr int kKitNoWindow = -1;

// ---- Messages ---------------------------------------------------------------------

// Message types.
inline constexpr int kKitNoMessage = -1;  // KitPeekMessage: nothing waiting
inline constexpr int kKitKeyDown = 1;
inline constexpr int kKitMenuSelect = 2;  // menu, toolbar or floating-menu command
inline constexpr int kKitPushButton = 3;  // push button of a modeless or semi-modeless dialog
inline constexpr int kKitMouseButDown = 4;
inline constexpr int kKitMouseButUp = 5;
inline constexpr int kKitMouseMove = 6;
inline constexpr int kKitExpose = 7;         // the window must be drawn again
inline constexpr int kKitResize = 8;         // the drawing area changed size (its image is lost)
inline constexpr int kKitCloseRequest = 9;   // the user asked to close a window (it stays open)
inline constexpr int kKitFieldChanged = 10;  // the focus moved between fields or cells, or a value changed

// Mouse buttons in `value1` of the mouse messages.
inline constexpr int kKitLeftButton = 1;
inline constexpr int kKitMiddleButton = 2;
inline constexpr int kKitRightButton = 3;

// The message record: sixteen integers. The program names them by field number
// n (1-based, as Field(n) reads them); the comments give each member's number
// and, in parentheses, the message types that fill it.
struct KitMessage {
  int win = 0;     // 1: window handle (0 main window), or the dialog id for types 3 and 10
  int value1 = 0;  // 2: command id (2), button id (3), mouse button (4, 5; held button or 0 for 6),
                   //    key code (1), field left (10; 0 when none)
  int value2 = 0;  // 3: field entered (10)
  int value3 = 0;  // 4: new width of the drawing area in pixels (8)
  int value4 = 0;  // 5: new height of the drawing area in pixels (8)
  int x = 0;       // 6: mouse x in window units 0..10000 (4, 5, 6); packed grid cell left (10)
  int y = 0;       // 7: mouse y in window units 0..10000 from the top (4, 5, 6); packed cell entered (10)
  int reserved8 = 0, reserved9 = 0, reserved10 = 0, reserved11 = 0;
  int time = 0;  // 12: milliseconds since the kit was initialised
  int reserved13 = 0, reserved14 = 0, reserved15 = 0, reserved16 = 0;

  // Field n, 1 <= n <= 16 (0 for any other n).
  int Field(int n) const;
};
static_assert(sizeof(KitMessage) == 16 * sizeof(int));

// Waits for the next message (no busy loop) and returns its type and record.
// Under a test script an empty queue fails the test instead (kit_script.h).
void KitGetMessage(int& type, KitMessage& message);
// Takes the next waiting message at once; type kKitNoMessage (-1) when none is waiting.
void KitPeekMessage(int& type, KitMessage& message);
// Switches delivery of a message type on (1) or off (0). Messages of a type that
// is off are dropped when they happen. At start 1, 2, 3, 4, 7, 8 and 9 are on,
// 5 (button up), 6 (mouse move) and 10 (field changed) off.
void KitMessageEnable(int type, int on);

// ---- The kit and the screen ------------------------------------------------------

// Initialises the kit (the application object of kit_app.h must exist): no window
// open, an empty message queue, the default message types, the arrow cursor.
void KitInit();
// Screen information: code 1 width, 2 height of the screen in pixels; other codes 0.
inline constexpr int kKitScreenWidth = 1;
inline constexpr int kKitScreenHeight = 2;
int KitInfoScreen(int code);
// The font of window texts: code 4 is the system's normal font; the other
// arguments are accepted for form's sake.
void KitWindowTextFont(int font, int size = 0, int style = 0, int weight = 0);

// ---- Windows ------------------------------------------------------------------------

// Window flags (WindowOpen): 39 is the main window's and the well-log window's.
inline constexpr int kKitWinSysMenu = 1;
inline constexpr int kKitWinMinButton = 2;
inline constexpr int kKitWinMaxButton = 4;
inline constexpr int kKitWinStatusBar = 32;

// Window states (KitWindowPlacement, KitInfoWindow code 9).
inline constexpr int kKitWinMinimised = 0;
inline constexpr int kKitWinNormal = 1;
inline constexpr int kKitWinMaximised = 2;

struct KitWindowSpec {
  int flags = 39;
  int x = -1, y = -1;             // screen position of its frame in pixels; -1 lets the kit choose
  int width = 640, height = 480;  // pixels: width of the window, height of its client area
  int menu = 0;                   // menu resource of its menu bar, 0 for none
  std::string title;              // trailing blanks are dropped
};

// Opens the main window (handle 0), shows it and selects it. Returns 0, or -1 when
// the main window is open already. A window opens wholly on the screen, the frame the
// window manager puts around it included: a place partly off the screen (one kept
// from a larger screen) is moved on, and a window larger than the screen is cut to it.
int WindowOpen(const KitWindowSpec& layout);
// Opens a child window with its own menu and selects it; returns its handle (> 0).
int WindowOpenChild(const KitWindowSpec& layout);
// Closes child window `handle`; the main window is selected when it was selected.
void WindowCloseChild(int handle);
// Closes the main window, every child window and every dialog, and releases them.
void KitWindowClose();
// Selects the window that later window, menu, status-bar and drawing calls act on
// (declared with the drawing calls in kit_draw.h as well).
void KitWindowSelect(int handle);
int KitSelectedWindow();
// True while window `handle` is open.
bool KitWindowIsOpen(int handle);

// Places the selected window: width and client height in pixels (values < 1 keep
// the current ones), screen position of its frame, title bar included (-1 keeps the
// current one), and state (1 normal, 2 maximised, 0 minimised; other values leave the
// state). The window's normal place is kept wholly on the screen, as WindowOpen does.
void KitWindowPlacement(int width, int height, int x, int y, int state);
// Information on the selected window: 1 width, 2 client height (the part below the
// menu bar and the toolbar, status bar included), 3 width and 4 height of its drawing
// area, 5 X and 6 Y of its frame's screen position (what KitWindowPlacement takes),
// 9 state (1 normal, 2 maximised, 0 minimised), all in pixels; other codes 0.
inline constexpr int kKitWindowWidth = 1;
inline constexpr int kKitWindowHeight = 2;  // the client height
inline constexpr int kKitWindowAreaWidth = 3;
inline constexpr int kKitWindowAreaHeight = 4;
inline constexpr int kKitWindowX = 5;
inline constexpr int kKitWindowY = 6;
inline constexpr int kKitWindowState = 9;
int KitInfoWindow(int code);
// The title of the main window (the program writes no other after opening);
// trailing blanks are dropped.
void WindowTitle(std::string_view title);

// The status bar of the main window (opened with kKitWinStatusBar): divided into
// parts whose widths keep the given proportions (for example 1200, 1200, 1500, ...).
void KitStatusBarParts(std::span<const int> widths);
// Text of part `part` (1-based); trailing blanks are dropped. Other parts unchanged.
void KitStatusBarText(int part, std::string_view text);

// ---- Cursor -------------------------------------------------------------------------
// 0 arrow, 1 busy (over every window and dialog), 3 cross-hair, 7 north-south double
// arrow, 8 west-east double arrow; other shapes give the arrow. Shapes 3, 7 and 8 show
// over the drawing areas.
inline constexpr int kKitCursorArrow = 0;
inline constexpr int kKitCursorBusy = 1;
inline constexpr int kKitCursorCrossHair = 3;
inline constexpr int kKitCursorNorthSouth = 7;
inline constexpr int kKitCursorWestEast = 8;
void WCursorShape(int shape);
int KitCursorShape();
