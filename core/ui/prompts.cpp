#include "core/ui/prompts.h"

#include <string>

#include "core/ui/number_fields.h"
#include "kit/kit_dialog.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"

namespace {

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Shows the loaded prompt dialog modally; true when it ended with OK (button 1) and a
// value that reads (a text that does not is refused, and the prompt shown again).
bool ShowPrompt(int dialog, std::string_view prompt) {
  WDialogSelect(dialog);
  WDialogPutString(kFieldPromptText, TrimRight(prompt));
  return ShowModalReadingNumbers() == kButtonOk;
}

// The value's field type picks the dialog call: a real edit field or an integer spin field.
void PutValue(int field, float x) { WDialogPutReal(field, x); }
void PutValue(int field, int n) { WDialogPutInteger(field, n); }
void GetValue(int field, float& x) { WDialogGetReal(field, x); }
void GetValue(int field, int& n) { WDialogGetInteger(field, n); }

// Loads the prompt dialog, shows value in valueField and reads it back after OK.
template <typename T>
void PromptForNumber(int dialog, int valueField, std::string_view prompt, T& value, int& istat) {
  istat = -1;
  if (WDialogLoad(dialog) != 0) return;
  PutValue(valueField, value);
  if (ShowPrompt(dialog, prompt)) {
    WDialogSelect(dialog);
    GetValue(valueField, value);
    istat = 0;
  }
  WDialogUnload(dialog);
}

}  // namespace

void GetFloatingPointNumber(std::string_view prompt, float& x, int& istat) {
  PromptForNumber(kDialogGetReal, kFieldPromptReal, prompt, x, istat);
}

void GetInteger(std::string_view prompt, int& n, int& istat) {
  PromptForNumber(kDialogGetInteger, kFieldPromptInteger, prompt, n, istat);
}
