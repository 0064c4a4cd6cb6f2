// The whole main window: data graph, its grid, model graph, its grid.

#include "graphs/redraw_graphs.h"

#include "core/settings_records.h"
#include "graphs/data_graph.h"
#include "graphs/grid_lines.h"
#include "graphs/model_graph.h"
#include "kit/kit_draw.h"

namespace {
// Colour of the minor grid lines while the minor-grid flag is on. Colour 0 is passed when the flag
// is off.
constexpr int kMinorGridColour = 13;
}  // namespace

void RedrawGraphs(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                  ModelGraphFrames& modelFrames, int& modelStatus) {
  const ViewFlagsRecord& v = ViewFlags;
  const int dataMinor = static_cast<bool>(v.LGRIDND) ? kMinorGridColour : 0;
  const int modelMinor = static_cast<bool>(v.LGRIDNM) ? kMinorGridColour : 0;
  // Equivalence ranges are asked for only when the flag is on and the record holds valid
  // equivalents. Layered and smooth are decided separately.
  const bool layeredEquivalents = static_cast<bool>(s.EquivalenceValid) && static_cast<bool>(v.LEQUIV);
  const bool smoothEquivalents =
      static_cast<bool>(sm.EquivalenceValid) && static_cast<bool>(v.ShowSmoothEquivalence);

  // The main window is selected before any drawing, so that the kit calls below go to its image.
  KitWindowSelect(v.MainWindowNumber);
  // The red line is asked for only for MT data types, whatever LREDLINE says.
  const GridRequest dataGrid{static_cast<bool>(v.LGRIDJD), dataMinor, dataMinor,
                             IsMtType(s.D.H.DataType) && static_cast<bool>(v.LREDLINE)};
  DrawDataGraph(dataFrames, s, sm, 2, modelStatus, static_cast<bool>(v.LAYERED), layeredEquivalents,
                static_cast<bool>(v.LSMOOTH) && static_cast<bool>(sm.SyntheticsValid), &dataGrid);
  // With the model on the data graph, the model is drawn over the data frames with no grid of its
  // own. The early return leaves the model frames untouched.
  if (static_cast<bool>(v.LMODONDAT)) {
    DrawModelGraph(s, sm, dataFrames, static_cast<bool>(v.LAYERED), layeredEquivalents,
                   static_cast<bool>(v.LSMOOTH), smoothEquivalents);
    return;
  }
  const GridRequest modelGrid{static_cast<bool>(v.LGRIDJM), modelMinor, modelMinor, false};
  DrawModelGraph(s, sm, modelFrames, static_cast<bool>(v.LAYERED), layeredEquivalents,
                 static_cast<bool>(v.LSMOOTH), smoothEquivalents, &modelGrid);
}
