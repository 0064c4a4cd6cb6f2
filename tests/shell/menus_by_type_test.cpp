// Menus and toolbar by data type: the plan per type, the rebuilt menu bar, and
// the check marks and flag rules of UpdateViewMenuStates.

#include "shell/menus_by_type.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/core_state.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/menus_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/toolbars_shell_ids.h"
#include "shell/view_flags.h"

namespace {

// Builds a sounding whose only set fields are the data type name and the value count; every other
// field keeps its default, so each case in the tests below differs from the others in these two
// header fields alone.
SoundingRecord Record(const char* type, int valueCount) {
  SoundingRecord r;
  r.D.H.DataType = type;
  r.D.H.ValueCount = valueCount;
  return r;
}

// Each case names a data type and value count, then the toolbar, the separator rule, ids that must
// be removed and ids that must survive. An id listed in neither vector is not checked either way.
TEST(MenuPlanTest, ToolbarSeparatorAndRemovedItemsByType) {
  const std::vector<int> partial = {kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
                                    kCmdMultipleIterationsResistivityOnly, kCmdMultipleIterationsIpOnly};
  struct Case {
    const char* type;
    int values;
    int toolbar;
    bool separator;
    std::vector<int> removed;
    std::vector<int> kept;
  };
  // The two Schlumberger cases show the value count at work: with 1 value, Single Iteration
  // Resistivity Only and Multiple Iterations IP Only are removed, while with 2 values all four
  // resistivity-only and IP-only items are kept.
  const std::vector<Case> cases = {
      {"Magnetotelluric Data",
       2,
       kToolbarMt,
       true,
       {kCmdShiftSegments, kCmdViewModelOnData, kCmdEstimateLayeredModel, kCmdViewVoltage, kCmdViewLinearTime,
        kCmdSingleIterationResistivityOnly},
       {kCmdViewBostick, kCmdViewNiblett, kCmdViewRedLine}},
      {"EM Conductivity Data",
       2,
       kToolbarEmConductivity,
       true,
       {kCmdShiftSegments, kCmdViewBostick, kCmdViewNiblett, kCmdViewRedLine, kCmdViewVoltage,
        kCmdViewLinearTime},
       {kCmdViewModelOnData, kCmdEstimateLayeredModel}},
      {"Fixed Loop TEM",
       1,
       kToolbarTem,
       true,
       {kCmdShiftSegments, kCmdViewBostick, kCmdViewModelOnData, kCmdEstimateLayeredModel,
        kCmdSingleIterationResistivityOnly},
       {kCmdViewVoltage, kCmdViewLinearTime}},
      {"Vertical Coaxial",
       2,
       kToolbarMaxMin,
       false,
       {kCmdShiftSegments, kCmdViewModelOnData, kCmdEstimateLayeredModel, kCmdViewVoltage, kCmdViewLinearTime,
        kCmdMultipleIterationsIpOnly},
       {kCmdEstimateSmoothModel}},
      {"Schlumberger Array",
       1,
       kToolbarElectrodeArrays,
       true,
       {kCmdViewBostick, kCmdViewNiblett, kCmdViewRedLine, kCmdViewVoltage, kCmdViewLinearTime,
        kCmdSingleIterationResistivityOnly, kCmdMultipleIterationsIpOnly},
       {kCmdShiftSegments, kCmdViewModelOnData}},
      {"Schlumberger Array",
       2,
       kToolbarElectrodeArrays,
       true,
       {kCmdViewBostick, kCmdViewVoltage},
       {kCmdShiftSegments, kCmdSingleIterationResistivityOnly, kCmdSingleIterationIpOnly,
        kCmdMultipleIterationsResistivityOnly, kCmdMultipleIterationsIpOnly}},
      {"Wenner Array",
       1,
       kToolbarElectrodeArrays,
       true,
       {kCmdShiftSegments, kCmdViewBostick, kCmdSingleIterationResistivityOnly},
       {kCmdViewModelOnData, kCmdEstimateLayeredModel}},
      {"Fixed Loop Radial H", 1, kToolbarElectrodeArrays, true, {kCmdShiftSegments}, {kCmdViewModelOnData}},
  };
  for (const Case& c : cases) {
    // Names the type and value count in any failure, since all cases share one test body.
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.values));
    const MenuPlan p = MenuPlanForDataType(Record(c.type, c.values));
    EXPECT_EQ(p.toolbar, c.toolbar);
    EXPECT_EQ(p.separatorAfterEquivalence, c.separator);
    // Membership test over the plan's removed list; order in that list is not checked.
    auto has = [&p](int id) {
      return std::find(p.removedItems.begin(), p.removedItems.end(), id) != p.removedItems.end();
    };
    for (int id : c.removed) EXPECT_TRUE(has(id)) << id;
    for (int id : c.kept) EXPECT_FALSE(has(id)) << id;
  }
}

// Each test gets a fresh scripted main window with the main menu, so the menu and toolbar queries
// below read a real rebuilt bar.
class MenusOnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    // Startup defaults are set here and again in TearDown, so a size changed by a test does not
    // carry into the next one.
    SetStartupDefaults(1000, 800);
    KitWindowSpec layout;
    layout.menu = kMenuMain;
    layout.width = 500;
    layout.height = 400;
    // A nonzero result from WindowOpen aborts the test before any menu query runs against a
    // missing window.
    ASSERT_EQ(WindowOpen(layout), 0);
  }
  void TearDown() override {
    // The script session ends before the window closes, the reverse of the order in SetUp.
    KitScriptEnd();
    KitWindowClose();
    SetStartupDefaults(1000, 800);
  }
  static std::vector<int> Items() { return KitScriptMenuItems(kKitMainWindow); }
  // The item after `id` in menu order.
  static int After(int id) {
    const std::vector<int> items = Items();
    auto it = std::find(items.begin(), items.end(), id);
    return (it == items.end() || it + 1 == items.end()) ? 0 : *(it + 1);
  }
};

TEST_F(MenusOnWindowTest, RebuildStartsFromTheFullMenuAndPlacesTheSeparator) {
  // Vertical Coplanar with 2 values takes the MaxMin toolbar and no separator after Equivalence,
  // matching the Vertical Coaxial row of the plan table.
  BuildMenuForDataType(Record("Vertical Coplanar", 2), 0);
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kToolbarMaxMin);
  EXPECT_NE(After(kCmdViewEquivalence), kMenuSeparator);  // no separator after Equivalence
  // After DeleteMenuItems, the state query gives -1 for New TEM Sounding. The checks after the
  // next build expect it and the other TEM items back, so the rebuild cannot start from the
  // reduced bar.
  DeleteMenuItems();
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdNewTemSounding, kKitItemEnabled), -1);

  BuildMenuForDataType(Record("Central Loop TEM", 1), 0);
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kToolbarTem);
  EXPECT_EQ(After(kCmdViewEquivalence), kMenuSeparator);
  for (int id :
       {kCmdImportTemData, kCmdImportTemFile, kCmdNewTemSounding, kCmdViewVoltage, kCmdViewLinearTime})
    EXPECT_NE(KitScriptMenuState(kKitMainWindow, id, kKitItemEnabled), -1) << id;
  // The zeros in the expected list sit between button groups, so the comparison checks the gaps as
  // well as the order and the count of buttons.
  const std::vector<int> buttons = KitScriptToolbarButtons(kKitMainWindow);
  const std::vector<int> expected = {kCmdNewSoundingPopup,
                                     kCmdNewModel,
                                     0,
                                     kCmdOpen,
                                     kCmdImportPopup,
                                     kCmdSave,
                                     kCmdPrint,
                                     0,
                                     kCmdEditData,
                                     kCmdEditModel,
                                     0,
                                     kCmdZoom,
                                     kCmdUnzoom,
                                     0,
                                     kCmdViewLayered,
                                     kCmdViewSmooth,
                                     kCmdViewEquivalence,
                                     0,
                                     kCmdViewVoltage,
                                     kCmdViewLinearTime,
                                     kCmdViewProperties,
                                     0,
                                     kCmdForward,
                                     kCmdSingleIteration,
                                     kCmdMultipleIterations,
                                     kCmdAnalyzeEquivalence,
                                     0,
                                     kCmdEstimateSmoothModel,
                                     0,
                                     kCmdHelpContents};
  EXPECT_EQ(buttons, expected);
}

// Sets two contradictory flag pairs before the update to check that UpdateViewMenuStates repairs
// them and not only copies them into check marks.
TEST_F(MenusOnWindowTest, ViewStatesFollowTheFlagsAndKeepTheirRules) {
  SoundingRecord s = Record("Central Loop TEM", 1);
  SoundingRecord sm;
  // The Occam check mark is read from the second record's model flag, not from the sounding's own
  // record.
  sm.M.OccamFlag = true;
  s.InversionValid = false;
  BuildMenuForDataType(s, 0);
  ViewFlags.LinearTimeScale = true;  // linear time without the voltage view
  ViewFlags.ShowVoltage = false;
  ViewFlags.LGRIDND = true;  // minor grid without the major grid
  ViewFlags.LGRIDJD = false;
  UpdateViewMenuStates(s, sm);
  // Linear time needs the voltage view, so the update turns ShowVoltage on instead of clearing
  // linear time; both items end checked.
  EXPECT_TRUE(static_cast<bool>(ViewFlags.ShowVoltage));
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdViewVoltage, kKitItemChecked), 1);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdViewLinearTime, kKitItemChecked), 1);
  // Likewise the minor grid needs the major grid: LGRIDJD is forced true and both grid items are
  // checked.
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDJD));
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdGridMajorData, kKitItemChecked), 1);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdGridMinorData, kKitItemChecked), 1);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdOccamsInversion, kKitItemChecked), 1);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdAnalyzeEquivalence, kKitItemEnabled), 0);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdViewLayered, kKitItemChecked), 1);

  s.InversionValid = true;
  // Only InversionValid changed since the last call, so the enabled state of Analyze Equivalence
  // going from 0 to 1 is due to that flag alone.
  UpdateViewMenuStates(s, sm);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdAnalyzeEquivalence, kKitItemEnabled), 1);
}

}  // namespace
