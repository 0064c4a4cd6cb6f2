// Message boxes and the file selector under a script: answers, outcome codes,
// what was shown, and the flags of the selector.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "kit/kit_dialog.h"
#include "kit/kit_files.h"
#include "kit/kit_hardcopy.h"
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
// or one it asks about (the save form, a file to replace) with no answer queued for
// its question, fails the script once the chooser is cancelled; the name stays as
// it was.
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

// The real chooser, names typed into it: the question before a file is replaced
// names the file that would be written (the extension added, trailing blanks gone);
// No keeps the chooser open, and cancelled it gives nothing. A name ending in "/"
// that is no folder is refused, saying why. A name holding '"' is that one name,
// never the quoted part of it, in the save form and the open form.
TEST_F(FileSelectorTest, TheRealChooserSettlesTheNameItAsksAboutAndTakes) {
  for (const char* f : {"Feld.ZTB", "Nord.ZTB", "ld.ZTB", "nv.ZTB"}) std::ofstream(dir_ / f) << "x";
  const std::string replaceFeld = "Feld.ZTB already exists.\nDo you want to replace it?";
  struct Case {
    const char* typed;
    int flags;
    int answer;           // queued for the box, -1 none
    std::string message;  // the box shown, "" none
    std::string chosen;   // under dir_, "" cancelled
  };
  for (const Case& c : {
           Case{"Feld", 47, kKitAnswerNo, replaceFeld, ""},
           Case{"Feld", 47, kKitAnswerOk, replaceFeld, "Feld.ZTB"},
           Case{"Feld.ZTB  ", 47, kKitAnswerNo, replaceFeld, ""},
           Case{"Feld.ZTB ", 47, kKitAnswerOk, replaceFeld, "Feld.ZTB"},
           Case{"Feld/", 47, kKitAnswerOk,
                "Feld/\nThere is no folder of this name, and a file name cannot end in \"/\".", ""},
           Case{"Profil \"Nord\" 2", 47, -1, "", "Profil \"Nord\" 2.ZTB"},
           Case{"Fe\"ld.ZTB", 47, -1, "", "Fe\"ld.ZTB"},
           Case{"\"Feld\"", 47, -1, "", "\"Feld\".ZTB"},
           Case{"Neu", 47, -1, "", "Neu.ZTB"},
           Case{"I\"nv.ZTB", 42, -1, "", "I\"nv.ZTB"},
           Case{"I\"nv", 42, -1, "", "I\"nv.ZTB"},
       }) {
    SCOPED_TRACE(c.typed);
    ASSERT_EQ(IOsDirChange(dir_.string()), 0);
    KitScriptEnd();
    KitScriptBegin();
    if (c.answer >= 0) KitScriptAnswerMessageBox(c.answer);
    KitScriptTypeIntoFileSelector(c.typed);
    std::string name = "keep";
    EXPECT_NO_THROW(WSelectFile("ZOLT Binary File|*.ZTB|", c.flags, name, "ZOLT Binary File"));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptMessageBoxes().size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty() && KitScriptMessageBoxes().size() == 1) {
      EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.message);
      EXPECT_EQ(KitScriptMessageBoxes()[0].title, "ZOLT Binary File");
    }
    EXPECT_EQ(name, c.chosen.empty() ? "keep" : (dir_ / c.chosen).string());
    EXPECT_EQ(KitInfoDialog(kKitDialogOutcome), c.chosen.empty() ? kKitAnswerCancel : kKitAnswerOk);
  }
  for (const char* f : {"Feld.ZTB", "Nord.ZTB", "ld.ZTB", "nv.ZTB"}) {
    std::ifstream in(dir_ / f);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "x") << f;
  }
}

// The real chooser names the file it asks about so that the user knows which: the
// name alone in the folder it shows, with its folder when the name typed leads
// elsewhere ("~/", "../", a sub-folder, an absolute path). A name whose final form
// (the extension added) is a folder is refused as a folder, in both forms, never
// asked about as a file to replace; the chooser stays open. The open form takes a
// name with trailing blanks as typed when a file of exactly that name exists, else
// without them.
TEST_F(FileSelectorTest, TheRealChooserAsksAboutAFileAndNamesItSoTheUserKnowsWhich) {
  const std::filesystem::path home = dir_ / "home";
  std::filesystem::create_directories(home);
  std::filesystem::create_directories(dir_ / "dirx.ZTB");
  for (const std::filesystem::path& f : {dir_ / "Feld.ZTB", dir_ / "sub" / "Feld.ZTB", dir_ / "pv.ZTB",
                                         home / "hv.ZTB", dir_ / "T.ZTB", dir_ / "T.ZTB ", dir_ / "U.ZTB"})
    std::ofstream(f) << "x";
  const char* savedHome = std::getenv("HOME");
  const std::string homeBefore = savedHome ? savedHome : "";
  ::setenv("HOME", home.c_str(), 1);
  const std::string replace = " already exists.\nDo you want to replace it?";
  const std::string folder = "\nThis is a folder, not a file.\nPlease give another file name.";
  const std::string subFeld = (dir_ / "sub" / "Feld.ZTB").string();
  struct Case {
    std::string typed;
    int flags;
    const char* shown;    // the folder the chooser shows, under dir_
    int answer;           // queued for the box, -1 none
    std::string message;  // the box shown, "" none
    std::string chosen;   // under dir_, "" cancelled
  };
  for (const Case& c : {
           Case{"dirx", 47, ".", kKitAnswerOk, "dirx.ZTB" + folder, ""},
           Case{"dirx", 42, ".", kKitAnswerOk, "dirx.ZTB" + folder, ""},
           Case{"../dirx", 47, "sub", kKitAnswerOk, (dir_ / "dirx.ZTB").string() + folder, ""},
           Case{"sub/Feld", 47, ".", kKitAnswerOk, subFeld + replace, "sub/Feld.ZTB"},
           Case{"sub/Feld", 47, ".", kKitAnswerNo, subFeld + replace, ""},
           Case{subFeld, 47, ".", kKitAnswerNo, subFeld + replace, ""},
           Case{"../pv", 47, "sub", kKitAnswerNo, (dir_ / "pv.ZTB").string() + replace, ""},
           Case{"~/hv", 47, ".", kKitAnswerOk, (home / "hv.ZTB").string() + replace, "home/hv.ZTB"},
           Case{"Feld", 47, ".", kKitAnswerNo, "Feld.ZTB" + replace, ""},
           Case{"T.ZTB ", 42, ".", -1, "", "T.ZTB "}, Case{"U.ZTB ", 42, ".", -1, "", "U.ZTB"},
           Case{"T.ZTB ", 47 - 4, ".", -1, "", "T.ZTB"},  // the save form: as before
       }) {
    SCOPED_TRACE(c.typed + " in " + c.shown);
    ASSERT_EQ(IOsDirChange((dir_ / c.shown).string()), 0);
    KitScriptEnd();
    KitScriptBegin();
    if (c.answer >= 0) KitScriptAnswerMessageBox(c.answer);
    KitScriptTypeIntoFileSelector(c.typed);
    std::string name = "keep";
    EXPECT_NO_THROW(WSelectFile("ZOLT Binary File|*.ZTB|", c.flags, name, "ZOLT Binary File"));
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptMessageBoxes().size(), c.message.empty() ? 0u : 1u);
    if (!c.message.empty() && KitScriptMessageBoxes().size() == 1) {
      EXPECT_EQ(KitScriptMessageBoxes()[0].message, c.message);
    }
    EXPECT_EQ(name, c.chosen.empty() ? "keep" : (dir_ / c.chosen).lexically_normal().string());
  }
  if (savedHome) {
    ::setenv("HOME", homeBefore.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir_ / "dirx.ZTB"));
}

// The printer dialog's own "..." chooser for its output file reads a typed name as
// the program's chooser does: a '"' is that character, and the name is the one the
// output file field then shows (the chooser starts in the folder of the file the
// field showed).
TEST_F(FileSelectorTest, ThePrintDialogsChooserTakesTheNameAsTyped) {
  KitHardcopySetPdfFile((dir_ / "before.pdf").string());
  for (const char* typed : {"P\"ri.pdf", "Q\"zz.pdf"}) {
    SCOPED_TRACE(typed);
    KitScriptTypeIntoFileSelector(typed);
    EXPECT_EQ(KitScriptPrintDialogBrowse(), (dir_ / typed).string());
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
  }
  KitHardcopySetPdfFile("");
}

}  // namespace
