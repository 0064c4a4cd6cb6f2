// Names with letters beyond ASCII, as a user in Germany or China chooses and
// types them: through the real file chooser (a name typed into it) the file is
// written and read at exactly the name chosen, the settings remember it and the
// next start enters its folder and reopens it; an import and an export take such
// names; a data set name typed into the data editor keeps its letters in the
// document, the file, the title and the printed page, cut to its field's 24
// bytes at a letter's boundary.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/resource_types.h"
#include "tests/reports/report_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

const std::string kFolder =
    "Messung M\xC3\xBC"
    "ller/\xE6\xB5\x8B\xE6\xB7\xB1";                   // Messung Müller/测深
const std::string kProject = "Profil_\xC3\xA4 1.ZTB";  // Profil_ä 1.ZTB
const std::string kTitleStart = "Vostrane 1-D Sounding Inversion [";

std::string Padded(std::string s, std::size_t n) {
  s.resize(std::max(n, s.size()), ' ');
  return s;
}

class LetterNamesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    fs::create_directories(WorkDir() / kFolder);
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& b : KitScriptMessageBoxes()) out.push_back(b.message);
    return out;
  }
  static std::string Title() { return KitScriptWindowTitle(kKitMainWindow); }
  // Edit > Data, the data set name typed key by key, OK.
  static void TypeDataSetName(const std::string& typed) {
    KitScriptAddStep([typed] {
      KitScriptUserEnter(kDialogVoltageCurrentSchlumberger, kFieldDataSetName);  // its text selected
      KitScriptUserTyping(kDialogVoltageCurrentSchlumberger, typed);
      KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonOk);
    });
  }
};

// File > Save As into "Messung Müller/测深" as "Profil_ä 1.ZTB", File > Open of it
// again, and a restart: every step names the file as chosen.
TEST_F(LetterNamesTest, SaveAsOpenAndRestartThroughTheRealChooser) {
  const fs::path folder = WorkDir() / kFolder;
  const fs::path project = folder / kProject;
  KitScriptTypeIntoFileSelector(kFolder + "/" + kProject);
  ASSERT_TRUE(Command(kCmdSaveAs));
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  ASSERT_TRUE(fs::is_regular_file(project));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  EXPECT_EQ(Shell().Files.DocumentPath, project.string());
  EXPECT_EQ(Shell().Files.LastFileName, project.string());
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Profil_\xC3\xA4 1");
  EXPECT_EQ(Title(), kTitleStart + Padded("Profil_\xC3\xA4 1", 24) + "]");
  EXPECT_EQ(fs::current_path(), folder);

  // File > Open, the name typed in the folder the chooser shows.
  Shell().S.Saved = true;
  const recordsnap::Snapshot saved = DocumentSnapshot(Shell());
  KitScriptTypeIntoFileSelector(kProject);
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(shelltest::ReopenedDifferences(saved, DocumentSnapshot(Shell()), Shell().S.D.H.SweepCount), "");

  // The shut-down writes the folder and the file; the next start, from elsewhere,
  // enters that folder and reopens the project.
  MainShutDown();
  const std::string settings = ReadFile(SettingsPath());
  EXPECT_NE(settings.find("\nLastDir=" + folder.string()), std::string::npos);
  EXPECT_NE(settings.find("\nLast File=" + project.string() + "\n"), std::string::npos);
  KitScriptEnd();
  KitScriptBegin();
  fs::current_path(WorkDir());
  StartProgram();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(fs::current_path(), folder);
  EXPECT_EQ(Shell().Files.DocumentPath, project.string());
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Profil_\xC3\xA4 1");
  EXPECT_EQ(Title(), kTitleStart + Padded("Profil_\xC3\xA4 1", 24) + "]");
}

// A project whose remembered path cannot be used is said with its letters as
// they are, and the program starts with the default sounding.
TEST_F(LetterNamesTest, AMissingRememberedProjectIsNamedWithItsLetters) {
  const fs::path gone = WorkDir() / kFolder / "Gone_\xC3\xB6.ZTB";
  MainShutDown();
  WriteSettings("[Files]\nLast File=" + gone.string() + "\n");
  KitScriptEnd();
  KitScriptBegin();
  KitScriptAnswerMessageBox(kKitAnswerOk);
  StartProgram();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find(gone.string()), std::string::npos) << Messages()[0];
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Default Data");
}

// File > Import > DC data from "Schläge 测.dat" and File > Export > ASCII Data File
// to "Export_é 深.dat", both chosen in the real chooser.
TEST_F(LetterNamesTest, AnImportAndAnExportUnderSuchNames) {
  const fs::path data = WorkDir() / kFolder / "Schl\xC3\xA4ge \xE6\xB5\x8B.dat";
  WriteFile(data, "1 100\n2 80\n3 60\n4 50\n");
  KitScriptAnswerDialog(kDialogNewDc, kButtonOk, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
  KitScriptTypeIntoFileSelector(data.string());
  KitScriptAnswerDialog(kDialogFlatColumnsResistivity, kButtonOk,
                        {{kFieldFlatSpacingColumn, "1"}, {kFieldFlatValueColumn, "2"}});
  ASSERT_TRUE(Command(kCmdImportDcData));
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Shell().S.D.H.PointCount, 4);
  EXPECT_EQ(Shell().S.D.H.SoundingName.trimmed(), "Schl\xC3\xA4ge \xE6\xB5\x8B");
  EXPECT_EQ(Title(), kTitleStart + Padded("Schl\xC3\xA4ge \xE6\xB5\x8B", 24) + "]");

  const fs::path plain = WorkDir() / "plain.dat";
  const fs::path out = WorkDir() / kFolder / "Export_\xC3\xA9 \xE6\xB7\xB1.dat";
  KitScriptAnswerFileSelector(plain.string());
  ASSERT_TRUE(Command(kCmdExportData));
  KitScriptTypeIntoFileSelector(out.string());
  ASSERT_TRUE(Command(kCmdExportData));
  EXPECT_TRUE(Messages().empty());
  ASSERT_TRUE(fs::is_regular_file(out));
  EXPECT_FALSE(ReadFile(out).empty());
  EXPECT_EQ(ReadFile(out), ReadFile(plain));
}

// Typed into the data editor, a name keeps its letters; one longer than the
// field's 24 bytes is cut there, or before a letter that would be cut in half.
TEST_F(LetterNamesTest, ATypedNameIsStoredAsTypedAndCutAtALettersBoundary) {
  struct Case {
    const char* what;
    std::string typed, field;
  };
  for (const Case& c : {
           Case{"fits",
                "\xE6\xB5\x8B\xE6\xB7\xB1 Gr\xC3\xB6\xC3\x9F"
                "e",
                Padded("\xE6\xB5\x8B\xE6\xB7\xB1 Gr\xC3\xB6\xC3\x9F"
                       "e",
                       24)},
           Case{"3-byte letter across the end",
                "Sondierung Gr\xC3\xB6\xC3\x9F"
                "enwald\xE6\xB5\x8B",
                "Sondierung Gr\xC3\xB6\xC3\x9F"
                "enwald "},
           Case{"2-byte letter across the end",
                "Sondierung Gr\xC3\xB6\xC3\x9F"
                "enwald\xC3\xB6",
                "Sondierung Gr\xC3\xB6\xC3\x9F"
                "enwald "},
           Case{"4-byte letter across the end",
                "Sondierung Gr\xC3\xB6\xC3\x9F"
                "enwal\xF0\x9D\x84\x9E",
                "Sondierung Gr\xC3\xB6\xC3\x9F"
                "enwal  "},
       }) {
    SCOPED_TRACE(c.what);
    TypeDataSetName(c.typed);
    ASSERT_TRUE(Command(kCmdEditData));
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(Shell().S.D.H.SoundingName.str(), c.field);
    EXPECT_EQ(Title(), kTitleStart + c.field + "]");
  }
}

// File > Save As under a long name gives the data set the file's stem, cut to its
// 24 bytes before the letter that would be cut in half; the file keeps its name.
TEST_F(LetterNamesTest, SaveAsUnderALongNameCutsTheDataSetNameAtALettersBoundary) {
  const std::string stem =
      "Sondierung Gr\xC3\xB6\xC3\x9F"
      "enwald\xE6\xB5\x8B\xE6\xB7\xB1";
  const fs::path file = WorkDir() / kFolder / (stem + ".ZTB");
  KitScriptTypeIntoFileSelector(file.string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(fs::is_regular_file(file));
  EXPECT_EQ(Shell().Files.DocumentPath, file.string());
  EXPECT_EQ(Shell().S.D.H.SoundingName.str(),
            "Sondierung Gr\xC3\xB6\xC3\x9F"
            "enwald ");
}

// "Sondierung Größenwald 测深" typed: the field keeps its first 24 bytes,
// "Sondierung Größenwald "; File > Save writes "Sondierung Größenwald.ZTB",
// File > Open reads it back, and the printed page shows the name.
TEST_F(LetterNamesTest, ATypedNameIsSavedReopenedAndPrinted) {
  const std::string kept =
      "Sondierung Gr\xC3\xB6\xC3\x9F"
      "enwald";
  TypeDataSetName(kept + " \xE6\xB5\x8B\xE6\xB7\xB1");
  ASSERT_TRUE(Command(kCmdEditData));
  EXPECT_EQ(Shell().S.D.H.SoundingName.str(), kept + " ");
  EXPECT_EQ(Title(), kTitleStart + kept + " ]");

  const fs::path file = WorkDir() / (kept + ".ZTB");
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_TRUE(Messages().empty());
  ASSERT_TRUE(fs::is_regular_file(file));
  Shell().S.D.H.SoundingName = "other";
  TakeSavedDocument();  // set by hand: no save-changes prompt at Open
  KitScriptTypeIntoFileSelector(file.string());
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Shell().S.D.H.SoundingName.str(), kept + " ");
  EXPECT_EQ(Title(), kTitleStart + kept + " ]");

  // File > Print of the data listing into a PDF: drawn as the bytes of the name,
  // and read back from the PDF as its letters.
  const std::string pdf = (WorkDir() / "listing.pdf").string();
  KitHardcopySetPdfFile(pdf);
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  KitScriptAnswerDialog(kDialogPrintSelection, kButtonOk,
                        {{kFieldPrintGraphic, "0"},
                         {kFieldPrintData, "1"},
                         {kFieldPrintLayeredModel, "0"},
                         {kFieldPrintLayeredBounds, "0"},
                         {kFieldPrintLayeredResolution, "0"},
                         {kFieldPrintSmoothModel, "0"}});
  KitScriptHardcopyOptions(1);
  ASSERT_TRUE(Command(kCmdPrint));
  KitDrawRecordEnable(false);
  KitHardcopySetPdfFile("");
  EXPECT_TRUE(Messages().empty());
  bool drawn = false;
  for (const reporttest::DrawnText& t : reporttest::HardcopyTexts())
    drawn = drawn || t.text.find(kept) != std::string::npos;
  EXPECT_TRUE(drawn);
  if (!reporttest::HavePdfTools()) GTEST_SKIP() << "pdftotext is not installed";
  bool read = false;
  for (const std::string& line : reporttest::PdfPageLines(pdf, 1))
    read = read || line.find(kept) != std::string::npos;
  EXPECT_TRUE(read);
}

}  // namespace
