#pragma once
// The test script facility of the GUI kit. While a script runs:
// - messages come only from the script (KitScriptInject and the helpers below) in the
//   order given; what the platform itself would send (repaints, resizes, focus changes)
//   is dropped, unless KitScriptUser* simulates a user's action on a real widget;
// - KitGetMessage on an empty queue fails: it throws KitScriptError, which the test
//   framework reports as a failure of the test (no test hangs waiting for input);
// - a modal dialog, a message box and the file selector take the answer queued for
//   them, in order, instead of waiting for a person; with none queued they fail the
//   same way. A floating menu takes its queued answer or chooses nothing;
// - scripted user steps (KitScriptAddStep) act while the program waits in its own loop.
// The windows and dialogs are real (offscreen) widgets, so every field, grid cell,
// status-bar part, title and menu state can be read back.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

struct KitScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Starts a script: clears the message queue and every queued answer and log. Ends with
// KitScriptEnd (which does the same clearing).
void KitScriptBegin();
void KitScriptEnd();
bool KitScriptActive();

// ---- Messages -------------------------------------------------------------------------
// Appends a message to the queue (dropped like a real one when its type is switched off
// by KitMessageEnable; returns false then).
bool KitScriptInject(int type, const KitMessage& message);
bool KitScriptCommand(int command, int window = kKitMainWindow);
bool KitScriptPushButton(int dialog, int button);
// Mouse message of type 4, 5 or 6 at (x, y) window units with the time in milliseconds.
bool KitScriptMouse(int type, int button, int x, int y, int timeMs, int window = kKitMainWindow);
bool KitScriptFieldChanged(int dialog, int fieldLeft, int fieldEntered, int cellLeft = 0,
                           int cellEntered = 0);
bool KitScriptExpose(int window);
bool KitScriptResize(int window);
bool KitScriptCloseRequest(int window);
int KitScriptQueuedMessages();

// ---- Answers to modal dialogs, message boxes, file selectors, floating menus ----------
// One field value of a modal dialog's answer, as a user would enter it: the text typed
// into an edit or spin (into a spin key by key, over its whole text, each key passing
// the spin's own checks); "1"/"0" for a check box; any text selects a radio button.
struct KitScriptField {
  int field = 0;
  std::string text;
};
// The next modal showing of dialog `dialog` gets these values, then ends with `exitButton`.
void KitScriptAnswerDialog(int dialog, int exitButton, std::vector<KitScriptField> fields = {});
// The next modal showing of dialog `dialog` is the real dialog, as a person sees it:
// once it is on the screen, `keys` are typed key by key into the widget that has the
// input focus (the dialog's loop running between them), then Return is pressed; the
// program gets what the dialog then gives. A dialog that Return does not end fails the
// script (after being cancelled). Queued in turn with KitScriptAnswerDialog's answers.
void KitScriptTypeIntoDialog(int dialog, std::string_view keys);
// The next message box is answered with `answer` (kKitAnswerOk, kKitAnswerNo, kKitAnswerCancel).
void KitScriptAnswerMessageBox(int answer);
// The same, and `look` runs while the box shows (before it is answered), with its
// message: to see what the program left on the disk, or drawn, at that moment. An
// exception thrown by `look` reaches the caller of the message box.
void KitScriptAnswerMessageBox(int answer, std::function<void(std::string_view message)> look);
// The next file selector chooses `path` (relative paths are taken from the current directory).
void KitScriptAnswerFileSelector(std::string_view path);
void KitScriptCancelFileSelector();
// The next file selector is the real chooser, as a person sees it: `text` (a name or a
// path, relative to the folder it shows) is typed key by key into its name box and
// Return pressed; the program gets what the chooser then gives. A chooser that does not
// close on it fails the script (after being cancelled), unless it showed a message box
// over itself (a file to replace answered No, a name refused), which takes the next
// queued message-box answer: the chooser is then cancelled, as the user would next.
void KitScriptTypeIntoFileSelector(std::string_view text);
// The next floating menu chooses `item` (0: nothing).
void KitScriptAnswerFloatingMenu(int item);
// Answers and presets queued and not yet taken.
int KitScriptPendingAnswers();
// While on, a modal dialog, message box or file selector shown with no scripted
// answer queued is answered as Escape would: the dialog's Cancel (button 2),
// the box's Cancel or else its last button (OK or No), the selector cancelled;
// each is logged as an answered one. Off at KitScriptBegin.
void KitScriptEscapeUnasked(bool on);

// The next modeless or semi-modeless showing of dialog `dialog` starts with these values
// typed in (as KitScriptAnswerDialog's; no field-changed message). Presets for other
// dialogs wait their turn; a showing with no preset queued shows the program's values.
void KitScriptPresetDialog(int dialog, std::vector<KitScriptField> fields);

// ---- Scripted user steps ------------------------------------------------------------------
// What a user does while the program waits in a loop of its own (a semi-modeless
// dialog's): KitGetMessage runs the next step, one at a time, when no scripted message
// is left, and goes on with the messages the step caused (KitScriptUser* actions or
// KitScriptInject); a step may also just look (read fields, check what was drawn).
// KitPeekMessage never runs a step. With neither a message nor a step left,
// KitGetMessage fails as before. An exception thrown by a step reaches the caller of
// KitGetMessage.
void KitScriptAddStep(std::function<void()> step);
int KitScriptPendingSteps();

// ---- What was shown ---------------------------------------------------------------------
struct KitScriptMessageBox {
  int buttons = 0, icon = 0, defaultButton = 0;
  std::string message, title;
  int answer = 0;
};
struct KitScriptFileSelector {
  std::string filter;
  int flags = 0;
  std::string initialName, title;
  std::string chosen;  // "" when cancelled
};
struct KitScriptModalDialog {
  int dialog = 0;
  int exitButton = 0;
  // What each numbered field showed when the dialog was shown, before the answer
  // (as KitScriptFieldText gives it; the dialog may be unloaded by now).
  std::map<int, std::string> shown;
  int focus = 0;  // the field WDialogShow put the input focus in (0: the kit's choice)
  // A dialog typed into (KitScriptTypeIntoDialog): what each field showed once the dialog
  // was on the screen, before the first key (empty for an answered dialog).
  std::map<int, std::string> onScreen;
};
struct KitScriptFloatingMenu {
  int menu = 0, x = 0, y = 0, window = 0;
  int chosen = 0;
};
const std::vector<KitScriptMessageBox>& KitScriptMessageBoxes();
const std::vector<KitScriptFileSelector>& KitScriptFileSelectors();
const std::vector<KitScriptModalDialog>& KitScriptModalDialogs();
const std::vector<KitScriptFloatingMenu>& KitScriptFloatingMenus();
// Help files opened (WHelpFile).
const std::vector<std::string>& KitScriptHelpFiles();

// ---- Reading back -------------------------------------------------------------------------
// What field `field` of loaded dialog (or tab page) `dialog` shows: the text of an edit,
// spin, static text, multi-line text, group box or button; "1"/"0" for a check box or
// radio button; the position of a progress bar. "" when there is no such field.
std::string KitScriptFieldText(int dialog, int field);
// 1 enabled and shown, 0 disabled, 2 read only, 3 hidden; -1 when there is no such field.
int KitScriptFieldState(int dialog, int field);
// The field that has the input focus in a dialog (0 when none).
int KitScriptFocusField(int dialog);
// The caption of a dialog, or the tab text of a page.
std::string KitScriptDialogTitle(int dialog);
// The text a grid cell shows ("1"/"0" for a check-box cell, "" for an empty cell).
std::string KitScriptGridCellText(int dialog, int grid, int column, int row);
std::string KitScriptGridHeading(int dialog, int grid, int column);
// True when grid cell (column, row) lies wholly inside the part of the grid on the
// screen (not scrolled out of view, its column not hidden).
bool KitScriptGridCellShown(int dialog, int grid, int column, int row);
// Colours of a grid cell (packed RGB; -1 when default).
int KitScriptGridCellForeground(int dialog, int grid, int column, int row);
int KitScriptGridCellBackground(int dialog, int grid, int column, int row);
// 1 enabled, 2 disabled, 3 hidden.
int KitScriptGridColumnState(int dialog, int grid, int column);
std::string KitScriptStatusBarText(int window, int part);
int KitScriptStatusBarParts(int window);
// The widths of the status-bar parts in pixels, in order.
std::vector<int> KitScriptStatusBarWidths(int window);
std::string KitScriptWindowTitle(int window);
// Menu item state of a window (code 1 enabled, 2 checked): 1 or 0; -1 when absent.
int KitScriptMenuState(int window, int item, int code);
// The command ids of the window's menu bar in menu order (separators as kMenuSeparator
// -1, popups left out), and the status-bar hint and text of an item.
std::vector<int> KitScriptMenuItems(int window);
std::string KitScriptMenuText(int window, int item);
std::string KitScriptMenuHint(int window, int item);
// The toolbar's buttons (0 for a separator) and a button's tooltip.
std::vector<int> KitScriptToolbarButtons(int window);
std::string KitScriptToolbarTooltip(int window, int item);
// True when a toolbar button is shown on the bar itself (not hidden in its overflow
// menu for want of room).
bool KitScriptToolbarButtonShown(int window, int item);
int KitScriptCursor();

// Dialogs and windows are sized and placed as on a screen whose free area is width x
// height pixels at (0, 0); 0 x 0 gives the platform's screen back (so does KitScriptEnd).
void KitScriptScreenArea(int width, int height);
struct KitScriptRect {
  int x = 0, y = 0, width = 0, height = 0;
};
// A shown dialog's inside (its frame excluded) in screen pixels; all 0 when not shown.
KitScriptRect KitScriptDialogRect(int dialog);
// An open window's frame (its title bar and borders included) in screen pixels; all 0
// when the window is not open.
KitScriptRect KitScriptWindowFrame(int window);
// A field's place inside its dialog, in the dialog's pixels; all 0 when the field is
// hidden or absent.
KitScriptRect KitScriptFieldRect(int dialog, int field);

// ---- A user's actions on the real widgets (the platform's own path to the queue) ---------
// Clicks push button `button` of a shown dialog.
void KitScriptUserClick(int dialog, int button);
// Moves the input focus to a field (as a click or Tab would), then, for an edit or
// spin, replaces its text as if typed; for a check box or radio button, clicks it.
void KitScriptUserEnter(int dialog, int field, std::string_view text = {});
// Clicks field `field` of a shown dialog with the mouse near its right end (past the
// text an edit shows), as a user's click into it: the field takes the input focus and an
// edit's caret goes where the click is.
void KitScriptUserFieldClick(int dialog, int field);
// Clicks the up (or down) arrow of spin `field` with the mouse: the spin takes the input
// focus and steps its value by one, within its range.
void KitScriptUserSpinArrow(int dialog, int field, bool up);
// Makes a grid cell current (as a click would) and, unless `text` is null, types `text`
// into it and commits it as the cell editor does (the current cell stays).
void KitScriptUserGridCell(int dialog, int grid, int column, int row, const char* text = nullptr);
// Makes a grid cell current, opens its cell editor and types `text` into it key by key;
// the editor stays open until a key (KitScriptUserKey), a click or a move ends it.
void KitScriptUserGridTyping(int dialog, int grid, int column, int row, std::string_view text);
// Clicks grid cell (column, row) with the mouse, through the grid's own mouse handling
// (`clicks` 2: a double click), as a user's click does: the cell becomes current, and
// a click on the cell that was current already opens its editor unless a key or a
// second click follows within the double-click time.
void KitScriptUserGridClick(int dialog, int grid, int column, int row, int clicks = 1);
// Clicks the square of check-box cell (column, row) with the mouse, where the grid's
// style draws it, through the grid's own mouse handling: the box toggles, and the cell
// becomes current.
void KitScriptUserGridCheckClick(int dialog, int grid, int column, int row);
// Turns the mouse wheel over a grid by `notches` notches, down (to the rows below) when
// positive, up when negative: the grid scrolls as for a person (three rows a notch), and
// its current cell stays where it is.
void KitScriptUserGridWheel(int dialog, int grid, int notches);
// Clicks the trough of a grid's vertical scroll bar `pages` times, below its handle (above
// it when negative): the grid scrolls a page a click, and its current cell stays.
void KitScriptUserGridScrollBar(int dialog, int grid, int pages);
// Types `text` on the keyboard of a shown dialog, key by key, into the widget that
// has the input focus (a grid cell's editor once a key has opened it).
void KitScriptUserTyping(int dialog, std::string_view text);
// Presses a key in a dialog, through the platform's key path (shortcuts first, then
// the widget that has the keyboard): "Return", "Escape", "Tab", "Shift+Tab", "Space",
// "BackSpace" and "Delete" (in a cell's open editor, they delete the selected text), "Home", "End",
// "Ctrl+Home", "Ctrl+End", "Left", "Right", "Up", "Down", "Alt+" and a letter ("Alt+O"), or the
// keypad's decimal key as a layout gives it, "Keypad ," (a German one) or "Keypad .".
void KitScriptUserKey(int dialog, std::string_view key);
// Presses a key in the help viewer: "Escape" or "Ctrl+W"; nothing when it is not open.
void KitScriptUserHelpKey(std::string_view key);
// The help viewer's window title; "" when it is not open.
std::string KitScriptHelpViewerTitle();
// The help viewer follows the link `href` of its page, as a click on it does; nothing
// when it is not open.
void KitScriptUserHelpLink(std::string_view href);
// The size in pixels of the image the help viewer shows for `name` on its page (laid
// out first, so that its images are loaded); 0 x 0 when it is not open.
void KitScriptHelpViewerImageSize(std::string_view name, int& width, int& height);
// Mouse action in window `window`'s drawing area at pixel (px, py): type 4, 5 or 6.
void KitScriptUserMouse(int window, int type, int button, int px, int py);
// Chooses a menu or toolbar command of a window as a click would.
void KitScriptUserMenu(int window, int item);
// Resizes a window's drawing area to width x height pixels; asks to close a window.
void KitScriptUserResizeDrawingArea(int window, int width, int height);
void KitScriptUserClose(int window);
// Clicks the close box of a shown dialog.
void KitScriptUserCloseDialog(int dialog);
// Lets the platform deliver what is pending (paint, focus, timers) without waiting.
void KitScriptProcessEvents();
