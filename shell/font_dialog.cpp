#include "shell/font_dialog.h"

#include "core/settings_records.h"
#include "kit/kit_dialog.h"

namespace {

constexpr int kFontDialog = 227;
constexpr int kCourier = 1095, kHelvetica = 1402, kTimes = 1403;
constexpr int kRegular = 1404, kItalic = 1405, kBold = 1406, kBoldItalic = 1407;
constexpr int kWidthField = 1408, kHeightField = 1409;

}  // namespace

void FontParametersDialog(Logical& cancelled) {
  PrintFontSettingsRecord& f = PrintFontSettings;
  WDialogLoad(kFontDialog);
  WDialogPutRadioButton(f.IFont == 102 ? kHelvetica : f.IFont == 103 ? kTimes : kCourier);
  WDialogPutRadioButton(f.IStyle == 3   ? kBoldItalic
                        : f.IStyle == 1 ? kBold
                        : f.IStyle == 2 ? kItalic
                                        : kRegular);
  WDialogPutReal(kWidthField, f.FWidth);
  WDialogPutReal(kHeightField, f.FHeight);
  WDialogShow(-1, -1, 0, kKitModal);
  const int exitButton = KitInfoDialog(1);
  if (exitButton == 1) {
    cancelled = false;
    WDialogGetReal(kWidthField, f.FWidth);
    WDialogGetReal(kHeightField, f.FHeight);
    int family = 0, style = 0;
    WDialogGetRadioButton(kCourier, family);
    WDialogGetRadioButton(kRegular, style);
    if (family >= 1 && family <= 3) f.IFont = 100 + family;
    constexpr int kStyleCodes[4] = {0, 2, 1, 3};  // Regular, Italic, Bold, Bold Italic
    if (style >= 1 && style <= 4) f.IStyle = kStyleCodes[style - 1];
  } else if (exitButton == 2) {
    cancelled = true;
  }
  WDialogUnload(kFontDialog);
}
