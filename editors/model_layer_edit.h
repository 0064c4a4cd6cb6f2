#pragma once
// Delete Layer and Split Layer of the layer floating menu: the layered model of a
// record loses one layer, or one layer is divided in two at a depth.

#include "core/sounding_record.h"

// layer < 0 deletes layer -layer; layer > 0 splits that layer at `depth` (length
// units, from the surface); 0, or a layer outside 1..LayerCount, does nothing.
// The five parameter arrays (PAR, PARU, PARD, LFIX, LMTP) move together.
//
// Delete: "Cannot delete layer from single layer model" for a one-layer model.
// Otherwise the layer's values go, with the boundary at its bottom (the last
// boundary for the half-space).
//
// Split: a new layer is put above the split one, which keeps its values, bounds and
// flags. Its values: the mean of the layers above and below (0.9 times layer 1's for
// layer 1); its bounds those of the split layer; free and unclamped. Its bottom is at
// `depth`: a new depth, or (thicknesses) a new thickness taken off the split layer's.
// A depth not strictly inside the split layer changes nothing.
void DeleteOrSplitLayer(SoundingRecord& r, int layer, float depth);
