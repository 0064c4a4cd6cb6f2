// The interaction's long-lived record.

#include "interaction/interaction_state.h"

ViewPropertiesRunRecord ViewPropertiesRun;

void ResetInteractionState() { ViewPropertiesRun = ViewPropertiesRunRecord{}; }
