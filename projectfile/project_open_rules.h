#pragma once
// What the shell does to the view after File > Open and the start-up reload
// of a project file, whether or not the file could be read.

#include <string>
#include <string_view>

#include "core/settings_records.h"
#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// The TEM voltage display, linear time axis and model-on-data flags by S's
// data type: MaxMin and MT switch all three off, the three loop TEM types
// switch model-on-data off, any other type switches voltage and linear time
// off (on the start-up reload only when S has two or more values per layer).
void SetViewFlagsAfterOpen(ViewFlagsRecord& flags, const SoundingRecord& s, bool startupReload);

// The first frame of a graph (every graph draws in it) read from a file that
// cannot be drawn in: a length per interval or decade is 0, or one of its
// reals is NaN or infinite. (A second frame that its graph does not use may
// hold NaN in its computed words.)
bool GraphFrameUnusable(const GraphFrame& f);

enum RescaleAfterOpen {
  kKeepStoredLayout = 0,
  kRescaleAndLayout = 1,              // SCALE_Y and LayoutGraphFrames
  kFindSegmentsRescaleAndLayout = 2,  // SHIFTP first, then as above
};
// The stored frames are unusable when the first data or model frame is
// (GraphFrameUnusable); otherwise a different model-on-data
// choice in the file than in the view, or a model with IP values
// (valuesPerLayer 2 or more) whose IP panel, the second model frame, has no
// length, needs a new layout.
RescaleAfterOpen RescaleNeededAfterOpen(const DataGraphFrames& dataFrames,
                                        const ModelGraphFrames& modelFrames, int valuesPerLayer,
                                        Logical viewModelOnData, Logical fileModelOnData);

// The project named at start-up ("Last File=" of the settings): non-printing
// characters blanked, then reduced to a plain base name; empty when there is
// nothing to reload.
std::string StartupProjectBaseName(std::string_view startupProjectName);
