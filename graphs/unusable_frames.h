#pragma once
// The main window's four frames against the rule of graph_frame_rules.h, for
// the document they draw: which of them the graphs draw, which cannot serve,
// and their replacement by frames laid out again.

#include <array>
#include <string_view>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_frame_rules.h"

// One bit per frame, in the order the project file names them: DATAAXS1,
// DATAAXS2, MODLAXS1, MODLAXS2.
constexpr unsigned kDataFrame1Bit = 1u, kDataFrame2Bit = 2u, kModelFrame1Bit = 4u, kModelFrame2Bit = 8u;
constexpr unsigned kDataFrameBits = kDataFrame1Bit | kDataFrame2Bit;
constexpr unsigned kModelFrameBits = kModelFrame1Bit | kModelFrame2Bit;

// The use the graphs make of each frame of the document s (smooth model sm),
// in the bit order above: data frame k is a panel while k <= the drawn frame
// count of a sounding with points; model frame k while k <= the model's panel
// count (ValuesPerLayer) and either model has layers, whether or not the model
// is shown on the data graph (its frames are laid out all the same). Any
// other frame is only kept.
std::array<FrameUse, 4> FrameUses(const SoundingRecord& s, const SoundingRecord& sm);

// The bits of the frames that their use cannot take (GraphFrameFault).
unsigned UnusableFrames(const SoundingRecord& s, const SoundingRecord& sm, const DataGraphFrames& dataFrames,
                        const ModelGraphFrames& modelFrames);

// Replaces every frame that its use cannot take by a zeroed record, so that
// nothing of it outlives the layout that follows; the bits of those replaced.
unsigned ClearUnusableFrames(const SoundingRecord& s, const SoundingRecord& sm, DataGraphFrames& dataFrames,
                             ModelGraphFrames& modelFrames);

// ClearUnusableFrames, then the graph whose drawn frames were replaced laid
// out again (SCALE_Y for the data graph, LayoutGraphFrames for the model
// graph). The bits of the frames replaced; 0 leaves every frame as it was.
unsigned LayOutUnusableFrames(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                              ModelGraphFrames& modelFrames);
