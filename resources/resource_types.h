#pragma once
// The program's resources as data: numbered dialogs (with their fields, tab pages
// and grid column templates), menus with their status-bar hints, toolbars and the
// string table (tooltips). The GUI kit builds its widgets from these at run time;
// the layout is automatic (see resources/README.md). No GUI type appears here.
//
// Texts keep the spelling of the program's resources: "&" marks the keyboard
// mnemonic of a menu item, a button, a check box or a label.

#include <vector>

// ---- Dialogs ------------------------------------------------------------------------

enum class FieldKind {
  kStaticText,     // a text the user cannot edit; the program may replace it
  kGroupBox,       // a titled frame; fields name it in `box` to sit inside it
  kStringEdit,     // one line of text
  kIntegerEdit,    // an integer typed in a line
  kRealEdit,       // a REAL typed in a line (shown with the format of the last put)
  kIntegerSpin,    // an integer with up/down arrows; range min..max (both 0: any integer)
  kCheckBox,       // on/off box with its own text
  kRadioButton,    // one button of a group: consecutive radio buttons, the first flagged kGroupStart
  kPushButton,     // a button; its id is the button id of push-button messages and exit codes
  kProgressBar,    // a bar; range min..max until the program sets another
  kMultiLineText,  // several lines of text (read only unless kEditable)
  kGrid,           // a table of cells: `rows` rows, columns from `columns`
};

// Push-button ids shared by every dialog; a modal dialog's exit button
// (KitInfoDialog's exit-button code) is the id of the button that closed it.
inline constexpr int kButtonOk = 1;
inline constexpr int kButtonCancel = 2;
inline constexpr int kButtonYes = 6;
inline constexpr int kButtonNo = 7;

// Field flags.
inline constexpr unsigned kGroupStart = 1u << 0;  // radio button: the first of its group
inline constexpr unsigned kSameRow = 1u << 1;     // placed right of the field before it
inline constexpr unsigned kDefault = 1u << 2;     // push button: the one that Enter presses
inline constexpr unsigned kReadOnly = 1u << 3;    // edit or spin: shown, not editable
inline constexpr unsigned kEditable = 1u << 4;    // multi-line text: the user may edit it
inline constexpr unsigned kInBody = 1u << 5;  // push button: stays among the fields, not in the button row

// What a grid cell holds.
enum class CellKind {
  kReal,      // a REAL; the edit format is for display only, the cell keeps the full value
  kInteger,   // an INTEGER
  kCheckBox,  // 0 or 1, shown as a box
  kText,      // text
};

// One column template of a grid. The grid's columns start as the templates in order;
// the program may map its columns onto the templates again (WGridColumns).
struct GridColumn {
  const char* heading = "";
  int width = 8;  // in characters
  CellKind kind = CellKind::kReal;
  const char* format = "";  // edit format of a REAL or INTEGER column, e.g. "(F8.3)"; "" = shortest
  bool readOnly = false;    // the user cannot edit the column
  // Range that a value typed into a REAL or INTEGER cell must meet, both ends
  // inclusive; a typed value outside it leaves the cell as it was. No range when
  // `ranged` is false.
  bool ranged = false;
  double minimum = 0, maximum = 0;
};

struct DialogField {
  int id = 0;  // the field's number; 0 for a plain label that the program never names
  FieldKind kind = FieldKind::kStaticText;
  const char* text = "";   // caption of a static text, group box, check box, radio or push button;
                           // initial text of an edit
  const char* label = "";  // a label shown left of an edit, spin, progress bar or grid
  int box = 0;             // the group box this field sits in (0: the dialog's body)
  unsigned flags = 0;
  int min = 0, max = 0;             // spin or progress-bar range; for edits max = the longest text (0: any)
  int rows = 0;                     // grid: initial number of rows; multi-line text: visible lines
  std::vector<GridColumn> columns;  // grid only
  // What a message about the value of a REAL or integer field calls it, where neither its
  // label nor a static text just before it on its row says it: `name`, or the text that
  // static text `nameField` shows at the time (a label the program changes). Both empty:
  // the label, else that static text.
  const char* name = "";
  int nameField = 0;
};

struct DialogResource {
  int id = 0;
  const char* title = "";  // dialog caption; for a tab page, the text of its tab
  std::vector<DialogField> fields;
  std::vector<int> pages;  // tab pages (each a DialogResource of its own id), in tab order
};

// ---- Menus, toolbars, strings -------------------------------------------------------

inline constexpr int kMenuSeparator = -1;  // MenuItem.id of a separator line

// One line of a menu table. A popup (a submenu) has id 0 and is followed by its items
// at level + 1. In a menu bar the level-0 lines are the bar's popups (File, Edit, ...);
// in a floating menu the level-0 lines are the items of the pop-up itself.
struct MenuItem {
  int level = 0;
  int id = 0;  // command id (0 for a popup, kMenuSeparator for a separator)
  const char* text = "";
  const char* hint = "";  // status-bar hint while the item is highlighted
};

struct MenuResource {
  int id = 0;
  std::vector<MenuItem> items;
};

// A toolbar: the command ids of its buttons in order, 0 for a separator. The tooltip of
// a button is the string-table entry under its command id; the glyph is a short text
// drawn on the button in place of a bitmap, or "@name" for one of the kit's drawn
// pictograms (kit/qt/toolbar_icons.cpp).
struct ToolbarButton {
  int id = 0;
  const char* glyph = "";
};

struct ToolbarResource {
  int id = 0;
  std::vector<ToolbarButton> buttons;
};

struct StringResource {
  int id = 0;
  const char* text = "";
};
