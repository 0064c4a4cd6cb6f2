/*
 * Takes the three MT imports from a filled six-column work record to a sounding. StartMtWorkRecord
 * allocates and presets the record; DropRowsWithoutFrequency and FinishMtWorkRecord tidy the
 * filled rows; RunMtModeSteps then adds the invariant, draws the preview, runs the mode dialog and
 * copies the chosen pair into the sounding. Mode m lives in VOLTS and UVOLTS columns 2m-1
 * (resistivity) and 2m (phase). PointCount, clamped to the array extent, bounds every row loop.
 */
#include "exchange/mt_mode_choice.h"

#include <algorithm>

#include "core/new_sounding_header.h"
#include "core/ui/messages.h"
#include "editors/abscissa_check.h"
#include "exchange/flat_data_build.h"
#include "exchange/mt_invariant.h"
#include "graphs/data_axis_scaling.h"
#include "graphs/data_graph.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/resource_types.h"

namespace {

bool IsValue(float v) { return v < kMissingValue; }  // NaN and >= 1e10 are missing

int RadioOfMode(int mode) {
  switch (mode) {
    case kMtModeYx:
      return kFieldMtRotationYx;
    case kMtModeInvariant:
      return kFieldMtRotationInvariant;
    default:
      return kFieldMtRotationXy;
  }
}

// The first mode with values, starting from `mode` and going round; the mode
// itself when none has values.
int AvailableMode(const SoundingRecord& work, int mode) {
  // Out-of-range modes, 0 included, start from xy; from mode 2 the walk tries 2, 3, then
  // (2-1+2)%3+1 = 1.
  if (mode < kMtModeXy || mode > kMtModeInvariant) mode = kMtModeXy;
  for (int k = 0; k < 3; ++k) {
    const int m = (mode - 1 + k) % 3 + 1;
    if (MtModeHasValues(work, m)) return m;
  }
  return mode;
}

}  // namespace

// Example: a mean of -120 gives 180, -30 gives 90, 10 gives 0; exactly -90 gets 90.
float MtPhaseShift(float mean) { return mean < -90.0f ? 180.0f : (mean < 0.0f ? 90.0f : 0.0f); }

std::string_view MtBaseName(std::string_view path) {
  const std::size_t cut = path.find_last_of("/\\");
  if (cut != std::string_view::npos) path.remove_prefix(cut + 1);
  while (!path.empty() && path.back() == ' ') path.remove_suffix(1);
  return path;
}

SoundingNameText SoundingNameFromFileName(std::string_view baseName) {
  std::string name(CutAtLetter(baseName, 24));
  const std::size_t dot = name.find('.');
  // The dot cut follows the 24-byte cut, so "site12.emi" gives "site12".
  if (dot != std::string::npos) name.resize(dot);
  return SoundingNameText(name);
}

int StartMtWorkRecord(SoundingRecord& work, const SoundingNameText& name) {
  SoundingData& d = work.D;
  // Arrays are requested in order; the first failure stops the rest and is returned, and nothing
  // is preset unless all were had.
  int st = d.TIME.allocate(kMtWorkRows, 1);
  if (st == 0) st = d.VOLTS.allocate(kMtWorkRows, 6);
  if (st == 0) st = d.UVOLTS.allocate(kMtWorkRows, 6);
  if (st == 0) st = d.NSET.allocate(1);
  if (st == 0) st = d.KCALC.allocate(1);
  if (st == 0) st = d.LMASK.allocate(kMtWorkRows, 6);
  if (st == 0) st = d.LOGDAT.allocate(2);
  if (st != 0) return st;
  d.TIME.fill(kEmptyValue);
  d.VOLTS.fill(kEmptyValue);
  d.UVOLTS.fill(kEmptyValue);
  d.LMASK.fill(Logical(false));
  d.H.SoundingName = name;
  d.H.DataType = "MT Data xy, yx, inv.";
  d.H.PointCount = 0;
  d.KCALC(1) = 2;
  work.UseSecondMisfit = true;
  return 0;
}

void DropRowsWithoutFrequency(SoundingRecord& work, std::vector<int>* rowFlags) {
  SoundingData& d = work.D;
  const int n = std::clamp(d.H.PointCount, 0, d.TIME.extent1());
  int kept = 0;
  // Compacts in place, with kept never ahead of i: with rows 1..4 and row 2 missing, rows 3 and 4
  // move up, row 4 is cleared and PointCount becomes 3.
  for (int i = 1; i <= n; ++i) {
    const float f = d.TIME(i, 1);
    if (!IsValue(f) || AbscissaFault(f, kAbscissaFrequency)) continue;
    ++kept;
    if (kept == i) continue;
    d.TIME(kept, 1) = f;
    for (int c = 1; c <= d.VOLTS.extent2(); ++c) {
      d.VOLTS(kept, c) = d.VOLTS(i, c);
      d.UVOLTS(kept, c) = d.UVOLTS(i, c);
      d.LMASK(kept, c) = d.LMASK(i, c);
    }
    // A flag moves only when the vector covers row i; the vector is later shortened, never grown.
    if (rowFlags && static_cast<int>(rowFlags->size()) >= i) (*rowFlags)[kept - 1] = (*rowFlags)[i - 1];
  }
  for (int i = kept + 1; i <= n; ++i) {
    d.TIME(i, 1) = kEmptyValue;
    for (int c = 1; c <= d.VOLTS.extent2(); ++c) {
      d.VOLTS(i, c) = kEmptyValue;
      d.UVOLTS(i, c) = kEmptyValue;
      d.LMASK(i, c) = false;
    }
  }
  if (rowFlags && static_cast<int>(rowFlags->size()) > kept) rowFlags->resize(static_cast<std::size_t>(kept));
  d.H.PointCount = kept;
}

void FinishMtWorkRecord(SoundingRecord& work) {
  SoundingData& d = work.D;
  d.LOGDAT(1) = true;
  d.LOGDAT(2) = false;
  d.H.ValueCount = 6;
  d.H.FrameCount = 2;
  // Only the xy masks are cleared, and only over the rows in use.
  const int n = std::clamp(d.H.PointCount, 0, d.LMASK.extent1());
  for (int i = 1; i <= n; ++i) {
    d.LMASK(i, 1) = false;
    d.LMASK(i, 2) = false;
  }
  d.H.SweepCount = 1;
  d.H.AbscissaRows = 1;
  d.NSET(1) = d.H.PointCount;
  d.H.UseMasks = false;
  work.SyntheticsValid = false;
  work.InversionValid = false;
  work.EquivalenceValid = false;
}

void ComputeWorkInvariant(SoundingRecord& work) {
  SoundingData& d = work.D;
  const int n = std::clamp(d.H.PointCount, 0, d.VOLTS.extent1());
  if (n < 1) return;
  // Each pointer starts a column read for n rows: resistivities from 1 and 3, phases from 2 and 4,
  // errors from the same UVOLTS columns; the invariant goes to columns 5 and 6.
  ComputeMtInvariant(&d.VOLTS(1, 1), &d.VOLTS(1, 3), &d.UVOLTS(1, 1), &d.UVOLTS(1, 3), &d.VOLTS(1, 2),
                     &d.VOLTS(1, 4), &d.UVOLTS(1, 2), &d.UVOLTS(1, 4), &d.VOLTS(1, 5), &d.UVOLTS(1, 5),
                     &d.VOLTS(1, 6), &d.UVOLTS(1, 6), n);
}

bool MtModeHasValues(const SoundingRecord& work, int mode) {
  const SoundingData& d = work.D;
  // A mode whose column pair lies beyond the array has no values.
  if (mode < kMtModeXy || mode > kMtModeInvariant || d.VOLTS.extent2() < 2 * mode) return false;
  const int n = std::clamp(d.H.PointCount, 0, d.VOLTS.extent1());
  for (int i = 1; i <= n; ++i)
    if (IsValue(d.VOLTS(i, 2 * mode - 1))) return true;
  return false;
}

void DrawMtPreviewAgain(MtPreviewFrames& frames, SoundingRecord& work) {
  int status = 0;
  KitWindowSelect(kKitMainWindow);
  DrawDataGraph(frames, work, work, 2, status, false, false, false);
}

void DrawMtPreview(MtPreviewFrames& frames, SoundingRecord& work) {
  GraphFrame& upper = frames[0];
  GraphFrame& lower = frames[1];
  int status = 0;
  ScaleAbscissaAxis(upper, work, work);
  upper.ShowTitleX = false;
  upper.ShowTitleY = true;
  upper.ShowTitleY2 = false;
  upper.ClipXMin = 0.0f;
  upper.ClipXMax = 8.0f;
  upper.ClipYMin = 0.0f;
  upper.ClipYMax = 3.0f;
  ScaleOrdinateAxis(upper, work, work, 1, 5, 2, status);
  upper.OriginX = 9.25f;
  // Axis length per interval is the frame's extent over its interval count (at least 1):
  // IntervalsY 4 over four units gives 1 each.
  upper.LengthX = -8.0f / static_cast<float>(std::max(1, upper.IntervalsX));
  upper.LengthY = 4.0f / static_cast<float>(std::max(1, upper.IntervalsY));
  upper.OriginY = 3.25f;
  // The lower frame copies the upper, keeping its abscissa and clip, then takes its own linear
  // ordinate, two units high from 1.25.
  lower = upper;
  ScaleOrdinateAxis(lower, work, work, 2, 6, 2, status);
  lower.LengthY = 2.0f / static_cast<float>(std::max(1, lower.IntervalsY));
  lower.OriginY = 1.25f;
  lower.LogY = false;
  lower.ShowTitleX = true;
  lower.ShowTitleY = true;
  lower.ShowTitleY2 = false;
  DrawMtPreviewAgain(frames, work);
}

bool ChooseMtMode(MtPreviewFrames& frames, SoundingRecord& work, int& choice) {
  WDialogLoad(kDialogChooseMtRotation);
  WDialogPutRadioButton(kFieldMtRotationXy);
  // Empty modes are greyed first, and the preset skips them through AvailableMode.
  for (int mode = kMtModeXy; mode <= kMtModeInvariant; ++mode)
    if (!MtModeHasValues(work, mode)) WDialogFieldState(RadioOfMode(mode), 0);
  const int preset = AvailableMode(work, choice);
  // With no remembered mode and xy available, the xy button put above stays.
  if (choice != 0 || preset != kMtModeXy) WDialogPutRadioButton(RadioOfMode(preset));
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  // Both message types stay on afterwards: the main loop has them on as well.
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);
  bool ok = false;
  // Runs until OK with a mode that has values, or Cancel.
  for (;;) {
    int type = 0;
    KitMessage message;
    KitGetMessage(type, message);
    if (type == kKitPushButton && message.win == kDialogChooseMtRotation) {
      if (message.value1 == kButtonOk) {
        WDialogSelect(kDialogChooseMtRotation);
        WDialogGetRadioButton(kFieldMtRotationXy, choice);
        if (!MtModeHasValues(work, choice)) continue;  // a greyed mode cannot be taken
        ok = true;
        break;
      }
      if (message.value1 == kButtonCancel) break;
    } else if ((type == kKitExpose || type == kKitResize) && message.win == kKitMainWindow) {
      DrawMtPreviewAgain(frames, work);
    } else if (type == kKitFieldChanged && message.win == kDialogChooseMtRotation) {
      WDialogSelect(kDialogChooseMtRotation);
      int index = 0;
      WDialogGetRadioButton(kFieldMtRotationXy, index);
      if (index >= kMtModeXy && index <= kMtModeInvariant) choice = index;
    }
  }
  WDialogSelect(kDialogChooseMtRotation);
  WDialogHide();
  WDialogUnload(kDialogChooseMtRotation);
  return ok;
}

int TransferMtMode(const SoundingRecord& work, int mode, SoundingRecord& s) {
  const SoundingData& w = work.D;
  if (mode < kMtModeXy || mode > kMtModeInvariant) return 1;
  const int n = std::clamp(w.H.PointCount, 0, w.VOLTS.extent1());
  // Everything is built on a scratch copy; s changes only once all of it could be had.
  // One sweep: the per-sweep arrays are made anew with one entry each.
  FlatDataBuild b;
  const int st = StartFlatDataBuild(s, n, 1, 2, false, 2, b);
  if (st != 0) return st;
  SoundingData& fresh = b.D;
  // The header of a new MT sounding: no word of the sounding before (its kind
  // of data, units, location) passes to the MT data.
  fresh.H.DataType = "Magnetotelluric Data";
  fresh.H = FreshSoundingHeader(fresh.H);
  for (int i = 1; i <= n; ++i) {
    fresh.TIME(i, 1) = w.TIME(i, 1);
    for (int c = 1; c <= 2; ++c) {
      // Mode m gives work columns 2m-1 and 2m as the sounding's 1 and 2: for yx (2), columns 3 and
      // 4.
      fresh.VOLTS(i, c) = w.VOLTS(i, 2 * mode - 2 + c);
      fresh.UVOLTS(i, c) = w.UVOLTS(i, 2 * mode - 2 + c);
      fresh.LMASK(i, c) = w.LMASK(i, c);
    }
  }
  fresh.LOGDAT(1) = true;
  fresh.LOGDAT(2) = false;

  std::string name = w.H.SoundingName.trimmed();
  static const char* const kSuffix[] = {"XY", "YX", "Inv"};
  // The suffixed name stays within 24 characters: 22 plus "XY" or "YX", 21 plus "Inv"; a longer
  // name goes without suffix.
  const std::size_t room = mode == kMtModeInvariant ? 21 : 22;
  if (name.size() <= room) name += kSuffix[mode - 1];
  CommitFlatDataBuild(b, name, s);
  s.UseSecondMisfit = ErrorsWeighTheData(s.D);
  return 0;
}

void RunMtModeSteps(SoundingRecord& work, bool computeInvariant, MtPreviewFrames& frames, int& choice,
                    SoundingRecord& s, Logical& status, const MtBeforeTransfer& beforeTransfer) {
  // Status is TRUE from the start so every early return reports Cancel or failure.
  status = true;
  if (computeInvariant) ComputeWorkInvariant(work);
  if (!MtModeHasValues(work, kMtModeXy) && !MtModeHasValues(work, kMtModeYx) &&
      !MtModeHasValues(work, kMtModeInvariant)) {
    InfoMessage("NO APPARENT RESISTIVITY VALUES IN THE FILE");
    return;
  }
  DrawMtPreview(frames, work);
  if (!ChooseMtMode(frames, work, choice)) return;
  // Runs after OK but before the transfer reads the work record, so its changes reach the
  // sounding.
  if (beforeTransfer) beforeTransfer(work, choice);
  if (TransferMtMode(work, choice, s) != 0) return;
  status = false;
}
