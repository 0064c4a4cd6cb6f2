#pragma once
// The number fields of a dialog at OK: a REAL or integer field whose text the
// program cannot read as its number is refused before anything is read, with one
// message that names the field and the input focus put in it; the dialog stays open.
//
// Messages: "<field>: not a number" (other characters, or an emptied field),
// "<field>: beyond single precision" (above 3.4028235E+38 in magnitude, or a value
// other than 0 that a REAL holds as 0), "<field>: the value must lie from <a> to <b>"
// (an integer outside its spin's range).

#include <string>

#include "kit/kit_dialog.h"

// The message for a field the kit found unreadable (KitDialogNumberFault).
std::string NumberFieldMessage(const KitNumberFault& fault);

// At OK (or Apply) of the selected dialog: true when one of its number fields holds a
// text it cannot take. The message is shown, the field's tab page comes to the front
// with the input focus in the field, and the dialog (as it was selected) is selected
// again: the caller keeps it open and reads nothing. False when every field reads.
bool RefuseUnreadableNumber();

// A refusal at OK (or Apply) of field `field` on tab page (or dialog) `page` of the
// selected dialog: the message is shown, the page comes to the front with the input
// focus in the field, the dialog is made the active window again and is selected as
// it was. The caller keeps the dialog open and reads nothing.
void RefuseDialogField(int page, int field, const std::string& message);

// Shows the loaded, selected modal dialog at the kit's place with the input focus in
// `focusField` (0: the first field) until it ends with a button other than OK, or with
// OK while every number field reads; after each refusal it is shown again where it
// stood, with the focus in the field named. Returns the exit button.
int ShowModalReadingNumbers(int focusField = 0);
