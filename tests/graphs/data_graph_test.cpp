// The data graph as recorded primitives: frames and titles per data type, the
// page title, markers by kind, error bars, synthetic curves, TEM display, and
// records whose counts do not match their arrays.

#include "graphs/data_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "forward/penetration_depth.h"
#include "graph_fixtures.h"
#include "graphs/data_axis_scaling.h"
#include "graphs/data_graph_curves.h"
#include "graphs/graph_layout.h"
#include "graphs/graphs_state.h"
#include "graphs/plot_text.h"

namespace {

using graphs_test::CountLines;
using graphs_test::FindText;
using graphs_test::GraphRecordTest;
using graphs_test::MakeSounding;
using graphs_test::SetModel;
using graphs_test::SetSynthetics;

constexpr float kHalf = 0.03f;  // marker half-size

bool Near(float a, float b) { return std::fabs(a - b) < 2e-4f; }
bool IsLine(const KitPrimitive& p, float x1, float y1, float x2, float y2) {
  return p.kind == KitPrimitiveKind::kLine &&
         ((Near(p.x1, x1) && Near(p.y1, y1) && Near(p.x2, x2) && Near(p.y2, y2)) ||
          (Near(p.x1, x2) && Near(p.y1, y2) && Near(p.x2, x1) && Near(p.y2, y1)));
}

// The marker drawn around page point (cx, cy): "square", "diamond", "plus", "cross" or "".
std::string MarkerAt(float cx, float cy) {
  const float s = kHalf;
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (IsLine(p, cx - s, cy - s, cx + s, cy - s)) return "square";
    if (IsLine(p, cx - s, cy, cx, cy - s)) return "diamond";
    if (IsLine(p, cx - s, cy, cx + s, cy)) return "plus";
    if (IsLine(p, cx - s, cy + s, cx + s, cy - s)) return "cross";
  }
  return "";
}

float EffectivePenetrationDepthOf(const SoundingRecord& s, int i, char orientation) {
  return EffectivePenetrationDepth(s.D.TIME(i, 2), s.D.TIME(i, 3), orientation);
}

// Page position of a data point in a frame that has been drawn.
float PageX(const GraphFrame& f, float x) { return f.OriginX + DataToPageX(x, f); }
float PageY(const GraphFrame& f, float y) { return f.OriginY + DataToPageY(y, f); }

// Vertical lines through the marker at page (px, py) longer than the marker: its error bar.
std::vector<KitPrimitive> BarsAt(float px, float py) {
  std::vector<KitPrimitive> out;
  for (const KitPrimitive& p : graphs_test::Drawn()) {
    if (p.kind == KitPrimitiveKind::kLine && Near(p.x1, px) && Near(p.x2, px) &&
        std::fabs(p.y2 - p.y1) > 2.0f * kHalf + 1e-3f && std::fmin(p.y1, p.y2) < py &&
        py < std::fmax(p.y1, p.y2))
      out.push_back(p);
  }
  return out;
}

class DataGraphDrawing : public GraphRecordTest {
 protected:
  // Scales the data graph of s and draws it (layered and smooth curves as asked).
  void Draw(SoundingRecord& s, bool layered = true, bool smooth = false) {
    SCALE_Y(s, sm, data, model);
    KitDrawRecordClear();
    status = -1;
    DrawDataGraph(data, s, sm, 2, status, layered, false, smooth);
  }
  SoundingRecord sm;
  DataGraphFrames data{};
  ModelGraphFrames model{};
  int status = -1;
};

TEST_F(DataGraphDrawing, NoPointsStartsThePlotAndDrawsNothingElse) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 0, 1, 1);
  status = 77;
  KitDrawRecordClear();
  DrawDataGraph(data, s, sm, 2, status, true, false, false);
  ASSERT_EQ(graphs_test::Drawn().size(), 1u);
  EXPECT_EQ(graphs_test::Drawn()[0].kind, KitPrimitiveKind::kClear);
  EXPECT_EQ(status, 77);
}

struct TitleCase {
  const char* type;
  int values, frames, mode;
  bool voltage;
  const char* ordinate;   // frame 1's first ordinate title
  const char* ordinate2;  // frame 2's, or nullptr
  const char* abscissa;
};

TEST_F(DataGraphDrawing, TitlesFollowTheDataTypeTheFrameAndTheVoltageView) {
  const TitleCase cases[] = {
      {"Schlumberger Array", 1, 1, 0, false, "Apparent Resistivity (ohm-m)", nullptr, "Spacing (m)"},
      {"Schlumberger Array", 2, 2, 0, false, "Apparent Resistivity (ohm-m)", "IP Effect", "Spacing (m)"},
      {"Dipole-Dipole Array", 1, 1, 0, false, "Apparent Resistivity (ohm-m)", nullptr, "n-Spacing"},
      {"Magnetotelluric Data", 2, 2, 0, false, "Apparent Resistivity (ohm-m)", "Phase (deg)",
       "Frequency (Hz)"},
      {"Horizontal Coplanar", 2, 1, 1, false, "In-Phase & Quadrature (%)", nullptr, "Frequency (Hz)"},
      {"Vertical Coplanar", 2, 1, 2, false, "In-Phase & Quadrature (%)", nullptr, "Spacing (m)"},
      {"Vertical Coaxial", 2, 1, 3, false, "In-Phase & Quadrature (%)", nullptr, "Height (m)"},
      {"EM Conductivity Data", 2, 1, 1, false, "Apparent Conductivity (mS/m)", nullptr,
       "Effective Penetration (m)"},
      {"Central Loop TEM", 1, 1, 0, false, "Apparent Resistivity (ohm-m)", nullptr, "Time (ms)"},
      {"Fixed Loop Radial H", 1, 1, 0, false, "Apparent Resistivity (ohm-m)", nullptr, "Spacing (m)"},
      {"Central Loop TEM", 1, 1, 0, true, "Received Voltage", nullptr, "Time (ms)"},  // no unit named
      // The voltage view is a TEM loop sounding's: every other type keeps its own titles.
      {"Schlumberger Array", 1, 1, 0, true, "Apparent Resistivity (ohm-m)", nullptr, "Spacing (m)"},
      {"Schlumberger Array", 2, 2, 0, true, "Apparent Resistivity (ohm-m)", "IP Effect", "Spacing (m)"},
      {"Magnetotelluric Data", 2, 2, 0, true, "Apparent Resistivity (ohm-m)", "Phase (deg)",
       "Frequency (Hz)"},
      {"Vertical Coaxial", 2, 1, 3, true, "In-Phase & Quadrature (%)", nullptr, "Height (m)"},
      {"Fixed Loop Radial H", 1, 1, 0, true, "Apparent Resistivity (ohm-m)", nullptr, "Spacing (m)"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(std::string(c.type) + (c.voltage ? " voltage" : ""));
    ViewFlags.ShowVoltage = c.voltage;
    SoundingRecord s = MakeSounding(c.type, 6, c.values, c.frames, 3);
    s.D.H.SoundingMode = c.mode;
    if (c.frames == 2) s.D.LOGDAT(2) = false;
    Draw(s);
    std::vector<std::string> vertical;
    std::vector<std::string> horizontal;
    for (const KitPrimitive& p : graphs_test::DrawnTexts()) {
      if (p.text.size() < 4) continue;  // tick labels
      (p.angle == 90.0f ? vertical : horizontal).push_back(p.text);
    }
    ASSERT_GE(vertical.size(), 1u);
    EXPECT_EQ(vertical[0], c.ordinate);
    if (c.ordinate2 != nullptr) {
      ASSERT_EQ(vertical.size(), 2u);
      EXPECT_EQ(vertical[1], c.ordinate2);
    } else {
      EXPECT_EQ(vertical.size(), 1u);
    }
    int abscissaTitles = 0;
    for (const std::string& t : horizontal) abscissaTitles += t == c.abscissa;
    EXPECT_EQ(abscissaTitles, 1);  // with two frames under the lower frame only
  }
}

// The voltage view's caption, as first and as second ordinate title: while
// CLVOLT holds the table's default, or the caption earlier versions kept in the
// settings file, the default names the sounding's voltage unit (cleaned of
// non-printing characters, without the parentheses a file gives it); a caption
// of the user's own is drawn as it stands.
TEST_F(DataGraphDrawing, VoltageCaptionNamesTheSoundingsUnitUnlessTheUserSetIt) {
  struct Case {
    const char* units;   // VoltageUnits
    const char* clvolt;  // the caption table's, nullptr: its default
    const char* drawn;
  };
  const Case cases[] = {
      {"V/Amp", nullptr, "Received Voltage (V/Amp)"},
      {"uV/Amp", nullptr, "Received Voltage (uV/Amp)"},
      {"nV/Am**2", nullptr, "Received Voltage (nV/Am**2)"},
      {"nV/m**2", nullptr, "Received Voltage (nV/m**2)"},
      {"(Uv/aMP)", nullptr, "Received Voltage (Uv/aMP)"},
      {"(nV/A-m^2)", nullptr, "Received Voltage (nV/A-m^2)"},
      {"(nT/sec)", nullptr, "Received Voltage (nT/sec)"},
      {"uV\tAmp", nullptr, "Received Voltage (uV Amp)"},
      {"", nullptr, "Received Voltage"},
      {"(Uv/aMP)", "Received Voltage (nv/A-m**2)", "Received Voltage (Uv/aMP)"},
      {"(Uv/aMP)", "Voltage (mV/A)", "Voltage (mV/A)"},
      {"V/Amp", "Received Voltage (nV/A-m**2)", "Received Voltage (nV/A-m**2)"},
  };
  ViewFlags.ShowVoltage = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.units) + " / " + (c.clvolt ? c.clvolt : "default"));
    AxisTitleTable.CLVOLT = c.clvolt ? AxisCaption(c.clvolt) : AxisTitleTableRecord{}.CLVOLT;
    SoundingRecord s = MakeSounding("Central Loop TEM", 6, 1, 1);
    s.D.H.VoltageUnits = c.units;
    SCALE_Y(s, sm, data, model);
    data[0].ShowTitleY2 = true;
    KitDrawRecordClear();
    DrawDataGraph(data, s, sm, 2, status, true, false, false);
    std::vector<std::string> vertical;
    for (const KitPrimitive& p : graphs_test::DrawnTexts())
      if (p.angle == 90.0f && p.text.size() >= 4) vertical.push_back(p.text);
    EXPECT_EQ(vertical, (std::vector<std::string>{c.drawn, c.drawn}));
  }
}

TEST_F(DataGraphDrawing, TitlesArePlacedFromTheLabelExtentsAndOffsets) {
  AxisTitleTable.OFFDATP = 0.1f;
  AxisTitleTable.OFFDATH = -0.05f;
  SoundingRecord s = MakeSounding("EM Conductivity Data", 6, 2, 1, 3);
  Draw(s);
  const GraphFrame& f = data[0];
  const KitPrimitive* y = FindText("Apparent Conductivity (mS/m)");
  ASSERT_NE(y, nullptr);
  // Titles are never lower than the readable minimum.
  const float hv = ReadableHeight(AxisTitleTable.HIDATV);
  const float hh = ReadableHeight(AxisTitleTable.HIDATH);
  EXPECT_NEAR(y->x1, f.OriginX + f.LabelExtent[0] - 0.6f * hv + 0.1f, 1e-4f);
  EXPECT_NEAR(y->y1, f.OriginY + static_cast<float>(f.IntervalsY) * 0.5f * f.LengthY, 1e-4f);
  EXPECT_EQ(y->justify, 1);
  const KitPrimitive* x = FindText("Effective Penetration (m)");
  ASSERT_NE(x, nullptr);
  EXPECT_NEAR(x->y1, f.OriginY + f.LabelExtent[2] - 0.75f * hh - 0.05f, 1e-4f);
  const KitPrimitive* name = FindText("Test Sounding");
  ASSERT_NE(name, nullptr);
  EXPECT_NEAR(name->x1, f.OriginX + static_cast<float>(f.IntervalsX) * 0.5f * f.LengthX, 1e-4f);
  EXPECT_NEAR(name->y1, f.OriginY + static_cast<float>(f.IntervalsY) * f.LengthY + 0.75f * 0.27f, 1e-4f);
  EXPECT_FLOAT_EQ(f.TickLimit, 0.16f);
  EXPECT_TRUE(static_cast<bool>(f.TickLimitOn));
}

TEST_F(DataGraphDrawing, PageTitleEndsAtTheRightEdgeAndStopsBeforeABracket) {
  struct Case {
    const char* name;
    const char* drawn;  // nullptr: no page title
  };
  const Case cases[] = {{"Survey Office [internal]", "Survey Office "},
                        {"[Field] Survey Office", "[Field] Survey Office"},
                        {"Plain Name", "Plain Name"},
                        {"", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PreparedForName = c.name;
    SoundingRecord s = MakeSounding("Schlumberger Array", 6, 1, 1);
    Draw(s);
    const KitPrimitive* title = nullptr;
    for (const KitPrimitive& p : graphs_test::Drawn())
      if (p.kind == KitPrimitiveKind::kText && p.justify == 2 && p.x1 > 9.0f) title = &p;  // not a tick label
    if (c.drawn == nullptr) {
      EXPECT_EQ(title, nullptr);
      continue;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, c.drawn);
    EXPECT_NEAR(title->x1, 9.75f, 1e-4f);
    EXPECT_NEAR(title->y1, data[0].OriginY + data[0].ClipYMax + 0.35f, 1e-4f);
  }
}

TEST_F(DataGraphDrawing, MarkersShowNegativeMaskedAndMissingValues) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 7, 1, 1);  // abscissae 1, 2, 4, ... 64
  s.D.VOLTS(2, 1) = -100.0f;
  s.D.LMASK(3, 1) = true;
  s.D.VOLTS(4, 1) = 1e10f;        // drawn (the value is not above 1e10)
  s.D.VOLTS(5, 1) = kEmptyValue;  // an empty cell
  s.D.VOLTS(6, 1) = 0.0f;         // far below a log axis
  s.D.VOLTS(7, 1) = 1000.0f;
  s.D.H.UseMasks = true;
  Draw(s);
  EXPECT_EQ(status, 0);
  const GraphFrame& f = data[0];
  auto at = [&](int i) { return MarkerAt(PageX(f, s.D.TIME(i, 1)), PageY(f, std::fabs(s.D.VOLTS(i, 1)))); };
  EXPECT_EQ(at(1), "square");
  EXPECT_EQ(at(2), "diamond");  // placed by its magnitude
  EXPECT_EQ(at(3), "cross");
  EXPECT_EQ(at(4), "square");
  EXPECT_EQ(MarkerAt(PageX(f, 16.0f), PageY(f, 100.0f)), "");
  EXPECT_EQ(at(7), "square");
  EXPECT_EQ(data[0].MarkerKind, 0);
  // Without UseMasks the masked point is an ordinary one.
  s.D.H.UseMasks = false;
  Draw(s);
  EXPECT_EQ(at(3), "square");
}

TEST_F(DataGraphDrawing, MarkerKindsOfTwoComponentTypes) {
  // MaxMin: in-phase squares, quadrature plus signs, negative values diamonds.
  SoundingRecord mm = MakeSounding("Horizontal Coplanar", 3, 2, 1, 3);
  for (int i = 1; i <= 3; ++i) mm.D.VOLTS(i, 2) = 10.0f;
  mm.D.VOLTS(3, 2) = -10.0f;
  Draw(mm);
  const GraphFrame& f = data[0];
  EXPECT_EQ(MarkerAt(PageX(f, 1.0f), PageY(f, 100.0f)), "square");
  EXPECT_EQ(MarkerAt(PageX(f, 1.0f), PageY(f, 10.0f)), "plus");
  EXPECT_EQ(MarkerAt(PageX(f, 4.0f), PageY(f, 10.0f)), "diamond");

  // The MT preview type: xy, yx and invariant as square, diamond and plus in both frames.
  SoundingRecord mt = MakeSounding("MT Data xy, yx, inv.", 2, 6, 2);
  for (int i = 1; i <= 2; ++i) {
    mt.D.VOLTS(i, 1) = 10.0f;
    mt.D.VOLTS(i, 3) = 100.0f;
    mt.D.VOLTS(i, 5) = 1000.0f;
    mt.D.VOLTS(i, 2) = 10.0f;
    mt.D.VOLTS(i, 4) = 40.0f;
    mt.D.VOLTS(i, 6) = 70.0f;
  }
  for (int j : {2, 4, 6}) mt.D.LOGDAT(j) = false;
  mt.D.VOLTS(2, 3) = -100.0f;  // negative: keeps its column's symbol
  // The MT imports scale and place their preview frames themselves.
  int st = 0;
  ScaleAbscissaAxis(data[0], mt, mt);
  ScaleOrdinateAxis(data[0], mt, mt, 1, 5, 2, st);
  data[1] = data[0];
  ScaleOrdinateAxis(data[1], mt, mt, 2, 6, 2, st);
  data[1].LogY = false;
  for (GraphFrame& g : data) {
    g.OriginX = 1.25f;
    g.LengthX = 5.0f / static_cast<float>(g.IntervalsX);
  }
  data[0].OriginY = 3.25f;
  data[0].LengthY = 4.0f / static_cast<float>(data[0].IntervalsY);
  data[1].OriginY = 1.25f;
  data[1].LengthY = 2.0f / static_cast<float>(data[1].IntervalsY);
  KitDrawRecordClear();
  DrawDataGraph(data, mt, mt, 2, status, false, false, false);
  const GraphFrame& f1 = data[0];
  const GraphFrame& f2 = data[1];
  EXPECT_EQ(MarkerAt(PageX(f1, 1.0f), PageY(f1, 10.0f)), "square");
  EXPECT_EQ(MarkerAt(PageX(f1, 1.0f), PageY(f1, 100.0f)), "diamond");
  EXPECT_EQ(MarkerAt(PageX(f1, 2.0f), PageY(f1, 100.0f)), "diamond");
  EXPECT_EQ(MarkerAt(PageX(f1, 1.0f), PageY(f1, 1000.0f)), "plus");
  EXPECT_EQ(MarkerAt(PageX(f2, 1.0f), PageY(f2, 10.0f)), "square");
  EXPECT_EQ(MarkerAt(PageX(f2, 1.0f), PageY(f2, 40.0f)), "diamond");
  EXPECT_EQ(MarkerAt(PageX(f2, 1.0f), PageY(f2, 70.0f)), "plus");
}

TEST_F(DataGraphDrawing, EmConductivityOfHorizontalDipolesHidesOrdinaryVerticalReadings) {
  SoundingRecord s = MakeSounding("EM Conductivity Data", 3, 2, 1, 3);
  for (int i = 1; i <= 3; ++i) {
    s.D.TIME(i, 2) = 10.0f * static_cast<float>(i);
    s.D.TIME(i, 3) = 0.0f;
    s.D.VOLTS(i, 1) = 60.0f;
    s.D.VOLTS(i, 2) = 50.0f;
  }
  s.D.VOLTS(2, 2) = -50.0f;
  s.D.LMASK(3, 2) = true;
  s.D.H.UseMasks = true;
  s.D.H.SoundingMode = 2;
  ASSERT_EQ(s.D.KCALC.allocate(2), 0);
  s.D.KCALC(1) = 2;
  s.D.KCALC(2) = 12;
  Draw(s);
  const GraphFrame& f = data[0];
  auto depthV = [&](int i) { return PageX(f, EffectivePenetrationDepthOf(s, i, 'V')); };
  EXPECT_EQ(MarkerAt(depthV(1), PageY(f, 50.0f)), "");
  EXPECT_EQ(MarkerAt(depthV(2), PageY(f, 50.0f)), "diamond");
  EXPECT_EQ(MarkerAt(depthV(3), PageY(f, 50.0f)), "cross");
  EXPECT_EQ(MarkerAt(PageX(f, EffectivePenetrationDepthOf(s, 1, 'H')), PageY(f, 60.0f)), "square");
  EXPECT_GT(CountLines(12), 0);  // the second column's markers in KCALC(2)
}

TEST_F(DataGraphDrawing, ErrorBarsArePercentOnALogAxisAndCutAtTheFrame) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 4, 1, 1);  // 1, 2, 4, 8
  s.D.VOLTS(1, 1) = 2.0f;
  s.D.VOLTS(4, 1) = 2000.0f;  // 10^0 .. 10^4: 1.5 inches per decade
  s.D.UVOLTS(2, 1) = 10.0f;
  s.D.UVOLTS(3, 1) = 3.0f;
  s.D.UVOLTS(4, 1) = 500.0f;
  Draw(s);
  const GraphFrame& f = data[0];
  ASSERT_FLOAT_EQ(f.LengthY, 1.5f);
  EXPECT_NEAR(ErrorBarHalfLength(10.0f, f), std::log10(1.1f) * 1.5f, 1e-6f);  // about 0.062
  const std::vector<KitPrimitive> bar = BarsAt(PageX(f, 2.0f), PageY(f, 100.0f));
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_NEAR(std::fabs(bar[0].y2 - bar[0].y1), 2.0f * std::log10(1.1f) * 1.5f, 1e-4f);
  EXPECT_TRUE(BarsAt(PageX(f, 4.0f), PageY(f, 100.0f)).empty());  // 3 percent: about 0.019 inch, no bar
  const std::vector<KitPrimitive> cut = BarsAt(PageX(f, 8.0f), PageY(f, 2000.0f));
  ASSERT_EQ(cut.size(), 1u);
  EXPECT_NEAR(std::fmax(cut[0].y1, cut[0].y2), f.OriginY + f.ClipYMax, 1e-4f);
  // On a linear axis the error is in the axis unit.
  GraphFrame lin;
  lin.ScaleY = 0.05f;
  EXPECT_FLOAT_EQ(ErrorBarHalfLength(2.0f, lin), 0.1f);
}

TEST_F(DataGraphDrawing, SyntheticCurvesBySweepAndModel) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 6, 1, 1);
  s.D.KCALC(1) = 12;
  Draw(s);
  EXPECT_EQ(CountLines(GraphColour(2)), 0);
  const int markersOnly = CountLines(12);

  SetSynthetics(s, 80.0f);
  s.SVOLT(3, 1) = kEmptyValue;  // breaks the curve
  CopyDataPartToSmooth(s, sm);
  SetSynthetics(sm, 120.0f);
  Draw(s, true, true);
  EXPECT_EQ(status, 0);
  // Layered curve: points 1-2 and 4-6, three segments in the sweep colour.
  EXPECT_EQ(CountLines(12) - markersOnly, 3);
  EXPECT_EQ(CountLines(GraphColour(2)), 5);  // the smooth curve: five segments
  Draw(s, false, true);
  EXPECT_EQ(CountLines(12), markersOnly);
}

TEST_F(DataGraphDrawing, TemSweepsInTheirColoursAsResistivityOrVoltage) {
  SoundingRecord s = MakeSounding("Central Loop TEM", 9, 1, 1);
  s.D.H.SweepCount = 3;
  ASSERT_EQ(AllocateDataArrays(s.D), 0);
  s.D.H.LoopSize = {100.0f, 100.0f};
  s.D.LOGDAT(1) = true;
  const int colours[3] = {5, 10, 12};  // none of them the axes' colour
  for (int j = 1; j <= 3; ++j) {
    s.D.NSET(j) = 3 * j;
    s.D.KCALC(j) = colours[j - 1];
    s.D.NTURNS(j) = 1;
    s.D.AMPS(j) = 1.0f;
  }
  for (int i = 1; i <= 9; ++i) {
    s.D.TIME(i, 1) = 0.01f * static_cast<float>(i);
    s.D.VOLTS(i, 1) = 1e4f / static_cast<float>(i * i * i);
  }
  SetSynthetics(s, 0.0f);
  for (int i = 1; i <= 9; ++i) s.SVOLT(i, 1) = s.D.VOLTS(i, 1) * 1.1f;
  Draw(s);
  EXPECT_EQ(status, 0);
  // Per sweep three squares (four lines each) and a curve of two segments: no
  // line joins one sweep to the next.
  for (int c : colours) EXPECT_EQ(CountLines(c), 3 * 4 + 2) << c;
  ASSERT_NE(FindText("Apparent Resistivity (ohm-m)"), nullptr);

  ViewFlags.ShowVoltage = true;
  s.D.H.VoltageUnits = "(Uv/aMP)";
  Draw(s);
  EXPECT_NE(FindText("Received Voltage (Uv/aMP)"), nullptr);
  const GraphFrame& v = data[0];
  EXPECT_EQ(MarkerAt(PageX(v, 0.01f), PageY(v, 1e4f)), "square");
}

// Observed points of column c of s whose marker is drawn in frame f.
int MarkersDrawn(const GraphFrame& f, const SoundingRecord& s, int c) {
  int n = 0;
  for (int i = 1; i <= s.D.H.PointCount; ++i)
    n += !MarkerAt(PageX(f, s.D.TIME(i, 1)), PageY(f, std::fabs(s.D.VOLTS(i, c)))).empty();
  return n;
}

// Whether a square is drawn centred at page x cx, at any height.
bool SquareAtX(float cx) {
  for (const KitPrimitive& p : graphs_test::Drawn())
    if (p.kind == KitPrimitiveKind::kLine && Near(p.y1, p.y2) && Near(std::fmin(p.x1, p.x2), cx - kHalf) &&
        Near(std::fmax(p.x1, p.x2), cx + kHalf))
      return true;
  return false;
}

TEST_F(DataGraphDrawing, WholeDecadeSoundingsDrawEveryMarkerOnTheirAutomaticAxes) {
  // MT frequencies 100 .. 1 Hz: the axis runs leftward from 1 Hz at the frame's right
  // edge to 1000 Hz; the resistivity and the phase of 1 Hz lie on that edge.
  SoundingRecord mt = MakeSounding("Magnetotelluric Data", 5, 2, 2);
  const float hz[] = {100, 30, 10, 3, 1};
  for (int i = 1; i <= 5; ++i) {
    mt.D.TIME(i, 1) = hz[i - 1];
    mt.D.VOLTS(i, 1) = 100.0f + 50.0f * static_cast<float>(i);
    mt.D.VOLTS(i, 2) = 40.0f + 5.0f * static_cast<float>(i);
  }
  mt.D.LOGDAT(2) = false;
  Draw(mt);
  ASSERT_LT(data[0].LengthX, 0.0f);
  ASSERT_EQ(data[0].FirstDecadeX, 0);
  ASSERT_EQ(data[0].IntervalsX, 3);
  EXPECT_EQ(MarkersDrawn(data[0], mt, 1), 5);
  EXPECT_EQ(MarkersDrawn(data[1], mt, 2), 5);
  // With the frames kept, 0.99 Hz lies just beyond that edge: no marker.
  mt.D.TIME(5, 1) = 0.99f;
  DrawDataGraph(data, mt, sm, 2, status, true, false, false);
  EXPECT_EQ(MarkersDrawn(data[0], mt, 1), 4);
  EXPECT_EQ(MarkersDrawn(data[1], mt, 2), 4);

  // DC soundings whose first and last spacings and resistivities are whole decades:
  // the first spacing lies on the left edge, the least resistivity on the bottom edge.
  struct Dc {
    std::vector<float> spacing, rho;
  };
  const Dc soundings[] = {{{1, 2.15f, 4.64f, 10, 21.5f, 46.4f, 100}, {10, 20, 50, 100, 200, 500, 1000}},
                          {{10, 31.6f, 100, 316, 1000}, {1000, 300, 100, 30, 10}}};
  for (const Dc& d : soundings) {
    const int n = static_cast<int>(d.spacing.size());
    SCOPED_TRACE(n);
    SoundingRecord dc = MakeSounding("Schlumberger Array", n, 1, 1);
    for (int i = 1; i <= n; ++i) {
      dc.D.TIME(i, 1) = d.spacing[static_cast<std::size_t>(i - 1)];
      dc.D.VOLTS(i, 1) = d.rho[static_cast<std::size_t>(i - 1)];
    }
    Draw(dc);
    EXPECT_EQ(MarkersDrawn(data[0], dc, 1), n);
  }
}

// A linear axis of the frame, as View Properties sets it; the frame keeps its page length.
void SetLinearAxisX(GraphFrame& f, float start, float step, int n) {
  const float total = static_cast<float>(f.IntervalsX) * f.LengthX;
  f.LogX = false;
  f.StartX = start;
  f.StepX = step;
  f.IntervalsX = n;
  f.FirstDecadeX = 5;
  f.LengthX = total / static_cast<float>(n);
}
void SetLinearAxisY(GraphFrame& f, float start, float step, int n) {
  const float total = static_cast<float>(f.IntervalsY) * f.LengthY;
  f.LogY = false;
  f.StartY = start;
  f.StepY = step;
  f.IntervalsY = n;
  f.FirstDecadeY = 5;
  f.LengthY = total / static_cast<float>(n);
}

TEST_F(DataGraphDrawing, AValueOnAnAxisEndIsDrawnOnEveryGraphKindAndOneJustBeyondIsNot) {
  struct Case {
    const char* name;
    const char* type;
    int values, frames, mode;
    bool linearTime;
    void (*fill)(SoundingRecord&);   // values; point `point` on an end of its frame
    void (*axes)(DataGraphFrames&);  // View Properties, or nullptr: the automatic axes
    int point, column, frame;
    bool onX;       // the abscissa is on the end (else the value)
    float outside;  // the abscissa or value just beyond that end
  };
  const Case cases[] = {
      {"DC/IP: IP on the top of a View Properties axis", "Schlumberger Array", 2, 2, 0, false,
       [](SoundingRecord& s) {
         s.D.LOGDAT(2) = false;
         for (int i = 1; i <= 5; ++i) s.D.VOLTS(i, 2) = 10.0f * static_cast<float>(i - 1);
       },
       [](DataGraphFrames& d) { SetLinearAxisY(d[1], 0.0f, 10.0f, 4); }, 5, 2, 2, false, 40.5f},
      {"MaxMin: in-phase on the bottom of a View Properties axis", "Horizontal Coplanar", 2, 1, 1, false,
       [](SoundingRecord& s) {
         s.D.LOGDAT(1) = false;
         s.D.LOGDAT(2) = false;
         for (int i = 1; i <= 5; ++i) {
           s.D.VOLTS(i, 1) = -20.0f + 5.0f * static_cast<float>(i - 1);
           s.D.VOLTS(i, 2) = static_cast<float>(i);
         }
       },
       [](DataGraphFrames& d) { SetLinearAxisY(d[0], -20.0f, 10.0f, 4); }, 1, 1, 1, false, -20.3f},
      {"EM conductivity: on the bottom decade of the automatic axis", "EM Conductivity Data", 2, 1, 1, false,
       [](SoundingRecord& s) {
         for (int i = 1; i <= 5; ++i) {
           s.D.TIME(i, 2) = 10.0f * static_cast<float>(i);
           s.D.TIME(i, 3) = 0.0f;
           s.D.VOLTS(i, 1) = 10.0f * static_cast<float>(i);
           s.D.VOLTS(i, 2) = 15.0f * static_cast<float>(i);
         }
       },
       nullptr, 1, 1, 1, false, 9.9f},
      {"TEM: the first gate on the automatic axis's first decade", "Central Loop TEM", 1, 1, 0, false,
       [](SoundingRecord& s) {
         s.D.H.LoopSize = {100.0f, 100.0f};
         for (int i = 1; i <= 5; ++i) s.D.VOLTS(i, 1) = 1e4f / static_cast<float>(i * i * i);
       },
       nullptr, 1, 1, 1, true, 0.99f},
      // 100000 steps from 0: the page transform rounds the far end past the clip box.
      {"TEM: the last gate on the end of a View Properties linear time axis", "Central Loop TEM", 1, 1, 0,
       true,
       [](SoundingRecord& s) {
         s.D.H.LoopSize = {100.0f, 100.0f};
         for (int i = 1; i <= 5; ++i) {
           s.D.TIME(i, 1) = 10000.0f + 0.1f * static_cast<float>(i - 1);
           s.D.VOLTS(i, 1) = 1e4f / static_cast<float>(i * i * i);
         }
         s.D.TIME(5, 1) = 10000.4f;
       },
       [](DataGraphFrames& d) { SetLinearAxisX(d[0], 10000.0f, 0.1f, 4); }, 5, 1, 1, true, 10000.45f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    graphs_test::ResetGraphGlobals();
    ViewFlags.LinearTimeScale = c.linearTime;
    SoundingRecord s = MakeSounding(c.type, 5, c.values, c.frames, 3);
    s.D.H.SoundingMode = c.mode;
    c.fill(s);
    SCALE_Y(s, sm, data, model);
    if (c.axes != nullptr) c.axes(data);
    const GraphFrame& f = data[static_cast<std::size_t>(c.frame - 1)];
    const bool em = IsEmConductivityType(s.D.H.DataType);
    const bool tem = IsTemType(s.D.H.DataType);  // drawn as apparent resistivity: found by x alone
    auto drawn = [&]() {
      KitDrawRecordClear();
      DrawDataGraph(data, s, sm, 2, status, true, false, false);
      const float x = em ? EffectivePenetrationDepthOf(s, c.point, 'H') : s.D.TIME(c.point, 1);
      if (tem) return SquareAtX(PageX(f, x));
      const float v = s.D.VOLTS(c.point, c.column);
      return !MarkerAt(PageX(f, x), PageY(f, static_cast<bool>(f.LogY) ? std::fabs(v) : v)).empty();
    };
    EXPECT_TRUE(drawn());
    (c.onX ? s.D.TIME(c.point, 1) : s.D.VOLTS(c.point, c.column)) = c.outside;
    EXPECT_FALSE(drawn());
  }
}

TEST_F(DataGraphDrawing, CountsThatDoNotMatchTheArraysAreClamped) {
  SoundingRecord s = MakeSounding("Schlumberger Array", 5, 1, 1);
  Draw(s);
  s.D.H.FrameCount = 3;      // more frames than the graph has
  s.D.NSET(1) = 40;          // a sweep beyond the points
  s.SyntheticsValid = true;  // without SVOLT
  s.D.H.SweepCount = 4;      // more sweeps than NSET holds
  s.D.KCALC.deallocate();    // no colours
  status = -1;
  DrawDataGraph(data, s, sm, 2, status, true, false, true);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(MarkerAt(PageX(data[0], 1.0f), PageY(data[0], 100.0f)), "square");

  // One value column drawn into two frames: the second frame stays empty.
  SoundingRecord one = MakeSounding("Schlumberger Array", 5, 1, 2);
  Draw(one);
  EXPECT_EQ(status, 0);
}

}  // namespace
