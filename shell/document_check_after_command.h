#pragma once
// The document check the main loop makes after every message that may change
// the document (commands, editors, clicks and the ends of drags; not mouse
// moves, repaints or resizes) and at the end of start-up: S, SM and the
// inversion settings as Save would take them (DocumentSaveRefusal: every
// invariant of DocumentInconsistency, and no real the file would keep that is
// not finite). A broken document is the fault of the step that made it, caught
// there rather than at the next Save.
//
// What a broken document does depends on the build:
//   kAbort  (NDEBUG not defined: every test build) the text goes to stderr
//           ("BROKEN DOCUMENT AFTER " + after + ": " + reason) and the program
//           aborts;
//   kReport (release) the same line goes to the trace file whenever the reason
//           changes, and the user is told once in a message ("PROGRAM FAULT:
//           THE LAST COMMAND LEFT " + reason, then that the sounding cannot be
//           saved as it is), not again until the document has been whole; a
//           command given back for it is told every time, as undone;
//   kIgnore (tests only) nothing: for a test that takes a document it broke
//           on purpose (a value not finite, a flag without its arrays) through
//           the loop, to see that commands cope with it.

#include <string>
#include <string_view>

enum class BrokenDocumentResponse { kAbort, kReport, kIgnore };

// The response in force: the build's (above) until a test sets another, to
// drive the release path or to take a document it breaks on purpose through
// the loop. Kept across MainStartUp.
BrokenDocumentResponse BrokenDocumentResponseInForce();
void SetBrokenDocumentResponse(BrokenDocumentResponse response);

// Checks Shell()'s document after `after` (what ran: "COMMAND 40005",
// "MESSAGE 5", "START-UP", a command's name). Returns "" when the document is
// whole (and always under kIgnore); else the reason (for example "AN
// INCONSISTENT SOUNDING: VOLTS IS 0 X 3, THE COUNTS NEED 22 X 3"), once it has
// been reported as above (kAbort does not return).
// givenBack: the caller gives the document back as it was before the command
// when it is broken (whole-or-nothing commands over a document that was whole).
// The message then says "THE COMMAND WAS UNDONE." in place of the sounding
// that cannot be saved, and is shown whatever was told before; what was told
// is kept for the document given back.
std::string CheckDocumentAfterCommand(std::string_view after, bool givenBack = false);
