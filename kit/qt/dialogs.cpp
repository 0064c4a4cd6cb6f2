// Dialogs built from the dialog resources: loading and automatic layout, showing
// (modal, modeless, semi-modeless), field access and field-changed messages.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QShortcutEvent>
#include <QSizePolicy>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>

#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit/kit_script.h"
#include "kit/qt/edit_format.h"
#include "kit/qt/grid_widget.h"
#include "kit/qt/keypad_point.h"
#include "kit/qt/kit_spin_box.h"
#include "kit/qt/kit_state.h"
#include "resources/resource_index.h"

namespace kitqt {

// Modal answers of the script (script.cpp).
bool TakeDialogAnswer(int dialog, int& exitButton, std::vector<KitScriptField>& fields);
bool TakeDialogPreset(int dialog, std::vector<KitScriptField>& fields);
void LogModalDialog(int dialog, int exitButton, int focus, std::map<int, std::string> shown,
                    std::map<int, std::string> onScreen = {});
void ApplyScriptField(FieldRec& f, const std::string& text);
bool TakeTypedDialog(int dialog, QString& keys);
void TypeKeysThenReturn(QWidget* window, std::shared_ptr<const bool> showing, const QString& keys,
                        std::function<void()> after);

namespace {

void EndModal(DialogRec& d, int button) {
  d.exitButton = button;
  d.modalEnded = true;
  State().lastExitButton = button;
}

void PushButtonMessage(DialogRec& d, int button) {
  d.exitButton = button;
  State().lastExitButton = button;
  KitMessage m;
  m.win = d.id;
  m.value1 = button;
  m.time = NowMs();
  PushMessage(kKitPushButton, m, true);
}

// A push button acts where the dialog's grids have their current cells (Insert and
// Delete Row on the current row, Add To from it down): each comes into view before the
// program hears of the button, however the wheel or the scroll bar left it, so that
// what the button changes is on the screen when it changes.
void OnButton(int dialogId, int button) {
  DialogRec* d = FindDialog(dialogId);
  if (!d) return;
  for (PageRec& page : d->pages) {
    for (auto& [id, f] : page.fields) {
      if (f.res->kind == FieldKind::kGrid) static_cast<GridWidget*>(f.widget)->ShowCurrentCell();
    }
  }
  if (d->modalRunning) {
    EndModal(*d, button);
  } else {
    PushButtonMessage(*d, button);
  }
}

// A field-changed message naming `field` as the field left and the field entered: the
// user changed the field's state or value where it stands.
void PushOwnChangeMessage(int dialogId, int field) {
  KitMessage m;
  m.win = dialogId;
  m.value1 = field;
  m.value2 = field;
  m.time = NowMs();
  PushMessage(kKitFieldChanged, m, true);
}

// A user's click on a check box or radio button: after the change, a field-changed
// message naming the button as the field left and the field entered, so that a
// dialog's own loop sees the new state (the focus move came before the change).
void ConnectToggleMessage(QAbstractButton* b, int dialogId, int field) {
  QObject::connect(b, &QAbstractButton::clicked, b, [dialogId, field] {
    DialogRec* d = FindDialog(dialogId);
    if (d && !d->modalRunning) PushOwnChangeMessage(dialogId, field);
  });
}

// A user's change of a spin's value (arrow, wheel, typed digit) or of an edit's text,
// in a dialog that asked for it (WDialogValueMessages): a field-changed message naming
// the field as the field left and the field entered, as a click on a check box does.
// What the kit itself puts into a field sends none.
void OnValueChanged(int dialogId, int field) {
  DialogRec* d = FindDialog(dialogId);
  if (!d || !d->valueMessages || d->modalRunning || State().programmaticValue > 0) return;
  PushOwnChangeMessage(dialogId, field);
}

// While alive, changes of field values are the kit's own (no field-changed message).
struct ProgrammaticValue {
  ProgrammaticValue() { ++State().programmaticValue; }
  ~ProgrammaticValue() { --State().programmaticValue; }
  ProgrammaticValue(const ProgrammaticValue&) = delete;
  ProgrammaticValue& operator=(const ProgrammaticValue&) = delete;
};

// The value of an edit or spin that takes the input focus from the kit (the field a
// dialog opens in, a field named after a refusal) is selected whole, so that the
// number typed replaces it: typing 2 into a 1.0 with the caret before it would make 21.0.
void SelectWholeText(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    if (!e->isReadOnly()) e->selectAll();
  } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
    if (!s->isReadOnly()) s->selectAll();
  }
}

// True when w is a field that takes typed text: an edit or spin that is shown (on the
// tab page shown), enabled and not read only.
bool TypingField(QWidget* dialog, QWidget* w) {
  if (!w->isEnabled() || !w->isVisibleTo(dialog)) return false;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return !s->isReadOnly();
  return false;
}

// The widget a dialog shown without a field named gives the input focus: the one it
// had (a dialog shown again), else the first field in the tab order that takes typing
// (the platform would pick a read-only field, a radio button or the text shown above the
// fields, where the first keys typed are lost), else the first widget that takes the
// focus, as the platform picks it.
QWidget* OpeningFocus(QWidget* dialog) {
  if (QWidget* had = dialog->focusWidget()) return had;
  QWidget* first = nullptr;
  const auto& fields = State().fieldWidgets;
  for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
    if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || !w->isEnabled() || !w->isVisibleTo(dialog))
      continue;
    if (!first) first = w;
    // The field that w belongs to (the edit of a spin is the spin's).
    QWidget* field = w;
    while (field && field != dialog && !fields.contains(field)) field = field->parentWidget();
    if (field && field != dialog && TypingField(dialog, field)) return field;
  }
  return first;
}

// A modal window closing hands the activation to the main window: the window that was
// active before it gets it back, with the input focus where it was.
void ActivateAgain(const QPointer<QWidget>& before) {
  if (!before || !before->isVisible() || before == QApplication::activeWindow()) return;
  ++State().programmaticFocus;
  before->raise();
  before->activateWindow();
  QApplication::setActiveWindow(before);
  --State().programmaticFocus;
}

bool ShownSemiModeless(const DialogRec& d) { return d.showType == kKitSemiModeless && !d.modalRunning; }

// A button pressed from the keyboard (Alt+O for OK, Alt and the letter a button's
// text marks with "&"): as a click does, the keyboard moves to the button first, so a
// grid cell being edited gives up its typed text (taken, or refused naming the cell)
// and an edit field its own, before the button acts. False when the button is hidden
// or disabled.
bool PressFromKeyboard(QAbstractButton* b) {
  if (!b || !b->isVisible() || !b->isEnabled()) return false;
  b->setFocus(Qt::ShortcutFocusReason);
  b->click();
  return true;
}

// A dialog's push button: the Alt key its text marks presses it as PressFromKeyboard
// does (a plain button press would leave a cell being edited with its text untaken).
class KitPushButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
      PressFromKeyboard(this);
      return true;
    }
    return QPushButton::event(e);
  }
};

// OK (button 1, shown and enabled) of dialog `dialogId`.
QAbstractButton* OkButton(int dialogId) {
  DialogRec* d = FindDialog(dialogId);
  FieldRec* ok = d ? FindFieldIn(*d, 0, kButtonOk) : nullptr;
  return ok ? qobject_cast<QAbstractButton*>(ok->widget) : nullptr;
}

// Alt+O presses OK from anywhere in the dialog, a cell being edited or an edit field
// included: a shortcut of the dialog's window, so the key never reaches the widget
// that has the keyboard (an edit would take the "o" as typed). Not where a button's
// own text marks the O.
void AddOkKey(QDialog* dialog, int dialogId, const std::vector<QPushButton*>& buttons) {
  const QKeySequence altO(Qt::ALT | Qt::Key_O);
  for (const QPushButton* b : buttons) {
    if (QKeySequence::mnemonic(b->text()) == altO) return;
  }
  auto* key = new QShortcut(altO, dialog);
  key->setContext(Qt::WindowShortcut);
  QObject::connect(key, &QShortcut::activated, dialog, [dialogId] { PressFromKeyboard(OkButton(dialogId)); });
}

// A dialog window: Escape and the close box mean Cancel (button 2), except in a
// semi-modeless dialog, whose own loop decides: there the close box arrives as a close
// request (the dialog id in the window field) and Escape is button 2 only while the
// dialog shows a field 2 (an editor that has hidden its Cancel button ignores Escape).
class KitDialog : public QDialog {
 public:
  KitDialog(int id, QWidget* parent) : QDialog(parent), id_(id) {}
  void reject() override {
    DialogRec* d = FindDialog(id_);
    if (d && ShownSemiModeless(*d)) {
      FieldRec* cancel = FindFieldIn(*d, 0, 2);
      if (!cancel || cancel->widget->isHidden()) return;
    }
    OnButton(id_, 2);
  }

 protected:
  // Alt+O presses OK (a shown, enabled button 1): the dialog's shortcut (AddOkKey)
  // takes it first; a press no widget took ends here (Enter in a grid moves to the
  // next cell instead).
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_O && event->modifiers() == Qt::AltModifier &&
        PressFromKeyboard(OkButton(id_)))
      return;
    QDialog::keyPressEvent(event);
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    DialogRec* d = FindDialog(id_);
    if (d && ShownSemiModeless(*d)) {
      KitMessage m;
      m.win = id_;
      m.time = NowMs();
      PushMessage(kKitCloseRequest, m, true);
      return;
    }
    OnButton(id_, 2);
  }

 private:
  int id_;
};

// Places fields in a container's grid layout: one row per field, kSameRow fields to the
// right of the one before.
struct Placer {
  QGridLayout* layout = nullptr;
  int row = -1;
  int column = 0;
  void NextRow(bool sameRow) {
    if (!sameRow || row < 0) {
      ++row;
      column = 0;
    }
  }
};

QWidget* MakeFieldWidget(const DialogField& f, QWidget* parent) {
  switch (f.kind) {
    case FieldKind::kStaticText: {
      auto* w = new QLabel(ToQ(f.text), parent);
      return w;
    }
    case FieldKind::kGroupBox:
      return new QGroupBox(ToQ(f.text), parent);
    case FieldKind::kStringEdit:
    case FieldKind::kIntegerEdit:
    case FieldKind::kRealEdit: {
      auto* w = new QLineEdit(ToQ(f.text), parent);
      if (f.kind == FieldKind::kStringEdit && f.max > 0) w->setMaxLength(f.max);
      // An integer edit takes every key as typed (a validator would drop the "," of
      // "1,5" and leave 15); its text is read, and refused naming the field, at OK.
      const int chars = f.kind == FieldKind::kStringEdit ? std::clamp(f.max > 0 ? f.max : 24, 8, 48) : 12;
      w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 12);
      if (f.flags & kReadOnly) w->setReadOnly(true);
      if (f.kind != FieldKind::kStringEdit) TypeKeypadDecimalAsPoint(w);
      return w;
    }
    case FieldKind::kIntegerSpin: {
      auto* w = new KitSpinBox(parent);
      if (f.min == 0 && f.max == 0) {
        w->setRange(INT_MIN, INT_MAX);
      } else {
        w->setRange(std::min(f.min, f.max), std::max(f.min, f.max));
      }
      w->setValue(std::clamp(0, w->minimum(), w->maximum()));
      w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 30);
      if (f.flags & kReadOnly) w->setReadOnly(true);
      return w;
    }
    case FieldKind::kCheckBox:
      return new QCheckBox(ToQ(f.text), parent);
    case FieldKind::kRadioButton:
      return new QRadioButton(ToQ(f.text), parent);
    case FieldKind::kPushButton: {
      auto* w = new KitPushButton(ToQ(f.text), parent);
      w->setAutoDefault(false);
      w->setDefault((f.flags & kDefault) != 0);
      return w;
    }
    case FieldKind::kProgressBar: {
      auto* w = new QProgressBar(parent);
      if (f.min == 0 && f.max == 0) {
        w->setRange(0, 100);
      } else {
        w->setRange(f.min, f.max);
      }
      w->setValue(w->minimum());
      w->setMinimumWidth(200);
      return w;
    }
    case FieldKind::kMultiLineText: {
      auto* w = new QPlainTextEdit(ToQMultiLine(f.text), parent);
      w->setReadOnly(!(f.flags & kEditable));
      w->setLineWrapMode(QPlainTextEdit::NoWrap);
      w->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
      const int lines = f.rows > 0 ? f.rows : 8;
      w->setMinimumHeight(w->fontMetrics().lineSpacing() * lines + 12);
      w->setMinimumWidth(w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 60);
      return w;
    }
    case FieldKind::kGrid:
      return MakeGridWidget(f, parent);
  }
  return new QWidget(parent);
}

bool Spans(FieldKind k) {
  return k == FieldKind::kGrid || k == FieldKind::kMultiLineText || k == FieldKind::kGroupBox;
}

// True when the next field placed in the same container as fields[index] (the same
// group box, or the body) sits on its row: a field spanning the row would lie under it.
bool NextInContainerOnSameRow(const std::vector<DialogField>& fields, std::size_t index) {
  for (std::size_t j = index + 1; j < fields.size(); ++j) {
    if (fields[j].box == fields[index].box) return (fields[j].flags & kSameRow) != 0;
  }
  return false;
}

// Builds the fields of one page (the dialog body or a tab page) into `container`;
// push buttons of the body (not kInBody) go to `buttons`.
void BuildPage(DialogRec& d, int pageIndex, QWidget* container, std::vector<QPushButton*>* buttons) {
  PageRec& page = d.pages[static_cast<std::size_t>(pageIndex)];
  const DialogResource& res = *page.res;
  auto* layout = new QGridLayout(container);
  Placer body{layout};
  std::map<int, Placer> boxes;
  QGroupBox* radioFrame = nullptr;  // frame of a radio group that sits in no group box
  Placer radioPlacer;
  QButtonGroup* radioGroup = nullptr;
  int radioCount = 0;
  const DialogField* previous = nullptr;
  QWidget* previousWidget = nullptr;

  for (std::size_t index = 0; index < res.fields.size(); ++index) {
    const DialogField& f = res.fields[index];
    const bool sameRow = (f.flags & kSameRow) != 0;
    // Radio groups: consecutive radio buttons, a new group at kGroupStart.
    const bool radio = f.kind == FieldKind::kRadioButton;
    const bool groupGoesOn = radio && !(f.flags & kGroupStart) && previous &&
                             previous->kind == FieldKind::kRadioButton && previous->box == f.box;
    if (!groupGoesOn) {
      radioGroup = nullptr;
      radioFrame = nullptr;
    }
    QWidget* parent = container;
    Placer* placer = &body;
    if (f.box != 0 && boxes.count(f.box)) {
      placer = &boxes[f.box];
      parent = placer->layout->parentWidget();
    } else if (radio) {
      if (!radioFrame) {
        radioFrame = new QGroupBox(container);
        radioPlacer = Placer{new QGridLayout(radioFrame)};
        body.NextRow(sameRow);
        body.layout->addWidget(radioFrame, body.row, body.column, 1, sameRow ? 1 : -1);
        ++body.column;
      }
      placer = &radioPlacer;
      parent = radioFrame;
    }

    if (f.kind == FieldKind::kPushButton && !(f.flags & kInBody) && buttons && f.box == 0) {
      auto* b = static_cast<QPushButton*>(MakeFieldWidget(f, container));
      buttons->push_back(b);
      FieldRec rec;
      rec.res = &f;
      rec.page = pageIndex;
      rec.widget = b;
      if (f.id != 0) page.fields[f.id] = rec;
      const int dialogId = d.id;
      const int id = f.id;
      QObject::connect(b, &QPushButton::clicked, b, [dialogId, id] { OnButton(dialogId, id); });
      previous = &f;
      previousWidget = b;
      continue;
    }

    QWidget* w = MakeFieldWidget(f, parent);
    FieldRec rec;
    rec.res = &f;
    rec.page = pageIndex;
    rec.widget = w;
    placer->NextRow(sameRow);
    if (f.label && *f.label) {
      auto* label = new QLabel(ToQ(f.label), parent);
      label->setBuddy(w);
      rec.label = label;
      placer->layout->addWidget(label, placer->row, placer->column++);
    }
    if (Spans(f.kind) && !sameRow && !NextInContainerOnSameRow(res.fields, index)) {
      placer->layout->addWidget(w, placer->row, placer->column, 1, -1);
    } else {
      placer->layout->addWidget(w, placer->row, placer->column);
    }
    ++placer->column;
    // A static text right before a field on the same row labels that field.
    if (sameRow && previous && previous->kind == FieldKind::kStaticText && previousWidget) {
      static_cast<QLabel*>(previousWidget)->setBuddy(w);
    }
    if (f.kind == FieldKind::kGroupBox) {
      boxes[f.id] = Placer{new QGridLayout(w)};
    } else if (radio) {
      if (!radioGroup) {
        radioGroup = new QButtonGroup(container);
        radioGroup->setExclusive(true);
        radioCount = 0;
      }
      auto* rb = static_cast<QRadioButton*>(w);
      rb->setAutoExclusive(false);
      radioGroup->addButton(rb, ++radioCount);
      rec.radioGroup = radioGroup;
      rec.radioIndex = radioCount;
    } else if (f.kind == FieldKind::kCheckBox && f.id != 0) {
      ConnectToggleMessage(static_cast<QAbstractButton*>(w), d.id, f.id);
    }
    if (radio && f.id != 0) {
      ConnectToggleMessage(static_cast<QAbstractButton*>(w), d.id, f.id);
    } else if (f.kind == FieldKind::kPushButton) {
      const int dialogId = d.id;
      const int id = f.id;
      QObject::connect(static_cast<QPushButton*>(w), &QPushButton::clicked, w,
                       [dialogId, id] { OnButton(dialogId, id); });
    } else if (f.kind == FieldKind::kGrid) {
      ConnectGridMessages(static_cast<GridWidget*>(w), d.id, f.id);
    } else if (f.id != 0) {
      const int dialogId = d.id;
      const int id = f.id;
      const auto changed = [dialogId, id] { OnValueChanged(dialogId, id); };
      if (auto* s = qobject_cast<QSpinBox*>(w)) {
        QObject::connect(s, &QSpinBox::valueChanged, s, changed);
      } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QObject::connect(e, &QLineEdit::textChanged, e, changed);
      }
    }
    if (f.id != 0) page.fields[f.id] = rec;
    previous = &f;
    previousWidget = w;
  }
  layout->setRowStretch(body.row + 1, 1);
}

void RegisterFieldWidgets(DialogRec& d) {
  KitState& g = State();
  for (std::size_t p = 0; p < d.pages.size(); ++p) {
    for (auto& [id, f] : d.pages[p].fields) g.fieldWidgets.insert(f.widget, {d.id, static_cast<int>(p), id});
  }
}

void ForgetFieldWidgets(int dialogId) {
  KitState& g = State();
  for (auto it = g.fieldWidgets.begin(); it != g.fieldWidgets.end();) {
    if (it.value().dialog == dialogId) {
      it = g.fieldWidgets.erase(it);
    } else {
      ++it;
    }
  }
}

void DestroyDialog(int id) {
  KitState& g = State();
  auto it = g.dialogs.find(id);
  if (it == g.dialogs.end()) return;
  ForgetFieldWidgets(id);
  std::erase_if(g.gridRefusals, [id](const KitGridRefusal& r) { return r.dialog == id; });
  if (it->second->dialog) delete it->second->dialog.data();
  g.dialogs.erase(it);
  if (g.selectedDialog == id) {
    g.selectedDialog = 0;
    g.selectedPage = 0;
  }
}

// The free area of the screen that a dialog near `near` is shown on.
QRect ScreenArea(const QWidget* near) {
  if (!State().screenArea.isNull()) return State().screenArea;
  QScreen* screen = near ? near->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect(0, 0, 1280, 768);
}

// Sizes a dialog about to be shown to what its fields ask for, as far as the screen
// has room (grids give up rows first), and moves it to (x, y) or, for (-1, -1), over
// the middle of the main window; in both cases no further than keeps the whole
// dialog, its frame included, on the screen.
void FitAndPlace(QDialog* dialog, int x, int y) {
  WindowRec* main = FindWindow(kKitMainWindow);
  QWidget* over = main && main->window ? static_cast<QWidget*>(main->window) : nullptr;
  const QRect area = ScreenArea(over ? over : dialog);
  const QSize frame(2 * kDialogBorderAllowance, kDialogTitleAllowance + kDialogBorderAllowance);
  if (QLayout* l = dialog->layout()) l->activate();
  const QSize size = dialog->sizeHint().boundedTo(area.size() - frame).expandedTo(dialog->minimumSizeHint());
  dialog->resize(size);
  QPoint p(x, y);
  if (x < 0 || y < 0) {
    const QPoint centre = over ? over->geometry().center() : area.center();
    p = centre - QPoint(size.width() / 2, size.height() / 2);
  }
  const int right = area.right() + 1 - (size.width() + frame.width());
  const int bottom = area.bottom() + 1 - (size.height() + frame.height());
  p.setX(std::max(std::min(p.x(), right), area.left()));
  p.setY(std::max(std::min(p.y(), bottom), area.top()));
  dialog->move(p);
}

}  // namespace

DialogRec* FindDialog(int id) {
  auto& ds = State().dialogs;
  auto it = ds.find(id);
  return it == ds.end() ? nullptr : it->second.get();
}

DialogRec* SelectedDialog() { return FindDialog(State().selectedDialog); }

FieldRec* FindFieldIn(DialogRec& d, int page, int field) {
  if (page < 0 || page >= static_cast<int>(d.pages.size())) return nullptr;
  auto& fields = d.pages[static_cast<std::size_t>(page)].fields;
  auto it = fields.find(field);
  return it == fields.end() ? nullptr : &it->second;
}

FieldRec* FindField(int field) {
  DialogRec* d = SelectedDialog();
  if (!d) return nullptr;
  const int page = State().selectedPage;
  if (page > 0) return FindFieldIn(*d, page, field);
  for (int p = 0; p < static_cast<int>(d->pages.size()); ++p) {
    if (FieldRec* f = FindFieldIn(*d, p, field)) return f;
  }
  return nullptr;
}

FieldRec* FindFieldByOwner(int dialogOrPage, int field) {
  if (DialogRec* d = FindDialog(dialogOrPage)) {
    for (int p = 0; p < static_cast<int>(d->pages.size()); ++p) {
      if (FieldRec* f = FindFieldIn(*d, p, field)) return f;
    }
    return nullptr;
  }
  for (auto& [id, d] : State().dialogs) {
    for (int p = 1; p < static_cast<int>(d->pages.size()); ++p) {
      if (d->pages[static_cast<std::size_t>(p)].id == dialogOrPage) return FindFieldIn(*d, p, field);
    }
  }
  return nullptr;
}

void ResetDialogs() {
  std::vector<int> ids;
  for (auto& [id, d] : State().dialogs) ids.push_back(id);
  for (int id : ids) DestroyDialog(id);
  State().fieldWidgets.clear();
}

void OnFocusChanged(QWidget* old, QWidget* now) {
  KitState& g = State();
  // The field widget that `now` belongs to (an inner widget of a spin or grid included).
  QWidget* w = now;
  while (w && !g.fieldWidgets.contains(w)) w = w->parentWidget();
  if (!w) return;
  const KitState::FieldKey key = g.fieldWidgets.value(w);
  DialogRec* d = FindDialog(key.dialog);
  if (!d || !d->dialog) return;
  const bool withinDialog = old && old->window() == d->dialog.data();
  const int left = d->lastField;
  const int leftPage = d->lastFieldPage;
  d->lastField = key.field;
  d->lastFieldPage = key.page;
  if (g.programmaticFocus > 0 || d->modalRunning || !withinDialog) return;
  if (left == key.field && leftPage == key.page) return;
  KitMessage m;
  m.win = d->id;
  m.value1 = left;
  m.value2 = key.field;
  if (FieldRec* fl = FindFieldIn(*d, leftPage, left); fl && fl->res->kind == FieldKind::kGrid) {
    m.x = GridPackedCurrentCell(static_cast<GridWidget*>(fl->widget));
  }
  if (FieldRec* fe = FindFieldIn(*d, key.page, key.field); fe && fe->res->kind == FieldKind::kGrid) {
    m.y = GridPackedCurrentCell(static_cast<GridWidget*>(fe->widget));
  }
  m.time = NowMs();
  PushMessage(kKitFieldChanged, m, true);
}

}  // namespace kitqt

using kitqt::DialogRec;
using kitqt::FieldRec;
using kitqt::FindField;
using kitqt::State;
using kitqt::ToQ;

// ---- Loading and showing -------------------------------------------------------------

int WDialogLoad(int id) {
  const DialogResource* res = FindDialogResource(id);
  if (!res) return -1;
  kitqt::DestroyDialog(id);
  auto d = std::make_unique<DialogRec>();
  d->id = id;
  QWidget* parent = nullptr;
  if (kitqt::WindowRec* main = kitqt::FindWindow(kKitMainWindow)) parent = main->window;
  auto* dialog = new kitqt::KitDialog(id, parent);
  d->dialog = dialog;
  dialog->setWindowTitle(ToQ(res->title));
  dialog->setModal(false);
  auto* outer = new QVBoxLayout(dialog);

  d->pages.push_back(kitqt::PageRec{id, res, nullptr, {}, -1});
  std::vector<QPushButton*> buttons;
  auto* body = new QWidget(dialog);
  d->pages[0].container = body;
  kitqt::BuildPage(*d, 0, body, &buttons);
  outer->addWidget(body);

  if (!res->pages.empty()) {
    d->tabs = new QTabWidget(dialog);
    for (int pageId : res->pages) {
      const DialogResource* pres = FindDialogResource(pageId);
      if (!pres) continue;
      auto* container = new QWidget(d->tabs);
      d->pages.push_back(kitqt::PageRec{pageId, pres, container, {}, -1});
      const int index = static_cast<int>(d->pages.size()) - 1;
      kitqt::BuildPage(*d, index, container, nullptr);
      d->pages.back().tabIndex = d->tabs->addTab(container, ToQ(pres->title));
    }
    outer->addWidget(d->tabs, 1);
  }

  if (!buttons.empty()) {
    // Buttons in a row at the bottom, right-aligned, six to a row. A button the
    // program hides keeps its room: the others stay where the user has seen them,
    // so a click aimed at one never lands on its neighbour.
    auto* rows = new QVBoxLayout();
    for (std::size_t i = 0; i < buttons.size(); i += 6) {
      auto* row = new QHBoxLayout();
      row->addStretch(1);
      for (std::size_t j = i; j < std::min(buttons.size(), i + 6); ++j) {
        QSizePolicy policy = buttons[j]->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        buttons[j]->setSizePolicy(policy);
        row->addWidget(buttons[j]);
      }
      rows->addLayout(row);
    }
    outer->addLayout(rows);
  }
  kitqt::AddOkKey(dialog, id, buttons);
  kitqt::RegisterFieldWidgets(*d);
  State().dialogs[id] = std::move(d);
  State().selectedDialog = id;
  State().selectedPage = 0;
  return 0;
}

void WDialogSelect(int id) {
  kitqt::KitState& g = State();
  if (g.dialogs.count(id)) {
    g.selectedDialog = id;
    g.selectedPage = 0;
    return;
  }
  for (auto& [did, d] : g.dialogs) {
    for (std::size_t p = 1; p < d->pages.size(); ++p) {
      if (d->pages[p].id == id) {
        g.selectedDialog = did;
        g.selectedPage = static_cast<int>(p);
        return;
      }
    }
  }
}

int KitSelectedDialog() {
  DialogRec* d = kitqt::SelectedDialog();
  if (!d) return 0;
  return d->pages[static_cast<std::size_t>(State().selectedPage)].id;
}

void WDialogSetField(int field) {
  DialogRec* d = kitqt::SelectedDialog();
  FieldRec* f = FindField(field);
  if (!d || !f) return;
  if (f->page > 0 && d->tabs) d->tabs->setCurrentIndex(d->pages[static_cast<std::size_t>(f->page)].tabIndex);
  d->lastField = field;
  d->lastFieldPage = f->page;
  ++State().programmaticFocus;
  f->widget->setFocus(Qt::OtherFocusReason);
  kitqt::SelectWholeText(f->widget);
  --State().programmaticFocus;
}

void WDialogValueMessages(int on) {
  if (DialogRec* d = kitqt::SelectedDialog()) d->valueMessages = on != 0;
}

void WDialogShow(int x, int y, int focusField, int type) {
  DialogRec* d = kitqt::SelectedDialog();
  if (!d || !d->dialog) return;
  QDialog* dialog = d->dialog;
  d->showType = type;
  d->exitButton = 0;
  kitqt::FitAndPlace(dialog, x, y);
  int focused = 0;
  QWidget* opening = nullptr;
  if (focusField > 0) {
    if (FieldRec* f = kitqt::FindFieldIn(*d, 0, focusField)) {
      d->lastField = focusField;
      d->lastFieldPage = f->page;
      f->widget->setFocus(Qt::OtherFocusReason);
      focused = focusField;
      opening = f->widget;
    }
  }
  if (!opening) {
    opening = kitqt::OpeningFocus(dialog);
    if (opening && opening != dialog->focusWidget()) {
      ++State().programmaticFocus;
      opening->setFocus(Qt::OtherFocusReason);
      --State().programmaticFocus;
    }
  }
  if (opening) kitqt::SelectWholeText(opening);
  if (type != kKitModal) {
    kitqt::ProgrammaticValue own;
    std::vector<KitScriptField> preset;
    if (State().scriptActive && kitqt::TakeDialogPreset(d->id, preset)) {
      for (const KitScriptField& sf : preset) {
        FieldRec* f = kitqt::FindFieldByOwner(d->id, sf.field);
        if (!f)
          kitqt::ScriptFail("scripted preset names field " + std::to_string(sf.field) + " that dialog " +
                            std::to_string(d->id) + " lacks");
        kitqt::ApplyScriptField(*f, sf.text);
      }
    }
    dialog->setWindowModality(Qt::NonModal);
    dialog->show();
    dialog->raise();
    return;
  }
  const int id = d->id;
  QString typedKeys;
  const bool typed = State().scriptActive && kitqt::TakeTypedDialog(id, typedKeys);
  if (State().scriptActive && !typed) {
    int exitButton = 0;
    std::vector<KitScriptField> fields;
    if (!kitqt::TakeDialogAnswer(id, exitButton, fields)) {
      kitqt::ScriptFail("modal dialog " + std::to_string(id) + " shown with no scripted answer");
    }
    std::map<int, std::string> shown;
    for (const kitqt::PageRec& page : d->pages) {
      for (const auto& [fid, f] : page.fields) shown.emplace(fid, KitScriptFieldText(page.id, fid));
    }
    kitqt::ProgrammaticValue own;
    for (const KitScriptField& sf : fields) {
      FieldRec* f = kitqt::FindFieldByOwner(id, sf.field);
      if (!f)
        kitqt::ScriptFail("scripted answer names field " + std::to_string(sf.field) + " that dialog " +
                          std::to_string(id) + " lacks");
      kitqt::ApplyScriptField(*f, sf.text);
    }
    kitqt::EndModal(*d, exitButton);
    kitqt::LogModalDialog(id, exitButton, focused, std::move(shown));
    return;
  }
  const QPointer<QWidget> before = QApplication::activeWindow();
  std::map<int, std::string> shown;
  const auto unanswered = std::make_shared<bool>(false);
  const auto showing = std::make_shared<bool>(true);  // this showing, until its loop ends
  if (typed) {
    for (const kitqt::PageRec& page : d->pages) {
      for (const auto& [fid, f] : page.fields) shown.emplace(fid, KitScriptFieldText(page.id, fid));
    }
    kitqt::TypeKeysThenReturn(dialog, showing, typedKeys, [id, unanswered] {
      DialogRec* live = kitqt::FindDialog(id);
      if (!live || !live->modalRunning || live->modalEnded) return;
      *unanswered = true;
      kitqt::EndModal(*live, 2);
    });
  }
  dialog->setWindowModality(Qt::ApplicationModal);
  d->modalRunning = true;
  d->modalEnded = false;
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
  // What a person typing into it sees first: the fields once the dialog is on the screen.
  std::map<int, std::string> onScreen;
  if (typed) {
    for (const kitqt::PageRec& page : d->pages) {
      for (const auto& [fid, f] : page.fields) onScreen.emplace(fid, KitScriptFieldText(page.id, fid));
    }
  }
  while (true) {
    DialogRec* live = kitqt::FindDialog(id);
    if (!live || !live->dialog || live->modalEnded || !live->dialog->isVisible()) break;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  *showing = false;
  if (DialogRec* live = kitqt::FindDialog(id)) {
    if (!live->modalEnded) kitqt::EndModal(*live, 2);
    live->modalRunning = false;
    if (live->dialog) {
      live->dialog->hide();
      live->dialog->setWindowModality(Qt::NonModal);
    }
  }
  kitqt::ActivateAgain(before);
  if (typed) {
    kitqt::LogModalDialog(id, State().lastExitButton, focused, std::move(shown), std::move(onScreen));
    if (*unanswered)
      kitqt::ScriptFail("modal dialog " + std::to_string(id) + " did not end on the keys typed into it");
  }
}

void WDialogHide() {
  DialogRec* d = kitqt::SelectedDialog();
  if (d && d->dialog) d->dialog->hide();
}

void WDialogUnload(int id) {
  if (id < 0) id = State().selectedDialog;
  kitqt::DestroyDialog(id);
}

bool KitDialogIsLoaded(int id) { return kitqt::FindDialog(id) != nullptr; }

bool KitDialogIsVisible(int id) {
  DialogRec* d = kitqt::FindDialog(id);
  return d && d->dialog && d->dialog->isVisible();
}

void WDialogTitle(std::string_view title) {
  DialogRec* d = kitqt::SelectedDialog();
  if (!d) return;
  const int page = State().selectedPage;
  if (page > 0 && d->tabs) {
    d->tabs->setTabText(d->pages[static_cast<std::size_t>(page)].tabIndex, ToQ(title));
  } else if (d->dialog) {
    d->dialog->setWindowTitle(ToQ(title));
  }
}

int KitInfoDialog(int code) {
  kitqt::KitState& g = State();
  switch (code) {
    case kKitDialogExitButton:
      return g.lastExitButton;
    case kKitDialogOutcome:
      return g.commonDialogExit;
    case kKitDialogX:
    case kKitDialogY: {
      DialogRec* d = kitqt::SelectedDialog();
      if (!d || !d->dialog) return 0;
      return code == kKitDialogX ? d->dialog->x() : d->dialog->y();
    }
    default:
      return 0;
  }
}

// ---- Fields ----------------------------------------------------------------------------

void WDialogFieldState(int field, int state) {
  FieldRec* f = FindField(field);
  if (!f || state < 0 || state > 3) return;
  QWidget* w = f->widget;
  const bool hide = state == 3;
  w->setHidden(hide);
  if (f->label) f->label->setHidden(hide);
  if (hide) return;
  const bool readOnly = state == 2;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setReadOnly(readOnly || (f->res->flags & kReadOnly));
    e->setEnabled(state != 0);
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    s->setReadOnly(readOnly || (f->res->flags & kReadOnly));
    s->setEnabled(state != 0);
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setReadOnly(readOnly || !(f->res->flags & kEditable));
    t->setEnabled(state != 0);
  } else {
    w->setEnabled(state == 1);
  }
  if (f->label) f->label->setEnabled(state != 0);
}

bool KitDialogFieldTakesInput(int field) {
  FieldRec* f = FindField(field);
  if (!f || f->widget->isHidden() || !f->widget->isEnabled()) return false;
  if (auto* e = qobject_cast<QLineEdit*>(f->widget)) return !e->isReadOnly();
  if (auto* s = qobject_cast<QSpinBox*>(f->widget)) return !s->isReadOnly();
  if (auto* t = qobject_cast<QPlainTextEdit*>(f->widget)) return !t->isReadOnly();
  return true;
}

void WDialogPutString(int field, std::string_view text) {
  FieldRec* f = FindField(field);
  if (!f) return;
  kitqt::ProgrammaticValue own;
  QWidget* w = f->widget;
  const QString q = ToQ(text);
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    // The blanks that pad a record's text are not shown: a click after the text puts
    // the caret right after it, and a full-length padded text leaves room to type.
    std::string_view shown = text;
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    f->textShown = ToQ(shown);
    e->setText(f->textShown);
    f->valuePut = true;
    f->bytesKept = true;
    f->bytesPut = std::string(text);
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setTextFormat(Qt::PlainText);
    l->setText(kitqt::ToQMultiLine(text));
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    t->setPlainText(kitqt::ToQMultiLine(text));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(q);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(q);
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    if (auto* k = dynamic_cast<kitqt::KitSpinBox*>(s)) k->Forget();
    long long v = 0;
    if (kitqt::ParseInteger(text, v))
      s->setValue(static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)));
  }
}

void WDialogGetString(int field, std::string& text) {
  FieldRec* f = FindField(field);
  if (!f) return;
  QWidget* w = f->widget;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    text = f->bytesKept && e->text() == f->textShown ? f->bytesPut : kitqt::FromQ(e->text());
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    text = kitqt::FromQ(l->text());
  } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
    text = kitqt::FromQ(t->toPlainText());
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    text = kitqt::FromQ(b->text());
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    text = kitqt::FromQ(g->title());
  } else if (auto* s = qobject_cast<QSpinBox*>(w)) {
    text = std::to_string(s->value());
  }
}

void WDialogPutInteger(int field, int value) {
  FieldRec* f = FindField(field);
  if (!f) return;
  kitqt::ProgrammaticValue own;
  if (auto* s = qobject_cast<QSpinBox*>(f->widget)) {
    if (auto* k = dynamic_cast<kitqt::KitSpinBox*>(s)) k->Forget();
    s->setValue(value);
  } else {
    WDialogPutString(field, std::to_string(value));
  }
}

void WDialogGetInteger(int field, int& value) {
  FieldRec* f = FindField(field);
  if (!f) return;
  if (auto* s = qobject_cast<QSpinBox*>(f->widget)) {
    // A text the spin cannot take (no whole number, or one outside its range, typed
    // or refused when the focus left) holds no integer: the last value the spin took
    // on the way ("21" of "2147483647") is not one the user gave.
    if (auto* k = dynamic_cast<kitqt::KitSpinBox*>(s)) {
      long long v = 0;
      QString refused;
      if (kitqt::ReadInteger(kitqt::FromQ(k->cleanText()), k->minimum(), k->maximum(), v) !=
              kKitNumberTaken ||
          k->Refused(refused))
        return;
    }
    s->interpretText();
    value = s->value();
    return;
  }
  std::string text;
  WDialogGetString(field, text);
  long long v = 0;
  if (kitqt::ParseInteger(text, v) && v >= INT_MIN && v <= INT_MAX) value = static_cast<int>(v);
}

void WDialogPutReal(int field, float value, const char* format) {
  FieldRec* f = FindField(field);
  if (!f) return;
  const std::string text = kitqt::FormatShowingAll(value, format ? format : "");
  kitqt::ProgrammaticValue own;
  if (auto* e = qobject_cast<QLineEdit*>(f->widget)) {
    f->realKept = true;
    f->realValue = value;
    f->realText = ToQ(text);
    f->valuePut = true;
    f->bytesKept = false;
    e->setText(f->realText);
    e->setCursorPosition(0);
  } else {
    WDialogPutString(field, text);
  }
}

void WDialogGetReal(int field, float& value) {
  FieldRec* f = FindField(field);
  if (!f) return;
  std::string text;
  WDialogGetString(field, text);
  if (f->realKept && ToQ(text) == f->realText) {
    value = f->realValue;
    return;
  }
  float v = 0;
  if (kitqt::ReadReal(text, v) == kKitNumberTaken) value = v;
}

namespace {

// A label's text as a name: without mnemonic marks, surrounding blanks and a closing ":".
std::string NameOf(QString text) {
  text.remove(QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return kitqt::FromQ(text.trimmed());
}

std::string FieldName(DialogRec& d, const FieldRec& f) {
  const DialogField& r = *f.res;
  if (r.name && *r.name) return r.name;
  if (r.nameField != 0) {
    if (FieldRec* n = kitqt::FindFieldIn(d, f.page, r.nameField)) {
      if (auto* l = qobject_cast<QLabel*>(n->widget)) return NameOf(l->text());
    }
  }
  if (f.label) return NameOf(f.label->text());
  QWidget* container = d.pages[static_cast<std::size_t>(f.page)].container;
  if (container) {
    for (QLabel* l : container->findChildren<QLabel*>()) {
      if (l->buddy() == f.widget) return NameOf(l->text());
    }
  }
  return d.dialog ? kitqt::FromQ(d.dialog->windowTitle()) : std::string();
}

// The fault of one number field, kKitNumberTaken when it can be read (or is not one).
int NumberFieldFault(FieldRec& f, long long& minimum, long long& maximum) {
  const FieldKind kind = f.res->kind;
  if (auto* k = dynamic_cast<kitqt::KitSpinBox*>(f.widget)) {
    minimum = k->minimum();
    maximum = k->maximum();
    long long v = 0;
    const int now = kitqt::ReadInteger(kitqt::FromQ(k->cleanText()), minimum, maximum, v);
    if (now != kKitNumberTaken) return now;
    QString refused;
    if (!k->Refused(refused)) return kKitNumberTaken;
    // The value shown is the one Qt put back: show what was typed again.
    kitqt::ProgrammaticValue own;
    k->ShowText(refused);
    const int typed = kitqt::ReadInteger(kitqt::FromQ(refused), minimum, maximum, v);
    return typed == kKitNumberTaken ? kKitNumberNotANumber : typed;
  }
  auto* e = qobject_cast<QLineEdit*>(f.widget);
  if (!e || (kind != FieldKind::kRealEdit && kind != FieldKind::kIntegerEdit)) return kKitNumberTaken;
  const QString text = e->text();
  if (text.trimmed().isEmpty()) return f.valuePut ? kKitNumberNotANumber : kKitNumberTaken;
  if (kind == FieldKind::kRealEdit) {
    if (f.realKept && text == f.realText) return kKitNumberTaken;
    float v = 0;
    return kitqt::ReadReal(kitqt::FromQ(text), v);
  }
  minimum = INT_MIN;
  maximum = INT_MAX;
  long long v = 0;
  return kitqt::ReadInteger(kitqt::FromQ(text), minimum, maximum, v);
}

bool TakesTyping(const kitqt::PageRec& page, const FieldRec& f) {
  QWidget* w = f.widget;
  if (!w->isEnabled() || (page.container && !w->isVisibleTo(page.container))) return false;
  if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->isReadOnly();
  if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) return !s->isReadOnly();
  return false;
}

}  // namespace

KitNumberFault KitDialogNumberFault() {
  KitNumberFault fault;
  DialogRec* d = kitqt::SelectedDialog();
  if (!d) return fault;
  for (kitqt::PageRec& page : d->pages) {
    // The fields in the order the dialog lists them (the map orders them by id).
    for (const DialogField& r : page.res->fields) {
      auto it = page.fields.find(r.id);
      if (r.id == 0 || it == page.fields.end()) continue;
      FieldRec& f = it->second;
      if (!TakesTyping(page, f)) continue;
      long long minimum = 0, maximum = 0;
      const int kind = NumberFieldFault(f, minimum, maximum);
      if (kind == kKitNumberTaken) continue;
      fault.field = r.id;
      fault.page = page.id;
      fault.kind = kind;
      fault.name = FieldName(*d, f);
      fault.minimum = minimum;
      fault.maximum = maximum;
      return fault;
    }
  }
  return fault;
}

std::string KitDialogFieldName(int field) {
  DialogRec* d = kitqt::SelectedDialog();
  FieldRec* f = kitqt::FindField(field);
  return d && f ? FieldName(*d, *f) : std::string();
}

void WDialogPutCheckBox(int field, int state) {
  FieldRec* f = FindField(field);
  if (!f) return;
  if (auto* b = qobject_cast<QAbstractButton*>(f->widget)) b->setChecked(state != 0);
}

void WDialogGetCheckBox(int field, int& state) {
  FieldRec* f = FindField(field);
  if (!f) return;
  if (auto* b = qobject_cast<QAbstractButton*>(f->widget)) state = b->isChecked() ? 1 : 0;
}

void WDialogPutRadioButton(int field) {
  FieldRec* f = FindField(field);
  if (f && f->radioGroup) static_cast<QAbstractButton*>(f->widget)->setChecked(true);
}

void WDialogGetRadioButton(int firstField, int& index) {
  FieldRec* f = FindField(firstField);
  if (!f || !f->radioGroup) return;
  const int id = f->radioGroup->checkedId();
  index = id < 0 ? 0 : id;
}

void WDialogRangeProgressBar(int field, int minimum, int maximum) {
  FieldRec* f = FindField(field);
  if (!f) return;
  if (auto* p = qobject_cast<QProgressBar*>(f->widget))
    p->setRange(std::min(minimum, maximum), std::max(minimum, maximum));
}

void WDialogPutProgressBar(int field, int value, int mode) {
  FieldRec* f = FindField(field);
  if (!f) return;
  if (auto* p = qobject_cast<QProgressBar*>(f->widget)) {
    const int v = mode == 1 ? p->value() + value : value;
    p->setValue(std::clamp(v, p->minimum(), p->maximum()));
  }
}
