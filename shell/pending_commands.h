#pragma once
// Stand-ins for the routines of subsystems that this build does not hold yet:
// the sounding and model editors, the graph interaction and well-log window,
// and the imports and exports. Each one leaves the document as it is, sets the
// cancelled flag where the routine has one (so the calling command ends as if
// the user had cancelled), and writes one line to the trace file naming itself.
// The mouse handlers write nothing for moves (one line per move would flood the
// trace file). They live in namespace pending so the real routines can arrive
// under their own names without a clash.

#include "core/logical.h"
#include "core/sounding_record.h"
#include "core/well_log_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"
#include "kit/kit.h"

namespace pending {

// ---- Sounding and model editors -------------------------------------------------------

// ---- Graph interaction, view properties and well log ----------------------------------
void ViewPropertiesDialog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                          ModelGraphFrames& modelFrames, Logical& cancelled);
// Dialog 164 of the well-log window; a right click away from its boundaries opens it.
void WellLogViewPropertiesDialog(WellLogRecord& log, WellLogGraphFrames& frames, Logical& cancelled);

// ---- Sounding data import and export --------------------------------------------------

}  // namespace pending
