#pragma once
// The graphs' long-lived records, and the one routine that puts them back to
// their start-up values.
//
//   PenState        the pen-plotting layer's state (pen_state.h): origin,
//                   factors, colour, modes, clip window, text aspect, the saved
//                   plot axes. Written by the pen routines, the clipping and
//                   symbol routines and SavePlotState / RestorePlotState.
//   AxisTitleTable  the drawing attributes every graph shares
//                   (axis_title_table.h), holding the defaults from program
//                   start. Written by the settings file (and the View
//                   Properties dialogs); the drawing only reads it.
//
// Kept inside its unit: the value and depth ranges the model-graph scaling
// widens from one call to the next (AutoscaleModelGraph's firstCall starts
// them afresh).

#include <cstddef>
#include <cstdint>

#include "graphs/axis_title_table.h"
#include "graphs/pen_state.h"

extern PenStateRecord PenState;
extern AxisTitleTableRecord AxisTitleTable;

// Pen colour number of graph-colour entry k (1-based, 1..10).
inline std::int32_t GraphColour(int k) {
  return AxisTitleTable.GraphColours[static_cast<std::size_t>(k - 1)];
}

// PenState and AxisTitleTable to their start-up values.
void ResetGraphsState();
