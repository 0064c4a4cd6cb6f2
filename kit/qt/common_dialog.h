#pragma once
// The outcome of the last common dialog (file selector, message box, printer
// dialog), which KitInfoDialog(4) reports: 1 OK or Yes, 0 Cancel, 2 No.
// Internal to kit/qt/; the printer dialog of the drawing side notes its outcome here.

namespace kitqt {
void NoteCommonDialogOutcome(int outcome);
}  // namespace kitqt
