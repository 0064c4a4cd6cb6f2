#pragma once
// The model graph (right of the main window, or over the data graph): the
// staircases of the models. Drawing only reads the frames' axis fields (see
// graph_layout.h). Like the data graph, it selects the main window itself and
// goes to its image, or to the hardcopy output when a printed page is open.

#include <array>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "graphs/grid_lines.h"

// The model graph into frames (the model panels, or the data frames when the
// model is drawn on the data graph: then no frames, axes or titles of its own):
// staircases of the layered and smooth models, their equivalent models and, for
// MT soundings, the Bostick and Niblett curves. drawSmooth is the view flag
// alone; the smooth record's own validity is tested here. grid (on the model's
// own panels only) is drawn in each panel before its axes and curves.
void DrawModelGraph(SoundingRecord& layered, SoundingRecord& smooth, std::array<GraphFrame, 2>& frames,
                    bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                    bool drawSmoothEquivalents, const GridRequest* grid = nullptr);
