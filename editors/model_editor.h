#pragma once
// The layered-model editor: dialog 101 (one value per layer) or 154 (resistivity and
// IP) with the model grid (editors/model_grid.h), shown semi-modeless, with its own
// message loop. Forward, One Iteration and More Iterations store the grid into the
// model, compute and redraw the main window's graphs while the dialog stays open.

#include "core/logical.h"
#include "core/sounding_record.h"
#include "editors/model_grid.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"

// What the editor keeps for the whole run: its own status word (handed to the drawing
// and inversion routines, never reset by the editor) and the Add To / Multiply By
// numbers. The dialog position lives in WindowGeometry.DialogX/DialogY (pixels; -1:
// the kit's place). The program's start-up puts it back to its start values.
// The one instance, ModelEditorRun, is declared in editors_state.h.
struct ModelEditorRunRecord {
  int Status = 0;
  ModelGridNumbersRecord Numbers;
};

// Runs the editor on s to its end. cancelled: TRUE when the user left with Cancel
// (then the model is as it was at entry, LayerCount and DepthsGiven included; only a
// changed surface elevation stays), FALSE after OK or the close box (the grid stored)
// or once a calculation button has run (Cancel is hidden from then on). showSmooth is
// the smooth-model view flag. Leaves field-changed messages switched off.
// A model of more layers than the grid's 1000 rows is refused before the dialog
// opens: "The model has more layers than the model grid can show; it cannot be
// edited here", cancelled TRUE and nothing changed.
void EditModelDialog(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                     ModelGraphFrames& modelFrames, const InversionControl& control, bool showSmooth,
                     Logical& cancelled);

// The editor's rubber band: the two-segment line P1-P2-P3 (kit window units, y from
// the top) in exclusive-or on the current graphics target; drawing it twice erases it.
void DrawRubberBand(int x1, int y1, int x2, int y2, int x3, int y3);
