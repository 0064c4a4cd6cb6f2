#pragma once
// The mouse position in the units of the graph under it, in status-bar parts 6
// (abscissa) and 7 (ordinate) of the main window.

#include <string>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// The two 20-character texts for the page position (inches, y upward); both
// blank outside every frame. A TEM voltage is read out in the sounding's voltage
// unit (VoltageUnitName), as F10.1 or, where that would show a value that is not
// 0 as 0.0, with four significant digits ("2.509E-06 V/Amp").
void CursorReadoutTexts(float pageX, float pageY, const SoundingRecord& s, const DataGraphFrames& dataFrames,
                        const ModelGraphFrames& modelFrames, std::string& part6, std::string& part7);

// The same texts written to status-bar parts 6 and 7.
void ShowCursorReadout(float pageX, float pageY, const SoundingRecord& s, const DataGraphFrames& dataFrames,
                       const ModelGraphFrames& modelFrames);
