#include "forward/forward_command.h"

#include "forward/select_forward.h"

void ForwardCommand(SoundingRecord& s) {
  s.InversionValid = false;
  s.EquivalenceValid = false;
  SelectForwardModel(s)(s);
}
