#pragma once
// What a graph frame must hold for the drawing to take it, field by field:
// the rule the project file's reader applies to every frame it reads and its
// writer to every frame it writes. Page values are inches on the 10 x 8 inch
// page.

#include <cstdint>
#include <string_view>

#include "graphs/graph_frame.h"

// Intervals or decades of an axis, and minor subdivisions of a linear axis:
// at most what View Properties lets the user ask for, so that the loops that
// draw ticks, labels and grid lines stay short.
constexpr std::int32_t kMaxFrameIntervals = 500;
// The decades a log axis may span: 10^-45 (the least single-precision value)
// to 10^39 (beyond the greatest). A frame kept but not drawn may hold an
// exponent up to this far either way.
constexpr std::int32_t kLeastFrameDecade = -45;
constexpr std::int32_t kGreatestFrameDecade = 39;
constexpr std::int32_t kMaxStoredDecadeExponent = 60;
// Least page length of an axis: less draws a frame nobody can see.
constexpr float kLeastFrameSide = 0.1f;

// What the graphs ask of a frame.
enum class FrameUse {
  // Kept in the document and its file but not drawn: every real finite, every
  // logical word -1 or 0 (NegativeMarkers and SingleTicks 0, as the writer
  // writes them), the counts within the bounds above.
  kKept,
  // A panel of the data graph: kept, and each axis drawable on the kind its
  // logical word (LogX, LogY) chooses: at least one interval; a length per
  // interval or decade whose axis lies on the page and is no shorter than
  // kLeastFrameSide; a log axis with step 0 (the labels follow the step) and
  // its decades within kLeastFrameDecade..kGreatestFrameDecade; a linear axis
  // with a step that moves every tick value (none lost in the rounding) and
  // finite tick labels; a finite data-to-page transform.
  kDataPanel,
  // A panel of the model graph: as a data panel, and a log depth axis runs
  // downwards from the origin (LengthY < 0), as the model graph draws it.
  kModelPanel,
};

// The tick values of a linear axis as the axes write them: start + k step, or
// with no minor subdivisions (subdivisions <= 0) start x step^k, k = 1 ..
// intervals. kApart when each is finite and each moved from the one before;
// else the first fault met: a value that is not finite, or a step lost in the
// rounding of a far-off start (every tick drawn at one value).
enum class LinearTicks { kApart, kNotFinite, kLost };
LinearTicks LinearTickValues(float start, float step, std::int32_t intervals, std::int32_t subdivisions);

// The name of the first field of f that its use cannot take ("LengthX",
// "LogY", "LabelExtent(2)", ...); empty when f serves that use.
std::string_view GraphFrameFault(const GraphFrame& f, FrameUse use);
