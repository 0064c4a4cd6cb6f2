/*
 * Tests the frame record a graph axis pair is drawn through: its fixed-size byte image, the
 * data-to-page transforms of log and linear axes, the inclusive point test, zooming to a page box,
 * and copying one axis into another. Each frame is built by setting its layout fields and then
 * calling SetupFrameScaleX or SetupFrameScales, which fill the offset, scale and clip fields that
 * the transforms and zooms read. A field changed after setup takes effect only once setup runs
 * again.
 */
#include "graphs/graph_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/byte_image.h"
#include "graphs/graph_frame_image.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

GraphFrame LogXFrame() {
  GraphFrame f;
  f.OriginX = 1.0f;
  f.LogX = true;
  f.FirstDecadeX = -1;
  f.IntervalsX = 3;
  f.LengthX = 1.5f;
  SetupFrameScaleX(f);
  return f;
}

TEST(GraphFrameImage, FieldsSitAtTheirByteOffsets) {
  GraphFrame f;
  f.OriginX = 1.5f;
  f.LengthY = -2.0f;
  f.LabelExtent[2] = 3.25f;
  f.ClipYMax = 7.0f;
  f.IntervalsX = 4;
  f.Spare2 = 0x01020304;
  f.LogX = true;
  f.ShowTitleY2 = true;
  // The image is filled with 0xAB before packing.
  std::uint8_t img[kGraphFrameBytes];
  std::memset(img, 0xAB, sizeof img);
  PackGraphFrame(f, img);
  EXPECT_EQ(GetReal(img + 0), 1.5f);
  EXPECT_EQ(GetReal(img + 12), -2.0f);
  EXPECT_EQ(GetReal(img + 60), 3.25f);
  EXPECT_EQ(GetReal(img + 76), 7.0f);
  EXPECT_EQ(GetInt32(img + 80), 4);
  EXPECT_EQ(img[104], 0x04);  // little-endian
  EXPECT_EQ(img[107], 0x01);
  // A true logical packs as the word -1 and a false one as 0, at their own offsets.
  EXPECT_EQ(GetInt32(img + 108), -1);
  EXPECT_EQ(GetInt32(img + 112), 0);
  EXPECT_EQ(GetInt32(img + 140), -1);

  // Unpacking and packing again must give back the same bytes.
  GraphFrame g;
  UnpackGraphFrame(img, g);
  std::uint8_t again[kGraphFrameBytes];
  PackGraphFrame(g, again);
  EXPECT_EQ(std::memcmp(img, again, kGraphFrameBytes), 0);
  // A logical word read from a file keeps its value and is tested on its lowest bit.
  PutInt32(img + 116, 1);
  UnpackGraphFrame(img, g);
  EXPECT_TRUE(static_cast<bool>(g.TickLimitOn));
  EXPECT_EQ(g.TickLimitOn.word(), 1);
}

TEST(GraphFrameTransform, LogAxisWorkedValues) {
  GraphFrame f = LogXFrame();
  EXPECT_FLOAT_EQ(f.OffsetX, 1.5f);
  // On a log axis the scale stays 1, and the length per decade does the scaling.
  EXPECT_EQ(f.ScaleX, 1.0f);
  EXPECT_FLOAT_EQ(DataToPageX(1.0f, f), 1.5f);
  // log10(100) = 2 decades times 1.5, plus the offset 1.5, gives 4.5 inches past the origin.
  EXPECT_FLOAT_EQ(DataToPageX(100.0f, f), 4.5f);
  EXPECT_FLOAT_EQ(DataToPageX(-100.0f, f), 4.5f);  // magnitudes on a log axis
  EXPECT_NEAR(PageToDataX(f.OriginX + 4.5f, f), 100.0f, 1e-3f);
  // A NaN value maps to page 0.
  EXPECT_EQ(DataToPageX(kNaN, f), 0.0f);
  // The clip box spans the 3 x 1.5 = 4.5 inch axis with a margin of 0.001 at each end.
  EXPECT_FLOAT_EQ(f.ClipXMin, -0.001f);
  EXPECT_FLOAT_EQ(f.ClipXMax, 4.501f);
}

TEST(GraphFrameTransform, LinearAxisWorkedValues) {
  GraphFrame f;
  f.OriginX = 2.0f;
  f.StartX = 0.0f;
  f.StepX = 45.0f;
  f.IntervalsX = 2;
  f.LengthX = 2.0f;
  SetupFrameScaleX(f);
  // On a linear axis the scale is the interval length over the step, so 90 lands at 90 x 2 / 45 =
  // 4.
  EXPECT_FLOAT_EQ(f.ScaleX, 2.0f / 45.0f);
  EXPECT_FLOAT_EQ(DataToPageX(90.0f, f), 4.0f);
  EXPECT_FLOAT_EQ(PageToDataX(2.0f + 4.0f, f), 90.0f);
  EXPECT_FLOAT_EQ(f.ClipXMin, -0.001f);
  EXPECT_FLOAT_EQ(f.ClipXMax, 4.001f);
}

TEST(GraphFrameTransform, ReversedAxesGetTheirOwnClipBoxes) {
  GraphFrame f;
  f.LogX = true;
  f.IntervalsX = 4;
  f.LengthX = -1.25f;
  f.LogY = true;
  f.IntervalsY = 2;
  f.LengthY = -1.0f;
  f.FirstDecadeY = 1;
  SetupFrameScales(f);
  // Negative lengths put the axis below zero, and the clip box still runs from min to max.
  EXPECT_FLOAT_EQ(f.ClipXMin, -5.101f);
  EXPECT_FLOAT_EQ(f.ClipXMax, -0.051f);
  EXPECT_FLOAT_EQ(f.ClipYMin, -1.999f);
  EXPECT_FLOAT_EQ(f.ClipYMax, -0.001f);
  // Zero on a log axis lands 20 decades below 10^0.
  EXPECT_FLOAT_EQ(DataToPageY(0.0f, f), -20.0f * f.LengthY + f.OffsetY);
  EXPECT_EQ(DataToPageY(kNaN, f), 0.0f);
}

TEST(PointInFrame, BoundsAreInclusive) {
  GraphFrame f = LogXFrame();  // x from 0.1 to 100
  f.StartY = 10.0f;            // y from 10 down to -10
  f.StepY = -5.0f;
  f.IntervalsY = 4;
  const struct {
    float x, y;
    bool in;
  } cases[] = {{0.1f, 0.0f, true},      {100.0f, 10.0f, true},  {100.0f, -10.0f, true},
               {100.001f, 0.0f, false}, {0.0999f, 0.0f, false}, {1.0f, 10.001f, false},
               {1.0f, -10.001f, false}, {kNaN, kNaN, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<bool>(PointInFrame(c.x, c.y, f)), c.in) << c.x << ", " << c.y;
  }
  f.StepY = 0.0f;  // a linear axis without a step holds only its start
  EXPECT_TRUE(static_cast<bool>(PointInFrame(1.0f, 10.0f, f)));
  EXPECT_FALSE(static_cast<bool>(PointInFrame(1.0f, 10.5f, f)));
  EXPECT_FALSE(static_cast<bool>(PointInFrame(1.0f, 9.5f, f)));
}

// A 10 x 8 page frame: 1 inch per unit on a linear x axis 0..10, y log 1..1e4 over 8 inches.
GraphFrame ZoomFrame() {
  // x is 5 intervals of 2 inches and y is 4 decades of 2 inches, which fills the 10 x 8 page.
  GraphFrame f;
  f.StartX = 0.0f;
  f.StepX = 2.0f;
  f.IntervalsX = 5;
  f.LengthX = 2.0f;
  f.LogY = true;
  f.FirstDecadeY = 0;
  f.IntervalsY = 4;
  f.LengthY = 2.0f;
  SetupFrameScales(f);
  return f;
}

TEST(ZoomFrameToBox, BoxDirectionDoesNotMatterAndThePageLengthIsKept) {
  GraphFrame a = ZoomFrame();
  GraphFrame b = ZoomFrame();
  // Page x 1.3 .. 7.3 (data 1.3 .. 7.3), page y 2 .. 6 (data 10 .. 1000).
  ZoomFrameToBox(1300, 7500, 7300, 2500, a);
  // The same box given with its corners swapped must give a byte-identical frame.
  ZoomFrameToBox(7300, 2500, 1300, 7500, b);
  std::uint8_t ia[kGraphFrameBytes], ib[kGraphFrameBytes];
  PackGraphFrame(a, ia);
  PackGraphFrame(b, ib);
  EXPECT_EQ(std::memcmp(ia, ib, kGraphFrameBytes), 0);
  EXPECT_FLOAT_EQ(a.StartX, 1.0f);  // 1.3 .. 7.3 gives 1 .. 9 in steps of 2
  EXPECT_FLOAT_EQ(a.StepX, 2.0f);
  EXPECT_EQ(a.IntervalsX, 4);
  // The zoom keeps the full page length: 4 intervals of 2.5 inches.
  EXPECT_FLOAT_EQ(a.IntervalsX * a.LengthX, 10.0f);
  EXPECT_EQ(a.FirstDecadeY, 1);
  EXPECT_EQ(a.IntervalsY, 3);  // 10 .. 1000 is on powers of ten: a decade of room above
  EXPECT_FLOAT_EQ(a.IntervalsY * a.LengthY, 8.0f);
  // With the first decade at 10^1, the offset moves the axis down by one decade length.
  EXPECT_FLOAT_EQ(a.OffsetY, -a.LengthY);
  EXPECT_FLOAT_EQ(a.ClipXMax, 10.001f);
}

TEST(ZoomFrameToBox, ReversedLinearAxisStaysReversed) {
  GraphFrame f = ZoomFrame();
  f.StartX = 10.0f;  // values decrease to the right: 10 .. 0
  f.StepX = -2.0f;
  SetupFrameScaleX(f);
  // Page x 2.7 .. 8.7 is data 7.3 .. 1.3.
  ZoomFrameToBox(2700, 5000, 8700, 6000, f);
  EXPECT_LT(f.StepX, 0.0f);
  EXPECT_FLOAT_EQ(f.StartX, 9.0f);  // 9 .. 1, the larger end at the origin
  EXPECT_FLOAT_EQ(f.StepX, -2.0f);
  EXPECT_EQ(f.IntervalsX, 4);
  EXPECT_NEAR(DataToPageX(9.0f, f), 0.0f, 1e-5f);
  EXPECT_NEAR(DataToPageX(1.0f, f), 10.0f, 1e-5f);
  // The x-only zoom does not keep the direction.
  GraphFrame g = ZoomFrame();
  g.StartX = 10.0f;
  g.StepX = -2.0f;
  SetupFrameScaleX(g);
  // ZoomFrameX on the same reversed axis ends with a positive step.
  ZoomFrameX(2700, 8700, g);
  EXPECT_GT(g.StepX, 0.0f);
}

TEST(GraphFrameCopies, AxisCopiesMoveTheListedFields) {
  GraphFrame src = ZoomFrame();
  src.OriginY = 3.0f;
  src.Spare1 = 7;
  GraphFrame dst;
  // The y copy also moves Spare1 and leaves the x fields untouched.
  CopyFrameAxisY(dst, src);
  EXPECT_EQ(dst.Spare1, 7);
  EXPECT_EQ(dst.OriginY, 3.0f);
  EXPECT_TRUE(static_cast<bool>(dst.LogY));
  EXPECT_EQ(dst.LengthX, 0.0f);
  GraphFrame swapped;
  CopyFrameYToX(swapped, src);
  EXPECT_TRUE(static_cast<bool>(swapped.LogX));
  EXPECT_EQ(swapped.IntervalsX, 4);
  EXPECT_EQ(swapped.OriginX, 3.0f);
  // The source's linear x axis becomes the y axis here, so LogY ends false.
  CopyFrameXToY(swapped, src);
  EXPECT_FALSE(static_cast<bool>(swapped.LogY));
  EXPECT_EQ(swapped.StepY, 2.0f);
  float sx, sy;
  DataPerPageUnit(sx, sy, src);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  float px, py;
  // x 4 stays 4 at scale 1, and y 100 is 2 decades at 2 inches each, which gives 4.
  DataToPage(4.0f, 100.0f, px, py, src);
  EXPECT_FLOAT_EQ(px, 4.0f);
  EXPECT_FLOAT_EQ(py, 4.0f);
}

}  // namespace
