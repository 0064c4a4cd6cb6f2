/*
 * Checks PenPlot, the pen-code plotter that moves the pen (code 3), draws (code 2) and sets the
 * origin (negative codes) through the shared PenState, together with its colour, white-pen,
 * plot-factor, exclusive-or and fill helpers. Each test runs in the PenRecordTest fixture and
 * reads back the kit primitives through Record, Lines and OfKind, so every assertion is in page
 * units after the origin and factors are applied. Code 1 starts a plot. In these tests x = 1 and y
 * = 0 give a screen start, x = 0 and y = 0 a reset start, and x = 0 and y = 1 a hardcopy start.
 */
#include "graphs/pen_plot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "draw_record.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_accessors.h"
#include "graphs/rubber_lines.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"

namespace {

using PenPlotTest = PenRecordTest;

TEST_F(PenPlotTest, ScreenStartClearsEveryTimeAndDefinesColoursOnce) {
  PenPlot(1.0f, 0.0f, 1);
  // After the first start the pending colour definitions have been applied, so the table below is
  // in force.
  EXPECT_FALSE(static_cast<bool>(PenState.ColoursPending));
  const struct {
    int number, rgb;
  } colours[] = {{0, 0x000000}, {1, 0x00FFFF},  {2, 0x7F007F},  {4, 0x0000FF},  {7, 0x007F00},
                 {9, 0xFFFF00}, {11, 0xFF0000}, {12, 0x7F0000}, {13, 0x545454}, {15, 0xFFFFFF}};
  for (const auto& c : colours) EXPECT_EQ(KitColourValue(c.number), c.rgb) << c.number;
  // A second start clears again but does not define the table again.
  KitColourHLS(11, 240, 50, 100);
  PenPlot(1.0f, 0.0f, 1);
  EXPECT_EQ(KitColourValue(11), 0x00FF00);
  const auto clears = OfKind(KitPrimitiveKind::kClear);
  ASSERT_EQ(clears.size(), 2u);
  EXPECT_EQ(clears[1].rgb, 0xFFFFFF);
  EXPECT_FLOAT_EQ(clears[1].x2, 10.0f);  // the page units are set
  EXPECT_FLOAT_EQ(clears[1].y2, 8.0f);
  // Changes colour 11 again before leaving, since a start does not redefine the table once it has
  // been defined.
  KitColourHLS(11, 120, 50, 100);
}

TEST_F(PenPlotTest, ResetStartOnlyResetsOriginFactorsAndModes) {
  GraphFrame f;
  // Origin (3, 2) and factors of 2 are set first so the reset start below has something to undo.
  PenPlot(3.0f, 2.0f, -3, f);
  SetPlotFactor(2.0f, 2.0f);
  PenState.XorMode = true;
  PenState.SavedXorMode = true;
  // The reset start sets the origin back to 0 and the factors back to 1 and clears XorMode, but it
  // keeps SavedXorMode and the last pen position.
  PenPlot(0.0f, 0.0f, 1);
  EXPECT_TRUE(Record().empty());  // no clear
  EXPECT_EQ(PenState.PenOriginX, 0.0f);
  EXPECT_EQ(PenState.PlotFactorY, 1.0f);
  EXPECT_FALSE(static_cast<bool>(PenState.XorMode));
  EXPECT_TRUE(static_cast<bool>(PenState.SavedXorMode));
  EXPECT_FLOAT_EQ(PenState.PenLastX, 3.0f);  // the last position is kept
}

TEST_F(PenPlotTest, HardcopyStartSendsTheDrawingToTheHardcopyDevice) {
  // The hardcopy is written to a PDF in the temporary directory, which is deleted at the end.
  const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "vostrane_graphs_pen_start.pdf";
  KitHardcopySelect(1, kKitDevicePrinter);
  KitHardcopySetPdfFile(pdf.string());
  // After this start the move and draw are recorded for the hardcopy target only, as one line.
  PenPlot(0.0f, 1.0f, 1);
  EXPECT_TRUE(KitHardcopyActive());
  PenPlot(1.0f, 1.0f, 3);
  PenPlot(2.0f, 1.0f, 2);
  EXPECT_TRUE(Record().empty());  // neither a clear nor the line went to the window
  EXPECT_EQ(KitDrawRecord(kKitHardcopyTarget).size(), 1u);
  // Undoes the hardcopy set-up before the file is deleted.
  IGrHardCopy("S");
  KitGrInit(" ");
  KitHardcopySetPdfFile("");
  std::filesystem::remove(pdf);
}

TEST_F(PenPlotTest, NegativeCodeSetsTheOriginAndWritesItIntoTheFrame) {
  GraphFrame f;
  f.OriginX = 9.0f;
  // Code -3 takes x and y as the new origin, writes it into the frame over the 9.0, and leaves the
  // pen there.
  PenPlot(2.5f, 1.0f, -3, f);
  EXPECT_EQ(f.OriginX, 2.5f);
  EXPECT_EQ(f.OriginY, 1.0f);
  EXPECT_EQ(PenState.PenLastX, 2.5f);
  EXPECT_EQ(PenState.PenLastY, 1.0f);
  // Code 2 is relative to the origin, so (1, 1) becomes page (3.5, 2.0).
  PenPlot(1.0f, 1.0f, 2);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_LINE(Lines()[0], 2.5f, 1.0f, 3.5f, 2.0f);
  // A second negative call replaces the origin; -2 draws to the new origin.
  PenPlot(1.0f, 1.0f, -2, f);
  EXPECT_EQ(PenState.PenOriginX, 1.0f);
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_LINE(Lines()[1], 3.5f, 2.0f, 1.0f, 1.0f);
  // Code -1 neither draws nor moves the pen here.
  PenPlot(4.0f, 4.0f, -1, f);
  EXPECT_EQ(Lines().size(), 2u);
  EXPECT_EQ(PenState.PenLastX, 1.0f);
}

TEST_F(PenPlotTest, OtherCodesDoNothing) {
  PenPlot(1.0f, 1.0f, 3);
  // Codes 0, 4, 5 and 7 leave the record, the pen position and the origin as they were.
  for (int code : {0, 5, 4, 7}) PenPlot(7.0f, 7.0f, code);
  EXPECT_TRUE(Record().empty());
  EXPECT_EQ(PenState.PenLastX, 1.0f);
  EXPECT_EQ(PenState.PenOriginX, 0.0f);
}

TEST_F(PenPlotTest, ColourIsSelectedAtEveryDrawAndOutOfRangeColoursAreIgnored) {
  // 16 and -1 lie outside the accepted range, so the pen colour stays 4.
  SetPenColour(4);
  SetPenColour(16);
  SetPenColour(-1);
  EXPECT_EQ(GetPenColour(), 4);
  // PenPlot selects its own colour at every draw, so kit colour 11 never reaches the line.
  IGrColourN(11);  // another routine's colour does not carry over
  PenPlot(1.0f, 1.0f, 3);
  PenPlot(2.0f, 1.0f, 2);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].colour, 4);
  // The white pen draws in colour 0 until PenWhiteOff goes back to the pen colour.
  PenWhiteOn();
  PenPlot(3.0f, 1.0f, 2);
  EXPECT_EQ(Lines()[1].colour, 0);
  EXPECT_TRUE(IsWhitePen());
  PenWhiteOff();
  PenPlot(4.0f, 1.0f, 2);
  EXPECT_EQ(Lines()[2].colour, 4);
}

TEST_F(PenPlotTest, PlotFactorsApplyAfterTheOrigin) {
  GraphFrame f;
  PenPlot(1.0f, 1.0f, -3, f);
  // Factors scale the origin-shifted position: x is (1 + 1) x 2 = 4 and y is (1 + 1) x 0.5 = 1.
  SetPlotFactor(2.0f, 0.5f);
  PenPlot(1.0f, 1.0f, 2);
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_LINE(Lines()[0], 1.0f, 1.0f, 4.0f, 1.0f);
}

TEST_F(PenPlotTest, XorBracketRestoresTheModeAndXorLinesStartAtThePensLastPosition) {
  SetPenColour(11);
  // Save, set and restore are checked from both starting modes.
  for (bool before : {false, true}) {
    PenState.XorMode = before;
    SavePenMode();
    SetXorPenMode();
    EXPECT_TRUE(IsXorMode());
    RestorePenMode();
    EXPECT_EQ(IsXorMode(), before);
  }
  PenState.XorMode = false;
  SavePenMode();
  SetXorPenMode();
  // The same polyline twice: two identical exclusive-or streams.
  for (int pass = 0; pass < 2; ++pass) {
    PenPlot(1.0f, 1.0f, 3);
    PenPlot(2.0f, 1.0f, 2);
    PenPlot(2.0f, 2.0f, 2);
    // The rubber box moves the kit's current point, so the second pass would differ if the pen
    // relied on that point.
    if (pass == 0) DrawRubberBox(0, 0, 5000, 5000);  // moves the kit's position elsewhere
  }
  RestorePenMode();
  std::vector<KitPrimitive> pen;
  for (const KitPrimitive& p : Lines()) {
    EXPECT_TRUE(p.xorMode);
    // The box lines also use colour 11 but lie at y of 4 or more, so y < 3 keeps only the pen's
    // segments.
    if (p.colour == 11 && p.y1 < 3.0f && p.y2 < 3.0f) pen.push_back(p);
  }
  // Two segments per pass, in drawing order.
  ASSERT_EQ(pen.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_LINE(pen[2 * i], 1.0f, 1.0f, 2.0f, 1.0f);
    EXPECT_LINE(pen[2 * i + 1], 2.0f, 1.0f, 2.0f, 2.0f);
  }
  // After the box, a draw starts at the pen's last position, not at the box corner.
  PenPlot(3.0f, 2.0f, 3);
  SetXorPenMode();
  DrawRubberBox(0, 0, 5000, 5000);
  PenPlot(3.0f, 3.0f, 2);
  EXPECT_LINE(Lines().back(), 3.0f, 2.0f, 3.0f, 3.0f);
  // Leaves the kit in normal drawing mode for later tests.
  KitDrawMode("N");
}

TEST_F(PenPlotTest, FillBoxOrdersTheCornersAndPolygonReplacesItsPoints) {
  GraphFrame f;
  PenPlot(1.0f, 1.0f, -3, f);
  // Corners (3, 2) and (1, 0) are put in order and shifted by the origin (1, 1), giving (2, 1) to
  // (4, 3).
  PenFillBox(3.0f, 2.0f, 1.0f, 0.0f, -2.0f, 5);
  auto polys = OfKind(KitPrimitiveKind::kPolygon);
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].colour, 5);
  EXPECT_FLOAT_EQ(polys[0].px[0], 2.0f);  // xmin at ymin
  EXPECT_FLOAT_EQ(polys[0].py[0], 1.0f);
  EXPECT_FLOAT_EQ(polys[0].px[2], 4.0f);  // xmax at ymax
  EXPECT_FLOAT_EQ(polys[0].py[2], 3.0f);
  float x[3] = {0.0f, 1.0f, 0.0f};
  float y[3] = {0.0f, 0.0f, 1.0f};
  // Each point is shifted by the origin (1, 1) and written back into x and y.
  PenFillPolygon(x, y, 3, 2);
  EXPECT_EQ(x[1], 2.0f);  // the caller's arrays hold the kit positions
  EXPECT_EQ(y[2], 2.0f);
  EXPECT_EQ(OfKind(KitPrimitiveKind::kPolygon).size(), 2u);
}

}  // namespace
