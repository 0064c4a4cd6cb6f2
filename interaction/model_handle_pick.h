#pragma once
// Grabbing the layered model's handles with the mouse. Handles index PAR:
// 1..N layer values (panel 1), N+1..N*K IP values (panel 2, K = 2 only),
// N*K+1..N*K+N-1 the layer boundaries (panel 1). The model is drawn on the
// model-graph frames, or on the data-graph frames with View > Model on Data.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// The handle nearest (strictly within 0.1 inch, ties to the lower index) to the
// mouse at (x, y) (kit window units, y from the top) among the handles of the
// panel under it; handle 0 when none. panel: 1 or 2, the panel tested.
void PickModelHandle(int x, int y, const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames,
                     const SoundingRecord& s, int& handle, int& panel);

// Writes PAR(handle) from the mouse at (x, y) and draws the staircase of the
// handle's group (resistivities or IP values) in exclusive-or, clipped to the
// frame the model is drawn on (dataFrame with Model on Data, else modelFrame).
// A mouse beyond an end of the frame's value or depth axis counts as at that
// end, so no value is taken from beyond the axis. Write rules: a resistivity
// (or conductivity) stays above 0 and every value finite; a boundary stays
// below depth 0, a depth strictly between its neighbours, a thickness after
// the first positive; refused positions leave PAR as it was (the staircase
// stops at the last accepted one). The caller moves the pen origin to that
// frame's origin first. A handle outside 1..ParameterCount does nothing. Two
// calls at the same position restore the screen.
void DragModelHandle(SoundingRecord& s, int handle, int x, int y, GraphFrame& dataFrame,
                     GraphFrame& modelFrame);

// The write rules alone: PAR(handle) for a layer value or a boundary at depth
// (data units). Returns false when the position is refused or the handle is
// outside the model.
bool WriteDraggedParameter(LayerModel& m, int handle, float value, float depth);
