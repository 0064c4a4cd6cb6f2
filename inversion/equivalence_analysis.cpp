/*
 * For each free parameter, runs two equivalence searches from the fitted model, one growing the
 * parameter and one shrinking it, and widens the record's parameter and interface-depth ranges
 * with each model they end on. Result arrays are first allocated into a scratch record and moved
 * in only when every allocation succeeded. The fitted model is kept in the work area and put back
 * into PAR after each search. This matters because each search starts from PAR and from the
 * record's PercentMisfit, which is also reset to the fitted value.
 */
#include "inversion/equivalence_analysis.h"

#include <cmath>
#include <vector>

#include "core/finite_results.h"
#include "core/ui/poll_cancel.h"
#include "inversion/equivalence_search.h"
#include "inversion/inversion_state.h"
#include "inversion/progress_dialogs.h"

namespace {

constexpr float kTargetRatio = 1.2f;
constexpr float kDefaultMaxDepth = 20.0f;

struct Analysis {
  SoundingRecord& r;
  int n;
  int layers;
  int firstDepth;  // index of the first thickness or depth entry in PAR

  // Widens the result ranges with the model now in PAR and records it in row `row` of EQUIVA.
  void Record(int row) {
    const FArray<float>& par = r.M.PAR;
    float deepest = 0.0f;
    for (int i = 1; i <= n; ++i) {
      // Entries from firstDepth on are thicknesses or depths, with entry firstDepth belonging to
      // interface 1. The last such entry therefore leaves the deepest interface's depth in
      // deepest.
      if (i >= firstDepth) {
        const int interface = i - firstDepth + 1;
        const float z = InterfaceDepth(r.M, par.data(), interface);
        if (z < r.ZNMIN(interface)) r.ZNMIN(interface) = z;
        if (z > r.ZNMAX(interface)) r.ZNMAX(interface) = z;
        deepest = z;
      }
      r.EQUIVA(row, i) = par(i);
      if (par(i) > r.PARMAX(i)) r.PARMAX(i) = par(i);
      if (par(i) < r.PARMIN(i)) r.PARMIN(i) = par(i);
    }
    // A single layer has no interface, so the depth bound is raised only for two or more layers.
    if (layers > 1 && deepest > r.EquivalenceMaxDepth) r.EquivalenceMaxDepth = deepest;
  }
};

}  // namespace

float InterfaceDepth(const LayerModel& m, const float* par, int interface) {
  const int first = m.LayerCount * m.ValuesPerLayer;  // PAR(first + n) is entry n (0-based par)
  // par is 0-based. Example: with 2 layers of 1 value each, first is 2 and interface 1 is par[2].
  if (static_cast<bool>(m.DepthsGiven)) return par[first + interface - 1];
  float z = 0.0f;
  // Example: thicknesses 2 and 3 put interface 2 at depth 5.
  for (int k = 1; k <= interface; ++k) z += par[first + k - 1];
  return z;
}

float EquivalenceStepFactor(float resolution) {
  if (resolution >= 0.98f) return 1.44f;
  if (resolution < 0.1f) return 10.0f;
  // Example: r = 0.36 gives 1.2/0.6 = 2.
  return 1.2f / std::sqrt(resolution);
}

int AnalyzeEquivalence(SoundingRecord& r, ForwardModel forward) {
  LayerModel& m = r.M;
  const int n = m.ParameterCount;
  const int layers = m.LayerCount;
  if (n < 1 || layers < 1 || m.PAR.size() < n || m.LFIX.size() < n) return 1;
  // RESOLV is packed as a lower triangle, so n parameters need n(n+1)/2 entries. Diagonal entry k
  // sits at k(k+1)/2, which is how it is read below.
  if (r.RESOLV.size() < n * (n + 1) / 2) return 1;

  const float m0 = r.PercentMisfit;
  // Example: a fitted misfit of 5 per cent gives a target t of 6 and an acceptance band d of 0.1,
  // a tenth of the allowed rise.
  const float t = kTargetRatio * m0;
  const float d = (t - m0) * 0.1f;

  EquivalenceWork work;
  int st = 0;
  SoundingRecord fresh;  // the new result arrays, committed only when all can be had
  // The allocation statuses are OR-ed together, so any failure returns non-zero before r is
  // touched.
  st |= fresh.PARMIN.allocate(n);
  st |= fresh.PARMAX.allocate(n);
  st |= fresh.EQUIVA.allocate(2L * n, n);
  st |= work.Direction.allocate(n);
  st |= fresh.ERER.allocate(2L * n);
  st |= work.FittedModel.allocate(n);
  st |= fresh.ZNMIN.allocate(layers);
  st |= fresh.ZNMAX.allocate(layers);
  if (st != 0) return st;
  // The old results are dropped only here, after every new array exists.
  DropEquivalenceResults(r);
  r.PARMIN = std::move(fresh.PARMIN);
  r.PARMAX = std::move(fresh.PARMAX);
  r.EQUIVA = std::move(fresh.EQUIVA);
  r.ERER = std::move(fresh.ERER);
  r.ZNMIN = std::move(fresh.ZNMIN);
  r.ZNMAX = std::move(fresh.ZNMAX);

  for (int i = 1; i <= n; ++i) {
    // The ranges start at the fitted model, so they always contain it.
    r.PARMIN(i) = m.PAR(i);
    r.PARMAX(i) = m.PAR(i);
  }
  r.EquivalenceMaxDepth = 0.0f;
  // freeCount sizes the progress bar, at two searches per free parameter.
  int freeCount = 0;
  for (int i = 1; i <= n; ++i) {
    if (!static_cast<bool>(m.LFIX(i))) ++freeCount;
  }
  const float startTime = WallClockSeconds();
  PollCancel(1);

  Analysis a{r, n, layers, layers * m.ValuesPerLayer + 1};
  for (int k = 1; k <= layers - 1; ++k) {
    const float z = InterfaceDepth(m, m.PAR.data(), k);
    r.ZNMIN(k) = z;
    r.ZNMAX(k) = z;
    r.EquivalenceMaxDepth = z;
  }
  for (int i = 1; i <= n; ++i) work.FittedModel(i) = m.PAR(i);
  // Every row starts as the fitted model at the fitted misfit, so the rows of fixed parameters,
  // which the loop below skips, keep it.
  for (int row = 1; row <= 2 * n; ++row) {
    r.ERER(row) = m0;
    for (int i = 1; i <= n; ++i) r.EQUIVA(row, i) = m.PAR(i);
  }

  bool shown = false;
  int searches = 0;
  bool completed = true;
  for (int k = 1; k <= n; ++k) {
    if (static_cast<bool>(m.LFIX(k))) continue;
    // Example: f = 4 starts the growing search at a factor of 4 and the shrinking one at 1/sqrt(4)
    // = 0.5.
    const float f = EquivalenceStepFactor(r.RESOLV(k * (k + 1) / 2));

    float grow = f;
    // grow is passed by reference and the search may change it; f stays as it was for the
    // shrinking start.
    EquivalenceSearch(k, grow, t, d, r, forward, work);
    if (PollCancel(0)) {
      completed = false;
      break;
    }
    r.ERER(2 * k - 1) = r.PercentMisfit;
    ++searches;
    // The next search reads PercentMisfit as its starting misfit, so it is reset to the fitted
    // value.
    r.PercentMisfit = m0;
    if (searches == 1) {
      // Whether to show progress is decided once, from the time the first search took and the
      // number of free parameters.
      shown = EquivalenceProgressWanted(WallClockSeconds() - startTime, freeCount);
      if (shown) ShowEquivalenceProgress(2 * freeCount);
    }
    if (shown) SetEquivalenceProgressBar(searches);
    a.Record(2 * k - 1);
    // The search leaves its last model in PAR and reads its start from PAR(K), so the fitted model
    // must go back before the next search.
    for (int i = 1; i <= n; ++i) m.PAR(i) = work.FittedModel(i);

    float shrink = 1.0f / std::sqrt(f);
    EquivalenceSearch(k, shrink, t, d, r, forward, work);
    if (PollCancel(0)) {
      completed = false;
      break;
    }
    r.ERER(2 * k) = r.PercentMisfit;
    r.PercentMisfit = m0;
    if (shown) {
      ++searches;
      SetEquivalenceProgressBar(searches);
    }
    a.Record(2 * k);
    for (int i = 1; i <= n; ++i) m.PAR(i) = work.FittedModel(i);
  }
  // A search that ran a parameter off to infinity leaves nothing a file or an
  // export could keep: no result, as after a cancel.
  if (completed && EquivalenceFinite(r)) {
    r.InversionValid = true;
    r.EquivalenceValid = true;
    if (r.EquivalenceMaxDepth <= 0.0f) r.EquivalenceMaxDepth = kDefaultMaxDepth;
  } else {
    DropEquivalenceResults(r);  // the depth of a partial or unusable search goes with it
  }

  r.SyntheticsValid = false;
  if (shown) HideEquivalenceProgress();
  PollCancel(1);
  // Every way out passes here, so the fitted model and its response are restored even after a
  // cancel, and 0 is still returned.
  for (int i = 1; i <= n; ++i) m.PAR(i) = work.FittedModel(i);
  forward(r);
  return 0;
}
