/*
 * Shows a modeless progress dialog for an import that outlasts ImportProgressDelaySeconds and lets
 * Cancel stop it. StartImportProgress resets the state and calls PollCancel(1); ImportProgressStep
 * is called per line and mostly only counts, looking at the clock every so often;
 * EndImportProgress hides the dialog and calls PollCancel(-1). The bar runs 0..1000 over all
 * passes, and Cancel is polled only once the dialog is up.
 */
#include "exchange/import_progress.h"

#include <algorithm>

#include "core/ui/poll_cancel.h"
#include "exchange/exchange_state.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_progress_ids.h"

namespace {

// Lines, or bytes for files of long lines, between looks at the clock (and,
// once shown, between cancel polls).
constexpr int kLinesPerLook = 1024;
constexpr std::uint64_t kBytesPerLook = std::uint64_t{1} << 22;

}  // namespace

void StartImportProgress(ImportProgress& p, const std::string& name, int passes) {
  p.name = name;
  p.passes = std::max(passes, 1);
  p.start = std::chrono::steady_clock::now();
  p.steps = 0;
  p.lastLook = 0;
  p.shownPermille = -1;
  p.shown = false;
  p.cancelled = false;
  if (p.enabled) PollCancel(1);
}

bool ImportProgressStep(ImportProgress& p, int pass, std::uint64_t offset, std::uint64_t size) {
  if (!p.enabled || p.cancelled) return p.cancelled;
  // Bytes over all passes: pass 2 of a 1000-byte file at offset 300 gives 1300.
  const std::uint64_t taken = static_cast<std::uint64_t>(std::max(pass - 1, 0)) * size + offset;
  // The first call (steps 0), every 1024th call after it, and any call 4 MiB past the last look
  // take a look; all other calls return here.
  if (p.steps++ % kLinesPerLook != 0 && taken - p.lastLook < kBytesPerLook) return false;
  p.lastLook = taken;
  if (!p.shown) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - p.start;
    // lastLook already moved, so the next clock check waits for another 1024 lines or 4 MiB.
    if (elapsed.count() < ImportProgressDelaySeconds) return false;
    WDialogLoad(kDialogImportProgress);
    WDialogSelect(kDialogImportProgress);
    WDialogPutString(kFieldImportProgressText, "Reading " + p.name + "...");
    WDialogShow(-1, -1, 0, kKitModeless);
    WDialogRangeProgressBar(kFieldProgressBar, 0, 1000);
    p.shown = true;
  }
  const double part =
      size > 0 ? static_cast<double>(std::min(offset, size)) / static_cast<double>(size) : 1.0;
  // Example: 2 passes, pass 2, halfway through gives 1000 * (1 + 0.5) / 2 = 750.
  const int permille = static_cast<int>(1000.0 * (std::clamp(pass, 1, p.passes) - 1 + part) / p.passes);
  if (permille != p.shownPermille) {
    WDialogSelect(kDialogImportProgress);
    WDialogPutProgressBar(kFieldProgressBar, permille);
    p.shownPermille = permille;
  }
  // The cancel flag sticks: the early return at the top hands it back on every later call.
  p.cancelled = PollCancel(0);
  return p.cancelled;
}

void EndImportProgress(ImportProgress& p) {
  if (p.shown) {
    WDialogSelect(kDialogImportProgress);
    WDialogHide();
    p.shown = false;
  }
  if (p.enabled) PollCancel(-1);
}
