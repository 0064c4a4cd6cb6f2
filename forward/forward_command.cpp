#include "forward/forward_command.h"

#include "forward/select_forward.h"

void ForwardCommand(SoundingRecord& s) {
  DropInversionResults(s);
  SelectForwardModel(s)(s);
}
