// The divisions typed into View Properties checked against the frame rule before
// they are taken.

#include "interaction/view_properties_frames.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/ui/number_fields.h"
#include "graphs/unusable_frames.h"
#include "kit/kit_dialog.h"

namespace {

// The decades a log axis may span (exponents of 10), and the most divisions.
constexpr std::int32_t kLeast = kLeastFrameDecade, kGreatest = kGreatestFrameDecade;

// Which division field a fault of the rule names: the count, the first decade
// (minor divisions), the start or the step of the x or y axis.
enum class DivisionPart { kNone, kCount, kMinor, kStart, kStep };

struct NamedPart {
  DivisionPart part = DivisionPart::kNone;
  bool xAxis = false;
};

NamedPart PartNamed(std::string_view fault) {
  struct Prefix {
    std::string_view name;
    DivisionPart part;
  };
  constexpr Prefix kPrefixes[] = {{"Intervals", DivisionPart::kCount},
                                  {"FirstDecade", DivisionPart::kMinor},
                                  {"Start", DivisionPart::kStart},
                                  {"Step", DivisionPart::kStep}};
  for (const Prefix& p : kPrefixes) {
    if (fault.size() != p.name.size() + 1 || fault.substr(0, p.name.size()) != p.name) continue;
    const char axis = fault.back();
    if (axis == 'X' || axis == 'Y') return {p.part, axis == 'X'};
  }
  return {};
}

// Whether the field a fault names holds another value after the fields were taken.
bool PartChanged(const NamedPart& p, const GraphFrame& was, const GraphFrame& now) {
  const bool x = p.xAxis;
  switch (p.part) {
    case DivisionPart::kCount:
      return (x ? was.IntervalsX : was.IntervalsY) != (x ? now.IntervalsX : now.IntervalsY);
    case DivisionPart::kMinor:
      return (x ? was.FirstDecadeX : was.FirstDecadeY) != (x ? now.FirstDecadeX : now.FirstDecadeY);
    case DivisionPart::kStart:
      return (x ? was.StartX : was.StartY) != (x ? now.StartX : now.StartY);
    case DivisionPart::kStep:
      return (x ? was.StepX : was.StepY) != (x ? now.StepX : now.StepY);
    case DivisionPart::kNone:
      break;
  }
  return false;
}

// One axis of a frame, as the division fields edit it.
struct AxisValues {
  bool log;
  std::int32_t count, first;
  float step;
};

AxisValues ValuesOf(const GraphFrame& f, bool xAxis) {
  return xAxis ? AxisValues{static_cast<bool>(f.LogX), f.IntervalsX, f.FirstDecadeX, f.StepX}
               : AxisValues{static_cast<bool>(f.LogY), f.IntervalsY, f.FirstDecadeY, f.StepY};
}

std::string Range(std::int64_t a, std::int64_t b) {
  return "the value must lie from " + std::to_string(a) + " to " + std::to_string(b);
}

// The field to name and what to say of it, for a fault of axis `now` (was: before the
// fields were taken) in part `part` of division d.
struct Refusal {
  int field = 0;
  std::string says;
};

Refusal RefusalFor(const AxisDivisionFields& d, DivisionPart part, const AxisValues& now,
                   const AxisValues& was, FrameUse use) {
  constexpr const char* kUndrawable = "the axis cannot be drawn with this value";
  switch (part) {
    case DivisionPart::kCount:
      return {d.countField, Range(1, kMaxFrameIntervals)};
    case DivisionPart::kStart:
      return {d.startField != 0 ? d.startField : d.countField, kUndrawable};
    case DivisionPart::kStep:
      if (d.stepField == 0) return {d.countField, kUndrawable};
      return {d.stepField, now.step == 0.0f ? "the value must not be 0" : kUndrawable};
    case DivisionPart::kMinor:
      break;
    case DivisionPart::kNone:
      return {d.countField, kUndrawable};
  }
  if (!now.log) return {d.minorField, "the value must not exceed " + std::to_string(kMaxFrameIntervals)};
  // A frame only kept holds any exponent within the stored bounds.
  if (use == FrameUse::kKept)
    return {d.minorField, Range(-kMaxStoredDecadeExponent, kMaxStoredDecadeExponent)};
  // A log axis spans first .. first + count decades, within kLeast .. kGreatest. The
  // count is named when it alone was changed and a count fits after this first decade.
  const std::int64_t first = now.first, count = now.count;
  const bool firstFits = first >= kLeast && first < kGreatest;
  if (firstFits && now.first == was.first && now.count != was.count)
    return {d.countField, Range(1, kGreatest - first)};
  if (kGreatest - count >= kLeast) return {d.minorField, Range(kLeast, kGreatest - count)};
  return firstFits ? Refusal{d.countField, Range(1, kGreatest - first)}
                   : Refusal{d.minorField, Range(kLeast, kGreatest - 1)};
}

}  // namespace

std::vector<FrameInUse> MainFramesInUse(const SoundingRecord& s, const SoundingRecord& sm,
                                        DataGraphFrames& dataFrames, ModelGraphFrames& modelFrames) {
  const std::array<FrameUse, 4> uses = FrameUses(s, sm);
  return {{&dataFrames[0], uses[0]},
          {&dataFrames[1], uses[1]},
          {&modelFrames[0], uses[2]},
          {&modelFrames[1], uses[3]}};
}

bool RefuseUndrawableDivisions(const ViewPropertiesForm& form, const std::vector<FrameInUse>& frames,
                               const std::function<void()>& layOut) {
  // The frames as they are, and the faults they have already.
  std::vector<GraphFrame> before;
  std::vector<std::string_view> faultBefore, faultAfter;
  for (const FrameInUse& f : frames) {
    before.push_back(*f.frame);
    faultBefore.push_back(GraphFrameFault(*f.frame, f.use));
  }
  // The frames as OK would leave them; then every frame back as it was.
  TakeViewPropertiesDivisions(form);
  WDialogSelect(form.dialog);
  if (layOut) layOut();
  std::vector<GraphFrame> after;
  for (std::size_t k = 0; k < frames.size(); ++k) {
    after.push_back(*frames[k].frame);
    faultAfter.push_back(GraphFrameFault(*frames[k].frame, frames[k].use));
    *frames[k].frame = before[k];
  }
  const auto indexOf = [&](const GraphFrame* frame) {
    for (std::size_t k = 0; k < frames.size(); ++k)
      if (frames[k].frame == frame) return k;
    return frames.size();
  };
  // A fault the typed values brought: in a frame drawable before, or in a division
  // field typed with another value (a frame that could not be drawn before is left
  // to the layout that Open and Save give it, unless what is typed is itself refused).
  const auto brought = [&](std::size_t k) {
    if (k >= frames.size() || faultAfter[k].empty()) return false;
    return faultBefore[k].empty() || PartChanged(PartNamed(faultAfter[k]), before[k], after[k]);
  };

  // The first division, in tab order, whose axis the rule names; else the first
  // division of a frame with a fault of another field.
  const AxisDivisionFields* named = nullptr;
  NamedPart part;
  for (const AxisDivisionFields& d : form.divisions) {
    const std::size_t k = indexOf(d.frame);
    if (!brought(k)) continue;
    const NamedPart p = PartNamed(faultAfter[k]);
    if (p.part != DivisionPart::kNone && p.xAxis == d.xAxis) {
      named = &d;
      part = p;
      break;
    }
    if (!named) named = &d;  // the other axis, or a field no division edits
  }
  if (!named) return false;

  const std::size_t k = indexOf(named->frame);
  const Refusal r = RefusalFor(*named, part.part, ValuesOf(after[k], named->xAxis),
                               ValuesOf(before[k], named->xAxis), frames[k].use);
  WDialogSelect(named->page);
  const std::string name = KitDialogFieldName(r.field);
  WDialogSelect(form.dialog);
  RefuseDialogField(named->page, r.field, name + ": " + r.says);
  return true;
}
