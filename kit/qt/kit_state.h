#pragma once
// State of the window side of the kit (internal to kit/qt/): the message queue,
// the open windows and the loaded dialogs. One instance for the program's one
// thread; Qt callbacks only push messages, the program's own calls do the rest.

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QRect>
#include <QString>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kit_grid.h"
#include "kit/qt/text_conversion.h"
#include "resources/resource_types.h"

class QAction;
class QButtonGroup;
class QDialog;
class QLabel;
class QMainWindow;
class QMenu;
class QTabWidget;
class QToolBar;
class QWidget;

namespace kitqt {

class CanvasWidget;
class GridWidget;

// ---- Windows ---------------------------------------------------------------------------
struct WindowRec {
  int handle = 0;
  int flags = 0;
  int menuId = 0;
  int toolbarId = 0;
  QPointer<QMainWindow> window;
  CanvasWidget* canvas = nullptr;
  QToolBar* toolbar = nullptr;
  std::vector<QLabel*> statusParts;
  std::vector<int> statusWidths;
  // Menu-bar actions and toolbar actions by command id.
  std::multimap<int, QAction*> menuActions;
  std::multimap<int, QAction*> toolbarActions;
};

// ---- Dialogs -----------------------------------------------------------------------------
struct FieldRec {
  const DialogField* res = nullptr;
  int page = 0;               // index into DialogRec::pages
  QWidget* widget = nullptr;  // the field's own widget
  QLabel* label = nullptr;    // its label, when it has one
  QButtonGroup* radioGroup = nullptr;
  int radioIndex = 0;  // 1-based position in its radio group
  // REAL edits keep the value put until the user changes the text.
  bool realKept = false;
  float realValue = 0.0f;
  QString realText;
  // The program has put a value into the edit: an emptied one then holds no number.
  bool valuePut = false;
  // The bytes of the text put into an edit, given back while the user leaves the text
  // as it is shown (bytes that are not UTF-8, from an older file, show as replacement
  // characters and would not come back from the widget; the blanks that pad a record's
  // text are not shown).
  bool bytesKept = false;
  std::string bytesPut;
  QString textShown;  // what the edit showed of bytesPut
};

struct PageRec {
  int id = 0;
  const DialogResource* res = nullptr;
  QWidget* container = nullptr;
  std::map<int, FieldRec> fields;  // by field id (fields with id 0 are not kept)
  int tabIndex = -1;               // position in the dialog's tab widget (-1 for the body)
};

struct DialogRec {
  int id = 0;
  QPointer<QDialog> dialog;
  QTabWidget* tabs = nullptr;
  std::vector<PageRec> pages;  // [0] the dialog itself, then its tab pages
  int showType = 0;
  bool modalRunning = false;
  bool modalEnded = false;
  int exitButton = 0;
  int lastField = 0;  // the field that had the focus last (field-changed messages)
  int lastFieldPage = 0;
  bool valueMessages = false;  // a user's change of a spin's or edit's value sends a field-changed message
};

// ---- The whole state -----------------------------------------------------------------
struct QueuedMessage {
  int type = 0;
  KitMessage message;
};

struct KitState {
  bool initialised = false;
  QElapsedTimer clock;
  std::deque<QueuedMessage> queue;
  bool enabled[11] = {false, true, true, true, true, false, false, true, true, true, false};

  std::map<int, std::unique_ptr<WindowRec>> windows;
  int nextChildHandle = 1;
  int cursorShape = 0;
  bool busyOverride = false;
  QPointer<QWidget> helpViewer;

  std::map<int, std::unique_ptr<DialogRec>> dialogs;
  int selectedDialog = 0;    // dialog id
  int selectedPage = 0;      // page index within it
  int commonDialogExit = 0;  // KitInfoDialog(4)
  int lastExitButton = 0;    // KitInfoDialog(1)

  // Widgets of dialog fields, for the focus tracking.
  struct FieldKey {
    int dialog = 0;
    int page = 0;
    int field = 0;
  };
  QHash<QWidget*, FieldKey> fieldWidgets;
  int programmaticFocus = 0;                 // > 0 while the kit itself moves the focus
  int programmaticGrid = 0;                  // > 0 while the kit itself changes a grid's current cell
  int programmaticValue = 0;                 // > 0 while the kit itself puts a field's value
  std::vector<KitGridRefusal> gridRefusals;  // typed texts cells refused, not taken yet

  // The free area of the screen that dialogs are sized and placed in; a null rectangle
  // for the platform's own (a test sets another through the script).
  QRect screenArea;

  // Script.
  bool scriptActive = false;
  int userAction = 0;  // > 0 while a simulated user action lets platform messages through
};

KitState& State();

// Milliseconds since KitInit.
int NowMs();
// Queues a message unless its type is switched off, or (under a script) it comes from the
// platform outside a simulated user action. Returns true when queued.
bool PushMessage(int type, const KitMessage& message, bool fromPlatform);

WindowRec* FindWindow(int handle);
WindowRec* SelectedWindowRec();
DialogRec* FindDialog(int id);
// The selected dialog and page (nullptr when none is loaded).
DialogRec* SelectedDialog();
// A field of the selected target: on a selected page that page only; on a dialog the
// dialog's body first, then its pages in order.
FieldRec* FindField(int field);
FieldRec* FindFieldIn(DialogRec& dialog, int page, int field);
// A field by dialog or page id (as the script names them).
FieldRec* FindFieldByOwner(int dialogOrPage, int field);

// Window units (0..10000 across, y from the top) of the centre of pixel (px, py) in an
// area of w x h pixels, and back.
int PixelToWindowUnitsX(int px, int w);
int PixelToWindowUnitsY(int py, int h);
int WindowUnitsToPixel(int units, int extent);

// Scripted user steps (script.cpp): runs the next one; false when none is left.
bool RunNextStep();

// The fail path of the script: throws KitScriptError with `what`.
[[noreturn]] void ScriptFail(const std::string& what);

// Grids (grid.cpp).
GridWidget* MakeGridWidget(const DialogField& field, QWidget* parent);
void ConnectGridMessages(GridWidget* grid, int dialogId, int fieldId);
std::string GridCellText(GridWidget* grid, int column, int row);
std::string GridHeading(GridWidget* grid, int column);
int GridCellColour(GridWidget* grid, int column, int row, bool background);
int GridColumnStateOf(GridWidget* grid, int column);
int GridPackedCurrentCell(GridWidget* grid);
void GridUserCell(GridWidget* grid, int column, int row, const char* text);

// Dialogs (dialogs.cpp): the platform's focus-change signal.
void OnFocusChanged(QWidget* old, QWidget* now);
// Room kept around a dialog for the frame the window manager adds: a title bar above,
// a border on the other sides (pixels).
inline constexpr int kDialogTitleAllowance = 32;
inline constexpr int kDialogBorderAllowance = 8;
void ResetDialogs();

// Windows (windows.cpp).
void ResetWindows();
void ApplyCursorToCanvases();

}  // namespace kitqt
