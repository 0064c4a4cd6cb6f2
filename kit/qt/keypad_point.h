#pragma once
// The keypad's decimal key in number fields (internal to kit/qt/). Whatever the
// keyboard layout puts on that key ("," with a German layout), it types the "." that
// every number is read with; a "," typed on the main keyboard stays as typed (and is
// refused, as no number).

class QWidget;

namespace kitqt {

// From now on, the keypad's decimal key types "." into `edit` (a number field's line
// edit or a grid cell's editor).
void TypeKeypadDecimalAsPoint(QWidget* edit);

}  // namespace kitqt
