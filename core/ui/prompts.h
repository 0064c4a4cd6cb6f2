#pragma once
// Modal prompts for one number: a prompt text, the value, OK and Cancel.
// istat is 0 after OK (the value shown is read back), -1 after Cancel or any
// other way out (the value is left as it was). OK with a text that is not a number
// the value can take is refused, named by the prompt ("Add random noise to Synthetic
// (%): not a number"), and the prompt is shown again. The prompt's dialog is unloaded
// afterwards: a caller with a dialog of its own selects it again.

#include <string_view>

// Dialog 118 "Get Floating Point Number": real field 1062, prompt 1117.
void GetFloatingPointNumber(std::string_view prompt, float& x, int& istat);
// Dialog 136 "Get Integer": integer spin field 1167, prompt 1117.
void GetInteger(std::string_view prompt, int& n, int& istat);
