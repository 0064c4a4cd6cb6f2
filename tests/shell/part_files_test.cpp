// What the program's writers leave beside the files they write, through the menus
// as a user runs them: a write past the user's file-size limit (ulimit -f) is said
// with the file and its cause, the program goes on with its document, the old file
// stays whole and no part file is left; and the stale part files a save sweeps are
// only those the program made, never the user's files named like them.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell/main_program.h"
#include "shell/trace_file.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

// Each entry of `folder` with its contents.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = ReadFile(e.path());
  return out;
}

int PartFilesIn(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".~vostrane.", 0) == 0) ++n;
  return n;
}

class PartFilesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  void Menu(int command) {
    KitScriptUserMenu(kKitMainWindow, command);
    MainRunQueuedMessages();
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    ExpectConsistentDocument();
  }
  // An unsaved change to the document.
  void Change(float easting) {
    Shell().S.D.H.Easting = easting;
    CopyDataPartToSmooth(Shell().S, Shell().SM);
    Shell().S.Saved = false;
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& b : KitScriptMessageBoxes()) out.push_back(b.message);
    return out;
  }
};

constexpr char kLimitWords[] = "THE FILE IS TOO LARGE FOR THE USER'S FILE SIZE LIMIT";
constexpr char kChildFolders[] = "VOSTRANE_TEST_SIZE_LIMIT_FOLDERS";  // work folder, then config folder
constexpr char kSaid[] = "SAID: ";
constexpr char kSeen[] = "SEEN: ";

// The names in `folder` but the trace file (which the run writes to), sorted, with ",".
std::string NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename() != "ZOLT.dbg") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
  return text;
}

// The other half of the test below, run as its own program (a fresh start of the
// test program, which must ignore the file-size signal by itself) with its files
// limited to 100 bytes: File > Save over the project, File > Save As to a new name,
// File > Export > ASCII Data File, a trace line and the settings file at Exit. Each
// message goes to the output, one a line, CR LF as "|".
TEST(PartFilesSizeLimitChild, RunsOnlyAsTheChildOfTheTestBelow) {
  const char* folders = std::getenv(kChildFolders);
  if (!folders) GTEST_SKIP() << "run by WritesPastTheFileSizeLimitAreSaidAndTheProgramGoesOn";
  const std::string both = folders;
  const fs::path work = both.substr(0, both.find('\n'));
  ::setenv("XDG_CONFIG_HOME", both.substr(both.find('\n') + 1).c_str(), 1);
  fs::current_path(work);
  KitScriptBegin();
  ASSERT_EQ(MainStartUp(), 0);
  MainLoopHead();
  auto menu = [](int command) {
    KitScriptUserMenu(kKitMainWindow, command);
    MainRunQueuedMessages();
  };
  // The names in both folders while each message shows, as a user who looks then sees them.
  const fs::path config = fs::path(both.substr(both.find('\n') + 1)) / "Vostrane";
  std::vector<std::string> seen;
  const auto answerSeeing = [&] {
    KitScriptAnswerMessageBox(
        kKitAnswerOk, [&](std::string_view) { seen.push_back(NamesIn(work) + " | " + NamesIn(config)); });
  };
  Shell().S.D.H.Easting = 12.0f;
  CopyDataPartToSmooth(Shell().S, Shell().SM);
  Shell().S.Saved = false;
  answerSeeing();
  menu(kCmdSave);
  KitScriptAnswerFileSelector((work / "copy.ZTB").string());
  answerSeeing();
  menu(kCmdSaveAs);
  KitScriptAnswerFileSelector((work / "site.dat").string());
  answerSeeing();
  menu(kCmdExportData);
  TraceLine(std::string(200, 't'));
  KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  answerSeeing();
  menu(kCmdExit);
  if (Shell().ShutdownRequested) MainShutDown();
  for (const auto& box : KitScriptMessageBoxes()) {
    std::string line = box.message;
    for (std::size_t at; (at = line.find("\r\n")) != std::string::npos;) line.replace(at, 2, "|");
    std::printf("%s%s\n", kSaid, line.c_str());
  }
  for (const std::string& names : seen) std::printf("%s%s\n", kSeen, names.c_str());
  std::fflush(stdout);
  KitScriptEnd();
}

// The test program started afresh in a child process whose files may grow to 100
// bytes (and the file-size signal at its default, which ends a process): the child
// lives through every write (the start-up ignores the signal), each failed save is
// said with the file and the cause, every old file is as it was and no part file
// is left.
TEST_F(PartFilesTest, WritesPastTheFileSizeLimitAreSaidAndTheProgramGoesOn) {
  const fs::path project = WorkDir() / "site.ZTB";
  const fs::path data = WorkDir() / "site.dat";
  KitScriptAnswerFileSelector(project.string());
  Menu(kCmdSaveAs);
  KitScriptAnswerFileSelector(data.string());
  Menu(kCmdExportData);
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  MainShutDown();  // the settings file as the run left it, naming the project
  const std::map<std::string, std::string> work = Entries(WorkDir());
  const std::map<std::string, std::string> settings = Entries(SettingsPath().parent_path());
  ASSERT_GT(ReadFile(project).size(), 1000u);
  ASSERT_GT(ReadFile(SettingsPath()).size(), 100u);
  ASSERT_EQ(work.count("ZOLT.dbg"), 1u);

  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const std::string folders = WorkDir().string() + "\n" + SettingsPath().parent_path().parent_path().string();
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(pipe[1], 1);
    ::close(pipe[0]);
    ::signal(SIGXFSZ, SIG_DFL);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::setenv(kChildFolders, folders.c_str(), 1);
    ::execl("/proc/self/exe", "test_shell", "--gtest_filter=PartFilesSizeLimitChild.*", nullptr);
    ::_exit(127);
  }
  ::close(pipe[1]);
  std::string output;
  char block[4096];
  for (ssize_t n; (n = ::read(pipe[0], block, sizeof block)) > 0;) output.append(block, n);
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal "
                                 << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;

  std::vector<std::string> said;
  for (std::size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    if (output.compare(start, std::strlen(kSaid), kSaid) == 0)
      said.push_back(output.substr(start + std::strlen(kSaid), end - start - std::strlen(kSaid)));
  ASSERT_EQ(said.size(), 4u) << output;
  // While each message showed, both folders held what they held before: no part file.
  std::vector<std::string> seen;
  for (std::size_t start = 0, end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    if (output.compare(start, std::strlen(kSeen), kSeen) == 0)
      seen.push_back(output.substr(start + std::strlen(kSeen), end - start - std::strlen(kSeen)));
  const std::string held = NamesIn(WorkDir()) + " | " + NamesIn(SettingsPath().parent_path());
  EXPECT_EQ(seen, std::vector<std::string>(4, held)) << output;
  auto endsWith = [](const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
  };
  const std::string words = std::string("|") + kLimitWords;
  EXPECT_EQ(said[0].rfind("WRITE ERROR AT BYTE ", 0), 0u) << said[0];
  EXPECT_TRUE(endsWith(said[0], "|CANNOT WRITE FILE: " + project.string() + words)) << said[0];
  EXPECT_TRUE(endsWith(said[1], "|CANNOT WRITE FILE: " + (WorkDir() / "copy.ZTB").string() + words))
      << said[1];
  EXPECT_EQ(said[2], "CANNOT WRITE FILE: " + data.string() + words);
  EXPECT_EQ(said[3], "THE SETTINGS WERE NOT SAVED|CANNOT WRITE FILE: " + SettingsPath().string() + words);
  // The trace file's first line of the run did not fit: it says nothing (the trace
  // file reports nothing to the user), and the program went on.
  std::map<std::string, std::string> workAfter = Entries(WorkDir());
  workAfter.erase("ZOLT.dbg");
  std::map<std::string, std::string> workBefore = work;
  workBefore.erase("ZOLT.dbg");
  EXPECT_EQ(workAfter, workBefore);
  EXPECT_EQ(PartFilesIn(WorkDir()), 0);
  EXPECT_EQ(Entries(SettingsPath().parent_path()), settings);
}

// Files of the user's named like part files (of the target, of another file, of the
// program) stay through File > Save As "site.ZTB" and File > Export > ASCII Data File
// "site.DAT", typed into the real chooser; a part file that a save which died left
// there goes.
TEST_F(PartFilesTest, ASaveSweepsOnlyThePartFilesTheProgramMade) {
  const std::map<std::string, std::string> users = {
      {".~site.ZTB.backup", "a project kept aside"},
      {".~site.ZTB.draft2", "a draft"},
      {".~vostrane.notes1", "notes"},
      {".~site.DAT.backup", "1 100\n2 80\n"},
  };
  for (const auto& [name, text] : users) WriteFile(WorkDir() / name, text);
  // A save that died while writing: its part file, made by the program's own routine
  // in a child that ends with it open.
  const pid_t child = ::fork();
  if (child == 0) {
    std::string part;
    std::string replaced;
    const int h = IFileCreatePart((WorkDir() / "site.ZTB").string(), part, replaced);
    ::_exit(h >= 0 && IFileWrite(h, "half", 4) == 4 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(PartFilesIn(WorkDir()), 2) << "the dead save's part file and the user's notes";

  KitScriptTypeIntoFileSelector("site.ZTB");
  Menu(kCmdSaveAs);
  KitScriptTypeIntoFileSelector("site.DAT");
  Menu(kCmdExportData);
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  std::map<std::string, std::string> left = Entries(WorkDir());
  EXPECT_EQ(left.erase("site.ZTB"), 1u);
  EXPECT_EQ(left.erase("site.DAT"), 1u);
  left.erase("ZOLT.dbg");
  EXPECT_EQ(left, users);
}

}  // namespace
