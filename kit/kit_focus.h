#pragma once
// The input focus after a refusal that names a cell or a field of a shown
// dialog: the dialog becomes the active window again (the platform hands the
// activation to the main window when a message box closes) and the cell or field
// takes the input focus, so the user's next click and next typed key reach it.
// No field-changed message comes of it.

// Makes cell (column, row) of a grid of the selected dialog current (as
// WGridSetCell) and gives the grid the focus. Nothing for a cell outside it.
void KitGridFocusCell(int grid, int column, int row);

// Gives field `field` of the selected dialog the focus (as WDialogSetField).
void KitDialogFocusField(int field);

// True when the user can change field `field` of the selected dialog (type into it, or
// click it): shown, enabled and, for an edit or spin, not read only.
bool KitDialogFieldTakesInput(int field);
