#include "interaction/view_properties_form.h"

#include <charconv>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/ui/number_fields.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"

namespace {

// Display of sizes and offsets (the field keeps the exact value put).
constexpr const char* kSizeFormat = "(F10.4)";
constexpr const char* kAxisValueFormat = "(G13.6)";  // starts and increments

std::int32_t& Count(const AxisDivisionFields& d) {
  return d.xAxis ? d.frame->IntervalsX : d.frame->IntervalsY;
}
std::int32_t& Minor(const AxisDivisionFields& d) {
  return d.xAxis ? d.frame->FirstDecadeX : d.frame->FirstDecadeY;
}
float& Start(const AxisDivisionFields& d) { return d.xAxis ? d.frame->StartX : d.frame->StartY; }
float& Step(const AxisDivisionFields& d) { return d.xAxis ? d.frame->StepX : d.frame->StepY; }

// The largest height of a drawn height pair in its field's unit (the cm limit as the
// message says it, not the inch limit times 2.54 in floats).
float MaxHeight(bool inch) { return inch ? kMaxLabelSizeInches : kMaxLabelSizeCm; }

// Whether a value typed into a member of pair p may be taken: any value, unless the
// pair is a drawn height, which must lie above 0 and at most MaxHeight.
bool Takeable(const InchCmPair& p, bool inch, float v) {
  return !p.drawnHeight || (v > 0.0f && v <= MaxHeight(inch));
}

bool UnitsInInches(int dialog) {
  WDialogSelect(dialog);
  int index = 0;
  WDialogGetRadioButton(kFieldUnitsInches, index);
  return index == 1;
}

// Leaving one member of a pair (or, left false, a change of its value while it keeps the
// focus, which stores nothing): whether its field holds a value other than the one stored
// (the input focus passes through fields the user does not edit, on a change of tab page
// for one).
bool PairFieldLeft(const InchCmPair& p, bool inch, bool left) {
  const PairLeave action = left ? (inch ? p.inchLeave : p.cmLeave) : PairLeave::kNothing;
  WDialogSelect(p.page);
  if (action == PairLeave::kNothing) {
    // Taken by OK and Apply only: a value other than the stored one enables Apply.
    const float stored = inch ? *p.inches : *p.inches * kCmPerInch;
    float v = stored;
    WDialogGetReal(inch ? p.inchField : p.cmField, v);
    return Takeable(p, inch, v) && v != stored;
  }
  bool changed = false;
  if (inch) {
    float v = *p.inches;  // a field that holds no number gives the stored value
    WDialogGetReal(p.inchField, v);
    if (!Takeable(p, true, v)) v = *p.inches;  // as one that holds no number: refused at OK
    changed = v != *p.inches;
    if (changed && action == PairLeave::kStore) *p.inches = v;
    WDialogPutReal(p.cmField, v * kCmPerInch, kSizeFormat);
  } else {
    const float shown = *p.inches * kCmPerInch;
    float cm = shown;
    WDialogGetReal(p.cmField, cm);
    if (!Takeable(p, false, cm)) cm = shown;
    changed = cm != shown;
    const float v = changed ? cm / kCmPerInch : *p.inches;
    if (changed && action == PairLeave::kStore) *p.inches = v;
    WDialogPutReal(p.inchField, v, kSizeFormat);
  }
  return changed;
}

// The values a form stores as soon as their field is left.
struct StoredOnLeave {
  std::vector<float> inches;
  std::vector<AxisCaption> captions;
  std::int32_t lineWidth = 0;
  bool operator==(const StoredOnLeave&) const = default;
};

StoredOnLeave StoredValues(const ViewPropertiesForm& form) {
  StoredOnLeave v;
  for (const InchCmPair& p : form.pairs) v.inches.push_back(*p.inches);
  for (const CaptionField& c : form.captions) v.captions.push_back(*c.caption);
  if (form.lineWidth) v.lineWidth = *form.lineWidth;
  return v;
}

}  // namespace

void FillViewPropertiesForm(const ViewPropertiesForm& form) {
  for (const InchCmPair& p : form.pairs) {
    WDialogSelect(p.page);
    WDialogPutReal(p.inchField, *p.inches, kSizeFormat);
    WDialogPutReal(p.cmField, *p.inches * kCmPerInch, kSizeFormat);
  }
  for (const CaptionField& c : form.captions) {
    WDialogSelect(c.page);
    WDialogPutString(c.field, c.caption->trimmed());
  }
  for (const AxisDivisionFields& d : form.divisions) {
    WDialogSelect(d.page);
    WDialogPutInteger(d.countField, Count(d));
    WDialogPutInteger(d.minorField, Minor(d));
    if (d.startField != 0) WDialogPutReal(d.startField, Start(d), kAxisValueFormat);
    if (d.stepField != 0) WDialogPutReal(d.stepField, Step(d), kAxisValueFormat);
  }
  if (form.lineWidth) {
    WDialogSelect(form.dialog);
    WDialogPutInteger(kFieldLineWidth, *form.lineWidth);
  }
}

void SetViewPropertiesUnits(const ViewPropertiesForm& form, bool inInches) {
  for (const InchCmPair& p : form.pairs) {
    WDialogSelect(p.page);
    WDialogFieldState(p.inchField, inInches ? 1 : 0);
    WDialogFieldState(p.cmField, inInches ? 0 : 1);
  }
  WDialogSelect(form.dialog);
  WDialogPutRadioButton(inInches ? kFieldUnitsInches : kFieldUnitsCm);
}

void TakeViewPropertiesForm(const ViewPropertiesForm& form) {
  const bool inInches = UnitsInInches(form.dialog);
  ViewFlags.PropertiesInInches = inInches;
  for (const InchCmPair& p : form.pairs) {
    WDialogSelect(p.page);
    if (inInches) {
      WDialogGetReal(p.inchField, *p.inches);
    } else {
      float cm = *p.inches * kCmPerInch;
      WDialogGetReal(p.cmField, cm);
      *p.inches = cm / kCmPerInch;
    }
    WDialogPutReal(p.inchField, *p.inches, kSizeFormat);
    WDialogPutReal(p.cmField, *p.inches * kCmPerInch, kSizeFormat);
  }
  for (const CaptionField& c : form.captions) {
    WDialogSelect(c.page);
    std::string text;
    WDialogGetString(c.field, text);
    *c.caption = text;  // cut to 40 characters
  }
  TakeViewPropertiesDivisions(form);
  if (form.lineWidth) {
    WDialogSelect(form.dialog);
    WDialogGetInteger(kFieldLineWidth, *form.lineWidth);
  }
}

void TakeViewPropertiesDivisions(const ViewPropertiesForm& form) {
  for (const AxisDivisionFields& d : form.divisions) {
    WDialogSelect(d.page);
    // Lengths per division are divided by the count afterwards: keep a count that
    // is not a positive number of divisions.
    int count = Count(d);
    WDialogGetInteger(d.countField, count);
    if (count >= 1) Count(d) = count;
    WDialogGetInteger(d.minorField, Minor(d));
    if (d.startField != 0) WDialogGetReal(d.startField, Start(d));
    if (d.stepField != 0) WDialogGetReal(d.stepField, Step(d));
  }
}

bool ViewPropertiesFieldLeft(const ViewPropertiesForm& form, int field, bool left) {
  if (field <= 0) return false;
  if (field == kFieldUnitsInches || field == kFieldUnitsCm) {
    const bool inInches = UnitsInInches(form.dialog);
    ViewFlags.PropertiesInInches = inInches;
    SetViewPropertiesUnits(form, inInches);
    return false;
  }
  if (form.lineWidth && field == kFieldLineWidth) {
    WDialogSelect(form.dialog);
    std::int32_t typed = *form.lineWidth;
    WDialogGetInteger(kFieldLineWidth, typed);
    const bool changed = typed != *form.lineWidth;
    if (left) *form.lineWidth = typed;
    return changed;
  }
  for (const InchCmPair& p : form.pairs) {
    if (field == p.inchField) return PairFieldLeft(p, true, left);
    if (field == p.cmField) return PairFieldLeft(p, false, left);
  }
  for (const CaptionField& c : form.captions) {
    if (field != c.field) continue;
    WDialogSelect(c.page);
    std::string text;
    WDialogGetString(c.field, text);
    const AxisCaption typed(text);  // cut to 40 characters
    if (typed == *c.caption) return false;
    if (left && c.storeOnLeave) *c.caption = typed;
    return true;
  }
  // Counts, minors, starts, steps: taken by OK and Apply; a value other than the
  // frame's enables Apply (a count below 1, which OK keeps the frame's for, does
  // not). One field id can stand on two tab pages: each is looked at.
  bool differs = false;
  for (const AxisDivisionFields& d : form.divisions) {
    WDialogSelect(d.page);
    if (field == d.countField || field == d.minorField) {
      const std::int32_t now = field == d.countField ? Count(d) : Minor(d);
      int typed = now;
      WDialogGetInteger(field, typed);
      differs = differs || (typed != now && (field != d.countField || typed >= 1));
    } else if (field == d.startField || field == d.stepField) {
      const float now = field == d.startField ? Start(d) : Step(d);
      float typed = now;
      WDialogGetReal(field, typed);
      differs = differs || typed != now;
    }
  }
  return differs;
}

bool RefuseUndrawableHeight(const ViewPropertiesForm& form) {
  const bool inInches = UnitsInInches(form.dialog);
  for (const InchCmPair& p : form.pairs) {
    if (!p.drawnHeight) continue;
    const int field = inInches ? p.inchField : p.cmField;
    WDialogSelect(p.page);
    float v = *p.inches * (inInches ? 1.0f : kCmPerInch);
    WDialogGetReal(field, v);
    if (Takeable(p, inInches, v)) continue;
    const std::string name = KitDialogFieldName(field);
    char limit[32];
    const auto end = std::to_chars(limit, limit + sizeof limit, MaxHeight(inInches)).ptr;
    WDialogSelect(form.dialog);
    RefuseDialogField(p.page, field,
                      name + ": the value must be above 0 and at most " + std::string(limit, end));
    return true;
  }
  WDialogSelect(form.dialog);
  return false;
}

void RunViewPropertiesForm(const ViewPropertiesForm& form, const ViewPropertiesActions& actions,
                           Logical& cancelled) {
  // The units first: the input focus then starts on an enabled field (a disabled
  // field that held it would pass it on with a field-changed message).
  SetViewPropertiesUnits(form, static_cast<bool>(ViewFlags.PropertiesInInches));
  WDialogSelect(form.dialog);
  WDialogFieldState(kButtonApply, 0);
  WDialogValueMessages(1);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  KitMessageEnable(kKitFieldChanged, 1);
  KitMessageEnable(kKitPushButton, 1);

  int lastEntered = 0;  // field entered at the previous field-changed message
  StoredOnLeave drawn = StoredValues(form);
  for (;;) {
    int type = 0;
    KitMessage m;
    KitGetMessage(type, m);
    bool close = false;
    switch (type) {
      case kKitExpose:
      case kKitResize:
        if (actions.repaint) actions.repaint(type, m);
        break;
      case kKitFieldChanged: {
        if (m.win != form.dialog) break;
        // A field named as both left and entered had its value changed by the user
        // (a spin's arrow, a typed character, a radio button's click).
        const int left = m.value1 > 0 ? m.value1 : lastEntered;
        const bool valueChanged = m.value1 > 0 && m.value1 == m.value2;
        lastEntered = m.value2;
        if (ViewPropertiesFieldLeft(form, left, !valueChanged)) {
          WDialogSelect(form.dialog);
          WDialogFieldState(kButtonApply, 1);
        }
        break;
      }
      case kKitPushButton:
        if (m.win != form.dialog) break;
        if (m.value1 == kButtonOk || m.value1 == kButtonApply) {
          // A size, offset or division that does not read is named; nothing is taken.
          WDialogSelect(form.dialog);
          if (RefuseUnreadableNumber()) break;
          if (RefuseUndrawableHeight(form)) break;
          if (actions.refuse && actions.refuse()) break;
          TakeViewPropertiesForm(form);
          if (actions.applied) actions.applied();
          drawn = StoredValues(form);
          if (m.value1 == kButtonOk) {
            cancelled = false;
            close = true;
          } else {
            WDialogSelect(form.dialog);
            WDialogSetField(kButtonOk);
            WDialogFieldState(kButtonApply, 0);
          }
        } else if (m.value1 == kButtonCancel) {
          cancelled = true;
          close = true;
        }
        break;
      case kKitCloseRequest:
        // The dialog's close box: as Cancel. A window's close request is consumed.
        if (m.win == form.dialog) {
          cancelled = true;
          close = true;
        }
        break;
      default:
        break;  // commands, mouse messages, keys: consumed
    }
    if (close) break;
  }
  if (static_cast<bool>(cancelled) && actions.keptOnCancel && !(StoredValues(form) == drawn))
    actions.keptOnCancel();
  KitMessageEnable(kKitFieldChanged, 0);
  WDialogSelect(form.dialog);
  if (actions.unloadOnClose) {
    WDialogUnload(form.dialog);
  } else {
    WDialogHide();
  }
}
