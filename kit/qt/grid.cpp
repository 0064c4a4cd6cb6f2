// Grid fields: the table widget, its cells and the kit's grid operations.

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "kit/qt/edit_format.h"
#include "kit/qt/grid_widget.h"
#include "kit/qt/keypad_point.h"
#include "kit/qt/kit_state.h"

namespace kitqt {
namespace {

constexpr int kFilledRole = Qt::UserRole + 1;
constexpr int kValueRole = Qt::UserRole + 2;
constexpr int kFormatRole = Qt::UserRole + 3;
constexpr int kForegroundSetRole = Qt::UserRole + 4;
constexpr int kBackgroundSetRole = Qt::UserRole + 5;
constexpr int kTypedRole = Qt::UserRole + 6;  // the user's edit changed the cell (KitGridCellTyped)

const GridColumn& DefaultColumn() {
  static const GridColumn c;
  return c;
}

// A key that only modifies the next one.
bool LoneModifier(const QKeyEvent& event) {
  switch (event.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
      return true;
    default:
      return false;
  }
}

// The cell editor: none for a column the user may not edit.
class GridDelegate : public QStyledItemDelegate {
 public:
  GridDelegate(GridWidget* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    const int column = index.column() + 1;
    if (grid_->ColumnState(column) != 1 || grid_->KindOf(column) == CellKind::kCheckBox) return nullptr;
    if (QTableWidgetItem* it = grid_->item(index.row(), index.column());
        it && !(it->flags() & Qt::ItemIsEditable)) {
      return nullptr;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (grid_->KindOf(column) != CellKind::kText) TypeKeypadDecimalAsPoint(editor);
    return editor;
  }
  // The program writes a cell again while its editor is open (its loop colours the
  // current cell; a row's update after a commit rewrites the row): the editor keeps
  // what the user has typed, and an untouched editor takes the cell's new text without
  // losing its selection, so the key typed next still replaces the whole text.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
      QStyledItemDelegate::setEditorData(editor, index);
      return;
    }
    if (line->isModified()) return;
    const QString text = index.data(Qt::EditRole).toString();
    if (line->text() == text) return;
    const bool whole = line->text().isEmpty() || line->selectedText() == line->text();
    line->setText(text);
    if (whole) line->selectAll();
  }
  // A key in a cell's editor (typed, Backspace, Delete, a paste) acts on the cell being
  // edited, which the wheel or the scroll bar may have taken out of view: it comes back
  // into view first.
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && !LoneModifier(*static_cast<QKeyEvent*>(event)))
      grid_->ShowCurrentCell();
    return QStyledItemDelegate::eventFilter(object, event);
  }
  // Where the box of a check-box cell is drawn, and where a press toggles it (the
  // option as the view hands it to editorEvent).
  QRect CheckSquare(QStyleOptionViewItem option, const QModelIndex& index) const {
    initStyleOption(&option, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, widget);
  }

 private:
  GridWidget* grid_;
};

int RgbOf(const QVariant& v) {
  return v.isValid() ? static_cast<int>(v.value<QColor>().rgb() & 0xFFFFFF) : -1;
}

}  // namespace

GridWidget::GridWidget(const DialogField& field, QWidget* parent) : QTableWidget(parent), field_(&field) {
  setItemDelegate(new GridDelegate(this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  // A click on the selected cell opens its editor too, but through the grid's own
  // timer (mouseReleaseEvent), not the view's SelectedClicked.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setHighlightSections(false);
  std::vector<int> map;
  for (std::size_t i = 0; i < field.columns.size(); ++i) map.push_back(static_cast<int>(i) + 1);
  SetColumns(static_cast<int>(map.size()), map);
  SetRows(std::max(field.rows, 0));
  // Twelve rows where the screen has room, four at least: a tall dialog shrinks its
  // grids and they scroll.
  const int rowHeight = verticalHeader()->defaultSectionSize();
  const int frame = horizontalHeader()->sizeHint().height() + 4;
  preferred_.setHeight(frame + std::clamp(field.rows, 4, 12) * rowHeight);
  minimum_.setHeight(frame + std::clamp(field.rows, 1, 4) * rowHeight);
  int width = 4;
  for (int c = 0; c < columnCount(); ++c) width += columnWidth(c);
  preferred_.setWidth(std::min(width + 20, 900));
  minimum_.setWidth(std::min(preferred_.width(), 300));
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { OnItemChanged(item); });
}

CellKind GridWidget::KindOf(int column) const {
  if (column < 1 || column > static_cast<int>(templates_.size())) return CellKind::kReal;
  return templates_[static_cast<std::size_t>(column - 1)]->kind;
}

bool GridWidget::InRange(int column, double v) const {
  if (column < 1 || column > static_cast<int>(templates_.size())) return true;
  const GridColumn& t = *templates_[static_cast<std::size_t>(column - 1)];
  return !t.ranged || (v >= t.minimum && v <= t.maximum);
}

QString GridWidget::FormatOf(int column) const {
  if (column < 1 || column > static_cast<int>(templates_.size())) return {};
  return ToQ(templates_[static_cast<std::size_t>(column - 1)]->format);
}

void GridWidget::ApplyItemFlags(QTableWidgetItem* item, int column) const {
  const GridColumn& t = *templates_[static_cast<std::size_t>(column - 1)];
  const int state = states_[static_cast<std::size_t>(column - 1)];
  Qt::ItemFlags f = Qt::ItemIsSelectable;
  if (state != 2) f |= Qt::ItemIsEnabled;
  const bool editable = ColumnEditable(column);
  if (t.kind == CellKind::kCheckBox) {
    if (editable) f |= Qt::ItemIsUserCheckable;
  } else if (editable) {
    f |= Qt::ItemIsEditable;
  }
  item->setFlags(f);
}

void GridWidget::Populate(int firstRow) {
  ++updating_;
  for (int r = firstRow; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      auto* item = new QTableWidgetItem();
      item->setData(kFilledRole, false);
      if (KindOf(c + 1) == CellKind::kCheckBox) {
        item->setData(Qt::CheckStateRole, Qt::Unchecked);
      } else if (KindOf(c + 1) != CellKind::kText) {
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      }
      ApplyItemFlags(item, c + 1);
      setItem(r, c, item);
    }
  }
  --updating_;
}

void GridWidget::SetRows(int rows) {
  rows = std::max(rows, 0);
  const int old = rowCount();
  setRowCount(rows);
  if (rows > old) Populate(old);
}

void GridWidget::SetColumns(int columns, const std::vector<int>& map) {
  columns = std::max(columns, 0);
  templates_.assign(static_cast<std::size_t>(columns), &DefaultColumn());
  states_.assign(static_cast<std::size_t>(columns), 1);
  for (int c = 0; c < columns; ++c) {
    const int t = c < static_cast<int>(map.size()) ? map[static_cast<std::size_t>(c)] : c + 1;
    if (t >= 1 && t <= static_cast<int>(field_->columns.size())) {
      templates_[static_cast<std::size_t>(c)] = &field_->columns[static_cast<std::size_t>(t - 1)];
    }
  }
  const int rows = rowCount();
  ++updating_;
  clearContents();
  setColumnCount(columns);
  const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
  for (int c = 0; c < columns; ++c) {
    const GridColumn& t = *templates_[static_cast<std::size_t>(c)];
    setHorizontalHeaderItem(c, new QTableWidgetItem(ToQ(t.heading)));
    setColumnWidth(c, std::max(t.width, 2) * charWidth + 14);
    setColumnHidden(c, false);
  }
  --updating_;
  Populate(0);
  (void)rows;
}

void GridWidget::SetHeading(int column, const QString& heading) {
  if (column < 1 || column > columnCount()) return;
  setHorizontalHeaderItem(column - 1, new QTableWidgetItem(heading));
}

void GridWidget::SetColumnState(int column, int state) {
  if (column < 1 || column > columnCount() || state < 1 || state > 3) return;
  states_[static_cast<std::size_t>(column - 1)] = state;
  setColumnHidden(column - 1, state == 3);
  ++updating_;
  for (int r = 0; r < rowCount(); ++r) {
    if (QTableWidgetItem* it = item(r, column - 1)) ApplyItemFlags(it, column);
  }
  --updating_;
}

int GridWidget::ColumnState(int column) const {
  if (column < 1 || column > static_cast<int>(states_.size())) return 0;
  return states_[static_cast<std::size_t>(column - 1)];
}

bool GridWidget::ColumnEditable(int column) const {
  const std::size_t c = static_cast<std::size_t>(column - 1);
  return column >= 1 && c < templates_.size() && states_[c] == 1 && !templates_[c]->readOnly;
}

void GridWidget::PutReal(int column, int row, float value, const QString& format) {
  QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it) return;
  ++updating_;
  const QString fmt = format.isEmpty() ? FormatOf(column) : format;
  it->setData(kFilledRole, true);
  it->setData(kValueRole, QVariant::fromValue(value));
  it->setData(kFormatRole, fmt);
  it->setText(ShownReal(column, value, fmt));
  --updating_;
}

QString GridWidget::ShownReal(int column, float value, const QString& format) {
  const QString text = ToQ(FormatShowingAll(value, FromQ(format)));
  // Room for the text and the cell's margins, as the template widths allow.
  const int need = fontMetrics().horizontalAdvance(text) + 14;
  if (column >= 1 && column <= columnCount() && need > columnWidth(column - 1))
    setColumnWidth(column - 1, need);
  return text;
}

void GridWidget::PutInteger(int column, int row, int value) {
  QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it) return;
  ++updating_;
  it->setData(kFilledRole, true);
  if (KindOf(column) == CellKind::kCheckBox) {
    it->setData(kValueRole, value != 0 ? 1 : 0);
    it->setCheckState(value != 0 ? Qt::Checked : Qt::Unchecked);
  } else {
    it->setData(kValueRole, value);
    it->setText(QString::number(value));
  }
  --updating_;
}

void GridWidget::PutCheck(int column, int row, int state) { PutInteger(column, row, state != 0 ? 1 : 0); }

void GridWidget::PutText(int column, int row, const QString& text) {
  QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it) return;
  ++updating_;
  it->setData(kFilledRole, true);
  it->setData(kValueRole, text);
  it->setText(text);
  --updating_;
}

void GridWidget::Clear(int column, int row) {
  QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it) return;
  ++updating_;
  it->setData(kFilledRole, false);
  it->setData(kValueRole, QVariant());
  if (KindOf(column) == CellKind::kCheckBox) {
    it->setCheckState(Qt::Unchecked);
  } else {
    it->setText(QString());
  }
  --updating_;
}

bool GridWidget::Filled(int column, int row) const {
  const QTableWidgetItem* it = item(row - 1, column - 1);
  return it && it->data(kFilledRole).toBool();
}

float GridWidget::RealOf(int column, int row) const {
  const QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it || !it->data(kFilledRole).toBool()) return 1e20f;
  const QVariant v = it->data(kValueRole);
  if (v.typeId() == QMetaType::Float) return v.value<float>();
  return static_cast<float>(v.toDouble());
}

int GridWidget::IntegerOf(int column, int row) const {
  const QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it || !it->data(kFilledRole).toBool()) return 0;
  const QVariant v = it->data(kValueRole);
  if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double) {
    const double d = v.toDouble();
    return std::isfinite(d) && std::fabs(d) < 2.1e9 ? static_cast<int>(std::lround(d)) : 0;
  }
  return v.toInt();
}

QString GridWidget::TextOf(int column, int row) const {
  const QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it || !it->data(kFilledRole).toBool()) return {};
  if (KindOf(column) == CellKind::kCheckBox) return it->checkState() == Qt::Checked ? "1" : "0";
  return it->text();
}

void GridWidget::SetCellColours(int column, int row, int foreground, int background) {
  QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it) return;
  ++updating_;
  auto colour = [](int rgb) {
    return rgb < 0 ? QVariant() : QVariant(QColor::fromRgb(0xFF000000u | static_cast<QRgb>(rgb & 0xFFFFFF)));
  };
  it->setData(Qt::ForegroundRole, colour(foreground));
  it->setData(Qt::BackgroundRole, colour(background));
  --updating_;
}

int GridWidget::CellColour(int column, int row, bool background) const {
  const QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it) return -1;
  return RgbOf(it->data(background ? Qt::BackgroundRole : Qt::ForegroundRole));
}

void GridWidget::OnItemChanged(QTableWidgetItem* it) {
  if (updating_ > 0) return;
  const int column = it->column() + 1;
  const int row = it->row() + 1;
  ++updating_;
  const QVariant valueBefore = it->data(kValueRole);
  const bool filledBefore = it->data(kFilledRole).toBool();
  switch (KindOf(column)) {
    case CellKind::kCheckBox:
      it->setData(kFilledRole, true);
      it->setData(kValueRole, it->checkState() == Qt::Checked ? 1 : 0);
      break;
    case CellKind::kText:
      it->setData(kFilledRole, !it->text().isEmpty());
      it->setData(kValueRole, it->text());
      break;
    case CellKind::kReal:
    case CellKind::kInteger: {
      const QString text = it->text();
      const QVariant old = it->data(kValueRole);
      const bool wasFilled = it->data(kFilledRole).toBool();
      const QString oldText =
          wasFilled ? ToQ(FormatShowingAll(old.toDouble(), FromQ(it->data(kFormatRole).toString()),
                                           old.typeId() == QMetaType::Float))
                    : QString();
      if (text.trimmed().isEmpty()) {
        it->setData(kFilledRole, false);
        it->setData(kValueRole, QVariant());
        it->setText(QString());
      } else if (wasFilled && KindOf(column) == CellKind::kReal && text == oldText) {
        // The shown text confirmed unchanged: the cell keeps its full value.
      } else if (KindOf(column) == CellKind::kReal) {
        // Read as the REAL it becomes, as a REAL field reads it: a number beyond single
        // precision, or one other than 0 that a REAL would hold as 0, is refused (a
        // subnormal REAL is a value and is taken).
        float f = 0;
        const int read = ReadReal(FromQ(text), f);
        if (read == kKitNumberTaken && InRange(column, f)) {
          if (it->data(kFormatRole).toString().isEmpty()) it->setData(kFormatRole, FormatOf(column));
          it->setData(kFilledRole, true);
          it->setData(kValueRole, QVariant::fromValue(f));
          it->setText(ShownReal(column, f, it->data(kFormatRole).toString()));
        } else {
          it->setText(oldText);  // the cell stays as it was, and the loop hears of it
          Refuse(column, row, read == kKitNumberTaken ? kKitNumberOutOfRange : read);
        }
      } else {
        long long v = 0;
        const bool number = ParseInteger(FromQ(text), v) && v >= INT32_MIN && v <= INT32_MAX;
        if (number && InRange(column, static_cast<double>(v))) {
          it->setData(kFilledRole, true);
          it->setData(kValueRole, static_cast<int>(v));
          it->setText(QString::number(v));
        } else {
          it->setText(wasFilled ? QString::number(old.toInt()) : QString());
          Refuse(column, row, number ? kKitNumberOutOfRange : kKitNumberNotANumber);
        }
      }
      break;
    }
  }
  if (it->data(kFilledRole).toBool() != filledBefore || it->data(kValueRole) != valueBefore)
    it->setData(kTypedRole, true);
  --updating_;
}

bool GridWidget::Typed(int column, int row) const {
  const QTableWidgetItem* it = item(row - 1, column - 1);
  return it && it->data(kTypedRole).toBool();
}

void GridWidget::Refuse(int column, int row, int fault) {
  KitGridRefusal r;
  r.dialog = dialogId_;
  r.grid = fieldId_;
  r.column = column;
  r.row = row;
  r.heading = GridHeading(this, column);
  r.outOfRange = fault == kKitNumberOutOfRange;
  r.beyondReal = fault == kKitNumberBeyondReal;
  if (column >= 1 && column <= static_cast<int>(templates_.size())) {
    r.minimum = templates_[static_cast<std::size_t>(column - 1)]->minimum;
    r.maximum = templates_[static_cast<std::size_t>(column - 1)]->maximum;
  }
  kitqt::State().gridRefusals.push_back(r);
  KitMessage m;
  m.win = dialogId_;
  m.value1 = fieldId_;
  m.value2 = fieldId_;
  m.x = m.y = KitGridCellPack(column, row);
  m.time = NowMs();
  PushMessage(kKitFieldChanged, m, true);
}

bool GridWidget::TabStopColumn(int column) const {
  const std::size_t c = static_cast<std::size_t>(column - 1);
  return c < templates_.size() && states_[c] == 1 && !templates_[c]->readOnly &&
         templates_[c]->kind != CellKind::kCheckBox;
}

QModelIndex GridWidget::TabStop(const QModelIndex& from, bool forward) const {
  std::vector<int> stops;  // 0-based columns
  for (int c = 0; c < columnCount(); ++c)
    if (TabStopColumn(c + 1)) stops.push_back(c);
  if (stops.empty() || rowCount() == 0) return {};
  const int row = from.isValid() ? from.row() : 0;
  const int column = from.isValid() ? from.column() : (forward ? -1 : columnCount());
  if (forward) {
    const auto next = std::upper_bound(stops.begin(), stops.end(), column);
    if (next != stops.end()) return model()->index(row, *next);
    if (row + 1 < rowCount()) return model()->index(row + 1, stops.front());
  } else {
    const auto next = std::lower_bound(stops.begin(), stops.end(), column);
    if (next != stops.begin()) return model()->index(row, *std::prev(next));
    if (row > 0) return model()->index(row - 1, stops.back());
  }
  return {};
}

// Tab and Shift+Tab from the cell editor (the delegate ends it with EditNextItem or
// EditPreviousItem, and the view moves by this); the arrows, Home, End and the page keys
// on a cell that is not being edited.
QModelIndex GridWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveNext || action == MovePrevious) return TabStop(currentIndex(), action == MoveNext);
  int first = -1, last = -1;  // 0-based columns of a row's first and last cell that takes text
  for (int c = 0; c < columnCount(); ++c) {
    if (!TabStopColumn(c + 1)) continue;
    if (first < 0) first = c;
    last = c;
  }
  if (first < 0 || rowCount() == 0) return QTableWidget::moveCursor(action, modifiers);
  if (action == MoveHome || action == MoveEnd) {
    int row = currentIndex().isValid() ? currentIndex().row() : 0;
    // Ctrl+End: the last row holding a value (the grid's rows go on far below the data).
    if (modifiers & Qt::ControlModifier) row = action == MoveHome ? 0 : std::max(LastValueRow(), 0);
    return model()->index(row, action == MoveHome ? first : last);
  }
  // Left of the first such cell lie only the row numbers: the keyboard stays on (or,
  // from a row number a click made current, goes to) the row's first cell that takes text.
  const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
  if (to.isValid() && to.column() < first) return model()->index(to.row(), first);
  return to;
}

int GridWidget::LastValueRow() const {
  for (int r = rowCount() - 1; r >= 0; --r)
    for (int c = 0; c < columnCount(); ++c)
      if (TabStopColumn(c + 1) && Filled(c + 1, r + 1)) return r;
  return -1;
}

// A key typed on a cell that takes no typing: nothing. (The view would make current
// the next row whose text in this column starts with the key, and the keys typed next
// would replace a value of that row.)
void GridWidget::keyboardSearch(const QString&) {}

// Tab and Shift+Tab on a cell that is not being edited: the widget's focus handling
// asks here before the key reaches keyPressEvent.
bool GridWidget::focusNextPrevChild(bool next) {
  clickEdit_.stop();
  if (isVisible() && isEnabled()) {
    const QModelIndex to = TabStop(currentIndex(), next);
    if (to.isValid()) {
      setCurrentIndex(to);
      scrollTo(to);
      return true;
    }
  }
  return QTableWidget::focusNextPrevChild(next);  // out of the grid
}

void GridWidget::ShowCurrentCell() {
  if (currentIndex().isValid()) scrollTo(currentIndex());
}

void GridWidget::MoveToNextRow() {
  const int r = currentRow();
  const int c = currentColumn();
  if (r < 0 || c < 0 || r + 1 >= rowCount()) return;
  setCurrentCell(r + 1, c);
  scrollToItem(item(r + 1, c));
}

// Enter on a cell that is not being edited moves down a row; Enter in the cell editor
// comes here too once the editor has passed it on, and the commit moves down.
void GridWidget::keyPressEvent(QKeyEvent* event) {
  // A key right after a click on the current cell: the editor the click would open
  // opens now, with this key in it (the view's own SelectedClicked waits out the
  // double-click time and drops every key typed meanwhile). The key acts on the current
  // cell, which the wheel or the scroll bar may have taken out of view: it comes back
  // into view first, as the cell a key reaches does.
  if (!LoneModifier(*event)) {
    clickEdit_.stop();
    ShowCurrentCell();
  }
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (state() != QAbstractItemView::EditingState) MoveToNextRow();
    event->accept();
    return;
  }
  QTableWidget::keyPressEvent(event);
}

QModelIndex GridWidget::CurrentFor(const QModelIndex& at) const {
  if (!at.isValid()) return {};
  const auto canBeCurrent = [this](int c) { return c >= 0 && c < columnCount() && ColumnState(c + 1) == 1; };
  if (canBeCurrent(at.column())) return at;
  for (int d = 1; d < columnCount(); ++d) {
    if (canBeCurrent(at.column() - d)) return model()->index(at.row(), at.column() - d);
    if (canBeCurrent(at.column() + d)) return model()->index(at.row(), at.column() + d);
  }
  return {};
}

// Every press on a cell makes its row the current one, so that the keys typed next and
// the row commands act on the row clicked. The view itself leaves the current cell
// where it was for a press on a check box's square (the delegate takes the press, to
// toggle the box on the release) and for a press on a disabled cell.
void GridWidget::mousePressEvent(QMouseEvent* event) {
  clickEdit_.stop();
  const QModelIndex at = indexAt(event->position().toPoint());
  pressOnCurrent_ = event->button() == Qt::LeftButton && at.isValid() && at == currentIndex() &&
                    selectionModel()->isSelected(at) && state() != QAbstractItemView::EditingState;
  QTableWidget::mousePressEvent(event);
  const QModelIndex to = CurrentFor(at);
  if (!to.isValid() || to == currentIndex()) return;
  // The cell pressed stays where it is until the release (which toggles a box), as the
  // view keeps it; a cell beside a disabled one is scrolled into view.
  const bool scroll = hasAutoScroll();
  setAutoScroll(to != at);
  setCurrentIndex(to);
  setAutoScroll(scroll);
}

// A click on the cell that was current already: its editor opens when no second click
// follows within the double-click time (a double click opens it by itself). A key
// pressed meanwhile opens it at once (keyPressEvent).
void GridWidget::mouseReleaseEvent(QMouseEvent* event) {
  const bool onCurrent = pressOnCurrent_;
  pressOnCurrent_ = false;
  QTableWidget::mouseReleaseEvent(event);
  if (onCurrent && event->button() == Qt::LeftButton &&
      indexAt(event->position().toPoint()) == currentIndex() && state() != QAbstractItemView::EditingState)
    clickEdit_.start(QApplication::doubleClickInterval(), this);
}

void GridWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  clickEdit_.stop();
  pressOnCurrent_ = false;
  QTableWidget::mouseDoubleClickEvent(event);
}

void GridWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  clickEdit_.stop();  // the click was on another cell
  QTableWidget::currentChanged(current, previous);
}

void GridWidget::timerEvent(QTimerEvent* event) {
  if (event->timerId() != clickEdit_.timerId()) {
    QTableWidget::timerEvent(event);
    return;
  }
  clickEdit_.stop();
  if (state() != QAbstractItemView::EditingState && currentIndex().isValid()) edit(currentIndex());
}

void GridWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab and Shift+Tab end the editor with EditNextItem and EditPreviousItem, and the
  // view moves by moveCursor; from the grid's last cell (first, going back) the
  // keyboard goes on out of the grid, as from a cell not being edited.
  const bool tab =
      hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
  const bool forward = hint == QAbstractItemDelegate::EditNextItem;
  const bool outOfGrid = tab && !TabStop(currentIndex(), forward).isValid();
  QTableWidget::closeEditor(editor, hint);
  // The cell editor's Enter ends it with SubmitModelCache (Escape reverts, a click
  // elsewhere gives no hint).
  if (hint == QAbstractItemDelegate::SubmitModelCache) {
    MoveToNextRow();
  } else if (outOfGrid && hasFocus()) {
    QTableWidget::focusNextPrevChild(forward);
  }
}

QRect GridWidget::CheckSquare(int column, int row) const {
  const QModelIndex index = model()->index(row - 1, column - 1);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  option.rect = visualRect(index);
  if (index == currentIndex()) option.state |= QStyle::State_HasFocus;
  return static_cast<const GridDelegate*>(itemDelegate())->CheckSquare(option, index);
}

void GridWidget::CommitText(int column, int row, const QString& text) {
  QTableWidgetItem* it = item(row - 1, column - 1);
  if (!it || ColumnState(column) != 1) return;
  if (!(it->flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))) return;
  if (KindOf(column) == CellKind::kCheckBox) {
    it->setCheckState(text.trimmed() == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
    OnItemChanged(it);  // a check state set to what it was sends no signal
  } else {
    it->setText(text);
  }
}

// ---- Helpers for the rest of the kit ------------------------------------------------

GridWidget* MakeGridWidget(const DialogField& field, QWidget* parent) {
  return new GridWidget(field, parent);
}

int GridPackedCurrentCell(GridWidget* grid) {
  const int r = grid->currentRow();
  const int c = grid->currentColumn();
  return (r < 0 || c < 0) ? 0 : KitGridCellPack(c + 1, r + 1);
}

void ConnectGridMessages(GridWidget* grid, int dialogId, int fieldId) {
  grid->SetOwner(dialogId, fieldId);
  QObject::connect(grid, &QTableWidget::currentCellChanged, grid,
                   [dialogId, fieldId](int row, int column, int previousRow, int previousColumn) {
                     KitState& g = State();
                     DialogRec* d = FindDialog(dialogId);
                     if (!d || g.programmaticGrid > 0 || d->modalRunning) return;
                     KitMessage m;
                     m.win = dialogId;
                     m.value1 = fieldId;
                     m.value2 = fieldId;
                     m.x = (previousRow < 0 || previousColumn < 0)
                               ? 0
                               : KitGridCellPack(previousColumn + 1, previousRow + 1);
                     m.y = (row < 0 || column < 0) ? 0 : KitGridCellPack(column + 1, row + 1);
                     m.time = NowMs();
                     d->lastField = fieldId;
                     PushMessage(kKitFieldChanged, m, true);
                   });
}

std::string GridCellText(GridWidget* grid, int column, int row) {
  return grid->Inside(column, row) ? FromQ(grid->TextOf(column, row)) : std::string();
}

std::string GridHeading(GridWidget* grid, int column) {
  if (column < 1 || column > grid->columnCount()) return {};
  const QTableWidgetItem* h = grid->horizontalHeaderItem(column - 1);
  return h ? FromQ(h->text()) : std::string();
}

int GridCellColour(GridWidget* grid, int column, int row, bool background) {
  return grid->Inside(column, row) ? grid->CellColour(column, row, background) : -1;
}

int GridColumnStateOf(GridWidget* grid, int column) { return grid->ColumnState(column); }

void GridUserCell(GridWidget* grid, int column, int row, const char* text) {
  if (!grid->Inside(column, row)) return;
  grid->setFocus(Qt::MouseFocusReason);
  grid->setCurrentCell(row - 1, column - 1);
  if (text) grid->CommitText(column, row, ToQ(text));
}

}  // namespace kitqt

// ---- The kit's grid operations -----------------------------------------------------------

namespace {

kitqt::GridWidget* Grid(int grid) {
  kitqt::FieldRec* f = kitqt::FindField(grid);
  if (!f || f->res->kind != FieldKind::kGrid) return nullptr;
  return static_cast<kitqt::GridWidget*>(f->widget);
}

}  // namespace

void WGridRows(int grid, int rows) {
  if (auto* g = Grid(grid)) g->SetRows(rows);
}

void WGridColumns(int grid, int columns, std::span<const int> templates) {
  if (auto* g = Grid(grid)) g->SetColumns(columns, std::vector<int>(templates.begin(), templates.end()));
}

void WGridLabelColumn(int grid, int column, std::string_view heading) {
  if (auto* g = Grid(grid)) g->SetHeading(column, kitqt::ToQ(heading));
}

std::string KitGridHeading(int grid, int column) {
  auto* g = Grid(grid);
  return g ? kitqt::GridHeading(g, column) : std::string();
}

void WGridState(int grid, int column, int state) {
  if (auto* g = Grid(grid)) g->SetColumnState(column, state);
}

void WGridPutReal(int grid, int column, std::span<const float> values, const char* format) {
  auto* g = Grid(grid);
  if (!g || column < 1 || column > g->Columns()) return;
  const int n = std::min(static_cast<int>(values.size()), g->Rows());
  const QString fmt = kitqt::ToQ(format ? format : "");
  for (int r = 1; r <= n; ++r) g->PutReal(column, r, values[static_cast<std::size_t>(r - 1)], fmt);
}

void WGridGetReal(int grid, int column, std::span<float> values) {
  auto* g = Grid(grid);
  if (!g || column < 1 || column > g->Columns()) return;
  const int n = std::min(static_cast<int>(values.size()), g->Rows());
  for (int r = 1; r <= n; ++r) values[static_cast<std::size_t>(r - 1)] = g->RealOf(column, r);
}

void WGridPutInteger(int grid, int column, std::span<const int> values) {
  auto* g = Grid(grid);
  if (!g || column < 1 || column > g->Columns()) return;
  const int n = std::min(static_cast<int>(values.size()), g->Rows());
  for (int r = 1; r <= n; ++r) g->PutInteger(column, r, values[static_cast<std::size_t>(r - 1)]);
}

void WGridGetInteger(int grid, int column, std::span<int> values) {
  auto* g = Grid(grid);
  if (!g || column < 1 || column > g->Columns()) return;
  const int n = std::min(static_cast<int>(values.size()), g->Rows());
  for (int r = 1; r <= n; ++r) values[static_cast<std::size_t>(r - 1)] = g->IntegerOf(column, r);
}

void WGridPutCheckBox(int grid, int column, std::span<const int> values) {
  auto* g = Grid(grid);
  if (!g || column < 1 || column > g->Columns()) return;
  const int n = std::min(static_cast<int>(values.size()), g->Rows());
  for (int r = 1; r <= n; ++r) g->PutCheck(column, r, values[static_cast<std::size_t>(r - 1)]);
}

void WGridGetCheckBox(int grid, int column, std::span<int> values) { WGridGetInteger(grid, column, values); }

void WGridPutCellReal(int grid, int column, int row, float value, const char* format) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) g->PutReal(column, row, value, kitqt::ToQ(format ? format : ""));
}

void WGridGetCellReal(int grid, int column, int row, float& value) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row) && g->Filled(column, row)) value = g->RealOf(column, row);
}

void WGridPutCellInteger(int grid, int column, int row, int value) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) g->PutInteger(column, row, value);
}

void WGridGetCellInteger(int grid, int column, int row, int& value) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row) && g->Filled(column, row)) value = g->IntegerOf(column, row);
}

void WGridPutCellCheckBox(int grid, int column, int row, int state) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) g->PutCheck(column, row, state);
}

void WGridGetCellCheckBox(int grid, int column, int row, int& state) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) state = g->IntegerOf(column, row);
}

void WGridPutCellString(int grid, int column, int row, std::string_view text) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) g->PutText(column, row, kitqt::ToQ(text));
}

void WGridGetCellString(int grid, int column, int row, std::string& text) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) text = kitqt::FromQ(g->TextOf(column, row));
}

bool KitGridColumnTakesInput(int grid, int column) {
  auto* g = Grid(grid);
  return g && g->ColumnEditable(column);
}

bool KitGridCellTyped(int grid, int column, int row) {
  auto* g = Grid(grid);
  return g && g->Inside(column, row) && g->Typed(column, row);
}

void WGridClearCell(int grid, int column, int row) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) g->Clear(column, row);
}

void WGridSetCell(int grid, int column, int row) {
  auto* g = Grid(grid);
  if (!g || !g->Inside(column, row)) return;
  ++kitqt::State().programmaticGrid;
  g->setCurrentCell(row - 1, column - 1);
  g->scrollToItem(g->item(row - 1, column - 1));
  --kitqt::State().programmaticGrid;
}

void WGridColourCell(int grid, int column, int row, int foreground, int background) {
  auto* g = Grid(grid);
  if (g && g->Inside(column, row)) g->SetCellColours(column, row, foreground, background);
}

int WInfoGridCell(int grid, int column, int row, int code) {
  auto* g = Grid(grid);
  if (!g || !g->Inside(column, row)) return -1;
  if (code == kKitCellHasValue) return g->Filled(column, row) ? 1 : 0;
  return 0;
}

std::vector<KitGridRefusal> KitGridTakeRefusals() {
  std::vector<KitGridRefusal> out;
  out.swap(kitqt::State().gridRefusals);
  return out;
}

int KitInfoGrid(int grid, int code) {
  auto* g = Grid(grid);
  if (!g) return 0;
  switch (code) {
    case kKitGridColumns:
      return g->Columns();
    case kKitGridRows:
      return g->Rows();
    case kKitGridCurrentColumn:
      return g->currentColumn() < 0 ? 0 : g->currentColumn() + 1;
    case kKitGridCurrentRow:
      return g->currentRow() < 0 ? 0 : g->currentRow() + 1;
    default:
      return 0;
  }
}
