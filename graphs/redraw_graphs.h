#pragma once
// The main window's graphs as a whole: the page layout and axis scaling of the
// data graph (left) and the model graph (right), the drawing of both, their grid
// lines, the View menu's switches and the export of the graphs into WMF, CGM and
// DXF files.
//
// Page: 10 x 8 inches, y upwards. Layout and scaling write the frames' axis and
// geometry fields; drawing only reads them (and the records), so a caller whose
// change alters an axis runs SCALE_Y / LayoutGraphFrames before RedrawGraphs.
// Drawing goes to whatever output the kit currently directs graphics to.

#include <array>
#include <string>

#include "core/sounding_record.h"
#include "graphs/graph_frame.h"
#include "resources/command_ids.h"

// ---- Layout and axis scaling -----------------------------------------------------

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

// Axis fields of the model panels from r's model: log value axis on panel 1
// (resistivity, or conductivity), linear IP axis on panel 2, log depth axis on
// both. showEquivalence widens the ranges for r's equivalent models. firstCall
// starts the kept ranges afresh; false widens what the previous call left (the
// smooth model after the layered one). An empty model leaves the panels as they are.
void AutoscaleModelGraph(ModelGraphFrames& modelFrames, SoundingRecord& r, bool showEquivalence,
                         bool firstCall);

// ---- Drawing -----------------------------------------------------------------------

// The grid of one graph, drawn inside each frame before its axes and curves, so
// that the grid lies under everything else (see DrawGridLines).
struct GridRequest {
  bool majorLines = false;
  int minorColourX = 0;
  int minorColourY = 0;
  bool referenceLines = false;
};

// The data graph: starts a screen plot (clears the window), draws the frames
// with their grid (when grid is given) under the axes and titles, the page
// title, the observed values with error bars and the synthetic curves.
// frameArraySize is the number of frames the caller's array holds (2). status
// returns 0, or the code of a failed work-array allocation.
void DrawDataGraph(DataGraphFrames& frames, SoundingRecord& s, SoundingRecord& sm, int frameArraySize,
                   int& status, bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                   const GridRequest* grid = nullptr);

// The model graph into frames (the model panels, or the data frames when the
// model is drawn on the data graph: then no frames, axes or titles of its own):
// staircases of the layered and smooth models, their equivalent models and, for
// MT soundings, the Bostick and Niblett curves. drawSmooth is the view flag
// alone; the smooth record's own validity is tested here. grid (on the model's
// own panels only) is drawn in each panel before its axes and curves.
void DrawModelGraph(SoundingRecord& layered, SoundingRecord& smooth, std::array<GraphFrame, 2>& frames,
                    bool drawLayered, bool drawLayeredEquivalents, bool drawSmooth,
                    bool drawSmoothEquivalents, const GridRequest* grid = nullptr);

// Grid lines over frames[0 .. frameCount-1]: major lines at the interior interval
// or decade boundaries (colour GraphColours(9)), minor lines inside each interval
// in minorColourX / minorColourY (0 or less: none; only together with major
// lines), and referenceLines: the MT lines at 1 Hz and 10 ohm-m in colour 11.
void DrawGridLines(GraphFrame* frames, bool majorLines, int minorColourX, int minorColourY,
                   bool referenceLines, int frameCount);

// The whole main window: data graph and model graph (on its own panels or over
// the data frames), each grid drawn under its graph's axes, curves, markers and
// staircases. Lays nothing out. modelStatus as DrawDataGraph.
void RedrawGraphs(SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                  ModelGraphFrames& modelFrames, int& modelStatus);

// ---- View commands and graphics export ------------------------------------------------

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
