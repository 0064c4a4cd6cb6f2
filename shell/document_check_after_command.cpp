#include "shell/document_check_after_command.h"

#include <cstdio>
#include <cstdlib>

#include "core/ui/messages.h"
#include "projectfile/project_file_command.h"
#include "shell/shell_state.h"
#include "shell/trace_file.h"

namespace {

#ifdef NDEBUG
BrokenDocumentResponse g_response = BrokenDocumentResponse::kReport;
#else
BrokenDocumentResponse g_response = BrokenDocumentResponse::kAbort;
#endif

}  // namespace

BrokenDocumentResponse BrokenDocumentResponseInForce() { return g_response; }

void SetBrokenDocumentResponse(BrokenDocumentResponse response) { g_response = response; }

std::string CheckDocumentAfterCommand(std::string_view after, bool givenBack) {
  ShellStateRecord& sh = Shell();
  if (g_response == BrokenDocumentResponse::kIgnore) return {};
  std::string reason = DocumentSaveRefusal(sh.S, sh.SM, sh.Control);
  const std::string told = sh.BrokenDocumentReported;
  // A document given back is as it was before: what was told of it stands.
  if (!givenBack || reason.empty()) sh.BrokenDocumentReported = reason;
  if (reason.empty() || (reason == told && !givenBack)) return reason;
  const std::string line = "BROKEN DOCUMENT AFTER " + std::string(after) + ": " + reason;
  if (g_response == BrokenDocumentResponse::kAbort) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::abort();
  }
  TraceLine(line);
  const std::string fault = "PROGRAM FAULT: THE LAST COMMAND LEFT " + reason + "\r\n";
  const std::string traced = " THE TRACE FILE " + std::string(kTraceFileName) + " RECORDS THE FAULT.";
  // A command taken back is always told: the user's work is gone. A document
  // that stays broken is told once, and says nothing more over the next
  // commands.
  if (givenBack) {
    InfoMessage(fault + "THE COMMAND WAS UNDONE." + traced);
  } else if (told.empty()) {
    InfoMessage(fault + "THE SOUNDING CANNOT BE SAVED AS IT IS." + traced);
  }
  return reason;
}
