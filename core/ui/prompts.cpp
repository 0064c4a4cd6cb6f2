#include "core/ui/prompts.h"

#include <string>

#include "kit/kit_dialog.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"

namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Shows the loaded prompt dialog modally; true when it ended with OK (button 1).
bool ShowPrompt(int dialog, std::string_view prompt) {
  WDialogSelect(dialog);
  WDialogPutString(kFieldPromptText, TrimRight(prompt));
  WDialogShow(-1, -1, 0, kKitModal);
  return KitInfoDialog(kKitDialogExitButton) == kButtonOk;
}

}  // namespace

void GetFloatingPointNumber(std::string_view prompt, float& x, int& istat) {
  constexpr int kDialog = kDialogGetReal;
  constexpr int kValueField = kFieldPromptReal;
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
  constexpr int kDialog = kDialogGetInteger;
  constexpr int kValueField = kFieldPromptInteger;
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
