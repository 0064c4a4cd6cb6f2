#pragma once
// Depths down a layered model from a well log's segment boundaries.

#include <vector>

#include "core/well_log_record.h"

// The model depth (m or ft, as the log) of every segment boundary, depth[k - 1]
// for boundary k: the log depth when the depths increase from 0 or more, else
// the depth below the log's first sample (elevations, which decrease, and
// depths above 0), so that the depths grow strictly down the model. False, and
// depth left empty, when the boundary depths neither strictly increase nor
// strictly decrease or one is not a finite number.
bool WellLogModelDepths(const WellLogRecord& log, std::vector<float>& depth);

// What a command that takes these depths (Set Layered Model, the well-log
// model export) shows when they are refused.
inline constexpr const char* kWellLogDepthsMessage =
    "Well log depths must increase or decrease down the log: no layered model set";
