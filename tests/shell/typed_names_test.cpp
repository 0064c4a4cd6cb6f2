// Names typed into the real chooser through the menus: a name whose final form is
// a folder is refused as a folder by Save As and an export, nothing written and
// the document as it was; a file to replace in a sub-folder is asked about with
// its folder and written there on Yes; an open form takes a name that ends in a
// blank as typed when a file of exactly that name exists, and Save then writes that
// file back, not its blank-less neighbour.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
namespace fs = std::filesystem;

class TypedNamesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const auto& b : KitScriptMessageBoxes()) out.push_back(b.message);
    return out;
  }
};

// "dirx" typed into File > Save As and File > Export > ASCII Data File beside the
// folders "dirx.ZTB" and "dirx.DAT": refused as a folder in the chooser (no question
// about replacing it), nothing written, the folder and the document as they were.
TEST_F(TypedNamesTest, ANameThatEndsUpAFolderIsRefusedAsAFolder) {
  for (const auto& [command, folder] :
       {std::pair{kCmdSaveAs, "dirx.ZTB"}, std::pair{kCmdExportData, "dirx.DAT"}}) {
    SCOPED_TRACE(folder);
    fs::current_path(WorkDir());
    fs::create_directories(WorkDir() / folder);
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    const std::size_t boxes = KitScriptMessageBoxes().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptTypeIntoFileSelector("dirx");
    ASSERT_TRUE(Command(command));
    ASSERT_EQ(KitScriptMessageBoxes().size(), boxes + 1);
    EXPECT_EQ(Messages().back(),
              std::string(folder) + "\nThis is a folder, not a file.\nPlease give another file name.");
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_TRUE(fs::is_directory(WorkDir() / folder));
    EXPECT_TRUE(fs::is_empty(WorkDir() / folder));
    EXPECT_EQ(recordsnap::Changed(before, DocumentSnapshot(Shell())), "");
  }
}

// File > Save As "sub/Feld" where sub/Feld.ZTB exists: the question names the file
// with its folder; Yes writes it there, and nothing beside it.
TEST_F(TypedNamesTest, AFileInASubFolderIsAskedAboutWithItsFolder) {
  fs::create_directories(WorkDir() / "sub");
  shelltest::WriteFile(WorkDir() / "sub" / "Feld.ZTB", "old");
  shelltest::WriteFile(WorkDir() / "Feld.ZTB", "neighbour");
  fs::current_path(WorkDir());
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptTypeIntoFileSelector("sub/Feld");
  ASSERT_TRUE(Command(kCmdSaveAs));
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0],
            (WorkDir() / "sub" / "Feld.ZTB").string() + " already exists.\nDo you want to replace it?");
  EXPECT_NE(ReadFile(WorkDir() / "sub" / "Feld.ZTB"), "old");
  EXPECT_EQ(ReadFile(WorkDir() / "Feld.ZTB"), "neighbour");
  EXPECT_EQ(Shell().Files.DocumentPath, (WorkDir() / "sub" / "Feld.ZTB").string());
}

// File > Open "T.ZTB " where both "T.ZTB" and "T.ZTB " exist: the file with the
// blank is read, and File > Save writes it back there; "U.ZTB " where only "U.ZTB"
// exists opens "U.ZTB", as before.
TEST_F(TypedNamesTest, AnOpenTakesATrailingBlankWhenAFileHasIt) {
  fs::current_path(WorkDir());
  const auto saveAs = [&](const std::string& name, float easting) {
    Shell().S.D.H.Easting = easting;
    CopyDataPartToSmooth(Shell().S, Shell().SM);
    KitScriptAnswerFileSelector((WorkDir() / name).string());
    ASSERT_TRUE(Command(kCmdSaveAs));
  };
  saveAs("T.ZTB", 1.0f);
  saveAs("blank.ZTB", 2.0f);
  fs::rename(WorkDir() / "blank.ZTB", WorkDir() / "T.ZTB ");
  saveAs("U.ZTB", 3.0f);
  const std::string plain = ReadFile(WorkDir() / "T.ZTB");
  ASSERT_TRUE(Messages().empty()) << Messages()[0];

  Shell().S.Saved = true;
  KitScriptTypeIntoFileSelector("T.ZTB ");
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Shell().S.D.H.Easting, 2.0f);
  EXPECT_EQ(Shell().Files.DocumentPath, (WorkDir() / "T.ZTB ").string());

  Shell().S.D.H.Easting = 4.0f;
  CopyDataPartToSmooth(Shell().S, Shell().SM);
  Shell().S.Saved = false;
  ASSERT_TRUE(Command(kCmdSave));
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(ReadFile(WorkDir() / "T.ZTB"), plain) << "the file without the blank is not written";

  Shell().S.Saved = true;
  KitScriptTypeIntoFileSelector("T.ZTB ");
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_EQ(Shell().S.D.H.Easting, 4.0f);

  Shell().S.Saved = true;
  KitScriptTypeIntoFileSelector("U.ZTB ");
  ASSERT_TRUE(Command(kCmdOpen));
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(Shell().S.D.H.Easting, 3.0f);
  EXPECT_EQ(Shell().Files.DocumentPath, (WorkDir() / "U.ZTB").string());
}

}  // namespace
