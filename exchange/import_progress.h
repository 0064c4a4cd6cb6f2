#pragma once
// The progress dialog of a long import ("Import Progress", dialog 174): an
// import that has run longer than ImportProgressDelaySeconds (exchange_state.h)
// shows it with the name of its file, moves its bar by the bytes read, and
// from then on polls for its Cancel button between rows. A quick import shows
// nothing and takes no message from the queue.

#include <chrono>
#include <cstdint>
#include <string>

struct ImportProgress {
  bool enabled = false;  // false: never shown, never cancelled (imports of a text in memory)
  std::string name;      // the file's base name, shown in the dialog
  int passes = 1;        // reads of the file the import makes; the bar spans them all
  std::chrono::steady_clock::time_point start{};
  int steps = 0;
  std::uint64_t lastLook = 0;  // bytes taken over all passes at the last look
  int shownPermille = -1;
  bool shown = false;
  bool cancelled = false;
};

// Starts the clock of an import of file `name` that reads it `passes` times;
// clears the cancel flag.
void StartImportProgress(ImportProgress& p, const std::string& name, int passes);
// Called once per line of pass `pass` (1-based) with the bytes taken so far of
// `size`. Cheap between looks at the clock. Returns true once Cancel was
// pressed (and from then on).
bool ImportProgressStep(ImportProgress& p, int pass, std::uint64_t offset, std::uint64_t size);
// Hides the dialog when it was shown.
void EndImportProgress(ImportProgress& p);
