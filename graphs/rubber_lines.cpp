// Rubber box and rubber lines in exclusive-or mode.

#include "graphs/rubber_lines.h"

#include <initializer_list>
#include <utility>

#include "graphs/graph_frame.h"
#include "graphs/pen_plot.h"
#include "kit/kit_draw.h"

namespace {

// A move to the first position and lines through the others, inside the
// exclusive-or bracket.
void RubberPath(std::initializer_list<std::pair<int, int>> points) {
  SavePenMode();
  SetXorPenMode();
  bool first = true;
  for (const auto& [ix, iy] : points) {
    const float x = MouseToPageX(ix);
    const float y = MouseToPageY(iy);
    if (first) {
      KitMoveTo(x, y);
      first = false;
    } else {
      KitLineTo(x, y);
    }
  }
  RestorePenMode();
}

}  // namespace

void DrawRubberBox(int ix1, int iy1, int ix2, int iy2) {
  RubberPath({{ix1, iy1}, {ix1, iy2}, {ix2, iy2}, {ix2, iy1}, {ix1, iy1}});
}

void DrawRubberLine(int ix1, int iy1, int ix2, int iy2) { RubberPath({{ix1, iy1}, {ix2, iy2}}); }

void DrawRubberVertical(int ix, int iy1, int iy2) { RubberPath({{ix, iy1}, {ix, iy2}}); }

void DrawRubberBend(int ix1, int iy1, int ix2, int iy2, int ix3, int iy3) {
  RubberPath({{ix1, iy1}, {ix2, iy2}, {ix3, iy3}});
}
