#pragma once
// A mouse release in the well-log window: the zoom end, the left click that
// inserts a segment boundary and the right click that removes one (or asks
// for the window's View Properties dialog). Press, move, rubber box and click
// timing are the mouse controller's; they share its state.

#include "core/well_log_record.h"
#include "graphs/graph_frame.h"
#include "interaction/mouse_controller.h"
#include "interaction/mouse_state.h"
#include "kit/kit.h"

// Button up (type 5) whose window m.win is the well-log window. A zoom box
// drawn there is erased and its panel zoomed; a click (under kClickTimeMs after
// the press, no box, no drag) works at the press position: left inserts a
// boundary and redraws (also when nothing was inserted), right removes the
// nearest inner boundary and redraws, or returns kWellLogProperties when none
// lies within reach. A layer drag of the main window ends as there.
ReleaseAction WellLogMouseRelease(PickStateRecord& pick, MouseDocument& doc, WellLogRecord& log,
                                  WellLogGraphFrames& frames, const KitMessage& m);
