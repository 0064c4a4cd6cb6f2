#pragma once
// The rubber box as the graphs draw it, at kit level: a move and four lines in
// exclusive-or mode, then back to normal drawing. Shared by the exclusive-or
// tests and the drawing benchmark.

#include "kit/kit_draw.h"

inline void RubberBox(float x1, float y1, float x2, float y2) {
  KitDrawMode("E");
  KitMoveTo(x1, y1);
  KitLineTo(x1, y2);
  KitLineTo(x2, y2);
  KitLineTo(x2, y1);
  KitLineTo(x1, y1);
  KitDrawMode("N");
}
