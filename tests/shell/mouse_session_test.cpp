// The mouse on the real main window, driven through the kit's script: a layer
// drag with one forward run at the release, floating menus (mask, fix) and
// their dismissal, the point box on a click, the click and hover times, and a
// box zoom with Unzoom; exclusive-or drawing that leaves the window exactly as
// a full redraw draws it; bad positions and stale indices that change nothing.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graph_frame.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/menus_shell_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;

struct Pos {
  int x, y;
};

// The window position of data value (vx, vy) on frame f.
Pos At(float vx, float vy, const GraphFrame& f) {
  return {static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(vx, f)))),
          static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(vy, f))))};
}

class MouseSessionTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  static void Mouse(int type, int button, Pos p, int time) {
    KitScriptMouse(type, button, p.x, p.y, time);
    ASSERT_TRUE(MainRunQueuedMessages());
    if (type == kKitMouseButUp) ExpectCurrentSynthetics();
  }
  // Hover, press, release: a click of `button` lasting `ms`.
  static void Click(int button, Pos p, int ms = 50) {
    Mouse(kKitMouseMove, 0, p, 1000);
    Mouse(kKitMouseButDown, button, p, 2000);
    Mouse(kKitMouseButUp, button, p, 2000 + ms);
  }
  static float BottomOf(int k) {
    const LayerModel& m = Shell().S.M;
    float z = 0;
    for (int b = 1; b <= k; ++b) z += m.PAR(m.LayerCount * m.ValuesPerLayer + b);
    return z;
  }
  static Pos Point(int i) {
    const SoundingRecord& s = Shell().S;
    return At(s.D.TIME(i, 1), s.D.VOLTS(i, 1), Shell().DataFrames[0]);
  }
  // The main window's image as it stands, and as a full redraw of the graphs
  // draws it (which replaces it).
  static std::vector<int> Image() { return KitImagePixels(kKitMainWindow); }
  static std::vector<int> FreshRedraw() {
    ShellStateRecord& sh = Shell();
    KitWindowSelect(kKitMainWindow);
    RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
    return Image();
  }
  static int DifferingPixels(const std::vector<int>& a, const std::vector<int>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (std::size_t k = 0; k < a.size(); ++k) n += a[k] != b[k] ? 1 : 0;
    return n;
  }
};

TEST_F(MouseSessionTest, DraggingALayerAndABoundaryRunsOneForwardModelAtTheRelease) {
  ShellStateRecord& sh = Shell();
  const int n = sh.S.M.LayerCount;
  const std::string fitBefore = Status(kStatusPartLayeredMisfit);
  shelltest::GiveResultArrays(sh.S);
  sh.S.InversionValid = true;
  const GraphFrame& f = sh.ModelFrames[0];
  const float mid = std::sqrt(BottomOf(3) * BottomOf(4));
  Mouse(kKitMouseMove, 0, At(15.0f, mid, f), 1000);
  EXPECT_EQ(sh.Pick.HoverHandle, 4);
  EXPECT_EQ(KitScriptCursor(), kKitCursorWestEast);  // west-east over a layer value
  Mouse(kKitMouseButDown, kKitLeftButton, At(15.0f, mid, f), 2000);
  Mouse(kKitMouseMove, kKitLeftButton, At(60.0f, mid, f), 2100);
  EXPECT_TRUE(static_cast<bool>(sh.Pick.ModelDragActive));
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));
  Mouse(kKitMouseMove, kKitLeftButton, At(100.0f, mid, f), 2200);
  Mouse(kKitMouseButUp, kKitLeftButton, At(100.0f, mid, f), 2300);
  EXPECT_NEAR(sh.S.M.PAR(4), 100.0f, 3.0f);
  EXPECT_FLOAT_EQ(sh.S.M.PAR(3), 15.0f);
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
  EXPECT_FALSE(static_cast<bool>(sh.S.EquivalenceValid));
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_NE(Status(kStatusPartLayeredMisfit), fitBefore);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.ModelDragActive));

  // The boundary between layers 3 and 4, now between 15 and 100 ohm-m.
  const float thickness3 = sh.S.M.PAR(n + 3), thickness4 = sh.S.M.PAR(n + 4);
  const float z3 = BottomOf(3), target = z3 + 0.5f * thickness4;
  Mouse(kKitMouseMove, 0, At(40.0f, z3, f), 3000);
  EXPECT_EQ(sh.Pick.HoverHandle, n + 3);
  EXPECT_EQ(KitScriptCursor(), kKitCursorNorthSouth);
  Mouse(kKitMouseButDown, kKitLeftButton, At(40.0f, z3, f), 4000);
  Mouse(kKitMouseMove, kKitLeftButton, At(40.0f, target, f), 4100);
  Mouse(kKitMouseButUp, kKitLeftButton, At(40.0f, target, f), 4200);
  EXPECT_NEAR(BottomOf(3), target, 0.05f * target);
  EXPECT_GT(sh.S.M.PAR(n + 3), thickness3);
  EXPECT_FLOAT_EQ(sh.S.M.PAR(n + 4), thickness4);  // the boundaries below move along
  EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
}

TEST_F(MouseSessionTest, MaskAPointFromItsMenuAndUnmaskIt) {
  ShellStateRecord& sh = Shell();
  KitScriptAnswerFloatingMenu(kCmdMaskPoint);
  Click(kKitRightButton, Point(7));
  ASSERT_FALSE(KitScriptFloatingMenus().empty());
  EXPECT_EQ(KitScriptFloatingMenus().back().menu, kMenuDataPoint);
  ASSERT_TRUE(MainRunQueuedMessages());
  for (int i = 1; i <= sh.S.D.H.PointCount; ++i) {
    for (int c = 1; c <= sh.S.D.H.ValueCount; ++c) {
      EXPECT_EQ(static_cast<bool>(sh.S.D.LMASK(i, c)), i == 7 && c == 1) << i << "," << c;
    }
  }
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  KitScriptAnswerFloatingMenu(kCmdUnmaskPoint);
  Click(kKitRightButton, Point(7));
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_FALSE(static_cast<bool>(sh.S.D.LMASK(7, 1)));
}

TEST_F(MouseSessionTest, FixFromTheLayerMenuAndADismissedMenuConsumesTheNextPress) {
  ShellStateRecord& sh = Shell();
  const GraphFrame& f = sh.ModelFrames[0];
  const Pos layer4 = At(15.0f, std::sqrt(BottomOf(3) * BottomOf(4)), f);
  KitScriptAnswerFloatingMenu(kCmdFixLayerResistivity);
  Click(kKitRightButton, layer4);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(KitScriptFloatingMenus().back().menu, kMenuLayer);
  EXPECT_TRUE(static_cast<bool>(sh.S.M.LFIX(4)));
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));
  EXPECT_EQ(sh.Pick.PopupHandle, 0);
  KitScriptAnswerFloatingMenu(kCmdFreeLayerResistivity);
  Click(kKitRightButton, layer4);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_FALSE(static_cast<bool>(sh.S.M.LFIX(4)));

  // Freeing a free layer still drops the inversion and equivalence results, which
  // the file holds: the document is changed, though no flag changed.
  sh.S.Saved = true;
  shelltest::GiveResultArrays(sh.S);
  sh.S.InversionValid = true;
  sh.S.EquivalenceValid = true;
  KitScriptAnswerFloatingMenu(kCmdFreeLayerResistivity);
  Click(kKitRightButton, layer4);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_FALSE(static_cast<bool>(sh.S.M.LFIX(4)));
  EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
  EXPECT_FALSE(static_cast<bool>(sh.S.EquivalenceValid));
  EXPECT_FALSE(static_cast<bool>(sh.S.Saved));

  // Dismissed without a choice: the next press over a handle grabs nothing.
  KitScriptAnswerFloatingMenu(0);
  Click(kKitRightButton, layer4);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(sh.Pick.PopupHandle, 4);
  const float before = sh.S.M.PAR(4);
  Mouse(kKitMouseButDown, kKitLeftButton, layer4, 5000);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.DragArmed));
  Mouse(kKitMouseMove, kKitLeftButton, At(100.0f, BottomOf(3) * 1.1f, f), 5100);
  Mouse(kKitMouseButUp, kKitLeftButton, layer4, 5200);
  EXPECT_FLOAT_EQ(sh.S.M.PAR(4), before);
}

TEST_F(MouseSessionTest, FixAndFreeABoundaryFromItsMenuChangeOnlyItsFlag) {
  ShellStateRecord& sh = Shell();
  const int n = sh.S.M.LayerCount;
  sh.S.M.PAR(4) = 100.0f;  // the boundary 3/4 can be grabbed once its layers differ
  sh.S.Saved = true;
  shelltest::GiveResultArrays(sh.S);
  sh.S.InversionValid = true;
  sh.S.EquivalenceValid = true;
  ASSERT_TRUE(MainRunQueuedMessages());
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const Pos boundary = At(40.0f, BottomOf(3), sh.ModelFrames[0]);

  KitScriptAnswerFloatingMenu(kCmdFixLayerThickness);
  Click(kKitRightButton, boundary);
  ASSERT_TRUE(MainRunQueuedMessages());
  ASSERT_FALSE(KitScriptFloatingMenus().empty());
  const KitScriptFloatingMenu menu = KitScriptFloatingMenus().back();
  EXPECT_EQ(menu.menu, kMenuBoundary);
  EXPECT_EQ(menu.x, boundary.x);
  EXPECT_EQ(menu.y, boundary.y);
  EXPECT_EQ(menu.chosen, kCmdFixLayerThickness);
  EXPECT_TRUE(static_cast<bool>(sh.S.M.LFIX(n + 3)));
  EXPECT_EQ(sh.Pick.PopupHandle, 0);
  // The flag, the results it makes stale and Saved; nothing else (no forward run).
  const std::string flagsCleared =
      "S.InversionValid: \"-1\" now \"0\"\nS.EquivalenceValid: \"-1\" now \"0\"\n"
      "S.Saved: \"-1\" now \"0\"";
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)),
            flagsCleared + "\nS.M.LFIX(" + std::to_string(n + 3) + ")");

  KitScriptAnswerFloatingMenu(kCmdFreeLayerThickness);
  Click(kKitRightButton, boundary);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(KitScriptFloatingMenus().back().menu, kMenuBoundary);
  EXPECT_FALSE(static_cast<bool>(sh.S.M.LFIX(n + 3)));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), flagsCleared);

  // A layer command on a boundary's menu (or the reverse) changes nothing.
  const recordsnap::Snapshot freed = DocumentSnapshot(sh);
  KitScriptAnswerFloatingMenu(kCmdFixLayerResistivity);
  Click(kKitRightButton, boundary);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(Changed(freed, DocumentSnapshot(sh)), "");
  EXPECT_EQ(sh.Pick.PopupHandle, 0);
}

TEST_F(MouseSessionTest, ADismissedBoundaryMenuConsumesTheNextPressOverAHandle) {
  ShellStateRecord& sh = Shell();
  const int n = sh.S.M.LayerCount;
  sh.S.M.PAR(4) = 100.0f;
  const GraphFrame& f = sh.ModelFrames[0];
  const Pos boundary = At(40.0f, BottomOf(3), f);
  KitScriptAnswerFloatingMenu(0);
  Click(kKitRightButton, boundary);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_EQ(KitScriptFloatingMenus().back().menu, kMenuBoundary);
  EXPECT_EQ(sh.Pick.PopupHandle, n + 3);
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  Mouse(kKitMouseButDown, kKitLeftButton, boundary, 5000);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.DragArmed));
  EXPECT_EQ(sh.Pick.GrabbedHandle, 0);
  EXPECT_EQ(sh.Pick.PopupHandle, 0);
  Mouse(kKitMouseMove, kKitLeftButton, At(40.0f, BottomOf(3) * 1.5f, f), 5100);
  Mouse(kKitMouseButUp, kKitLeftButton, At(40.0f, BottomOf(3) * 1.5f, f), 5200);
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  // The press after that one grabs the boundary again.
  Mouse(kKitMouseMove, 0, boundary, 6000);
  Mouse(kKitMouseButDown, kKitLeftButton, boundary, 6100);
  EXPECT_EQ(sh.Pick.GrabbedHandle, n + 3);
  EXPECT_TRUE(static_cast<bool>(sh.Pick.DragArmed));
  Mouse(kKitMouseButUp, kKitLeftButton, boundary, 6150);
}

// Right click, dismiss (Esc or a click elsewhere), right click: each click opens
// the menu of what lies under it, again and again, with or without a move in
// between, after a dismissed menu of another kind as well; nothing changes.
TEST_F(MouseSessionTest, EveryRightClickAfterADismissedMenuOpensTheMenuOfWhatIsUnder) {
  ShellStateRecord& sh = Shell();
  const int n = sh.S.M.LayerCount;
  sh.S.M.PAR(4) = 100.0f;  // the boundary 3/4 can be grabbed once its layers differ
  TakeSavedDocument();     // as its file holds it
  ASSERT_TRUE(MainRunQueuedMessages());
  const GraphFrame& f = sh.ModelFrames[0];
  const Pos layer4 = At(100.0f, std::sqrt(BottomOf(3) * BottomOf(4)), f);
  const Pos boundary = At(40.0f, BottomOf(3), f);
  const Pos point7 = Point(7);
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  struct Step {
    Pos at;
    bool move;  // a mouse move reaches the window before the press
    int menu;
  };
  const Step steps[] = {
      {layer4, true, kMenuLayer},       {layer4, false, kMenuLayer},      {layer4, false, kMenuLayer},
      {point7, true, kMenuDataPoint},   {point7, false, kMenuDataPoint},  {layer4, true, kMenuLayer},
      {boundary, false, kMenuBoundary}, {boundary, false, kMenuBoundary}, {point7, false, kMenuDataPoint},
      {layer4, false, kMenuLayer},      {boundary, true, kMenuBoundary},
  };
  int t = 10000;
  for (std::size_t k = 0; k < std::size(steps); ++k) {
    const Step& st = steps[k];
    SCOPED_TRACE(k);
    const std::size_t menus = KitScriptFloatingMenus().size();
    KitScriptAnswerFloatingMenu(0);
    if (st.move) Mouse(kKitMouseMove, 0, st.at, t);
    Mouse(kKitMouseButDown, kKitRightButton, st.at, t + 100);
    Mouse(kKitMouseButUp, kKitRightButton, st.at, t + 150);
    ASSERT_EQ(KitScriptFloatingMenus().size(), menus + 1);
    EXPECT_EQ(KitScriptFloatingMenus().back().menu, st.menu);
    t += 1000;
  }
  EXPECT_EQ(sh.Pick.PopupHandle, n + 3);
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  // A command chosen from the menu after such a run acts on the item clicked last.
  KitScriptAnswerFloatingMenu(kCmdFixLayerResistivity);
  Mouse(kKitMouseButDown, kKitRightButton, layer4, t);
  Mouse(kKitMouseButUp, kKitRightButton, layer4, t + 50);
  ASSERT_TRUE(MainRunQueuedMessages());
  EXPECT_TRUE(static_cast<bool>(sh.S.M.LFIX(4)));
  EXPECT_FALSE(static_cast<bool>(sh.S.M.LFIX(n + 3)));
}

// The cursor readout belongs to the axes it was read on: a change of sounding
// (to another type and back), a zoom or a resize blanks it until the mouse
// moves again.
TEST_F(MouseSessionTest, TheReadoutIsClearedWhenTheGraphsAreLaidOutAgain) {
  ShellStateRecord& sh = Shell();
  const std::string saved = (WorkDir() / "schlumberger.ZTB").string();
  KitScriptAnswerFileSelector(saved);
  ASSERT_TRUE(Command(kCmdSaveAs));
  const std::string usf = (WorkDir() / "em.usf").string();
  shelltest::WriteFile(
      usf,
      "//USF: Universal Sounding Format\n//SOUNDINGS: 1\n//END\n \n/ARRAY: EM Conductivity "
      "Data\n/SOUNDING_NAME: em\n/POINTS: 3\n/END\nINDEX FREQUENCY SPACING HEIGHT HMD "
      "ERROR_BAR MASK\n1 9800 10 1 25.5 5 1\n2 9800 20 1 25.5 5 1\n3 9800 30 1 25.5 5 1\n/END\n \n");
  const std::string blank;
  auto readOut = [&](int t) {
    Mouse(kKitMouseMove, 0, At(20.0f, 30.0f, sh.DataFrames[0]), t);
    EXPECT_NE(Status(kStatusPartCursorX), blank);
    EXPECT_NE(Status(kStatusPartCursorY), blank);
  };
  auto cleared = [&] {
    EXPECT_EQ(Status(kStatusPartCursorX), blank);
    EXPECT_EQ(Status(kStatusPartCursorY), blank);
  };
  readOut(1000);
  KitScriptAnswerFileSelector(usf);
  KitScriptAnswerDialog(kDialogGetInteger, kButtonOk);
  ASSERT_TRUE(Command(kCmdImportUsfFile));
  ASSERT_EQ(sh.S.D.H.DataType.trimmed(), "EM Conductivity Data");
  cleared();
  readOut(2000);
  if (!static_cast<bool>(sh.S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerFileSelector(saved);
  ASSERT_TRUE(Command(kCmdOpen));
  ASSERT_EQ(sh.S.D.H.DataType.trimmed(), "Schlumberger Array");
  cleared();
  // A zoom box in the data graph.
  readOut(3000);
  ViewFlags.LZOOM = true;
  Mouse(kKitMouseButDown, kKitLeftButton, {1500, 3000}, 4000);
  Mouse(kKitMouseMove, kKitLeftButton, {3500, 5000}, 4400);
  Mouse(kKitMouseButUp, kKitLeftButton, {3500, 5000}, 4500);
  cleared();
  ViewFlags.LZOOM = false;
  // A resize of the window moves the page under the cursor.
  readOut(5000);
  KitScriptUserResizeDrawingArea(kKitMainWindow, 900, 640);
  KitScriptProcessEvents();
  ASSERT_TRUE(MainRunQueuedMessages());
  cleared();
}

TEST_F(MouseSessionTest, LeftClickShowsThePointAndTheArrowFollows) {
  KitScriptAnswerMessageBox(kKitAnswerOk);
  Click(kKitLeftButton, Point(7));
  ASSERT_FALSE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(KitScriptMessageBoxes().back().message, "Point:    7 AB/2:    20.0 MN:     1.5 Rho-A:    73.20");
  EXPECT_EQ(KitScriptMessageBoxes().back().title, "Vostrane Library Message");
  EXPECT_EQ(KitScriptCursor(), kKitCursorArrow);
}

TEST_F(MouseSessionTest, ClicksEndAt300MsAndMovesHoverUpTo300Ms) {
  struct Case {
    int button, ms;
    bool shown;
  };
  const Case cases[] = {{kKitLeftButton, 299, true},
                        {kKitLeftButton, 300, false},
                        {kKitRightButton, 299, true},
                        {kKitRightButton, 300, false}};
  for (const Case& c : cases) {
    const std::size_t boxes = KitScriptMessageBoxes().size(), menus = KitScriptFloatingMenus().size();
    if (c.button == kKitRightButton) KitScriptAnswerFloatingMenu(0);
    if (c.button == kKitLeftButton && c.shown) KitScriptAnswerMessageBox(kKitAnswerOk);
    Click(c.button, Point(7), c.ms);
    const bool shown = c.button == kKitLeftButton ? KitScriptMessageBoxes().size() > boxes
                                                  : KitScriptFloatingMenus().size() > menus;
    EXPECT_EQ(shown, c.shown) << c.button << " " << c.ms;
    Shell().Pick.PopupHandle = 0;
    Shell().Pick.PickedPoint = 0;
  }
  // With Zoom on, a move 300 ms after the press still hovers; at 301 ms it draws the box.
  ViewFlags.LZOOM = true;
  const Pos away{2000, 9000};
  Mouse(kKitMouseMove, 0, away, 9000);
  Mouse(kKitMouseButDown, kKitLeftButton, away, 10000);
  Mouse(kKitMouseMove, kKitLeftButton, {2500, 8500}, 10300);
  EXPECT_FALSE(static_cast<bool>(Shell().Pick.ZoomBoxActive));
  Mouse(kKitMouseMove, kKitLeftButton, {2500, 8500}, 10301);
  EXPECT_TRUE(static_cast<bool>(Shell().Pick.ZoomBoxActive));
  Mouse(kKitMouseButDown, kKitLeftButton, away, 11000);  // a press erases the box and zooms nothing
  EXPECT_FALSE(static_cast<bool>(Shell().Pick.ZoomBoxActive));
  Mouse(kKitMouseButUp, kKitLeftButton, away, 11050);
}

TEST_F(MouseSessionTest, BoxZoomOfADataFrameAndAModelFrameAndUnzoom) {
  ShellStateRecord& sh = Shell();
  ViewFlags.LZOOM = true;
  const GraphFrame dataBefore = sh.DataFrames[0], modelBefore = sh.ModelFrames[0];
  const SoundingRecord& s = sh.S;
  const Pos a = At(s.D.TIME(5, 1), 30.0f, sh.DataFrames[0]),
            b = At(s.D.TIME(15, 1), 200.0f, sh.DataFrames[0]);
  Mouse(kKitMouseMove, 0, a, 1000);
  Mouse(kKitMouseButDown, kKitLeftButton, a, 2000);
  Mouse(kKitMouseMove, kKitLeftButton, b, 2500);
  Mouse(kKitMouseButUp, kKitLeftButton, b, 2600);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.ZoomBoxActive));
  EXPECT_NE(sh.DataFrames[0].LengthX, dataBefore.LengthX);
  EXPECT_EQ(sh.DataFrames[1].LengthX, sh.DataFrames[0].LengthX);  // frame 2 shares the abscissa

  const Pos c = At(12.0f, 5.0f, sh.ModelFrames[0]), d = At(40.0f, 50.0f, sh.ModelFrames[0]);
  Mouse(kKitMouseMove, 0, c, 3000);
  Mouse(kKitMouseButDown, kKitLeftButton, c, 4000);
  Mouse(kKitMouseMove, kKitLeftButton, d, 4500);
  Mouse(kKitMouseButUp, kKitLeftButton, d, 4600);
  EXPECT_NE(sh.ModelFrames[0].LengthY, modelBefore.LengthY);

  ASSERT_TRUE(Command(kCmdUnzoom));
  EXPECT_FLOAT_EQ(sh.DataFrames[0].LengthX, dataBefore.LengthX);
  EXPECT_FALSE(static_cast<bool>(sh.Pick.ZoomBoxActive));
}

TEST_F(MouseSessionTest, ErasedBoxesAndEndedDragsLeaveExactlyWhatAFullRedrawDraws) {
  ShellStateRecord& sh = Shell();
  ViewFlags.LZOOM = true;
  ASSERT_GT(Image().size(), 0u);
  struct Case {
    const char* how;
    bool modelFrame;
    std::function<void(int time)> erase;  // takes the box away; the button is still held
  };
  const Case cases[] = {
      {"a press", false,
       [](int t) {
         Mouse(kKitMouseButDown, kKitLeftButton, {100, 100}, t);
       }},
      {"a press", true,
       [](int t) {
         Mouse(kKitMouseButDown, kKitLeftButton, {100, 100}, t);
       }},
      {"a repaint", false,
       [](int) {
         KitScriptExpose(kKitMainWindow);
         ASSERT_TRUE(MainRunQueuedMessages());
       }},
      {"Unzoom", true, [this](int) { ASSERT_TRUE(Command(kCmdUnzoom)); }},
  };
  int t = 10000;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.modelFrame ? " (model graph)" : " (data graph)"));
    const GraphFrame& f = c.modelFrame ? sh.ModelFrames[0] : sh.DataFrames[0];
    // Three positions inside the frame, away from the curves' points.
    auto inside = [&f](float u, float v) {
      return Pos{static_cast<int>(1000.0f * (f.OriginX + u * f.IntervalsX * f.LengthX)),
                 static_cast<int>(10000.0f - 1250.0f * (f.OriginY + v * f.IntervalsY * f.LengthY))};
    };
    const Pos a = inside(0.6f, 0.2f), b = inside(0.8f, 0.6f), d = inside(0.9f, 0.5f);
    Mouse(kKitMouseMove, 0, a, t);
    ASSERT_EQ(sh.Pick.HoverHandle, 0);
    const std::vector<int> shown = Image();
    Mouse(kKitMouseButDown, kKitLeftButton, a, t + 100);
    Mouse(kKitMouseMove, kKitLeftButton, b, t + 500);
    Mouse(kKitMouseMove, kKitLeftButton, d, t + 600);  // the first box erased, the second drawn
    ASSERT_TRUE(static_cast<bool>(sh.Pick.ZoomBoxActive));
    EXPECT_GT(DifferingPixels(Image(), shown), 0) << "the box is drawn";
    c.erase(t + 700);
    EXPECT_FALSE(static_cast<bool>(sh.Pick.ZoomBoxActive));
    const std::vector<int> erased = Image();
    EXPECT_EQ(DifferingPixels(erased, FreshRedraw()), 0);
    Mouse(kKitMouseButUp, kKitLeftButton, d, t + 900);  // a long press: no click
    t += 10000;
  }

  // A layer drag ended by its release, and one ended by a second press.
  ViewFlags.LZOOM = false;
  const float mid = std::sqrt(BottomOf(3) * BottomOf(4));
  const GraphFrame& m = sh.ModelFrames[0];
  for (const int end : {kKitMouseButUp, kKitMouseButDown}) {
    SCOPED_TRACE(end == kKitMouseButUp ? "drag ended by its release" : "drag ended by a press");
    const Pos grab = At(sh.S.M.PAR(4), mid, m);
    Mouse(kKitMouseMove, 0, grab, t);
    Mouse(kKitMouseButDown, kKitLeftButton, grab, t + 100);
    Mouse(kKitMouseMove, kKitLeftButton, At(60.0f, mid, m), t + 200);
    Mouse(kKitMouseMove, kKitLeftButton, At(80.0f, mid, m), t + 300);
    ASSERT_TRUE(static_cast<bool>(sh.Pick.ModelDragActive));
    Mouse(end, 1, At(80.0f, mid, m), t + 400);
    EXPECT_FALSE(static_cast<bool>(sh.Pick.ModelDragActive));
    EXPECT_EQ(DifferingPixels(Image(), FreshRedraw()), 0);
    if (end == kKitMouseButDown) Mouse(kKitMouseButUp, kKitLeftButton, At(80.0f, mid, m), t + 500);
    t += 10000;
  }
}

// Records the mouse must read with care, and mouse states left from a larger
// record: each spoils the document (or the mouse state), lets the graphs be
// drawn again, then hovers over the whole window and clicks and drags where the
// default sounding's points, layers and frames stood. Nothing changes.
TEST_F(MouseSessionTest, BadRecordsAndStaleStatesLoseNothing) {
  const shelltest::BrokenDocumentAllowed nanValues;  // the NaN cases hold what no file gives
  ShellStateRecord& sh = Shell();
  const int n = sh.S.M.LayerCount;
  const Pos point7 = Point(7), layer4 = At(15.0f, std::sqrt(BottomOf(3) * BottomOf(4)), sh.ModelFrames[0]),
            dataMiddle = At(sh.S.D.TIME(10, 1), 50.0f, sh.DataFrames[0]), outside{5, 5};
  auto resizeData = [](ShellStateRecord& d, int points) {
    d.S.D.H.PointCount = points;
    ASSERT_EQ(AllocateDataArrays(d.S.D), 0);
    ASSERT_EQ(AllocateSynthetics(d.S, d.S.D.H), 0);
    CopyDataPartToSmooth(d.S, d.SM);
    ASSERT_EQ(AllocateSynthetics(d.SM, d.S.D.H), 0);
  };
  struct Case {
    const char* what;
    std::function<void(ShellStateRecord&)> spoil;
    bool drags;       // presses with a move: only where no handle can be grabbed
    bool staleFirst;  // a press and release before any move corrects the hover
  };
  const Case cases[] = {
      {"no points", [&](ShellStateRecord& d) { resizeData(d, 0); }, false, false},
      {"0 layers",
       [](ShellStateRecord& d) {
         d.S.M.LayerCount = 0;
         d.S.M.ParameterCount = 0;
         ASSERT_EQ(AllocateModelArrays(d.S.M), 0);
       },
       true, false},
      {"NaN and 1e20 data values",
       [](ShellStateRecord& d) {
         d.S.D.VOLTS(7, 1) = std::nanf("");
         d.S.D.VOLTS(8, 1) = 1e20f;
         d.S.D.TIME(9, 1) = std::nanf("");
         d.S.D.TIME(10, 1) = 1e20f;
         d.S.SVOLT(6, 1) = std::nanf("");
         d.S.SVOLT(5, 1) = 1e20f;
       },
       false, false},
      {"NaN and 1e20 layer values",
       [n](ShellStateRecord& d) {
         d.S.M.PAR(2) = std::nanf("");
         d.S.M.PAR(4) = 1e20f;
         d.S.M.PAR(n + 2) = std::nanf("");
         d.S.M.PAR(n + 3) = 1e20f;
       },
       false, false},
      {"a point, a column and a handle left from a larger record",
       [](ShellStateRecord& d) {
         d.Pick.HoverPoint = 99;
         d.Pick.HoverColumn = 99;
         d.Pick.HoverHandle = 99;
         d.Pick.GrabbedHandle = 99;
         d.Pick.PopupHandle = 0;
       },
       false, true},
  };
  int t = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (KitWindowIsOpen(kKitMainWindow)) KitWindowClose();
    KitScriptBegin();
    StartProgram();
    c.spoil(sh);
    TakeSavedDocument();              // the spoiled record as its file holds it
    KitScriptExpose(kKitMainWindow);  // the graphs drawn from the spoiled record
    ASSERT_TRUE(MainRunQueuedMessages());
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    if (c.staleFirst) {
      Mouse(kKitMouseButDown, kKitLeftButton, point7, t);
      Mouse(kKitMouseButUp, kKitLeftButton, point7, t + 50);
      t += 1000;
    }
    for (int x = 250; x < 10000; x += 500) {
      for (int y = 250; y < 10000; y += 500) Mouse(kKitMouseMove, 0, {x, y}, t++);
    }
    for (const Pos p : {point7, layer4, dataMiddle, outside}) {
      for (int k = 0; k < 2; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);  // a point box, if any
      Mouse(kKitMouseMove, 0, p, t);
      Mouse(kKitMouseButDown, kKitLeftButton, p, t + 100);
      Mouse(kKitMouseButUp, kKitLeftButton, p, t + 150);
      if (c.drags) {
        Mouse(kKitMouseButDown, kKitLeftButton, p, t + 1000);
        Mouse(kKitMouseMove, kKitLeftButton, {p.x + 300, p.y + 300}, t + 1100);
        Mouse(kKitMouseMove, kKitLeftButton, {p.x - 300, p.y - 300}, t + 1200);
        Mouse(kKitMouseButUp, kKitLeftButton, {p.x - 300, p.y - 300}, t + 1300);
      }
      t += 2000;
    }
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
    for (const KitScriptMessageBox& box : KitScriptMessageBoxes()) {
      EXPECT_EQ(box.title, "Vostrane Library Message");
      EXPECT_NE(box.message.find("Point:"), std::string::npos) << box.message;
    }
  }
}

TEST_F(MouseSessionTest, StaleMenuTargetsAndAStaleDragChangeNothing) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  // Menu commands for a point, a column and a handle the record does not have.
  struct Stale {
    int point, column, handle, command;
  };
  const Stale menus[] = {
      {99, 1, 0, kCmdMaskPoint},           {7, 99, 0, kCmdMaskPoint},
      {0, 1, 0, kCmdUnmaskPoint},          {0, 0, 99, kCmdFixLayerThickness},
      {0, 0, 99, kCmdFixLayerResistivity}, {0, 0, -1, kCmdFreeLayerThickness},
  };
  for (const Stale& m : menus) {
    sh.Pick.PickedPoint = m.point;
    sh.Pick.PickedColumn = m.column;
    sh.Pick.PopupHandle = m.handle;
    ASSERT_TRUE(Command(m.command));
    EXPECT_EQ(sh.Pick.PopupHandle, 0);
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "") << m.point << " " << m.column << " " << m.handle;
  }
  // A drag whose handle the model no longer has (the model shrank under it):
  // its moves and its release end it before anything is invalidated or run.
  for (const bool shown : {false, true}) {
    SCOPED_TRACE(shown ? "staircase shown" : "armed only");
    sh.Pick.HeldButton = 1;
    sh.Pick.DragArmed = true;
    sh.Pick.GrabbedHandle = 99;
    sh.Pick.GrabbedPanel = 1;
    sh.Pick.ModelDragActive = shown;
    sh.Pick.CurrentPointX = 7000;
    sh.Pick.CurrentPointY = 5000;
    Mouse(kKitMouseMove, kKitLeftButton, {7500, 5000}, 1000);
    Mouse(kKitMouseButUp, kKitLeftButton, {7500, 5000}, 1100);
    EXPECT_FALSE(static_cast<bool>(sh.Pick.ModelDragActive));
    EXPECT_FALSE(static_cast<bool>(sh.Pick.DragArmed));
    EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
  }
  sh.Pick.ModelDragActive = true;
  sh.Pick.GrabbedHandle = 99;
  Mouse(kKitMouseButUp, kKitLeftButton, {7500, 5000}, 2000);  // released with no move in between
  EXPECT_FALSE(static_cast<bool>(sh.Pick.ModelDragActive));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
}

}  // namespace

namespace {

// A Fix or a drag makes the inversion invalid: Analyze Equivalence is disabled
// at once and the equivalence depth goes with the analysis it came from.
TEST_F(MouseSessionTest, AFixOrADragDisablesAnalyzeEquivalence) {
  ShellStateRecord& sh = Shell();
  auto layer4 = [&](float factor) {
    return At(sh.S.M.PAR(4) * factor, std::sqrt(BottomOf(3) * BottomOf(4)), sh.ModelFrames[0]);
  };
  ASSERT_TRUE(Command(kCmdSingleIteration));
  ASSERT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
  ASSERT_GT(sh.S.EquivalenceMaxDepth, 0.0f);
  KitScriptAnswerFloatingMenu(kCmdFixLayerResistivity);
  Click(kKitRightButton, layer4(1.0f));
  ASSERT_TRUE(MainRunQueuedMessages());
  ASSERT_TRUE(static_cast<bool>(sh.S.M.LFIX(4)));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
  EXPECT_EQ(sh.S.EquivalenceMaxDepth, 0.0f);

  ASSERT_TRUE(Command(kCmdSingleIteration));
  ASSERT_EQ(Enabled(kCmdAnalyzeEquivalence), 1);
  const Pos grab = layer4(1.0f), drop = layer4(3.0f);
  Mouse(kKitMouseMove, 0, grab, 20000);
  Mouse(kKitMouseButDown, kKitLeftButton, grab, 21000);
  Mouse(kKitMouseMove, kKitLeftButton, drop, 21100);
  Mouse(kKitMouseButUp, kKitLeftButton, drop, 21200);
  EXPECT_FALSE(static_cast<bool>(sh.S.InversionValid));
  EXPECT_EQ(Enabled(kCmdAnalyzeEquivalence), 0);
}

// Every command of the floating menus, chosen after an inversion with its
// equivalence analysis on show: the window is at once what a full redraw
// draws. Fix and Free, Mask and Unmask drop the equivalent models, which leave
// the picture with them.
TEST_F(MouseSessionTest, AFloatingMenuCommandLeavesWhatAFullRedrawDraws) {
  ShellStateRecord& sh = Shell();
  const int n = sh.S.M.LayerCount;
  sh.S.M.PAR(4) = 100.0f;  // layers 3 and 4 differ: their boundary has a step to pick
  const auto layer4 = [&] {
    return At(sh.S.M.PAR(4), std::sqrt(BottomOf(3) * BottomOf(4)), sh.ModelFrames[0]);
  };
  const auto boundary3 = [&] {
    return At(std::sqrt(sh.S.M.PAR(3) * sh.S.M.PAR(4)), BottomOf(3), sh.ModelFrames[0]);
  };
  struct Choice {
    int command;
    std::function<Pos()> at;
    int handle;  // the handle under the click; 0 for a data point
    bool dropsResults;
  };
  const Choice choices[] = {
      {kCmdFixLayerResistivity, layer4, 4, true},
      {kCmdFreeLayerResistivity, layer4, 4, true},
      {kCmdFixLayerThickness, boundary3, n + 3, true},
      {kCmdFreeLayerThickness, boundary3, n + 3, true},
      {kCmdMaskPoint, [] { return Point(7); }, 0, true},
      {kCmdUnmaskPoint, [] { return Point(7); }, 0, true},
      {kCmdSplitLayer, layer4, 4, true},
      {kCmdDeleteLayer, layer4, 4, true},
  };
  int t = 10000;
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.command);
    ASSERT_TRUE(Command(kCmdSingleIteration));
    ASSERT_TRUE(Command(kCmdAnalyzeEquivalence));
    ASSERT_TRUE(static_cast<bool>(sh.S.EquivalenceValid));
    ASSERT_TRUE(static_cast<bool>(ViewFlags.LEQUIV));
    const Pos at = c.at();
    Mouse(kKitMouseMove, 0, at, t);
    if (c.handle > 0) {
      ASSERT_EQ(sh.Pick.HoverHandle, c.handle);
    }
    const std::vector<int> analysed = Image();
    KitScriptAnswerFloatingMenu(c.command);
    Mouse(kKitMouseButDown, kKitRightButton, at, t + 100);
    Mouse(kKitMouseButUp, kKitRightButton, at, t + 150);
    ASSERT_TRUE(MainRunQueuedMessages());
    ASSERT_EQ(KitScriptFloatingMenus().back().chosen, c.command);
    EXPECT_EQ(static_cast<bool>(sh.S.EquivalenceValid), !c.dropsResults);
    const std::vector<int> shown = Image();
    EXPECT_GT(DifferingPixels(analysed, shown), 0);
    EXPECT_EQ(DifferingPixels(shown, FreshRedraw()), 0);
    t += 1000;
  }
}

// A handle dragged past an end of the axis it is dragged on stops at that end;
// the forward model at the release gives the curve and the misfit, and the
// handle is grabbed again at once at the end of the axis. Both ends of the log
// resistivity axis and of the linear IP axis of the model graph, of its log
// depth axis (the first boundary above the top, the last below the bottom),
// and of the resistivity axis of the model on the data graph.
TEST_F(MouseSessionTest, ADragPastAnEndOfItsAxisStopsThereAndTheHandleIsGrabbedAgain) {
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;  // no save-changes prompt
  KitScriptAnswerDialog(kDialogNewDcIp, kButtonOk,
                        {{kRadioWenner + 1, "x"}, {kRadioApparentResistivityIp, "x"}});
  KitScriptAddStep([] {
    const int d = kDialogApparentResistivityIpSchlumberger, g = kGridApparentResistivityIpSchlumberger;
    const char* rows[4][4] = {
        {"1.5", "1", "40", "5"}, {"3", "1", "35", "6"}, {"6", "1", "20", "7"}, {"12", "1", "30", "4"}};
    for (int r = 1; r <= 4; ++r) {
      for (int c = 0; c < 3; ++c) KitScriptUserGridCell(d, g, c + 2, r, rows[r - 1][c]);
      KitScriptUserGridCell(d, g, 6, r, rows[r - 1][3]);
    }
    KitScriptUserClick(d, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdNewDcIpSounding));
  LayerModel& m = sh.S.M;
  ASSERT_EQ(m.ValuesPerLayer, 2);
  ASSERT_GE(m.LayerCount, 3);
  const int n = m.LayerCount, nk = 2 * n;
  // Neighbouring layers two decades apart, so each boundary is grabbed between them.
  for (int k = 1; k <= n; ++k) m.PAR(k) = k % 2 == 1 ? 10.0f : 1000.0f;
  ASSERT_TRUE(Command(kCmdForward));
  ASSERT_TRUE(Command(kCmdUnzoom));  // lays out the IP panel of the model graph
  const FArray<float> kept = m.PAR;

  // The value a handle stands for: a layer value, or a boundary's depth.
  const auto taken = [&](int h) { return h <= nk ? m.PAR(h) : BottomOf(h - nk); };
  const auto logEnd = [](int first, int decades) {
    return std::pow(10.0f, static_cast<float>(first + decades));
  };
  enum Axis { kValueLog, kIpLinear, kDepthLog, kOnDataValueLog };
  struct Case {
    const char* name;
    Axis axis;
    int handle;
    bool farEnd;  // the end away from the axis's origin value (right, or down the hole)
    Pos beyond;   // a window position past that end
  };
  const Case cases[] = {
      {"resistivity past the left end", kValueLog, 2, false, {0, 0}},
      {"resistivity past the right end", kValueLog, 2, true, {10000, 0}},
      {"IP past the left end", kIpLinear, n + 2, false, {0, 0}},
      {"IP past the right end", kIpLinear, n + 2, true, {10000, 0}},
      {"first boundary above the top", kDepthLog, nk + 1, false, {0, 0}},
      {"last boundary below the bottom", kDepthLog, nk + n - 1, true, {0, 10000}},
      {"resistivity on data past the bottom", kOnDataValueLog, 2, false, {0, 10000}},
      {"resistivity on data past the top", kOnDataValueLog, 2, true, {0, 0}},
  };
  int t = 100000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool onData = c.axis == kOnDataValueLog;
    if (static_cast<bool>(ViewFlags.LMODONDAT) != onData) {
      ASSERT_TRUE(Command(kCmdViewModelOnData));
    }
    m.PAR = kept;
    FreshRedraw();
    const GraphFrame& f = onData ? sh.DataFrames[0] : sh.ModelFrames[c.axis == kIpLinear ? 1 : 0];
    // The handle on the page, moved 0.02 inch along the drag from its position
    // (`inward` moves towards the middle of the frame instead).
    const auto handleAt = [&](float inward) {
      const int h = c.handle;
      Pos p{};
      if (h > nk) {
        const int b = h - nk;
        p = At(std::sqrt(m.PAR(b) * m.PAR(b + 1)), BottomOf(b), f);
      } else if (onData) {
        p = At(std::sqrt(BottomOf(1) * BottomOf(2)), m.PAR(h), f);
      } else {
        const int k = h > n ? h - n : h;
        p = At(m.PAR(h), 0.5f * (BottomOf(k - 1) + BottomOf(k)), f);
      }
      const int step = static_cast<int>(inward);
      if (c.axis == kDepthLog) {
        p.y += c.farEnd ? -step : step;
      } else if (onData) {
        p.y += c.farEnd ? step : -step;
      } else {
        p.x += c.farEnd ? -step : step;
      }
      return p;
    };
    const Pos grab = handleAt(0.0f);
    Mouse(kKitMouseMove, 0, grab, t);
    ASSERT_EQ(sh.Pick.HoverHandle, c.handle);
    Mouse(kKitMouseButDown, kKitLeftButton, grab, t + 1000);
    const Pos beyond = {c.axis == kDepthLog || onData ? grab.x : c.beyond.x,
                        c.axis == kDepthLog || onData ? c.beyond.y : grab.y};
    Mouse(kKitMouseMove, kKitLeftButton, beyond, t + 1100);
    Mouse(kKitMouseButUp, kKitLeftButton, beyond, t + 1200);
    float end = 0.0f;
    switch (c.axis) {
      case kValueLog:
        end = logEnd(f.FirstDecadeX, c.farEnd ? f.IntervalsX : 0);
        break;
      case kIpLinear:
        end = f.StartX + (c.farEnd ? static_cast<float>(f.IntervalsX) * f.StepX : 0.0f);
        break;
      case kDepthLog:
      case kOnDataValueLog:
        end = logEnd(f.FirstDecadeY, c.farEnd ? f.IntervalsY : 0);
        break;
    }
    EXPECT_NEAR(taken(c.handle), end, 1e-4f * std::fabs(end) + 1e-5f);
    EXPECT_TRUE(static_cast<bool>(sh.S.SyntheticsValid));
    EXPECT_NE(Status(kStatusPartLayeredMisfit).find('%'), std::string::npos);

    // Grabbed again at once, at the end of the axis, and dragged back in.
    const Pos again = handleAt(20.0f);
    Mouse(kKitMouseMove, 0, again, t + 2000);
    Mouse(kKitMouseButDown, kKitLeftButton, again, t + 3000);
    EXPECT_EQ(sh.Pick.GrabbedHandle, c.handle);
    EXPECT_TRUE(static_cast<bool>(sh.Pick.DragArmed));
    const Pos back = {(again.x + grab.x) / 2, (again.y + grab.y) / 2};
    Mouse(kKitMouseMove, kKitLeftButton, back, t + 3100);
    Mouse(kKitMouseButUp, kKitLeftButton, back, t + 3200);
    EXPECT_GT(std::fabs(taken(c.handle) - end), 1e-3f * std::fabs(end) + 1e-3f);
    t += 10000;
  }
}

}  // namespace
