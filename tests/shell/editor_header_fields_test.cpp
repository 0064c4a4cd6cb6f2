// What is typed into a data editor's header is the sounding's: the azimuth of
// every editor family and the MT editor's statics are shown on opening, stored
// by OK, shown again at the next opening, kept by File > Save As and Open, and
// written by the USF export (every type but MT); the MT editor's Mode, which
// the sounding does not keep, takes no typing.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"
#include "shell_fixture.h"

namespace {

namespace fs = std::filesystem;
using shelltest::ShellTest;

struct Family {
  const char* kind;  // "DC": the start-up sounding (voltage and current); else as savedprojects
  int dialog;        // its data editor
};

constexpr Family kFamilies[] = {
    {"DC", kDialogVoltageCurrentSchlumberger},
    {"DCIP", kDialogApparentResistivityIpSchlumberger},
    {"MT", kDialogMtData},
    {"MaxMin", kDialogMaxMinData},
    {"EMConductivity", kDialogEmConductivityData},
    {"TEM", kDialogTemData},
};

class EditorHeaderFieldsTest : public ShellTest {
 protected:
  // A fresh run on a document of `kind`, its data once through the editor.
  void StartDocument(const Family& f) {
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptEnd();
    KitScriptBegin();
    StartProgram();
    ShellStateRecord& sh = Shell();
    const std::string kind = f.kind;
    if (kind == "DC") return;
    const DataTypeName previous = sh.S.D.H.DataType;
    savedprojects::FillData(sh, kind);
    sh.S.M.LayerCount = 4;
    sh.S.M.ValuesPerLayer = 1;
    ASSERT_EQ(AllocateModelArrays(sh.S.M), 0);
    savedprojects::SetModel(sh.S, 1.0f);
    for (const savedprojects::SoundingKind& k : savedprojects::kKinds)
      if (kind == k.name) DocumentReset(k.newCommand, previous, kind == "DCIP");
  }

  // Edit > Data: `typing` in the open editor, then `button`.
  void EditData(int dialog, std::function<void()> typing, int button) {
    KitScriptAddStep([dialog, typing, button] {
      typing();
      KitScriptUserClick(dialog, button);
    });
    ASSERT_TRUE(Command(kCmdEditData));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
  }
};

TEST_F(EditorHeaderFieldsTest, TypedAzimuthAndStaticsAreShownStoredSavedAndExported) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.kind);
    StartDocument(f);
    ShellStateRecord& sh = Shell();
    const bool mt = std::string(f.kind) == "MT";
    // As a file may bring them (an EMI import sets the static shift).
    sh.S.D.H.Azimuth = 12.25f;
    sh.S.D.H.StaticShift = 0.5f;
    std::string shown, statics;
    int mode = -1;
    EditData(
        f.dialog,
        [&] {
          shown = KitScriptFieldText(f.dialog, kFieldAzimuth);
          statics = mt ? KitScriptFieldText(f.dialog, kFieldStatics) : "";
          mode = mt ? KitScriptFieldState(f.dialog, kFieldMode) : 0;
        },
        kButtonOk);
    EXPECT_EQ(shown, "12.25");
    EXPECT_EQ(statics, mt ? "0.5" : "");
    EXPECT_EQ(mode, 0);  // MT's Mode greyed: the sounding keeps no mode

    EditData(
        f.dialog,
        [&] {
          KitScriptUserEnter(f.dialog, kFieldAzimuth, "37.5");
          if (mt) KitScriptUserEnter(f.dialog, kFieldStatics, "1.25");
        },
        kButtonOk);
    EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
    EXPECT_EQ(sh.S.D.H.Azimuth, 37.5f);
    EXPECT_EQ(sh.S.D.H.StaticShift, mt ? 1.25f : 0.5f);

    EditData(
        f.dialog,
        [&] {
          shown = KitScriptFieldText(f.dialog, kFieldAzimuth);
          statics = mt ? KitScriptFieldText(f.dialog, kFieldStatics) : "";
        },
        kButtonCancel);
    EXPECT_EQ(shown, "37.5");
    EXPECT_EQ(statics, mt ? "1.25" : "");

    // Save As, then Open of what was saved.
    const fs::path project = WorkDir() / (std::string(f.kind) + ".ZTB");
    KitScriptAnswerFileSelector(project.string());
    ASSERT_TRUE(Command(kCmdSaveAs));
    ASSERT_TRUE(static_cast<bool>(sh.S.Saved));
    sh.S.D.H.Azimuth = 0.0f;
    sh.S.D.H.StaticShift = 0.0f;
    TakeSavedDocument();  // set by hand: no save-changes prompt at Open
    KitScriptAnswerFileSelector(project.string());
    ASSERT_TRUE(Command(kCmdOpen));
    EXPECT_EQ(sh.S.D.H.Azimuth, 37.5f);
    EXPECT_EQ(sh.S.D.H.StaticShift, mt ? 1.25f : 0.5f);

    if (!mt) {
      const fs::path usf = WorkDir() / (std::string(f.kind) + ".USF");
      KitScriptAnswerFileSelector(usf.string());
      ASSERT_TRUE(Command(kCmdExportUsfFile));
      const std::string text = shelltest::ReadFile(usf);
      const std::size_t at = text.find("/AZIMUTH: ");
      ASSERT_NE(at, std::string::npos);
      EXPECT_EQ(std::stof(text.substr(at + 10, 15)), 37.5f) << text.substr(at, 30);
    }
    EXPECT_TRUE(KitScriptMessageBoxes().empty()) << KitScriptMessageBoxes()[0].message;
  }
}

}  // namespace
