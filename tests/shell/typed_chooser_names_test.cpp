// Names typed into the real file chooser, through the menus as a user runs them.
// Every save form asks before it replaces a file, about the file it would write:
// `Feld` over `Feld.ZTB` (the extension added), `Feld.ZTB ` (a trailing blank);
// No writes nothing and leaves the document, Yes replaces the file. `Feld/` is
// refused, saying why. A name holding '"' acts on the file of that name alone, in
// a save form and an open form, never on the quoted part of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ReadFile;
using shelltest::ShellTest;
using shelltest::WriteFile;
namespace fs = std::filesystem;

const std::string kOld = "another project, kept byte for byte\n";

class TypedChooserNamesTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }

  struct Writer {
    const char* what;
    std::string extension;                          // the one its chooser adds
    std::function<void(const std::string&)> write;  // the command, `typed` into its chooser
  };

  // Save As and one writer of each family: flat ASCII, USF, a graphics file, the
  // data editor's geometry file.
  std::vector<Writer> Writers() {
    auto menu = [this](int command) {
      return [this, command](const std::string& typed) {
        KitScriptTypeIntoFileSelector(typed);
        Command(command);
      };
    };
    return {
        {"Save As", "ZTB", menu(kCmdSaveAs)},
        {"Export Data", "DAT", menu(kCmdExportData)},
        {"USF", "USF", menu(kCmdExportUsfFile)},
        {"DXF", "DXF", menu(kCmdExportDxf)},
        {"Save Geometry As", "GEO",
         [this](const std::string& typed) {
           KitScriptTypeIntoFileSelector(typed);
           KitScriptAddStep([] {
             KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonSaveGeometryAs);
             KitScriptUserClick(kDialogVoltageCurrentSchlumberger, kButtonCancel);
           });
           Command(kCmdEditData);
         }},
    };
  }

  std::vector<std::string> MessagesFrom(std::size_t first) const {
    std::vector<std::string> out;
    for (std::size_t k = first; k < KitScriptMessageBoxes().size(); ++k)
      out.push_back(KitScriptMessageBoxes()[k].message);
    return out;
  }

  std::set<std::string> Names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(WorkDir())) out.insert(e.path().filename().string());
    return out;
  }
};

// `Feld` and `Feld.ZTB ` over `Feld.ZTB` answered No, and `Feld/`: nothing written,
// the file and the document as they were. `Feld` answered Yes replaces the file.
TEST_F(TypedChooserNamesTest, EverySaveFormAsksAboutTheFileItWouldWrite) {
  struct Case {
    const char* typed;  // the extension follows `.` when asked for
    bool withExtension;
    int answer;
    std::string message;  // `<file>` stands for Feld.<extension>
  };
  const std::string question = "<file> already exists.\nDo you want to replace it?";
  const Case refused[] = {
      {"Feld", false, kKitAnswerNo, question},
      {"Feld.", true, kKitAnswerNo, question},  // typed with its extension and a blank after it
      {"Feld/", false, kKitAnswerOk,
       "Feld/\nThere is no folder of this name, and a file name cannot end in \"/\"."},
  };
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.what);
    const std::string file = "Feld." + w.extension;
    for (const Case& c : refused) {
      SCOPED_TRACE(c.typed);
      fs::current_path(WorkDir());
      WriteFile(WorkDir() / file, kOld);
      const std::set<std::string> names = Names();
      const recordsnap::Snapshot before = DocumentSnapshot(Shell());
      const std::size_t shown = KitScriptMessageBoxes().size();
      KitScriptAnswerMessageBox(c.answer);
      w.write(c.withExtension ? std::string(c.typed) + w.extension + " " : std::string(c.typed));
      std::string message = c.message;
      if (const std::size_t at = message.find("<file>"); at != std::string::npos)
        message.replace(at, 6, file);
      EXPECT_EQ(MessagesFrom(shown), std::vector<std::string>{message});
      EXPECT_EQ(KitScriptPendingAnswers(), 0);
      EXPECT_TRUE(ReadFile(WorkDir() / file) == kOld) << file << " replaced";
      EXPECT_EQ(Names(), names);
      EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
    }
    fs::current_path(WorkDir());
    const std::size_t shown = KitScriptMessageBoxes().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    w.write("Feld");
    EXPECT_EQ(MessagesFrom(shown),
              std::vector<std::string>{file + " already exists.\nDo you want to replace it?"});
    EXPECT_NE(ReadFile(WorkDir() / file), kOld);
    EXPECT_FALSE(ReadFile(WorkDir() / file).empty());
    Shell().S.Saved = true;
  }
}

// `Profil "Nord" 2` beside `Nord.<extension>`: the file of that whole name is
// written, with no question, and Nord's stays as it was.
TEST_F(TypedChooserNamesTest, ANameHoldingAQuoteIsWrittenUnderThatName) {
  for (const Writer& w : Writers()) {
    SCOPED_TRACE(w.what);
    fs::current_path(WorkDir());
    const fs::path nord = WorkDir() / ("Nord." + w.extension);
    WriteFile(nord, kOld);
    const std::size_t shown = KitScriptMessageBoxes().size();
    w.write("Profil \"Nord\" 2");
    EXPECT_TRUE(MessagesFrom(shown).empty()) << MessagesFrom(shown)[0];
    EXPECT_TRUE(ReadFile(nord) == kOld) << nord << " replaced";
    EXPECT_TRUE(fs::is_regular_file(WorkDir() / ("Profil \"Nord\" 2." + w.extension)));
    Shell().S.Saved = true;
  }
}

// File > Open `I"nv.ZTB` beside `nv.ZTB`, and the model import `M"od.MDL` beside
// `od.MDL`: each says it finds no file of the name typed, and reads nothing.
TEST_F(TypedChooserNamesTest, AnOpenFormGivenANameHoldingAQuoteReadsNoOtherFile) {
  KitScriptAnswerFileSelector((WorkDir() / "nv.ZTB").string());
  ASSERT_TRUE(Command(kCmdSaveAs));
  KitScriptAnswerFileSelector((WorkDir() / "od.MDL").string());
  ASSERT_TRUE(Command(kCmdExportModel));
  ASSERT_TRUE(KitScriptMessageBoxes().empty());
  Shell().S.D.H.Easting = 1234.5f;  // not in either file: a read of one would show
  CopyDataPartToSmooth(Shell().S, Shell().SM);
  Shell().S.Saved = true;
  TakeSavedDocument();  // set by hand: no save-changes prompt
  struct Case {
    int command;
    const char* typed;
    std::string head;  // the message up to the path
  };
  for (const Case& c : {Case{kCmdOpen, "I\"nv.ZTB", "CANNOT FIND FILE: "},
                        Case{kCmdImportModel, "M\"od.MDL", "FILE NOT FOUND: "}}) {
    SCOPED_TRACE(c.typed);
    fs::current_path(WorkDir());
    const recordsnap::Snapshot before = DocumentSnapshot(Shell());
    const std::size_t shown = KitScriptMessageBoxes().size();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptTypeIntoFileSelector(c.typed);
    Command(c.command);
    const std::vector<std::string> messages = MessagesFrom(shown);
    EXPECT_EQ(messages.size(), 1u);
    if (!messages.empty()) {
      EXPECT_EQ(messages[0].rfind(c.head + (WorkDir() / c.typed).string(), 0), 0u) << messages[0];
    }
    EXPECT_EQ(Changed(before, DocumentSnapshot(Shell())), "");
  }
}

}  // namespace
