#pragma once
// The dialogs_view_properties resource family: its tables, with the ids it defines
// named in dialogs_view_properties_ids.h.

#include <vector>

#include "resources/resource_types.h"

// "View Properties" 125, 137, 144, 160 of the main graphs and 164 of the well log,
// with their tab pages 121-124, 133, 138-140, 145, 162, 166, 167.
const std::vector<DialogResource>& ViewPropertiesDialogs();

// The range of the Line Width spin of the main graphs, in screen pixels: the widths a
// screen draws a graph line with (0 and 1 both the thinnest). The printed pen is five
// times as many thousandths of an inch, at most half an inch.
inline constexpr int kLeastLineWidth = 0;
inline constexpr int kGreatestLineWidth = 100;
