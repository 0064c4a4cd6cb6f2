#pragma once
// One rectangular graph panel on the page: origin, axis extents (linear or
// logarithmic), the data-to-page transform derived from them, a clip box and a
// few drawing switches. Page values are inches, y upwards; "relative" means
// relative to the frame origin. The project file stores the record whole, as a
// 144-byte little-endian image (byte offset of each field in the comment).

#include <array>
#include <cstdint>

#include "core/logical.h"

constexpr int kGraphFrameBytes = 144;

struct GraphFrame {
  float OriginX = 0;    // 0   page x of the frame origin
  float OriginY = 0;    // 4   page y of the frame origin
  float LengthX = 0;    // 8   page length of one interval (linear) or decade (log); < 0: axis runs left
  float LengthY = 0;    // 12  the same for y; < 0: axis runs down
  float StartX = 0;     // 16  data value at the origin of a linear x axis
  float StartY = 0;     // 20
  float StepX = 0;      // 24  data value per interval (linear); 0 on a log axis; < 0: values decrease
  float StepY = 0;      // 28
  float OffsetX = 0;    // 32  transform offset, relative page units (computed)
  float OffsetY = 0;    // 36
  float ScaleX = 0;     // 40  page units per data unit (linear), 1.0 on a log axis (computed)
  float ScaleY = 0;     // 44
  float TickLimit = 0;  // 48  largest tick length, used when TickLimitOn
  std::array<float, 3> LabelExtent{};  // 52  least x, greatest x, least y reached by frame lines and labels
  float ClipXMin = 0;                  // 64  clip box, relative page units (computed)
  float ClipXMax = 0;                  // 68
  float ClipYMin = 0;                  // 72
  float ClipYMax = 0;                  // 76
  std::int32_t IntervalsX = 0;         // 80  intervals (linear) or decades (log)
  std::int32_t IntervalsY = 0;         // 84
  std::int32_t FirstDecadeX = 0;       // 88  log: exponent of the first decade; linear: minor subdivisions
  std::int32_t FirstDecadeY = 0;       // 92
  std::int32_t MarkerKind = 0;         // 96  symbol shape of data symbols in this frame
  std::int32_t Spare1 = 0;             // 100 kept, carried with the y axis
  std::int32_t Spare2 = 0;             // 104
  Logical LogX;                        // 108
  Logical LogY;                        // 112
  Logical TickLimitOn;                 // 116 axes limit tick length to TickLimit
  Logical NegativeMarkers;             // 120 every symbol of a data polyline takes the alternative shape
  Logical AbscissaIsDepth;             // 124 abscissae are penetration depths: no break where x turns back
  Logical SingleTicks;                 // 128 frame lines stroked once even on a large frame
  Logical ShowTitleX;                  // 132 x tick labels and title
  Logical ShowTitleY;                  // 136 y tick labels and title at the left edge
  Logical ShowTitleY2;                 // 140 y tick labels at the right edge as well
};

// The shell's instances: [0] is the first frame, [1] the second.
using DataGraphFrames = std::array<GraphFrame, 2>;
using ModelGraphFrames = std::array<GraphFrame, 2>;
using WellLogGraphFrames = std::array<GraphFrame, 3>;

// Data value to page position relative to the frame origin. A NaN maps to 0.
float DataToPageX(float v, const GraphFrame& f);
float DataToPageY(float v, const GraphFrame& f);
// Absolute page position (inches) to data value.
float PageToDataX(float p, const GraphFrame& f);
float PageToDataY(float p, const GraphFrame& f);
// Transform offset and scale, and the clip box, from the axis fields.
void SetupFrameScaleX(GraphFrame& f);
void SetupFrameScaleY(GraphFrame& f);
void SetupFrameScales(GraphFrame& f);
// TRUE when (x, y) lies within both axis ranges, bounds included.
Logical PointInFrame(float x, float y, const GraphFrame& f);
// TRUE when data value v lies on the x (y) axis, ends included: on a log axis its
// magnitude (not 0) from 10^FirstDecade to 10^(FirstDecade + Intervals), on a linear
// axis from Start to Start + Intervals x Step. A NaN is on no axis. Decided in data
// values, so a value on an axis end is on the axis whatever its page position rounds to.
bool OnAxisX(float v, const GraphFrame& f);
bool OnAxisY(float v, const GraphFrame& f);
// Re-axes the frame on the box between two mouse positions (window units
// 0..10000, y from the top); the frame keeps its size on the page.
void ZoomFrameToBox(int ix1, int iy1, int ix2, int iy2, GraphFrame& f);

// Further helpers of the frame module.
void DataToPage(float x, float y, float& px, float& py, const GraphFrame& f);
void MouseToData(int ix1, int iy1, int ix2, int iy2, float& x1, float& y1, float& x2, float& y2,
                 const GraphFrame& f);
void DataPerPageUnit(float& sx, float& sy, const GraphFrame& f);
void ZoomFrameX(int ix1, int ix2, GraphFrame& f);
void ZoomFrameY(int iy1, int iy2, GraphFrame& f);
void CopyFrameAxisX(GraphFrame& dst, const GraphFrame& src);
void CopyFrameAxisY(GraphFrame& dst, const GraphFrame& src);
void CopyFrameYToX(GraphFrame& dst, const GraphFrame& src);
void CopyFrameXToY(GraphFrame& dst, const GraphFrame& src);
// One saved slot of axis fields in the pen state.
void SavePlotState(const GraphFrame& f);
void RestorePlotState(GraphFrame& f);

// Mouse window units (0..10000, y from the top) to page inches on the 10 x 8 page.
inline float MouseToPageX(int ix) { return static_cast<float>(ix) * 10.0f / 10000.0f; }
inline float MouseToPageY(int iy) { return static_cast<float>(10000 - iy) * 8.0f / 10000.0f; }
