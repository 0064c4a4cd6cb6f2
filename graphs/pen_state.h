#pragma once
// The state record of the pen-plotting layer (a record type used across files:
// pen_plot.cpp, pen_accessors.cpp, the clipping and symbol routines and the
// graph-frame state routines read and write the one instance, PenState). The
// layer keeps one global state record for the whole run.
//
// Kit position of a point (x, y): ((x + PenOriginX) * PlotFactorX,
// (y + PenOriginY) * PlotFactorY).

#include <array>
#include <cstdint>

#include "core/logical.h"

// The axis fields that SavePlotState keeps in its one slot.
struct SavedPlotAxes {
  float LengthX = 0, LengthY = 0, StartX = 0, StartY = 0, StepX = 0, StepY = 0;
  float OffsetX = 0, OffsetY = 0, ScaleX = 0, ScaleY = 0;
  std::int32_t IntervalsX = 0, IntervalsY = 0, FirstDecadeX = 0, FirstDecadeY = 0;
};

struct PenStateRecord {
  float PenOriginX = 0.0f;  // page inches, added to every coordinate
  float PenOriginY = 0.0f;
  float PlotFactorX = 1.0f;  // applied after the origin
  float PlotFactorY = 1.0f;
  std::int32_t PenColour = 15;    // 0..15; survives plot starts
  Logical XorMode;                // lines drawn in the kit's exclusive-or mode
  Logical SavedXorMode;           // XorMode as SavePenMode saved it
  Logical WhitePen;               // every draw in colour 0 while on
  Logical ColoursPending = true;  // the colour table is still to be defined
  float PenLastX = 0.0f;          // kit position last reached by a move or a draw
  float PenLastY = 0.0f;

  // Clipping of ClipSegment, relative page units: xmin, xmax, ymin, ymax.
  std::array<float, 4> ClipWindow{};
  Logical ClipOn;
  Logical ClipDisabled;
  float ClipLastX = 0.0f;  // last point given to ClipSegment, unclipped
  float ClipLastY = 0.0f;
  Logical ClipLastInside;
  float SymbolSizeFactor = 0.0f;  // 0 is taken as 0.01 (and then stored)

  // Text aspect factors, applied by the text routines and PixelToPage while on.
  float TextAspectX = 0.0f;
  float TextAspectY = 0.0f;
  Logical TextAspectOn;

  SavedPlotAxes SavedPlot;  // SavePlotState / RestorePlotState
};
