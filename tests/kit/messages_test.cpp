// The message queue: order, per-type delivery, the record's layout, the platform's
// mouse, key, resize and close messages, and the scripted queue that fails when empty.

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "resources/command_ids.h"
#include "resources/dialogs_progress_ids.h"
#include "resources/resource_types.h"

namespace {

using MessagesTest = KitTest;

// Field(n) reads the record by the loop's numbers: 1 is win, 2 value1, 3 value2, 6 x, 7 y and 12
// time; 0 and 17 give 0 here.
TEST_F(MessagesTest, RecordFieldsAreNumberedAsTheLoopReadsThem) {
  KitMessage m;
  m.win = 1;
  m.value1 = 2;
  m.value2 = 3;
  m.x = 6;
  m.y = 7;
  m.time = 12;
  EXPECT_EQ(m.Field(1), 1);
  EXPECT_EQ(m.Field(2), 2);
  EXPECT_EQ(m.Field(3), 3);
  EXPECT_EQ(m.Field(6), 6);
  EXPECT_EQ(m.Field(7), 7);
  EXPECT_EQ(m.Field(12), 12);
  EXPECT_EQ(m.Field(0), 0);
  EXPECT_EQ(m.Field(17), 0);
}

// On an empty queue, Peek returns kKitNoMessage at once instead of waiting.
TEST_F(MessagesTest, PeekReturnsAtOnceAndMessagesKeepTheirOrder) {
  int type = 0;
  KitMessage m;
  KitPeekMessage(type, m);
  EXPECT_EQ(type, kKitNoMessage);
  // Both scripted messages are queued before any read and come back in that order: the command as
  // kKitMenuSelect for the main window, then the push button with the dialog in win and the button
  // in value1.
  EXPECT_TRUE(KitScriptCommand(kCmdForward));
  EXPECT_TRUE(KitScriptPushButton(kDialogInversionProgress, kButtonCancel));
  KitPeekMessage(type, m);
  EXPECT_EQ(type, kKitMenuSelect);
  EXPECT_EQ(m.value1, kCmdForward);
  EXPECT_EQ(m.win, kKitMainWindow);
  m = Next(kKitPushButton);
  EXPECT_EQ(m.win, kDialogInversionProgress);
  EXPECT_EQ(m.value1, kButtonCancel);
  KitPeekMessage(type, m);
  EXPECT_EQ(type, kKitNoMessage);
}

TEST_F(MessagesTest, TypesAreDeliveredAsSwitched) {
  // Button up, mouse move and field changed are off until the program asks for them.
  EXPECT_FALSE(KitScriptMouse(kKitMouseButUp, kKitLeftButton, 10, 10, 5));
  EXPECT_FALSE(KitScriptMouse(kKitMouseMove, 0, 10, 10, 5));
  EXPECT_FALSE(KitScriptFieldChanged(kTestDialog, kTestFieldString, kTestFieldInteger));
  EXPECT_TRUE(KitScriptMouse(kKitMouseButDown, kKitLeftButton, 10, 10, 5));
  KitMessageEnable(kKitMouseMove, 1);
  KitMessageEnable(kKitMenuSelect, 0);
  EXPECT_TRUE(KitScriptMouse(kKitMouseMove, 0, 10, 10, 6));
  EXPECT_FALSE(KitScriptCommand(kCmdForward));
  EXPECT_EQ(KitScriptQueuedMessages(), 2);
}

TEST_F(MessagesTest, AnEmptyScriptedQueueFailsInsteadOfWaiting) {
  int type = 0;
  KitMessage m;
  // Under a script, Get on an empty queue throws KitScriptError rather than blocking the test.
  EXPECT_THROW(KitGetMessage(type, m), KitScriptError);
}

TEST_F(MessagesTest, MouseMessagesCarryWindowUnitsFromTheTopAndTime) {
  OpenMain();
  KitMessageEnable(kKitMouseButUp, 1);
  KitMessageEnable(kKitMouseMove, 1);
  // The resize queues resize messages, which Drain drops so that the next messages read are the
  // three mouse ones.
  KitScriptUserResizeDrawingArea(kKitMainWindow, 400, 200);
  const int w = KitInfoWindow(kKitWindowAreaWidth);
  const int h = KitInfoWindow(kKitWindowAreaHeight);
  ASSERT_EQ(w, 400);
  ASSERT_EQ(h, 200);
  Drain();
  KitScriptUserMouse(kKitMainWindow, kKitMouseButDown, kKitRightButton, 0, 0);
  KitScriptUserMouse(kKitMainWindow, kKitMouseMove, kKitRightButton, 199, 49);
  KitScriptUserMouse(kKitMainWindow, kKitMouseButUp, kKitRightButton, 399, 199);
  KitMessage down = Next(kKitMouseButDown);
  EXPECT_EQ(down.win, kKitMainWindow);
  EXPECT_EQ(down.value1, kKitRightButton);
  EXPECT_EQ(down.x, 13);  // centre of the first pixel: 0.5 / 400
  EXPECT_EQ(down.y, 25);  // 0.5 / 200, counted from the top
  KitMessage move = Next(kKitMouseMove);
  EXPECT_EQ(move.value1, kKitRightButton);  // the button held
  // The same rule, pixel centre over area size times 10000 rounded half up: 199.5 / 400 gives
  // 4987.5, so 4988, and 49.5 / 200 gives 2475; below, 399.5 / 400 gives 9988 and 199.5 / 200
  // gives 9975.
  EXPECT_EQ(move.x, 4988);
  EXPECT_EQ(move.y, 2475);
  KitMessage up = Next(kKitMouseButUp);
  EXPECT_EQ(up.x, 9988);
  EXPECT_EQ(up.y, 9975);
  // The release was made after the press, so its time is not earlier.
  EXPECT_GE(up.time, down.time);
}

TEST_F(MessagesTest, CloseBoxAsksAndTheWindowStays) {
  OpenMain();
  // The close box only queues kKitCloseRequest; the window is still open after it.
  KitScriptUserClose(kKitMainWindow);
  KitMessage m = Next(kKitCloseRequest);
  EXPECT_EQ(m.win, kKitMainWindow);
  EXPECT_TRUE(KitWindowIsOpen(kKitMainWindow));
}

TEST_F(MessagesTest, ResizeReportsTheNewDrawingArea) {
  OpenMain();
  KitScriptUserResizeDrawingArea(kKitMainWindow, 320, 240);
  int type = 0;
  KitMessage m;
  // A user's resize may queue several resize messages with other sizes first; the loop skips them
  // until the one with 320 by 240 in value3 and value4, and stops at any other type so that the
  // check below fails on it.
  do {
    KitGetMessage(type, m);
  } while (type == kKitResize && (m.value3 != 320 || m.value4 != 240));
  EXPECT_EQ(type, kKitResize);
  EXPECT_EQ(m.win, kKitMainWindow);
}

TEST_F(MessagesTest, PlatformMessagesOutsideUserActionsAreDroppedUnderAScript) {
  OpenMain();  // showing and laying out the window resizes its drawing area
  // Processing the platform's pending events, including the resize from showing the window, leaves
  // the queue empty.
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
}

TEST_F(MessagesTest, StepsRunOneAtATimeOnlyWhenGetFindsNoMessage) {
  int looked = 0;
  // One message is queued before any step runs, so the first Peek takes it and the second finds
  // the queue empty with all three steps still pending.
  KitScriptCommand(kTestCmdDcSounding);
  KitScriptAddStep([&] { ++looked; });  // a step that only looks causes no message
  KitScriptAddStep([] { KitScriptCommand(kTestCmdTemSounding); });
  KitScriptAddStep([] {
    KitScriptCommand(kTestCmdOpen);
    KitScriptCommand(kTestCmdExit);
  });
  int type = 0;
  KitMessage m;
  KitPeekMessage(type, m);
  EXPECT_EQ(m.value1, kTestCmdDcSounding);
  KitPeekMessage(type, m);  // Peek never runs a step
  EXPECT_EQ(type, kKitNoMessage);
  EXPECT_EQ(KitScriptPendingSteps(), 3);
  // Get on an empty queue runs steps in order until one queues a message: the looking step runs
  // first, then the second queues kTestCmdTemSounding, which leaves one step.
  EXPECT_EQ(Next(kKitMenuSelect).value1, kTestCmdTemSounding);
  EXPECT_EQ(looked, 1);
  EXPECT_EQ(KitScriptPendingSteps(), 1);
  EXPECT_EQ(Next(kKitMenuSelect).value1, kTestCmdOpen);
  EXPECT_EQ(Next(kKitMenuSelect).value1, kTestCmdExit);  // the step's second message, not a new step
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  // With no step left and an empty queue, Get throws as in the test above.
  EXPECT_THROW(KitGetMessage(type, m), KitScriptError);
}

TEST_F(MessagesTest, AFailingStepFailsTheGetAndScriptEndDropsTheRest) {
  // The throwing step counts as used and its error passes out of Get, so one step stays pending
  // until KitScriptEnd drops it.
  KitScriptAddStep([] { throw KitScriptError("the step's check failed"); });
  KitScriptAddStep([] { KitScriptCommand(kTestCmdTemSounding); });
  int type = 0;
  KitMessage m;
  EXPECT_THROW(KitGetMessage(type, m), KitScriptError);
  EXPECT_EQ(KitScriptPendingSteps(), 1);
  KitScriptEnd();
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  // Begins a script again, which leaves the state SetUp made for TearDown, which ends a script.
  KitScriptBegin();
}

}  // namespace
