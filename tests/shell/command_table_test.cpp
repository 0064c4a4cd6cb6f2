// Every command of the menus and toolbars reaches its routine: each id is sent
// once to the running program, with the dialog, message box or file selector it
// must show answered in advance; an unanswered one, or an answer left unused,
// fails the test. Commands of subsystems not built yet name their stand-in in
// the trace file.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "kit/kit_menu.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;

enum Answer {
  kNone,
  kBox,
  kFileCancel,
  kDialog118Cancel,
  kDialog227Cancel,
  kDialog114,
  kDialog127No,
  kDialog109Cancel
};

struct CommandCase {
  int id;
  Answer answer;
  const char* traced;  // the stand-in named in the trace file ("" when the routine exists)
};

// clang-format off
const std::vector<CommandCase> kCases = {
    {40032, kNone, ""}, {40033, kNone, ""},
    {40037, kNone, "NewDcSoundingDialog"}, {40067, kNone, "NewDcIpSoundingDialog"},
    {40039, kNone, "NewMaxMinSoundingDialog"}, {40088, kNone, "EditEmConductivityData"},
    {40062, kNone, "EditMtData"}, {40073, kNone, "NewTemSoundingDialog"}, {40034, kNone, "EditModelDialog"},
    {40028, kFileCancel, ""}, {40020, kNone, ""}, {40021, kFileCancel, ""}, {40006, kBox, ""},
    {40015, kNone, "NewDcSoundingDialog"}, {40066, kNone, "NewDcIpSoundingDialog"},
    {40016, kNone, "NewMaxMinSoundingDialog"}, {40090, kNone, "ImportFlatEmConductivityData"},
    {40064, kNone, "ImportFlatMtData"}, {40040, kNone, "ImportEdiFile"}, {40063, kNone, "ImportEmiMtFile"},
    {40065, kNone, "ImportTblMtFile"}, {40086, kNone, "NewTemSoundingDialog"}, {40087, kNone, "AscioTEM"},
    {40038, kNone, "ImportFlatModelFile"}, {40074, kNone, "ImportFlatWellLogFile"}, {40096, kNone, "ImportUsfFile"},
    {40041, kNone, "WriteFlatDataFile"}, {40017, kDialog118Cancel, ""}, {40018, kDialog118Cancel, ""},
    {40049, kNone, "WriteFlatModelFile"}, {40058, kBox, ""}, {40165, kBox, ""}, {40094, kNone, "ExportUsfFile"},
    {40059, kFileCancel, ""}, {40029, kFileCancel, ""}, {40030, kFileCancel, ""}, {40022, kDialog109Cancel, ""},
    {40044, kNone, "EditVoltageCurrentData"}, {40045, kNone, "EditModelDialog"}, {40001, kNone, "ShiftDataSegments"},
    {40167, kDialog227Cancel, ""}, {40095, kNone, ""},
    {40024, kNone, ""}, {40025, kNone, ""}, {40026, kNone, ""}, {40019, kNone, ""}, {40012, kNone, ""},
    {30106, kNone, ""}, {40061, kNone, ""}, {40050, kNone, ""}, {40042, kNone, ""}, {40071, kNone, ""},
    {40072, kNone, ""}, {40053, kNone, ""}, {40054, kNone, ""}, {40056, kNone, ""}, {40055, kNone, ""},
    {40060, kNone, "ViewPropertiesDialog"},
    {40005, kNone, ""}, {40010, kNone, ""}, {40089, kNone, ""}, {40091, kNone, ""}, {40011, kNone, ""},
    {40092, kNone, ""}, {40093, kNone, ""}, {40004, kNone, ""}, {40027, kNone, ""},
    {40013, kNone, ""}, {40014, kNone, ""}, {40057, kBox, ""}, {40047, kDialog114, ""},
    {40031, kNone, ""}, {40036, kNone, ""}, {40099, kNone, "FixParameter"}, {40100, kNone, "FreeParameter"},
    {40101, kNone, "FixParameter"}, {40102, kNone, "FreeParameter"}, {40097, kNone, "MaskPoint"},
    {40098, kNone, "UnmaskPoint"}, {40076, kNone, "SetModelFromWellLog"}, {40075, kNone, ""},
    {40077, kNone, "ClearWellLogSegments"}, {40078, kNone, "DrawWellLogWindow"}, {40085, kNone, "DrawWellLogWindow"},
    {40080, kNone, "DrawWellLogWindow"}, {40079, kNone, "DrawWellLogWindow"}, {40081, kNone, "DrawWellLogWindow"},
    {40082, kNone, "DrawWellLogWindow"}, {40083, kNone, "DrawWellLogWindow"}, {40084, kNone, "DrawWellLogWindow"},
    {40009, kDialog127No, ""},
};
// clang-format on

// The command ids of the program's menus and toolbars.
std::set<int> ResourceCommands() {
  std::set<int> ids;
  for (int menu : {30001, 30003, 30005, 30006, 30007, 30008, 30009}) {
    const MenuResource* m = FindMenuResource(menu);
    EXPECT_NE(m, nullptr) << menu;
    if (!m) continue;
    for (const MenuItem& item : m->items)
      if (item.id > 0) ids.insert(item.id);
  }
  for (int toolbar = 30101; toolbar <= 30105; ++toolbar) {
    const ToolbarResource* t = FindToolbarResource(toolbar);
    EXPECT_NE(t, nullptr) << toolbar;
    if (!t) continue;
    for (const ToolbarButton& b : t->buttons) {
      if (b.id == 0) continue;
      ids.insert(b.id);
      EXPECT_NE(FindStringResource(b.id), nullptr) << "tooltip of " << b.id;
    }
  }
  return ids;
}

TEST(CommandResourcesTest, EveryCommandOfTheTableHasAnEntryPointAndEveryToolbarButtonATooltip) {
  const std::set<int> ids = ResourceCommands();
  std::set<int> table;
  for (const CommandCase& c : kCases) table.insert(c.id);
  EXPECT_EQ(ids, table);
  for (int id = 20001; id <= 20021; ++id) EXPECT_NE(FindStringResource(id), nullptr) << id;
  EXPECT_STREQ(FindStringResource(20001), "Create New Sounding");
  EXPECT_STREQ(FindStringResource(40057), "Vostrane ZOLT Help");
}

class CommandTableTest : public ShellTest {};

TEST_F(CommandTableTest, EveryCommandReachesItsRoutine) {
  StartProgram();
  for (const CommandCase& c : kCases) {
    SCOPED_TRACE(c.id);
    switch (c.answer) {
      case kNone:
        break;
      case kBox:
        KitScriptAnswerMessageBox(kKitAnswerOk);
        break;
      case kFileCancel:
        KitScriptCancelFileSelector();
        break;
      case kDialog118Cancel:
        KitScriptAnswerDialog(118, 2);
        break;
      case kDialog227Cancel:
        KitScriptAnswerDialog(227, 2);
        break;
      case kDialog114:
        KitScriptAnswerDialog(114, 1);
        break;
      case kDialog127No:
        KitScriptAnswerDialog(127, 7);
        break;
      case kDialog109Cancel:
        KitScriptAnswerDialog(109, 2);
        break;
    }
    KitScriptCommand(c.id);
    try {
      MainRunQueuedMessages();
    } catch (const KitScriptError& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(KitScriptPendingAnswers(), 0);
    if (*c.traced) {
      EXPECT_NE(ReadFile(WorkDir() / "ZOLT.dbg").find(std::string(c.traced) + ": not available"),
                std::string::npos);
    }
    if (Shell().ShutdownRequested) break;
  }
  EXPECT_TRUE(Shell().ShutdownRequested);  // Exit came last; No let the unsaved document go
}

}  // namespace
