#pragma once
// Edit > Font Type (40167): the font of printed text (PrintFontSettings), in
// dialog 227 "Font Parameters".

#include "core/logical.h"

// Shows dialog 227 preset from PrintFontSettings; OK stores the family (101
// Courier, 102 Helvetica/Arial, 103 Times Roman), the style (0 regular,
// 1 bold, 2 italic, 3 bold italic), width and height, and clears `cancelled`;
// Cancel sets it and changes nothing; any other exit changes nothing. OK with a
// width or height that does not read ("Height: not a number") says so and shows
// the dialog again with the focus in that field.
void FontParametersDialog(Logical& cancelled);
