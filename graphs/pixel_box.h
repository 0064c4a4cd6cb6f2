#pragma once
// Filled boxes in kit window units (feedback drawn over the graphs).

// A filled box between two window positions (kit window units), drawn in
// exclusive-or mode when xorMode is set; the kit is left in normal mode.
void FillPixelBox(int ix1, int iy1, int ix2, int iy2, int colour, bool xorMode);
