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

enum RescaleAfterOpen {
  kKeepStoredLayout = 0,
  kRescaleAndLayout = 1,              // SCALE_Y and LayoutGraphFrames
  kFindSegmentsRescaleAndLayout = 2,  // SHIFTP first, then as above
};
// A first data or model frame that the graphs cannot take (UnusableFrames:
// the reader leaves such a frame zeroed) needs the segments found and a new
// layout; a second frame that they cannot take, or a different model-on-data
// choice in the file than in the view, a new layout.
RescaleAfterOpen RescaleNeededAfterOpen(const SoundingRecord& s, const SoundingRecord& sm,
                                        const DataGraphFrames& dataFrames,
                                        const ModelGraphFrames& modelFrames, Logical viewModelOnData,
                                        Logical fileModelOnData);

// The project named at start-up ("Last File=" of the settings): control
// characters blanked (letters beyond ASCII kept), then reduced to a plain base name; empty when there is
// nothing to reload.
std::string StartupProjectBaseName(std::string_view startupProjectName);
