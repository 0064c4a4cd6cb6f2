#include "shell/trace_file.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/fortran_format.h"
#include "kit/kept_file_open.h"

namespace {

std::FILE* g_trace = nullptr;
std::string g_path;
bool g_written = false;  // a line has been written in this run

}  // namespace

bool OpenTraceFile() {
  CloseTraceFile();
  std::error_code ec;
  const std::filesystem::path path = std::filesystem::absolute(kTraceFileName, ec);
  if (ec) return false;
  // Open without emptying: an earlier run's lines stay until the first line of
  // this run. By its own name in the current folder, never through a link, and
  // only a plain file that may be written (kit/kept_file_open.h): the working
  // folder may be a shared one.
  const int fd = KitOpenKeptFile(kTraceFileName);
  if (fd < 0) return false;
  std::FILE* f = ::fdopen(fd, "r+");
  if (!f) {
    ::close(fd);
    return false;
  }
  g_trace = f;
  g_path = path.string();
  g_written = false;
  return true;
}

void CloseTraceFile() {
  if (g_trace) std::fclose(g_trace);
  g_trace = nullptr;
  g_path.clear();
  g_written = false;
}

std::string TraceFilePath() { return g_path; }

void TraceLine(std::string_view line) {
  if (!g_trace) return;
  if (!g_written) {
    // The first record of the run replaces the old contents.
    std::rewind(g_trace);
    if (ftruncate(fileno(g_trace), 0) != 0) return;
    g_written = true;
  }
  std::fwrite(line.data(), 1, line.size(), g_trace);
  std::fputc('\n', g_trace);
  std::fflush(g_trace);
}

void TraceModelStatus(int status) {
  if (status != 0) TraceLine(ListDirected("ERROR:", status));
}

void TraceMessage(std::string_view label, int type, const KitMessage& message) {
  std::string line = ListDirected(std::string(label), type);
  for (int n = 1; n <= 16; ++n) line += ListDirected(message.Field(n));
  TraceLine(line);
}
