// The main program's long-lived record.

#include "shell/shell_state.h"

namespace {
ShellStateRecord g_shellState;
}  // namespace

ShellStateRecord& Shell() { return g_shellState; }

void ResetShellState() { g_shellState = ShellStateRecord{}; }
