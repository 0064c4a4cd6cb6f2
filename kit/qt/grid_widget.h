#pragma once
// The grid field of a dialog (internal to kit/qt/): a table whose cells are empty
// or hold a value that the cell keeps in full, shown with the cell's edit format.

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

  void SetCellColours(int column, int row, int foreground, int background);
  int CellColour(int column, int row, bool background) const;

  // The user's edit of a cell: the text typed, as a commit of the cell editor does.
  void CommitText(int column, int row, const QString& text);

 private:
  void Populate(int firstRow);
  void ApplyItemFlags(QTableWidgetItem* item, int column) const;
  void OnItemChanged(QTableWidgetItem* item);
  QString FormatOf(int column) const;
  // A typed value meets the column template's range (true without one).
  bool InRange(int column, double v) const;

  const DialogField* field_;
  std::vector<const GridColumn*> templates_;  // per column
  std::vector<int> states_;                   // per column: 1 enabled, 2 disabled, 3 hidden
  int updating_ = 0;
};

}  // namespace kitqt
