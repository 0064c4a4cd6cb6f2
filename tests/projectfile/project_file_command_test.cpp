// Open, Save, Save As and the start-up reload: file names, dialogs, messages
// and the safe replacement of the old file.

#include "projectfile/project_file_command.h"

#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "project_file_test_support.h"

namespace {

std::string Padded(const std::string& name) {
  return name.size() >= 256 ? name : name + std::string(256 - name.size(), ' ');
}

int Command(Document& d, std::string_view mode) {
  return ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, mode, d.modelOnData, d.paths);
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Answers the next message box with OK; `seen` takes the entries of `dir` as they
// are while the box shows (what a user who looks into the folder then sees).
void AnswerSeeing(const std::filesystem::path& dir, std::vector<std::string>& seen) {
  KitScriptAnswerMessageBox(kKitAnswerOk, [dir, &seen](std::string_view) { seen = FilesIn(dir); });
}

std::string StoredName(const Bytes& file) { return std::string(file.begin() + 28, file.begin() + 52); }

// Runs a command with the size of a file limited to `bytes`: a write past it fails, as
// on a full disk (the signal the system sends then is ignored). The command's result.
int UnderFileSizeLimit(rlim_t bytes, const std::function<int()>& command) {
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = bytes;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const int st = command();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  return st;
}

}  // namespace

TEST_F(ProjectFileTest, SaveWritesTheSoundingNameInTheCurrentFolder) {
  struct Case {
    const char* name;
    const char* file;
    const char* nameAfter;
  };
  for (const Case c : {Case{"Site 7", "Site 7.ZTB", "Site 7"}, Case{"Line 2.5", "Line 2.5.ZTB", "Line 2"},
                       Case{"../../etc/Well 3", "Well 3.ZTB", "Well 3"},
                       Case{"C:\\Data\\Pit", "Pit.ZTB", "Pit"}, Case{"a<b>|?", "ab.ZTB", "ab"}}) {
    for (const auto& e : std::filesystem::directory_iterator(dir_)) std::filesystem::remove(e.path());
    Document d;
    BuildFullDocument(d);
    d.S.D.H.SoundingName = c.name;
    EXPECT_EQ(Command(d, "SAVE"), kProjectCommandDone) << c.name;
    EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{c.file}) << c.name;
    EXPECT_EQ(StoredName(ReadAll(Path(c.file))), SoundingNameText(c.name).str());
    EXPECT_EQ(ProjectFileName(), Padded(Path(c.file)));
    EXPECT_EQ(d.S.D.H.SoundingName, c.nameAfter);
    EXPECT_EQ(d.SM.D.H.SoundingName, c.nameAfter);
    EXPECT_TRUE(static_cast<bool>(d.S.Saved));
    EXPECT_EQ(d.paths.DocumentPath, Path(c.file));
    EXPECT_EQ(d.paths.LastFileName, Path(c.file));
  }
  EXPECT_TRUE(KitScriptFileSelectors().empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, SaveOfANameThatIsNoFileNameAsksForOne) {
  for (const char* name : {"New Sounding*", "", "..", "/"}) {
    KitScriptBegin();
    Document d;
    BuildPlainDocument(d);
    d.S.D.H.SoundingName = name;
    KitScriptAnswerFileSelector("Chosen.ZTB");
    EXPECT_EQ(Command(d, "SAVE"), kProjectCommandDone) << name;
    ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
    const KitScriptFileSelector& sel = KitScriptFileSelectors()[0];
    EXPECT_EQ(sel.flags, 47);
    EXPECT_EQ(sel.filter, "ZOLT Binary File|*.ZTB|");
    EXPECT_EQ(sel.title, "ZOLT Binary File");
    EXPECT_EQ(d.S.D.H.SoundingName, "Chosen");
    EXPECT_EQ(StoredName(ReadAll(Path("Chosen.ZTB"))), SoundingNameText("Chosen").str());
  }

  Document d;
  BuildPlainDocument(d);
  d.S.D.H.SoundingName = "New Sounding*";
  KitScriptCancelFileSelector();
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandCancelled);
  EXPECT_EQ(d.S.D.H.SoundingName, "New Sounding*");
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
}

TEST_F(ProjectFileTest, SaveAsStoresTheFirst24CharactersOfTheChosenBaseName) {
  std::filesystem::create_directories(dir_ / "Data");
  Document d;
  BuildFullDocument(d);
  KitScriptAnswerFileSelector(Path("Data/North Profile Station 12 Final.ZTB"));
  EXPECT_EQ(Command(d, "SAVEAS"), kProjectCommandDone);
  const Bytes file = ReadAll(Path("Data/North Profile Station 12 Final.ZTB"));
  EXPECT_EQ(StoredName(file), "North Profile Station 12");
  EXPECT_EQ(d.S.D.H.SoundingName, "North Profile Station 12");
  EXPECT_EQ(d.SM.D.H.SoundingName, "North Profile Station 12");
  EXPECT_EQ(d.paths.LastFileName, Path("Data/North Profile Station 12 Final.ZTB"));
  EXPECT_EQ(d.paths.DocumentPath, Path("Data/North Profile Station 12 Final.ZTB"));
  EXPECT_EQ(ProjectFileName(), Padded(Path("Data/North Profile Station 12 Final.ZTB")));
  EXPECT_EQ(FilesIn(dir_ / "Data"), std::vector<std::string>{"North Profile Station 12 Final.ZTB"});
}

TEST_F(ProjectFileTest, AFailedSaveLeavesTheOldFileWhole) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes old = ReadAll(Path("Site 7.ZTB"));
  d.S.Saved = false;
  d.paths.LastFileName = "before";

  std::vector<std::string> seen;
  AnswerSeeing(dir_, seen);
  // The disk fills in the first model frame (payload from byte 988).
  const int st = UnderFileSizeLimit(1000, [&] { return Command(d, "SAVE"); });

  EXPECT_EQ(st, kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(seen, std::vector<std::string>{"Site 7.ZTB"}) << "no part file while the message shows";
  EXPECT_EQ(Shown()[0], "WRITE ERROR AT BYTE     1000:      132\r\nCANNOT WRITE FILE: " + Path("Site 7.ZTB") +
                            "\r\nTHE FILE IS TOO LARGE FOR THE USER'S FILE SIZE LIMIT");
  EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), old);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"Site 7.ZTB"});
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(d.paths.LastFileName, "before");
  EXPECT_EQ(d.paths.DocumentPath, Path("Site 7.ZTB"));
  EXPECT_EQ(d.S.D.H.SoundingName, "Site 7");
}

// Files named as earlier versions named their part files (<target>.tmp, .tmp1 ...
// .tmp99, and the hidden .~<target>.<six characters>: projects, empty files, the
// user's notes) carry no mark of the program, so they may be the user's: all stay,
// through a save that fails while writing and one that completes. Neither leaves
// a part file. (Part files of saves that died go: ASaveKilledWhileWriting... below.)
TEST_F(ProjectFileTest, ASaveRemovesNoFileItDidNotMake) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes saved = ReadAll(Path("Site 7.ZTB"));
  const Bytes half(saved.begin(), saved.begin() + 1000);
  const Bytes notes = {'n', 'o', 't', 'e', 's'};
  std::vector<std::string> kept = {"Site 7.ZTB"};
  for (int k = 0; k < 100; ++k) {
    const std::string suffix = k == 0 ? "" : std::to_string(k);
    kept.push_back("Site 7.ZTB.tmp" + suffix);
    WriteAll(Path(kept.back()), k == 7 ? notes : k % 10 == 3 ? Bytes{} : k % 2 == 0 ? saved : half);
    kept.push_back(".~Site 7.ZTB.old" + std::string(3 - suffix.size(), '0') + suffix);
    WriteAll(Path(kept.back()), half);
  }
  std::sort(kept.begin(), kept.end());
  auto expectKept = [&] {
    EXPECT_EQ(FilesIn(dir_), kept);
    for (int k = 0; k < 100; ++k) {
      const std::string suffix = k == 0 ? "" : std::to_string(k);
      EXPECT_EQ(ReadAll(Path("Site 7.ZTB.tmp" + suffix)), k == 7        ? notes
                                                          : k % 10 == 3 ? Bytes{}
                                                          : k % 2 == 0  ? saved
                                                                        : half)
          << suffix;
    }
  };
  d.S.Saved = false;
  d.S.D.H.Easting = 12.0f;

  ExpectBoxes(1);
  EXPECT_EQ(UnderFileSizeLimit(1000, [&] { return Command(d, "SAVE"); }), kProjectCommandFailed);
  EXPECT_EQ(Shown().size(), 1u);
  expectKept();
  EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), saved);

  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  EXPECT_EQ(Shown().size(), 1u);
  expectKept();
  Document back;
  BuildPlainDocument(back);
  KitScriptAnswerFileSelector(Path("Site 7.ZTB"));
  ASSERT_EQ(Command(back, "OPEN"), kProjectCommandDone);
  EXPECT_EQ(back.S.D.H.Easting, 12.0f);
}

// Saves killed while writing (the system stops a process that writes past its file
// size limit): each leaves at most one part file, the old file stays whole, and the
// next Save goes through and leaves none.
TEST_F(ProjectFileTest, ASaveKilledWhileWritingLeavesTheOldFileAndNoPile) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes old = ReadAll(Path("Site 7.ZTB"));
  d.S.Saved = false;
  d.S.D.H.Easting = 12.0f;
  auto killedWhileWriting = [&] {
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_DFL);
    Command(d, "SAVE");
    std::_Exit(0);  // not reached: the write past the limit ends the process
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  for (int kill = 0; kill < 3; ++kill) {
    EXPECT_EXIT(killedWhileWriting(), ::testing::KilledBySignal(SIGXFSZ), "");
    EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), old);
    const std::vector<std::string> files = FilesIn(dir_);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].rfind(".~vostrane.", 0), 0u) << files[0];
    EXPECT_EQ(std::filesystem::file_size(dir_ / files[0]), 1000u);
  }
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"Site 7.ZTB"});
  EXPECT_NE(ReadAll(Path("Site 7.ZTB")), old);
}

// A save that the file system refuses says why in words, with the file, and
// leaves the old file, the document and its paths as they were. The folder is
// a small file system of its own, full or read-only (root ignores permission
// bits, so a read-only folder needs a read-only file system).
class ProjectFileDeviceTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    mount_ = dir_ / "device";
    std::filesystem::create_directories(mount_);
    if (::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=64k") != 0)
      GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
    mounted_ = true;
  }
  void TearDown() override {
    if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    ProjectFileTest::TearDown();
  }
  std::filesystem::path mount_;
  bool mounted_ = false;
};

TEST_F(ProjectFileDeviceTest, AFullDiskOrAReadOnlyFolderIsSaidInWords) {
  const std::string file = (mount_ / "Site 7.ZTB").string();
  Document d;
  BuildFullDocument(d);
  d.paths = {file, file};
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes old = ReadAll(file);
  d.S.Saved = false;
  d.S.D.H.Easting = 99.0f;  // an unsaved change
  const Document before = d;

  // Full: a filler takes every byte left.
  {
    std::ofstream filler(mount_ / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }
  const std::vector<std::string> held = {"Site 7.ZTB", "filler"};
  std::vector<std::string> seen;
  AnswerSeeing(mount_, seen);
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(seen, held) << "no part file while the message shows";
  EXPECT_EQ(Shown()[0],
            "WRITE ERROR AT BYTE        0:        9\r\nCANNOT WRITE FILE: " + file + "\r\nTHE DISK IS FULL");
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_EQ(DocumentDifference(d, before), "");
  EXPECT_EQ(FilesIn(mount_), (std::vector<std::string>{"Site 7.ZTB", "filler"}));

  // Full in the middle of a record: one page left, then none. The transfer that
  // crosses it writes part of its bytes before the system refuses the rest.
  const std::uintmax_t filled = std::filesystem::file_size(mount_ / "filler");
  ASSERT_GT(old.size(), 4096u);
  std::filesystem::resize_file(mount_ / "filler", filled - 4096);
  KitScriptBegin();
  AnswerSeeing(mount_, seen);
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(seen, held) << "no part file while the message shows";
  EXPECT_EQ(Shown()[0].rfind("WRITE ERROR AT BYTE     4096: ", 0), 0u) << Shown()[0];
  EXPECT_EQ(Shown()[0].substr(38), "\r\nCANNOT WRITE FILE: " + file + "\r\nTHE DISK IS FULL");
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_EQ(DocumentDifference(d, before), "");
  EXPECT_EQ(FilesIn(mount_), (std::vector<std::string>{"Site 7.ZTB", "filler"}));

  // Read-only: room again, but the file system takes no new file.
  std::filesystem::remove(mount_ / "filler");
  ASSERT_EQ(::mount("tmpfs", mount_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0);
  KitScriptBegin();
  ExpectBoxes(1);
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandFailed);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"CANNOT OPEN FILE: " + Padded(file) +
                                     "\r\nTHE FOLDER CANNOT BE WRITTEN (THE FILE SYSTEM IS READ-ONLY)"});
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_EQ(DocumentDifference(d, before), "");
  EXPECT_EQ(FilesIn(mount_), std::vector<std::string>{"Site 7.ZTB"});

  const std::string fresh = (mount_ / "New.ZTB").string();
  KitScriptBegin();
  ExpectBoxes(1);
  KitScriptAnswerFileSelector(fresh);
  EXPECT_EQ(Command(d, "SAVEAS"), kProjectCommandFailed);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"CANNOT OPEN FILE: " + Padded(fresh) +
                                     "\r\nTHE FOLDER CANNOT BE WRITTEN (THE FILE SYSTEM IS READ-ONLY)"});
  EXPECT_EQ(DocumentDifference(d, before), "");

  // The same document saves elsewhere at once.
  KitScriptAnswerFileSelector(Path("Elsewhere.ZTB"));
  EXPECT_EQ(Command(d, "SAVEAS"), kProjectCommandDone);
  EXPECT_TRUE(static_cast<bool>(d.S.Saved));
}

// A folder whose permissions let its user write nothing, its project the user's
// own and writable: Save and Save As say the folder is the cause, write nothing,
// and leave the old file and the document as they were. Root writes through any
// permission bits, so as root the saves run in a child process as another user.
TEST_F(ProjectFileTest, AFolderThatTakesNoNewFileIsNamedAndTheOldFileStays) {
  const std::filesystem::path folder = dir_ / "read-only";
  std::filesystem::create_directories(folder);
  const std::string file = (folder / "Site 7.ZTB").string();
  Document d;
  BuildFullDocument(d);
  d.paths = {file, file};
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes old = ReadAll(file);
  d.S.Saved = false;
  d.S.D.H.Easting = 99.0f;
  const Document before = d;
  constexpr uid_t kNobody = 65534;
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
  }
  ::chmod(folder.c_str(), 0555);
  const std::string fresh = (folder / "New.ZTB").string();
  const std::vector<std::string> expected = {
      "CANNOT OPEN FILE: " + Padded(file) + "\r\nTHE FOLDER CANNOT BE WRITTEN (NO PERMISSION)",
      "CANNOT OPEN FILE: " + Padded(fresh) + "\r\nTHE FOLDER CANNOT BE WRITTEN (NO PERMISSION)"};
  // Exits 0 when both saves failed as they should; else names what went wrong.
  auto saveInTheFolder = [&] {
    if (root && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) std::_Exit(3);
    ExpectBoxes(2);
    const int save = Command(d, "SAVE");
    KitScriptAnswerFileSelector(fresh);
    const int saveAs = Command(d, "SAVEAS");
    std::string wrong;
    if (save != kProjectCommandFailed || saveAs != kProjectCommandFailed) wrong += "a save went through; ";
    if (Shown() != expected)
      for (const std::string& m : Shown()) wrong += "shown: " + m + "; ";
    if (ReadAll(file) != old) wrong += "the old file changed; ";
    if (FilesIn(folder) != std::vector<std::string>{"Site 7.ZTB"}) wrong += "a file was left; ";
    wrong += DocumentDifference(d, before);
    std::fputs(wrong.c_str(), stderr);
    std::_Exit(wrong.empty() ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(saveInTheFolder(), ::testing::ExitedWithCode(0), "^$");
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(ReadAll(file), old);
}

TEST_F(ProjectFileTest, AReadOnlyProjectIsNeitherReplacedNorRead) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  ::chmod(Path("Site 7.ZTB").c_str(), 0444);
  const Bytes old = ReadAll(Path("Site 7.ZTB"));
  d.S.Saved = false;

  ExpectBoxes(2);
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandFailed);
  KitScriptAnswerFileSelector("Site 7.ZTB");
  Document e;
  BuildPlainDocument(e);
  EXPECT_EQ(Command(e, "OPEN"), kProjectCommandFailed);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "CANNOT OPEN FILE: " + Padded(Path("Site 7.ZTB")) + "\r\nFILE IS READ-ONLY!",
                         "CANNOT OPEN FILE: " + Padded(Path("Site 7.ZTB")) + "\r\nFILE IS READ-ONLY!",
                     }));
  EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), old);
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(e.S.D.H.PointCount, 22);                // nothing read
  EXPECT_EQ(e.S.D.H.SoundingName, "Default Data");  // the document keeps its name
}

TEST_F(ProjectFileTest, OpenNamesTheSoundingAfterTheFile) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  std::filesystem::rename(Path("Site 7.ZTB"), Path("Renamed.Copy.ZTB"));

  Document e;
  BuildPlainDocument(e);
  KitScriptAnswerFileSelector("Renamed.Copy.ZTB");
  EXPECT_EQ(Command(e, "OPEN"), kProjectCommandDone);
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 42);
  EXPECT_EQ(e.S.D.H.SoundingName, "Renamed");
  EXPECT_EQ(e.SM.D.H.SoundingName, "Renamed");
  EXPECT_EQ(e.paths.LastFileName, Path("Renamed.Copy.ZTB"));
  EXPECT_EQ(e.paths.DocumentPath, Path("Renamed.Copy.ZTB"));
  EXPECT_TRUE(static_cast<bool>(e.modelOnData));
  EXPECT_EQ(e.S.M.LayerCount, 7);
  EXPECT_EQ(e.S.RESOLV.size(), 91);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, OpenAndReloadOfAMissingFile) {
  Document d;
  BuildPlainDocument(d);
  ExpectBoxes(2);
  KitScriptAnswerFileSelector("Nowhere.ZTB");
  EXPECT_EQ(Command(d, "OPEN"), kProjectCommandFailed);
  EXPECT_EQ(d.S.D.H.SoundingName, "Default Data");
  d.paths.LastFileName = "Gone";
  EXPECT_EQ(Command(d, "RELOAD"), kProjectCommandFailed);
  EXPECT_EQ(d.S.D.H.SoundingName, "Default Data");
  EXPECT_EQ(d.paths.LastFileName, "Gone");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"CANNOT FIND FILE: " + Padded(Path("Nowhere.ZTB")),
                                               "CANNOT FIND FILE: " + Padded(Path("Gone.ZTB"))}));

  KitScriptCancelFileSelector();
  d.S.D.H.SoundingName = "Kept";
  EXPECT_EQ(Command(d, "OPEN"), kProjectCommandCancelled);
  EXPECT_EQ(d.S.D.H.SoundingName, "Kept");
}

TEST_F(ProjectFileTest, AFailedOpenLeavesTheDocumentItsFileAndTheFolderAsTheyWere) {
  // Saved twice, so that the file's LAYRHEAD stores Saved TRUE.
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes full = ReadAll(Path("Site 7.ZTB"));
  std::filesystem::create_directories(dir_ / "other");
  WriteAll(Path("other/Cut.ZTB"), Bytes(full.begin(), full.end() - 20));  // all but ENDFILE
  WriteAll(Path("other/Notes.ZTB"), Bytes{'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'});
  WriteAll(Path("other/Empty.ZTB"), FileImage().Magic().Ints("FUTURE", {1}).End().bytes);
  Bytes newer = full;  // a newer program's file: its sounding header of version 2
  PutIntAt(newer, 16, 2);
  WriteAll(Path("other/Newer.ZTB"), newer);
  WriteAll(Path("other/Locked.ZTB"), full);
  ::chmod(Path("other/Locked.ZTB").c_str(), 0444);
  std::filesystem::create_directories(dir_ / "other" / "Folder.ZTB");

  struct Case {
    const char* file;
    std::string message;  // the one message, whole or its start
  };
  for (const Case& c :
       {Case{"Nowhere.ZTB", "CANNOT FIND FILE: " + Padded(Path("other/Nowhere.ZTB"))},
        Case{"Locked.ZTB",
             "CANNOT OPEN FILE: " + Padded(Path("other/Locked.ZTB")) + "\r\nFILE IS READ-ONLY!"},
        Case{"Folder.ZTB", "CANNOT OPEN FILE: " + Padded(Path("other/Folder.ZTB")) + "\r\nIT IS NOT A FILE"},
        Case{"Notes.ZTB", "File is not Vostrane Resistivity file: "},
        Case{"Cut.ZTB", "READ ERROR OR END OF FILE AT BYTE "},
        Case{"Empty.ZTB", "FILE HOLDS NO SOUNDING HEADER (DATAHEAD): \r\n" + Padded(Path("other/Empty.ZTB"))},
        Case{"Newer.ZTB",
             "FILE WAS WRITTEN BY A NEWER VERSION (NEW DATAHEAD): \r\n" + Padded(Path("other/Newer.ZTB"))}}) {
    KitScriptBegin();
    Document e;
    BuildFullDocument(e);
    e.S.D.H.SoundingName = "Mine";
    e.SM.D.H.SoundingName = "Mine";
    e.S.Saved = true;
    e.paths = {Path("Mine.ZTB"), Path("Mine.ZTB")};
    const Document before = e;
    ExpectBoxes(1);
    KitScriptAnswerFileSelector(Path(std::string("other/") + c.file));
    EXPECT_EQ(Command(e, "OPEN"), kProjectCommandFailed) << c.file;
    ASSERT_EQ(Shown().size(), 1u) << c.file;
    EXPECT_EQ(Shown()[0].rfind(c.message, 0), 0u) << Shown()[0];
    EXPECT_EQ(DocumentDifference(e, before), "") << c.file;
    EXPECT_EQ(std::filesystem::current_path(), dir_) << c.file;

    // A later Save goes to the document's own file, never over the chosen one.
    const bool existed = std::filesystem::exists(Path(std::string("other/") + c.file));
    EXPECT_EQ(Command(e, "SAVE"), kProjectCommandDone) << c.file;
    EXPECT_TRUE(std::filesystem::remove(Path("Mine.ZTB"))) << c.file;
    EXPECT_EQ(std::filesystem::exists(Path(std::string("other/") + c.file)), existed);
  }
  EXPECT_EQ(ReadAll(Path("other/Locked.ZTB")), full);
}

TEST_F(ProjectFileTest, OnlyACompleteOpenSetsTheMaxMinFixedParameters) {
  // A MaxMin sounding whose first point reads 440 Hz, 20 m spacing, 1 m height;
  // the damaged copy ends right after TIME, before ENDFILE.
  FileImage whole;
  whole.Magic().Record("DATAHEAD", DataHeaderImage("Coils", "Vertical Coplanar", 2, 1, 3, 1));
  whole.View().DataArrays(2, 1, 3, 1, {"TIME"}).Reals("TIME", {440, 20, 1});
  const Bytes cut = whole.bytes;
  whole.End();
  WriteAll(Path("Cut.ZTB"), cut);
  WriteAll(Path("Coils.ZTB"), whole.bytes);

  const MaxMinFixedRecord set{.Height = 1.5f, .Spacing = 50.0f, .Frequency = 880.0f};
  MaxMinFixedParameters = set;
  Document d;
  BuildFullDocument(d);
  const Document before = d;
  ExpectBoxes(1);
  KitScriptAnswerFileSelector(Path("Cut.ZTB"));
  EXPECT_EQ(Command(d, "OPEN"), kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u) << Shown()[0];
  EXPECT_EQ(DocumentDifference(d, before), "");
  EXPECT_EQ(MaxMinFixedParameters.Height, set.Height);
  EXPECT_EQ(MaxMinFixedParameters.Spacing, set.Spacing);
  EXPECT_EQ(MaxMinFixedParameters.Frequency, set.Frequency);

  KitScriptAnswerFileSelector(Path("Coils.ZTB"));
  EXPECT_EQ(Command(d, "OPEN"), kProjectCommandDone);
  EXPECT_EQ(MaxMinFixedParameters.Height, 1.0f);
  EXPECT_EQ(MaxMinFixedParameters.Spacing, 20.0f);
  EXPECT_EQ(MaxMinFixedParameters.Frequency, 440.0f);

  // Another type's file after it: nothing of the MaxMin document survives.
  FileImage dc;
  dc.Magic().Record("DATAHEAD", DataHeaderImage("Line", "Wenner Array", 1, 2, 1, 1));
  dc.View().DataArrays(1, 2, 1, 1, {"TIME"}).Reals("TIME", {3, 4}).End();
  WriteAll(Path("Line.ZTB"), dc.bytes);
  KitScriptAnswerFileSelector(Path("Line.ZTB"));
  EXPECT_EQ(Command(d, "OPEN"), kProjectCommandDone);
  EXPECT_EQ(MaxMinFixedParameters.Height, 0.0f);
  EXPECT_EQ(MaxMinFixedParameters.Spacing, 0.0f);
  EXPECT_EQ(MaxMinFixedParameters.Frequency, 0.0f);
  ResetForwardState();
}

TEST_F(ProjectFileTest, SaveWritesBackToTheDocumentsFileWhateverTheCurrentFolder) {
  std::filesystem::create_directories(dir_ / "projects");
  std::filesystem::create_directories(dir_ / "elsewhere");
  Document d;
  BuildFullDocument(d);
  KitScriptAnswerFileSelector(Path("projects/Line 2.5.ZTB"));
  ASSERT_EQ(Command(d, "SAVEAS"), kProjectCommandDone);
  EXPECT_EQ(d.S.D.H.SoundingName, "Line 2");

  std::filesystem::current_path(dir_ / "elsewhere");
  d.S.D.H.Easting = 77.0f;
  d.S.Saved = false;
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  EXPECT_TRUE(std::filesystem::is_empty(dir_ / "elsewhere"));
  EXPECT_EQ(FilesIn(dir_ / "projects"), std::vector<std::string>{"Line 2.5.ZTB"});
  Document e;
  BuildPlainDocument(e);
  e.paths.LastFileName = Path("projects/Line 2.5.ZTB");
  ASSERT_EQ(Command(e, "RELOAD"), kProjectCommandDone);
  EXPECT_EQ(e.S.D.H.Easting, 77.0f);

  // A renamed sounding is saved beside its file, under its new name.
  d.S.D.H.SoundingName = "Line 3";
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  EXPECT_EQ(FilesIn(dir_ / "projects"), (std::vector<std::string>{"Line 2.5.ZTB", "Line 3.ZTB"}));
  EXPECT_EQ(d.paths.DocumentPath, Path("projects/Line 3.ZTB"));
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, AFailedOrCancelledSaveAsKeepsNamePathAndSaved) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  d.S.Saved = false;
  const Document before = d;

  ExpectBoxes(1);
  KitScriptAnswerFileSelector(Path("no such folder/New Name.ZTB"));
  EXPECT_EQ(Command(d, "SAVEAS"), kProjectCommandFailed);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"CANNOT OPEN FILE: " + Padded(Path("no such folder/New Name.ZTB")) +
                                     "\r\nTHE FOLDER DOES NOT EXIST"});
  KitScriptCancelFileSelector();
  EXPECT_EQ(Command(d, "SAVEAS"), kProjectCommandCancelled);

  // A disk that fills while the new file is written.
  std::vector<std::string> seen;
  AnswerSeeing(dir_, seen);
  KitScriptAnswerFileSelector(Path("Full Disk.ZTB"));
  const int st = UnderFileSizeLimit(1000, [&] { return Command(d, "SAVEAS"); });
  EXPECT_EQ(st, kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(seen, std::vector<std::string>{"Site 7.ZTB"}) << "no part file while the message shows";
  EXPECT_EQ(Shown()[1].rfind("WRITE ERROR AT BYTE ", 0), 0u) << Shown()[1];
  EXPECT_EQ(DocumentDifference(d, before), "");
  EXPECT_EQ(std::filesystem::current_path(), dir_);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"Site 7.ZTB"});
}

TEST_F(ProjectFileTest, ReloadReadsTheLastFileWithoutADialog) {
  Document d;
  BuildFullDocument(d);  // "Site 7"
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  std::filesystem::copy_file(Path("Site 7.ZTB"), Path("Line 2.5.ZTB"));

  // The bare name of older settings files, and a full path with an extension of its own.
  for (const std::string& last : {std::string("Site 7"), Path("Line 2.5.ZTB")}) {
    Document e;
    BuildPlainDocument(e);
    e.paths.LastFileName = last;
    EXPECT_EQ(Command(e, "RELOAD"), kProjectCommandDone) << last;
    EXPECT_EQ(e.S.D.H.ShiftCount, 3);
    EXPECT_EQ(e.S.D.H.SoundingName, last == "Site 7" ? "Site 7" : "Line 2");
    EXPECT_EQ(e.paths.DocumentPath, last == "Site 7" ? Path("Site 7.ZTB") : last);
    EXPECT_EQ(e.paths.LastFileName, e.paths.DocumentPath);
  }
  EXPECT_TRUE(KitScriptFileSelectors().empty());

  // Cut inside MODONDAT: nothing of what was read reaches the document.
  const Bytes full = ReadAll(Path("Line 2.5.ZTB"));
  WriteAll(Path("Line 2.5.ZTB"), Bytes(full.begin(), full.begin() + 600));
  Document f;
  BuildPlainDocument(f);
  f.paths.LastFileName = Path("Line 2.5.ZTB");
  const Document before = f;
  ExpectBoxes(1);
  EXPECT_EQ(Command(f, "RELOAD"), kProjectCommandFailed);
  EXPECT_EQ(Shown(), std::vector<std::string>{
                         "READ ERROR OR END OF FILE AT BYTE      600\r\nWHILE READING MODONDAT: \r\n" +
                         Padded(Path("Line 2.5.ZTB"))});
  EXPECT_EQ(DocumentDifference(f, before), "");

  Document blank;
  BuildPlainDocument(blank);
  blank.paths.LastFileName = " \t ";
  EXPECT_EQ(Command(blank, "RELOAD"), kProjectCommandCancelled);
  EXPECT_EQ(Shown().size(), 1u);
}

TEST(ProjectFileNames, ThePathTheReloadReads) {
  const std::string cwd = std::filesystem::current_path().string();
  struct Case {
    const char* last;
    std::string path;
  };
  for (const Case& c :
       {Case{"Site 7", cwd + "/Site 7.ZTB"}, Case{"Site 7   ", cwd + "/Site 7.ZTB"},
        Case{"/data/a.b/Line 2.5", "/data/a.b/Line 2.5"}, Case{"/data/a.b/Pit", "/data/a.b/Pit.ZTB"},
        Case{"/data/x/.hidden", "/data/x/.hidden.ZTB"}, Case{"/data/Old.ztb", "/data/Old.ztb"}, Case{"", ""},
        Case{"\x01\t ", ""},
        // Letters beyond ASCII keep their bytes.
        Case{"/data/Messung M\xC3\xBCller/\xE6\xB5\x8B\xE6\xB7\xB1/Profil_\xC3\xA4 1",
             "/data/Messung M\xC3\xBCller/\xE6\xB5\x8B\xE6\xB7\xB1/Profil_\xC3\xA4 1.ZTB"}}) {
    EXPECT_EQ(ProjectPathToReload(c.last), c.path) << c.last;
  }
}

TEST_F(ProjectFileTest, ModesAreMatchedAsAbbreviations) {
  Document d;
  BuildPlainDocument(d);
  d.S.D.H.SoundingName = "Abbrev";
  EXPECT_EQ(Command(d, "S"), kProjectCommandDone);  // Save, tested before Save As
  EXPECT_TRUE(std::filesystem::exists(Path("Abbrev.ZTB")));
  EXPECT_TRUE(KitScriptFileSelectors().empty());
  EXPECT_EQ(Command(d, "R"), kProjectCommandDone);       // Reload of the file just saved
  EXPECT_EQ(Command(d, "r"), kProjectCommandCancelled);  // an upper-case key letter must match exactly
  KitScriptCancelFileSelector();
  EXPECT_EQ(Command(d, "O"), kProjectCommandCancelled);
  KitScriptCancelFileSelector();
  EXPECT_EQ(Command(d, "SAVEAS"), kProjectCommandCancelled);
  ASSERT_EQ(KitScriptFileSelectors().size(), 2u);
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 42);
  EXPECT_EQ(KitScriptFileSelectors()[1].flags, 47);
  EXPECT_EQ(Command(d, "PRINT"), kProjectCommandCancelled);
}

TEST(ProjectFileNames, PlainBaseNames) {
  struct Case {
    const char* name;
    const char* base;
  };
  for (const Case c : {Case{"Site 7", "Site 7"}, Case{"Site 7   ", "Site 7"}, Case{"../up/Line", "Line"},
                       Case{"C:\\Data\\Pit", "Pit"}, Case{"D:Drive", "Drive"}, Case{"a..b", "ab"},
                       Case{"..", ""}, Case{"...", ""}, Case{"tab\there", "tabhere"},
                       Case{"q\"u*o:t|e?<>", "quote"}, Case{"  ", ""}, Case{"dir/", ""}}) {
    EXPECT_EQ(PlainProjectBaseName(c.name), c.base) << c.name;
  }
}

TEST(ProjectFileNames, SoundingNameFromAFileName) {
  struct Case {
    const char* file;
    const char* name;
  };
  for (const Case c : {Case{"Site 7.ZTB", "Site 7"}, Case{"Line 2.5.ZTB", "Line 2"},
                       Case{"C:\\Data\\North Profile Station 12 Final.ZTB", "North Profile Station 12"},
                       Case{".hidden", ".hidden"}, Case{"NoDot", "NoDot"}}) {
    SoundingNameText n("old");
    EXPECT_TRUE(SoundingNameFromFile(c.file, n));
    EXPECT_EQ(n, c.name) << c.file;
  }
  SoundingNameText n("old");
  EXPECT_FALSE(SoundingNameFromFile("    ", n));
  EXPECT_EQ(n, "old");
}

// A document that breaks an invariant is not written at all: the old file
// stays whole, one message names the invariant, nothing else changes.
TEST_F(ProjectFileTest, AnInconsistentDocumentIsNotSaved) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes old = ReadAll(Path("Site 7.ZTB"));
  d.S.Saved = false;
  // Voltage and current claimed for data without their columns (an MT
  // sounding made over the start-up one used to be left so).
  d.S.D.H.VoltageCurrentData = true;
  d.S.D.VOLTS.allocate(d.S.D.H.PointCount, d.S.D.H.ValueCount);
  CopyDataPartToSmooth(d.S, d.SM);
  ExpectBoxes(1);
  EXPECT_EQ(Command(d, "SAVE"), kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("CANNOT SAVE AN INCONSISTENT SOUNDING: VOLTS IS ", 0), 0u) << Shown()[0];
  EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), old);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"Site 7.ZTB"});
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(d.S.D.H.SoundingName, "Site 7");
}
