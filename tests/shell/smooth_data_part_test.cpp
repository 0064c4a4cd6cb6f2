// The smooth-model record reads the sounding's data part: after every command
// and editor field that changes the sounding's header (its surface elevation,
// its name, the segment choices), SM's copy of the header is S's, so the
// smooth model is fitted to, exported with and saved beside the sounding as it
// now stands; a Smooth Model File written before Save As and after Open of
// that file is the same file.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;

constexpr int kDlg = kDialogResistivityModel;

class SmoothDataPartTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
    Shell().S.Saved = true;  // no save-changes prompt
  }
  std::string Path(const char* name) const { return (WorkDir() / name).string(); }
  void Run(int command) {
    try {
      ASSERT_TRUE(Command(command));
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    EXPECT_EQ(KitScriptPendingSteps(), 0);
  }
  // Edit > Model with `elevation` typed into Surface Elevation, closed by `button`.
  // Once the field is left, while the editor is still open, what differs between
  // S's and SM's data parts goes to `whileOpen`.
  void TypeElevation(const char* elevation, int button, std::string& whileOpen) {
    KitScriptAddStep([=] { KitScriptUserEnter(kDlg, kFieldModelSurfaceElevation, elevation); });
    KitScriptAddStep([] { KitScriptUserGridCell(kDlg, kFieldModelGrid, 2, 1); });  // the field is left
    KitScriptAddStep([=, &whileOpen] {
      whileOpen = Shell().S.D.H.Elevation == std::stof(elevation) ? "" : "S's elevation not typed yet; ";
      whileOpen += shelltest::SmoothDataPartDifferences(Shell());
      KitScriptUserClick(kDlg, button);
    });
    Run(kCmdEditModel);
  }
};

// Each command or field changes S's header; SM's copy follows at once.
TEST_F(SmoothDataPartTest, EveryHeaderChangeReachesTheSmoothRecord) {
  ShellStateRecord& sh = Shell();
  struct Case {
    const char* what;
    std::function<void(std::string& whileOpen)> run;
  };
  const Case cases[] = {
      {"Edit > Model, Surface Elevation, OK", [this](std::string& w) { TypeElevation("250", kButtonOk, w); }},
      {"Edit > Model, Surface Elevation, Cancel",
       [this](std::string& w) { TypeElevation("125", kButtonCancel, w); }},
      {"Shift Data Segments: short-spacing reference, synthetics shifted",
       [this](std::string&) {
         KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonOk,
                               {{kFieldShiftToShort, "x"}, {kFieldShiftSynthetics, "x"}});
         Run(kCmdShiftSegments);
       }},
      {"Transfer Synthetic to Data", [this](std::string&) {
         Run(kCmdForward);
         KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "0"}});
         Run(kCmdTransferSynthetic);
       }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CopyDataPartToSmooth(sh.S, sh.SM);  // each case from a document whose SM follows S
    const recordsnap::Snapshot before = recordsnap::Of(sh.S.D);
    std::string whileOpen;
    c.run(whileOpen);
    ASSERT_NE(recordsnap::Changed(before, recordsnap::Of(sh.S.D)), "") << "S's header as it was";
    EXPECT_EQ(whileOpen, "") << "while the editor is open";
    EXPECT_EQ(shelltest::SmoothDataPartDifferences(Shell()), "");
  }
  EXPECT_EQ(sh.S.D.H.Elevation, 125.0f);
  EXPECT_EQ(sh.SM.D.H.SoundingName.trimmed(), "Default Data*");
}

// The layer lines' elevations of a flat model file, each beside its depth.
struct LayerElevation {
  double depth, elevation;
};
std::vector<LayerElevation> LayerElevations(const std::string& file) {
  std::vector<LayerElevation> out;
  std::istringstream lines(file);
  std::string line;
  int depthAt = -1, elevationAt = -1;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    for (int i = 0; i < static_cast<int>(w.size()); ++i) {
      if (w[i] == "DEPTH") depthAt = i;
      if (w[i] == "ELEVATION") elevationAt = i;
    }
    if (w.empty() || w[0] == "LAYER" || w[0] == "DATASET:" || depthAt < 0) continue;
    if (static_cast<int>(w.size()) > elevationAt)
      out.push_back({std::stod(w[static_cast<std::size_t>(depthAt)]),
                     std::stod(w[static_cast<std::size_t>(elevationAt)])});
  }
  return out;
}

// Surface elevation 12, Estimate Smooth Model: the Smooth Model File says so
// and counts its layer elevations from 12, and says the same after Save As and
// Open of the document.
TEST_F(SmoothDataPartTest, TheSmoothModelFileKeepsTheElevationThroughSaveAsAndOpen) {
  std::string whileOpen;
  TypeElevation("12", kButtonOk, whileOpen);
  Run(kCmdEstimateSmoothModel);
  ASSERT_TRUE(static_cast<bool>(Shell().SM.SyntheticsValid));
  KitScriptAnswerFileSelector(Path("before.mdl"));
  Run(kCmdExportSmoothModel);
  const std::string before = ReadFile(WorkDir() / "before.mdl");
  EXPECT_NE(before.find(" ELEVATION:        12.00\n"), std::string::npos) << before;
  const std::vector<LayerElevation> layers = LayerElevations(before);
  ASSERT_GT(layers.size(), 2u) << before;
  for (const LayerElevation& l : layers) EXPECT_NEAR(l.elevation, 12.0 - l.depth, 0.051) << before;

  KitScriptAnswerFileSelector(Path("p.ZTB"));
  Run(kCmdSaveAs);
  KitScriptAnswerFileSelector(Path("p.ZTB"));
  Run(kCmdOpen);
  KitScriptAnswerFileSelector(Path("after.mdl"));
  Run(kCmdExportSmoothModel);
  // The sounding's name is the file's from Save As on.
  const std::string after = ReadFile(WorkDir() / "after.mdl");
  const auto rest = [](const std::string& file) { return file.substr(file.find(" NORTH:")); };
  EXPECT_EQ(rest(after), rest(before));
  EXPECT_EQ(after.find("        DATASET: p "), 0u) << after;
}

}  // namespace
