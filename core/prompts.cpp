/*
 * Asks the user for one number through a modal dialog. Each routine loads its dialog, puts the
 * current value and the prompt without trailing blanks into it, and reads the field back only when
 * the dialog ends with OK. istat is then 0; otherwise it is -1 and the value stays as passed in.
 * The dialog is unloaded whenever it was loaded.
 */
#include "core/prompts.h"

#include <string>

#include "kit/kit_dialog.h"

namespace {

constexpr int kPromptField = 1117;

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Shows the loaded prompt dialog modally; true when it ended with OK (button 1).
bool ShowPrompt(int dialog, std::string_view prompt) {
  WDialogSelect(dialog);
  WDialogPutString(kPromptField, TrimRight(prompt));
  WDialogShow(-1, -1, 0, kKitModal);
  return KitInfoDialog(1) == 1;
}

}  // namespace

void GetFloatingPointNumber(std::string_view prompt, float& x, int& istat) {
  constexpr int kDialog = 118;
  constexpr int kValueField = 1062;
  istat = -1;
  if (WDialogLoad(kDialog) != 0) return;
  WDialogPutReal(kValueField, x);
  if (ShowPrompt(kDialog, prompt)) {
    WDialogSelect(kDialog);
    WDialogGetReal(kValueField, x);
    istat = 0;
  }
  WDialogUnload(kDialog);
}

void GetInteger(std::string_view prompt, int& n, int& istat) {
  constexpr int kDialog = 136;
  constexpr int kValueField = 1167;
  istat = -1;
  if (WDialogLoad(kDialog) != 0) return;
  WDialogPutInteger(kValueField, n);
  if (ShowPrompt(kDialog, prompt)) {
    WDialogSelect(kDialog);
    WDialogGetInteger(kValueField, n);
    istat = 0;
  }
  WDialogUnload(kDialog);
}
