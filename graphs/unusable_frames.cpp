// Which of the main window's frames the graphs draw, and the replacement of
// those that cannot serve.

#include "graphs/unusable_frames.h"

#include "graphs/graph_layout.h"
#include "graphs/record_extents.h"

namespace {

// k 0 and 1 are the data frames and k 2 and 3 the model frames, the same order as the frame bits.
GraphFrame& FrameOf(int k, DataGraphFrames& dataFrames, ModelGraphFrames& modelFrames) {
  return k < 2 ? dataFrames[static_cast<std::size_t>(k)] : modelFrames[static_cast<std::size_t>(k - 2)];
}

}  // namespace

std::array<FrameUse, 4> FrameUses(const SoundingRecord& s, const SoundingRecord& sm) {
  std::array<FrameUse, 4> uses{FrameUse::kKept, FrameUse::kKept, FrameUse::kKept, FrameUse::kKept};
  // A sounding with no points gets no data panels, whatever its FrameCount.
  const int dataPanels = PointsOf(s) > 0 ? DrawnFrameCount(s) : 0;
  // The panel count always comes from s's ValuesPerLayer, even when only sm has layers. For
  // example, FrameCount 1 and ValuesPerLayer 2 give {kDataPanel, kKept, kModelPanel, kModelPanel}.
  const int modelPanels = s.M.LayerCount > 0 || sm.M.LayerCount > 0 ? ModelPanelCount(s) : 0;
  for (int k = 0; k < 2; ++k) {
    if (k < dataPanels) uses[static_cast<std::size_t>(k)] = FrameUse::kDataPanel;
    if (k < modelPanels) uses[static_cast<std::size_t>(k + 2)] = FrameUse::kModelPanel;
  }
  return uses;
}

unsigned UnusableFrames(const SoundingRecord& s, const SoundingRecord& sm, const DataGraphFrames& dataFrames,
                        const ModelGraphFrames& modelFrames) {
  const std::array<FrameUse, 4> uses = FrameUses(s, sm);
  const GraphFrame* frames[] = {&dataFrames[0], &dataFrames[1], &modelFrames[0], &modelFrames[1]};
  unsigned bits = 0;
  for (std::size_t k = 0; k < 4; ++k)
    if (!GraphFrameFault(*frames[k], uses[k]).empty()) bits |= 1u << k;
  return bits;
}

unsigned ClearUnusableFrames(const SoundingRecord& s, const SoundingRecord& sm, DataGraphFrames& dataFrames,
                             ModelGraphFrames& modelFrames) {
  const unsigned bits = UnusableFrames(s, sm, dataFrames, modelFrames);
  for (int k = 0; k < 4; ++k)
    if (bits & (1u << k)) FrameOf(k, dataFrames, modelFrames) = GraphFrame{};
  return bits;
}

unsigned LayOutUnusableFrames(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                              ModelGraphFrames& modelFrames) {
  const unsigned bits = ClearUnusableFrames(s, sm, dataFrames, modelFrames);
  // The two layouts are independent: faults in both graphs run SCALE_Y and then LayoutGraphFrames.
  if (bits & kDataFrameBits) SCALE_Y(s, sm, dataFrames, modelFrames);
  if (bits & kModelFrameBits) LayoutGraphFrames(s, sm, dataFrames, modelFrames);
  return bits;
}
