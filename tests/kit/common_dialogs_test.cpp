// Message boxes and the file selector under a script: answers, outcome codes,
// what was shown, and the flags of the selector.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "kit_fixture.h"

namespace {

using CommonDialogsTest = KitTest;

TEST_F(CommonDialogsTest, MessageBoxTakesItsAnswerAndIsRecorded) {
  KitScriptAnswerMessageBox(kKitAnswerNo);
  EXPECT_EQ(WMessageBox(kKitYesNoCancel, kKitQuestionIcon, 2, "Save changes?", "Save"), kKitAnswerNo);
  EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerNo);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  const KitScriptMessageBox& b = KitScriptMessageBoxes()[0];
  EXPECT_EQ(b.buttons, kKitYesNoCancel);
  EXPECT_EQ(b.icon, kKitQuestionIcon);
  EXPECT_EQ(b.defaultButton, 2);
  EXPECT_EQ(b.message, "Save changes?");
  EXPECT_EQ(b.title, "Save");
  EXPECT_THROW(WMessageBox(kKitOkOnly, kKitInformationIcon, 1, "unanswered", "t"), KitScriptError);
}

class FileSelectorTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    saved_ = IOsDirName();
    dir_ = std::filesystem::temp_directory_path() / ("kit-selector-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_ / "sub");
    ASSERT_EQ(IOsDirChange(dir_.string()), 0);
  }
  void TearDown() override {
    IOsDirChange(saved_);
    std::filesystem::remove_all(dir_);
    KitTest::TearDown();
  }
  std::string saved_;
  std::filesystem::path dir_;
};

TEST_F(FileSelectorTest, OpenFormChangesTheFolderAndReturnsTheFullPath) {
  KitScriptAnswerFileSelector("sub/DATA.USF");
  std::string name = "old name    ";
  WSelectFile("Universal Sounding Format File|*.USF|", 42, name, "Universal Sounding Format File");
  EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerOk);
  EXPECT_EQ(name, (dir_ / "sub" / "DATA.USF").string());
  EXPECT_EQ(IOsDirName(), (dir_ / "sub").string());  // flag 8
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].initialName, "old name");
  EXPECT_EQ(KitScriptFileSelectors()[0].flags, 42);
}

TEST_F(FileSelectorTest, SaveFormAppendsTheFilterExtension) {
  KitScriptAnswerFileSelector("graph");
  std::string name;
  WSelectFile("WMF graphics file|*.WMF|", 47, name, "WMF graphics file");
  EXPECT_EQ(name, (dir_ / "graph.WMF").string());
  KitScriptAnswerFileSelector("model.mdl");  // an extension of its own is kept
  WSelectFile("EMI format MT data file|*.LSG;*.LSI|", 47, name, "t");
  EXPECT_EQ(name, (dir_ / "model.mdl").string());
}

// The real chooser, as the program shows it, with a name typed into it: a name with
// letters beyond ASCII reaches the program in the file system's encoding (UTF-8
// here), byte for byte, and the folder it lies in becomes the current one. A
// scripted answer of the same bytes gives the same.
TEST_F(FileSelectorTest, TheRealChooserGivesTheTypedNameAsTheFileSystemSpellsIt) {
  const std::string folder = "Messung M\xC3\xBCller/\xE6\xB5\x8B\xE6\xB7\xB1";
  const std::string file = "Profil_\xC3\xA4 1.ZTB";
  std::filesystem::create_directories(dir_ / folder);
  const std::string path = (dir_ / folder / file).string();

  KitScriptTypeIntoFileSelector(folder + "/" + file);
  std::string name;
  WSelectFile("ZOLT Binary File|*.ZTB|", 47, name, "ZOLT Binary File");
  EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerOk);
  EXPECT_EQ(name, path);
  EXPECT_EQ(IOsDirName(), (dir_ / folder).string());
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);
  EXPECT_EQ(KitScriptFileSelectors()[0].chosen, path);

  // The open form, in the folder it shows (the current one): the filter's extension added.
  std::ofstream(path) << "x";
  KitScriptTypeIntoFileSelector("Profil_\xC3\xA4 1");
  WSelectFile("ZOLT Binary File|*.ZTB|", 42, name, "ZOLT Binary File");
  EXPECT_EQ(name, path);

  ASSERT_EQ(IOsDirChange(dir_.string()), 0);
  KitScriptAnswerFileSelector(path);
  WSelectFile("ZOLT Binary File|*.ZTB|", 42, name, "ZOLT Binary File");
  EXPECT_EQ(name, path);
  EXPECT_EQ(IOsDirName(), (dir_ / folder).string());
}

// A name the real chooser does not take (the open form, a file that is not there),
// or one it asks about (the save form, a file to replace), fails the script once
// the chooser is cancelled; the name stays as it was.
TEST_F(FileSelectorTest, ANameTheRealChooserRefusesFailsTheScript) {
  std::ofstream(dir_ / "there.ZTB") << "x";
  for (const auto& [typed, flags] : {std::pair{"missing.ZTB", 8}, std::pair{"there.ZTB", 47}}) {
    KitScriptTypeIntoFileSelector(typed);
    std::string name = "keep";
    EXPECT_THROW(WSelectFile("ZOLT Binary File|*.ZTB|", flags, name, "ZOLT Binary File"), KitScriptError);
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerCancel);
  }
}

TEST_F(FileSelectorTest, CancelLeavesTheNameAndReportsZero) {
  KitScriptCancelFileSelector();
  std::string name = "keep";
  WSelectFile("ZOLT Binary File|*.ZTB|", 42, name, "ZOLT Binary File");
  EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), kKitAnswerCancel);
  EXPECT_EQ(name, "keep");
  EXPECT_EQ(IOsDirName(), dir_.string());
  EXPECT_THROW(WSelectFile("a|*.A|", 42, name, "t"), KitScriptError);
}

}  // namespace
