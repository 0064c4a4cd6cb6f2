/*
 * Scratch folders, whole-file reads and writes, and a runner for external readers such as pdfinfo,
 * all used by the hardcopy tests. ScratchDir makes a fresh folder whose paths come from File, and
 * Entries counts what was left in it. HaveProgram lets a test skip when a tool is absent, and
 * RunCommand returns the tool's exit status and its output.
 */
#pragma once
// Scratch folders, file contents and external readers for the hardcopy tests.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/required_tool.h"

class ScratchDir {
 public:
  // The process id keeps concurrent test runs apart. remove_all first clears a folder left over
  // from an earlier run.
  explicit ScratchDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("kitdraw-" + std::to_string(::getpid()) + "-" + name)) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  // The error_code overload keeps the destructor from throwing.
  ~ScratchDir() {
    if (std::getenv("KITDRAW_KEEP_FILES")) return;  // to look at the files by hand
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }
  // directory_iterator is not recursive, so a subfolder counts as one entry.
  int Entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path_)) ++n;
    return n;
  }

 private:
  std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

inline bool HaveProgram(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// Runs a shell command; returns its exit status and its standard output in `out`.
inline int RunCommand(const std::string& command, std::string& out) {
  out.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int status = ::pclose(pipe);
  // The result is -1 if popen failed or the command did not exit normally, for example when killed
  // by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
