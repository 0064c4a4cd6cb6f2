#include "shell/document_reset.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/new_sounding_header.h"
#include "core/numerical_library.h"
#include "core/ui/messages.h"
#include "forward/segment_shifts.h"
#include "graphs/graph_layout.h"
#include "graphs/redraw_graphs.h"
#include "graphs/voltage_view.h"
#include "inversion/inversion_state.h"
#include "inversion/smooth_start.h"
#include "resources/command_ids.h"
#include "shell/document_changes.h"
#include "shell/menus_by_type.h"
#include "shell/shell_state.h"

namespace {

bool IsOneValuePerLayerType(const DataTypeName& t) {
  return IsMaxMinType(t) || t == "EM Conductivity Data" || t == "Magnetotelluric Data";
}

// PAR, PARU, PARD, LMTP, LFIX of n entries, all zero and FALSE; the model is
// changed only when every array could be had.
int ReplaceModelArrays(LayerModel& m, int n, const std::vector<float>& par) {
  FArray<float> p, u, d;
  FArray<Logical> lmtp, lfix;
  int st = p.allocate(n);
  if (st == 0) st = u.allocate(n);
  if (st == 0) st = d.allocate(n);
  if (st == 0) st = lmtp.allocate(n);
  if (st == 0) st = lfix.allocate(n);
  if (st != 0) return st;
  for (int k = 1; k <= n && k <= static_cast<int>(par.size()); ++k)
    p(k) = par[static_cast<std::size_t>(k - 1)];
  lmtp.fill(false);
  lfix.fill(false);
  m.PAR = std::move(p);
  m.PARU = std::move(u);
  m.PARD = std::move(d);
  m.LMTP = std::move(lmtp);
  m.LFIX = std::move(lfix);
  return 0;
}

// The parameter at position k of PAR, 0 when the array is shorter.
float ParAt(const LayerModel& m, int k) { return k >= 1 && k <= m.PAR.size() ? m.PAR(k) : 0.0f; }

int ReduceToOneValue(LayerModel& m) {
  const int l = m.LayerCount;
  const int kv = m.ValuesPerLayer;
  std::vector<float> par;
  for (int k = 1; k <= l; ++k) par.push_back(ParAt(m, k));
  for (int k = 1; k <= l - 1; ++k) par.push_back(ParAt(m, kv * l + k));
  const int n = std::max(0, 2 * l - 1);
  const int st = ReplaceModelArrays(m, n, par);
  if (st != 0) return st;
  m.ValuesPerLayer = 1;
  m.ParameterCount = n;
  return 0;
}

int ExtendToTwoValues(LayerModel& m, const SoundingData& d) {
  const int l = m.LayerCount;
  const int points = std::min(d.H.PointCount, d.VOLTS.extent1());
  // Mean of the valid observed IP values (column 2); 0 when none.
  const float ip = (d.VOLTS.extent2() >= 2 && points > 0) ? MeanOfValid(&d.VOLTS(1, 2), points) : 0.0f;
  std::vector<float> par;
  for (int k = 1; k <= l; ++k) par.push_back(ParAt(m, k));
  for (int k = 1; k <= l; ++k) par.push_back(ip);
  for (int k = 1; k <= l - 1; ++k) par.push_back(ParAt(m, l + k));
  const int n = std::max(0, 3 * l - 1);
  const int st = ReplaceModelArrays(m, n, par);
  if (st != 0) return st;
  m.ValuesPerLayer = 2;
  m.ParameterCount = n;
  return 0;
}

// The reset table. New rows first, then the imports. The MaxMin rows keep their
// in-phase and quadrature columns linear (values can be negative): the New form
// sets them linear and the import leaves them as its reader set them.
// clang-format off
const DocumentResetRow kRows[] = {
  // command                       form                      smVPL shift  logdat voltage linear modOnDat delete
  {kCmdNewDcSounding,              DocumentResetForm::kNew,     1, true,   1, false, false, false, true},   // New DC
  {kCmdNewDcIpSounding,            DocumentResetForm::kNew,     2, true,  -1, false, false, false, true},   // New DC/IP
  {kCmdNewMaxMinSounding,          DocumentResetForm::kNew,     1, false,  0, true,  true,  true,  true},   // New MaxMin
  {kCmdNewEmConductivitySounding,  DocumentResetForm::kNew,     1, false,  1, true,  true,  false, true},   // New EM conductivity
  {kCmdNewMtSounding,              DocumentResetForm::kNew,     1, false, -1, true,  true,  true,  true},   // New MT
  {kCmdNewTemSounding,             DocumentResetForm::kNew,     1, false, -1, false, false, true,  false},  // New TEM
  {kCmdImportUsfFile,              DocumentResetForm::kImport,  0, false,  1, false, false, false, false},  // USF
  {kCmdImportTemFile,              DocumentResetForm::kImport,  0, false,  1, false, false, false, false},  // TEM product file
  {kCmdImportTemData,              DocumentResetForm::kImport,  0, false,  1, false, false, false, false},  // flat TEM
  {kCmdImportTblFile,              DocumentResetForm::kImport,  0, false, -1, true,  true,  false, true},   // TBL MT
  {kCmdImportEmiFile,              DocumentResetForm::kImport,  0, false, -1, true,  true,  true,  true},   // EMI MT
  {kCmdImportEdiFile,              DocumentResetForm::kImport,  0, false, -1, true,  true,  true,  true},   // EDI MT
  {kCmdImportMtData,               DocumentResetForm::kImport,  0, false, -1, true,  true,  true,  true},   // flat MT
  {kCmdImportEmConductivityData,   DocumentResetForm::kImport,  0, false,  1, true,  true,  true,  true},   // flat EM conductivity
  {kCmdImportMaxMinData,           DocumentResetForm::kImport,  0, false, -1, true,  true,  true,  true},   // flat MaxMin
  {kCmdImportDcIpData,             DocumentResetForm::kImport,  2, true,  -1, false, false, false, true},   // flat DC/IP
  {kCmdImportDcData,               DocumentResetForm::kImport,  0, true,   1, false, false, false, true},   // flat DC
};
// clang-format on

void ReportAllocationFailure(int status) {
  Shell().ModelStatus = status;
  InfoMessage("Cannot allocate data arrays");
}

// SVOLT of r to (PointCount, ValueCount); the old array stays when the new one cannot be had.
int ResizeSynthetics(SoundingRecord& r, const SoundingDataHeader& h) {
  FArray<float> fresh;
  const int st = fresh.allocate(std::max(0, h.PointCount), std::max(0, h.ValueCount));
  if (st == 0) r.SVOLT = std::move(fresh);
  return st;
}

// SM's smooth model fits the new sounding when its parameters are those of its
// layers and it holds as many values per layer as S's layered model now does
// (the smooth model is fitted with S's values per layer).
bool SmoothModelFits(const LayerModel& smooth, const LayerModel& layered) {
  if (smooth.LayerCount < 1) return smooth.ParameterCount == 0;
  const int need = smooth.ValuesPerLayer * smooth.LayerCount + smooth.LayerCount - 1;
  return smooth.ParameterCount == need && smooth.ValuesPerLayer == layered.ValuesPerLayer;
}

}  // namespace

int SetUpNewSoundingModel(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                          ModelGraphFrames& modelFrames) {
  LayerModel& m = s.M;
  const int k = m.ValuesPerLayer;
  const int valueCount = s.D.H.ValueCount;
  int st = 0;
  if (IsOneValuePerLayerType(s.D.H.DataType) || valueCount == 1) {
    if (k < 2) return 0;
    st = ReduceToOneValue(m);
  } else if (valueCount == 2) {
    if (k > 1) return 0;
    st = ExtendToTwoValues(m, s.D);
  } else {
    return 0;
  }
  // The model graph gets its panels for the new value count at once (the IP panel
  // appears or goes with the IP values).
  if (st == 0) LayoutGraphFrames(s, sm, dataFrames, modelFrames);
  return st;
}

const DocumentResetRow* DocumentResetRowFor(int command) {
  for (const DocumentResetRow& r : kRows)
    if (r.command == command) return &r;
  return nullptr;
}

void DocumentReset(int command, const DataTypeName& previousType, bool ipChosen) {
  const DocumentResetRow* row = DocumentResetRowFor(command);
  if (!row) return;
  ShellStateRecord& sh = Shell();
  SoundingRecord& s = sh.S;
  SoundingRecord& sm = sh.SM;
  const bool isNew = row->form == DocumentResetForm::kNew;

  // The words that describe the data's form follow the new data, whatever the
  // sounding before held; the error weights only where the data hold errors.
  ConformFormWords(s.D);
  const bool weighed = ErrorsWeighTheData(s.D);

  // 1. The model fits the data.
  if (const int st = SetUpNewSoundingModel(s, sm, sh.DataFrames, sh.ModelFrames); st != 0)
    ReportAllocationFailure(st);

  // 2. Layer values pass from conductivity (mS/m) to resistivity (ohm-m) when the
  //    sounding leaves EM conductivity data; a value of 0 or less is left alone.
  if (previousType == "EM Conductivity Data" && !(s.D.H.DataType == "EM Conductivity Data")) {
    for (int k = 1; k <= s.M.LayerCount && k <= s.M.PAR.size(); ++k)
      if (s.M.PAR(k) > 0.0f) s.M.PAR(k) = 1000.0f / s.M.PAR(k);
    LayoutGraphFrames(s, sm, sh.DataFrames, sh.ModelFrames);
  }

  // 3. Synthetic arrays of the new extents (the imports other than USF made S's
  //    themselves; the flat TEM import's editor may have changed its points).
  const bool bothSynthetics = isNew || command == kCmdImportUsfFile || command == kCmdImportTemData;
  int st = bothSynthetics ? ResizeSynthetics(s, s.D.H) : 0;
  if (st == 0) st = ResizeSynthetics(sm, s.D.H);
  sh.ModelStatus = st;
  if (st != 0) ReportAllocationFailure(st);

  // 4. Nothing of the old data is valid any more.
  s.SyntheticsValid = false;
  DropInversionResults(s);
  // A new sounding has no file yet: unsaved even when it holds what the last one did.
  s.Saved = false;

  // 5., 6.
  if (row->logScale >= 0) {
    const int n = std::min(s.D.H.ValueCount, s.D.LOGDAT.size());
    for (int j = 1; j <= n; ++j) s.D.LOGDAT(j) = row->logScale == 1;
  }
  s.UseSecondMisfit = weighed;

  // The view flags the command clears, before the menus are rebuilt; the voltage
  // view and its linear time axis go with any sounding that is not a TEM loop
  // sounding, before the new one is scaled and drawn.
  if (row->clearVoltage) ViewFlags.ShowVoltage = false;
  if (row->clearLinearTime) ViewFlags.LinearTimeScale = false;
  if (row->clearModelOnData) ViewFlags.LMODONDAT = false;
  FitVoltageViewToType(ViewFlags, s.D.H.DataType);
  auto menus = [&] {
    BuildMenuForDataType(s, kMainWindow);
    if (row->deleteMenuItems) DeleteMenuItems();
    UpdateViewMenuStates(s, sm);
  };
  if (!isNew) menus();

  // 7. Schlumberger segments of the DC data. The segments of the data before
  //    name points the new data may not have: a reset that finds none keeps none.
  if (row->findSegments) {
    SHIFTP(s);
  } else {
    s.D.H.ShiftCount = 0;
    s.D.ShiftSegmentStarts.allocate(0);
    s.D.ShiftFactors.allocate(0);
  }

  // 8., 9. SM shares the new data.
  CopyDataPartToSmooth(s, sm);
  if (row->smValuesPerLayer == 1) sm.M.ValuesPerLayer = 1;
  if (row->smValuesPerLayer == 2) sm.M.ValuesPerLayer = ipChosen ? 2 : 1;
  // A smooth model of the old data with IP values for data without them, or
  // the other way, is dropped: its parameters no longer match its values per
  // layer, and a Save would refuse the document.
  if (!SmoothModelFits(sm.M, s.M)) DropModel(sm);
  sm.SyntheticsValid = false;
  DropInversionResults(sm);
  if (isNew) sm.Saved = false;
  sm.UseSecondMisfit = weighed;

  // 10., 11.
  if (isNew) InversionMode = 0;
  SCALE_Y(s, sm, sh.DataFrames, sh.ModelFrames);
  RedrawGraphs(s, sm, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);

  // 12.
  if (isNew) menus();

  // The divisions the new sounding's frames were laid out with are its own.
  TakeDocument();
}
