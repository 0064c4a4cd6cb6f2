#pragma once
// The graph and shell services the inversion commands call between and after
// their runs. The graphs and the application shell are built on top of this
// library, so they hand their routines in here at start-up (the shell fills
// InversionHooks once, with the graph frames bound in). An empty hook does
// nothing, which is what the tests and the benchmarks run with.

#include <functional>

#include "core/sounding_record.h"

struct InversionHooksRecord {
  // SCALE_Y(first, second, DataGraphFrames, ModelGraphFrames): scale the data graph and lay out the page.
  std::function<void(SoundingRecord& first, SoundingRecord& second)> ScaleY;
  // LayoutGraphFrames(S, SM, DataGraphFrames, ModelGraphFrames).
  std::function<void(SoundingRecord& s, SoundingRecord& sm)> LayoutGraphFrames;
  // AutoscaleModelGraph(ModelGraphFrames, record, show equivalent models, first record).
  std::function<void(SoundingRecord& record, bool showEquivalent, bool firstRecord)> AutoscaleModelGraph;
  // LayoutGraphFramesDefault(ModelGraphFrames, number of frames).
  std::function<void(int frameCount)> LayoutGraphFramesDefault;
  // DrawDataGraph(DataGraphFrames, first, second, 2, status, layered, equivalent, smooth).
  std::function<void(SoundingRecord& first, SoundingRecord& second, int& status, bool layered,
                     bool equivalent, bool smooth)>
      DrawDataGraph;
  // DrawModelGraph(first, second, frames, layered, equivalent, smooth, smooth equivalent); the frames are
  // the data-graph frames when onDataFrames, else the model-graph frames.
  std::function<void(SoundingRecord& first, SoundingRecord& second, bool onDataFrames, bool layered,
                     bool equivalent, bool smooth, bool smoothEquivalent)>
      DrawModelGraph;
  // RedrawGraphs(S, SM, DataGraphFrames, ModelGraphFrames, status).
  std::function<void(SoundingRecord& s, SoundingRecord& sm, int& status)> RedrawGraphs;
  // TraceModelStatus: "ERROR:" and the status to the trace file.
  std::function<void(int status)> TraceModelStatus;
  // UpdateViewMenuStates(S, SM).
  std::function<void(SoundingRecord& s, SoundingRecord& sm)> UpdateViewMenuStates;
};
