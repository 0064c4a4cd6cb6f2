#pragma once
// A command takes effect whole or not at all. One snapshot of the whole
// document (document_snapshot.h) is taken before the command begins and given
// back whole when the command ends without effect, so that no command keeps a
// list of the parts it may have touched:
//   - memory runs out ("Cannot allocate data arrays"; a document that cannot
//     be copied is not handed to the command at all);
//   - the command reports no effect (CommandCancelled TRUE: a cancel, a New
//     that makes no sounding, a failure), for the commands whose cancel means
//     nothing happened (cancelGivesBack); a calculation cancelled between
//     iterations keeps what it computed and is not given back;
//   - it leaves a value in S or SM that is not finite
//     (FirstNonFiniteDocumentWord), where every value was finite before: the
//     project file could not keep it, the graphs could not draw it, and no
//     later calculation could start from it. One warning names the command and
//     the value: "<name>: nothing is stored, a value would not be finite
//     (S%M%PAR 1)";
//   - it leaves the document broken where it was whole before
//     (CheckDocumentAfterCommand: a test build stops there; a release build
//     reports the fault, says the command was undone, and gives the document
//     back). A document already broken before the command keeps the
//     command's work: the fault was told when it was made.
// After a give-back CommandCancelled is TRUE: TRUE means the command took no
// effect, for every reader of it.

#include <functional>
#include <string_view>

#include "shell/document_snapshot.h"

struct WholeOrNothingRun {
  std::string_view name;         // the command, as the warnings name it
  bool askToSave = false;        // the save question first (it replaces the document); No or Cancel end it
  bool cancelGivesBack = false;  // CommandCancelled TRUE after the body means it took no effect
};

// Runs `body` on the document as the snapshot it is given took it (a body may
// read what stood before, as New > Model does). Returns true when the
// command's work stands.
bool RunWholeOrNothing(const WholeOrNothingRun& how,
                       const std::function<void(const DocumentSnapshotRecord&)>& body);

// A calculation or transfer into the document: RunWholeOrNothing without the
// save question, its cancel keeping what was computed.
bool RunStoringOnlyFinite(std::string_view name, const std::function<void()>& command);
