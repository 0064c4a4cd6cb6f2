// Menus and toolbar by data type: the plan per type, the rebuilt menu bar, and
// the check marks and flag rules of UpdateViewMenuStates.

#include "shell/menus_by_type.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/settings_records.h"
#include "kit/kit_menu.h"
#include "kit/kit_script.h"
#include "resources/resource_types.h"
#include "shell/view_flags.h"

namespace {

SoundingRecord Record(const char* type, int valueCount) {
  SoundingRecord r;
  r.D.H.DataType = type;
  r.D.H.ValueCount = valueCount;
  return r;
}

TEST(MenuPlanTest, ToolbarSeparatorAndRemovedItemsByType) {
  const std::vector<int> partial = {40089, 40091, 40092, 40093};
  struct Case {
    const char* type;
    int values;
    int toolbar;
    bool separator;
    std::vector<int> removed;
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"Magnetotelluric Data",
       2,
       30103,
       true,
       {40001, 40042, 40027, 40071, 40072, 40089},
       {30106, 40061, 40050}},
      {"EM Conductivity Data", 2, 30105, true, {40001, 30106, 40061, 40050, 40071, 40072}, {40042, 40027}},
      {"Fixed Loop TEM", 1, 30104, true, {40001, 30106, 40042, 40027, 40089}, {40071, 40072}},
      {"Vertical Coaxial", 2, 30102, false, {40001, 40042, 40027, 40071, 40072, 40093}, {40013}},
      {"Schlumberger Array",
       1,
       30101,
       true,
       {30106, 40061, 40050, 40071, 40072, 40089, 40093},
       {40001, 40042}},
      {"Schlumberger Array", 2, 30101, true, {30106, 40071}, {40001, 40089, 40091, 40092, 40093}},
      {"Wenner Array", 1, 30101, true, {40001, 30106, 40089}, {40042, 40027}},
      {"Fixed Loop Radial H", 1, 30101, true, {40001}, {40042}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.values));
    const MenuPlan p = MenuPlanForDataType(Record(c.type, c.values));
    EXPECT_EQ(p.toolbar, c.toolbar);
    EXPECT_EQ(p.separatorAfterEquivalence, c.separator);
    auto has = [&p](int id) {
      return std::find(p.removedItems.begin(), p.removedItems.end(), id) != p.removedItems.end();
    };
    for (int id : c.removed) EXPECT_TRUE(has(id)) << id;
    for (int id : c.kept) EXPECT_FALSE(has(id)) << id;
  }
}

class MenusOnWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    SetStartupDefaults(1000, 800);
    KitWindowSpec layout;
    layout.menu = 30006;
    layout.width = 500;
    layout.height = 400;
    ASSERT_EQ(WindowOpen(layout), 0);
  }
  void TearDown() override {
    KitScriptEnd();
    KitWindowClose();
    SetStartupDefaults(1000, 800);
  }
  static std::vector<int> Items() { return KitScriptMenuItems(0); }
  // The item after `id` in menu order.
  static int After(int id) {
    const std::vector<int> items = Items();
    auto it = std::find(items.begin(), items.end(), id);
    return (it == items.end() || it + 1 == items.end()) ? 0 : *(it + 1);
  }
};

TEST_F(MenusOnWindowTest, RebuildStartsFromTheFullMenuAndPlacesTheSeparator) {
  BuildMenuForDataType(Record("Vertical Coplanar", 2), 0);
  EXPECT_EQ(KitMenuToolbar(0), 30102);
  EXPECT_NE(After(40012), kMenuSeparator);  // no separator after Equivalence
  DeleteMenuItems();
  EXPECT_EQ(KitScriptMenuState(0, 40073, 1), -1);

  BuildMenuForDataType(Record("Central Loop TEM", 1), 0);
  EXPECT_EQ(KitMenuToolbar(0), 30104);
  EXPECT_EQ(After(40012), kMenuSeparator);
  for (int id : {40086, 40087, 40073, 40071, 40072}) EXPECT_NE(KitScriptMenuState(0, id, 1), -1) << id;
  const std::vector<int> buttons = KitScriptToolbarButtons(0);
  const std::vector<int> expected = {40032, 40034, 0,     40028, 40033, 40020, 40022, 0,     40044, 40045,
                                     0,     40024, 40025, 0,     40026, 40019, 40012, 0,     40071, 40072,
                                     40060, 0,     40005, 40010, 40011, 40004, 0,     40013, 0,     40057};
  EXPECT_EQ(buttons, expected);
}

TEST_F(MenusOnWindowTest, ViewStatesFollowTheFlagsAndKeepTheirRules) {
  SoundingRecord s = Record("Central Loop TEM", 1);
  SoundingRecord sm;
  sm.M.OccamFlag = true;
  s.InversionValid = false;
  BuildMenuForDataType(s, 0);
  ViewFlags.LinearTimeScale = true;  // linear time without the voltage view
  ViewFlags.ShowVoltage = false;
  ViewFlags.LGRIDND = true;  // minor grid without the major grid
  ViewFlags.LGRIDJD = false;
  UpdateViewMenuStates(s, sm);
  EXPECT_TRUE(static_cast<bool>(ViewFlags.ShowVoltage));
  EXPECT_EQ(KitScriptMenuState(0, 40071, 2), 1);
  EXPECT_EQ(KitScriptMenuState(0, 40072, 2), 1);
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDJD));
  EXPECT_EQ(KitScriptMenuState(0, 40053, 2), 1);
  EXPECT_EQ(KitScriptMenuState(0, 40054, 2), 1);
  EXPECT_EQ(KitScriptMenuState(0, 40014, 2), 1);
  EXPECT_EQ(KitScriptMenuState(0, 40004, 1), 0);
  EXPECT_EQ(KitScriptMenuState(0, 40026, 2), 1);

  s.InversionValid = true;
  UpdateViewMenuStates(s, sm);
  EXPECT_EQ(KitScriptMenuState(0, 40004, 1), 1);
}

}  // namespace
