#pragma once
// Layered models as staircases of value against depth, and the model graph's
// curves drawn from them.

#include <array>

#include "core/logical.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// The staircase of an n-layer model between the depth limits zmin and zmax:
// point 2i-1 at the top and 2i at the bottom of layer i (0-based arrays x, y
// with room for 2n points), both at value v[i-1]. b: the n-1 boundary entries,
// depths of the layer bottoms when depthsGiven, else thicknesses. Depths are
// kept within zmin..zmax; the last layer runs down to zmax. count = 2n (0 for n <= 0).
void BuildModelStaircase(float zmin, float zmax, float* x, float* y, int& count, const float* v,
                         const float* b, int n, bool depthsGiven);

// The same model as one point per layer at its middle depth (geometric mean of
// top and bottom with depths given, top plus half the thickness otherwise),
// layer 1 at depth 0 and at half its thickness, the last layer at zmax. count = n + 1
// (room for n + 1 points); 0 for n <= 0.
void BuildModelStaircaseMidDepth(float zmax, float* x, float* y, int& count, const float* v, const float* b,
                                 int n, bool depthsGiven);

// The models into the panels DrawModelGraph prepared (or into the data frames
// when the model is drawn on the data graph): per panel the layered model's
// equivalent models, the layered model, the smooth model's equivalent models,
// the smooth model and, for MT soundings, the Bostick and Niblett curves.
void DrawModelCurves(SoundingRecord& layered, SoundingRecord& smooth, std::array<GraphFrame, 2>& frames,
                     bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                     bool drawSmoothEquivalents);
