/*
 * Runs the Forward command on one record and decides what stays when the run produced no
 * synthetic. ForwardCommand copies the whole record before changing it, then clears the inversion
 * results and SyntheticsValid and runs the model chosen for the data type. SyntheticsValid after
 * the run picks the outcome: the record is marked unsaved, or the copy goes to
 * EndRunWithoutSynthetic. Both RestoreRecord overloads go through PutBack, which copies from a
 * const copy or moves from a temporary one. SameForwardResults compares floats by their bits.
 */
#include "forward/forward_command.h"

#include <cstring>
#include <utility>

#include "forward/forward_contract.h"

namespace {

// Equal extents and equal bytes: memcmp treats two NaNs with the same bits as equal and 0.0 and
// -0.0 as different, unlike ==. Two empty arrays of equal extents match without their data being
// read.
bool SameValues(const FArray<float>& a, const FArray<float>& b) {
  if (a.extent1() != b.extent1() || a.extent2() != b.extent2()) return false;
  return a.empty() ||
         std::memcmp(a.data(), b.data(), sizeof(float) * static_cast<std::size_t>(a.size())) == 0;
}

}  // namespace

bool ForwardCommand(SoundingRecord& s) {
  // Taken before anything is cleared, so a run that yields nothing can give back the record
  // exactly as it stood.
  const SoundingRecord kept = s;
  DropInversionResults(s);
  s.SyntheticsValid = false;  // set again only by a run that computes a synthetic
  SelectForwardModel(s)(s);
  if (static_cast<bool>(s.SyntheticsValid)) {
    // Calculate > Forward marks the document even when the synthetics it
    // computed are the ones the file holds.
    s.Saved = false;
    return true;
  }
  EndRunWithoutSynthetic(s, kept);
  return false;
}

void EndRunWithoutSynthetic(SoundingRecord& r, const SoundingRecord& kept) {
  // With no earlier synthetics nothing on show is lost, so all is put back. Earlier synthetics no
  // longer fit the model, so they are invalidated rather than restored.
  if (!static_cast<bool>(kept.SyntheticsValid)) {
    RestoreRecord(r, kept);
    return;
  }
  r.SyntheticsValid = false;
  DropInversionResults(r);
}

namespace {

// RestoreRecord, copying from a const `kept` or moving from a temporary one.
template <typename Kept>
void PutBack(SoundingRecord& r, Kept&& kept) {
  FArray<float>& volts = r.D.VOLTS;
  // Written in place, value by value, only when the shapes agree; otherwise r keeps the observed
  // values it holds.
  if (volts.extent1() == kept.D.VOLTS.extent1() && volts.extent2() == kept.D.VOLTS.extent2()) {
    for (int k = 1; k <= volts.size(); ++k) volts(k) = kept.D.VOLTS(k);
  }
  r.LogMisfit = kept.LogMisfit;
  r.PercentMisfit = kept.PercentMisfit;
  r.SecondMisfit = kept.SecondMisfit;
  r.EquivalenceMaxDepth = kept.EquivalenceMaxDepth;
  r.SyntheticsValid = kept.SyntheticsValid;
  r.InversionValid = kept.InversionValid;
  r.EquivalenceValid = kept.EquivalenceValid;
  r.Saved = kept.Saved;
  r.UseSecondMisfit = kept.UseSecondMisfit;
  // For a const kept, std::forward gives an lvalue and each member is copied; for an rvalue each
  // member is moved out. Each line touches a different member, so forwarding kept again is sound.
  r.M = std::forward<Kept>(kept).M;
  r.SVOLT = std::forward<Kept>(kept).SVOLT;
  r.RESOLV = std::forward<Kept>(kept).RESOLV;
  r.EQUIVA = std::forward<Kept>(kept).EQUIVA;
  r.PARMIN = std::forward<Kept>(kept).PARMIN;
  r.PARMAX = std::forward<Kept>(kept).PARMAX;
  r.ZNMIN = std::forward<Kept>(kept).ZNMIN;
  r.ZNMAX = std::forward<Kept>(kept).ZNMAX;
  r.ERER = std::forward<Kept>(kept).ERER;
  r.Basis = std::forward<Kept>(kept).Basis;
}

}  // namespace

void RestoreRecord(SoundingRecord& r, const SoundingRecord& kept) { PutBack(r, kept); }
void RestoreRecord(SoundingRecord& r, SoundingRecord&& kept) { PutBack(r, std::move(kept)); }

bool SameForwardResults(const SoundingRecord& kept, const SoundingRecord& r) {
  const auto same = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  return static_cast<bool>(kept.SyntheticsValid) == static_cast<bool>(r.SyntheticsValid) &&
         same(kept.LogMisfit, r.LogMisfit) && same(kept.PercentMisfit, r.PercentMisfit) &&
         same(kept.SecondMisfit, r.SecondMisfit) && SameValues(kept.SVOLT, r.SVOLT) &&
         SameValues(kept.D.VOLTS, r.D.VOLTS);
}

std::string NoSyntheticText(const SoundingRecord& r) {
  // Checked in order: data type first, then the model, and only then the abscissae.
  if (!HasForwardModel(r.D.H.DataType)) return "CANNOT COMPUTE SYNTHETICS FOR " + r.D.H.DataType.str();
  if (LayeredModelInvalid(r))
    return "The model has no response: a layer value, thickness or depth is 0, negative, not a number or out "
           "of order";
  return "No point of the sounding has a response: no spacing, frequency or time above 0";
}
