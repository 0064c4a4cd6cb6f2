// Windows: opening, placement and the information codes the shell relies on,
// the seven-part status bar, title, child windows and cursor shapes.

#include <gtest/gtest.h>

#include <numeric>

#include "kit/kit_menu.h"
#include "kit_fixture.h"
#include "resources/status_bar_parts.h"

namespace {

using WindowsTest = KitTest;

TEST_F(WindowsTest, PlacementGivesTheClientHeightAskedFor) {
  OpenMain(640, 420);
  EXPECT_EQ(KitInfoWindow(kKitWindowWidth), 640);
  EXPECT_EQ(KitInfoWindow(kKitWindowHeight), 420);
  EXPECT_EQ(KitInfoWindow(kKitWindowState), kKitWinNormal);
  KitWindowPlacement(700, 450, 60, 50, kKitWinNormal);
  EXPECT_EQ(KitInfoWindow(kKitWindowWidth), 700);
  EXPECT_EQ(KitInfoWindow(kKitWindowHeight), 450);
  EXPECT_EQ(KitInfoWindow(kKitWindowX), 60);
  EXPECT_EQ(KitInfoWindow(kKitWindowY), 50);
  KitWindowPlacement(700, 450, 60, 50, kKitWinMaximised);
  EXPECT_EQ(KitInfoWindow(kKitWindowState), kKitWinMaximised);
  KitWindowPlacement(0, 0, -1, -1, kKitWinNormal);  // sizes < 1 and positions -1 keep what there is
  EXPECT_EQ(KitInfoWindow(kKitWindowState), kKitWinNormal);
  EXPECT_EQ(KitInfoWindow(kKitWindowWidth), 700);
  EXPECT_EQ(KitInfoWindow(kKitWindowHeight), 450);
}

TEST_F(WindowsTest, ToolbarHeightRecordedAtStartUpComesBackAtShutDown) {
  // Start-up: the height after placement, then the toolbar; shut-down adds the
  // difference back, so the next start opens at the same height.
  OpenMain(640, 420);
  const int heightBefore = KitInfoWindow(kKitWindowHeight);
  WMenuToolbar(kTestToolbar, kKitMainWindow, 1);
  const int frameHeightDelta = heightBefore - KitInfoWindow(kKitWindowHeight);
  EXPECT_GT(frameHeightDelta, 0);
  EXPECT_EQ(KitInfoWindow(kKitWindowHeight) + frameHeightDelta, 420);
  EXPECT_EQ(KitInfoWindow(kKitWindowWidth), 640);
}

TEST_F(WindowsTest, StatusBarKeepsTheProportionsAndDropsTrailingBlanks) {
  OpenMain(1000, 400);
  ASSERT_EQ(KitScriptStatusBarParts(kKitMainWindow), kStatusPartCount);
  const std::vector<int> widths = KitScriptStatusBarWidths(kKitMainWindow);
  ASSERT_EQ(widths.size(), std::size_t{kStatusPartCount});
  const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
  const double expected[] = {12, 12, 15, 20, 15, 12, 12};
  for (int i = 0; i < kStatusPartCount; ++i)
    EXPECT_NEAR(widths[i] / total, expected[i] / 98.0, 0.01) << "part " << i + 1;
  KitStatusBarText(kStatusPartPoints, "  25 Points         ");
  KitStatusBarText(kStatusPartLayeredMisfit, "                    ");
  KitStatusBarText(kStatusPartCount + 1, "no such part");
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartPoints), "  25 Points");
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit), "");
}

TEST_F(WindowsTest, TitleDropsTrailingBlanksOfTheWholeText) {
  OpenMain();
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow), "Main");
  WindowTitle("Vostrane 1-D Sounding Inversion [Default Data            ]  ");
  EXPECT_EQ(KitScriptWindowTitle(kKitMainWindow),
            "Vostrane 1-D Sounding Inversion [Default Data            ]");
}

TEST_F(WindowsTest, ChildWindowsHaveTheirOwnHandleMenuAndCloseRequest) {
  OpenMain();
  KitWindowSpec layout;
  layout.width = 300;
  layout.height = 200;
  layout.menu = kTestMenu;
  layout.title = "Vostrane Limited Well Log Processing";
  const int child = WindowOpenChild(layout);
  EXPECT_GT(child, 0);
  EXPECT_EQ(KitSelectedWindow(), child);
  EXPECT_EQ(KitInfoWindow(kKitWindowHeight), 200);
  WMenuSetState(kTestCmdZoom, kKitItemChecked, 1);
  EXPECT_EQ(KitScriptMenuState(child, kTestCmdZoom, kKitItemChecked), 1);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kTestCmdZoom, kKitItemChecked), 0);
  KitScriptUserClose(child);
  EXPECT_EQ(Next(kKitCloseRequest).win, child);
  WindowCloseChild(child);
  EXPECT_FALSE(KitWindowIsOpen(child));
  EXPECT_EQ(KitSelectedWindow(), kKitMainWindow);
  const int second = WindowOpenChild(layout);
  EXPECT_GT(second, child);  // a handle is never given twice
}

TEST_F(WindowsTest, CursorShapesTheProgramUses) {
  OpenMain();
  for (int shape :
       {kKitCursorBusy, kKitCursorCrossHair, kKitCursorNorthSouth, kKitCursorWestEast, kKitCursorArrow}) {
    WCursorShape(shape);
    EXPECT_EQ(KitScriptCursor(), shape);
  }
  WCursorShape(5);  // no such shape
  EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);
}

}  // namespace
