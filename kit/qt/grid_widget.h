#pragma once
// The grid field of a dialog (internal to kit/qt/): a table whose cells are empty
// or hold a value that the cell keeps in full, shown with the cell's edit format
// (in full where the format is too narrow; the column widens to show it).
// Enter commits the cell being edited and moves the current cell one row down; it
// never reaches the dialog's default button. Tab and Shift+Tab, whether or not a cell
// is being edited, go to the next (previous) cell a user can type into, from a row's
// last such cell to the next row's first (back: to the previous row's last); only from
// the grid's last such cell (first, going back) do they leave the grid. A check-box
// cell is no stop: Space toggles the box of the current cell, as a click does. The editor of a
// cell reached so opens with its text selected and keeps it selected, and keeps what
// the user typed, whatever the program writes into the cell meanwhile.
// No key goes left of a row's first cell a user can type into (the row numbers): Home
// and End go to the row's first and last such cell (with Ctrl: of the first row, and of
// the last row holding a value in such a cell, the first row when none does), and Left
// from the first stays. A printable key on a cell that takes no typing (a row number,
// a computed value, a check box) does nothing: the view's keyboard search, which would
// jump to another row, is off.
// Every click on a cell makes its row the current one, where the keys typed next and
// the row commands act: on a check box (its square too) the box toggles and its cell
// becomes current; on a disabled cell the nearest cell of the row that is neither
// disabled nor hidden becomes current.
// Every key but a lone modifier, on the grid or in a cell's editor, first brings the
// current cell into view (scrolled away by the wheel or the scroll bar), then acts: what
// a key changes is on the screen when it changes. A push button of the dialog does the
// same before the program hears of it (ShowCurrentCell), as the row commands act on the
// current row.

#include <QBasicTimer>
#include <QTableWidget>
#include <string>
#include <vector>

#include "resources/resource_types.h"

namespace kitqt {

class GridWidget : public QTableWidget {
 public:
  GridWidget(const DialogField& field, QWidget* parent);

  int Columns() const { return columnCount(); }
  int Rows() const { return rowCount(); }
  bool Inside(int column, int row) const {
    return column >= 1 && row >= 1 && column <= columnCount() && row <= rowCount();
  }
  CellKind KindOf(int column) const;

  void SetRows(int rows);
  void SetColumns(int columns, const std::vector<int>& templates);
  void SetHeading(int column, const QString& heading);
  void SetColumnState(int column, int state);
  int ColumnState(int column) const;
  // The user can change the column's cells: enabled, shown and not read only (a
  // check box by a click).
  bool ColumnEditable(int column) const;

  // Cell values (1-based; the caller checks Inside).
  void PutReal(int column, int row, float value, const QString& format);
  void PutInteger(int column, int row, int value);
  void PutCheck(int column, int row, int state);
  void PutText(int column, int row, const QString& text);
  void Clear(int column, int row);
  bool Filled(int column, int row) const;
  float RealOf(int column, int row) const;
  int IntegerOf(int column, int row) const;
  QString TextOf(int column, int row) const;  // what the cell shows
  // The user's edit of the cell changed its value (or emptied it) since the cell was made.
  bool Typed(int column, int row) const;

  void SetCellColours(int column, int row, int foreground, int background);
  int CellColour(int column, int row, bool background) const;

  // The user's edit of a cell: the text typed, as a commit of the cell editor does.
  void CommitText(int column, int row, const QString& text);
  // Where a check-box cell's box is drawn, in the viewport's pixels (the cell scrolled
  // into view first by the caller): a press there toggles the box.
  QRect CheckSquare(int column, int row) const;
  // Scrolls the current cell (when there is one) into view.
  void ShowCurrentCell();
  // The dialog and field the grid belongs to (its field-changed messages name them).
  void SetOwner(int dialogId, int fieldId) {
    dialogId_ = dialogId;
    fieldId_ = fieldId;
  }
  int DialogId() const { return dialogId_; }
  // Twelve rows and every column where there is room; four rows and part of the width
  // at least.
  QSize sizeHint() const override { return preferred_; }
  QSize minimumSizeHint() const override { return minimum_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyboardSearch(const QString& search) override;
  bool focusNextPrevChild(bool next) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void Populate(int firstRow);
  void ApplyItemFlags(QTableWidgetItem* item, int column) const;
  void OnItemChanged(QTableWidgetItem* item);
  QString FormatOf(int column) const;
  // A typed value meets the column template's range (true without one).
  bool InRange(int column, double v) const;
  // A typed text the cell did not take (`fault`: kKitNumberNotANumber, kKitNumberBeyondReal
  // or kKitNumberOutOfRange of kit_dialog.h): kept for the dialog's loop, which learns of
  // it through a field-changed message naming the cell.
  void Refuse(int column, int row, int fault);
  // The text a REAL shows with a format; the column widens when the text needs it.
  QString ShownReal(int column, float value, const QString& format);
  void MoveToNextRow();
  // The cell a click on `at` makes current: `at` itself, or for a disabled cell the
  // nearest cell of its row that is neither disabled nor hidden (the left one of two
  // as near); none for no cell.
  QModelIndex CurrentFor(const QModelIndex& at) const;
  // The last row (0-based) holding a value in a column a user types into; -1 for none.
  int LastValueRow() const;
  // A column whose cells a user types into: enabled, shown, not read only and not of
  // check boxes.
  bool TabStopColumn(int column) const;
  // The cell Tab (forward) or Shift+Tab reaches from `from` (none: the grid's start):
  // the next cell of a column a user types into, row by row; none past the grid's last
  // such cell (first, going back).
  QModelIndex TabStop(const QModelIndex& from, bool forward) const;

  const DialogField* field_;
  std::vector<const GridColumn*> templates_;  // per column
  std::vector<int> states_;                   // per column: 1 enabled, 2 disabled, 3 hidden
  int updating_ = 0;
  // A click on the current cell opens its editor once the double-click time has
  // passed without a second click; a key pressed meanwhile opens it at once with
  // that key (see mouseReleaseEvent).
  QBasicTimer clickEdit_;
  bool pressOnCurrent_ = false;
  int dialogId_ = 0, fieldId_ = 0;
  QSize preferred_, minimum_;
};

}  // namespace kitqt
