#pragma once
// Keys as a keyboard gives them to a grid, each a step of its own so that the
// program's message loop runs between them: a value typed into a cell (or the cell
// only made current), then the keys (Tab, Shift+Tab, ...), a value typed where they
// lead, and Enter.

#include <vector>

#include "kit/kit_script.h"

inline void QueueGridKeySteps(int dialog, int grid, int column, int row, const char* typed,
                              const std::vector<const char*>& keys, const char* typedThere) {
  KitScriptAddStep([=] {
    if (typed) {
      KitScriptUserGridTyping(dialog, grid, column, row, typed);
    } else {
      KitScriptUserGridCell(dialog, grid, column, row);
    }
  });
  for (const char* k : keys) KitScriptAddStep([dialog, k] { KitScriptUserKey(dialog, k); });
  KitScriptAddStep([dialog, typedThere] { KitScriptUserTyping(dialog, typedThere); });
  KitScriptAddStep([dialog] { KitScriptUserKey(dialog, "Return"); });
}
