#pragma once
// View Properties of the well-log window (dialog 164): the captions of its three
// axes (depth, resistivity, cumulative conductance; the first two are the main
// graphs' captions 14 and 13), caption sizes and offsets in inches or cm (= inches
// x 2.54), the well name's height, and the divisions of the depth, resistivity and
// conductance axes. The dialog runs its own loop until OK or Cancel; OK and Apply
// redraw the well log. It is loaded at every call and hidden, not unloaded, when
// it closes.

#include "core/logical.h"
#include "core/well_log_record.h"
#include "graphs/graph_frame.h"
#include "interaction/mouse_controller.h"

// log: the log drawn; frames: the log and conductance panels, whose divisions and
// lengths per division OK and Apply change (each axis keeps its page length; the
// conductance panel takes the log panel's depth axis; divisions that leave either
// panel undrawable as a data panel are refused by name, RefuseUndrawableDivisions);
// window: the well-log window's kit handle, drawn into on OK, Apply and its own repaint or resize;
// main: the main window's document, redrawn on a repaint or resize of the main
// window while the dialog is open. cancelled: FALSE after OK, TRUE after Cancel
// (captions and sizes stored when their fields were left, and earlier Applies,
// stay). Leaves field-changed messages off.
void WellLogViewPropertiesDialog(const WellLogRecord& log, WellLogGraphFrames& frames, int window,
                                 MouseDocument& main, Logical& cancelled);
