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

std::string CheckDocumentAfterCommand(std::string_view after) {
  ShellStateRecord& sh = Shell();
  if (g_response == BrokenDocumentResponse::kIgnore) return {};
  std::string reason = DocumentSaveRefusal(sh.S, sh.SM, sh.Control);
  const std::string told = sh.BrokenDocumentReported;
  sh.BrokenDocumentReported = reason;
  if (reason.empty() || reason == told) return reason;
  const std::string line = "BROKEN DOCUMENT AFTER " + std::string(after) + ": " + reason;
  if (g_response == BrokenDocumentResponse::kAbort) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    std::abort();
  }
  TraceLine(line);
  // Told once: a document that stays broken over the next commands says nothing more.
  if (told.empty())
    InfoMessage("PROGRAM FAULT: THE LAST COMMAND LEFT " + reason +
                "\r\nTHE SOUNDING CANNOT BE SAVED AS IT IS. THE TRACE FILE " + kTraceFileName +
                " RECORDS THE FAULT.");
  return reason;
}
