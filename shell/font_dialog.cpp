/*
 * Shows the font dialog preset from PrintFontSettings and, on OK, writes the chosen family, style,
 * width and height back into it.
 */
#include "shell/font_dialog.h"

#include "core/core_state.h"
#include "core/settings_records.h"
#include "core/ui/number_fields.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"

void FontParametersDialog(Logical& cancelled) {
  PrintFontSettingsRecord& f = PrintFontSettings;
  WDialogLoad(kDialogFontParameters);
  // Any family code other than 102 or 103 presets Courier.
  WDialogPutRadioButton(f.IFont == 102   ? kFieldFontHelvetica
                        : f.IFont == 103 ? kFieldFontTimes
                                         : kFieldFontCourier);
  WDialogPutRadioButton(f.IStyle == 3   ? kFieldFontBoldItalic
                        : f.IStyle == 1 ? kFieldFontBold
                        : f.IStyle == 2 ? kFieldFontItalic
                                        : kFieldFontRegular);
  WDialogPutReal(kFieldFontWidth, f.FWidth);
  WDialogPutReal(kFieldFontHeight, f.FHeight);
  const int exitButton = ShowModalReadingNumbers();
  if (exitButton == kButtonOk) {
    cancelled = false;
    WDialogGetReal(kFieldFontWidth, f.FWidth);
    WDialogGetReal(kFieldFontHeight, f.FHeight);
    int family = 0, style = 0;
    // The group's first field yields the 1-based index of the chosen button. A family of 1..3
    // becomes code 101..103, so button 2 gives 102.
    WDialogGetRadioButton(kFieldFontCourier, family);
    WDialogGetRadioButton(kFieldFontRegular, style);
    if (family >= 1 && family <= 3) f.IFont = 100 + family;
    // Maps the button order to style codes. For example, Bold is button 3 and is stored as code 1.
    constexpr int kStyleCodes[4] = {0, 2, 1, 3};  // Regular, Italic, Bold, Bold Italic
    if (style >= 1 && style <= 4) f.IStyle = kStyleCodes[style - 1];
  } else if (exitButton == kButtonCancel) {
    cancelled = true;
  }
  WDialogUnload(kDialogFontParameters);
}
