// Menus and toolbars: building from resources, item states, insert and delete,
// hints and tooltips, floating menus, and the command messages they send.

#include <gtest/gtest.h>

#include "kit/kit_menu.h"
#include "kit_fixture.h"
#include "resources/toolbars_shell_ids.h"

namespace {

using MenusTest = KitTest;

// The menu bar lists the resource's items in order, with kMenuSeparator in fourth place; an item's
// text keeps the ampersand before its key letter, and its hint is read back by command id.
TEST_F(MenusTest, MenuBarFollowsTheResourceWithHints) {
  OpenMain();
  EXPECT_EQ(KitScriptMenuItems(kKitMainWindow),
            (std::vector<int>{kTestCmdDcSounding, kTestCmdTemSounding, kTestCmdOpen, kMenuSeparator,
                              kTestCmdExit, kTestCmdEquivalence, kTestCmdZoom}));
  EXPECT_EQ(KitScriptMenuText(kKitMainWindow, kTestCmdExit), "E&xit");
  EXPECT_EQ(KitScriptMenuHint(kKitMainWindow, kTestCmdOpen), "Open binary file");
}

// The main window's default size on a 1280 x 768 screen is 768 pixels wide.
TEST_F(MenusTest, EveryButtonOfEveryProgramToolbarIsShownAtTheDefaultWidth) {
  // 768 by 461 is the default size named above; each listed toolbar must show all of its buttons
  // at that width.
  OpenMain(768, 461);
  for (int toolbar :
       {kToolbarElectrodeArrays, kToolbarMaxMin, kToolbarMt, kToolbarTem, kToolbarEmConductivity}) {
    SCOPED_TRACE(toolbar);
    // Passing 1 shows the toolbar in the main window, and the button list read next is checked
    // against it.
    WMenuToolbar(toolbar, kKitMainWindow, 1);
    const std::vector<int> buttons = KitScriptToolbarButtons(kKitMainWindow);
    ASSERT_GT(buttons.size(), 20u);
    for (int id : buttons) {
      // An id of 0 is a separator, as the test toolbar's list below shows, so it has no shown
      // state to check.
      if (id != 0) {
        EXPECT_TRUE(KitScriptToolbarButtonShown(kKitMainWindow, id)) << "button " << id;
      }
    }
  }
  // Narrower than the buttons need: the last ones go to the overflow.
  KitScriptUserResizeDrawingArea(kKitMainWindow, 300, 400);
  // At 300 wide, the last button of the last toolbar shown, kToolbarEmConductivity, is no longer
  // shown.
  EXPECT_FALSE(KitScriptToolbarButtonShown(kKitMainWindow, KitScriptToolbarButtons(kKitMainWindow).back()));
}

TEST_F(MenusTest, StatesOfItemsAndToolbarButtons) {
  OpenMain();
  WMenuToolbar(kTestToolbar, kKitMainWindow, 1);
  // Items start unchecked; setting the check on kTestCmdZoom and clearing the enable on
  // kTestCmdOpen are both read back below.
  EXPECT_EQ(WMenuGetState(kTestCmdZoom, kKitItemChecked), 0);
  WMenuSetState(kTestCmdZoom, kKitItemChecked, 1);
  WMenuSetState(kTestCmdOpen, kKitItemEnabled, 0);
  EXPECT_EQ(WMenuGetState(kTestCmdZoom, kKitItemChecked), 1);
  EXPECT_EQ(WMenuGetState(kTestCmdOpen, kKitItemEnabled), 0);
  // A command that is in neither the menu nor the toolbar gives -1, which keeps it apart from a
  // state of 0.
  EXPECT_EQ(WMenuGetState(kTestNoSuchCommand, kKitItemEnabled), -1);
  WMenuSetState(kTestNoSuchCommand, kKitItemEnabled, 0);  // absent: ignored
  // A disabled item sends nothing; an enabled one sends its command.
  KitScriptUserMenu(kKitMainWindow, kTestCmdOpen);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  KitScriptUserMenu(kKitMainWindow, kTestCmdZoom);
  const KitMessage m = Next(kKitMenuSelect);
  EXPECT_EQ(m.value1, kTestCmdZoom);
  EXPECT_EQ(m.win, kKitMainWindow);
}

TEST_F(MenusTest, InsertDeleteAndRebuild) {
  OpenMain();
  // The expected list shows the separator placed after kTestCmdEquivalence; the second delete of
  // kTestCmdTemSounding changes nothing.
  WMenuItemInsert(kTestCmdEquivalence, kKitInsertSeparator);
  WMenuItemDelete(kTestCmdTemSounding);
  WMenuItemDelete(kTestCmdTemSounding);  // gone already: ignored
  EXPECT_EQ(KitScriptMenuItems(kKitMainWindow),
            (std::vector<int>{kTestCmdDcSounding, kTestCmdOpen, kMenuSeparator, kTestCmdExit,
                              kTestCmdEquivalence, kMenuSeparator, kTestCmdZoom}));
  WMenuSetState(kTestCmdEquivalence, kKitItemChecked, 1);
  // Rebuilding from kTestMenu restores the resource's list exactly, dropping the inserted
  // separator and the check set just before.
  WMenu(kTestMenu);  // a rebuild brings back what was removed, unchecked
  EXPECT_EQ(KitScriptMenuItems(kKitMainWindow),
            (std::vector<int>{kTestCmdDcSounding, kTestCmdTemSounding, kTestCmdOpen, kMenuSeparator,
                              kTestCmdExit, kTestCmdEquivalence, kTestCmdZoom}));
  EXPECT_EQ(WMenuGetState(kTestCmdEquivalence, kKitItemChecked), 0);
}

TEST_F(MenusTest, ToolbarButtonsSeparatorsAndTooltips) {
  OpenMain();
  WMenuToolbar(kTestToolbar, kKitMainWindow, 1);
  // KitMenuToolbar reports the toolbar shown in the window, and 0 once it is hidden.
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kTestToolbar);
  // The 0 between kTestCmdOpen and kTestCmdZoom is the toolbar's separator.
  EXPECT_EQ(KitScriptToolbarButtons(kKitMainWindow),
            (std::vector<int>{kTestCmdDcSounding, kTestCmdOpen, 0, kTestCmdZoom}));
  EXPECT_EQ(KitScriptToolbarTooltip(kKitMainWindow, kTestCmdZoom), "Zoom / Graphical Model Edit");
  WMenuToolbar(kTestToolbar, kKitMainWindow, 0);
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), 0);
  EXPECT_TRUE(KitScriptToolbarButtons(kKitMainWindow).empty());
}

TEST_F(MenusTest, FloatingMenuChoiceArrivesAsACommand) {
  OpenMain();
  // The scripted answer serves only the next floating menu, so the second WMenuFloating records
  // chosen 0 and queues no message; both menus are still recorded with their positions.
  KitScriptAnswerFloatingMenu(kTestCmdFixResistivity);
  WMenuFloating(kTestFloatingMenu, 5000, 2500, 0);
  const KitMessage m = Next(kKitMenuSelect);
  EXPECT_EQ(m.value1, kTestCmdFixResistivity);
  WMenuFloating(kTestFloatingMenu, 100, 200, 0);  // no answer: nothing chosen
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  ASSERT_EQ(KitScriptFloatingMenus().size(), 2u);
  EXPECT_EQ(KitScriptFloatingMenus()[1].x, 100);
  EXPECT_EQ(KitScriptFloatingMenus()[1].chosen, 0);
}

}  // namespace
