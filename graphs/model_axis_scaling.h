#pragma once
// Axis scaling of the model graph's panels from the models of a record.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// Axis fields of the model panels from r's model: log value axis on panel 1
// (resistivity, or conductivity), linear IP axis on panel 2, log depth axis on
// both. showEquivalence widens the ranges for r's equivalent models. firstCall
// starts the kept ranges afresh; false widens what the previous call left (the
// smooth model after the layered one). An empty model leaves the panels as they are.
void AutoscaleModelGraph(ModelGraphFrames& modelFrames, SoundingRecord& r, bool showEquivalence,
                         bool firstCall);
