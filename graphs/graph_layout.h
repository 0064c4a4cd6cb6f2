#pragma once
// Page layout and axis scaling of the main window's graphs: the data graph
// (left) and the model graph (right). Page: 10 x 8 inches, y upwards. Layout and
// scaling write the frames' axis and geometry fields; drawing only reads them,
// so a caller whose change alters an axis runs SCALE_Y / LayoutGraphFrames
// before RedrawGraphs.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// Blanks the cursor readout (status-bar parts 6 and 7): a position read on the
// axes being replaced would stand there until the mouse moves. SCALE_Y and
// LayoutGraphFramesDefault (so LayoutGraphFrames) run it first.
void ClearCursorReadout();

// Lays out the data graph: chooses the abscissa of frame 1 and the ordinate of
// each frame from the data (and the shown synthetics and model), then places the
// frames on the page. modelFrames is not used. Shows "ALLOCATION ERROR IN SCALE_Y"
// when the ordinate scaling could not get its work arrays.
void SCALE_Y(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
             ModelGraphFrames& modelFrames);

// Lays out the model graph: AutoscaleModelGraph for s (and, when the smooth model
// is shown and valid, a widening call for sm), then the panel geometry with
// s's ValuesPerLayer panels. dataFrames is not used.
void LayoutGraphFrames(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames);

// Panel geometry only (callers that ran AutoscaleModelGraph themselves);
// panelCount is the record's ValuesPerLayer (1, or 2 with an IP panel).
void LayoutGraphFramesDefault(ModelGraphFrames& modelFrames, int panelCount);
