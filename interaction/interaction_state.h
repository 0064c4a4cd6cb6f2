#pragma once
// The interaction's long-lived record, and the one routine that puts it back
// to its start-up value. The mouse controller's own state lives in the shell's
// record (Shell().Pick, shell_state.h).
//
//   ViewPropertiesRun  the values the View Properties dialogs keep for the rest
//                      of the run and nothing draws with (view_properties_form.h).
//                      Written by the main graphs' and the well-log window's
//                      View Properties dialogs.
//
// Kept inside its unit: the sweep the data-point box found last (kept between
// clicks).

#include "interaction/view_properties_form.h"

extern ViewPropertiesRunRecord ViewPropertiesRun;

// ViewPropertiesRun to its start-up value.
void ResetInteractionState();
