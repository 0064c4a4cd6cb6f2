// Commands that end without effect give back the whole document: every File >
// New sounding command in every form, and Edit > Data, cancelled in the
// parameter dialog or the editor, OK on an emptied grid, OK with only a field
// typed, and OK refused then Cancel, over a saved document of each data type
// with every result its type has. After each, the document is the one before,
// word for word, and Edit > Data opens it and its OK at once stores what it
// holds. File > New > Model: Cancel gives back the model with its results.

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/kit_dialog.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"
#include "shell_fixture.h"
#include "support/memory_limit.h"

namespace {

using recordsnap::Changed;
using savedprojects::kKinds;
using shelltest::DocumentSnapshot;

// Every data editor, with its grid of points (the TEM editor's gate times).
struct Editor {
  int dialog, grid;
};
constexpr Editor kEditors[] = {
    {kDialogApparentResistivity, kGridApparentResistivity},
    {kDialogApparentResistivitySchlumberger, kGridApparentResistivitySchlumberger},
    {kDialogApparentResistivityIp, kGridApparentResistivityIp},
    {kDialogApparentResistivityIpSchlumberger, kGridApparentResistivityIpSchlumberger},
    {kDialogVoltageCurrent, kGridVoltageCurrent},
    {kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger},
    {kDialogVoltageCurrentIp, kGridVoltageCurrentIp},
    {kDialogVoltageCurrentIpSchlumberger, kGridVoltageCurrentIpSchlumberger},
    {kDialogMaxMinData, kGridMaxMin},
    {kDialogEmConductivityData, kGridEmConductivity},
    {kDialogMtData, kGridMt},
    {kDialogTemData, kGridTemTimes},
};

// The data editor on the screen; nullptr when none is.
const Editor* ShownEditor() {
  for (const Editor& e : kEditors)
    if (KitDialogIsVisible(e.dialog)) return &e;
  return nullptr;
}

// How a command of the table is run. `dialog` queues the parameter dialog's
// answer (OK, or Cancel when `ok` is false); nullptr for a command without one.
struct Form {
  const char* name;
  int command;
  std::function<void(bool ok)> dialog;
};

std::function<void(bool)> Answer(int dialog, std::vector<KitScriptField> fields) {
  return [dialog, fields](bool ok) { KitScriptAnswerDialog(dialog, ok ? kButtonOk : kButtonCancel, fields); };
}

const Form kForms[] = {
    {"New DC, Wenner, apparent resistivity", kCmdNewDcSounding,
     Answer(kDialogNewDc, {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}})},
    {"New DC, Schlumberger, voltage and current", kCmdNewDcSounding,
     Answer(kDialogNewDc, {{kRadioSchlumberger, "x"}, {kRadioVoltageCurrent, "x"}})},
    {"New DC/IP, Wenner, apparent resistivity and IP", kCmdNewDcIpSounding,
     Answer(kDialogNewDcIp, {{kRadioWenner, "x"}, {kRadioApparentResistivityIp, "x"}, {kRadioPfe, "x"}})},
    {"New DC/IP, Schlumberger, voltage, current and IP", kCmdNewDcIpSounding,
     Answer(kDialogNewDcIp,
            {{kRadioSchlumberger, "x"}, {kRadioVoltageCurrentIp, "x"}, {kRadioChargeability, "x"}})},
    {"New DC/IP, Wenner, voltage and current without IP", kCmdNewDcIpSounding,
     Answer(kDialogNewDcIp, {{kRadioWenner, "x"}, {kRadioVoltageCurrent, "x"}})},
    {"New MaxMin, vertical coplanar, in feet", kCmdNewMaxMinSounding,
     [](bool ok) {
       KitScriptPresetDialog(
           kDialogNewMaxMin,
           {{kRadioVerticalCoplanar, "x"}, {kRadioFeet, "x"}, {kFieldFixed1, "300"}, {kFieldFixed2, "3"}});
       KitScriptAddStep([ok] { KitScriptUserClick(kDialogNewMaxMin, ok ? kButtonOk : kButtonCancel); });
     }},
    {"New EM conductivity", kCmdNewEmConductivitySounding, nullptr},
    {"New MT", kCmdNewMtSounding, nullptr},
    {"New TEM, two sweeps in seconds", kCmdNewTemSounding,
     Answer(kDialogNewTem, {{kRadioCoincidentLoop, "x"}, {kFieldSweeps, "2"}, {kRadioSeconds, "x"}})},
    {"Edit > Data", kCmdEditData, nullptr},
};

enum class Ending { kDialogCancel, kEditorCancel, kEmptiedGrid, kFieldOnly, kRefusedThenCancel };
struct Case {
  const char* name;
  Ending ending;
};
constexpr Case kCases[] = {
    {"Cancel in the parameter dialog", Ending::kDialogCancel},
    {"Cancel in the editor", Ending::kEditorCancel},
    {"OK on an emptied grid", Ending::kEmptiedGrid},
    {"OK with only a field typed", Ending::kFieldOnly},
    {"OK refused, then Cancel", Ending::kRefusedThenCancel},
};

// Every point of the shown editor deleted, row by row (a TEM sweep's rows
// from its own column: sweep k's gate times are column 3k - 1).
void DeleteEveryPoint(const Editor& e) {
  const SoundingData& d = Shell().S.D;
  const bool tem = e.dialog == kDialogTemData;
  for (int k = 1; k <= (tem ? d.H.SweepCount : 1); ++k) {
    const int points = tem ? d.NSET(k) - (k > 1 ? d.NSET(k - 1) : 0) : d.H.PointCount;
    for (int i = 0; i < points; ++i) {
      KitScriptUserGridCell(e.dialog, e.grid, tem ? 3 * k - 1 : 2, 1);
      KitScriptUserClick(e.dialog, kButtonDeleteRow);
    }
  }
}

// A new TEM sounding's loop and sweeps (25 Hz, 5 A, coil area 5 m2, 5
// turns), which its OK needs whatever the gates hold.
void TypeTemLoopAndSweeps() {
  KitScriptUserEnter(kDialogTemData, kFieldLoopSizeX, "100");
  KitScriptUserEnter(kDialogTemData, kFieldLoopSizeY, "100");
  for (int k = 1; k <= Shell().S.D.H.SweepCount; ++k)
    for (int column : {2, 4, 5, 6})
      KitScriptUserGridCell(kDialogTemData, kGridTemSweeps, column, k, column == 2 ? "25" : "5");
}

// What the user does in the editor for each ending. A new sounding's grid
// starts empty; Edit > Data's holds the document's points.
void ActInEditor(const Editor& e, Ending ending, bool editing) {
  if (e.dialog == kDialogTemData && !editing && ending != Ending::kEditorCancel) TypeTemLoopAndSweeps();
  switch (ending) {
    case Ending::kDialogCancel:
    case Ending::kEditorCancel:
      KitScriptUserClick(e.dialog, kButtonCancel);
      return;
    case Ending::kEmptiedGrid:
      if (editing) {
        DeleteEveryPoint(e);
      } else {
        KitScriptUserGridCell(e.dialog, e.grid, 2, 1, "10");
        KitScriptUserGridCell(e.dialog, e.grid, 2, 1);
        KitScriptUserClick(e.dialog, kButtonDeleteRow);
      }
      break;
    case Ending::kFieldOnly:
      if (editing) DeleteEveryPoint(e);
      KitScriptUserEnter(e.dialog, kFieldDataSetName, "Typed Name");
      break;
    case Ending::kRefusedThenCancel:
      // A row without its abscissa, or with nothing but its abscissa.
      if (editing) {
        KitScriptUserGridCell(e.dialog, e.grid, 2, 1);
        KitScriptUserClick(e.dialog, kButtonDeleteCell);
      } else {
        KitScriptUserGridCell(e.dialog, e.grid, 2, 1, "10");
        KitScriptUserGridCell(e.dialog, e.grid, 3, 2);
      }
      break;
  }
  KitScriptUserClick(e.dialog, kButtonOk);
}

class CommandsWithoutEffectTest : public savedprojects::SavedProjectTest,
                                  public ::testing::WithParamInterface<int> {
 protected:
  // Runs one form to one ending; false when the ending does not apply.
  // refused_: OK left the editor open, and a message said why.
  bool RunCase(const Form& form, const Case& c) {
    refused_ = false;
    const std::size_t boxes = KitScriptMessageBoxes().size();
    const bool editing = form.command == kCmdEditData;
    if (c.ending == Ending::kDialogCancel && !form.dialog) return false;
    if (form.dialog) form.dialog(c.ending != Ending::kDialogCancel);
    // The step after the editor's own runs only when OK left the editor open;
    // once the case is over it is a look at nothing.
    auto over = std::make_shared<bool>(false);
    if (c.ending != Ending::kDialogCancel) {
      KitScriptAddStep([&c, editing] {
        const Editor* e = ShownEditor();
        ASSERT_NE(e, nullptr) << "no data editor shown";
        ActInEditor(*e, c.ending, editing);
      });
      KitScriptAddStep([this, over] {
        const Editor* e = ShownEditor();
        if (!e || *over) return;
        refused_ = true;
        KitScriptUserClick(e->dialog, kButtonCancel);
      });
    }
    EXPECT_TRUE(Command(form.command));
    *over = true;
    refused_ = refused_ && KitScriptMessageBoxes().size() > boxes;
    return true;
  }
  bool refused_ = false;
};

TEST_P(CommandsWithoutEffectTest, EveryNewAndEditDataGiveTheWholeDocumentBack) {
  const savedprojects::SoundingKind& kind = kKinds[GetParam()];
  BuildAndSave(kind);
  ASSERT_FALSE(HasFatalFailure());
  ShellStateRecord& sh = Shell();
  KitScriptEscapeUnasked(true);  // the refusals' message boxes
  for (const Form& form : kForms) {
    for (const Case& c : kCases) {
      SCOPED_TRACE(std::string(form.name) + ": " + c.name);
      const recordsnap::Snapshot before = DocumentSnapshot(sh);
      if (!RunCase(form, c)) continue;
      EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(refused_, c.ending == Ending::kRefusedThenCancel);
      const std::string changed = Changed(before, DocumentSnapshot(sh));
      EXPECT_EQ(changed, "");
      if (!changed.empty()) {
        // The next case starts from the saved document again.
        ASSERT_EQ(Open(SoundPath()), kProjectCommandDone);
        continue;
      }
      // Edit > Data opens the document, and OK at once stores what it holds.
      bool opened = false;
      KitScriptAddStep([&opened] {
        const Editor* e = ShownEditor();
        opened = e != nullptr;
        if (e) KitScriptUserClick(e->dialog, kButtonOk);
      });
      ASSERT_TRUE(Command(kCmdEditData));
      EXPECT_TRUE(opened);
      EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
      EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "") << "Edit > Data, OK at once";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDataType, CommandsWithoutEffectTest,
                         ::testing::Range(0, static_cast<int>(std::size(kKinds))),
                         [](const ::testing::TestParamInfo<int>& p) { return kKinds[p.param].name; });

// A model typed into the empty grid of File > New > Model, as a user types
// it: each layer's resistivity and each thickness (to the bit: nine digits),
// the fix flags ticked where the model holds them.
void TypeModel(const LayerModel& m) {
  constexpr int dlg = kDialogResistivityModel, grid = kFieldModelGrid;
  const auto text = [](float v) {
    char t[32];
    std::snprintf(t, sizeof t, "%.9g", static_cast<double>(v));
    return std::string(t);
  };
  const int layers = m.LayerCount;
  for (int i = 1; i <= layers; ++i) {
    KitScriptUserGridCell(dlg, grid, 2, i, text(m.PAR(i)).c_str());
    if (static_cast<bool>(m.LFIX(i))) KitScriptUserGridCheckClick(dlg, grid, 3, i);
    if (i == layers) continue;
    KitScriptUserGridCell(dlg, grid, 4, i, text(m.PAR(layers + i)).c_str());
    if (static_cast<bool>(m.LFIX(layers + i))) KitScriptUserGridCheckClick(dlg, grid, 7, i);
  }
  KitScriptUserGridCell(dlg, grid, 2, 1);
}

// File > New > Model over the saved DC sounding with every result (its
// layered model inverted and analysed, its smooth model computed): Cancel,
// also after a calculation in the editor, gives back the whole document; OK
// with the same model typed again keeps every result and the document stays
// saved; another model drops the layered model's results and keeps the smooth
// model's, whose model and data did not change.
class NewModelWithoutEffectTest : public savedprojects::SavedProjectTest {};

TEST_F(NewModelWithoutEffectTest, CancelGivesBackTheModelWithItsResults) {
  BuildAndSave(kKinds[0]);
  ASSERT_FALSE(HasFatalFailure());
  ShellStateRecord& sh = Shell();
  constexpr int dlg = kDialogResistivityModel, grid = kFieldModelGrid;
  const LayerModel model = sh.S.M;
  const SoundingRecord sm = sh.SM;
  struct Row {
    const char* name;
    std::vector<std::function<void()>> steps;
    bool cancelled;  // the command took no effect
    bool same;       // the whole document as before
  };
  const Row rows[] = {
      {"a layer typed, Cancel",
       {[] {
         KitScriptUserGridCell(dlg, grid, 2, 1, "30");
         KitScriptUserClick(dlg, kButtonCancel);
       }},
       true,
       true},
      {"Forward in the editor, then its hidden Cancel",
       {[] {
          KitScriptUserGridCell(dlg, grid, 2, 1, "30");
          KitScriptUserGridCell(dlg, grid, 4, 1, "5");
          KitScriptUserGridCell(dlg, grid, 2, 2, "300");
          KitScriptUserGridCell(dlg, grid, 2, 3);
          KitScriptUserClick(dlg, kModelButtonForward);
        },
        [] { KitScriptPushButton(dlg, kButtonCancel); }},
       true,
       true},
      {"the same model typed, OK",
       {[&model] {
         TypeModel(model);
         KitScriptUserClick(dlg, kButtonOk);
       }},
       false,
       true},
      {"another model, OK",
       {[] {
         KitScriptUserGridCell(dlg, grid, 2, 1, "30");
         KitScriptUserGridCell(dlg, grid, 4, 1, "5");
         KitScriptUserGridCell(dlg, grid, 2, 2, "300");
         KitScriptUserGridCell(dlg, grid, 2, 3);
         KitScriptUserClick(dlg, kButtonOk);
       }},
       false,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    for (const auto& step : row.steps) KitScriptAddStep(step);
    ASSERT_TRUE(Command(kCmdNewModel));
    ASSERT_EQ(KitScriptPendingSteps(), 0);
    EXPECT_EQ(static_cast<bool>(sh.CommandCancelled), row.cancelled);
    if (row.same) {
      EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
      EXPECT_TRUE(static_cast<bool>(sh.S.Saved));
      continue;
    }
    EXPECT_EQ(sh.S.M.LayerCount, 2);
    EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
    EXPECT_FALSE(static_cast<bool>(sh.S.EquivalenceValid));
    EXPECT_EQ(Changed(recordsnap::Of(sm, "SM."), recordsnap::Of(sh.SM, "SM.")), "");
    EXPECT_TRUE(static_cast<bool>(sh.SM.SyntheticsValid));
    EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  }
}

// A document too large to be copied under a memory limit: File > New >
// Sounding (after its save question), File > New > Model and Edit > Data say
// "Cannot allocate data arrays" before any dialog or editor of theirs shows,
// and leave the document as it was: no command runs that could not be given
// back. In a child process; the sanitizer build, which reserves address space
// in bulk, skips it.
class CommandsWithoutEffectMemoryTest : public shelltest::ShellTest {};

TEST_F(CommandsWithoutEffectMemoryTest, ADocumentThatCannotBeCopiedRefusesTheCommandBeforeItBegins) {
#if !MEMORY_LIMIT_TESTS
  GTEST_SKIP() << "address-space limit under the address sanitizer";
#else
  StartProgram();
  ShellStateRecord& sh = Shell();
  SoundingData& d = sh.S.D;
  d.H.PointCount = 2'000'000;  // 56 MB of data arrays, 16 MB of synthetics
  d.H.ShiftCount = 0;
  sh.S.SyntheticsValid = false;
  DropInversionResults(sh.S);
  sh.SM.SyntheticsValid = false;
  DropInversionResults(sh.SM);
  ASSERT_EQ(FitDataArraysToCounts(d), 0);
  d.NSET(d.H.SweepCount) = d.H.PointCount;  // the one sweep holds every point
  for (int i = 1; i <= d.H.PointCount; ++i) d.TIME(i, 1) = static_cast<float>(i);
  ASSERT_EQ(AllocateSynthetics(sh.S, d.H), 0);
  ASSERT_EQ(AllocateSynthetics(sh.SM, d.H), 0);
  CopyDataPartToSmooth(sh.S, sh.SM);
  sh.S.Saved = false;
  const auto underLimit = [&] {
    LimitAddressSpaceToCurrentPlus(24u << 20);
    const float* time = d.TIME.data();
    const int layers = sh.S.M.LayerCount;
    const std::string name = d.H.SoundingName.str();
    KitScriptEscapeUnasked(true);
    KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    // The fixture's checks after a command copy the data: the loop alone here.
    for (int command : {kCmdNewDcSounding, kCmdNewModel, kCmdEditData}) {
      KitScriptCommand(command);
      MainRunQueuedMessages();
    }
    const auto& boxes = KitScriptMessageBoxes();
    bool said = boxes.size() == 3;
    for (const KitScriptMessageBox& b : boxes) said = said && b.message == "Cannot allocate data arrays";
    const auto& dialogs = KitScriptModalDialogs();
    const bool unchanged = d.TIME.data() == time && d.H.PointCount == 2'000'000 &&
                           d.H.SoundingName.str() == name && sh.S.M.LayerCount == layers &&
                           sh.SM.D.TIME.sharesStorageWith(d.TIME) && static_cast<bool>(sh.CommandCancelled);
    const bool noDialog = dialogs.size() == 1 && dialogs[0].dialog == kDialogSaveChanges &&
                          !KitDialogIsVisible(kDialogNewDc) && KitScriptPendingAnswers() == 0;
    std::_Exit(said && unchanged && noDialog ? 0 : 1);
  };
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(underLimit(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
