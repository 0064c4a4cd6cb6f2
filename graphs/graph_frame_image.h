#pragma once
// The byte image of a graph frame, as the project file stores it.

#include <cstdint>

#include "graphs/graph_frame.h"

// Byte image of one frame, little-endian, 144 bytes.
void PackGraphFrame(const GraphFrame& f, std::uint8_t out[kGraphFrameBytes]);
void UnpackGraphFrame(const std::uint8_t in[kGraphFrameBytes], GraphFrame& f);
