#pragma once
// The main window's graphs as a whole: the data graph (left) and the model graph
// (right) drawn together. Page: 10 x 8 inches, y upwards. Drawing only reads the
// frames' axis fields (see graph_layout.h) and the records; it selects the main
// window itself and goes to its image, or to the hardcopy output when a printed
// page is open.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// The whole main window: data graph and model graph (on its own panels or over
// the data frames), each grid drawn under its graph's axes, curves, markers and
// staircases. Lays nothing out. modelStatus as DrawDataGraph.
void RedrawGraphs(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                  ModelGraphFrames& modelFrames, int& modelStatus);
