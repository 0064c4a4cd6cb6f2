// The command table of the message loop: every menu, toolbar and floating-menu
// command id, routed to the routine that owns it.

#include <string>

#include "core/messages.h"
#include "core/prompts.h"
#include "core/settings_records.h"
#include "forward/forward_command.h"
#include "forward/forward_model.h"
#include "forward/segment_shifts.h"
#include "graphs/pen_state.h"
#include "graphs/redraw_graphs.h"
#include "inversion/estimate_model.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_state.h"
#include "inversion/smooth_model.h"
#include "kit/kit.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_menu.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_open_rules.h"
#include "reports/print_report.h"
#include "shell/document_reset.h"
#include "shell/font_dialog.h"
#include "shell/help_about.h"
#include "shell/main_program.h"
#include "shell/menus_by_type.h"
#include "shell/pending_commands.h"
#include "shell/save_changes.h"
#include "shell/shell_state.h"
#include "shell/trace_file.h"
#include "shell/view_flags.h"

namespace {

ShellStateRecord& Sh() { return Shell(); }

void Redraw() {
  ShellStateRecord& sh = Sh();
  KitWindowSelect(kMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
}

void Rescale() {
  ShellStateRecord& sh = Sh();
  SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
}

// ---- File ------------------------------------------------------------------------------

// The data editor of the record's data type.
void RunDataEditor(SoundingData& d, Logical& cancelled) {
  const DataTypeName& t = d.H.DataType;
  if (IsMaxMinType(t)) {
    pending::EditMaxMinData(d, cancelled);
  } else if (t == "EM Conductivity Data") {
    pending::EditEmConductivityData(d, cancelled);
  } else if (t == "Magnetotelluric Data") {
    pending::EditMtData(d, cancelled);
  } else if (t == "Central Loop TEM" || t == "Coincident Loop TEM" || t == "Fixed Loop TEM") {
    pending::EditTemData(d, cancelled);
  } else if (static_cast<bool>(d.H.VoltageCurrentData)) {
    pending::EditVoltageCurrentData(d, cancelled);
  } else {
    pending::EditApparentResistivityData(d, cancelled);
  }
}

// File > New > Sounding: the save-changes prompt, the parameter dialog of the
// type, the type's data editor, then the document reset. A cancel restores the
// data type and counts the command changed.
void NewSoundingSetup(int command) {
  ShellStateRecord& sh = Sh();
  SoundingData& d = sh.S.D;
  if (!PromptSaveChanges()) return;
  const DataTypeName previousType = d.H.DataType;
  const int previousPoints = d.H.PointCount;
  const int previousValues = d.H.ValueCount;
  Logical& cancelled = sh.CommandCancelled;
  cancelled = false;
  Logical ipWanted;
  switch (command) {
    case 40037:
      pending::NewDcSoundingDialog(d, cancelled);
      break;
    case 40067:
      pending::NewDcIpSoundingDialog(d, ipWanted, cancelled);
      break;
    case 40039:
      pending::NewMaxMinSoundingDialog(d, cancelled);
      break;
    case 40088:
      d.H.DataType = "EM Conductivity Data";
      break;
    case 40062:
      d.H.DataType = "Magnetotelluric Data";
      break;
    case 40073:
      pending::NewTemSoundingDialog(d, true, cancelled);
      break;
    default:
      return;
  }
  if (!static_cast<bool>(cancelled)) RunDataEditor(d, cancelled);
  if (static_cast<bool>(cancelled)) {
    d.H.DataType = previousType;
    d.H.PointCount = previousPoints;
    d.H.ValueCount = previousValues;
    return;
  }
  DocumentReset(command, previousType, static_cast<bool>(ipWanted));
}

// File > Import of a sounding: the save-changes prompt, the parameter dialog
// where the reader needs one, the reader, then the document reset. When nothing
// was imported the data type and point count are restored.
void ImportSoundingSetup(int command) {
  ShellStateRecord& sh = Sh();
  SoundingRecord& s = sh.S;
  if (!PromptSaveChanges()) return;
  const DataTypeName previousType = s.D.H.DataType;
  const int previousPoints = s.D.H.PointCount;
  Logical& cancelled = sh.CommandCancelled;
  cancelled = false;
  Logical ipWanted;
  switch (command) {
    case 40015:
      pending::NewDcSoundingDialog(s.D, cancelled);
      if (!static_cast<bool>(cancelled)) pending::ImportFlatResistivityData(s, cancelled);
      break;
    case 40066:
      pending::NewDcIpSoundingDialog(s.D, ipWanted, cancelled);
      if (static_cast<bool>(cancelled)) break;
      if (static_cast<bool>(ipWanted)) {
        pending::ImportFlatResistivityIpData(s, cancelled);
      } else {
        pending::ImportFlatResistivityData(s, cancelled);
      }
      break;
    case 40016:
      pending::NewMaxMinSoundingDialog(s.D, cancelled);
      if (!static_cast<bool>(cancelled)) pending::ImportFlatMaxMinData(s, cancelled);
      break;
    case 40090:
      pending::ImportFlatEmConductivityData(s, cancelled);
      break;
    case 40064:
      pending::ImportFlatMtData(s, cancelled);
      break;
    case 40040:
      pending::ImportEdiFile(s, cancelled);
      break;
    case 40063:
      pending::ImportEmiMtFile(s, cancelled);
      break;
    case 40065:
      pending::ImportTblMtFile(s, cancelled);
      break;
    case 40086:
      pending::NewTemSoundingDialog(s.D, true, cancelled);
      if (!static_cast<bool>(cancelled)) pending::ImportFlatTemData(s, cancelled);
      if (!static_cast<bool>(cancelled)) pending::EditTemData(s.D, cancelled);
      break;
    case 40087:
      pending::AscioTEM(s, cancelled);
      break;
    case 40096:
      pending::ImportUsfFile(s, cancelled);
      break;
    default:
      return;
  }
  if (static_cast<bool>(cancelled)) {
    s.D.H.DataType = previousType;
    s.D.H.PointCount = previousPoints;
    return;
  }
  DocumentReset(command, previousType, static_cast<bool>(ipWanted));
}

// File > Open: the save-changes prompt, the file, then view flags, layout and
// menus for the loaded data type; the document counts as saved.
void OpenProject() {
  ShellStateRecord& sh = Sh();
  if (!PromptSaveChanges()) return;
  Logical fileModelOnData;
  const int st = ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, "OPEN",
                                    fileModelOnData, sh.LastFileName);
  if (st == kProjectCommandCancelled) return;  // no file chosen: nothing changed
  SetViewFlagsAfterOpen(ViewFlags, sh.S, false);
  switch (RescaleNeededAfterOpen(sh.DataFrames, sh.ModelFrames, ViewFlags.LMODONDAT, fileModelOnData)) {
    case kFindSegmentsRescaleAndLayout:
      SHIFTP(sh.S);
      [[fallthrough]];
    case kRescaleAndLayout:
      Rescale();
      break;
    case kKeepStoredLayout:
      break;
  }
  BuildMenuForDataType(sh.S, kMainWindow);
  DeleteMenuItems();
  WMenuSetState(40014, kKitItemChecked, static_cast<bool>(sh.SM.M.OccamFlag) ? 1 : 0);
  UpdateViewMenuStates(sh.S, sh.SM);
  Redraw();
  // Only a project read whole matches its file; a failed read leaves Saved as the project file set it.
  if (st == kProjectCommandDone) sh.S.Saved = true;
}

void SaveProject(bool saveAs) {
  ShellStateRecord& sh = Sh();
  Logical modelOnData = ViewFlags.LMODONDAT;
  // A name marked "*" (new or transferred data) has no file yet: Save asks for one.
  const bool askName = saveAs || sh.S.D.H.SoundingName.view().find('*') != std::string_view::npos;
  ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, askName ? "SAVEAS" : "SAVE",
                     modelOnData, sh.LastFileName);
  if (saveAs) Redraw();
}

// The noise prompt of the synthetics commands; false when cancelled.
bool AskNoise(float& percent) {
  int istat = 0;
  percent = 0.0f;
  GetFloatingPointNumber("Add random noise to Synthetic (%)", percent, istat);
  return istat == 0;
}

void TransferSynthetic() {
  ShellStateRecord& sh = Sh();
  if (!static_cast<bool>(sh.S.SyntheticsValid)) {
    InfoMessage("Sythetic data not valid. Please do forward model");
    return;
  }
  float noise = 0.0f;
  if (!AskNoise(noise)) return;
  sh.CommandCancelled = false;
  pending::TransferSyntheticWithNoise(sh.S, noise, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  sh.SM.SyntheticsValid = false;
  sh.SM.InversionValid = false;
  Redraw();
}

void ImportModel() {
  ShellStateRecord& sh = Sh();
  sh.CommandCancelled = false;
  pending::ImportFlatModelFile(sh.S, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  sh.S.SyntheticsValid = false;
  sh.S.InversionValid = false;
  sh.S.EquivalenceValid = false;
  sh.S.Saved = false;
  LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  Redraw();
}

void ImportWellLog() {
  ShellStateRecord& sh = Sh();
  sh.CommandCancelled = false;
  pending::ImportFlatWellLogFile(sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  if (sh.WellLogWindowHandle <= 0) {
    const WindowGeometryRecord& g = WindowGeometry;
    KitWindowSpec layout;
    layout.flags = 39;
    layout.width = g.WellLogW;
    layout.height = g.WellLogH;
    layout.menu = 30009;
    layout.title = "Vostrane Limited Well Log Processing";
    sh.WellLogWindowHandle = WindowOpenChild(layout);
    KitWindowPlacement(g.WellLogW, g.WellLogH, g.WellLogX, g.WellLogY, g.WellLogState);
  } else {
    KitWindowSelect(sh.WellLogWindowHandle);
  }
  pending::ComputeWellLogRanges(sh.WellLogFrames);
  PenPlot(1.0f, 0.0f, kPenStart);
  pending::DrawWellLogWindow(sh.WellLogFrames);
}

void Exit() {
  ShellStateRecord& sh = Sh();
  CloseAndRecordWellLogWindow(sh.WellLogWindowHandle);
  RequestShutdown();
}

// ---- Edit ----------------------------------------------------------------------------------

void EditData() {
  ShellStateRecord& sh = Sh();
  SoundingRecord& s = sh.S;
  sh.CommandCancelled = false;
  RunDataEditor(s.D, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  sh.ModelStatus = AllocateSynthetics(s, s.D.H);
  for (SoundingRecord* r : {&s, &sh.SM}) {
    r->SyntheticsValid = false;
    r->InversionValid = false;
    r->EquivalenceValid = false;
    r->Saved = false;
  }
  SHIFTP(s);
  CopyDataPartToSmooth(s, sh.SM);
  if (sh.ModelStatus == 0) sh.ModelStatus = AllocateSynthetics(sh.SM, s.D.H);
  InversionMode = 0;
  SCALE_Y(s, sh.SM, sh.DataFrames, sh.ModelFrames);
  Redraw();
}

void EditModel(bool newModel) {
  ShellStateRecord& sh = Sh();
  sh.CommandCancelled = false;
  pending::EditModelDialog(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, ViewFlags.LSMOOTH,
                           sh.CommandCancelled);
  if (!newModel) Rescale();
  Redraw();
}

void ShiftSegments() {
  ShellStateRecord& sh = Sh();
  if (!(sh.S.D.H.DataType == "Schlumberger Array")) {
    InfoMessage("Segment shifting only available for Schlumberger array");
    return;
  }
  pending::ShiftDataSegments(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
}

// ---- Calculate -----------------------------------------------------------------------------

void Forward() {
  ShellStateRecord& sh = Sh();
  ForwardCommand(sh.S);
  Redraw();
  TraceModelStatus(sh.ModelStatus);
  UpdateViewMenuStates(sh.S, sh.SM);
}

// ---- Floating menus of the graphs -------------------------------------------------------------

void DeleteOrSplit(bool split) {
  ShellStateRecord& sh = Sh();
  const int layer = sh.Pick.PopupHandle;
  if (layer >= 1 && layer <= sh.S.M.LayerCount &&
      pending::DeleteOrSplitLayer(sh.S, split ? layer : -layer, sh.Pick.PopupDepth)) {
    sh.S.InversionValid = false;
    sh.S.EquivalenceValid = false;
    sh.S.SyntheticsValid = false;
    SelectForwardModel(sh.S)(sh.S);
    Redraw();
  }
  sh.Pick.PopupHandle = 0;
}

// ---- Toolbar pop-ups -----------------------------------------------------------------------------

void Popup(int menu, int window) {
  const KitMessage& m = Sh().CurrentMessage;
  KitWindowSelect(window);
  WMenuFloating(menu, m.x, m.y, 0);
}

}  // namespace

void RunCommand(int command, int window) {
  ShellStateRecord& sh = Sh();
  const bool fromMain = window == kMainWindow;
  const bool fromWellLog = window > 0 && window == sh.WellLogWindowHandle;
  SoundingRecord& s = sh.S;
  SoundingRecord& sm = sh.SM;

  switch (command) {
    // File > New, Open, Save.
    case 40032:
      Popup(30005, window);
      WMenuItemDelete(40073);
      return;
    case 40037:
    case 40067:
    case 40039:
    case 40088:
    case 40062:
    case 40073:
      NewSoundingSetup(command);
      return;
    case 40034:
      EditModel(true);
      return;
    case 40028:
      OpenProject();
      return;
    case 40020:
      SaveProject(false);
      return;
    case 40021:
      SaveProject(true);
      return;
    case 40006:
      TransferSynthetic();
      return;

    // File > Import.
    case 40033:
      Popup(30001, window);
      return;
    case 40015:
    case 40066:
    case 40016:
    case 40090:
    case 40064:
    case 40040:
    case 40063:
    case 40065:
    case 40086:
    case 40087:
    case 40096:
      ImportSoundingSetup(command);
      return;
    case 40038:
      ImportModel();
      return;
    case 40074:
      ImportWellLog();
      return;

    // File > Export.
    case 40041:
      pending::WriteFlatDataFile(s, 0.0f, false);
      return;
    case 40017:
    case 40018: {
      float noise = 0.0f;
      if (AskNoise(noise)) pending::WriteFlatDataFile(command == 40017 ? s : sm, noise, true);
      return;
    }
    case 40049:
      if (fromMain) pending::WriteFlatModelFile(s);
      if (fromWellLog) pending::WriteWellLogModelFile();
      return;
    case 40058:
      if (static_cast<bool>(sm.SyntheticsValid) && sm.M.LayerCount > 0) {
        pending::WriteFlatModelFile(sm);
      } else {
        InfoMessage("Smooth model not available");
      }
      return;
    case 40165:
      if (!fromMain) return;
      if (static_cast<bool>(s.EquivalenceValid) && s.M.LayerCount > 0) {
        pending::WriteEquivalentModelsFile(s);
      } else {
        InfoMessage("Equivalent models not available");
      }
      return;
    case 40094:
      pending::ExportUsfFile(s);
      return;
    case 40022:
      KitHardcopySelect(1, kKitDevicePrinter);
      if (fromMain) {
        PrintReportCommand(s, sm, sh.DataFrames, sh.ModelFrames, sh.TextPagesWanted, sh.ModelStatus);
      }
      if (fromWellLog) PrintWellLogCommand(sh.WellLogWindowHandle, sh.WellLogFrames, pending::DrawWellLogWindow);
      return;
    case 40009:
      Exit();
      return;

    // Edit.
    case 40044:
      EditData();
      return;
    case 40045:
      EditModel(false);
      return;
    case 40001:
      ShiftSegments();
      return;
    case 40167:
      FontParametersDialog(sh.CommandCancelled);
      return;
    case 40095:
      return;  // Time and Date: nothing

    // View.
    case 40024:
      ToggleZoom(window);
      return;
    case 40025:
      if (fromMain) {
        Rescale();
        Redraw();
      } else if (fromWellLog) {
        KitWindowSelect(window);
        pending::ComputeWellLogRanges(sh.WellLogFrames);
        PenPlot(1.0f, 0.0f, kPenStart);
        pending::DrawWellLogWindow(sh.WellLogFrames);
      }
      return;
    case 40060:
      if (!fromMain) return;
      sh.CommandCancelled = false;
      pending::ViewPropertiesDialog(s, sm, sh.DataFrames, sh.ModelFrames, sh.CommandCancelled);
      if (!static_cast<bool>(sh.CommandCancelled)) Redraw();
      return;

    // Calculate.
    case 40005:
      Forward();
      return;
    case kCommandSingleIteration:
      SingleIterationCommand(s, sm, sh.ModelStatus);
      return;
    case kCommandMultipleIterations:
      MultipleIterationsCommand(s, sm, sh.Control, sh.ModelStatus, sh.CommandCancelled);
      return;
    case kCommandSingleIterationResistivityOnly:
    case kCommandSingleIterationIpOnly:
    case kCommandMultipleIterationsResistivityOnly:
    case kCommandMultipleIterationsIpOnly:
      PartialInversionCommand(command, s, sm, sh.Control, sh.ModelStatus, sh.CommandCancelled);
      return;
    case kCommandAnalyzeEquivalence:
      AnalyzeEquivalenceCommand(s, sm, sh.ModelStatus);
      return;
    case kCommandEstimateLayeredModel:
      EstimateLayeredModelCommand(s, sm, sh.ModelStatus, sh.CommandCancelled);
      return;
    case kCommandEstimateSmoothModel:
      EstimateSmoothModelCommand(s, sm, sh.Control, sh.ModelStatus, sh.CommandCancelled);
      return;
    case kCommandOccamsInversion:
      OccamsInversionCommand(s, sm, sh.ModelStatus);
      return;

    // Help.
    case 40057:
      HelpContents();
      return;
    case 40047:
      AboutDialog();
      return;

    // Floating menus of the graphs.
    case 40031:
      DeleteOrSplit(false);
      return;
    case 40036:
      DeleteOrSplit(true);
      return;
    case 40099:
    case 40101:
      pending::FixParameter(command, s);
      sh.Pick.PopupHandle = 0;
      return;
    case 40100:
    case 40102:
      pending::FreeParameter(command, s);
      sh.Pick.PopupHandle = 0;
      return;
    case 40097:
      pending::MaskPoint(s);
      return;
    case 40098:
      pending::UnmaskPoint(s);
      return;

    // The well-log window's own commands.
    case 40075:
      CloseAndRecordWellLogWindow(sh.WellLogWindowHandle);
      return;
    case 40076:
      pending::SetModelFromWellLog(s);
      return;
    case 40077:
      pending::ClearWellLogSegments();
      return;
    default:
      break;
  }
  if (ToggleWellLogViewFlag(command, sh.WellLogWindowHandle)) return;
  // The graphs' View switches and the graphics exports (from either window).
  if (IsViewCommand(command)) {
    KitWindowSelect(kMainWindow);
    ViewCommand(command, s, sm, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  }
}
