/*
 * Defines the one global hook record; each std::function member starts empty until assigned.
 */
#include "inversion/inversion_hooks.h"

InversionHooksRecord InversionHooks;
