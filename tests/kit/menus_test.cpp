// Menus and toolbars: building from resources, item states, insert and delete,
// hints and tooltips, floating menus, and the command messages they send.

#include <gtest/gtest.h>

#include "kit/kit_menu.h"
#include "kit_fixture.h"

namespace {

using MenusTest = KitTest;

TEST_F(MenusTest, MenuBarFollowsTheResourceWithHints) {
  OpenMain();
  EXPECT_EQ(KitScriptMenuItems(kKitMainWindow),
            (std::vector<int>{41001, 41002, 41003, kMenuSeparator, 41009, 41012, 41024}));
  EXPECT_EQ(KitScriptMenuText(kKitMainWindow, 41009), "E&xit");
  EXPECT_EQ(KitScriptMenuHint(kKitMainWindow, 41003), "Open binary file");
}

TEST_F(MenusTest, StatesOfItemsAndToolbarButtons) {
  OpenMain();
  WMenuToolbar(kTestToolbar, kKitMainWindow, 1);
  EXPECT_EQ(WMenuGetState(41024, kKitItemChecked), 0);
  WMenuSetState(41024, kKitItemChecked, 1);
  WMenuSetState(41003, kKitItemEnabled, 0);
  EXPECT_EQ(WMenuGetState(41024, kKitItemChecked), 1);
  EXPECT_EQ(WMenuGetState(41003, kKitItemEnabled), 0);
  EXPECT_EQ(WMenuGetState(49999, kKitItemEnabled), -1);
  WMenuSetState(49999, kKitItemEnabled, 0);  // absent: ignored
  // A disabled item sends nothing; an enabled one sends its command.
  KitScriptUserMenu(kKitMainWindow, 41003);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  KitScriptUserMenu(kKitMainWindow, 41024);
  const KitMessage m = Next(kKitMenuSelect);
  EXPECT_EQ(m.value1, 41024);
  EXPECT_EQ(m.win, kKitMainWindow);
}

TEST_F(MenusTest, InsertDeleteAndRebuild) {
  OpenMain();
  WMenuItemInsert(41012, kKitInsertSeparator);
  WMenuItemDelete(41002);
  WMenuItemDelete(41002);  // gone already: ignored
  EXPECT_EQ(KitScriptMenuItems(kKitMainWindow),
            (std::vector<int>{41001, 41003, kMenuSeparator, 41009, 41012, kMenuSeparator, 41024}));
  WMenuSetState(41012, kKitItemChecked, 1);
  WMenu(kTestMenu);  // a rebuild brings back what was removed, unchecked
  EXPECT_EQ(KitScriptMenuItems(kKitMainWindow),
            (std::vector<int>{41001, 41002, 41003, kMenuSeparator, 41009, 41012, 41024}));
  EXPECT_EQ(WMenuGetState(41012, kKitItemChecked), 0);
}

TEST_F(MenusTest, ToolbarButtonsSeparatorsAndTooltips) {
  OpenMain();
  WMenuToolbar(kTestToolbar, kKitMainWindow, 1);
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kTestToolbar);
  EXPECT_EQ(KitScriptToolbarButtons(kKitMainWindow), (std::vector<int>{41001, 41003, 0, 41024}));
  EXPECT_EQ(KitScriptToolbarTooltip(kKitMainWindow, 41024), "Zoom / Graphical Model Edit");
  WMenuToolbar(kTestToolbar, kKitMainWindow, 0);
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), 0);
  EXPECT_TRUE(KitScriptToolbarButtons(kKitMainWindow).empty());
}

TEST_F(MenusTest, FloatingMenuChoiceArrivesAsACommand) {
  OpenMain();
  KitScriptAnswerFloatingMenu(41099);
  WMenuFloating(kTestFloatingMenu, 5000, 2500, 0);
  const KitMessage m = Next(kKitMenuSelect);
  EXPECT_EQ(m.value1, 41099);
  WMenuFloating(kTestFloatingMenu, 100, 200, 0);  // no answer: nothing chosen
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  ASSERT_EQ(KitScriptFloatingMenus().size(), 2u);
  EXPECT_EQ(KitScriptFloatingMenus()[1].x, 100);
  EXPECT_EQ(KitScriptFloatingMenus()[1].chosen, 0);
}

}  // namespace
