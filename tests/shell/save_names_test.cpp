// Where File > Save, File > Save As and the exports write, through the menus
// as a user runs them: a name of any length the file system takes (255 bytes),
// over a file of the user's own permissions, which it keeps, and through a
// symbolic link, which stays a link while the file it leads to is written.
// A name the system refuses is said so, and nothing is written; so is a read-only
// file, and a link planted in a shared folder by another user.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell/main_program.h"
#include "shell/settings_file.h"
#include "shell_fixture.h"
#include "support/name_racer.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

constexpr std::size_t kLongestName = 255;  // bytes of one name the file system takes

// A name of `length` bytes ending in `extension`.
std::string NameOf(std::size_t length, const std::string& extension) {
  return std::string(length - extension.size(), 'n') + extension;
}

fs::perms PermissionsOf(const fs::path& p) { return fs::status(p).permissions(); }

// Each entry of `folder` as it lies there, by name: its owner, permissions and
// inode, and a link's text or a file's contents.
std::map<std::string, std::string> Entries(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) {
    struct stat st {};
    if (::lstat(e.path().c_str(), &st) != 0) continue;
    std::string& text = out[e.path().filename().string()];
    text =
        std::to_string(st.st_uid) + " " + std::to_string(st.st_mode) + " " + std::to_string(st.st_ino) + " ";
    text += S_ISLNK(st.st_mode) ? "link to " + fs::read_symlink(e.path()).string() : ReadFile(e.path());
  }
  return out;
}

// The part files of saves (".~vostrane." and six characters) in `folder`.
int PartFilesIn(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind(".~vostrane.", 0) == 0) ++n;
  return n;
}

// DATAHEAD's Easting of a project file (payload from byte 28, Easting at 100).
float EastingIn(const std::string& file) {
  float easting = 0;
  if (file.size() >= 132) std::memcpy(&easting, file.data() + 28 + 100, 4);
  return easting;
}

class SaveNamesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    mask_ = ::umask(022);
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  void TearDown() override {
    ShellTest::TearDown();
    ::umask(mask_);
  }
  // A command whose file dialog is answered with `path`; every answer taken.
  void Run(int command, const fs::path& path) {
    KitScriptAnswerFileSelector(path.string());
    ASSERT_TRUE(Command(command));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }
  // An unsaved change to the document: a new easting.
  void Change(float easting) {
    Shell().S.D.H.Easting = easting;
    CopyDataPartToSmooth(Shell().S, Shell().SM);
    Shell().S.Saved = false;
  }
  // File > Open of `path` (the document saved first); the document must come back
  // as `saved` was, with no message.
  void ExpectReopensAs(const fs::path& path, const recordsnap::Snapshot& saved) {
    Shell().S.Saved = true;
    const std::size_t boxes = KitScriptMessageBoxes().size();
    Run(kCmdOpen, path);
    EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
    EXPECT_EQ(shelltest::ReopenedDifferences(saved, DocumentSnapshot(Shell()), Shell().S.D.H.SweepCount), "");
  }
  // Save As `folder`/`name`, a change, Save: no message, the file holds the change,
  // and every other entry of `folder` is as `before` gives it.
  void ExpectSavesLeaveTheOtherEntries(const fs::path& folder, const std::string& name,
                                       const std::map<std::string, std::string>& before) {
    Change(8.0f);
    Run(kCmdSaveAs, folder / name);
    Change(9.0f);
    ASSERT_TRUE(Command(kCmdSave));
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(EastingIn(ReadFile(folder / name)), 9.0f);
    std::map<std::string, std::string> after = Entries(folder);
    EXPECT_EQ(after.erase(name), 1u);
    EXPECT_EQ(after, before);
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& b : KitScriptMessageBoxes()) out.push_back(b.message);
    return out;
  }
  mode_t mask_ = 0;
};

// The exports of the test: File > Export > ASCII Data File and the WMF graphics file.
struct Export {
  const char* what;
  int command;
  const char* extension;
  const char* refusal;  // the message's start for a name the system refuses, before the path
};
const Export kExports[] = {
    {"data", kCmdExportData, ".dat", "CANNOT WRITE FILE: "},
    {"WMF", kCmdExportWmf, ".WMF", "Unable to write the graphics file "},
};

// File > Save As to a name of 255 bytes, File > Save back into it, File > Open of
// it; the exports to such a name write what they write to a short one. One byte
// more and the system refuses the name: one message says so, nothing is written
// and the document stays as it was.
TEST_F(SaveNamesTest, EveryWriterTakesANameOfAnyLengthTheSystemTakes) {
  const fs::path longest = WorkDir() / NameOf(kLongestName, ".ZTB");
  Run(kCmdSaveAs, longest);
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Shell().Files.DocumentPath, longest.string());
  EXPECT_TRUE(static_cast<bool>(Shell().S.Saved));
  Change(4321.0f);
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(EastingIn(ReadFile(longest)), 4321.0f);
  ExpectReopensAs(longest, DocumentSnapshot(Shell()));

  for (const Export& e : kExports) {
    SCOPED_TRACE(e.what);
    const fs::path name = WorkDir() / NameOf(kLongestName, e.extension);
    Run(e.command, WorkDir() / (std::string("short") + e.extension));
    Run(e.command, name);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ReadFile(name), ReadFile(WorkDir() / (std::string("short") + e.extension)));
  }
  const std::size_t files = std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator());

  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  const fs::path tooLong = WorkDir() / NameOf(kLongestName + 1, ".ZTB");
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdSaveAs, tooLong);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(
      Messages()[0],
      "CANNOT OPEN FILE: " + tooLong.string() + "\r\nTHE NAME IS TOO LONG");  // the path is wider than 256
  for (const Export& e : kExports) {
    SCOPED_TRACE(e.what);
    const fs::path name = WorkDir() / NameOf(kLongestName + 1, e.extension);
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Run(e.command, name);
    EXPECT_EQ(Messages().back(), e.refusal + name.string() + "\r\nTHE NAME IS TOO LONG");
  }
  EXPECT_EQ(Messages().size(), 3u);
  EXPECT_EQ(std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator()), files);
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
}

// File > Save, File > Save As and the exports over a file only its owner may read
// (or that others may only read): the new contents, the old permissions. A new
// file gets the user's usual ones.
TEST_F(SaveNamesTest, AReplacedFileKeepsItsPermissions) {
  const fs::path project = WorkDir() / "Private.ZTB";
  Run(kCmdSaveAs, project);
  EXPECT_EQ(PermissionsOf(project), fs::perms(0644));
  struct Writer {
    const char* what;
    std::function<void(const fs::path&)> write;  // writes the document (changed) to the path
    fs::path path;
  };
  const std::vector<Writer> writers = {
      {"Save", [&](const fs::path&) { ASSERT_TRUE(Command(kCmdSave)); }, project},
      {"Save As", [&](const fs::path& p) { Run(kCmdSaveAs, p); }, project},
      {"data export", [&](const fs::path& p) { Run(kCmdExportData, p); }, WorkDir() / "Private.dat"},
      {"WMF export", [&](const fs::path& p) { Run(kCmdExportWmf, p); }, WorkDir() / "Private.WMF"},
  };
  for (const mode_t mode : {0600, 0640, 0604}) {
    for (const Writer& w : writers) {
      SCOPED_TRACE(std::string(w.what) + " over mode " + std::to_string(mode));
      WriteFile(w.path, "old");
      fs::permissions(w.path, fs::perms(mode));
      Change(static_cast<float>(mode));
      w.write(w.path);
      EXPECT_TRUE(Messages().empty());
      EXPECT_GT(ReadFile(w.path).size(), 100u);
      EXPECT_EQ(PermissionsOf(w.path), fs::perms(mode));
    }
  }
  EXPECT_EQ(EastingIn(ReadFile(project)), static_cast<float>(0604));
}

// Save As onto a link to a project in another folder (a link to a link to it),
// then Save: the links stay links, the project they lead to takes the document,
// keeps its permissions and reopens as it was saved; no file appears beside the
// link. The exports through a link to a file of theirs do the same.
TEST_F(SaveNamesTest, ASaveThroughALinkWritesTheFileItLeadsTo) {
  const fs::path real = WorkDir() / "projects" / "Line 4.ZTB";
  fs::create_directories(real.parent_path());
  Run(kCmdSaveAs, real);
  fs::permissions(real, fs::perms(0600));
  fs::create_symlink(real, WorkDir() / "Latest.ZTB");
  fs::create_symlink("Latest.ZTB", WorkDir() / "Current.ZTB");
  const fs::path link = WorkDir() / "Current.ZTB";

  Change(55.0f);
  Run(kCmdSaveAs, link);
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Shell().Files.DocumentPath, link.string());
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Current");
  Change(66.0f);
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_TRUE(Messages().empty());
  for (const char* name : {"Current.ZTB", "Latest.ZTB"})
    EXPECT_TRUE(fs::is_symlink(WorkDir() / name)) << name;
  EXPECT_EQ(EastingIn(ReadFile(real)), 66.0f);
  EXPECT_EQ(PermissionsOf(real), fs::perms(0600));
  EXPECT_EQ(std::distance(fs::directory_iterator(real.parent_path()), fs::directory_iterator()), 1);
  ExpectReopensAs(link, DocumentSnapshot(Shell()));

  for (const Export& e : kExports) {
    SCOPED_TRACE(e.what);
    const fs::path target = WorkDir() / "projects" / (std::string("kept") + e.extension);
    const fs::path through = WorkDir() / (std::string("link") + e.extension);
    WriteFile(target, "old");
    fs::create_symlink(fs::path("projects") / target.filename(), through);
    Run(e.command, WorkDir() / (std::string("plain") + e.extension));
    Run(e.command, through);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(fs::is_symlink(through));
    EXPECT_EQ(ReadFile(target), ReadFile(WorkDir() / (std::string("plain") + e.extension)));
  }
}

// A folder whose permissions let its user write nothing, the old files in it the
// user's own: Save As and each export say the folder is the cause, write nothing
// and leave the old files and the document as they were. Root writes through any
// permission bits, so as root the commands run in a child process as another user.
TEST_F(SaveNamesTest, AFolderThatTakesNoFileIsNamedAndItsFilesStay) {
  const fs::path folder = WorkDir() / "read-only";
  fs::create_directories(folder);
  struct Writer {
    int command;
    const char* name;
    std::string message;  // up to the path
  };
  const std::vector<Writer> writers = {
      {kCmdSaveAs, "Old.ZTB", "CANNOT OPEN FILE: "},
      {kCmdExportData, "old.dat", "CANNOT WRITE FILE: "},
      {kCmdExportWmf, "old.WMF", "Unable to write the graphics file "},
  };
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  for (const Writer& w : writers) {
    WriteFile(folder / w.name, "old");
    if (root) {
      ASSERT_EQ(::chown((folder / w.name).c_str(), kNobody, kNobody), 0);
    }
  }
  if (root) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
  }
  fs::permissions(folder, fs::perms(0555));
  Change(12.0f);
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  // Exits 0 when every command failed as it should; else names what went wrong.
  auto writeInTheFolder = [&] {
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(3);
    std::string wrong;
    for (const Writer& w : writers) {
      const std::string path = (folder / w.name).string();
      std::string message = w.message + path;
      if (w.command == kCmdSaveAs) message.resize(std::max<std::size_t>(message.size(), 18 + 256), ' ');
      message += "\r\nTHE FOLDER CANNOT BE WRITTEN (NO PERMISSION)";
      KitScriptAnswerMessageBox(kKitAnswerOk);
      Run(w.command, path);
      if (Messages().empty() || Messages().back() != message)
        wrong += "for " + path + ": " + (Messages().empty() ? "nothing" : Messages().back()) + "; ";
      if (ReadFile(path) != "old") wrong += path + " changed; ";
    }
    if (Messages().size() != writers.size()) wrong += "other messages; ";
    if (std::distance(fs::directory_iterator(folder), fs::directory_iterator()) != 3)
      wrong += "a file was left; ";
    wrong += Changed(before, DocumentSnapshot(Shell()));
    std::fputs(wrong.c_str(), stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(writeInTheFolder(), ::testing::ExitedWithCode(0), "^$");
  fs::permissions(folder, fs::perms(0755));
}

// Every writer over a file marked read-only in a folder the user may write: one
// message in the writer's own form saying so, the file unchanged and still
// read-only, nothing left beside it, the document as it was. The settings file
// too: at shut-down the program says the settings were not saved, and why.
TEST_F(SaveNamesTest, EveryWriterLeavesAReadOnlyFileAsItIs) {
  const fs::path project = WorkDir() / "Kept.ZTB";
  Run(kCmdSaveAs, project);
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  struct Writer {
    const char* what;
    std::function<void(const fs::path&)> write;  // the command, its file dialog answered with the path
    fs::path path;
    std::string message;  // up to the path
  };
  auto menu = [&](int command) { return [this, command](const fs::path& p) { Run(command, p); }; };
  const std::vector<Writer> writers = {
      {"Save", [&](const fs::path&) { ASSERT_TRUE(Command(kCmdSave)); }, project, "CANNOT OPEN FILE: "},
      {"Save As", menu(kCmdSaveAs), project, "CANNOT OPEN FILE: "},
      {"data", menu(kCmdExportData), WorkDir() / "kept.dat", "CANNOT WRITE FILE: "},
      {"synthetics",
       [&](const fs::path& p) {
         KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
         Run(kCmdExportSynthetics, p);
       },
       WorkDir() / "synthetics.dat", "CANNOT WRITE FILE: "},
      {"model", menu(kCmdExportModel), WorkDir() / "kept.mdl", "CANNOT WRITE FILE: "},
      {"USF", menu(kCmdExportUsfFile), WorkDir() / "kept.usf", "Error at line      0\r\nCANNOT WRITE FILE: "},
      {"WMF", menu(kCmdExportWmf), WorkDir() / "kept.WMF", "Unable to write the graphics file "},
      {"DXF", menu(kCmdExportDxf), WorkDir() / "kept.DXF", "Unable to write the graphics file "},
      {"CGM", menu(kCmdExportCgm), WorkDir() / "kept.CGM", "Unable to write the graphics file "},
  };
  for (const Writer& w : writers) {
    SCOPED_TRACE(w.what);
    if (w.path != project) WriteFile(w.path, "old");
    fs::permissions(w.path, fs::perms(0444));
    const std::string old = ReadFile(w.path);
    const auto files = std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator());
    Change(7.0f);
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    const std::size_t boxes = Messages().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    w.write(w.path);
    std::string message = w.message + w.path.string();
    if (w.message == "CANNOT OPEN FILE: ")
      message.resize(std::max<std::size_t>(message.size(), 18 + 256), ' ');
    ASSERT_EQ(Messages().size(), boxes + 1);
    EXPECT_EQ(Messages().back(), message + "\r\nFILE IS READ-ONLY!");
    EXPECT_EQ(ReadFile(w.path), old);
    EXPECT_EQ(PermissionsOf(w.path), fs::perms(0444));
    EXPECT_EQ(std::distance(fs::directory_iterator(WorkDir()), fs::directory_iterator()), files);
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  }

  const fs::path settings = FindSettingsFilePath(true);
  WriteFile(settings, "[Files]\nLast File=Old\n");
  fs::permissions(settings, fs::perms(0444));
  KitScriptAnswerMessageBox(kKitAnswerOk);
  MainShutDown();
  EXPECT_EQ(Messages().back(), "THE SETTINGS WERE NOT SAVED\r\nCANNOT WRITE FILE: " + settings.string() +
                                   "\r\nFILE IS READ-ONLY!");
  EXPECT_EQ(ReadFile(settings), "[Files]\nLast File=Old\n");
}

// Save As and the WMF export to a link planted in a shared folder (sticky, everyone
// may write it, owned by user 1001): followed only when the link is this user's or
// the folder owner's, else refused naming the link, with the file it leads to and
// the link left as they were and the document unchanged. In a folder that is not
// sticky any link is followed. A link to a pipe is refused the same way. Links of
// other users are made as root, so without root the test cannot set them up.
TEST_F(SaveNamesTest, ASaveFollowsALinkOnlyWhereThisUserMayFollowIt) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  constexpr uid_t kFolderOwner = 1001, kOther = 1002;
  const fs::path shared = WorkDir() / "shared";
  const fs::path victims = WorkDir() / "victims";
  struct Writer {
    const char* what;
    int command;
    const char* extension;
    std::string message;  // up to the path
  };
  const Writer writers[] = {{"Save As", kCmdSaveAs, ".ZTB", "CANNOT OPEN FILE: "},
                            {"WMF", kCmdExportWmf, ".WMF", "Unable to write the graphics file "}};
  for (const mode_t mode : {0777, 01777}) {
    for (const uid_t owner : {uid_t{0}, kFolderOwner, kOther}) {
      for (const Writer& w : writers) {
        SCOPED_TRACE(std::string(w.what) + " mode " + std::to_string(mode) + " link of " +
                     std::to_string(owner));
        const bool followed = mode == 0777 || owner != kOther;
        for (const fs::path& folder : {shared, victims}) {
          fs::remove_all(folder);
          fs::create_directories(folder);
        }
        ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), mode), 0);
        const fs::path victim = victims / (std::string("theirs") + w.extension);
        WriteFile(victim, "their file");
        const fs::path link = shared / (std::string("Planted") + w.extension);
        fs::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
        Change(static_cast<float>(owner));
        const recordsnap::Snapshot before = DocumentSnapshot(Shell());
        const std::size_t boxes = Messages().size();
        if (!followed) KitScriptAnswerMessageBox(kKitAnswerOk);
        Run(w.command, link);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(std::distance(fs::directory_iterator(shared), fs::directory_iterator()), 1);
        EXPECT_EQ(std::distance(fs::directory_iterator(victims), fs::directory_iterator()), 1);
        if (followed) {
          EXPECT_EQ(Messages().size(), boxes);
          EXPECT_NE(ReadFile(victim), "their file");
          continue;
        }
        std::string message = w.message + link.string();
        if (w.command == kCmdSaveAs) message.resize(std::max<std::size_t>(message.size(), 18 + 256), ' ');
        ASSERT_EQ(Messages().size(), boxes + 1);
        EXPECT_EQ(Messages().back(),
                  message + "\r\n" + link.string() + " IS A LINK THIS USER MAY NOT FOLLOW");
        EXPECT_EQ(ReadFile(victim), "their file");
        EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
      }
    }
  }

  const fs::path pipe = WorkDir() / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
  const fs::path link = WorkDir() / "ToPipe.ZTB";
  fs::create_symlink(pipe, link);
  const recordsnap::Snapshot before = DocumentSnapshot(Shell());
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Run(kCmdSaveAs, link);
  std::string message = "CANNOT OPEN FILE: " + link.string();
  message.resize(std::max<std::size_t>(message.size(), 18 + 256), ' ');
  EXPECT_EQ(Messages().back(),
            message + "\r\n" + link.string() + " IS A LINK TO SOMETHING THAT IS NOT A FILE");
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
}

// Earlier versions named their part files <target>.tmp, .tmp1 ...: a file of such a
// name is someone's file now (here a project the user saved under that name, an
// empty file, another project and a link to a project elsewhere). Save As and Save
// of <target> leave every one as it was, and no part file of their own.
TEST_F(SaveNamesTest, ASaveRemovesNoFileNamedLikeAnOldPartFile) {
  const fs::path folder = WorkDir() / "site";
  const fs::path elsewhere = WorkDir() / "elsewhere";
  fs::create_directories(folder);
  fs::create_directories(elsewhere);
  Change(7.0f);
  Run(kCmdSaveAs, folder / "site.ZTB.tmp7");
  ASSERT_TRUE(Messages().empty()) << Messages()[0];
  const recordsnap::Snapshot tmp7 = DocumentSnapshot(Shell());
  Run(kCmdSaveAs, elsewhere / "other.ZTB");
  WriteFile(folder / "site.ZTB.tmp", "");
  WriteFile(folder / "site.ZTB.tmp1", ReadFile(elsewhere / "other.ZTB"));
  fs::create_symlink(elsewhere / "other.ZTB", folder / "site.ZTB.tmp2");
  const std::map<std::string, std::string> before = Entries(folder);
  const std::string other = ReadFile(elsewhere / "other.ZTB");

  ExpectSavesLeaveTheOtherEntries(folder, "site.ZTB", before);
  EXPECT_EQ(ReadFile(elsewhere / "other.ZTB"), other);
  ExpectReopensAs(folder / "site.ZTB.tmp7", tmp7);
}

// Root saving in a shared sticky folder beside another user's files named like old
// part files: that user's project (0600), an empty file and a link to a project of
// theirs. Save As and Save leave each as it was.
TEST_F(SaveNamesTest, ASaveInASharedFolderLeavesAnotherUsersFilesNamedLikePartFiles) {
  if (::geteuid() != 0) GTEST_SKIP() << "files of another user are made as root";
  constexpr uid_t kOther = 1001;
  const fs::path shared = WorkDir() / "shared";
  const fs::path theirs = WorkDir() / "theirs";
  fs::create_directories(shared);
  fs::create_directories(theirs);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  Run(kCmdSaveAs, theirs / "survey.ZTB");
  const std::string project = ReadFile(theirs / "survey.ZTB");
  WriteFile(shared / "survey.ZTB.tmp", "");
  WriteFile(shared / "survey.ZTB.tmp1", project);
  ASSERT_EQ(::chmod((shared / "survey.ZTB.tmp1").c_str(), 0600), 0);
  fs::create_symlink(theirs / "survey.ZTB", shared / "survey.ZTB.tmp2");
  for (const fs::path& p : {theirs, theirs / "survey.ZTB", shared / "survey.ZTB.tmp",
                            shared / "survey.ZTB.tmp1", shared / "survey.ZTB.tmp2"})
    ASSERT_EQ(::lchown(p.c_str(), kOther, kOther), 0) << p;
  const std::map<std::string, std::string> before = Entries(shared);

  ExpectSavesLeaveTheOtherEntries(shared, "survey.ZTB", before);
  EXPECT_EQ(ReadFile(theirs / "survey.ZTB"), project);
}

// A stranger keeps swapping a folder of its own and a link to the user's private
// folder under the folder of a save, while the user saves there hundreds of times:
// the user's own project out.ZTB.tmp in the private folder stays, and no save leaves
// a part file anywhere.
TEST_F(SaveNamesTest, AStrangerRacingTheFolderOfASaveGetsNoFileOfTheUsersRemoved) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can play a second user";
  constexpr uid_t kStranger = 65534;
  const fs::path mine = WorkDir() / "mine";
  const fs::path theirs = WorkDir() / "theirs";
  fs::create_directories(mine);
  fs::create_directories(theirs);
  ASSERT_EQ(::chmod(mine.c_str(), 0700), 0);
  ASSERT_EQ(::chown(theirs.c_str(), kStranger, kStranger), 0);
  Run(kCmdSaveAs, mine / "out.ZTB.tmp");
  const std::string kept = ReadFile(mine / "out.ZTB.tmp");
  ASSERT_GT(kept.size(), 100u);

  NameRacer racer(theirs, "d", mine, kStranger, NameRacer::Other::kFolder);
  ASSERT_TRUE(racer.Racing());
  // A save that meets the name changing under it for longer than the system follows
  // links is refused with a message, and leaves nothing either.
  const std::string target = (theirs / "d" / "out.ZTB").string();
  int saved = 0;
  for (int k = 0; k < 300 && fs::exists(mine / "out.ZTB.tmp"); ++k) {
    Change(static_cast<float>(k));
    if (KitScriptPendingAnswers() == 0) KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptAnswerFileSelector(target);
    ASSERT_TRUE(Command(kCmdSaveAs));
    if (static_cast<bool>(Shell().S.Saved)) ++saved;
  }
  EXPECT_GT(racer.Stop(), 0);
  EXPECT_GT(saved, 0);
  for (const std::string& m : Messages()) EXPECT_EQ(m.rfind("CANNOT OPEN FILE: " + target, 0), 0u) << m;
  EXPECT_EQ(ReadFile(mine / "out.ZTB.tmp"), kept);
  EXPECT_EQ(PartFilesIn(mine), 0);
  const fs::path folder = fs::is_symlink(theirs / "d") ? theirs / "d.spare" : theirs / "d";
  EXPECT_EQ(PartFilesIn(folder), 0);
}

}  // namespace
