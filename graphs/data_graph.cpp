// The data graph: frames with axes and titles, the sounding name, the page
// title, then the observed values and synthetic curves.

#include "graphs/data_graph.h"

#include <string_view>

#include "core/core_state.h"
#include "core/string_library.h"
#include "graphs/axes.h"
#include "graphs/axis_title_table.h"
#include "graphs/data_axis_scaling.h"
#include "graphs/data_graph_curves.h"
#include "graphs/graph_frame.h"
#include "graphs/graphs_state.h"
#include "graphs/grid_lines.h"
#include "graphs/pen_plot.h"
#include "graphs/plot_text.h"
#include "graphs/record_extents.h"
#include "graphs/voltage_view.h"
#include "kit/kit_draw.h"

namespace {

constexpr float kTickLimit = 0.16f;
constexpr float kPageTitleRight = 9.75f;  // page x where the page title ends
constexpr float kPageTitleHeight = 0.28f;

// A caption drawn centred without its trailing blanks (a blank caption draws nothing).
void Caption(float x, float y, float height, const AxisCaption& text, float angle) {
  PlotText(x, y, height, text.view(), angle, TrimmedLength(text.data(), static_cast<int>(text.size())));
}

struct OrdinateTitle {
  AxisCaption caption;
  float factor;
  float offset;
};

OrdinateTitle FirstOrdinateTitle(const SoundingDataHeader& h, int k) {
  const AxisTitleTableRecord& t = AxisTitleTable;
  if (VoltageViewShown(h.DataType)) return {VoltageCaption(h), 0.5f, t.OFFDATV};
  if (IsMaxMinType(h.DataType)) return {t.CLINQD, 0.5f, t.OFFDATV};
  if (IsEmConductivityType(h.DataType)) return {t.ApparentConductivityCaption, 0.6f, t.OFFDATP};
  if (k == 2 && IsAnyMtType(h.DataType)) return {t.CLPHAS, 0.6f, t.OFFDATP};
  if (k == 2) return {t.CLPFE, 0.6f, t.OFFDATP};
  return {t.CLRES, 0.5f, t.OFFDATV};
}

AxisCaption SecondOrdinateTitle(const SoundingDataHeader& h, int k) {
  const AxisTitleTableRecord& t = AxisTitleTable;
  if (VoltageViewShown(h.DataType)) return VoltageCaption(h);
  if (IsMaxMinType(h.DataType)) return t.CLINQD;
  if (IsEmConductivityType(h.DataType)) return t.ConductivityCaption;
  if (IsAnyMtType(h.DataType)) return t.CLRES;
  if (k == 2) return t.CLPHAS;
  return t.CLRES;
}

const AxisCaption& AbscissaTitle(const SoundingDataHeader& h) {
  const AxisTitleTableRecord& t = AxisTitleTable;
  const DataTypeName& d = h.DataType;
  if (IsAnyMtType(d)) return t.CLFREQ;
  if (IsMaxMinType(d)) {
    if (h.SoundingMode == 3) return t.CLHITE;
    if (h.SoundingMode == 2) return t.CLSPACE;
    return t.CLFREQ;
  }
  if (IsEmConductivityType(d)) return t.PenetrationCaption;
  if (d == "Fixed Loop TEM" || d == "Central Loop TEM" || d == "Coincident Loop TEM") return t.CLTIME;
  if (d == "Dipole-Dipole Array" || d == "Pole-Dipole Array") return t.CLNSPC;
  return t.CLSPACE;
}

// PreparedForName up to the character before its first "[" (when that is not
// the first character), else without trailing blanks.
int PageTitleLength() {
  const std::string_view name = PreparedForName.view();
  const std::size_t bracket = name.find('[');
  if (bracket != std::string_view::npos && bracket >= 1) return static_cast<int>(bracket);
  return TrimmedLength(name.data(), static_cast<int>(name.size()));
}

}  // namespace

void DrawDataGraph(DataGraphFrames& frames, SoundingRecord& s, SoundingRecord& sm, int frameArraySize,
                   int& status, bool drawLayered, bool /*drawLayeredEquivalents*/, bool drawSmooth,
                   const GridRequest* grid) {
  const AxisTitleTableRecord& t = AxisTitleTable;
  const SoundingDataHeader& h = s.D.H;
  // The main window's own, whichever window drew last: no caller has to select
  // it first (the redraws between inversion iterations come straight here).
  KitWindowSelect(ViewFlags.MainWindowNumber);
  PenPlot(1.0f, 0.0f, 1);
  if (h.PointCount <= 0) return;
  KitLineSettings(t.LineWidth, 5 * t.LineWidth);
  // Axis titles never smaller than the readable minimum.
  const float hidatv = ReadableHeight(t.HIDATV);
  const float hidath = ReadableHeight(t.HIDATH);

  const int frameCount = DrawnFrameCount(s, std::min<int>(frameArraySize, static_cast<int>(frames.size())));
  for (int k = 1; k <= frameCount; ++k) {
    GraphFrame& f = frames[static_cast<std::size_t>(k - 1)];
    f.LabelExtent = {0.0f, 0.0f, 0.0f};
    f.TickLimitOn = true;
    f.TickLimit = kTickLimit;
    PenPlot(f.OriginX, f.OriginY, -3, f);
    if (grid != nullptr) {
      // First, so that the grid lies under the axes, markers and curves.
      SetupFrameScaleX(f);
      SetupFrameScaleY(f);
      DrawGridLines(&f, grid->majorLines, grid->minorColourX, grid->minorColourY, grid->referenceLines, 1);
    }
    SetPenColour(GraphColour(9));
    DrawAxes(f);
    SetupFrameScaleX(f);
    SetupFrameScaleY(f);

    const float midX = static_cast<float>(f.IntervalsX) * 0.5f * f.LengthX;
    const float midY = static_cast<float>(f.IntervalsY) * 0.5f * f.LengthY;
    if (k == 1) {
      PlotText(midX, static_cast<float>(f.IntervalsY) * f.LengthY + 0.75f * t.HICNAME, t.HICNAME,
               h.SoundingName.view(), 0.0f, TrimmedLength(h.SoundingName.data(), 24));
    }
    if (static_cast<bool>(f.ShowTitleY)) {
      const OrdinateTitle title = FirstOrdinateTitle(h, k);
      Caption(f.LabelExtent[0] - title.factor * hidatv + title.offset, midY, hidatv, title.caption, 90.0f);
    }
    if (static_cast<bool>(f.ShowTitleY2)) {
      Caption(f.LabelExtent[1] + 0.5f * hidatv, midY - t.OFFDATV, hidatv, SecondOrdinateTitle(h, k), 90.0f);
    }
    if (static_cast<bool>(f.ShowTitleX)) {
      Caption(midX, f.LabelExtent[2] - 0.75f * hidath + t.OFFDATH, hidath, AbscissaTitle(h), 0.0f);
    }
    if (k == 1) {
      PlotTitleText(kPageTitleRight - f.OriginX, f.ClipYMax + 0.35f, kPageTitleHeight, PreparedForName.view(),
                    0.0f, PageTitleLength());
    }
  }
  DrawDataCurves(frames.data(), frameCount, s, sm, status, drawLayered, drawSmooth);
  PenPlot(0.0f, 0.0f, 3);
}
