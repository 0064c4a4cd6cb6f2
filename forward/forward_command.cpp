#include "forward/forward_command.h"

#include "forward/forward_model.h"

void ForwardCommand(SoundingRecord& s) {
  s.InversionValid = false;
  s.EquivalenceValid = false;
  SelectForwardModel(s)(s);
}
