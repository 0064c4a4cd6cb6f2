// A sample sheet of the pen layer for a person to look at: a linear and a
// log-log frame with ticks, labels and titles, solid and broken curves, the
// twelve symbol shapes each labelled with its kind, and a row of numbers. The
// tests check the recorded primitives (tick labels are round numbers at their
// own ticks, no two texts overlap, twelve symbol groups). With
// VOSTRANE_GRAPH_SHOTS set to a folder the window image (PPM) and the printed
// page (PDF) are written there.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "graph_fixtures.h"
#include "graphs/axes.h"
#include "graphs/axis_range.h"
#include "graphs/axis_title_table.h"
#include "graphs/clipped_curve.h"
#include "graphs/data_polyline.h"
#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_symbol.h"
#include "graphs/plot_text.h"
#include "kit/kit.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "support/required_tool.h"

namespace {

using graphs_test::ResetGraphGlobals;

constexpr int kWidth = 1280;
constexpr int kHeight = 900;

// Pen colours of the sheet.
constexpr int kInk = 0;           // black: frames, labels, texts
constexpr int kSolidColour = 11;  // red
constexpr int kBrokenColour = 4;  // blue
constexpr int kDataColour = 7;    // dark green: data symbols inside the log frame
constexpr int kSymbolColour = 6;  // dark blue: the row of symbol shapes

constexpr float kTickLimit = 0.16f;
constexpr float kTitleHeight = 0.15f;
constexpr float kDash = 0.03f;  // the program's dash, with the gaps of a solid and a broken line
constexpr float kSolidGap = 0.0001f;
constexpr float kBrokenGap = 0.07f;

// The row of symbol shapes (page inches).
constexpr float kSymbolRowY = 2.05f;
constexpr float kSymbolFirstX = 0.85f;
constexpr float kSymbolSpacing = 0.75f;
constexpr float kSymbolHalf = 0.1f;
constexpr int kSymbolKinds = 12;  // 0 .. 11

struct NumberSample {
  float value;
  int decimals;
  const char* text;  // as PlotNumber writes it
};
constexpr NumberSample kNumbers[] = {{3.14159f, 3, "3.142"},    {-42.0f, -1, "-42"},   {0.5f, 2, "0.50"},
                                     {12345.67f, 1, "12345.7"}, {0.001f, 4, "0.0010"}, {1e6f, -1, "1000000"}};

// The record of the target being drawn on: the hardcopy device while it is active.
const std::vector<KitPrimitive>& Current() {
  return KitDrawRecord(KitHardcopyActive() ? kKitHardcopyTarget : KitSelectedWindow());
}

void Text(float x, float y, float height, std::string_view text, float angle) {
  PlotText(x, y, height, text, angle, static_cast<int>(text.size()));
}

// The two curves of the linear frame, both inside it.
struct LinearCurves {
  std::vector<float> x, solid, broken;
};
LinearCurves MakeLinearCurves() {
  LinearCurves c;
  for (int i = 0; i <= 94; ++i) {
    const float v = 0.5f * static_cast<float>(i);
    c.x.push_back(v);
    c.solid.push_back(1.5f * std::sin(v / 7.0f));
    c.broken.push_back(0.9f * std::cos(v / 5.0f) - 0.3f);
  }
  return c;
}

// The frames drawn and where each one's DrawAxes output lies in the record.
struct Sheet {
  GraphFrame linear, log;
  size_t linearAxes[2] = {0, 0};
  size_t logAxes[2] = {0, 0};
  size_t symbolRow = 0;  // record index where the row of symbol shapes begins
};

// Axes, titles and heading of one frame at (ox, oy); the pen origin stays at the frame origin.
void FrameWithAxes(GraphFrame& f, float ox, float oy, const char* heading, const char* xTitle,
                   const char* yTitle, size_t range[2]) {
  f.ShowTitleX = true;
  f.ShowTitleY = true;
  f.TickLimitOn = true;
  f.TickLimit = kTickLimit;
  f.LabelExtent = {0.0f, 0.0f, 0.0f};
  PenPlot(ox, oy, -3, f);
  SetPenColour(kInk);
  range[0] = Current().size();
  DrawAxes(f);
  range[1] = Current().size();
  SetupFrameScales(f);
  const float midX = static_cast<float>(f.IntervalsX) * 0.5f * f.LengthX;
  const float midY = static_cast<float>(f.IntervalsY) * 0.5f * f.LengthY;
  Text(midX, f.LabelExtent[2] - 0.75f * kTitleHeight, kTitleHeight, xTitle, 0.0f);
  Text(f.LabelExtent[0] - 0.5f * kTitleHeight, midY, kTitleHeight, yTitle, 90.0f);
  Text(midX, static_cast<float>(f.IntervalsY) * f.LengthY + 0.2f, 0.17f, heading, 0.0f);
}

// Draws the whole sheet on the current target; the plot has been started.
void DrawSheet(Sheet& s) {
  KitLineSettings(AxisTitleTable.LineWidth, 5 * AxisTitleTable.LineWidth);
  PenPlot(0.0f, 0.0f, -3);
  SetPenColour(kInk);
  Text(5.0f, 7.55f, 0.2f, "Pen layer sample sheet", 0.0f);

  // Linear frame: axes rounded from the data ranges, one solid and one broken curve.
  GraphFrame& lin = s.linear;
  lin = GraphFrame{};
  SetFrameRangeX(0.0f, 47.0f, lin);
  SetFrameRangeY(-1.6f, 2.2f, lin);
  lin.LengthX = 3.5f / static_cast<float>(lin.IntervalsX);
  lin.LengthY = 2.8f / static_cast<float>(lin.IntervalsY);
  SetupFrameScales(lin);
  FrameWithAxes(lin, 1.3f, 4.0f, "Linear axes", "Distance (m)", "Amplitude (mV)", s.linearAxes);
  const LinearCurves c = MakeLinearCurves();
  SetPenColour(kSolidColour);
  PlotClippedCurve(c.x.data(), c.solid.data(), static_cast<int>(c.x.size()), kDash, kSolidGap, lin);
  SetPenColour(kBrokenColour);
  PlotClippedCurve(c.x.data(), c.broken.data(), static_cast<int>(c.x.size()), kDash, kBrokenGap, lin);

  // Log-log frame: 0.1 .. 10^4 both ways (10^4 written as a power of ten), a
  // two-layer-like curve with data symbols on it and a broken curve.
  GraphFrame& lg = s.log;
  lg = GraphFrame{};
  lg.LogX = true;
  lg.LogY = true;
  lg.FirstDecadeX = -1;
  lg.IntervalsX = 5;
  lg.LengthX = 0.7f;
  lg.FirstDecadeY = -1;
  lg.IntervalsY = 5;
  lg.LengthY = 0.56f;
  SetupFrameScales(lg);
  FrameWithAxes(lg, 6.0f, 4.0f, "Log-log axes", "Period (s)", "Resistivity (ohm-m)", s.logAxes);
  std::vector<float> lx, lSolid, lBroken;
  for (int i = 0; i <= 40; ++i) {
    const float v = std::pow(10.0f, -1.0f + 0.125f * static_cast<float>(i));
    lx.push_back(v);
    lSolid.push_back(10.0f + 900.0f * v / (v + 30.0f));
    lBroken.push_back(3000.0f / (1.0f + v));
  }
  SetPenColour(kSolidColour);
  PlotClippedCurve(lx.data(), lSolid.data(), static_cast<int>(lx.size()), kDash, kSolidGap, lg);
  SetPenColour(kBrokenColour);
  PlotClippedCurve(lx.data(), lBroken.data(), static_cast<int>(lx.size()), kDash, kBrokenGap, lg);
  std::vector<float> dx, dy;
  for (size_t i = 2; i < lx.size(); i += 4) {
    dx.push_back(lx[i]);
    dy.push_back(lSolid[i] * (1.0f + 0.08f * std::sin(static_cast<float>(i))));
  }
  SetPenColour(kDataColour);
  SetMarkerKind(kMarkerTriangleUp, lg);
  PlotDataPolyline(dx.data(), dy.data(), static_cast<int>(dx.size()), true, lg);

  // The twelve symbol shapes in a row, each with its kind below.
  GraphFrame strip;
  PenPlot(0.0f, 0.0f, -3, strip);
  s.symbolRow = Current().size();
  SetPenColour(kInk);
  Text(5.0f, kSymbolRowY + 0.45f, kTitleHeight, "Symbol kinds 0 to 11", 0.0f);
  for (int k = 0; k < kSymbolKinds; ++k) {
    const float sx = kSymbolFirstX + kSymbolSpacing * static_cast<float>(k);
    SetPenColour(kSymbolColour);
    SetMarkerKind(k, strip);
    PlotSymbol(sx, kSymbolRowY, kSymbolHalf, kSymbolHalf, false, strip);
    SetPenColour(kInk);
    PlotNumberCentred(sx, kSymbolRowY - 0.4f, 0.13f, static_cast<float>(k), 0.0f, -1);
  }

  // Numbers of several decimals as PlotNumber writes them (starting at the point).
  Text(5.0f, 1.05f, kTitleHeight, "Numbers", 0.0f);
  float nx = 0.6f;
  for (const NumberSample& n : kNumbers) {
    PlotNumber(nx, 0.5f, 0.15f, n.value, 0.0f, n.decimals);
    nx += 1.55f;
  }
  PenPlot(0.0f, 0.0f, 3);
}

// ---- Readers of the record -------------------------------------------------------

struct Box {
  float x0, x1, y0, y1;
  float cx() const { return 0.5f * (x0 + x1); }
  float cy() const { return 0.5f * (y0 + y1); }
};

bool Overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

bool IsNumeric(std::string_view t) { return t.find_first_not_of("0123456789.-") == std::string_view::npos; }

// The page box of a text: its advance along the baseline (the kit's measure of
// the text in digit widths) and, across it, digit and capital height (0.66 of the
// character cell) above and descenders (0.2) below the baseline for texts with letters.
Box TextBox(const KitPrimitive& p) {
  WGrTextFont(p.family, p.fontStyle, 0.0f, 0.0f);  // sizes kept: the measure is per digit width
  const float w = KitTextLength(p.text) * p.charWidth;
  const float a0 = p.justify == 0 ? 0.0f : (p.justify == 1 ? -0.5f * w : -w);
  const float a1 = a0 + w;
  const float c0 = IsNumeric(p.text) ? 0.0f : -0.2f * p.charHeight;
  const float c1 = 0.66f * p.charHeight;
  const float rad = p.angle * 3.14159265f / 180.0f;
  const float ca = std::cos(rad), sa = std::sin(rad);
  Box b{1e30f, -1e30f, 1e30f, -1e30f};
  for (float a : {a0, a1}) {
    for (float c : {c0, c1}) {
      const float x = p.x1 + a * ca - c * sa;
      const float y = p.y1 + a * sa + c * ca;
      b = {std::min(b.x0, x), std::max(b.x1, x), std::min(b.y0, y), std::max(b.y1, y)};
    }
  }
  return b;
}

Box Union(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.y0, b.y0), std::max(a.y1, b.y1)};
}

// One tick label: its value and its page box. A power of ten is two texts, the
// exponent (smaller, first) and the base "10".
struct TickLabel {
  float value;
  Box box;
  std::string text;
};

std::vector<TickLabel> TickLabels(const std::vector<KitPrimitive>& rec, const size_t range[2]) {
  std::vector<const KitPrimitive*> texts;
  for (size_t i = range[0]; i < range[1]; ++i)
    if (rec[i].kind == KitPrimitiveKind::kText) texts.push_back(&rec[i]);
  std::vector<TickLabel> out;
  for (size_t i = 0; i < texts.size(); ++i) {
    const KitPrimitive& t = *texts[i];
    if (i + 1 < texts.size() && texts[i + 1]->text == "10" && t.charHeight < texts[i + 1]->charHeight) {
      const KitPrimitive& base = *texts[++i];
      out.push_back({std::pow(10.0f, std::stof(t.text)), Union(TextBox(t), TextBox(base)), "10^" + t.text});
    } else {
      out.push_back({std::stof(t.text), TextBox(t), t.text});
    }
  }
  return out;
}

// The frame's box on the page.
Box FrameBox(const GraphFrame& f) {
  return {f.OriginX, f.OriginX + static_cast<float>(f.IntervalsX) * f.LengthX, f.OriginY,
          f.OriginY + static_cast<float>(f.IntervalsY) * f.LengthY};
}

// The labels of one axis of a frame, sorted along it: x labels lie below the
// frame, y labels to its left.
struct AxisLabels {
  std::vector<TickLabel> x, y;
};
AxisLabels SplitLabels(const std::vector<TickLabel>& labels, const GraphFrame& f) {
  const Box fb = FrameBox(f);
  AxisLabels a;
  for (const TickLabel& l : labels) {
    if (l.box.y1 <= fb.y0) {
      a.x.push_back(l);
    } else if (l.box.x1 <= fb.x0) {
      a.y.push_back(l);
    } else {
      ADD_FAILURE() << "tick label " << l.text << " reaches into its frame";
    }
  }
  std::sort(a.x.begin(), a.x.end(),
            [](const TickLabel& p, const TickLabel& q) { return p.box.cx() < q.box.cx(); });
  std::sort(a.y.begin(), a.y.end(),
            [](const TickLabel& p, const TickLabel& q) { return p.box.cy() < q.box.cy(); });
  return a;
}

// A round step: 1, 2, 2.5 or 5 times a power of ten.
bool RoundStep(float step) {
  const float m = step / std::pow(10.0f, std::floor(std::log10(step) + 1e-6f));
  for (float r : {1.0f, 2.0f, 2.5f, 5.0f, 10.0f})
    if (std::fabs(m - r) < 1e-4f) return true;
  return false;
}

// Labels of a linear axis: one per tick, multiples of a round step, each nearer
// the tick of its own value than any other (the end labels of a y axis are moved
// inwards by design), none overlapping.
void ExpectLinearAxis(const std::vector<TickLabel>& labels, int intervals, float step, bool alongX,
                      const GraphFrame& f, const char* axis) {
  SCOPED_TRACE(axis);
  ASSERT_EQ(static_cast<int>(labels.size()), intervals + 1);
  EXPECT_TRUE(RoundStep(step)) << step;
  for (size_t i = 0; i < labels.size(); ++i) {
    const TickLabel& l = labels[i];
    const float q = l.value / step;
    EXPECT_NEAR(q, std::round(q), 1e-4f) << l.text << " is not a multiple of " << step;
    if (i > 0) {
      EXPECT_NEAR(l.value - labels[i - 1].value, step, 1e-4f * step) << l.text;
    }
    const float at = alongX ? PageToDataX(l.box.cx(), f) : PageToDataY(l.box.cy(), f);
    EXPECT_NEAR(at, l.value, 0.5f * step) << l.text << " is nearer another tick";
    if (i > 0) {
      EXPECT_FALSE(Overlap(labels[i - 1].box, l.box)) << labels[i - 1].text << " and " << l.text;
    }
  }
}

// Labels of a log axis: one per decade, powers of ten, each at its own decade.
void ExpectLogAxis(const std::vector<TickLabel>& labels, int first, int decades, bool alongX,
                   const GraphFrame& f, const char* axis) {
  SCOPED_TRACE(axis);
  ASSERT_EQ(static_cast<int>(labels.size()), decades + 1);
  for (size_t i = 0; i < labels.size(); ++i) {
    const TickLabel& l = labels[i];
    EXPECT_FLOAT_EQ(l.value, PowerOfTen(first + static_cast<int>(i))) << l.text;
    const float at = alongX ? PageToDataX(l.box.cx(), f) : PageToDataY(l.box.cy(), f);
    EXPECT_NEAR(std::log10(at), std::log10(l.value), 0.5f) << l.text << " is nearer another decade";
    if (i > 0) {
      EXPECT_FALSE(Overlap(labels[i - 1].box, l.box)) << labels[i - 1].text << " and " << l.text;
    }
  }
}

float Length(const KitPrimitive& p) { return std::hypot(p.x2 - p.x1, p.y2 - p.y1); }

// Lines of a colour within a page box: their number and total length.
struct Ink {
  int lines = 0;
  float length = 0.0f;
};
Ink InkOf(const std::vector<KitPrimitive>& rec, int colour, const Box& within) {
  Ink ink;
  for (const KitPrimitive& p : rec) {
    if (p.kind == KitPrimitiveKind::kLine && p.colour == colour &&
        std::min(p.x1, p.x2) >= within.x0 - 1e-3f && std::max(p.x1, p.x2) <= within.x1 + 1e-3f &&
        std::min(p.y1, p.y2) >= within.y0 - 1e-3f && std::max(p.y1, p.y2) <= within.y1 + 1e-3f) {
      ++ink.lines;
      ink.length += Length(p);
    }
  }
  return ink;
}

// Page length of a series drawn in a frame.
float PathLength(const std::vector<float>& x, const std::vector<float>& y, const GraphFrame& f) {
  float length = 0.0f;
  for (size_t i = 1; i < x.size(); ++i) {
    length += std::hypot(DataToPageX(x[i], f) - DataToPageX(x[i - 1], f),
                         DataToPageY(y[i], f) - DataToPageY(y[i - 1], f));
  }
  return length;
}

// Lines of the symbol colour grouped into figures that do not share any x.
struct SymbolGroup {
  float x0, x1;
  int lines;
};
std::vector<SymbolGroup> SymbolGroups(const std::vector<KitPrimitive>& rec) {
  std::vector<SymbolGroup> lines;
  for (const KitPrimitive& p : rec)
    if (p.kind == KitPrimitiveKind::kLine && p.colour == kSymbolColour)
      lines.push_back({std::min(p.x1, p.x2), std::max(p.x1, p.x2), 1});
  std::sort(lines.begin(), lines.end(),
            [](const SymbolGroup& a, const SymbolGroup& b) { return a.x0 < b.x0; });
  std::vector<SymbolGroup> groups;
  for (const SymbolGroup& l : lines) {
    if (!groups.empty() && l.x0 <= groups.back().x1 + 1e-4f) {
      groups.back().x1 = std::max(groups.back().x1, l.x1);
      ++groups.back().lines;
    } else {
      groups.push_back(l);
    }
  }
  return groups;
}

class PenLayerSheet : public testing::Test {
 protected:
  void SetUp() override {
    ResetGraphGlobals();
    KitScriptBegin();
    graphs_test::OpenDrawingWindow(kWidth, kHeight, "Pen layer");
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitHardcopySetPdfFile("");
    KitWindowClose();
    KitScriptEnd();
    ResetGraphGlobals();
  }
};

TEST_F(PenLayerSheet, WindowSheetReadsWell) {
  Sheet s;
  PenPlot(1.0f, 0.0f, 1);  // a screen plot: colours defined, window cleared
  DrawSheet(s);
  const std::vector<KitPrimitive>& rec = KitDrawRecord(kKitMainWindow);

  // Tick labels: round numbers at their own ticks, none overlapping along an axis.
  {
    const AxisLabels a = SplitLabels(TickLabels(rec, s.linearAxes), s.linear);
    ExpectLinearAxis(a.x, s.linear.IntervalsX, s.linear.StepX, true, s.linear, "linear x");
    ExpectLinearAxis(a.y, s.linear.IntervalsY, s.linear.StepY, false, s.linear, "linear y");
    EXPECT_EQ(a.x.front().text, "0");
    EXPECT_EQ(a.x.back().text, "50");
  }
  {
    const AxisLabels a = SplitLabels(TickLabels(rec, s.logAxes), s.log);
    ExpectLogAxis(a.x, -1, 5, true, s.log, "log x");
    ExpectLogAxis(a.y, -1, 5, false, s.log, "log y");
    EXPECT_EQ(a.x.front().text, "0.1");
    EXPECT_EQ(a.y.back().text, "10^4");
  }

  // No two texts of the sheet overlap (the exponent and base of a power of ten are one label).
  std::vector<const KitPrimitive*> texts;
  for (const KitPrimitive& p : rec)
    if (p.kind == KitPrimitiveKind::kText) texts.push_back(&p);
  for (size_t i = 0; i < texts.size(); ++i) {
    const Box bi = TextBox(*texts[i]);
    EXPECT_GE(bi.x0, 0.0f) << texts[i]->text;
    EXPECT_LE(bi.x1, 10.0f) << texts[i]->text;
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const bool powerPair =
          j == i + 1 && texts[j]->text == "10" && texts[i]->charHeight < texts[j]->charHeight;
      if (!powerPair) {
        EXPECT_FALSE(Overlap(bi, TextBox(*texts[j])))
            << "\"" << texts[i]->text << "\" at (" << texts[i]->x1 << ", " << texts[i]->y1 << ") and \""
            << texts[j]->text << "\" at (" << texts[j]->x1 << ", " << texts[j]->y1 << ")";
      }
    }
  }

  // Twelve symbol groups, with the strokes of their shapes, each over its kind number.
  const std::vector<SymbolGroup> groups = SymbolGroups(rec);
  ASSERT_EQ(static_cast<int>(groups.size()), kSymbolKinds);
  const int strokes[kSymbolKinds] = {4, 4, 4, 2, 2, 6, 8, 6, 4, 3, 3, 3};
  for (int k = 0; k < kSymbolKinds; ++k) {
    EXPECT_EQ(groups[static_cast<size_t>(k)].lines, strokes[k]) << "kind " << k;
    const KitPrimitive* label = nullptr;
    for (size_t i = s.symbolRow; i < rec.size() && label == nullptr; ++i)
      if (rec[i].kind == KitPrimitiveKind::kText && rec[i].text == std::to_string(k)) label = &rec[i];
    ASSERT_NE(label, nullptr) << k;
    const float groupCentre = 0.5f * (groups[static_cast<size_t>(k)].x0 + groups[static_cast<size_t>(k)].x1);
    EXPECT_NEAR(TextBox(*label).cx(), groupCentre, 0.15f) << "kind " << k;
    EXPECT_LT(TextBox(*label).y1, kSymbolRowY - kSymbolHalf) << "kind " << k;
  }

  // The numbers as PlotNumber writes them.
  for (const NumberSample& n : kNumbers) EXPECT_NE(graphs_test::FindText(n.text), nullptr) << n.text;

  // In the linear frame each curve is inked in the share of its dash pattern: the
  // solid one practically whole, the broken one 3 tenths; ten triangles sit on the
  // log frame's curve.
  const LinearCurves c = MakeLinearCurves();
  const Box linearBox = FrameBox(s.linear);
  const Ink solid = InkOf(rec, kSolidColour, linearBox);
  const Ink broken = InkOf(rec, kBrokenColour, linearBox);
  EXPECT_GT(broken.lines, 50);
  EXPECT_NEAR(solid.length / PathLength(c.x, c.solid, s.linear), kDash / (kDash + kSolidGap), 1e-3f);
  EXPECT_NEAR(broken.length / PathLength(c.x, c.broken, s.linear), kDash / (kDash + kBrokenGap), 0.02f);
  EXPECT_EQ(InkOf(rec, kDataColour, FrameBox(s.log)).lines, 10 * 3);

  if (const char* dir = std::getenv("VOSTRANE_GRAPH_SHOTS"))
    graphs_test::WriteWindowPpm(std::string(dir) + "/pen_layer_sheet.ppm");
}

TEST_F(PenLayerSheet, PrintedSheetIsTheSameDrawingOnALandscapePage) {
  Sheet onScreen;
  PenPlot(1.0f, 0.0f, 1);
  DrawSheet(onScreen);
  const std::vector<KitPrimitive> screen = KitDrawRecord(kKitMainWindow);
  ASSERT_FALSE(screen.empty());
  ASSERT_EQ(screen.front().kind,
            KitPrimitiveKind::kClear);  // the screen start clears, the printer's does not

  const char* shots = std::getenv("VOSTRANE_GRAPH_SHOTS");
  const std::filesystem::path dir =
      shots ? std::filesystem::path(shots)
            : std::filesystem::temp_directory_path() / ("pen-layer-sheet-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string pdf = (dir / "pen_layer_sheet.pdf").string();
  std::filesystem::remove(pdf);
  KitHardcopySelect(1, kKitDevicePrinter);
  KitHardcopySetPdfFile(pdf);
  Sheet onPaper;
  PenPlot(0.0f, 1.0f, 1);  // the printer start
  ASSERT_TRUE(KitHardcopyActive()) << KitHardcopyError();
  DrawSheet(onPaper);
  EXPECT_EQ(IGrHardCopy("S"), 0) << KitHardcopyError();
  KitGrInit(" ");

  const std::vector<KitPrimitive>& paper = KitDrawRecord(kKitHardcopyTarget);
  ASSERT_EQ(paper.size() + 1, screen.size());
  for (size_t i = 0; i < paper.size(); ++i) {
    const KitPrimitive& on = screen[i + 1];
    EXPECT_EQ(paper[i].kind, on.kind) << i;
    EXPECT_EQ(paper[i].colour, on.colour) << i;
    EXPECT_EQ(paper[i].text, on.text) << i;
    EXPECT_FLOAT_EQ(paper[i].x1, on.x1) << i;
    EXPECT_FLOAT_EQ(paper[i].y1, on.y1) << i;
  }
  std::ifstream in(pdf, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-") << KitHardcopyError();
  // The 10 x 8 page goes on paper turned to landscape.
  if (std::filesystem::exists("/usr/bin/pdfinfo")) {
    const std::string command = "/usr/bin/pdfinfo '" + pdf + "' 2>/dev/null";
    if (FILE* p = popen(command.c_str(), "r")) {
      char line[256];
      double w = 0, h = 0;
      while (std::fgets(line, sizeof line, p)) std::sscanf(line, "Page size: %lf x %lf", &w, &h);
      pclose(p);
      EXPECT_GT(w, h) << "page " << w << " x " << h << " pts";
    }
  } else if (RunningInCi()) {
    ADD_FAILURE() << "pdfinfo is not installed";
  }
  if (!shots) std::filesystem::remove_all(dir);
}

}  // namespace
