#pragma once
// Rules every forward model applies before and after it computes: the record
// check, the invalid-model rule, the masks, which synthetic values count as
// computed and the misfit words; the log misfit of the DC models. After a run,
// SyntheticsValid TRUE means SVOLT holds the response of the model to the data
// (drawn, exported, transferred), 1e20 where a value could not be computed; the
// misfit words rate it only when MisfitRated: a run that met a zero or
// non-finite term, or an unmasked value it could not compute, keeps the
// synthetics it computed and leaves both words kUnratedMisfit.

#include <cmath>

#include "core/sounding_record.h"

// True when the record's arrays are large enough for its counts (PAR for the
// layered model, TIME, VOLTS and SVOLT for PointCount points and value column
// ncols). A record that fails this is left untouched by the forward models.
bool ForwardArraysFit(const SoundingRecord& r, int ncols);

// True when DepthsGiven is TRUE, LayerCount > 2 and the LayerCount - 1 depths
// in PAR do not rise strictly.
bool ModelDepthsInvalid(const SoundingRecord& r);

// True when the layered model has no response: a layer resistivity (or
// conductivity: PAR 1..LayerCount) or a thickness or depth that is 0 or less
// or not finite, or depths that do not rise (ModelDepthsInvalid). IP values
// may be anything. The forward models take the invalid-model exit for such a
// model, whatever brought it in; they never rewrite it. Only the PAR entries
// the record holds are looked at.
bool LayeredModelInvalid(const SoundingRecord& r);

// A run that gave no synthetic (an invalid model, a geometry or data type for
// which no value can be computed): LogMisfit = PercentMisfit = misfit (1e10
// for a model or geometry that gives nothing, 1e20 when the only values were
// not numbers), SyntheticsValid FALSE so that no misfit is shown or kept as a
// result.
void MarkNoSynthetic(SoundingRecord& r, float misfit);

// The invalid-model outcome: SVOLT(i, 1) = 1e20 for every point (the other
// columns keep their contents), then MarkNoSynthetic with 1e10.
void MarkInvalidModel(SoundingRecord& r);

// True when SVOLT holds a synthetic value (finite and below 1e10) in value
// column `column` at one of the record's points, masked or not.
bool AnySyntheticValue(const SoundingRecord& r, int column);

// True when UseMasks is TRUE and LMASK(i, j) is TRUE (a mask outside LMASK's
// extents counts as not set).
bool ValueMasked(const SoundingRecord& r, int i, int j);

// (10^L - 1) x 100 when |L| < 30 and the result is below kUnratedMisfit,
// otherwise kUnratedMisfit: a log misfit without a percent figure has none,
// never an earlier one.
float PercentFromLogMisfit(float logMisfit);

// A completed run that computed a synthetic response: each misfit word as
// given when it is finite and below kUnratedMisfit, else kUnratedMisfit (no
// figure is shown or stored for it); SyntheticsValid TRUE; the record's
// result basis taken (TakeResultBasis).
void StoreMisfit(SoundingRecord& r, float logMisfit, float percentMisfit);

// True when the record's synthetics are valid and both misfit words rate them
// (finite and below kUnratedMisfit): the misfit is shown only then.
bool MisfitRated(const SoundingRecord& r);

// True when point i has an abscissa a response can be computed at: TIME(i, 1)
// (the spacing or n-spacing, the frequency in Hz or the gate time) above 0 and
// finite.
bool AbscissaUsable(const SoundingRecord& r, int i);

// True when SVOLT(i, j) holds a computed synthetic value: the point's abscissa
// is usable (AbscissaUsable), the value is a finite number below 1e10 and, for
// an MT apparent resistivity (column 1), above 0 (a negative one comes only of
// a negative frequency, and is no response).
bool SyntheticComputed(const SoundingRecord& r, int i, int j);

// The part synthetic value (i, j) of a completed run takes in the misfit, the
// one rule of every forward model. A value that was not computed
// (SyntheticComputed false) becomes 1e20 first: no value, not drawn. Then a
// masked value is left out; a value not computed leaves the misfit unrated (a
// figure over the other points would rate a curve that is not all there); a
// missing observation (1e10 or more) is left out; an observed value that is not
// finite leaves the misfit unrated; any other value is a term of the misfit.
enum class MisfitRole { kLeftOut, kUnrates, kTerm };
MisfitRole TakeSyntheticValue(SoundingRecord& r, int i, int j, bool masked);

// An observed value of 0: MaxMin and EM conductivity Forward keep it in the
// data as kZeroObservation (a log ratio needs a value other than 0). It is no
// reading the log misfit of EM conductivity can rate: an unmasked one, 0 or
// kZeroObservation, leaves that misfit unrated (the curve is drawn, no figure
// shown). The MaxMin misfit, a difference in percent, rates it as any other.
inline constexpr float kZeroObservation = 1e-20f;
inline bool ZeroObservation(float observed) { return observed == 0.0f || observed == kZeroObservation; }

// The squared residuals of the synthetic values against the observed ones over
// value columns 1..ncols (columns outer, points inner), as the DC models sum
// them: each value as TakeSyntheticValue with ValueMasked says; a term adds
// residual(i, j, synthetic, observed) squared. A residual that is not finite
// (an observed value of 0 in a log ratio) makes the sum not finite.
struct MisfitSum {
  float sum = 0.0f;
  int count = 0;            // values that took part
  bool rated = true;        // every value that takes part has a term
  bool notANumber = false;  // a synthetic value was not a number
};
template <typename Residual>
MisfitSum SumSquaredResiduals(SoundingRecord& r, int ncols, Residual residual) {
  MisfitSum m;
  for (int j = 1; j <= ncols; ++j) {
    for (int i = 1; i <= r.D.H.PointCount; ++i) {
      if (std::isnan(r.SVOLT(i, j))) m.notANumber = true;
      switch (TakeSyntheticValue(r, i, j, ValueMasked(r, i, j))) {
        case MisfitRole::kLeftOut:
          break;
        case MisfitRole::kUnrates:
          m.rated = false;
          break;
        case MisfitRole::kTerm: {
          const float res = residual(i, j, r.SVOLT(i, j), r.D.VOLTS(i, j));
          m.sum += res * res;
          ++m.count;
          break;
        }
      }
    }
  }
  return m;
}

// log10(|synthetic / observed| + 1e-30), the residual of a log misfit.
inline float LogRatioResidual(int, int, float syn, float obs) {
  return std::log10(std::fabs(syn / obs) + 1e-30f);
}

// The end of a DC-family run over the sum m. No synthetic value in column 1
// at any point: MarkNoSynthetic (1e20 when the values were not numbers, else
// 1e10) and false. Otherwise StoreMisfit with the RMS of the residuals,
// sqrt(sum / count): as LogMisfit with its percent (PercentFromLogMisfit), or
// with `linear` as 100 x RMS in both words; 0 and 0 when no value took part;
// kUnratedMisfit when the sum is unrated or not finite. True then.
bool StoreDcMisfit(SoundingRecord& r, const MisfitSum& m, bool linear);

// The log RMS misfit of SVOLT against VOLTS over value column 1:
// StoreDcMisfit of SumSquaredResiduals with LogRatioResidual.
bool FormDcLogMisfit(SoundingRecord& r);
