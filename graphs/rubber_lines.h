#pragma once
// Rubber-band feedback drawn in the kit's exclusive-or mode, so that drawing the
// same figure a second time erases it. Positions are kit window units (0..10000
// across the window, y from the top), drawn directly on the 10 x 8 inch page:
// the pen origin and plot factors do not apply and the pen's last position is
// not changed. Drawn in the current pen colour.

// The zoom box between the press position (ix1, iy1) and the mouse (ix2, iy2).
void DrawRubberBox(int ix1, int iy1, int ix2, int iy2);
void DrawRubberLine(int ix1, int iy1, int ix2, int iy2);
void DrawRubberVertical(int ix, int iy1, int iy2);
// Lines from the first to the second and from the second to the third position.
void DrawRubberBend(int ix1, int iy1, int ix2, int iy2, int ix3, int iy3);
