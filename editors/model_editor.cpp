#include "editors/model_editor.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/ui/grid_cells.h"
#include "core/ui/messages.h"
#include "editors/editors_state.h"
#include "forward/forward_contract.h"
#include "forward/select_forward.h"
#include "graphs/data_graph.h"
#include "graphs/graph_layout.h"
#include "graphs/model_axis_scaling.h"
#include "graphs/model_graph.h"
#include "graphs/redraw_graphs.h"
#include "graphs/rubber_lines.h"
#include "inversion/inversion_iteration.h"
#include "inversion/inversion_state.h"
#include "inversion/invert_iterations.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_focus.h"
#include "kit/kit_grid.h"
#include "resources/dialogs_model_ids.h"
#include "resources/status_bar_parts.h"

void DrawRubberBand(int x1, int y1, int x2, int y2, int x3, int y3) {
  DrawRubberBend(x1, y1, x2, y2, x3, y3);
}

namespace {

// The feedback line of mouse moves over the main window: P1 has no anchor while x1 is 0.
struct RubberBandState {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  bool shown = false;
  void Draw() const { DrawRubberBand(x1, y1, x2, y2, x3, y3); }
};

// One opening of the editor: the records it works on and its own words.
struct EditorSession {
  SoundingRecord& s;
  SoundingRecord& sm;
  DataGraphFrames& dataFrames;
  ModelGraphFrames& modelFrames;
  const InversionControl& control;
  bool showSmooth;
  Logical& cancelled;
  ModelGridLayout g;
  int mode = 0;
  bool stored = false;  // a calculation button has replaced the model
  RubberBandState band;
  // The last derived value beyond single precision the user was told of (its
  // message and the typed value): leaving the cell unchanged tells no more.
  std::string toldBeyond = {};
  // "Thick", "Depth" and "Elev" as the editor last left them: only a cell the user
  // typed (its value differs) gives the others again.
  ModelDepthColumnsRecord kept = {};
};

void Trace(int status) {
  if (status != 0 && InversionHooks.TraceModelStatus) InversionHooks.TraceModelStatus(status);
}

// The redraw of the calculation buttons: data graph, then the model graph, no grid lines.
void DrawAfterCalculation(EditorSession& e) {
  int& status = ModelEditorRun.Status;
  KitWindowSelect(kKitMainWindow);
  DrawDataGraph(e.dataFrames, e.s, e.sm, 2, status, true, false, false);
  DrawModelGraph(e.s, e.sm, static_cast<bool>(ViewFlags.LMODONDAT) ? e.dataFrames : e.modelFrames, true,
                 false, e.showSmooth, false);
}

// The fit of the run just made; blank when no figure rates its synthetic.
void ShowMisfit(const EditorSession& e) {
  WDialogSelect(e.g.dialog);
  if (MisfitRated(e.s)) {
    WDialogPutReal(kFieldModelFittingError, e.s.PercentMisfit);
  } else {
    WDialogPutString(kFieldModelFittingError, "");
  }
}

// Forward, One Iteration and More Iterations.
void Calculate(EditorSession& e, int button) {
  int& status = ModelEditorRun.Status;
  status = 0;  // this button's run: an earlier run's failure is not its own
  WDialogSelect(e.g.dialog);
  StoreModelGrid(e.s, e.cancelled);
  if (static_cast<bool>(e.cancelled)) return;
  e.stored = true;
  e.cancelled = false;
  WDialogFieldState(kButtonCancel, 3);
  const ForwardModel forward = SelectForwardModel(e.s);
  if (button == kModelButtonForward) {
    DropInversionResults(e.s);
    forward(e.s);
    ShowMisfit(e);
    DrawAfterCalculation(e);
    Trace(status);
    return;
  }
  WCursorShape(1);
  DropEquivalenceResults(e.s);
  if (button == kModelButtonOneIteration) {
    InversionIteration(e.s, forward, e.mode, status);
    WDialogSelect(e.g.dialog);
  } else {
    InvertIterations(e.s, forward, e.control, e.mode, status, kStatusPartLayeredMisfit, e.cancelled);
  }
  if (button == kModelButtonMoreIterations || status == 0) {
    AutoscaleModelGraph(e.modelFrames, e.s, false, true);
    if (e.showSmooth) AutoscaleModelGraph(e.modelFrames, e.sm, false, false);
  }
  if (status != 0) {
    Trace(status);
  } else {
    LayoutGraphFramesDefault(e.modelFrames, e.s.M.ValuesPerLayer);
    ViewFlags.LAYERED = true;
    ShowMisfit(e);
    DrawAfterCalculation(e);
    Trace(status);
  }
  WDialogSelect(e.g.dialog);
  FillModelGrid(e.s);
  WCursorShape(0);
}

void MoveBand(RubberBandState& b, int x, int y) {
  if (b.shown) b.Draw();
  if (b.x1 == 0) {
    b.x1 = 0;
    b.y1 = y;
    b.x2 = x / 2;
    b.y2 = y;
  } else {
    b.y2 = y;
  }
  b.x3 = x;
  b.y3 = y;
  b.Draw();
  b.shown = true;
}

void StatusBar(const SoundingRecord& s) {
  KitStatusBarText(kStatusPartLayers, FormatIWidened(s.M.LayerCount, 3) + " Layers");
  KitStatusBarText(kStatusPartLayeredMisfit,
                   MisfitRated(s) ? RunningMisfitText(s.PercentMisfit) : std::string(20, ' '));
}

// The editor active with the keyboard in the grid's current cell: where it opens, and
// after each of its buttons (else the button clicked would take the next key typed, and
// Return would press it).
void ReturnToModelGrid(const EditorSession& e) {
  WDialogSelect(e.g.dialog);
  KitGridFocusCell(e.g.grid, KitInfoGrid(e.g.grid, kKitGridCurrentColumn),
                   KitInfoGrid(e.g.grid, kKitGridCurrentRow));
}

void Open(EditorSession& e) {
  const SoundingRecord& s = e.s;
  WDialogLoad(e.g.dialog);
  WDialogSelect(e.g.dialog);
  WDialogPutString(kFieldModelLengthUnits, s.D.H.LengthUnits.view());
  if (MisfitRated(s)) WDialogPutReal(kFieldModelFittingError, s.PercentMisfit);
  WDialogPutReal(kFieldModelSurfaceElevation, s.D.H.Elevation);
  WDialogPutCheckBox(kFieldModelUseDepths, static_cast<bool>(s.M.DepthsGiven) ? 1 : 0);
  const bool conductivity = s.D.H.DataType == "EM Conductivity Data";
  if (e.g.grid == kFieldModelGrid) WGridLabelColumn(e.g.grid, 2, conductivity ? "Sigma" : "Rho");
  WDialogTitle(conductivity ? "Conductivity Model" : "Resistivity Model");
  FirstFillModelGrid(s);
  KeepModelDepthColumns(s, e.kept);
  WDialogShow(WindowGeometry.DialogX, WindowGeometry.DialogY, e.g.grid, kKitSemiModeless);
  const int column = KitInfoGrid(e.g.grid, 4);
  if (column <= 1 || column > e.g.boundaryFix)
    WGridSetCell(e.g.grid, 2, std::max(KitInfoGrid(e.g.grid, 5), 1));
  ReturnToModelGrid(e);
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);
}

void Close(const EditorSession& e) {
  KitMessageEnable(kKitFieldChanged, 0);
  WDialogSelect(e.g.dialog);
  WindowGeometry.DialogX = KitInfoDialog(6);
  WindowGeometry.DialogY = KitInfoDialog(7);
  WDialogHide();
  WDialogUnload(e.g.dialog);
}

// A thickness, depth or elevation derived from the typed value (column 0: the
// surface elevation) that lies beyond single precision was left empty: the user
// is told which, once for each typed value, and the typed cell or field is current.
void TellBeyondReal(EditorSession& e, int column, int row, float typed, int derivedColumn, int derivedRow) {
  if (derivedRow == 0) {
    e.toldBeyond.clear();
    return;
  }
  const std::string message = ModelDerivedBeyondRealMessage(e.s, column, row, derivedColumn, derivedRow);
  char bits[32];
  std::snprintf(bits, sizeof bits, "|%a", static_cast<double>(typed));
  if (message + bits == e.toldBeyond) return;
  e.toldBeyond = message + bits;
  InfoMessage(message);
  WDialogSelect(e.g.dialog);
  if (column == 0) {
    KitDialogFocusField(kFieldModelSurfaceElevation);
  } else {
    KitGridFocusCell(e.g.grid, column, row);
  }
}

// Derives what follows from every depth-column cell typed since the editor last
// looked, and tells of a derived value beyond single precision.
void FollowTyping(EditorSession& e) {
  WDialogSelect(e.g.dialog);
  const ModelTypedCell t = FollowTypedModelCells(e.s, e.kept);
  if (t.column != 0) TellBeyondReal(e, t.column, t.row, t.value, t.derivedColumn, t.derivedRow);
}

void FieldChanged(EditorSession& e, const KitMessage& m) {
  if (m.value1 == kFieldModelSurfaceElevation) {
    // Leaving the field as it was derives nothing again.
    float elevation = e.s.D.H.Elevation;
    WDialogGetReal(kFieldModelSurfaceElevation, elevation);
    if (std::bit_cast<std::uint32_t>(elevation) == std::bit_cast<std::uint32_t>(e.s.D.H.Elevation)) return;
    e.s.D.H.Elevation = elevation;
    CopyDataPartToSmooth(e.s, e.sm);  // the smooth model stands on the same surface
    int derivedColumn = 0;
    const int derivedRow = UpdateModelDepthColumns(e.s, 0, 1, 0, &derivedColumn);
    KeepModelDepthColumns(e.s, e.kept);
    TellBeyondReal(e, 0, 0, e.s.D.H.Elevation, derivedColumn, derivedRow);
  } else if (m.value1 == e.g.grid) {
    FollowTyping(e);
  }
}

}  // namespace

void EditModelDialog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                     ModelGraphFrames& modelFrames, const InversionControl& control, bool showSmooth,
                     Logical& cancelled) {
  cancelled = true;
  // OK stores the rows the grid shows: a model of more layers (an import or
  // Split Layer makes one) would lose those below, so it is not edited here.
  if (s.M.LayerCount > kModelGridRows) {
    InfoMessage("The model has more layers than the model grid can show; it cannot be edited here");
    return;
  }
  EditorSession e{s,       sm,         dataFrames,       modelFrames,
                  control, showSmooth, cancelled,        ModelGridLayoutFor(s.M.ValuesPerLayer),
                  0,       false,      RubberBandState{}};
  // An OK on an empty grid sets LayerCount 0 and DepthsGiven; a Cancel afterwards gives
  // them back, so a cancelled editor never loses the model.
  const int entryLayers = s.M.LayerCount;
  const Logical entryDepths = s.M.DepthsGiven;
  Open(e);
  for (;;) {
    WDialogSelect(e.g.dialog);
    const int column = KitInfoGrid(e.g.grid, 4);
    const int row = KitInfoGrid(e.g.grid, 5);
    WGridColourCell(e.g.grid, column, row, KitRGB(255, 255, 255), KitRGB(0, 0, 255));
    StatusBar(s);
    int type = 0;
    KitMessage m;
    KitGetMessage(type, m);
    WDialogSelect(e.g.dialog);
    WGridColourCell(e.g.grid, column, row, -1, -1);
    bool close = false;
    switch (type) {
      case kKitPushButton:
        // A cell typed and left for the button gives what derives from it first.
        if (m.value1 != kButtonCancel) FollowTyping(e);
        if (m.value1 == kButtonOk) {
          cancelled = false;
          StoreModelGrid(s, cancelled);
          close = !static_cast<bool>(cancelled);
        } else if (m.value1 == kButtonCancel) {
          cancelled = true;
          if (!e.stored) {
            s.M.LayerCount = entryLayers;
            s.M.DepthsGiven = entryDepths;
          }
          close = true;
        } else if (m.value1 == kModelButtonForward || m.value1 == kModelButtonOneIteration ||
                   m.value1 == kModelButtonMoreIterations) {
          Calculate(e, m.value1);
          KeepModelDepthColumns(s, e.kept);
          ReturnToModelGrid(e);
        } else {
          ModelGridCommand(s, m.value1, ModelEditorRun.Numbers);
          KeepModelDepthColumns(s, e.kept);
          ReturnToModelGrid(e);
        }
        break;
      case kKitMouseButDown:
        if (e.band.shown) {
          e.band.x1 = e.band.x3;
          e.band.y1 = e.band.y3;
          e.band.x2 = e.band.x3;
        }
        break;
      case kKitMouseMove:
        KitWindowSelect(kKitMainWindow);
        MoveBand(e.band, m.x, m.y);
        break;
      case kKitExpose:
        RedrawGraphs(s, sm, dataFrames, modelFrames, ModelEditorRun.Status);
        break;
      case kKitCloseRequest:
        FollowTyping(e);
        cancelled = false;
        StoreModelGrid(s, cancelled);
        close = !static_cast<bool>(cancelled);
        break;
      case kKitFieldChanged:
        ReportRefusedCells();
        FieldChanged(e, m);
        break;
      default:
        break;  // menu and toolbar commands, keys, resizes: consumed
    }
    if (close) break;
  }
  Close(e);
}
