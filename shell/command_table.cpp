// The command table of the message loop: every menu, toolbar and floating-menu
// command id, routed to the routine that owns it.

#include <string>

#include "core/messages.h"
#include "core/prompts.h"
#include "core/settings_records.h"
#include "editors/model_editor.h"
#include "editors/model_layer_edit.h"
#include "editors/model_segment_shift.h"
#include "editors/model_transfer.h"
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

// The noise prompt of the synthetics commands, preset with the run's NoisePercent,
// which an OK replaces. The cancelled flag: TRUE after Cancel.
void AskNoise(Logical& cancelled) {
  ShellStateRecord& sh = Shell();
  int istat = 0;
  GetFloatingPointNumber("Add random noise to Synthetic (%)", sh.NoisePercent, istat);
  cancelled = istat != 0;
}

void TransferSynthetic() {
  ShellStateRecord& sh = Shell();
  if (!static_cast<bool>(sh.S.SyntheticsValid)) {
    InfoMessage("Sythetic data not valid. Please do forward model");
    return;
  }
  AskNoise(sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  TransferSyntheticWithNoise(sh.S, sh.NoisePercent);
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

// Edit > Model: the editor, then, whatever its outcome, the page layout for the
// model as it now stands and the redraw.
void EditModel() {
  ShellStateRecord& sh = Shell();
  EditModelDialog(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control,
                  static_cast<bool>(ViewFlags.LSMOOTH), sh.CommandCancelled);
  if (static_cast<bool>(ViewFlags.LMODONDAT)) {
    SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  } else {
    LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  }
  Redraw();
}

// File > New > Model: the editor on an empty grid (the model arrays keep their
// contents); Cancel gives back the layer count and the validity flags of S and SM.
void NewModel() {
  ShellStateRecord& sh = Shell();
  SoundingRecord* records[2] = {&sh.S, &sh.SM};
  const int layers = sh.S.M.LayerCount;
  Logical kept[2][3];
  for (int i = 0; i < 2; ++i) {
    SoundingRecord& r = *records[i];
    kept[i][0] = r.SyntheticsValid;
    kept[i][1] = r.InversionValid;
    kept[i][2] = r.EquivalenceValid;
    r.SyntheticsValid = false;
    r.InversionValid = false;
    r.EquivalenceValid = false;
  }
  sh.S.M.LayerCount = 0;
  EditModelDialog(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control,
                  static_cast<bool>(ViewFlags.LSMOOTH), sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) {
    sh.S.M.LayerCount = layers;
    for (int i = 0; i < 2; ++i) {
      records[i]->SyntheticsValid = kept[i][0];
      records[i]->InversionValid = kept[i][1];
      records[i]->EquivalenceValid = kept[i][2];
    }
  } else {
    sh.S.Saved = false;
  }
  Redraw();
}

// Edit > Shift Data Segments: the options dialog, then the data shifted (target 1 with
// a reference segment) or the synthetics left to the next forward run.
void ShiftSegments() {
  ShellStateRecord& sh = Shell();
  SoundingDataHeader& h = sh.S.D.H;
  if (!(h.DataType == "Schlumberger Array")) {
    InfoMessage("Segment shifting only available for Schlumberger array");
    return;
  }
  const int reference = h.ShiftReference;
  const int target = h.ShiftTarget;
  int status = 0;
  ShiftDataOptionsDialog(sh.S.D, status);
  sh.CommandCancelled = status != 0;
  if (status != 0) return;
  const bool changed = h.ShiftReference != reference || h.ShiftTarget != target;
  if (changed) {
    sh.S.SyntheticsValid = false;
    sh.S.InversionValid = false;
    sh.S.EquivalenceValid = false;
    sh.S.Saved = false;
  }
  if (h.ShiftReference == 3 || h.ShiftTarget == 2) {
    if (!changed) return;
  } else {
    ApplySegmentShifts(sh.S, true, h.ShiftReference == 2);
    for (SoundingRecord* r : {&sh.S, &sh.SM}) {
      r->SyntheticsValid = false;
      r->InversionValid = false;
      r->EquivalenceValid = false;
    }
    CopyDataPartToSmooth(sh.S, sh.SM);
  }
  KitWindowSelect(kMainWindow);
  PenPlot(1.0f, 0.0f, kPenStart);
  Redraw();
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

// Delete Layer and Split Layer of the layer menu, on the layer picked when it opened;
// the model's response is computed again and both graphs redrawn.
void DeleteOrSplit(bool split) {
  ShellStateRecord& sh = Shell();
  const int layer = sh.Pick.PopupHandle;
  sh.Pick.PopupHandle = 0;
  if (layer < 1 || layer > sh.S.M.LayerCount) return;
  DeleteOrSplitLayer(sh.S, split ? layer : -layer, sh.Pick.PopupDepth);
  sh.S.SyntheticsValid = false;
  sh.S.InversionValid = false;
  sh.S.EquivalenceValid = false;
  SelectForwardModel(sh.S)(sh.S);
  Redraw();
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
      NewModel();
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
      AskNoise(Shell().CommandCancelled);
      if (!static_cast<bool>(Shell().CommandCancelled))
        pending::WriteFlatDataFile(command == 40017 ? s : sm, Shell().NoisePercent, true);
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
      if (fromMain) pending::PrintCommand(s, sm, sh.DataFrames, sh.ModelFrames);
      if (fromWellLog) pending::PrintWellLog(sh.WellLogFrames);
      return;
    case 40009:
      Exit();
      return;

    // Edit.
    case 40044:
      EditData();
      return;
    case 40045:
      EditModel();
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
