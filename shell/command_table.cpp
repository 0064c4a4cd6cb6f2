#include "shell/command_table.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/logical.h"
#include "core/model_change.h"
#include "core/new_sounding_header.h"
#include "core/result_basis.h"
#include "core/settings_records.h"
#include "core/ui/messages.h"
#include "core/ui/prompts.h"
#include "editors/data_editor_apparent_resistivity.h"
#include "editors/data_editor_em_conductivity.h"
#include "editors/data_editor_maxmin.h"
#include "editors/data_editor_mt.h"
#include "editors/data_editor_tem.h"
#include "editors/data_editor_voltage_current.h"
#include "editors/editors_state.h"
#include "editors/model_editor.h"
#include "editors/model_layer_edit.h"
#include "editors/model_segment_shift.h"
#include "editors/model_transfer.h"
#include "editors/new_sounding_dialogs.h"
#include "exchange/edi_import.h"
#include "exchange/emi_import.h"
#include "exchange/flat_data_export.h"
#include "exchange/flat_data_imports.h"
#include "exchange/flat_model_exports.h"
#include "exchange/flat_model_import.h"
#include "exchange/flat_resistivity_import.h"
#include "exchange/tbl_import.h"
#include "exchange/usf_export.h"
#include "exchange/usf_import.h"
#include "exchange/varno_tem_import.h"
#include "exchange/well_log_import.h"
#include "forward/forward_command.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "forward/segment_shifts.h"
#include "forward/select_forward.h"
#include "graphs/graph_layout.h"
#include "graphs/pen_plot.h"
#include "graphs/redraw_graphs.h"
#include "graphs/view_commands.h"
#include "interaction/mouse_controller.h"
#include "interaction/view_properties_dialog.h"
#include "interaction/well_log_model.h"
#include "interaction/well_log_plot.h"
#include "interaction/well_log_window.h"
#include "inversion/estimate_model.h"
#include "inversion/inversion_commands.h"
#include "inversion/inversion_state.h"
#include "inversion/smooth_commands.h"
#include "kit/kit.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_menu.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_file_writer.h"
#include "projectfile/project_open_rules.h"
#include "reports/print_report.h"
#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"
#include "shell/document_changes.h"
#include "shell/document_reset.h"
#include "shell/document_snapshot.h"
#include "shell/font_dialog.h"
#include "shell/help_about.h"
#include "shell/main_program.h"
#include "shell/menus_by_type.h"
#include "shell/project_open.h"
#include "shell/result_validity.h"
#include "shell/save_changes.h"
#include "shell/shell_state.h"
#include "shell/title_status.h"
#include "shell/trace_file.h"
#include "shell/view_flags.h"
#include "shell/whole_or_nothing.h"

namespace {

void Redraw() {
  ShellStateRecord& sh = Shell();
  KitWindowSelect(kMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
}

// The rule of result_validity.h run before a command's own redraw: no curve is
// drawn that no longer holds, and the View menu follows what was dropped.
void RedrawAfterChange() {
  ShellStateRecord& sh = Shell();
  if (DropChangedResults()) UpdateViewMenuStates(sh.S, sh.SM);
  Redraw();
}

void Rescale() {
  ShellStateRecord& sh = Shell();
  SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
}

// Synthetics that no longer fit the points (PointCount x ValueCount of h) are
// sized anew, and their results go with them. Memory that cannot be had
// throws std::bad_alloc: the command ends as memory running out does, the
// document given back (whole_or_nothing.h), never with arrays that miss the
// counts.
void FitSyntheticsToPoints(SoundingRecord& r, const SoundingDataHeader& h) {
  if (r.SVOLT.extent1() == h.PointCount && r.SVOLT.extent2() == h.ValueCount) return;
  DropResultsAfterChange(r);
  if (AllocateSynthetics(r, h) != 0) throw std::bad_alloc();
}

// The Schlumberger segments of r found again (SHIFTP). Memory that cannot be
// had for them throws std::bad_alloc, as for the synthetics above: the
// segments are never silently lost.
void FindSegments(SoundingRecord& r) {
  if (SHIFTP(r) != 0) throw std::bad_alloc();
}

// ---- File ------------------------------------------------------------------------------

// The data editor of the record's data type.
void RunDataEditor(SoundingData& d, Logical& cancelled) {
  const DataTypeName& t = d.H.DataType;
  if (IsMaxMinType(t)) {
    EditMaxMinData(d, cancelled);
  } else if (t == "EM Conductivity Data") {
    EditEmConductivityData(d, cancelled);
  } else if (t == "Magnetotelluric Data") {
    EditMtData(d, cancelled);
  } else if (IsTemType(t)) {
    EditTemData(d, cancelled);
  } else if (static_cast<bool>(d.H.VoltageCurrentData)) {
    EditVoltageCurrentData(d, cancelled);
  } else {
    EditApparentResistivityData(d, cancelled);
  }
}

// File > New > Sounding: the parameter dialog of the type, the type's data
// editor, then the document reset. The dialogs and the editor work on S: a
// cancel, an OK on an emptied grid (which makes no sounding) and a failure
// report CommandCancelled, and the command table gives the document back.
void NewSoundingSetup(int command) {
  ShellStateRecord& sh = Shell();
  SoundingData& d = sh.S.D;
  const DataTypeName previousType = d.H.DataType;
  Logical& cancelled = sh.CommandCancelled;
  Logical ipWanted;
  const char* name = "";
  switch (command) {
    case kCmdNewDcSounding:
      NewDcSoundingDialog(d, cancelled);
      name = "New DC Data *";
      break;
    case kCmdNewDcIpSounding:
      NewDcIpSoundingDialog(d, ipWanted, cancelled);
      name = "New DC/IP Data *";
      break;
    case kCmdNewMaxMinSounding:
      NewMaxMinSoundingDialog(d, cancelled);
      name = "New MaxMin Data *";
      break;
    case kCmdNewEmConductivitySounding:
      d.H.DataType = "EM Conductivity Data";
      name = "New EMS Data *";
      break;
    case kCmdNewMtSounding:
      d.H.DataType = "Magnetotelluric Data";
      name = "New MT Data *";
      break;
    case kCmdNewTemSounding:
      d.H.PointCount = 0;
      NewTemSoundingDialog(d, true, cancelled);
      name = "New TEM Data *";
      break;
    default:
      return;
  }
  if (static_cast<bool>(cancelled)) return;
  d.H.PointCount = 0;
  if (command == kCmdNewDcSounding) d.H.ValueCount = 1;
  if (command == kCmdNewDcIpSounding) d.H.ValueCount = static_cast<bool>(ipWanted) ? 2 : 1;
  d.H.SoundingName = name;
  // No segments of the sounding before: their starts index its points.
  d.H.ShiftCount = 0;
  d.ShiftFactors.allocate(0);
  d.ShiftSegmentStarts.allocate(0);
  // The editor starts from what a new sounding of the type holds: the dialog's
  // choices, and no location, units, labels or sweep values of the sounding before.
  d.H = FreshSoundingHeader(d.H);
  // Sweep arrays that cannot be had end the command as memory running out does.
  if (FreshSweepArrays(d, command == kCmdNewTemSounding ? d.H.SweepCount : 1) != 0) throw std::bad_alloc();
  RunDataEditor(d, cancelled);
  // An OK on an emptied grid makes no sounding (the voltage and current
  // editor reports it as an OK).
  if (static_cast<bool>(cancelled) || d.H.PointCount < 1) {
    cancelled = true;
    return;
  }
  DocumentReset(command, previousType, static_cast<bool>(ipWanted));
}

// The new TEM sounding dialog, the flat TEM import, then the TEM editor,
// where the sweeps get their values: the import is kept only after the
// editor's OK. Cancel there, and an OK on an emptied grid (which also reports
// a cancel), leave cancelled TRUE: nothing was imported.
void ImportFlatTemThroughEditor(SoundingRecord& s, Logical& cancelled) {
  NewTemSoundingDialog(s.D, false, cancelled);
  if (!static_cast<bool>(cancelled)) ImportFlatTemData(s, cancelled);
  if (!static_cast<bool>(cancelled)) EditTemData(s.D, cancelled);
}

// File > Import of a sounding: the parameter dialog where the reader needs
// one, the reader, then the document reset. The dialogs change the data kind,
// units and modes, the MaxMin fixed quantities and the TEM time unit; when
// nothing was imported (CommandCancelled) the command table gives the
// document back.
void ImportSoundingSetup(int command) {
  ShellStateRecord& sh = Shell();
  SoundingRecord& s = sh.S;
  const DataTypeName previousType = s.D.H.DataType;
  Logical& cancelled = sh.CommandCancelled;
  Logical ipWanted;
  switch (command) {
    case kCmdImportDcData:
      NewDcSoundingDialog(s.D, cancelled);
      if (!static_cast<bool>(cancelled)) ImportFlatResistivityData(s, cancelled);
      break;
    case kCmdImportDcIpData:
      NewDcIpSoundingDialog(s.D, ipWanted, cancelled);
      if (static_cast<bool>(cancelled)) break;
      if (static_cast<bool>(ipWanted)) {
        ImportFlatResistivityIpData(s, cancelled);
      } else {
        ImportFlatResistivityData(s, cancelled);
      }
      break;
    case kCmdImportMaxMinData:
      NewMaxMinSoundingDialog(s.D, cancelled);
      if (!static_cast<bool>(cancelled)) ImportFlatMaxMinData(s, cancelled);
      break;
    case kCmdImportEmConductivityData:
      s.D.H.DataType = "EM Conductivity Data";
      ImportFlatEmConductivityData(s, cancelled);
      break;
    case kCmdImportMtData:
      s.D.H.DataType = "Magnetotelluric Data";
      ImportFlatMtData(s, cancelled);
      break;
    case kCmdImportEdiFile:
      ImportEdiFile(s, cancelled);
      break;
    case kCmdImportEmiFile:
      ImportEmiMtFile(s, cancelled);
      break;
    case kCmdImportTblFile:
      ImportTblMtFile(s, cancelled);
      break;
    case kCmdImportTemData:
      ImportFlatTemThroughEditor(s, cancelled);
      break;
    case kCmdImportTemFile:
      AscioTEM(s, cancelled);
      break;
    case kCmdImportUsfFile:
      ImportUsfFile(s, cancelled);
      break;
    default:
      return;
  }
  if (static_cast<bool>(cancelled)) return;
  DocumentReset(command, previousType, static_cast<bool>(ipWanted));
}

// File > Open: the save-changes prompt, the file, then view flags, layout and
// menus for the loaded data type. A file that was not read whole changes
// nothing: the document, its name and its file stay as they were.
void OpenProject() {
  ShellStateRecord& sh = Shell();
  if (!PromptSaveChanges()) return;
  const int st = OpenProjectDocument("OPEN");
  if (st != kProjectCommandDone && st != kProjectCommandRepaired) return;
  ClearCursorReadout();  // also when the file's own layout is kept: another sounding
  BuildMenuForDataType(sh.S, kMainWindow);
  DeleteMenuItems();
  WMenuSetState(kCmdOccamsInversion, kKitItemChecked, static_cast<bool>(sh.SM.M.OccamFlag) ? 1 : 0);
  UpdateViewMenuStates(sh.S, sh.SM);
  Redraw();
}

void SaveProject(bool saveAs) {
  ShellStateRecord& sh = Shell();
  Logical modelOnData = ViewFlags.LMODONDAT;
  const DataGraphFrames dataFrames = sh.DataFrames;
  const ModelGraphFrames modelFrames = sh.ModelFrames;
  NoteResultChanges();  // no stale result is written
  // Save of a name marked "*" (new or transferred data) asks for a file: ProjectFileCommand sees to it.
  ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, saveAs ? "SAVEAS" : "SAVE",
                     modelOnData, sh.Files);
  if (static_cast<bool>(sh.S.Saved)) TakeSavedDocument();
  // Frames the graphs could not take were laid out again before the write: the window shows them.
  const bool laidOut = std::memcmp(&dataFrames, &sh.DataFrames, sizeof dataFrames) != 0 ||
                       std::memcmp(&modelFrames, &sh.ModelFrames, sizeof modelFrames) != 0;
  if (saveAs || laidOut) Redraw();
}

constexpr const char* kNoisePrompt = "Add random noise to Synthetic (%)";

// The noise prompt of the synthetics commands, preset with the run's NoisePercent,
// which an OK within kMaxNoisePercent replaces. The cancelled flag: TRUE after
// Cancel, and after a refused value (NoisePercent kept).
void AskNoise(Logical& cancelled) {
  ShellStateRecord& sh = Shell();
  int istat = 0;
  float noise = sh.NoisePercent;
  GetFloatingPointNumber(kNoisePrompt, noise, istat);
  cancelled = istat != 0;
  if (static_cast<bool>(cancelled)) return;
  if (!(noise >= 0.0f && noise <= kMaxNoisePercent)) {
    InfoMessage(std::string(kNoisePrompt) + ": the value must lie from 0 to " +
                std::to_string(static_cast<int>(kMaxNoisePercent)));
    cancelled = true;
    return;
  }
  sh.NoisePercent = noise;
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
  // New values, as an edit of the data gives them: the segments' shift factors
  // are ratios of the observed values and are found again, so that the next
  // forward run of either model shifts its synthetics by the data's own.
  FindSegments(sh.S);
  CopyDataPartToSmooth(sh.S, sh.SM);
  // Both models' results go where the data they were computed from changed; a
  // transfer that gives back the values the data held keeps them.
  RedrawAfterChange();
}

void ImportModel() {
  ShellStateRecord& sh = Shell();
  sh.CommandCancelled = false;
  ImportFlatModelFile(sh.S, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  // The layered model's results go unless the file held the model they belong to.
  RedrawAfterChange();
}

void ImportWellLog() {
  ShellStateRecord& sh = Shell();
  sh.CommandCancelled = false;
  ImportFlatWellLogFile(sh.WellLog, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  if (sh.WellLogWindowHandle <= 0) {
    const WindowGeometryRecord& g = WindowGeometry;
    KitWindowSpec layout;
    layout.flags = 39;
    layout.x = g.WellLogX;  // opened where it was closed, not moved there once shown
    layout.y = g.WellLogY;
    layout.width = g.WellLogW;
    layout.height = g.WellLogH;
    layout.menu = kMenuWellLog;
    layout.title = "Vostrane Limited Well Log Processing";
    sh.WellLogWindowHandle = WindowOpenChild(layout);
    KitWindowPlacement(g.WellLogW, g.WellLogH, g.WellLogX, g.WellLogY, g.WellLogState);
    ShowWellLogMenuMarks(sh.WellLogWindowHandle);
  } else {
    KitWindowSelect(sh.WellLogWindowHandle);
  }
  // Zooms and axes set in the dialog are lost: the panels are laid out afresh.
  ComputeWellLogRanges(sh.WellLogFrames, sh.WellLog);
  WellLogRedraw(sh.WellLogWindowHandle, sh.WellLog, sh.WellLogFrames);
}

void Exit() {
  ShellStateRecord& sh = Shell();
  CloseAndRecordWellLogWindow(sh.WellLogWindowHandle);
  RequestShutdown();
}

// ---- Edit ----------------------------------------------------------------------------------

void EditData() {
  ShellStateRecord& sh = Shell();
  SoundingRecord& s = sh.S;
  // An OK on an emptied grid (or without storage for the points) stores the
  // header fields, the TEM sweep values and a point count of 0, then reports a
  // cancel (the voltage and current editor an OK): no edit, and the command
  // table gives the document back.
  const bool shared = sh.SM.D.TIME.sharesStorageWith(s.D.TIME);
  std::vector<std::uint8_t> held;  // what the project file would hold before the edit
  ProjectContentImage(s, sh.SM, sh.Control, held);
  RunDataEditor(s.D, sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled) || s.D.H.PointCount < 1) {
    sh.CommandCancelled = true;
    return;
  }
  // OK with nothing changed that the file keeps: the results still belong to
  // these data.
  if (shared) CopyDataPartToSmooth(s, sh.SM);
  if (SameProjectContent(held, s, sh.SM, sh.Control)) return;
  FindSegments(s);
  CopyDataPartToSmooth(s, sh.SM);
  // The results go where what they were computed from changed (the rule of
  // result_basis.h, run here before the redraw): a new name or location keeps
  // them. Synthetics that no longer fit the points are sized anew, and go.
  for (SoundingRecord* r : {&s, &sh.SM}) {
    DropResultsOfChangedBasis(*r);
    FitSyntheticsToPoints(*r, s.D.H);
  }
  InversionMode = 0;
  SCALE_Y(s, sh.SM, sh.DataFrames, sh.ModelFrames);
  Redraw();
}

// Edit > Model: the editor, then the page layout for the model as it now
// stands and the redraw. A model changed and not computed again in the editor
// has lost its results there.
void EditModel() {
  ShellStateRecord& sh = Shell();
  const LayerModel model = sh.S.M;
  const bool computed = static_cast<bool>(sh.S.SyntheticsValid);
  EditModelDialog(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control,
                  static_cast<bool>(ViewFlags.LSMOOTH), sh.CommandCancelled);
  // A Cancel that left the model and its synthetics as they were keeps the page
  // as it stood (a zoom, divisions set in View Properties); the graphs are drawn
  // again over the editor's rubber band.
  const bool unchanged = static_cast<bool>(sh.CommandCancelled) && SameModelResponse(model, sh.S.M) &&
                         static_cast<bool>(sh.S.SyntheticsValid) == computed;
  if (!unchanged && static_cast<bool>(ViewFlags.LMODONDAT)) {
    SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  } else if (!unchanged) {
    LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
  }
  Redraw();
}

// File > New > Model: the model editor on an empty grid. While it runs, S's
// model has no layers and no parameters (the arrays keep their contents until
// the editor's OK replaces them), and S's results, which belong to the model
// before, are not on show: the document the editor draws stays whole. Cancel
// gives back the whole document, the model with its results (the command
// table's snapshot). After OK the results of the model before are back under
// the result rule, as SM's are: they stand while the stored model gives the
// same response (the same model typed again), and a calculation the editor
// ran stands in their place.
void NewModel(const DocumentSnapshotRecord& before) {
  ShellStateRecord& sh = Shell();
  SoundingRecord& s = sh.S;
  s.M.LayerCount = 0;
  s.M.ParameterCount = 0;
  DropResultsAfterChange(s);
  EditModelDialog(s, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, static_cast<bool>(ViewFlags.LSMOOTH),
                  sh.CommandCancelled);
  if (static_cast<bool>(sh.CommandCancelled)) return;
  const bool computed = static_cast<bool>(s.SyntheticsValid) || static_cast<bool>(s.InversionValid) ||
                        static_cast<bool>(s.EquivalenceValid);
  if (!computed && !before.S.Basis.response.empty()) {
    CopyResults(before.S, s);
    DropResultsOfChangedBasis(s);
  }
  Redraw();
}

// Edit > Shift Data Segments: the options dialog, then the data shifted (target 1 with
// a reference segment) or the synthetics left to the next forward run. Whether
// the results still hold is the rule's: a new choice, or data shifted, drops
// them; a shift that leaves the data as they were keeps them.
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
  if (h.ShiftReference == 3 || h.ShiftTarget == 2) {
    if (!changed) return;
  } else {
    // The storage for the kept points is had before anything is shifted;
    // without it the command ends as memory running out does.
    if (ApplySegmentShifts(sh.S, true, h.ShiftReference == 2) != 0) throw std::bad_alloc();
    // Shifting drops the points of overlapping spacings: both models'
    // synthetics follow the count, whatever an earlier command left in
    // ModelStatus.
    for (SoundingRecord* r : {&sh.S, &sh.SM}) FitSyntheticsToPoints(*r, h);
    CopyDataPartToSmooth(sh.S, sh.SM);
  }
  KitWindowSelect(kMainWindow);
  PenPlot(1.0f, 0.0f, kPenStart);
  RedrawAfterChange();
}

// ---- Calculate -----------------------------------------------------------------------------

// Forward; a run that computes no synthetic says why, and leaves a document
// that had none as it was.
void Forward() {
  ShellStateRecord& sh = Shell();
  const bool computed = ForwardCommand(sh.S);
  Redraw();
  TraceModelStatus(sh.ModelStatus);
  UpdateViewMenuStates(sh.S, sh.SM);
  if (!computed) WarningMessage(NoSyntheticText(sh.S));
}

// ---- Floating menus of the graphs -------------------------------------------------------------

// Delete Layer and Split Layer of the layer menu, on the layer picked when it opened;
// the model's response is computed again and both graphs redrawn. A model left as
// it was (the last layer is not deleted) keeps its results.
void DeleteOrSplit(bool split) {
  ShellStateRecord& sh = Shell();
  const int layer = sh.Pick.PopupHandle;
  sh.Pick.PopupHandle = 0;
  if (layer < 1 || layer > sh.S.M.LayerCount) return;
  const LayerModel before = sh.S.M;
  DeleteOrSplitLayer(sh.S, split ? layer : -layer, sh.Pick.PopupDepth);
  if (!DropResultsOfModelChange(sh.S, before)) return;
  SelectForwardModel(sh.S)(sh.S);
  Redraw();
}

// ---- Toolbar pop-ups -----------------------------------------------------------------------------

void Popup(int menu, int window) {
  const KitMessage& m = Shell().CurrentMessage;
  KitWindowSelect(window);
  WMenuFloating(menu, m.x, m.y, 0);
}

// ---- The table's routines: (command id, window it came from) ------------------------------

bool FromWellLog(int window) { return window > 0 && window == Shell().WellLogWindowHandle; }

void OnNewSoundingPopup(int, int window) {
  Popup(kMenuNewSounding, window);
  WMenuItemDelete(kCmdNewTemSounding);
}
void OnNewSounding(int command, int) {
  RunWholeOrNothing({"New Sounding", true, true},
                    [command](const DocumentSnapshotRecord&) { NewSoundingSetup(command); });
}
void OnNewModel(int, int) { RunWholeOrNothing({"New Model", false, true}, NewModel); }
void OnOpen(int, int) { OpenProject(); }
void OnSave(int, int) { SaveProject(false); }
void OnSaveAs(int, int) { SaveProject(true); }
void OnTransferSynthetic(int, int) { RunStoringOnlyFinite("Transfer Synthetic to Data", TransferSynthetic); }

void OnImportPopup(int, int window) { Popup(kMenuImport, window); }
// Memory running out in a reader is reported and leaves the document as it
// was, as a cancel does.
void OnImportSounding(int command, int) {
  RunWholeOrNothing({"Import", true, true},
                    [command](const DocumentSnapshotRecord&) { ImportSoundingSetup(command); });
}
void OnImportModel(int, int) { RunStoringOnlyFinite("Import Model", ImportModel); }
void OnImportWellLog(int, int) { ImportWellLog(); }

void OnExportData(int, int) { WriteFlatDataFile(Shell().S, Shell().NoisePercent, false); }
void OnExportSynthetics(int command, int) {
  ShellStateRecord& sh = Shell();
  AskNoise(sh.CommandCancelled);
  if (!static_cast<bool>(sh.CommandCancelled))
    WriteFlatDataFile(command == kCmdExportSynthetics ? sh.S : sh.SM, sh.NoisePercent, true);
}
void OnExportModel(int, int window) {
  if (window == kMainWindow) WriteFlatModelFile(Shell().S);
  if (FromWellLog(window)) WriteWellLogModelFile(Shell().WellLog);
}
void OnExportSmoothModel(int, int) {
  SoundingRecord& sm = Shell().SM;
  if (static_cast<bool>(sm.SyntheticsValid) && sm.M.LayerCount > 0) {
    WriteFlatModelFile(sm);
  } else {
    InfoMessage("Smooth model not available");
  }
}
void OnExportEquivalentModels(int, int window) {
  SoundingRecord& s = Shell().S;
  if (window != kMainWindow) return;
  if (static_cast<bool>(s.EquivalenceValid) && s.M.LayerCount > 0) {
    WriteEquivalentModelsFile(s);
  } else {
    InfoMessage("Equivalent models not available");
  }
}
void OnExportUsfFile(int, int) { ExportUsfFile(Shell().S); }
void OnPrint(int, int window) {
  ShellStateRecord& sh = Shell();
  KitHardcopySelect(1, kKitDevicePrinter);
  if (window == kMainWindow) {
    PrintReportCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.TextPagesWanted, sh.ModelStatus);
  }
  if (FromWellLog(window))
    PrintWellLogCommand(sh.WellLogWindowHandle, sh.WellLog, sh.WellLogFrames, DrawWellLogWindow);
}
void OnExit(int, int) { Exit(); }

void OnEditData(int, int) {
  RunWholeOrNothing({"Edit Data", false, true}, [](const DocumentSnapshotRecord&) { EditData(); });
}
void OnEditModel(int, int) { RunStoringOnlyFinite("Edit Model", EditModel); }
void OnShiftSegments(int, int) { RunStoringOnlyFinite("Shift Data Segments", ShiftSegments); }
void OnFontType(int, int) { FontParametersDialog(Shell().CommandCancelled); }
void OnEditTimeDate(int, int) {}  // Time and Date: nothing

void OnZoom(int, int) { ToggleZoom(); }
void OnUnzoom(int, int window) {
  ShellStateRecord& sh = Shell();
  if (window == kMainWindow) {
    Rescale();
    Redraw();
  } else if (FromWellLog(window)) {
    KitWindowSelect(window);
    ComputeWellLogRanges(sh.WellLogFrames, sh.WellLog);
    WellLogRedraw(window, sh.WellLog, sh.WellLogFrames);
  }
  sh.Pick.ZoomBoxActive = false;  // the redraw took the box away
}
// The graphs' View switches and the graphics exports (from either window).
void OnViewSwitch(int command, int) {
  ShellStateRecord& sh = Shell();
  KitWindowSelect(kMainWindow);
  ViewCommand(command, sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
}
void OnViewProperties(int, int window) {
  ShellStateRecord& sh = Shell();
  if (window != kMainWindow) return;
  sh.CommandCancelled = false;
  ViewPropertiesDialog(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.DivisionsSet, sh.CommandCancelled);
  // The name size and the model captions are the well log's as well.
  if (sh.WellLogWindowHandle > 0) {
    WellLogRedraw(sh.WellLogWindowHandle, sh.WellLog, sh.WellLogFrames);
    KitWindowSelect(kMainWindow);
  }
}

void OnForward(int, int) { RunStoringOnlyFinite("Forward", Forward); }
void OnSingleIteration(int, int) {
  ShellStateRecord& sh = Shell();
  RunStoringOnlyFinite("Single Iteration", [&sh] { SingleIterationCommand(sh.S, sh.SM, sh.ModelStatus); });
}
void OnMultipleIterations(int, int) {
  ShellStateRecord& sh = Shell();
  RunStoringOnlyFinite("Multiple Iterations", [&sh] {
    MultipleIterationsCommand(sh.S, sh.SM, sh.Control, sh.ModelStatus, sh.CommandCancelled);
  });
}
void OnPartialInversion(int command, int) {
  ShellStateRecord& sh = Shell();
  const char* name = command == kCmdSingleIterationResistivityOnly ? "Single Iteration for Resistivity Only"
                     : command == kCmdSingleIterationIpOnly        ? "Single Iteration for IP Only"
                     : command == kCmdMultipleIterationsIpOnly     ? "Multiple Iterations for IP Only"
                                                               : "Multiple Iterations for Resistivity Only";
  RunStoringOnlyFinite(name, [&sh, command] {
    PartialInversionCommand(command, sh.S, sh.SM, sh.Control, sh.ModelStatus, sh.CommandCancelled);
  });
}
void OnAnalyzeEquivalence(int, int) {
  ShellStateRecord& sh = Shell();
  RunStoringOnlyFinite("Analyze Equivalence",
                       [&sh] { AnalyzeEquivalenceCommand(sh.S, sh.SM, sh.ModelStatus); });
}
void OnEstimateLayeredModel(int, int) {
  ShellStateRecord& sh = Shell();
  RunStoringOnlyFinite("Estimate Layered Model", [&sh] {
    EstimateLayeredModelCommand(sh.S, sh.SM, sh.ModelStatus, sh.CommandCancelled);
  });
}
void OnEstimateSmoothModel(int, int) {
  ShellStateRecord& sh = Shell();
  RunStoringOnlyFinite("Estimate Smooth Model", [&sh] {
    EstimateSmoothModelCommand(sh.S, sh.SM, sh.Control, sh.ModelStatus, sh.CommandCancelled);
  });
}
void OnOccamsInversion(int, int) {
  ShellStateRecord& sh = Shell();
  OccamsInversionCommand(sh.S, sh.SM, sh.ModelStatus);
}

void OnHelpContents(int, int) { HelpContents(); }
void OnHelpAbout(int, int) { AboutDialog(); }

void OnDeleteLayer(int, int) {
  RunStoringOnlyFinite("Delete Layer", [] { DeleteOrSplit(false); });
}
void OnSplitLayer(int, int) {
  RunStoringOnlyFinite("Split Layer", [] { DeleteOrSplit(true); });
}
void OnFixOrFreeParameter(int command, int) {
  ShellStateRecord& sh = Shell();
  MouseDocument doc{sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus};
  FixOrFreeParameter(sh.Pick, doc, command);
}
void OnMaskOrUnmaskPoint(int command, int) {
  ShellStateRecord& sh = Shell();
  MouseDocument doc{sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus};
  MaskOrUnmaskPoint(sh.Pick, doc, command);
}

void OnWellLogClose(int, int) { CloseAndRecordWellLogWindow(Shell().WellLogWindowHandle); }
void OnWellLogSetModel(int, int) {
  ShellStateRecord& sh = Shell();
  RunStoringOnlyFinite("Set Layered Model", [&sh] {
    SetModelFromWellLog(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus, sh.WellLog);
  });
  // The loop head refreshes the main window's title, status bar and result items
  // only after its own messages; this command comes from the well-log window.
  const int selected = KitSelectedWindow();
  KitWindowSelect(kMainWindow);
  UpdateTitleAndStatus(sh.S, sh.SM);
  UpdateResultMenuStates(sh.S, sh.SM);
  KitWindowSelect(selected);
}
void OnWellLogClearSegments(int, int) {
  ShellStateRecord& sh = Shell();
  ClearSegments(sh.WellLog);
  if (sh.WellLogWindowHandle > 0) WellLogRedraw(sh.WellLogWindowHandle, sh.WellLog, sh.WellLogFrames);
}
void OnWellLogViewSwitch(int command, int) { ToggleWellLogViewFlag(command, Shell().WellLogWindowHandle); }

// clang-format off
const CommandEntry kCommandTable[] = {
    // File > New, Open, Save.
    {kCmdNewSoundingPopup, OnNewSoundingPopup},
    {kCmdNewDcSounding, OnNewSounding},
    {kCmdNewDcIpSounding, OnNewSounding},
    {kCmdNewMaxMinSounding, OnNewSounding},
    {kCmdNewEmConductivitySounding, OnNewSounding},
    {kCmdNewMtSounding, OnNewSounding},
    {kCmdNewTemSounding, OnNewSounding},
    {kCmdNewModel, OnNewModel},
    {kCmdOpen, OnOpen},
    {kCmdSave, OnSave},
    {kCmdSaveAs, OnSaveAs},
    {kCmdTransferSynthetic, OnTransferSynthetic},
    // File > Import.
    {kCmdImportPopup, OnImportPopup},
    {kCmdImportDcData, OnImportSounding},
    {kCmdImportDcIpData, OnImportSounding},
    {kCmdImportMaxMinData, OnImportSounding},
    {kCmdImportEmConductivityData, OnImportSounding},
    {kCmdImportMtData, OnImportSounding},
    {kCmdImportEdiFile, OnImportSounding},
    {kCmdImportEmiFile, OnImportSounding},
    {kCmdImportTblFile, OnImportSounding},
    {kCmdImportTemData, OnImportSounding},
    {kCmdImportTemFile, OnImportSounding},
    {kCmdImportUsfFile, OnImportSounding},
    {kCmdImportModel, OnImportModel},
    {kCmdImportWellLog, OnImportWellLog},
    // File > Export, Print, Exit.
    {kCmdExportData, OnExportData},
    {kCmdExportSynthetics, OnExportSynthetics},
    {kCmdExportSmoothSynthetics, OnExportSynthetics},
    {kCmdExportModel, OnExportModel},
    {kCmdExportSmoothModel, OnExportSmoothModel},
    {kCmdExportEquivalentModels, OnExportEquivalentModels},
    {kCmdExportUsfFile, OnExportUsfFile},
    {kCmdExportDxf, OnViewSwitch},
    {kCmdExportCgm, OnViewSwitch},
    {kCmdExportWmf, OnViewSwitch},
    {kCmdPrint, OnPrint},
    {kCmdExit, OnExit},
    // Edit.
    {kCmdEditData, OnEditData},
    {kCmdEditModel, OnEditModel},
    {kCmdShiftSegments, OnShiftSegments},
    {kCmdFontType, OnFontType},
    {kCmdEditTimeDate, OnEditTimeDate},
    // View.
    {kCmdZoom, OnZoom},
    {kCmdUnzoom, OnUnzoom},
    {kCmdViewLayered, OnViewSwitch},
    {kCmdViewSmooth, OnViewSwitch},
    {kCmdViewEquivalence, OnViewSwitch},
    {kCmdViewSmoothEquivalence, OnViewSwitch},
    {kCmdViewBostick, OnViewSwitch},
    {kCmdViewNiblett, OnViewSwitch},
    {kCmdViewRedLine, OnViewSwitch},
    {kCmdViewModelOnData, OnViewSwitch},
    {kCmdViewVoltage, OnViewSwitch},
    {kCmdViewLinearTime, OnViewSwitch},
    {kCmdGridMajorData, OnViewSwitch},
    {kCmdGridMinorData, OnViewSwitch},
    {kCmdGridMajorModel, OnViewSwitch},
    {kCmdGridMinorModel, OnViewSwitch},
    {kCmdViewProperties, OnViewProperties},
    // Calculate.
    {kCmdForward, OnForward},
    {kCmdSingleIteration, OnSingleIteration},
    {kCmdMultipleIterations, OnMultipleIterations},
    {kCmdSingleIterationResistivityOnly, OnPartialInversion},
    {kCmdSingleIterationIpOnly, OnPartialInversion},
    {kCmdMultipleIterationsResistivityOnly, OnPartialInversion},
    {kCmdMultipleIterationsIpOnly, OnPartialInversion},
    {kCmdAnalyzeEquivalence, OnAnalyzeEquivalence},
    {kCmdEstimateLayeredModel, OnEstimateLayeredModel},
    {kCmdEstimateSmoothModel, OnEstimateSmoothModel},
    {kCmdOccamsInversion, OnOccamsInversion},
    // Help.
    {kCmdHelpContents, OnHelpContents},
    {kCmdHelpAbout, OnHelpAbout},
    // Floating menus of the graphs.
    {kCmdDeleteLayer, OnDeleteLayer},
    {kCmdSplitLayer, OnSplitLayer},
    {kCmdFixLayerResistivity, OnFixOrFreeParameter},
    {kCmdFixLayerThickness, OnFixOrFreeParameter},
    {kCmdFreeLayerResistivity, OnFixOrFreeParameter},
    {kCmdFreeLayerThickness, OnFixOrFreeParameter},
    {kCmdMaskPoint, OnMaskOrUnmaskPoint},
    {kCmdUnmaskPoint, OnMaskOrUnmaskPoint},
    // The well-log window's own commands.
    {kCmdWellLogClose, OnWellLogClose},
    {kCmdWellLogSetModel, OnWellLogSetModel},
    {kCmdWellLogClearSegments, OnWellLogClearSegments},
    {kCmdWellLogViewLog, OnWellLogViewSwitch},
    {kCmdWellLogViewConductanceSegments, OnWellLogViewSwitch},
    {kCmdWellLogViewConductance, OnWellLogViewSwitch},
    {kCmdWellLogGridMajorLog, OnWellLogViewSwitch},
    {kCmdWellLogGridMinorLog, OnWellLogViewSwitch},
    {kCmdWellLogGridMajorConductance, OnWellLogViewSwitch},
    {kCmdWellLogGridMinorConductance, OnWellLogViewSwitch},
    {kCmdWellLogViewLayered, OnWellLogViewSwitch},
};
// clang-format on

}  // namespace

std::span<const CommandEntry> CommandTable() { return kCommandTable; }

void RunCommand(int command, int window) {
  const std::span<const CommandEntry> table = CommandTable();
  const auto entry =
      std::find_if(table.begin(), table.end(), [command](const CommandEntry& e) { return e.id == command; });
  // A main-window command sets its menu marks and draws in the main window,
  // whichever window drew last (the well log's Unzoom leaves its own selected).
  if (window == kMainWindow) KitWindowSelect(kMainWindow);
  if (entry != table.end()) entry->run(command, window);
}
