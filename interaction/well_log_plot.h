#pragma once
// The well-log window's plot on the 10 x 8 inch page: the log panel
// (resistivity across on a log axis, depth downwards, with the staircase of the
// segment resistivities) and the conductance panel (cumulative conductance
// across, the same depth axis, with a fitted line per segment). Frame 1 of
// WellLogGraphFrames is the log panel, frame 2 the conductance panel; frame 3
// is not used. Page positions are inches, y upwards; each panel's origin is its
// top left corner (LengthY < 0).

#include "core/well_log_record.h"
#include "graphs/graph_frame.h"

// Index of the two panels in WellLogGraphFrames.
inline constexpr int kLogPanel = 0;
inline constexpr int kConductancePanel = 1;

// Lays both panels out afresh from the log: origins (1.25, 7.25) and (5.25,
// 7.25), whole resistivity decades over 4.0 inches, a rounded conductance axis
// over 4.0 inches, one rounded depth axis over 6.0 inches shared by both, its
// values growing down the page, or for elevations (DownHoleSign -1) falling:
// the mirror of the depth log's axis, so the top of the log is at the top.
// Leaves the frames as they are when the log holds no sample.
void ComputeWellLogRanges(WellLogGraphFrames& frames, const WellLogRecord& log);

// Starts a plot on the current output (the window, or a printer page the
// caller started) and draws the panels the view flags ask for; a panel shown
// alone spans both widths for this one drawing. Leaves in the frames the
// transforms and clip boxes of the drawing, and their lengths as at entry.
// Beside the log panel, a bottom label of the conductance panel that would
// meet the log panel's bottom labels is left out (its tick stays).
// Only clears the output when the log holds no sample.
void DrawWellLogWindow(const WellLogRecord& log, WellLogGraphFrames& frames);

// Resistivity (ohm-m) of segment k (1 .. SegmentCount - 1): its length down the
// hole (DownHoleSpan) over its conductance. False, leaving rho, when the conductance does not grow or
// the quotient is not a positive finite number (such a segment has no value).
bool SegmentResistivity(const WellLogRecord& log, int k, float& rho);

// True when the view flags show the log panel (Log or Layered) or the
// conductance panel (Conductance or Conductance Segments).
bool LogPanelShown();
bool ConductancePanelShown();

// Panel `panel` (kLogPanel or kConductancePanel) placed and scaled as the last
// drawing put it on the page under the current view flags: widened across both
// widths, and for the conductance panel moved to the log panel's origin, when
// it is shown alone.
GraphFrame WellLogPanelAsDrawn(const WellLogGraphFrames& frames, int panel);
