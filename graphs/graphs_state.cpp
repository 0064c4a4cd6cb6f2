// The graphs' long-lived records.

#include "graphs/graphs_state.h"

#include "graphs/pen_plot.h"

PenStateRecord PenState;
AxisTitleTableRecord AxisTitleTable;

void ResetGraphsState() {
  ResetPenState();
  // A freshly built record puts every title-table entry back to its default.
  AxisTitleTable = AxisTitleTableRecord{};
}
