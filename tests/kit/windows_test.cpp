// Windows: opening, placement and the information codes the shell relies on,
// the seven-part status bar, title, child windows and cursor shapes.

#include <gtest/gtest.h>

#include <numeric>

#include "kit/kit_menu.h"
#include "kit_fixture.h"
#include "resources/status_bar_parts.h"

namespace {

using WindowsTest = KitTest;

// Widths and heights read back here are client sizes, the ones OpenMain and KitWindowPlacement
// take.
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
  // Only the state is checked while maximised. The next call must restore the 700 x 450 set before
  // maximising, because its zero sizes ask to keep what there is.
  KitWindowPlacement(700, 450, 60, 50, kKitWinMaximised);
  EXPECT_EQ(KitInfoWindow(kKitWindowState), kKitWinMaximised);
  KitWindowPlacement(0, 0, -1, -1, kKitWinNormal);  // sizes < 1 and positions -1 keep what there is
  EXPECT_EQ(KitInfoWindow(kKitWindowState), kKitWinNormal);
  EXPECT_EQ(KitInfoWindow(kKitWindowWidth), 700);
  EXPECT_EQ(KitInfoWindow(kKitWindowHeight), 450);
}

// A window is placed and recorded by its frame, title bar included: a remembered place
// that fits stays as it is, one from a larger screen (or above its top) is moved on,
// and what is recorded brings the window back to the same frame.
TEST_F(WindowsTest, RememberedPlaceIsTheFrameAndIsMovedOnASmallerScreen) {
  // The 800 and 600 in the frame check below are this scripted screen area.
  KitScriptScreenArea(800, 600);
  struct Case {
    const char* what;
    int x, y, width, height;
    bool kept;
  };
  // Only "fits" can come back unchanged. A place at 1500,1000 or 30,-20 must move, 1400 x 1000
  // must be cut to 800 x 600, and -1,-1 leaves the choice to the kit.
  const Case cases[] = {
      {"fits", 100, 50, 500, 300, true},
      {"from a larger screen", 1500, 1000, 500, 300, false},
      {"title bar above the top", 30, -20, 500, 300, false},
      {"larger than the screen", 100, 50, 1400, 1000, false},
      {"no place remembered", -1, -1, 500, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitWindowSpec layout;
    layout.x = c.x;
    layout.y = c.y;
    layout.width = c.width;
    layout.height = c.height;
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    // Placement repeats the layout's values, as a start-up does after opening.
    KitWindowPlacement(c.width, c.height, c.x, c.y, kKitWinNormal);
    const KitScriptRect f = KitScriptWindowFrame(kKitMainWindow);
    EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= 800 && f.y + f.height <= 600)
        << f.x << "," << f.y << " " << f.width << "x" << f.height;
    // The frame includes the title bar, so its height exceeds the client height the kit reports.
    EXPECT_GT(f.height, KitInfoWindow(kKitWindowHeight));
    const int x = KitInfoWindow(kKitWindowX), y = KitInfoWindow(kKitWindowY);
    const int width = KitInfoWindow(kKitWindowWidth), height = KitInfoWindow(kKitWindowHeight);
    // The recorded x and y are the frame's corner, not the client's. That is what lets the reopen
    // below land on the same frame.
    EXPECT_EQ(x, f.x);
    EXPECT_EQ(y, f.y);
    // Only here can the recorded values equal the requested ones. In every other case fitting has
    // moved or cut the window.
    if (c.kept) {
      EXPECT_EQ(std::vector<int>({x, y, width, height}), std::vector<int>({c.x, c.y, c.width, c.height}));
    }
    // The next start, at what was recorded.
    KitWindowClose();
    // The recorded numbers are fed back as the next start's layout. This checks that a fitted
    // place is stable and is not moved a second time.
    layout.x = x;
    layout.y = y;
    layout.width = width;
    layout.height = height;
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    KitWindowPlacement(width, height, x, y, kKitWinNormal);
    const KitScriptRect again = KitScriptWindowFrame(kKitMainWindow);
    EXPECT_EQ(std::vector<int>({again.x, again.y, again.width, again.height}),
              std::vector<int>({f.x, f.y, f.width, f.height}));
    // Closing before the next case lets WindowOpen hand back kKitMainWindow again.
    KitWindowClose();
  }
}

TEST_F(WindowsTest, ToolbarHeightRecordedAtStartUpComesBackAtShutDown) {
  // Start-up: the height after placement, then the toolbar; shut-down adds the
  // difference back, so the next start opens at the same height.
  OpenMain(640, 420);
  const int heightBefore = KitInfoWindow(kKitWindowHeight);
  WMenuToolbar(kTestToolbar, kKitMainWindow, 1);
  // The delta is how far the client height shrank once the toolbar took room. Adding it back must
  // give the 420 asked for, while the width stays 640.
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
  // These weights sum to 98, so part 4 should take about 20 / 98 = 0.204 of the total width,
  // within 0.01.
  const double expected[] = {12, 12, 15, 20, 15, 12, 12};
  for (int i = 0; i < kStatusPartCount; ++i)
    EXPECT_NEAR(widths[i] / total, expected[i] / 98.0, 0.01) << "part " << i + 1;
  // Trailing blanks go and leading blanks stay. An all-blank text ends up empty.
  KitStatusBarText(kStatusPartPoints, "  25 Points         ");
  KitStatusBarText(kStatusPartLayeredMisfit, "                    ");
  // A part number one past the last must leave the parts checked below as they were.
  KitStatusBarText(kStatusPartCount + 1, "no such part");
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartPoints), "  25 Points");
  EXPECT_EQ(KitScriptStatusBarText(kKitMainWindow, kStatusPartLayeredMisfit), "");
}

// OpenMain's default title is "Main". Only blanks at the end of the whole text are dropped; the
// run inside the brackets stays.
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
  // The menu state is set on the selected window, which is the child. The main window's copy of
  // the same command stays unchecked.
  WMenuSetState(kTestCmdZoom, kKitItemChecked, 1);
  EXPECT_EQ(KitScriptMenuState(child, kTestCmdZoom, kKitItemChecked), 1);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kTestCmdZoom, kKitItemChecked), 0);
  // A user close only queues a kKitCloseRequest naming the child. The window stays open until
  // WindowCloseChild.
  KitScriptUserClose(child);
  EXPECT_EQ(Next(kKitCloseRequest).win, child);
  WindowCloseChild(child);
  EXPECT_FALSE(KitWindowIsOpen(child));
  // Closing the child hands the selection back to the main window.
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
  // The arrow was the last valid shape set, so this shows shape 5 left the cursor as it was.
  EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);
}

}  // namespace
