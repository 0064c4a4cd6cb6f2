// Every command of the menus and toolbars reaches its routine: the command
// table holds exactly the ids of the resources, and each of its entries is sent
// once to the running program, with the dialog, message box or file selector it
// must show answered in advance; an unanswered one, or an answer left unused,
// fails the test. Commands of subsystems not built yet name their stand-in in
// the trace file.

#include "shell/command_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_print_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/menus_shell_ids.h"
#include "resources/resource_index.h"
#include "resources/resource_types.h"
#include "resources/toolbars_shell_ids.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;

// kModal: the modal dialog `dialog` ends with `button`; kButton: a push button
// `button` of the semi-modeless dialog `dialog` follows the command.
enum Answer {
  // kNone queues nothing, so the command must finish without asking anything; a query nobody
  // answered would surface as a KitScriptError when the queue runs.
  kNone,
  // kBox answers one message box with OK before the command is sent.
  kBox,
  // kFileCancel cancels the file selector the command opens.
  kFileCancel,
  kGetRealCancel,
  kFontCancel,
  kAboutOk,
  // kSaveChangesNo answers the save question with No, so Exit drops the unsaved document and the
  // program can shut down.
  kSaveChangesNo,
  kShiftOptionsCancel,
  // kModelEditorCancel is not a queued dialog answer: a step clicks Cancel in the resistivity
  // model editor while it is shown.
  kModelEditorCancel,
  // kModal takes its dialog and button from the case's own fields.
  kModal,
  // kButton queues nothing ahead; the push is scripted after the command is sent.
  kButton
};

// One command under test; dialog and button are read only for kModal and kButton and stay 0 for
// every other answer.
struct CommandCase {
  int id;
  Answer answer;
  const char* traced;  // the stand-in named in the trace file ("" when the routine exists)
  int dialog = 0;
  int button = 0;
};

// clang-format off
const std::vector<CommandCase> kCases = {
    {kCmdNewSoundingPopup, kNone, ""}, {kCmdImportPopup, kNone, ""},
    {kCmdNewDcSounding, kModal, "", kDialogNewDc, kButtonCancel}, {kCmdNewDcIpSounding, kModal, "", kDialogNewDcIp, kButtonCancel},
    {kCmdNewMaxMinSounding, kButton, "", kDialogNewMaxMin, kButtonCancel}, {kCmdNewEmConductivitySounding, kButton, "", kDialogEmConductivityData, kButtonCancel},
    {kCmdNewMtSounding, kButton, "", kDialogMtData, kButtonCancel}, {kCmdNewTemSounding, kModal, "", kDialogNewTem, kButtonCancel}, {kCmdNewModel, kModelEditorCancel, ""},
    {kCmdOpen, kFileCancel, ""}, {kCmdSave, kNone, ""}, {kCmdSaveAs, kFileCancel, ""}, {kCmdTransferSynthetic, kBox, ""},
    {kCmdImportDcData, kModal, "", kDialogNewDc, kButtonCancel}, {kCmdImportDcIpData, kModal, "", kDialogNewDcIp, kButtonCancel},
    {kCmdImportMaxMinData, kButton, "", kDialogNewMaxMin, kButtonCancel}, {kCmdImportEmConductivityData, kFileCancel, ""},
    {kCmdImportMtData, kFileCancel, ""}, {kCmdImportEdiFile, kFileCancel, ""}, {kCmdImportEmiFile, kFileCancel, ""},
    {kCmdImportTblFile, kFileCancel, ""}, {kCmdImportTemData, kModal, "", kDialogNewTem, kButtonCancel}, {kCmdImportTemFile, kFileCancel, ""},
    {kCmdImportModel, kFileCancel, ""}, {kCmdImportWellLog, kFileCancel, ""}, {kCmdImportUsfFile, kFileCancel, ""},
    {kCmdExportData, kFileCancel, ""}, {kCmdExportSynthetics, kGetRealCancel, ""}, {kCmdExportSmoothSynthetics, kGetRealCancel, ""},
    {kCmdExportModel, kFileCancel, ""}, {kCmdExportSmoothModel, kBox, ""}, {kCmdExportEquivalentModels, kBox, ""}, {kCmdExportUsfFile, kFileCancel, ""},
    {kCmdExportDxf, kFileCancel, ""}, {kCmdExportCgm, kFileCancel, ""}, {kCmdExportWmf, kFileCancel, ""}, {kCmdPrint, kModal, "", kDialogPrintSelection, kButtonCancel},
    {kCmdEditData, kButton, "", kDialogVoltageCurrentSchlumberger, kButtonCancel}, {kCmdEditModel, kModelEditorCancel, ""}, {kCmdShiftSegments, kShiftOptionsCancel, ""},
    {kCmdFontType, kFontCancel, ""}, {kCmdEditTimeDate, kNone, ""},
    {kCmdZoom, kNone, ""}, {kCmdUnzoom, kNone, ""}, {kCmdViewLayered, kNone, ""}, {kCmdViewSmooth, kNone, ""}, {kCmdViewEquivalence, kNone, ""},
    {kCmdViewBostick, kNone, ""}, {kCmdViewNiblett, kNone, ""}, {kCmdViewRedLine, kNone, ""}, {kCmdViewModelOnData, kNone, ""}, {kCmdViewVoltage, kNone, ""},
    {kCmdViewLinearTime, kNone, ""}, {kCmdGridMajorData, kNone, ""}, {kCmdGridMinorData, kNone, ""}, {kCmdGridMajorModel, kNone, ""}, {kCmdGridMinorModel, kNone, ""},
    {kCmdViewProperties, kButton, "", kDialogViewProperties, kButtonCancel},
    {kCmdForward, kNone, ""}, {kCmdSingleIteration, kNone, ""}, {kCmdSingleIterationResistivityOnly, kNone, ""}, {kCmdSingleIterationIpOnly, kNone, ""}, {kCmdMultipleIterations, kNone, ""},
    {kCmdMultipleIterationsResistivityOnly, kNone, ""}, {kCmdMultipleIterationsIpOnly, kNone, ""}, {kCmdAnalyzeEquivalence, kNone, ""}, {kCmdEstimateLayeredModel, kNone, ""},
    {kCmdEstimateSmoothModel, kNone, ""}, {kCmdOccamsInversion, kNone, ""}, {kCmdHelpContents, kBox, ""}, {kCmdHelpAbout, kAboutOk, ""},
    {kCmdDeleteLayer, kNone, ""}, {kCmdSplitLayer, kNone, ""}, {kCmdFixLayerResistivity, kNone, ""}, {kCmdFreeLayerResistivity, kNone, ""},
    {kCmdFixLayerThickness, kNone, ""}, {kCmdFreeLayerThickness, kNone, ""}, {kCmdMaskPoint, kNone, ""},
    {kCmdUnmaskPoint, kNone, ""}, {kCmdWellLogSetModel, kNone, ""}, {kCmdWellLogClose, kNone, ""},
    {kCmdWellLogClearSegments, kNone, ""}, {kCmdWellLogViewLog, kNone, ""}, {kCmdWellLogViewLayered, kNone, ""},
    {kCmdWellLogViewConductance, kNone, ""}, {kCmdWellLogViewConductanceSegments, kNone, ""}, {kCmdWellLogGridMajorLog, kNone, ""},
    {kCmdWellLogGridMinorLog, kNone, ""}, {kCmdWellLogGridMajorConductance, kNone, ""}, {kCmdWellLogGridMinorConductance, kNone, ""},
    {kCmdExit, kSaveChangesNo, ""},
    {kCmdViewSmoothEquivalence, kNone, ""},  // in the table, on no menu
};
// clang-format on

// The command ids of the program's menus and toolbars.
std::set<int> ResourceCommands() {
  // A set, so an id found on several menus and toolbars counts once.
  std::set<int> ids;
  for (int menu :
       {kMenuImport, kMenuLayer, kMenuNewSounding, kMenuMain, kMenuDataPoint, kMenuBoundary, kMenuWellLog}) {
    const MenuResource* m = FindMenuResource(menu);
    // A missing menu fails the test, but the other resources are still gathered.
    EXPECT_NE(m, nullptr) << menu;
    if (!m) continue;
    for (const MenuItem& item : m->items)
      if (item.id > 0) ids.insert(item.id);
  }
  for (int toolbar :
       {kToolbarElectrodeArrays, kToolbarMaxMin, kToolbarMt, kToolbarTem, kToolbarEmConductivity}) {
    const ToolbarResource* t = FindToolbarResource(toolbar);
    EXPECT_NE(t, nullptr) << toolbar;
    if (!t) continue;
    for (const ToolbarButton& b : t->buttons) {
      // A button with id 0 carries no command and needs no tooltip.
      if (b.id == 0) continue;
      ids.insert(b.id);
      // Each toolbar command must have a string resource under its own id, read as its tooltip.
      EXPECT_NE(FindStringResource(b.id), nullptr) << "tooltip of " << b.id;
    }
  }
  return ids;
}

// Builds the id map once, on first call, from pointers into the static kCases; a repeated id keeps
// its later entry.
const CommandCase& CaseOf(int id) {
  static const std::map<int, const CommandCase*> byId = [] {
    std::map<int, const CommandCase*> m;
    for (const CommandCase& c : kCases) m[c.id] = &c;
    return m;
  }();
  // Returned for an id without a case; its id of -1 never equals a real command, so the check in
  // the table test reports it.
  static const CommandCase unknown{-1, kNone, ""};
  const auto it = byId.find(id);
  return it == byId.end() ? unknown : *it->second;
}

TEST(CommandResourcesTest, TheCommandTableHoldsEveryResourceCommandOnceAndEveryToolbarButtonHasATooltip) {
  std::set<int> table;
  for (const CommandEntry& e : CommandTable()) {
    // insert() gives false in .second when the id is already present, which flags a repeated table
    // entry.
    EXPECT_TRUE(table.insert(e.id).second) << "twice in the table: " << e.id;
    EXPECT_NE(e.run, nullptr) << e.id;
    // Every table id must have a case in kCases.
    EXPECT_EQ(CaseOf(e.id).id, e.id) << "no test case for " << e.id;
  }
  std::set<int> expected = ResourceCommands();
  // This command is in the table but on no menu or toolbar, so it is added to the expected set by
  // hand.
  expected.insert(kCmdViewSmoothEquivalence);
  EXPECT_EQ(table, expected);
  // With every table id found in kCases, equal sizes mean kCases holds exactly the table's ids,
  // each once.
  EXPECT_EQ(table.size(), std::size(kCases));
  // Every id of the tooltip range must have a string.
  for (int id = kStringFirstTooltip; id < kStringFirstTooltip + kStringTooltipCount; ++id)
    EXPECT_NE(FindStringResource(id), nullptr) << id;
  EXPECT_STREQ(FindStringResource(kStringFirstTooltip), "Create New Sounding");
  EXPECT_STREQ(FindStringResource(kCmdHelpContents), "Vostrane ZOLT Help");
}

class CommandTableTest : public ShellTest {};

TEST_F(CommandTableTest, EveryCommandReachesItsRoutine) {
  // The program must be running before any command is queued.
  StartProgram();
  // The table's order, Exit held back to the end (it ends the program).
  std::vector<CommandCase> order;
  for (const CommandEntry& e : CommandTable())
    if (e.id != kCmdExit) order.push_back(CaseOf(e.id));
  // Exit is appended after every other command, so the remaining commands still reach a running
  // program.
  order.push_back(CaseOf(kCmdExit));
  for (const CommandCase& c : order) {
    SCOPED_TRACE(c.id);
    // Answers are queued before the command so they are waiting when its dialog, box or selector
    // opens.
    switch (c.answer) {
      case kNone:
        break;
      case kBox:
        KitScriptAnswerMessageBox(kKitAnswerOk);
        break;
      case kFileCancel:
        KitScriptCancelFileSelector();
        break;
      case kGetRealCancel:
        KitScriptAnswerDialog(kDialogGetReal, kButtonCancel);
        break;
      case kFontCancel:
        KitScriptAnswerDialog(kDialogFontParameters, kButtonCancel);
        break;
      case kAboutOk:
        KitScriptAnswerDialog(kDialogAbout, kButtonOk);
        break;
      case kSaveChangesNo:
        KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
        break;
      case kShiftOptionsCancel:
        KitScriptAnswerDialog(kDialogShiftDataOptions, kButtonCancel);
        break;
      case kModelEditorCancel:
        // Queued as a step so the click runs inside the editor's own message loop once it is on
        // screen.
        KitScriptAddStep([] { KitScriptUserClick(kDialogResistivityModel, kButtonCancel); });
        break;
      case kModal:
        KitScriptAnswerDialog(c.dialog, c.button);
        break;
      case kButton:
        // The push for a semi-modeless dialog can only follow the command; see below.
        break;
    }
    KitScriptCommand(c.id);
    // Pushed after the command is queued but before the queue runs, so it reaches the dialog the
    // command leaves open.
    if (c.answer == kButton) KitScriptPushButton(c.dialog, c.button);
    try {
      // Runs the queued messages, carrying out the command with its answers; a KitScriptError is
      // recorded as a failure of this command alone and the loop goes on.
      MainRunQueuedMessages();
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    // An answer still pending means the command never showed what its case expected.
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    // Each command must leave the document consistent, whether it changed it or not.
    ExpectConsistentDocument();
    if (*c.traced) {
      EXPECT_NE(ReadFile(WorkDir() / "ZOLT.dbg").find(std::string(c.traced) + ": not available"),
                std::string::npos);
    }
    // Stops as soon as a shutdown is requested, so no command is sent to a program that is ending.
    if (Shell().ShutdownRequested) break;
  }
  EXPECT_TRUE(Shell().ShutdownRequested);  // Exit came last; No let the unsaved document go
}

}  // namespace
