#pragma once
// Depths down a layered model from a well log's segment boundaries, and the
// direction in which a log runs down the hole.

#include <vector>

#include "core/well_log_record.h"

// +1 for a log whose depth values grow down the hole (depths), -1 for one
// whose values fall down the hole (elevations): the last sample's value below
// the first's. Equal or not comparable first and last values count as depths.
float DownHoleSign(float firstDepth, float lastDepth);
float DownHoleSign(const WellLogRecord& log);

// Length (m or ft, as the log) down the hole from sample a to sample b (1-based,
// both within the log): their depth difference times DownHoleSign, so that it
// is positive for b below a in an elevation log as in a depth log.
float DownHoleSpan(const WellLogRecord& log, int a, int b);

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
