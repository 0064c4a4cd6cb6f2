// Names no writer of the program replaces, through the menus as a user runs them:
// a pipe or a device named directly, another user's file in a shared folder, and
// a file this user may not write. Each writer says so in its own message, naming
// the name, and leaves it as it is; nothing it writes can block on a pipe.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell/main_program.h"
#include "shell/settings_file.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

// Save As pads the name in its message to the width of its name field.
constexpr std::size_t kSaveAsWidth = 18 + 256;

class RefusedNamesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mask_ = ::umask(022);
    StartProgram();
    ShellStateRecord& sh = Shell();
    sh.S.Saved = true;  // no save-changes prompt
    // A smooth model and equivalent models to export.
    sh.SM.M = sh.S.M;
    ASSERT_TRUE(shelltest::ComputeSynthetics(sh.SM));
    sh.S.EquivalenceValid = true;
    shelltest::GiveResultArrays(sh.S);
    const int p = sh.S.M.ParameterCount;
    for (int row = 1; row <= 2 * p; ++row) {
      for (int i = 1; i <= p; ++i) sh.S.EQUIVA(row, i) = sh.S.M.PAR(i);
    }
  }
  void TearDown() override {
    KitHardcopySetPdfFile("");
    ShellTest::TearDown();
    ::umask(mask_);
  }

  struct Writer {
    const char* what;
    const char* extension;
    std::function<void(const fs::path&)> write;  // the command, its file dialog answered with the path
    std::string head;                            // the message up to the path
  };

  // Every writer that takes a name from the user.
  std::vector<Writer> Writers() {
    auto menu = [this](int command) {
      return [this, command](const fs::path& p) {
        KitScriptAnswerFileSelector(p.string());
        Command(command);
      };
    };
    const std::string cannotWrite = "CANNOT WRITE FILE: ";
    const std::string graphics = "Unable to write the graphics file ";
    return {
        {"Save As", ".ZTB", menu(kCmdSaveAs), "CANNOT OPEN FILE: "},
        {"data", ".dat", menu(kCmdExportData), cannotWrite},
        {"synthetics", ".syn",
         [this](const fs::path& p) {
           KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
           KitScriptAnswerFileSelector(p.string());
           Command(kCmdExportSynthetics);
         },
         cannotWrite},
        {"model", ".mdl", menu(kCmdExportModel), cannotWrite},
        {"smooth model", ".smd", menu(kCmdExportSmoothModel), cannotWrite},
        {"equivalent models", ".eqm", menu(kCmdExportEquivalentModels), cannotWrite},
        {"USF", ".usf", menu(kCmdExportUsfFile), "Error at line      0\r\n" + cannotWrite},
        {"WMF", ".WMF", menu(kCmdExportWmf), graphics},
        {"DXF", ".DXF", menu(kCmdExportDxf), graphics},
        {"CGM", ".CGM", menu(kCmdExportCgm), graphics},
        {"print into a file", ".pdf",
         [this](const fs::path& p) {
           KitHardcopySetPdfFile(p.string());
           KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk);
           KitScriptHardcopyOptions(1);
           Command(kCmdPrint);
           KitHardcopySetPdfFile("");
         },
         "Unable to write the print file "},
        {"Save Geometry As", ".GEO",
         [this](const fs::path& p) {
           KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                                 {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
           KitScriptAnswerFileSelector(p.string());
           KitScriptAddStep([] {
             KitScriptUserGridCell(kDialogApparentResistivity, kGridApparentResistivity, 2, 1, "1.5");
             KitScriptUserClick(kDialogApparentResistivity, kButtonSaveGeometryAs);
             KitScriptUserClick(kDialogApparentResistivity, kButtonCancel);
           });
           Command(kCmdNewDcSounding);
           Shell().S.Saved = true;
         },
         cannotWrite},
    };
  }

  // Runs every writer onto `path(writer)` with the message box answered; "" when
  // each said `head` + the path + CR LF + `reason(path)` and nothing else, else
  // what went wrong.
  std::string EachWriterRefuses(const std::function<fs::path(const Writer&)>& path,
                                const std::function<std::string(const fs::path&)>& reason) {
    std::string wrong;
    for (const Writer& w : Writers()) {
      const fs::path p = path(w);
      const std::size_t boxes = KitScriptMessageBoxes().size();
      KitScriptAnswerMessageBox(kKitAnswerOk);
      try {
        w.write(p);
      } catch (const KitScriptError& e) {
        wrong += std::string(w.what) + ": " + e.what() + "; ";
        continue;
      }
      std::string message = w.head + p.string();
      if (w.head == "CANNOT OPEN FILE: ") message.resize(std::max(message.size(), kSaveAsWidth), ' ');
      message += "\r\n" + reason(p);
      const auto& shown = KitScriptMessageBoxes();
      if (shown.size() != boxes + 1 || shown.back().message != message)
        wrong +=
            std::string(w.what) + ": " + (shown.size() == boxes ? "no message" : shown.back().message) + "; ";
    }
    if (KitScriptPendingAnswers() != 0) wrong += "answers left over; ";
    return wrong;
  }

  mode_t mask_ = 0;
};

// A pipe and a device node (a copy of the null device, made here, never the
// machine's) named directly: every writer refuses the name, and it stays a pipe
// or a device. So does the settings file at shut-down. Each pipe is held open for
// reading here, so that a writer that opened it could not block the test: it would
// leave bytes to be read.
TEST_F(RefusedNamesTest, EveryWriterRefusesAPipeOrADeviceNamedDirectly) {
  const bool root = ::geteuid() == 0;
  // The names carry each writer's extension, which its file dialog would add.
  const auto pipeOf = [&](const Writer& w) { return WorkDir() / (std::string("pipe") + w.extension); };
  const auto deviceOf = [&](const Writer& w) { return WorkDir() / (std::string("null") + w.extension); };
  const fs::path settings = FindSettingsFilePath(true);
  std::vector<fs::path> pipes = {settings};
  for (const Writer& w : Writers()) {
    pipes.push_back(pipeOf(w));
    if (root) {
      ASSERT_EQ(::mknod(deviceOf(w).c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
    }
  }
  std::vector<int> readers;
  for (const fs::path& p : pipes) {
    ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0);
    readers.push_back(::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    ASSERT_GE(readers.back(), 0);
  }
  const auto notAFile = [](const fs::path& p) { return p.string() + " IS NOT A FILE"; };
  EXPECT_EQ(EachWriterRefuses(pipeOf, notAFile), "");
  if (root) {
    EXPECT_EQ(EachWriterRefuses(deviceOf, notAFile), "");
  }
  KitScriptAnswerMessageBox(kKitAnswerOk);
  MainShutDown();
  ASSERT_FALSE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "THE SETTINGS WERE NOT SAVED\r\nCANNOT WRITE FILE: " +
                                                        settings.string() + "\r\n" + notAFile(settings));
  for (std::size_t k = 0; k < pipes.size(); ++k) {
    char byte = 0;
    EXPECT_LE(::read(readers[k], &byte, 1), 0) << pipes[k] << " was written into";
    ::close(readers[k]);
    EXPECT_TRUE(fs::is_fifo(pipes[k])) << pipes[k];
  }
  for (const Writer& w : Writers()) {
    if (root) {
      EXPECT_TRUE(fs::is_character_file(deviceOf(w))) << w.what;
    }
  }
  if (!root) GTEST_SKIP() << "the device half needs root (device nodes are made by root)";
}

// Root saving into a shared folder (sticky, everyone may write it, root's) over
// files of user 1001: every writer refuses, and the files stay 1001's, as they
// were. The folder owner's files are replaced as before (kit tests).
TEST_F(RefusedNamesTest, EveryWriterLeavesAnotherUsersFileInASharedFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of other users are made as root";
  constexpr uid_t kOther = 1001;
  const fs::path shared = WorkDir() / "shared";
  fs::create_directories(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const auto fileOf = [&](const Writer& w) { return shared / (std::string("theirs") + w.extension); };
  for (const Writer& w : Writers()) {
    WriteFile(fileOf(w), "their file");
    ASSERT_EQ(::chown(fileOf(w).c_str(), kOther, kOther), 0);
    ASSERT_EQ(::chmod(fileOf(w).c_str(), 0666), 0);
  }
  EXPECT_EQ(EachWriterRefuses(
                fileOf,
                [](const fs::path& p) { return p.string() + " IS ANOTHER USER'S FILE IN A SHARED FOLDER"; }),
            "");
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.what);
    EXPECT_EQ(ReadFile(fileOf(w)), "their file");
    struct stat st {};
    ASSERT_EQ(::stat(fileOf(w).c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOther);
    EXPECT_EQ(st.st_mode & 07777, 0666u);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(Writers().size()));
}

// Plays user 65534 in this process while it lives (effective ids only, so that
// root comes back: the system clears root's privileges with the effective id).
class AsUser {
 public:
  explicit AsUser(uid_t user) { playing_ = ::setegid(static_cast<gid_t>(user)) == 0 && ::seteuid(user) == 0; }
  ~AsUser() {
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
  }
  bool playing() const { return playing_; }

 private:
  bool playing_ = false;
};

// A file the user may not write in a folder the user may: the user's own file of
// mode 0064 (written as user 65534 when run as root, whom no permission bit
// stops), and an immutable file. Every writer refuses it in the file's words, not
// the folder's, and leaves it as it is.
TEST_F(RefusedNamesTest, AFileThisUserMayNotWriteIsRefusedInTheFilesWords) {
  const bool root = ::geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  const auto fileWords = [](const fs::path&) {
    return std::string("THE FILE CANNOT BE WRITTEN (NO PERMISSION)");
  };
  const fs::path own = WorkDir() / "own";
  fs::create_directories(own);
  const auto ownFile = [&](const Writer& w) { return own / (std::string("kept") + w.extension); };
  for (const Writer& w : Writers()) {
    WriteFile(ownFile(w), "kept");
    ASSERT_EQ(::chmod(ownFile(w).c_str(), 0064), 0);
    if (root) {
      ASSERT_EQ(::chown(ownFile(w).c_str(), kNobody, kNobody), 0);
    }
  }
  if (root) {
    ASSERT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
  }
  std::string wrong;
  if (root) {
    AsUser nobody(kNobody);
    ASSERT_TRUE(nobody.playing());
    wrong = EachWriterRefuses(ownFile, fileWords);
  } else {
    wrong = EachWriterRefuses(ownFile, fileWords);
  }
  EXPECT_EQ(wrong, "");
  for (const Writer& w : Writers()) {
    ASSERT_EQ(::chmod(ownFile(w).c_str(), 0644), 0);
    EXPECT_EQ(ReadFile(ownFile(w)), "kept") << w.what;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(own), fs::directory_iterator()),
            static_cast<std::ptrdiff_t>(Writers().size()));

  const fs::path frozen = WorkDir() / "frozen";
  fs::create_directories(frozen);
  const auto frozenFile = [&](const Writer& w) { return frozen / (std::string("kept") + w.extension); };
  // Marked immutable (and unmarked after) by root, where the file system can.
  const auto mark = [](const fs::path& p, int flags) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    const bool done = fd >= 0 && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) ::close(fd);
    return done;
  };
  const fs::path probe = frozen / "probe";
  WriteFile(probe, "probe");
  if (!mark(probe, FS_IMMUTABLE_FL))
    GTEST_SKIP() << "this file system (or user) cannot mark a file immutable";
  mark(probe, 0);
  fs::remove(probe);
  for (const Writer& w : Writers()) {
    WriteFile(frozenFile(w), "kept");
    EXPECT_TRUE(mark(frozenFile(w), FS_IMMUTABLE_FL)) << w.what;
  }
  wrong = EachWriterRefuses(frozenFile, fileWords);
  for (const Writer& w : Writers()) {
    mark(frozenFile(w), 0);
    EXPECT_EQ(ReadFile(frozenFile(w)), "kept") << w.what;
  }
  EXPECT_EQ(wrong, "");
}

}  // namespace
