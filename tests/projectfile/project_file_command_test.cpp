// Open, Save, Save As and the start-up reload: file names, dialogs, messages
// and the safe replacement of the old file.

#include "projectfile/project_file_command.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include "project_file_test_support.h"

namespace {

std::string Padded(const std::string& name) { return name + std::string(256 - name.size(), ' '); }

int Command(Document& d, std::string_view mode) {
  return ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, mode, d.modelOnData,
                            d.lastFileName);
}

std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string StoredName(const Bytes& file) { return std::string(file.begin() + 28, file.begin() + 52); }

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
    EXPECT_EQ(ProjectFileName(), c.file);
    EXPECT_EQ(d.S.D.H.SoundingName, c.nameAfter);
    EXPECT_EQ(d.SM.D.H.SoundingName, c.nameAfter);
    EXPECT_TRUE(static_cast<bool>(d.S.Saved));
    EXPECT_EQ(d.lastFileName, c.name);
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
  EXPECT_EQ(d.lastFileName, "North Profile Station 12");
  EXPECT_EQ(ProjectFileName(), "North Profile Station 12 Final.ZTB");
  EXPECT_EQ(FilesIn(dir_ / "Data"), std::vector<std::string>{"North Profile Station 12 Final.ZTB"});
}

TEST_F(ProjectFileTest, AFailedSaveLeavesTheOldFileWhole) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes old = ReadAll(Path("Site 7.ZTB"));
  d.S.Saved = false;
  d.lastFileName = "before";

  ExpectBoxes(1);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = 1000;  // the disk fills in the first model frame (payload from byte 988)
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const int st = Command(d, "SAVE");
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);

  EXPECT_EQ(st, kProjectCommandFailed);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], "WRITE ERROR AT BYTE     1000:      132");
  EXPECT_EQ(ReadAll(Path("Site 7.ZTB")), old);
  EXPECT_EQ(FilesIn(dir_), std::vector<std::string>{"Site 7.ZTB"});
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(d.lastFileName, "before");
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
                         "CANNOT OPEN FILE: " + Padded("Site 7.ZTB"),
                         "CANNOT OPEN FILE: " + Padded("Site 7.ZTB") + "\r\nFILE IS READ-ONLY!",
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
  EXPECT_EQ(e.lastFileName, "Site 7");  // the name stored in the file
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
  d.S.D.H.SoundingName = "Gone";
  EXPECT_EQ(Command(d, "RELOAD"), kProjectCommandFailed);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"CANNOT FIND FILE: " + Padded("Nowhere.ZTB"),
                                               "CANNOT FIND FILE: " + Padded("Gone.ZTB")}));

  KitScriptCancelFileSelector();
  d.S.D.H.SoundingName = "Kept";
  EXPECT_EQ(Command(d, "OPEN"), kProjectCommandCancelled);
  EXPECT_EQ(d.S.D.H.SoundingName, "Kept");
}

TEST_F(ProjectFileTest, AFailedOpenKeepsTheDocumentsNameAndIsNotDone) {
  // Saved twice, so that the file's LAYRHEAD stores Saved TRUE.
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  const Bytes full = ReadAll(Path("Site 7.ZTB"));
  WriteAll(Path("Cut.ZTB"), Bytes(full.begin(), full.end() - 20));  // all but ENDFILE
  WriteAll(Path("Notes.ZTB"), Bytes{'p', 'l', 'a', 'i', 'n', ' ', 't', 'e', 'x', 't'});
  WriteAll(Path("Locked.ZTB"), full);
  ::chmod(Path("Locked.ZTB").c_str(), 0444);

  struct Case {
    const char* file;
    const char* message;  // the start of the one message
    bool partlyRead;
  };
  for (const Case c :
       {Case{"Nowhere.ZTB", "CANNOT FIND FILE: ", false}, Case{"Locked.ZTB", "CANNOT OPEN FILE: ", false},
        Case{"Notes.ZTB", "File is not Vostrane Resistivity file: ", false},
        Case{"Cut.ZTB", "READ ERROR OR END OF FILE AT BYTE ", true}}) {
    KitScriptBegin();
    Document e;
    BuildPlainDocument(e);
    e.S.D.H.SoundingName = "Mine";
    CopyDataPartToSmooth(e.S, e.SM);
    e.S.Saved = true;
    ExpectBoxes(1);
    KitScriptAnswerFileSelector(c.file);
    EXPECT_EQ(Command(e, "OPEN"), kProjectCommandFailed) << c.file;
    ASSERT_EQ(Shown().size(), 1u) << c.file;
    EXPECT_EQ(Shown()[0].rfind(c.message, 0), 0u) << Shown()[0];
    EXPECT_EQ(e.S.D.H.SoundingName, "Mine") << c.file;
    EXPECT_EQ(e.SM.D.H.SoundingName, "Mine") << c.file;
    EXPECT_EQ(e.lastFileName, "untouched") << c.file;
    // What was read stays; such a document matches no file.
    EXPECT_EQ(e.S.D.H.ShiftCount, c.partlyRead ? 3 : 0) << c.file;
    EXPECT_EQ(static_cast<bool>(e.S.Saved), !c.partlyRead) << c.file;

    // A later Save goes to the document's own file, never over the chosen one.
    const bool existed = std::filesystem::exists(Path(c.file));
    const Bytes chosen = existed ? ReadAll(Path(c.file)) : Bytes{};
    EXPECT_EQ(Command(e, "SAVE"), kProjectCommandDone) << c.file;
    EXPECT_TRUE(std::filesystem::remove(Path("Mine.ZTB"))) << c.file;
    EXPECT_EQ(std::filesystem::exists(Path(c.file)), existed);
    if (existed) {
      EXPECT_EQ(ReadAll(Path(c.file)), chosen) << c.file;
    }
  }
}

TEST_F(ProjectFileTest, AFailedReloadKeepsTheRememberedName) {
  Document d;
  BuildFullDocument(d);  // "Site 7"
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  std::filesystem::rename(Path("Site 7.ZTB"), Path("Line 2.5.ZTB"));

  Document e;
  BuildPlainDocument(e);
  e.S.D.H.SoundingName = "Line 2.5";
  EXPECT_EQ(Command(e, "RELOAD"), kProjectCommandDone);
  EXPECT_EQ(e.S.D.H.SoundingName, "Line 2");  // the file's base name
  EXPECT_EQ(e.lastFileName, "Site 7");        // the name stored in the file

  // Cut inside MODONDAT: the data header, with its stored name, was read.
  const Bytes full = ReadAll(Path("Line 2.5.ZTB"));
  WriteAll(Path("Line 2.5.ZTB"), Bytes(full.begin(), full.begin() + 600));
  Document f;
  BuildPlainDocument(f);
  f.S.D.H.SoundingName = "Line 2.5";
  ExpectBoxes(1);
  EXPECT_EQ(Command(f, "RELOAD"), kProjectCommandFailed);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"READ ERROR OR END OF FILE AT BYTE      600\r\nWHILE READING MODONDAT"});
  EXPECT_EQ(f.S.D.H.Easting, 1234.5f);  // read from the file
  EXPECT_EQ(f.S.D.H.SoundingName, "Line 2.5");
  EXPECT_EQ(f.SM.D.H.SoundingName, "Line 2.5");
  EXPECT_FALSE(static_cast<bool>(f.S.Saved));
  EXPECT_EQ(f.lastFileName, "untouched");
}

TEST_F(ProjectFileTest, ReloadReadsTheNamedProjectWithoutADialog) {
  Document d;
  BuildFullDocument(d);
  ASSERT_EQ(Command(d, "SAVE"), kProjectCommandDone);
  Document e;
  BuildPlainDocument(e);
  e.S.D.H.SoundingName = "Site 7";
  EXPECT_EQ(Command(e, "RELOAD"), kProjectCommandDone);
  EXPECT_EQ(e.S.D.H.ShiftCount, 3);
  EXPECT_EQ(e.S.D.H.SoundingName, "Site 7");
  EXPECT_TRUE(KitScriptFileSelectors().empty());

  Document blank;
  BuildPlainDocument(blank);
  blank.S.D.H.SoundingName = "";
  EXPECT_EQ(Command(blank, "RELOAD"), kProjectCommandCancelled);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, ModesAreMatchedAsAbbreviations) {
  Document d;
  BuildPlainDocument(d);
  d.S.D.H.SoundingName = "Abbrev";
  EXPECT_EQ(Command(d, "S"), kProjectCommandDone);  // Save, tested before Save As
  EXPECT_TRUE(std::filesystem::exists(Path("Abbrev.ZTB")));
  EXPECT_TRUE(KitScriptFileSelectors().empty());
  EXPECT_EQ(Command(d, "R"), kProjectCommandDone);       // Reload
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
