// The test script facility: injected messages, queued answers, logs, read-back and
// simulated user actions on the real widgets.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "kit/qt/grid_widget.h"
#include "kit/qt/kit_spin_box.h"
#include "kit/qt/kit_state.h"
#include "kit/qt/window_widgets.h"

// QtGui's entry for a key as the platform delivers it to a window (QTest's key clicks
// use it): the shortcut map sees the key first, through a shortcut override sent to the
// widget that has the keyboard, then that widget gets the key press.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key,
                                    Qt::KeyboardModifiers modifiers, const QString& text, bool autorepeat,
                                    ushort count);

namespace kitqt {

int MenuStateOf(WindowRec& r, int item, int code);

namespace {

struct DialogAnswer {
  int dialog = 0;
  int exitButton = 0;
  std::vector<KitScriptField> fields;
  bool typed = false;  // the real dialog is shown and `keys` typed into it
  std::string keys;
};
struct FileAnswer {
  bool chosen = false;
  std::string path;
  bool typed = false;  // path is typed into the real chooser
};

struct BoxAnswer {
  int answer = 0;
  std::function<void(std::string_view)> look;  // run while the box shows, before the answer
};

struct ScriptState {
  std::deque<DialogAnswer> dialogs;
  std::deque<DialogAnswer> presets;  // exitButton unused
  std::deque<std::function<void()>> steps;
  std::deque<BoxAnswer> boxes;
  std::deque<FileAnswer> files;
  std::deque<int> menus;
  std::vector<KitScriptMessageBox> boxLog;
  std::vector<KitScriptFileSelector> fileLog;
  std::vector<KitScriptModalDialog> dialogLog;
  std::vector<KitScriptFloatingMenu> menuLog;
  std::vector<std::string> helpLog;
  bool escapeUnasked = false;  // KitScriptEscapeUnasked
};

ScriptState& S() {
  static ScriptState s;
  return s;
}

void ClearScript() {
  S() = ScriptState{};
  State().queue.clear();
  State().screenArea = QRect();
}

// While alive, platform messages reach the queue (a simulated user action).
struct UserAction {
  UserAction() {
    // What the platform had pending before the action is not the user's doing.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    ++State().userAction;
  }
  ~UserAction() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    --State().userAction;
  }
};

void Activate(QWidget* w) {
  QWidget* top = w->window();
  if (!top->isVisible()) top->show();
  top->raise();
  top->activateWindow();
  QApplication::setActiveWindow(top);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

QWidget* DialogFieldWidget(int dialog, int field) {
  FieldRec* f = FindFieldByOwner(dialog, field);
  return f ? f->widget : nullptr;
}

// Takes the next scripted answer of a queue into `out`; false when there is none.
template <typename T>
bool TakeFront(std::deque<T>& queue, T& out) {
  if (queue.empty()) return false;
  out = queue.front();
  queue.pop_front();
  return true;
}

// Types `text` into an editable field (line edit, spin box, text box); false
// for a widget of any other kind.
bool TypeInto(QWidget* w, const QString& text) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(text);
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    if (auto* k = dynamic_cast<KitSpinBox*>(s)) k->Forget();  // typed anew
    // Character by character over the whole text, as a user types: each passes the
    // spin's own check as a key does (emptied first).
    QLineEdit* edit = s->findChild<QLineEdit*>();
    edit->selectAll();
    edit->del();
    for (const QChar c : text) edit->insert(QString(c));
    s->interpretText();
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setPlainText(text);
  } else {
    return false;
  }
  return true;
}

// Shows the tab page a field sits on.
void ShowPageOf(int dialog, int field) {
  for (auto& [id, d] : State().dialogs) {
    for (std::size_t p = 0; p < d->pages.size(); ++p) {
      const bool owner = (p == 0 && id == dialog) || d->pages[p].id == dialog || id == dialog;
      if (!owner || !d->pages[p].fields.count(field)) continue;
      if (p > 0 && d->tabs) d->tabs->setCurrentIndex(d->pages[p].tabIndex);
      return;
    }
  }
}

}  // namespace

bool TakeTypedDialog(int dialog, QString& keys) {
  auto& q = S().dialogs;
  if (q.empty() || !q.front().typed || q.front().dialog != dialog) return false;
  keys = ToQ(q.front().keys);
  q.pop_front();
  return true;
}

bool TakeDialogAnswer(int dialog, int& exitButton, std::vector<KitScriptField>& fields) {
  auto& q = S().dialogs;
  if (q.empty() && S().escapeUnasked) {
    exitButton = 2;  // Escape: Cancel
    fields.clear();
    return true;
  }
  if (q.empty()) return false;
  if (q.front().dialog != dialog) {
    ScriptFail("modal dialog " + std::to_string(dialog) +
               " shown, but the next scripted answer is for dialog " + std::to_string(q.front().dialog));
  }
  exitButton = q.front().exitButton;
  fields = q.front().fields;
  q.pop_front();
  return true;
}

bool TakeDialogPreset(int dialog, std::vector<KitScriptField>& fields) {
  auto& q = S().presets;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->dialog != dialog) continue;
    fields = std::move(it->fields);
    q.erase(it);
    return true;
  }
  return false;
}

bool RunNextStep() {
  auto& q = S().steps;
  if (q.empty()) return false;
  // Taken off the queue before it runs: a step may add steps of its own.
  std::function<void()> step = std::move(q.front());
  q.pop_front();
  step();
  return true;
}

void LogModalDialog(int dialog, int exitButton, int focus, std::map<int, std::string> shown,
                    std::map<int, std::string> onScreen) {
  S().dialogLog.push_back({dialog, exitButton, std::move(shown), focus, std::move(onScreen)});
}

bool TakeMessageBoxAnswer(int& answer, std::string_view message, int buttons) {
  BoxAnswer box;
  if (S().boxes.empty() && S().escapeUnasked) {
    // Escape: Cancel where the box has it, else its last button (OK or No).
    const bool cancel = buttons == kKitYesNoCancel || buttons == kKitRetryCancel || buttons == kKitOkCancel;
    answer = cancel ? kKitAnswerCancel : buttons == kKitYesNo ? kKitAnswerNo : kKitAnswerOk;
    return true;
  }
  if (!TakeFront(S().boxes, box)) return false;
  answer = box.answer;
  if (box.look) box.look(message);
  return true;
}

void LogMessageBox(const KitScriptMessageBox& shown) { S().boxLog.push_back(shown); }

bool TakeFileSelectorAnswer(bool& chosen, std::string& path, bool& typed) {
  FileAnswer answer;
  if (S().files.empty() && S().escapeUnasked) {
    chosen = false;
    path.clear();
    typed = false;
    return true;
  }
  if (!TakeFront(S().files, answer)) return false;
  chosen = answer.chosen;
  path = answer.path;
  typed = answer.typed;
  return true;
}

namespace {

// The letters of a text one by one, as keys give them (a letter beyond the basic
// plane is one key, not two halves).
std::vector<QString> Letters(const QString& text) {
  std::vector<QString> out;
  for (const char32_t c : text.toUcs4()) out.push_back(QString::fromUcs4(&c, 1));
  return out;
}

// One key press and release carrying `letter` (or the key `key` without text).
void SendKey(QWidget* target, const QString& letter, int key = 0) {
  if (key == 0)
    key = letter.size() == 1 ? static_cast<int>(letter[0].toUpper().unicode()) : int{Qt::Key_unknown};
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, letter);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, letter);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

// Steps run one a turn of the program's loop while their window lives and stays in
// the showing they were meant for.
struct KeySteps {
  QPointer<QWidget> window;
  std::shared_ptr<const bool> showing;
  std::deque<std::function<void()>> steps;
};

void RunKeyStep(const std::shared_ptr<KeySteps>& run) {
  if (run->steps.empty() || !run->window || !*run->showing) return;
  const std::function<void()> step = std::move(run->steps.front());
  run->steps.pop_front();
  step();
  if (!run->steps.empty() && run->window)
    QTimer::singleShot(0, run->window.data(), [run] { RunKeyStep(run); });
}

}  // namespace

// Once `window` is on the screen: the window active, `keys` typed key by key into the
// widget that has the input focus, each key in a turn of the program's loop of its own, then Return; `after`
// runs in the turn that follows. Nothing more is done once `*showing` is false.
void TypeKeysThenReturn(QWidget* window, std::shared_ptr<const bool> showing, const QString& keys,
                        std::function<void()> after) {
  auto run = std::make_shared<KeySteps>();
  run->window = window;
  run->showing = std::move(showing);
  const QPointer<QWidget> w(window);
  auto focus = [w]() -> QWidget* {
    QWidget* f = QApplication::focusWidget();
    return f ? f : w.data();
  };
  // The window on the screen is the active one, as the person typing sees it.
  run->steps.push_back([w] {
    if (w) Activate(w);
  });
  for (const QString& letter : Letters(keys))
    run->steps.push_back([focus, letter] {
      if (QWidget* f = focus()) SendKey(f, letter);
    });
  run->steps.push_back([focus] {
    if (QWidget* f = focus()) SendKey(f, QString(), Qt::Key_Return);
  });
  run->steps.push_back(std::move(after));
  QTimer::singleShot(0, window, [run] { RunKeyStep(run); });
}

// Once the chooser is on the screen: its name box emptied, `text` typed into it key by
// key, and Return pressed, as a person does. `closed` tells whether the chooser took it;
// one that did not is cancelled, so that the script goes on.
void TypeIntoFileDialog(QFileDialog& dialog, const QString& text, bool& closed) {
  closed = false;
  const QPointer<QFileDialog> d(&dialog);
  QTimer::singleShot(0, &dialog, [d, text, &closed]() {
    if (!d || !d->isVisible()) return;
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!edit) {
      d->reject();
      return;
    }
    Activate(edit);
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    edit->del();
    for (const QString& letter : Letters(text)) SendKey(edit, letter);
    if (QCompleter* c = edit->completer(); c && c->popup()) c->popup()->hide();
    // Return does what the default button does; a greyed one takes nothing. A box the
    // chooser asks on top of it (a file not found, a file to replace) is not answered
    // by the script: it is closed, and the name counts as not taken.
    bool enabled = false;
    for (QPushButton* b : d->findChildren<QPushButton*>())
      if (b->isDefault()) enabled = b->isEnabled();
    if (enabled) {
      QTimer::singleShot(0, d.data(), [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
      });
      SendKey(edit, QString(), Qt::Key_Return);
    }
    closed = d && !d->isVisible();
    if (d && !closed) d->reject();
  });
}

void LogFileSelector(const KitScriptFileSelector& shown) { S().fileLog.push_back(shown); }

bool TakeFloatingMenuAnswer(int& item) { return TakeFront(S().menus, item); }

void LogFloatingMenu(const KitScriptFloatingMenu& shown) { S().menuLog.push_back(shown); }

void LogHelpFile(const std::string& file) { S().helpLog.push_back(file); }

// A scripted value typed into a field of a modal dialog.
void ApplyScriptField(FieldRec& f, const std::string& text) {
  QWidget* w = f.widget;
  const QString q = ToQ(text);
  if (TypeInto(w, q)) return;
  if (auto* r = qobject_cast<QRadioButton*>(w)) {
    r->setChecked(true);
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->isCheckable()) b->setChecked(q.trimmed() == QLatin1String("1"));
  } else {
    ScriptFail("scripted answer for field " + std::to_string(f.res->id) +
               " of a kind that takes no typed value");
  }
}

}  // namespace kitqt

using kitqt::S;
using kitqt::State;

void KitScriptBegin() {
  kitqt::ClearScript();
  State().scriptActive = true;
}

void KitScriptEnd() {
  kitqt::ClearScript();
  State().scriptActive = false;
}

bool KitScriptActive() { return State().scriptActive; }

void KitScriptEscapeUnasked(bool on) { kitqt::S().escapeUnasked = on; }

bool KitScriptInject(int type, const KitMessage& message) { return kitqt::PushMessage(type, message, false); }

namespace {
// A message of `type` for `window` carrying one value, stamped now.
bool InjectValue(int type, int window, int value) {
  KitMessage m;
  m.win = window;
  m.value1 = value;
  m.time = kitqt::NowMs();
  return KitScriptInject(type, m);
}
}  // namespace

bool KitScriptCommand(int command, int window) { return InjectValue(kKitMenuSelect, window, command); }

bool KitScriptPushButton(int dialog, int button) { return InjectValue(kKitPushButton, dialog, button); }

bool KitScriptMouse(int type, int button, int x, int y, int timeMs, int window) {
  KitMessage m;
  m.win = window;
  m.value1 = button;
  m.x = x;
  m.y = y;
  m.time = timeMs;
  return KitScriptInject(type, m);
}

bool KitScriptFieldChanged(int dialog, int fieldLeft, int fieldEntered, int cellLeft, int cellEntered) {
  KitMessage m;
  m.win = dialog;
  m.value1 = fieldLeft;
  m.value2 = fieldEntered;
  m.x = cellLeft;
  m.y = cellEntered;
  m.time = kitqt::NowMs();
  return KitScriptInject(kKitFieldChanged, m);
}

namespace {
bool WindowMessage(int type, int window) {
  KitMessage m;
  m.win = window;
  if (type == kKitResize) {
    if (kitqt::WindowRec* r = kitqt::FindWindow(window)) {
      m.value3 = r->canvas->width();
      m.value4 = r->canvas->height();
    }
  }
  m.time = kitqt::NowMs();
  return KitScriptInject(type, m);
}
}  // namespace

bool KitScriptExpose(int window) { return WindowMessage(kKitExpose, window); }
bool KitScriptResize(int window) { return WindowMessage(kKitResize, window); }
bool KitScriptCloseRequest(int window) { return WindowMessage(kKitCloseRequest, window); }
int KitScriptQueuedMessages() { return static_cast<int>(State().queue.size()); }

void KitScriptAnswerDialog(int dialog, int exitButton, std::vector<KitScriptField> fields) {
  S().dialogs.push_back({dialog, exitButton, std::move(fields), false, {}});
}
void KitScriptPresetDialog(int dialog, std::vector<KitScriptField> fields) {
  S().presets.push_back({dialog, 0, std::move(fields), false, {}});
}
void KitScriptAddStep(std::function<void()> step) { S().steps.push_back(std::move(step)); }
int KitScriptPendingSteps() { return static_cast<int>(S().steps.size()); }
void KitScriptAnswerMessageBox(int answer) { S().boxes.push_back({answer, {}}); }
void KitScriptAnswerMessageBox(int answer, std::function<void(std::string_view message)> look) {
  S().boxes.push_back({answer, std::move(look)});
}
void KitScriptAnswerFileSelector(std::string_view path) { S().files.push_back({true, std::string(path)}); }
void KitScriptCancelFileSelector() { S().files.push_back({false, {}}); }
void KitScriptTypeIntoDialog(int dialog, std::string_view keys) {
  S().dialogs.push_back({dialog, 0, {}, true, std::string(keys)});
}
void KitScriptTypeIntoFileSelector(std::string_view text) {
  S().files.push_back({true, std::string(text), true});
}
void KitScriptAnswerFloatingMenu(int item) { S().menus.push_back(item); }
int KitScriptPendingAnswers() {
  return static_cast<int>(S().dialogs.size() + S().presets.size() + S().boxes.size() + S().files.size() +
                          S().menus.size());
}

const std::vector<KitScriptMessageBox>& KitScriptMessageBoxes() { return S().boxLog; }
const std::vector<KitScriptFileSelector>& KitScriptFileSelectors() { return S().fileLog; }
const std::vector<KitScriptModalDialog>& KitScriptModalDialogs() { return S().dialogLog; }
const std::vector<KitScriptFloatingMenu>& KitScriptFloatingMenus() { return S().menuLog; }
const std::vector<std::string>& KitScriptHelpFiles() { return S().helpLog; }

// ---- Reading back ------------------------------------------------------------------------

std::string KitScriptFieldText(int dialog, int field) {
  QWidget* w = kitqt::DialogFieldWidget(dialog, field);
  if (!w) return {};
  using kitqt::FromQ;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return FromQ(e->text());
  if (auto* s = qobject_cast<QSpinBox*>(w)) return FromQ(s->text());
  if (auto* l = qobject_cast<QLabel*>(w)) return FromQ(l->text());
  if (auto* t = qobject_cast<QPlainTextEdit*>(w)) return FromQ(t->toPlainText());
  if (auto* g = qobject_cast<QGroupBox*>(w)) return FromQ(g->title());
  if (auto* p = qobject_cast<QProgressBar*>(w)) return std::to_string(p->value());
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    if (b->isCheckable()) return b->isChecked() ? "1" : "0";
    return FromQ(b->text());
  }
  return {};
}

int KitScriptFieldState(int dialog, int field) {
  kitqt::FieldRec* f = kitqt::FindFieldByOwner(dialog, field);
  if (!f) return -1;
  QWidget* w = f->widget;
  if (w->isHidden()) return 3;
  if (!w->isEnabled()) return 0;
  if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly()) return 2;
  if (auto* s = qobject_cast<QSpinBox*>(w); s && s->isReadOnly()) return 2;
  return 1;
}

int KitScriptFocusField(int dialog) {
  kitqt::DialogRec* d = kitqt::FindDialog(dialog);
  if (!d || !d->dialog) return 0;
  QWidget* w = d->dialog->focusWidget();
  while (w && !State().fieldWidgets.contains(w)) w = w->parentWidget();
  return w ? State().fieldWidgets.value(w).field : 0;
}

std::string KitScriptDialogTitle(int dialog) {
  for (auto& [id, d] : State().dialogs) {
    if (id == dialog && d->dialog) return kitqt::FromQ(d->dialog->windowTitle());
    for (std::size_t p = 1; p < d->pages.size(); ++p) {
      if (d->pages[p].id == dialog && d->tabs) return kitqt::FromQ(d->tabs->tabText(d->pages[p].tabIndex));
    }
  }
  return {};
}

namespace {
kitqt::GridWidget* ScriptGrid(int dialog, int grid) {
  kitqt::FieldRec* f = kitqt::FindFieldByOwner(dialog, grid);
  return (f && f->res->kind == FieldKind::kGrid) ? static_cast<kitqt::GridWidget*>(f->widget) : nullptr;
}

// The grid of a dialog; the script fails when there is none.
kitqt::GridWidget* ScriptGridThere(int dialog, int grid) {
  auto* g = ScriptGrid(dialog, grid);
  if (!g) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " has no grid " + std::to_string(grid));
  return g;
}

// The grid that holds the cell (column, row); the script fails when there is none.
kitqt::GridWidget* ScriptGridWithCell(int dialog, int grid, int column, int row) {
  auto* g = ScriptGrid(dialog, grid);
  if (!g || !g->Inside(column, row))
    kitqt::ScriptFail("dialog " + std::to_string(dialog) + " has no cell " + std::to_string(column) + ", " +
                      std::to_string(row) + " in grid " + std::to_string(grid));
  return g;
}
}  // namespace

std::string KitScriptGridCellText(int dialog, int grid, int column, int row) {
  auto* g = ScriptGrid(dialog, grid);
  return g ? kitqt::GridCellText(g, column, row) : std::string();
}

std::string KitScriptGridHeading(int dialog, int grid, int column) {
  auto* g = ScriptGrid(dialog, grid);
  return g ? kitqt::GridHeading(g, column) : std::string();
}

int KitScriptGridCellForeground(int dialog, int grid, int column, int row) {
  auto* g = ScriptGrid(dialog, grid);
  return g ? kitqt::GridCellColour(g, column, row, false) : -1;
}

int KitScriptGridCellBackground(int dialog, int grid, int column, int row) {
  auto* g = ScriptGrid(dialog, grid);
  return g ? kitqt::GridCellColour(g, column, row, true) : -1;
}

int KitScriptGridColumnState(int dialog, int grid, int column) {
  auto* g = ScriptGrid(dialog, grid);
  return g ? kitqt::GridColumnStateOf(g, column) : 0;
}

std::string KitScriptStatusBarText(int window, int part) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  if (!r || part < 1 || part > static_cast<int>(r->statusParts.size())) return {};
  return kitqt::FromQ(r->statusParts[static_cast<std::size_t>(part - 1)]->text());
}

int KitScriptStatusBarParts(int window) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  return r ? static_cast<int>(r->statusParts.size()) : 0;
}

std::vector<int> KitScriptStatusBarWidths(int window) {
  std::vector<int> out;
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  if (!r) return out;
  if (QLayout* l = r->window->layout()) l->activate();
  if (r->window->statusBar()->layout()) r->window->statusBar()->layout()->activate();
  for (QLabel* l : r->statusParts) out.push_back(l->width());
  return out;
}

std::string KitScriptWindowTitle(int window) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  return r ? kitqt::FromQ(r->window->windowTitle()) : std::string();
}

int KitScriptMenuState(int window, int item, int code) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  return r ? kitqt::MenuStateOf(*r, item, code) : -1;
}

namespace {
// The action of an item in a window's menu or toolbar actions; nullptr when none.
QAction* ActionOf(const std::multimap<int, QAction*>& actions, int item) {
  auto it = actions.find(item);
  return it == actions.end() ? nullptr : it->second;
}

// The actions of a menu in order, submenus expanded in place.
void Walk(QWidget* container, std::vector<QAction*>& out) {
  for (QAction* a : container->actions()) {
    if (QMenu* m = a->menu()) {
      Walk(m, out);
    } else {
      out.push_back(a);
    }
  }
}

int IdOf(kitqt::WindowRec& r, QAction* a) {
  for (auto& [id, act] : r.menuActions) {
    if (act == a) return id;
  }
  return 0;
}
}  // namespace

std::vector<int> KitScriptMenuItems(int window) {
  std::vector<int> out;
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  if (!r || !r->window->menuWidget()) return out;
  std::vector<QAction*> actions;
  Walk(r->window->menuWidget(), actions);
  for (QAction* a : actions) out.push_back(a->isSeparator() ? kMenuSeparator : IdOf(*r, a));
  return out;
}

std::string KitScriptMenuText(int window, int item) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  QAction* a = r ? ActionOf(r->menuActions, item) : nullptr;
  return a ? kitqt::FromQ(a->text()) : std::string();
}

std::string KitScriptMenuHint(int window, int item) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  QAction* a = r ? ActionOf(r->menuActions, item) : nullptr;
  return a ? kitqt::FromQ(a->statusTip()) : std::string();
}

std::vector<int> KitScriptToolbarButtons(int window) {
  std::vector<int> out;
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  if (!r || !r->toolbar) return out;
  for (QAction* a : r->toolbar->actions()) {
    if (a->isSeparator()) {
      out.push_back(0);
      continue;
    }
    for (auto& [id, act] : r->toolbarActions) {
      if (act == a) out.push_back(id);
    }
  }
  return out;
}

std::string KitScriptToolbarTooltip(int window, int item) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  QAction* a = r ? ActionOf(r->toolbarActions, item) : nullptr;
  return a ? kitqt::FromQ(a->toolTip()) : std::string();
}

bool KitScriptToolbarButtonShown(int window, int item) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  QAction* a = r ? ActionOf(r->toolbarActions, item) : nullptr;
  if (!a || !r->toolbar) return false;
  if (QLayout* l = r->window->layout()) l->activate();
  if (QLayout* l = r->toolbar->layout()) l->activate();
  const QWidget* button = r->toolbar->widgetForAction(a);
  return button && button->isVisibleTo(r->toolbar) && r->toolbar->rect().contains(button->geometry());
}

int KitScriptCursor() { return KitCursorShape(); }

void KitScriptScreenArea(int width, int height) {
  State().screenArea = width > 0 && height > 0 ? QRect(0, 0, width, height) : QRect();
}

KitScriptRect KitScriptDialogRect(int dialog) {
  kitqt::DialogRec* d = kitqt::FindDialog(dialog);
  if (!d || !d->dialog || !d->dialog->isVisible()) return {};
  if (QLayout* l = d->dialog->layout()) l->activate();
  const QRect g = d->dialog->geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

KitScriptRect KitScriptWindowFrame(int window) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  if (!r) return {};
  const QRect g = r->window->frameGeometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

KitScriptRect KitScriptFieldRect(int dialog, int field) {
  QWidget* w = kitqt::DialogFieldWidget(dialog, field);
  kitqt::DialogRec* d = kitqt::FindDialog(dialog);
  if (!w || !d || !d->dialog || !w->isVisibleTo(d->dialog)) return {};
  if (QLayout* l = d->dialog->layout()) l->activate();
  const QPoint at = w->mapTo(d->dialog.data(), QPoint(0, 0));
  return {at.x(), at.y(), w->width(), w->height()};
}

// ---- A user's actions ------------------------------------------------------------------

namespace {
// The window a user action is aimed at; a script error when it is not open.
kitqt::WindowRec& OpenWindow(int window) {
  kitqt::WindowRec* r = kitqt::FindWindow(window);
  if (!r) kitqt::ScriptFail("window " + std::to_string(window) + " is not open");
  return *r;
}
}  // namespace

void KitScriptUserClick(int dialog, int button) {
  QWidget* w = kitqt::DialogFieldWidget(dialog, button);
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (!b) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " has no button " + std::to_string(button));
  kitqt::UserAction user;
  kitqt::Activate(b);
  b->setFocus(Qt::MouseFocusReason);
  b->click();
}

void KitScriptUserEnter(int dialog, int field, std::string_view text) {
  QWidget* w = kitqt::DialogFieldWidget(dialog, field);
  if (!w) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " has no field " + std::to_string(field));
  kitqt::UserAction user;
  kitqt::ShowPageOf(dialog, field);
  kitqt::Activate(w);
  w->setFocus(Qt::TabFocusReason);
  // An empty text leaves an editable field as it is (the user only moved into it).
  if (auto* b = qobject_cast<QAbstractButton*>(w); b && b->isCheckable()) {
    b->click();
  } else if (!text.empty()) {
    kitqt::TypeInto(w, kitqt::ToQ(text));
  }
}

void KitScriptUserFieldClick(int dialog, int field) {
  QWidget* w = kitqt::DialogFieldWidget(dialog, field);
  if (!w) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " has no field " + std::to_string(field));
  kitqt::UserAction user;
  kitqt::ShowPageOf(dialog, field);
  kitqt::Activate(w);
  const QPointF at(w->width() - 4, w->height() / 2.0);
  w->setFocus(Qt::MouseFocusReason);  // as the press gives it
  for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(t, at, w->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &event);
  }
}

void KitScriptUserSpinArrow(int dialog, int field, bool up) {
  auto* s = qobject_cast<QSpinBox*>(kitqt::DialogFieldWidget(dialog, field));
  if (!s) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " has no spin " + std::to_string(field));
  kitqt::UserAction user;
  kitqt::ShowPageOf(dialog, field);
  kitqt::Activate(s);
  QStyleOptionSpinBox option;
  option.initFrom(s);
  option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = s->hasFrame();
  const QRect arrow = s->style()->subControlRect(QStyle::CC_SpinBox, &option,
                                                 up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown, s);
  const QPointF at = arrow.center();
  s->setFocus(Qt::MouseFocusReason);  // as the press gives it
  for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(t, at, s->mapToGlobal(at), Qt::LeftButton,
                      t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &event);
  }
}

void KitScriptUserGridCell(int dialog, int grid, int column, int row, const char* text) {
  auto* g = ScriptGridThere(dialog, grid);
  kitqt::UserAction user;
  kitqt::ShowPageOf(dialog, grid);
  kitqt::Activate(g);
  kitqt::GridUserCell(g, column, row, text);
}

void KitScriptUserGridTyping(int dialog, int grid, int column, int row, std::string_view text) {
  auto* g = ScriptGridWithCell(dialog, grid, column, row);
  kitqt::UserAction user;
  kitqt::ShowPageOf(dialog, grid);
  kitqt::Activate(g);
  kitqt::GridUserCell(g, column, row, nullptr);
  g->editItem(g->item(row - 1, column - 1));
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>()) {
    if (e->isVisible()) editor = e;
  }
  if (!editor)
    kitqt::ScriptFail("cell " + std::to_string(column) + ", " + std::to_string(row) + " of grid " +
                      std::to_string(grid) + " cannot be edited");
  editor->selectAll();
  for (const QString& letter : kitqt::Letters(kitqt::ToQ(text))) kitqt::SendKey(editor, letter);
}

namespace {
// Clicks a grid cell, scrolled into view, at the point `where` gives in the viewport's pixels.
void ClickGridCell(int dialog, int grid, int column, int row, int clicks,
                   const std::function<QPointF(kitqt::GridWidget*)>& where) {
  auto* g = ScriptGridWithCell(dialog, grid, column, row);
  kitqt::UserAction user;
  kitqt::ShowPageOf(dialog, grid);
  kitqt::Activate(g);
  g->scrollToItem(g->item(row - 1, column - 1));
  QWidget* viewport = g->viewport();
  const QPointF at = where(g);
  g->setFocus(Qt::MouseFocusReason);  // as the press gives it
  auto send = [&](QEvent::Type t) {
    const bool down = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick;
    QMouseEvent event(t, at, viewport->mapToGlobal(at), Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  };
  // The platform's order for a double click: press, release, press, double click, release.
  send(QEvent::MouseButtonPress);
  send(QEvent::MouseButtonRelease);
  if (clicks >= 2) {
    send(QEvent::MouseButtonPress);
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
  }
}
}  // namespace

void KitScriptUserGridClick(int dialog, int grid, int column, int row, int clicks) {
  ClickGridCell(dialog, grid, column, row, clicks, [=](kitqt::GridWidget* g) {
    return QPointF(g->visualItemRect(g->item(row - 1, column - 1)).center());
  });
}

void KitScriptUserGridCheckClick(int dialog, int grid, int column, int row) {
  if (ScriptGridWithCell(dialog, grid, column, row)->KindOf(column) != CellKind::kCheckBox)
    kitqt::ScriptFail("cell " + std::to_string(column) + ", " + std::to_string(row) + " of grid " +
                      std::to_string(grid) + " is no check box");
  ClickGridCell(dialog, grid, column, row, 1,
                [=](kitqt::GridWidget* g) { return QPointF(g->CheckSquare(column, row).center()); });
}

void KitScriptUserGridWheel(int dialog, int grid, int notches) {
  auto* g = ScriptGridThere(dialog, grid);
  kitqt::UserAction user;
  QWidget* viewport = g->viewport();
  const QPointF at = QRectF(viewport->rect()).center();
  // One event a notch, as a wheel gives them: 120 eighths of a degree, negative going down.
  for (int i = 0; i < std::abs(notches); ++i) {
    QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, notches > 0 ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &event);
  }
}

void KitScriptUserGridScrollBar(int dialog, int grid, int pages) {
  auto* g = ScriptGridThere(dialog, grid);
  QScrollBar* bar = g->verticalScrollBar();
  if (!bar->isVisible()) kitqt::ScriptFail("grid " + std::to_string(grid) + " shows no vertical scroll bar");
  kitqt::UserAction user;
  for (int i = 0; i < std::abs(pages); ++i) {
    // The trough below (above) the handle where the bar's style puts it now.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect trough = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option, pages > 0 ? QStyle::SC_ScrollBarAddPage : QStyle::SC_ScrollBarSubPage,
        bar);
    if (trough.isEmpty()) return;  // the bar is at its end
    const QPointF at = QRectF(trough).center();
    for (const QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent event(t, at, bar->mapToGlobal(at), Qt::LeftButton,
                        t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(bar, &event);
    }
  }
}

bool KitScriptGridCellShown(int dialog, int grid, int column, int row) {
  auto* g = ScriptGrid(dialog, grid);
  if (!g || !g->Inside(column, row)) return false;
  const QRect cell = g->visualRect(g->model()->index(row - 1, column - 1));
  return !cell.isEmpty() && g->viewport()->rect().contains(cell);
}

void KitScriptUserTyping(int dialog, std::string_view text) {
  kitqt::DialogRec* d = kitqt::FindDialog(dialog);
  if (!d || !d->dialog) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " is not loaded");
  kitqt::UserAction user;
  for (const QString& letter : kitqt::Letters(kitqt::ToQ(text))) {
    // Each key goes where the focus is after the one before (the first may open an editor).
    kitqt::SendKey(QApplication::focusWidget() ? QApplication::focusWidget() : d->dialog.data(), letter);
  }
}

void KitScriptUserKey(int dialog, std::string_view key) {
  kitqt::DialogRec* d = kitqt::FindDialog(dialog);
  if (!d || !d->dialog) kitqt::ScriptFail("dialog " + std::to_string(dialog) + " is not loaded");
  // Each key as the platform gives it: Shift+Tab is Backtab with Shift held; Alt and a
  // letter carry the letter as their text; the keypad's decimal key carries Qt's keypad
  // modifier and the text of the layout ("," with a German one).
  int k = Qt::Key_Tab;
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  QString text;
  if (key.size() == 5 && key.substr(0, 4) == "Alt+" && QChar::isLetter(static_cast<char32_t>(key[4]))) {
    const QChar letter = QLatin1Char(key[4]);
    k = static_cast<int>(letter.toUpper().unicode());
    mods = Qt::AltModifier;
    text = letter.toLower();
  } else if (key == "Shift+Tab") {
    k = Qt::Key_Backtab;
    mods = Qt::ShiftModifier;
  } else if (key == "Return") {
    k = Qt::Key_Return;
  } else if (key == "Escape") {
    k = Qt::Key_Escape;
  } else if (key == "BackSpace") {
    k = Qt::Key_Backspace;
  } else if (key == "Delete") {
    k = Qt::Key_Delete;
  } else if (key == "Space") {
    k = Qt::Key_Space;
    text = QStringLiteral(" ");
  } else if (key == "Home" || key == "End" || key == "Ctrl+Home" || key == "Ctrl+End") {
    k = key.ends_with("Home") ? Qt::Key_Home : Qt::Key_End;
    if (key.starts_with("Ctrl+")) mods = Qt::ControlModifier;
  } else if (key == "Left" || key == "Right") {
    k = key == "Left" ? Qt::Key_Left : Qt::Key_Right;
  } else if (key == "Up" || key == "Down") {
    k = key == "Up" ? Qt::Key_Up : Qt::Key_Down;
  } else if (key == "Keypad ," || key == "Keypad .") {
    k = key.back() == ',' ? Qt::Key_Comma : Qt::Key_Period;
    mods = Qt::KeypadModifier;
    text = QString(QLatin1Char(key.back()));
  } else if (key != "Tab") {
    kitqt::ScriptFail("no key " + std::string(key));
  }
  kitqt::UserAction user;
  kitqt::Activate(d->dialog);
  // Through the platform's own path where the dialog is on the screen: the shortcut
  // map first (a shortcut override to the widget that has the keyboard), then the key
  // press to that widget. Alt, Shift and Ctrl are keys of their own, down before the key and
  // up after it, so that no modifier stays held for what the user does next.
  if (QWindow* window = d->dialog->windowHandle(); window && d->dialog->isVisible()) {
    const int modifierKey = mods & Qt::AltModifier       ? int{Qt::Key_Alt}
                            : mods & Qt::ShiftModifier   ? int{Qt::Key_Shift}
                            : mods & Qt::ControlModifier ? int{Qt::Key_Control}
                                                         : 0;
    if (modifierKey != 0) qt_handleKeyEvent(window, QEvent::KeyPress, modifierKey, mods, QString(), false, 1);
    qt_handleKeyEvent(window, QEvent::KeyPress, k, mods, text, false, 1);
    qt_handleKeyEvent(window, QEvent::KeyRelease, k, mods, text, false, 1);
    if (modifierKey != 0)
      qt_handleKeyEvent(window, QEvent::KeyRelease, modifierKey, Qt::NoModifier, QString(), false, 1);
    return;
  }
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : d->dialog.data();
  QKeyEvent press(QEvent::KeyPress, k, mods, text);
  QKeyEvent release(QEvent::KeyRelease, k, mods, text);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::sendEvent(target, &release);
}

void KitScriptUserHelpKey(std::string_view key) {
  QWidget* viewer = kitqt::State().helpViewer.data();
  if (!viewer || !viewer->isVisible()) return;
  const bool ctrlW = key == "Ctrl+W";
  const int k = ctrlW ? Qt::Key_W : Qt::Key_Escape;
  const Qt::KeyboardModifiers m = ctrlW ? Qt::ControlModifier : Qt::NoModifier;
  kitqt::UserAction user;
  QKeyEvent press(QEvent::KeyPress, k, m);
  QKeyEvent release(QEvent::KeyRelease, k, m);
  QCoreApplication::sendEvent(viewer, &press);
  QCoreApplication::sendEvent(viewer, &release);
}

std::string KitScriptHelpViewerTitle() {
  QWidget* viewer = kitqt::State().helpViewer.data();
  if (!viewer || !viewer->isVisible()) return {};
  return kitqt::FromQ(viewer->windowTitle());
}

void KitScriptUserHelpLink(std::string_view href) {
  auto* viewer = qobject_cast<QTextBrowser*>(kitqt::State().helpViewer.data());
  if (!viewer || !viewer->isVisible()) return;
  kitqt::UserAction user;
  viewer->setSource(QUrl(kitqt::ToQ(href)));
}

void KitScriptHelpViewerImageSize(std::string_view name, int& width, int& height) {
  width = height = 0;
  auto* viewer = qobject_cast<QTextBrowser*>(kitqt::State().helpViewer.data());
  if (!viewer || !viewer->isVisible()) return;
  QTextDocument* document = viewer->document();
  document->size();  // laid out: the images are loaded
  const QVariant shown = document->resource(QTextDocument::ImageResource, QUrl(kitqt::ToQ(name)));
  QSize size;
  if (shown.userType() == QMetaType::QPixmap) {
    size = shown.value<QPixmap>().size();
  } else if (shown.userType() == QMetaType::QImage) {
    size = shown.value<QImage>().size();
  } else if (shown.userType() == QMetaType::QByteArray) {
    size = QImage::fromData(shown.toByteArray()).size();
  }
  width = std::max(size.width(), 0);
  height = std::max(size.height(), 0);
}

void KitScriptUserMouse(int window, int type, int button, int px, int py) {
  kitqt::WindowRec& r = OpenWindow(window);
  const Qt::MouseButton b = button == kKitRightButton    ? Qt::RightButton
                            : button == kKitMiddleButton ? Qt::MiddleButton
                            : button == kKitLeftButton   ? Qt::LeftButton
                                                         : Qt::NoButton;
  const QEvent::Type t = type == kKitMouseButDown ? QEvent::MouseButtonPress
                         : type == kKitMouseButUp ? QEvent::MouseButtonRelease
                                                  : QEvent::MouseMove;
  QWidget* canvas = r.canvas;
  const QPointF local(px + 0.5, py + 0.5);
  const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent event(t, local, canvas->mapToGlobal(local), t == QEvent::MouseMove ? Qt::NoButton : b, held,
                    Qt::NoModifier);
  kitqt::UserAction user;
  QCoreApplication::sendEvent(canvas, &event);
}

void KitScriptUserMenu(int window, int item) {
  kitqt::WindowRec& r = OpenWindow(window);
  QAction* a = ActionOf(r.menuActions, item);
  if (!a) a = ActionOf(r.toolbarActions, item);
  if (!a) kitqt::ScriptFail("window " + std::to_string(window) + " has no item " + std::to_string(item));
  kitqt::UserAction user;
  a->trigger();
}

void KitScriptUserResizeDrawingArea(int window, int width, int height) {
  kitqt::WindowRec& r = OpenWindow(window);
  kitqt::UserAction user;
  QMainWindow* w = r.window;
  if (QLayout* l = w->layout()) l->activate();
  const int dw = width - r.canvas->width();
  const int dh = height - r.canvas->height();
  w->resize(w->width() + dw, w->height() + dh);
  if (QLayout* l = w->layout()) l->activate();
}

void KitScriptUserClose(int window) {
  kitqt::WindowRec& r = OpenWindow(window);
  kitqt::UserAction user;
  r.window->close();
}

void KitScriptUserCloseDialog(int dialog) {
  kitqt::DialogRec* d = kitqt::FindDialog(dialog);
  if (!d || !d->dialog || !d->dialog->isVisible())
    kitqt::ScriptFail("dialog " + std::to_string(dialog) + " is not shown");
  kitqt::UserAction user;
  d->dialog->close();
}

void KitScriptProcessEvents() {
  if (qApp) QCoreApplication::processEvents(QEventLoop::AllEvents);
}
