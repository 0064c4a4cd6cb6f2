#pragma once
// Dialogs of the GUI kit, built from the numbered dialog resources (resources/),
// message boxes and the file selector.
//
// A dialog is loaded by its id, then selected; the field calls act on the selected
// dialog, or on one of its tab pages when a page id was selected. Several dialogs
// may be loaded at once (an editor and a prompt over it). Fields are named by their
// ids; a call that names a field the selected dialog does not have does nothing.
//
// Show types: 1 modal (WDialogShow returns when a push button ends the dialog; the
// dialog is hidden then and its fields can still be read), 2 modeless and
// 3 semi-modeless (WDialogShow returns at once; push buttons and field changes arrive
// as messages of types 3 and 10 through KitGetMessage, and the other windows keep
// taking mouse input). In a modal dialog every push button ends the dialog with its id
// as the exit button; Enter presses the default button (except in a grid, where it
// moves to the next cell), Alt+O the OK button, Escape and the close box give exit
// button 2 (Cancel). In a modeless dialog Escape and the close box send button 2.
// In a semi-modeless dialog the close box sends a close request (type 9, the dialog id
// in the window field) and Escape sends button 2 only while field 2 is shown.

#include <string>
#include <string_view>

// ---- Loading and showing -------------------------------------------------------------
inline constexpr int kKitModal = 1;
inline constexpr int kKitModeless = 2;
inline constexpr int kKitSemiModeless = 3;

// Loads dialog `id` with its tab pages and selects it (a dialog loaded already is
// loaded afresh). Returns 0, or -1 when there is no such resource.
int WDialogLoad(int id);
// Selects a loaded dialog, or a tab page of one, as the target of the field calls.
void WDialogSelect(int id);
int KitSelectedDialog();
// Shows the selected dialog at screen position (x, y) in pixels (-1, -1: the kit's
// place, centred over the main window) with the input focus on field `focusField`
// (0: the first field), in show type 1, 2 or 3. The dialog always lies wholly on the
// screen: a position that would put part of it off is moved in as far as needed, and
// a dialog larger than the screen gives up grid rows (its grids scroll).
void WDialogShow(int x, int y, int focusField, int type);
void WDialogHide();
// Unloads dialog `id` (-1: the selected one). Its values are gone.
void WDialogUnload(int id = -1);
bool KitDialogIsLoaded(int id);
bool KitDialogIsVisible(int id);
// Caption of the selected dialog; on a selected tab page the text of its tab.
void WDialogTitle(std::string_view title);

// Information on dialogs: code 1 the exit button of the last modal dialog (or the last
// push button pressed in a modeless one), 4 the outcome of the last common dialog
// (file selector, message box, printer dialog: 1 OK or Yes, 0 Cancel; see WMessageBox),
// 6 X and 7 Y of the selected dialog's screen position in pixels; other codes 0.
inline constexpr int kKitDialogExitButton = 1;
inline constexpr int kKitDialogOutcome = 4;  // kKitAnswerOk or kKitAnswerCancel
inline constexpr int kKitDialogX = 6;
inline constexpr int kKitDialogY = 7;
int KitInfoDialog(int code);

// ---- Fields ---------------------------------------------------------------------------
// Field states: 0 disabled (greyed), 1 enabled and shown, 2 read only, 3 hidden.
void WDialogFieldState(int field, int state);
// Gives the input focus to a field (no field-changed message).
void WDialogSetField(int field);
// Switches on (1) or off (0, at loading) field-changed messages for a user's changes of
// values in the selected dialog while it is shown modeless or semi-modeless: each change
// of a spin's value (an arrow, the wheel, a typed digit) or of an edit's text sends a
// message naming the field as both the field left and the field entered, as a click on a
// check box or radio button does. What the program puts into a field sends none.
void WDialogValueMessages(int on);

// Text of an edit, static text, multi-line text, group box, check box, radio or push
// button, exactly as given (trailing blanks included; "\r\n" shows as a line break).
// An edit shows the text without its trailing blanks (the padding of a record's text),
// and gives back exactly the text put, blanks included, while its text is not changed;
// a changed text comes back as it stands.
void WDialogPutString(int field, std::string_view text);
void WDialogGetString(int field, std::string& text);
// Integer edit or spin (a spin keeps to its range). A field that holds no integer
// (a spin: none within its range) leaves `value` unchanged (KitDialogNumberFault
// says which field does not).
void WDialogPutInteger(int field, int value);
void WDialogGetInteger(int field, int& value);
// REAL edit. `format` is a Fortran edit format such as "(F8.3)" for the display only
// ("" or nullptr: the shortest text that reads back as the same REAL); the field keeps
// the value put until the user changes its text. A field whose text is not a number,
// or not one a REAL holds, leaves `value` unchanged (see KitDialogNumberFault).
void WDialogPutReal(int field, float value, const char* format = nullptr);
void WDialogGetReal(int field, float& value);
// What a number field holds, as the program would read it.
inline constexpr int kKitNumberTaken = 0;
inline constexpr int kKitNumberNotANumber = 1;  // no number: other characters ("1,5", "abc"), or emptied
inline constexpr int kKitNumberBeyondReal = 2;  // beyond single precision: above 3.4028235E+38 in
                                                // magnitude, or so small that the REAL would be 0
inline constexpr int kKitNumberOutOfRange = 3;  // an integer outside the field's range (32 bits at most)

struct KitNumberFault {
  int field = 0;  // the field; 0 when every number field can be read
  int page = 0;   // the dialog or tab page that holds it
  int kind = kKitNumberTaken;
  std::string name;       // what the dialog calls the field (its label without "&" and ":")
  long long minimum = 0;  // kKitNumberOutOfRange: the range
  long long maximum = 0;
};
// The first REAL edit, integer edit or spin of the selected dialog (the body, then its
// tab pages in order; each in the order of its fields) that is shown, enabled and
// editable and holds a text the program cannot read as its number: not a number,
// beyond single precision, or an integer outside the field's range. The text a spin
// refused when the focus left it counts, and the spin shows it again. An empty edit
// into which the program never put a value is passed over (nothing was typed there);
// one emptied by the user holds no number, as does an emptied spin. A REAL edit that
// shows what the program put is read as the value put. The name is the field's
// DialogField::name, the text of its nameField, its label, or the static text just
// before it on its row, in that order.
KitNumberFault KitDialogNumberFault();
// What the selected dialog (or tab page) calls field `field` in a message about its
// value, found as KitNumberFault's name; "" when it holds no such field.
std::string KitDialogFieldName(int field);

// Check box: 1 ticked, 0 clear.
void WDialogPutCheckBox(int field, int state);
void WDialogGetCheckBox(int field, int& state);
// Selects radio button `field` (the others of its group go off).
void WDialogPutRadioButton(int field);
// The 1-based index of the selected button within the group that `firstField` starts
// (or belongs to); 0 when none is selected.
void WDialogGetRadioButton(int firstField, int& index);
// Progress bar: its range, then its position (mode 0 absolute, 1 added to the position).
void WDialogRangeProgressBar(int field, int minimum, int maximum);
void WDialogPutProgressBar(int field, int value, int mode = 0);

// ---- Message boxes --------------------------------------------------------------------
// Button sets.
inline constexpr int kKitOkOnly = 0;
inline constexpr int kKitYesNo = 1;
inline constexpr int kKitYesNoCancel = 2;
inline constexpr int kKitRetryCancel = 3;
inline constexpr int kKitOkCancel = 4;
// Icons.
inline constexpr int kKitNoIcon = 0;
inline constexpr int kKitStopIcon = 1;
inline constexpr int kKitQuestionIcon = 2;
inline constexpr int kKitExclamationIcon = 3;
inline constexpr int kKitInformationIcon = 4;
// Answers (also KitInfoDialog code 4).
inline constexpr int kKitAnswerCancel = 0;
inline constexpr int kKitAnswerOk = 1;  // OK, Yes or Retry
inline constexpr int kKitAnswerNo = 2;

// A modal message box: button set, icon, default button (1-based in the set), the
// message ("\r\n" or "\n" break lines) and the title. Returns the answer; closing the
// box gives Cancel where the set has one, else the OK or No answer. The window that
// was active when the box came (a dialog) is active again when it has closed, its
// input focus where it was.
int WMessageBox(int buttons, int icon, int defaultButton, std::string_view message, std::string_view title);

// ---- File selector --------------------------------------------------------------------
// Flags of WSelectFile, added together: 42 opens a file, 47 saves one.
inline constexpr int kKitSaveDialog = 1;        // the save form (else the open form)
inline constexpr int kKitAnyName = 2;           // a name of a file that does not exist is accepted
inline constexpr int kKitConfirmReplace = 4;    // save form: ask before an existing file is replaced
inline constexpr int kKitDirChange = 8;         // the chosen file's folder becomes the current directory
inline constexpr int kKitAppendExtension = 32;  // a name without extension gets the filter's

// The modal file selector. `filter` holds pairs "description|pattern|", patterns
// separated by ";" (for example "EMI format MT data file|*.LSG;*.LSI|"); `name` is the
// initial name (trailing blanks ignored) and receives the full path chosen. The outcome
// is KitInfoDialog(4): 1 a file was chosen, 0 cancelled (`name` unchanged).
void WSelectFile(std::string_view filter, int flags, std::string& name, std::string_view title);
