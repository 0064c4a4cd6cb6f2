// Every reader of the running program against a name that is no plain file:
// File > Open, every import, Open Geometry of a data editor, the help viewer and
// the settings file at start-up, each against a FIFO, a link to one, a chain of
// two links to one, a socket, a folder and a device node, all made in the test's
// own folder, against another user's link in a shared folder, and against a file
// this user may not reach (behind a folder it may not enter, or unreadable). Each
// gives its one message naming the file (and the link, or the cause) and leaves the
// document as it was.
// None may wait: a watchdog releases a reader blocked on the FIFO (a writer comes
// and goes, so the reader sees its end) and the case fails.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "core/fortran_format.h"
#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "shell/help_about.h"
#include "shell/main_program.h"
#include "shell_fixture.h"
#include "support/fifo_watchdog.h"
#include "support/name_racer.h"

namespace {

using shelltest::ShellTest;
namespace fs = std::filesystem;

const std::string kNotAFile = "\r\nIT IS NOT A FILE";
const std::string kNoPermission = "\r\nPERMISSION DENIED";

constexpr uid_t kStranger = 65534;

// This thread meets the file system as `user` does until the end of the scope: its
// file-system ids are the user's, so that every open, stat and walk it makes is
// checked as the user's and root's overriding of permissions is gone, while the
// process stays root's (other threads, and the ids that own what it runs, are left
// alone). Only root may do this.
class FileSystemUser {
 public:
  explicit FileSystemUser(uid_t user) {
    if (user == 0) return;
    ::setfsgid(static_cast<gid_t>(user));
    ::setfsuid(user);
    active_ = static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))) == user;
  }
  ~FileSystemUser() {
    ::setfsuid(0);
    ::setfsgid(0);
  }
  FileSystemUser(const FileSystemUser&) = delete;
  FileSystemUser& operator=(const FileSystemUser&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

enum class Kind { kFifo, kLinkToFifo, kChainToFifo, kSocket, kFolder, kDevice };

struct Special {
  const char* what;
  Kind kind;
};

const Special kSpecials[] = {{"FIFO", Kind::kFifo},
                             {"link to a FIFO", Kind::kLinkToFifo},
                             {"chain of two links to a FIFO", Kind::kChainToFifo},
                             {"socket", Kind::kSocket},
                             {"folder", Kind::kFolder}};

// The name `name` in `dir` made a thing of `kind` (links lead to the FIFO
// fifo.DAT beside it); false with the reason when the system would not.
bool MakeSpecial(const fs::path& dir, const std::string& name, Kind kind, std::string& why) {
  const fs::path path = dir / name;
  const fs::path fifo = dir / "fifo.DAT";
  std::error_code ec;
  fs::remove(path, ec);
  const bool link = kind == Kind::kLinkToFifo || kind == Kind::kChainToFifo;
  if ((kind == Kind::kFifo || (link && !fs::is_fifo(fifo))) &&
      ::mkfifo((kind == Kind::kFifo ? path : fifo).c_str(), 0666) != 0) {
    why = std::string("mkfifo: ") + std::strerror(errno);
    return false;
  }
  switch (kind) {
    case Kind::kFifo:
      return true;
    case Kind::kLinkToFifo:
      fs::create_symlink("fifo.DAT", path);
      return true;
    case Kind::kChainToFifo:
      fs::remove(dir / "link1.DAT", ec);
      fs::create_symlink("fifo.DAT", dir / "link1.DAT");
      fs::create_symlink("link1.DAT", path);
      return true;
    case Kind::kSocket: {
      const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un a{};
      a.sun_family = AF_UNIX;
      const std::string p = path.string();
      if (s < 0 || p.size() >= sizeof a.sun_path) {
        if (s >= 0) ::close(s);
        why = "no socket of that name";
        return false;
      }
      std::memcpy(a.sun_path, p.c_str(), p.size() + 1);
      const bool bound = ::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
      why = bound ? "" : std::string("bind: ") + std::strerror(errno);
      ::close(s);
      return bound;
    }
    case Kind::kFolder:
      fs::create_directory(path);
      return true;
    case Kind::kDevice:
      // The null device's numbers, in the test's own folder: reading it would give an empty file.
      if (::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
        why = std::string("mknod: ") + std::strerror(errno);
        return false;
      }
      return true;
  }
  return false;
}

std::string Padded(const fs::path& p) {
  std::string s = p.string();
  if (s.size() < 256) s.resize(256, ' ');
  return s;
}

// A reader: how the test drives it to the file `path`, and the message it gives.
struct Reader {
  const char* what;
  std::function<void(const std::string& path)> run;
  std::function<std::string(const std::string& path)> message;  // before the reason; "" : no box
};

class SpecialFileReadersTest : public ShellTest {
 protected:
  static void Run(int command) {
    try {
      KitScriptCommand(command);
      MainRunQueuedMessages();
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    ExpectConsistentDocument();
  }

  static std::function<void(const std::string&)> Import(int command, std::function<void()> before = {}) {
    return [command, before](const std::string& path) {
      if (before) before();
      KitScriptAnswerFileSelector(path);
      KitScriptAnswerMessageBox(kKitAnswerOk);
      Run(command);
    };
  }

  static std::string CannotOpen(const std::string& path) { return "CANNOT OPEN FILE: " + path; }

  static std::vector<Reader> Readers() {
    const auto cannotOpen = [](const std::string& p) { return CannotOpen(p); };
    return {
        {"File > Open", Import(kCmdOpen),
         [](const std::string& p) { return "CANNOT OPEN FILE: " + Padded(p); }},
        {"DC data",
         Import(kCmdImportDcData,
                [] {
                  KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                                        {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
                }),
         cannotOpen},
        {"DC data with IP",
         Import(kCmdImportDcIpData,
                [] {
                  KitScriptAnswerDialog(
                      kDialogNewDcIp, kButtonOk,
                      {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}});
                }),
         cannotOpen},
        {"MaxMin data",
         Import(kCmdImportMaxMinData,
                [] {
                  KitScriptPresetDialog(
                      kDialogNewMaxMin,
                      {{kRadioFrequencySounding, "x"}, {kFieldFixed1, "77"}, {kFieldFixed2, "3"}});
                  KitScriptAddStep([] { KitScriptUserClick(kDialogNewMaxMin, kButtonOk); });
                }),
         cannotOpen},
        {"EM conductivity data", Import(kCmdImportEmConductivityData), cannotOpen},
        {"flat MT data", Import(kCmdImportMtData), cannotOpen},
        {"flat TEM data",
         Import(kCmdImportTemData,
                [] {
                  KitScriptAnswerDialog(kDialogNewTem, kButtonOk,
                                        {{kRadioCentralLoop, "x"}, {kFieldSweeps, "1"}});
                }),
         cannotOpen},
        {"model", Import(kCmdImportModel), cannotOpen},
        {"well log", Import(kCmdImportWellLog), cannotOpen},
        {"EDI", Import(kCmdImportEdiFile), cannotOpen},
        {"EMI", Import(kCmdImportEmiFile), cannotOpen},
        {"TBL", Import(kCmdImportTblFile), cannotOpen},
        {"TEM instrument file", Import(kCmdImportTemFile), cannotOpen},
        {"USF", Import(kCmdImportUsfFile), [](const std::string& p) { return "CANNOT OPEN FILE " + p; }},
        {"Open Geometry of the data editor",
         [](const std::string& path) {
           const int dialog = kDialogVoltageCurrentSchlumberger;
           KitScriptAnswerFileSelector(path);
           KitScriptAnswerMessageBox(kKitAnswerOk);
           KitScriptAddStep(
               [] { KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonOpenGeometry); });
           KitScriptAddStep([dialog] { KitScriptUserClick(dialog, kButtonCancel); });
           Run(kCmdEditData);
         },
         cannotOpen},
        // Help Contents reads a name beside the program, outside the test's folder:
        // its routine and the kit's help viewer are given the name itself.
        {"Help Contents",
         [](const std::string& path) {
           KitScriptAnswerMessageBox(kKitAnswerOk);
           OpenHelpContents(path);
         },
         [](const std::string& p) {
           std::string field = p.substr(0, 255);
           field.resize(255, ' ');
           return "HELP FILE NOT FOUND:\r\n" + field;
         }},
        {"help viewer", [](const std::string& path) { EXPECT_EQ(WHelpFile(path), -1); },
         [](const std::string&) { return std::string(); }},
    };
  }

  // Every reader against the special file of each kind in turn.
  void ExpectEveryReaderRefuses(const std::vector<Special>& specials) {
    StartProgram();
    const fs::path fifo = WorkDir() / "fifo.DAT";
    FifoWatchdog watchdog(fifo);
    for (const Special& s : specials) {
      const std::string name = s.kind == Kind::kFifo ? "fifo.DAT" : "special.DAT";
      std::string why;
      if (!MakeSpecial(WorkDir(), name, s.kind, why)) {
        ADD_FAILURE() << s.what << ": " << why;
        continue;
      }
      SCOPED_TRACE(s.what);
      ExpectEveryReaderRefuses((WorkDir() / name).string(), kNotAFile);
      ASSERT_FALSE(watchdog.released()) << "a reader waited on the FIFO";
    }
  }

  // Every reader against `path`, run as `user` (0: as root): one message, the
  // reader's own open message and then `reason`; the document, the current folder
  // and `path` as they were.
  static void ExpectEveryReaderRefuses(const std::string& path, const std::string& reason, uid_t user = 0) {
    const fs::file_type type = fs::symlink_status(path).type();
    for (const Reader& r : Readers()) {
      SCOPED_TRACE(r.what);
      ShellStateRecord& sh = Shell();
      sh.S.Saved = true;
      const recordsnap::Snapshot before = shelltest::DocumentSnapshot(sh);
      const fs::path folder = fs::current_path();
      const std::size_t boxes = KitScriptMessageBoxes().size();
      const std::size_t helps = KitScriptHelpFiles().size();
      {
        FileSystemUser as(user);
        ASSERT_TRUE(user == 0 || as.active()) << "cannot meet the file system as user " << user;
        r.run(path);
      }
      const std::string message = r.message(path);
      if (message.empty()) {
        EXPECT_EQ(KitScriptMessageBoxes().size(), boxes);
      } else {
        ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
        EXPECT_EQ(KitScriptMessageBoxes().back().message, message + reason);
      }
      EXPECT_EQ(KitScriptHelpFiles().size(), helps);
      EXPECT_EQ(KitScriptPendingAnswers(), 0);
      EXPECT_EQ(recordsnap::Changed(before, shelltest::DocumentSnapshot(sh)), "");
      EXPECT_EQ(fs::current_path(), folder);
      EXPECT_EQ(fs::symlink_status(path).type(), type);  // left as it was
    }
  }

  void ExpectSettingsRefused(const std::vector<Special>& specials);

  // A file this user may not reach: `name` in the test's folder made so by `make`.
  struct Unreachable {
    const char* what;
    const char* name;
    std::function<void(const fs::path& dir)> make;
  };
  // Root's folder "closed" (0700) holding a readable file, and root's file of mode
  // 0600 in a folder everyone may search: neither reachable by another user.
  static std::vector<Unreachable> Unreachables() {
    return {{"a file behind a folder the user may not enter", "closed/data.DAT",
             [](const fs::path& dir) {
               fs::create_directories(dir / "closed");
               shelltest::WriteFile(dir / "closed" / "data.DAT", "1 100\n2 110\n3 120\n");
               fs::permissions(dir / "closed", fs::perms::owner_all);
             }},
            {"a file the user may not read", "secret.DAT", [](const fs::path& dir) {
               shelltest::WriteFile(dir / "secret.DAT", "1 100\n2 110\n3 120\n");
               fs::permissions(dir / "secret.DAT", fs::perms::owner_read | fs::perms::owner_write);
             }}};
  }
};

TEST_F(SpecialFileReadersTest, EveryReaderRefusesAFifoLinksToOneASocketAndAFolderWithOneMessage) {
  ExpectEveryReaderRefuses({std::begin(kSpecials), std::end(kSpecials)});
}

TEST_F(SpecialFileReadersTest, EveryReaderRefusesADeviceNode) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  std::string why;
  if (!MakeSpecial(WorkDir(), "probe.DAT", Kind::kDevice, why))
    GTEST_SKIP() << "no device node here: " << why;
  ExpectEveryReaderRefuses({{"device node", Kind::kDevice}});
  EXPECT_TRUE(fs::is_character_file(WorkDir() / "special.DAT"));
}

// Start-up with a settings file that is no plain file: the defaults, and the
// message an unreadable settings file gives, with the reason.
void SpecialFileReadersTest::ExpectSettingsRefused(const std::vector<Special>& specials) {
  const fs::path folder = SettingsPath().parent_path();
  fs::create_directories(folder);
  FifoWatchdog linked(folder / "fifo.DAT"), named(SettingsPath());
  for (const Special& s : specials) {
    SCOPED_TRACE(s.what);
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    std::string why;
    if (!MakeSpecial(folder, "ZOLT.INI", s.kind, why)) {
      ADD_FAILURE() << why;
      continue;
    }
    const fs::file_type type = fs::symlink_status(SettingsPath()).type();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    StartProgram();
    std::string field = SettingsPath().string();
    field.resize(255, ' ');
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
    EXPECT_EQ(
        KitScriptMessageBoxes()[0].message,
        "ERROR OPENING " + field + ": " + FormatI(s.kind == Kind::kFolder ? EISDIR : ENXIO, 10) + kNotAFile);
    EXPECT_EQ(Shell().StartupProjectName, "");
    EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
    EXPECT_EQ(fs::symlink_status(SettingsPath()).type(), type);
    ASSERT_FALSE(linked.released() || named.released()) << "the start-up waited on the FIFO";
  }
}

TEST_F(SpecialFileReadersTest,
       ASettingsFileThatIsAFifoALinkToOneASocketOrAFolderGivesTheDefaultsAndAMessage) {
  ExpectSettingsRefused({std::begin(kSpecials), std::end(kSpecials)});
}

TEST_F(SpecialFileReadersTest, ASettingsFileThatIsADeviceNodeGivesTheDefaultsAndAMessage) {
  if (::geteuid() != 0) GTEST_SKIP() << "making a device node needs root";
  std::string why;
  if (!MakeSpecial(WorkDir(), "probe.DAT", Kind::kDevice, why))
    GTEST_SKIP() << "no device node here: " << why;
  ExpectSettingsRefused({{"device node", Kind::kDevice}});
}

// In a shared folder (sticky, everyone may write it) another user's link is not
// followed by any reader, root included, whether it names the file or the folder
// of the file: the reader's own open message, then the link named. The file it
// leads to is one of the user's own, readable; the file dialog does not enter the
// folder of a refused link either.
TEST_F(SpecialFileReadersTest, EveryReaderRefusesAnotherUsersLinkInASharedFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of other users are made as root";
  fs::permissions(WorkDir(), fs::perms::all | fs::perms::sticky_bit);  // 1777, root's
  const fs::path mine = WorkDir() / "mine";
  fs::create_directories(mine);
  shelltest::WriteFile(mine / "data.DAT", "1 100\n2 110\n3 120\n");
  StartProgram();
  for (const char* link : {"link.DAT", "folder"}) {
    SCOPED_TRACE(link);
    const fs::path at = WorkDir() / link;
    fs::create_symlink(link == std::string("folder") ? mine : mine / "data.DAT", at);
    ASSERT_EQ(::lchown(at.c_str(), kStranger, kStranger), 0);
    const fs::path path = link == std::string("folder") ? at / "data.DAT" : at;
    ExpectEveryReaderRefuses(path.string(), "\r\n" + at.string() + " IS A LINK THIS USER MAY NOT FOLLOW");
    EXPECT_EQ(fs::current_path(), WorkDir());
  }
}

// A file the user may not reach, behind a folder it may not enter or itself
// unreadable, is refused by every reader for that cause: the reader's own open
// message, then the cause; never as a missing file. Root meets the file system as
// another user for the readers, since no folder's mode stops root.
TEST_F(SpecialFileReadersTest, EveryReaderSaysAFileTheUserMayNotReachIsRefusedForWantOfPermission) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user is played by root";
  StartProgram();
  for (const Unreachable& u : Unreachables()) {
    SCOPED_TRACE(u.what);
    u.make(WorkDir());
    ExpectEveryReaderRefuses((WorkDir() / u.name).string(), kNoPermission, kStranger);
    EXPECT_EQ(fs::current_path(), WorkDir());
  }
}

// At start-up, as another user: a settings file, or the last project it names,
// that the user may not reach gives the defaults and one message with the cause.
TEST_F(SpecialFileReadersTest, AtStartUpASettingsFileOrLastProjectTheUserMayNotReachIsSaidWithTheCause) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user is played by root";
  const fs::path folder = SettingsPath().parent_path();
  std::string field = SettingsPath().string();
  field.resize(255, ' ');
  const std::string settingsRefused = "ERROR OPENING " + field + ": " + FormatI(EACCES, 10) + kNoPermission;
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string message;
  };
  std::vector<Case> cases = {{"settings behind a folder the user may not enter",
                              [&] {
                                WriteSettings("[Files]\nLast File=\n");
                                fs::permissions(folder, fs::perms::owner_all);
                              },
                              settingsRefused},
                             {"settings the user may not read",
                              [&] {
                                WriteSettings("[Files]\nLast File=\n");
                                fs::permissions(SettingsPath(),
                                                fs::perms::owner_read | fs::perms::owner_write);
                              },
                              settingsRefused}};
  for (const Unreachable& u : Unreachables()) {
    const fs::path project = WorkDir() / u.name;
    cases.push_back({u.what,
                     [this, u, project] {
                       u.make(WorkDir());
                       WriteSettings("[Files]\nLast File=" + project.string() + "\n");
                     },
                     "CANNOT OPEN FILE: " + Padded(project) + kNoPermission});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::remove(SettingsPath());
    c.make();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    {
      FileSystemUser as(kStranger);
      ASSERT_TRUE(as.active());
      StartProgram();
    }
    EXPECT_EQ(KitScriptMessageBoxes().size(), 1u);
    if (KitScriptMessageBoxes().size() == 1) {
      EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.message);
    }
    EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Default Data");
    EXPECT_EQ(Shell().Files.DocumentPath, "");
    EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
  }
}

// The flat imports take a file's length from the file they opened, so that one
// walk of the name serves the whole import: a name that another user keeps
// swapping between a plain file of theirs (which has a length) and a link of
// theirs, which no reader follows, gives either the link's refusal or the file's
// text in the column dialog, never "FILE HAS NO LENGTH", whether the import takes
// the length before it opens the file or after.
TEST_F(SpecialFileReadersTest, AFlatImportOfANameRacedWithALinkSaysTheRefusalOrReadsTheFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can play a second user";
  const fs::path shared = WorkDir() / "shared";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);  // 1777, root's
  const std::string path = (shared / "raced.DAT").string();
  const std::string refusal =
      "CANNOT OPEN FILE: " + path + "\r\n" + path + " IS A LINK THIS USER MAY NOT FOLLOW";
  StartProgram();
  // The link leads nowhere: followed by name, it has no length.
  NameRacer racer(shared, "raced.DAT", WorkDir() / "nowhere.DAT", kStranger, NameRacer::Other::kPlainFile);
  ASSERT_TRUE(racer.Racing());
  struct Import {
    const char* what;
    int command;
    int dialog;
  };
  const Import imports[] = {{"EM conductivity data (the length taken first)", kCmdImportEmConductivityData,
                             kDialogFlatColumnsEmConductivity},
                            {"model (the file opened first)", kCmdImportModel, kDialogFlatColumnsModel}};
  constexpr int kImports = 150;
  for (const Import& im : imports) {
    SCOPED_TRACE(im.what);
    int refused = 0, read = 0;
    for (int k = 0; k < kImports; ++k) {
      Shell().S.Saved = true;
      KitScriptEnd();  // the logs, and the answer that one outcome leaves, gone
      KitScriptBegin();
      KitScriptAnswerFileSelector(path);
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAnswerDialog(im.dialog, kButtonCancel);
      Run(im.command);
      const std::size_t boxes = KitScriptMessageBoxes().size(), dialogs = KitScriptModalDialogs().size();
      if (boxes == 1 && dialogs == 0 && KitScriptMessageBoxes()[0].message == refusal) {
        ++refused;
        continue;
      }
      if (boxes == 0 && dialogs == 1 && KitScriptModalDialogs()[0].dialog == im.dialog) {
        const std::string shown = KitScriptModalDialogs()[0].shown.at(kFieldFlatPreview);
        EXPECT_EQ(shown.substr(0, shown.find_last_not_of("\r\n ") + 1), "the racer's plain file");
        ++read;
        continue;
      }
      ADD_FAILURE() << "import " << k << ": " << boxes << " messages, the last \""
                    << (boxes > 0 ? KitScriptMessageBoxes().back().message : "") << "\", " << dialogs
                    << " dialogs";
      break;
    }
    EXPECT_EQ(refused + read, kImports) << refused << " refused, " << read << " read";
  }
  EXPECT_GT(racer.Stop(), 0);
}

}  // namespace
