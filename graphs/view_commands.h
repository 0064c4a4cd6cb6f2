#pragma once
// The View menu's switches and the export of the main graphs into WMF, CGM and
// DXF files.

#include <string>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"

// True for the View menu's switches (kCmdViewLayered .. kCmdGridMinorModel of
// resources/command_ids.h, kCmdViewSmoothEquivalence included) and the three graphics exports.
bool IsViewCommand(int commandId);

// Runs the View command or export of that id on the selected (main) window's menu
// and the records; returns false, doing nothing, for any other id. Toggles set
// the item's check mark and redraw; Voltage / Linear Time Scale rescale the data
// graph; Model on Data rescales and lays out both graphs (or refuses with a
// message for the MaxMin, MT and TEM types); the exports call ExportGraphicsFile.
bool ViewCommand(int commandId, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                 ModelGraphFrames& modelFrames, int& modelStatus);

// File > Export: asks for a file name (save dialog) and draws the main graphs into
// a WMF (40030), CGM (40029) or DXF (40059) file through the kit's writers; an
// existing file is replaced only once the new one is complete. Cancel or a blank
// name touches no file. Returns 0 on success or when cancelled, else non-zero
// (after a message box naming the failure).
int ExportGraphicsFile(int commandId, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                       ModelGraphFrames& modelFrames, int& modelStatus);

// Draws the main graphs into the graphics file `path` on hardcopy device
// kKitDeviceWmf, kKitDeviceCgm or kKitDeviceDxf without a dialog (ExportGraphicsFile's
// second half). Returns 0 on success, else the kit's non-zero status.
int WriteGraphicsFile(int device, const std::string& path, SoundingRecord& s, SoundingRecord& sm,
                      DataGraphFrames& dataFrames, ModelGraphFrames& modelFrames, int& modelStatus);
