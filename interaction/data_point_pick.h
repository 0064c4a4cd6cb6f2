#pragma once
// Hit test of the data graph: the plotted data point nearest to the mouse.

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// Nearest point within 0.1 inch (strictly) of the mouse at (x, y) (kit window
// units, y from the top) among the points as the data graph plots them: TEM
// values as apparent resistivities unless View > Voltage is on, EM
// conductivity at the penetration depth of the column's dipole, MaxMin at the
// abscissa of its sounding mode. Columns above 1 are sought in data frame 2
// when two frames are shown. Ties go to the lower column, then the lower point.
// point, column: 1-based, 0 when none. Sets the cursor (3 over a point, 0
// elsewhere) unless the sounding has no points.
void FindNearestDataPoint(int x, int y, const SoundingRecord& s, const DataGraphFrames& frames, int& point,
                          int& column);
