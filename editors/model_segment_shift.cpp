/*
 * Shows the segment-shift dialog for a Schlumberger sounding, presets both radio groups from the
 * header, and writes the choices back only on OK.
 */
#include "editors/model_segment_shift.h"

#include "kit/kit_dialog.h"
#include "resources/dialogs_model_ids.h"

void ShiftDataOptionsDialog(SoundingData& d, int& status) {
  SoundingDataHeader& h = d.H;
  if (!(h.DataType == "Schlumberger Array")) return;
  WDialogLoad(kDialogShiftDataOptions);
  WDialogSelect(kDialogShiftDataOptions);
  if (h.ShiftReference < 1 || h.ShiftReference > 3) h.ShiftReference = 1;
  if (h.ShiftTarget < 1 || h.ShiftTarget > 2) h.ShiftTarget = 2;
  WDialogPutRadioButton(kFieldShiftToLong + h.ShiftReference - 1);
  WDialogPutRadioButton(kFieldShiftData + h.ShiftTarget - 1);
  WDialogShow(-1, -1, 0, kKitModal);
  if (KitInfoDialog(1) == kButtonOk) {
    status = 0;
    // Reading into range-checked copies keeps both header fields within their ranges whatever
    // positions the dialog returns.
    int reference = h.ShiftReference, target = h.ShiftTarget;
    WDialogGetRadioButton(kFieldShiftToLong, reference);
    WDialogGetRadioButton(kFieldShiftData, target);
    if (reference >= 1 && reference <= 3) h.ShiftReference = reference;
    if (target >= 1 && target <= 2) h.ShiftTarget = target;
  } else {
    status = -1;
  }
  WDialogUnload(kDialogShiftDataOptions);
}
