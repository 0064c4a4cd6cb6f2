#pragma once
// The values of one data point in a message box, on a click in the data graph.

#include <string>

#include "core/sounding_record.h"

// The text of the box for point (1-based) and the clicked value column; empty
// when there is nothing to show (no points, point 0 or above PointCount).
// sweep: the TEM sweep number found last, kept from call to call. A TEM voltage
// shows as F12.2 or, where that would show a value that is not 0 as 0.00, with
// four significant digits ("   2.509E-06").
std::string DataPointInfoText(int point, int column, const SoundingRecord& s, int& sweep);

// Shows the text in the program's message box ("Vostrane Library Message") and
// sets the arrow cursor once it is closed. Shows nothing and leaves the cursor
// when there is nothing to show.
void ShowDataPointInfo(int point, int column, const SoundingRecord& s);
