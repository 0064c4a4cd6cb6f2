// Dialogs from resources: loading, selection of dialogs and tab pages, every field
// kind, field states, modal answers, and the messages of semi-modeless dialogs.

#include <gtest/gtest.h>

#include "kit/kit_dialog.h"
#include "kit_fixture.h"
#include "resources/resource_index.h"

namespace {

class DialogsTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    OpenMain();
    ASSERT_EQ(WDialogLoad(kTestDialog), 0);
  }
};

TEST_F(DialogsTest, UnknownResourceIsNotLoaded) {
  EXPECT_EQ(WDialogLoad(4242), -1);
  EXPECT_FALSE(KitDialogIsLoaded(4242));
  EXPECT_EQ(KitSelectedDialog(), kTestDialog);
}

TEST_F(DialogsTest, TextsIntegersAndSpinsRoundTrip) {
  WDialogPutString(7011, "Apparent Resistivity (ohm-m)  ");
  std::string s;
  WDialogGetString(7011, s);
  EXPECT_EQ(s, "Apparent Resistivity (ohm-m)  ");
  WDialogPutString(7010, " ");
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7010), " ");
  WDialogPutInteger(7012, -17);
  int n = 0;
  WDialogGetInteger(7012, n);
  EXPECT_EQ(n, -17);
  WDialogPutInteger(7014, 600);  // the spin keeps to its range 1..500
  WDialogGetInteger(7014, n);
  EXPECT_EQ(n, 500);
  WDialogPutString(7050, "line 1\r\nline 2");
  WDialogGetString(7050, s);
  EXPECT_EQ(s, "line 1\nline 2");
}

TEST_F(DialogsTest, RealFieldKeepsTheValuePutUntilTheUserChangesIt) {
  WDialogPutReal(7013, 0.4572f, "(F8.2)");
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7013), "0.46");
  float x = 0;
  WDialogGetReal(7013, x);
  EXPECT_EQ(x, 0.4572f);
  WDialogPutReal(7013, 2.0f);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7013), "2.0");
  WDialogPutReal(7013, 0.6858f);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7013), "0.6858");
  WDialogPutString(7013, "1.5D2");
  WDialogGetReal(7013, x);
  EXPECT_EQ(x, 150.0f);
  WDialogPutString(7013, "abc");
  WDialogGetReal(7013, x);
  EXPECT_EQ(x, 150.0f);  // not a number: the variable keeps its value
}

TEST_F(DialogsTest, CheckBoxesAndRadioGroups) {
  WDialogPutCheckBox(7021, 1);
  int state = 0;
  WDialogGetCheckBox(7021, state);
  EXPECT_EQ(state, 1);
  int index = -1;
  WDialogGetRadioButton(7022, index);
  EXPECT_EQ(index, 0);
  WDialogPutRadioButton(7024);
  WDialogGetRadioButton(7022, index);
  EXPECT_EQ(index, 3);
  WDialogPutRadioButton(7023);
  WDialogGetRadioButton(7022, index);
  EXPECT_EQ(index, 2);
  // The second group is independent of the first.
  WDialogPutRadioButton(7031);
  WDialogGetRadioButton(7030, index);
  EXPECT_EQ(index, 2);
  WDialogGetRadioButton(7022, index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7024), "0");
}

TEST_F(DialogsTest, ProgressBarRangeAndSteps) {
  WDialogRangeProgressBar(7040, 1, 4);
  WDialogPutProgressBar(7040, 3);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7040), "3");
  WDialogPutProgressBar(7040, 1, 1);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7040), "4");
  WDialogPutProgressBar(7040, 9);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7040), "4");
}

TEST_F(DialogsTest, FieldStates) {
  WDialogFieldState(7011, 0);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, 7011), 0);
  WDialogFieldState(7011, 2);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, 7011), 2);
  WDialogFieldState(2, 3);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, 2), 3);
  WDialogFieldState(2, 1);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, 2), 1);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, 4711), -1);
}

TEST_F(DialogsTest, TabPagesAreSelectedByTheirIds) {
  // Field 7001 is on both pages; selecting a page makes it the target.
  WDialogSelect(kTestPageB);
  EXPECT_EQ(KitSelectedDialog(), kTestPageB);
  WDialogPutReal(7001, 2.5f);
  WDialogTitle("Frequency");
  WDialogSelect(kTestPageA);
  WDialogPutReal(7001, 1.5f);
  EXPECT_EQ(KitScriptFieldText(kTestPageA, 7001), "1.5");
  EXPECT_EQ(KitScriptFieldText(kTestPageB, 7001), "2.5");
  EXPECT_EQ(KitScriptDialogTitle(kTestPageB), "Frequency");
  EXPECT_EQ(KitScriptDialogTitle(kTestPageA), "First");
  WDialogSelect(kTestDialog);
  WDialogTitle("Renamed");
  EXPECT_EQ(KitScriptDialogTitle(kTestDialog), "Renamed");
}

TEST_F(DialogsTest, ModalShowTakesTheScriptedValuesAndExitButton) {
  WDialogPutInteger(7012, 1);
  KitScriptAnswerDialog(kTestDialog, 1, {{7012, "42"}, {7021, "1"}, {7023, "x"}, {7001, "3.25"}});
  WDialogShow(-1, -1, 0, kKitModal);
  EXPECT_EQ(KitInfoDialog(1), 1);
  EXPECT_FALSE(KitDialogIsVisible(kTestDialog));
  int n = 0, tick = 0, radio = 0;
  WDialogGetInteger(7012, n);
  WDialogGetCheckBox(7021, tick);
  WDialogGetRadioButton(7022, radio);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(tick, 1);
  EXPECT_EQ(radio, 2);
  EXPECT_EQ(KitScriptFieldText(kTestPageA, 7001), "3.25");
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  EXPECT_EQ(KitScriptModalDialogs()[0].dialog, kTestDialog);
}

TEST_F(DialogsTest, ModalShowWithoutAnAnswerFailsTheTest) {
  EXPECT_THROW(WDialogShow(-1, -1, 0, kKitModal), KitScriptError);
  KitScriptAnswerDialog(118, 1);
  EXPECT_THROW(WDialogShow(-1, -1, 0, kKitModal), KitScriptError);  // the answer is for another dialog
}

TEST_F(DialogsTest, SemiModelessDialogSendsButtonsAndFieldChanges) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 7011, kKitSemiModeless);
  EXPECT_TRUE(KitDialogIsVisible(kTestDialog));
  KitScriptUserEnter(kTestDialog, 7011, "caption");
  KitScriptUserEnter(kTestDialog, 7012, "12");
  KitMessage m = Next(kKitFieldChanged);
  EXPECT_EQ(m.win, kTestDialog);
  EXPECT_EQ(m.value1, 7011);  // the field left
  EXPECT_EQ(m.value2, 7012);  // the field entered
  KitScriptUserClick(kTestDialog, 7060);
  m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, 7012);
  EXPECT_EQ(m.value2, 7060);
  m = Next(kKitPushButton);
  EXPECT_EQ(m.win, kTestDialog);
  EXPECT_EQ(m.value1, 7060);
  EXPECT_TRUE(KitDialogIsVisible(kTestDialog));  // the program decides when it closes
  // Moving the focus from the program sends nothing.
  WDialogSetField(1);
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  EXPECT_EQ(KitScriptFocusField(kTestDialog), 1);
  // Escape is the Cancel button.
  KitScriptUserKey(kTestDialog, "Escape");
  m = Next(kKitPushButton);
  EXPECT_EQ(m.value1, 2);
  WDialogHide();
  EXPECT_FALSE(KitDialogIsVisible(kTestDialog));
}

// A click on a check box or radio button is followed by a field-changed message
// naming that button as left and entered, sent after the change: a loop that
// reads the group then sees the new choice.
TEST_F(DialogsTest, ClickOnCheckBoxOrRadioButtonSendsFieldChangedAfterTheChange) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogPutRadioButton(7022);
  WDialogShow(-1, -1, 7011, kKitSemiModeless);
  KitScriptUserEnter(kTestDialog, 7024);
  KitMessage m = Next(kKitFieldChanged);
  if (m.value1 != 7024) m = Next(kKitFieldChanged);  // the focus move came first
  EXPECT_EQ(m.value1, 7024);
  EXPECT_EQ(m.value2, 7024);
  int index = 0;
  WDialogGetRadioButton(7022, index);
  EXPECT_EQ(index, 3);
  KitScriptUserEnter(kTestDialog, 7021);
  m = Next(kKitFieldChanged);
  if (m.value1 != 7021) m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, 7021);
  EXPECT_EQ(m.value2, 7021);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  // Set by the program: no message.
  WDialogPutCheckBox(7021, 0);
  WDialogPutRadioButton(7023);
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  WDialogHide();
}

TEST_F(DialogsTest, PositionInAndOutAndUnload) {
  WDialogShow(120, 90, 0, kKitModeless);
  EXPECT_EQ(KitInfoDialog(6), 120);
  EXPECT_EQ(KitInfoDialog(7), 90);
  WDialogUnload();
  EXPECT_FALSE(KitDialogIsLoaded(kTestDialog));
  EXPECT_EQ(KitSelectedDialog(), 0);
  WDialogPutString(7011, "nothing selected");  // ignored
}

TEST_F(DialogsTest, TheLibraryPromptsAreResources) {
  for (int id : {118, 136}) {
    const DialogResource* d = FindDialogResource(id);
    ASSERT_NE(d, nullptr) << id;
    ASSERT_EQ(WDialogLoad(id), 0);
    EXPECT_EQ(KitScriptFieldState(id, 1117), 1);
    EXPECT_EQ(KitScriptFieldText(id, 1), "OK");
    EXPECT_EQ(KitScriptFieldText(id, 2), "Cancel");
  }
  EXPECT_EQ(KitScriptDialogTitle(118), "Get Floating Point Number");
  EXPECT_EQ(KitScriptDialogTitle(136), "Get Integer");
  EXPECT_EQ(KitScriptFieldState(118, 1062), 1);
  EXPECT_EQ(KitScriptFieldState(136, 1167), 1);
}

TEST_F(DialogsTest, UserStepsTypeIntoASemiModelessDialogWhileItsLoopWaits) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, 7011, kKitSemiModeless);
  KitScriptAddStep([] { KitScriptUserEnter(kTestDialog, 7012, "42"); });
  KitScriptAddStep([] { KitScriptUserClick(kTestDialog, 1); });
  // The dialog's own loop: read every message until OK.
  std::vector<int> seen;
  for (;;) {
    KitMessage m;
    int type = 0;
    KitGetMessage(type, m);
    seen.push_back(type);
    if (type == kKitPushButton && m.value1 == 1) break;
  }
  EXPECT_EQ(seen, (std::vector<int>{kKitFieldChanged, kKitFieldChanged, kKitPushButton}));
  int v = 0;
  WDialogGetInteger(7012, v);
  EXPECT_EQ(v, 42);
}

TEST_F(DialogsTest, PresetFieldsOfASemiModelessDialogWhenShown) {
  KitScriptPresetDialog(9999, {{7011, "for another dialog"}});
  KitScriptPresetDialog(kTestDialog, {{7011, "preset"}, {7021, "1"}, {7031, "x"}});
  WDialogPutString(7011, "program's");
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7011), "preset");
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7021), "1");
  int radio = 0;
  WDialogGetRadioButton(7030, radio);
  EXPECT_EQ(radio, 2);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);  // typed in, not a user's field change
  EXPECT_EQ(KitScriptPendingAnswers(), 1);  // the other dialog's waits
  // A second showing has no preset: the program's values stay.
  WDialogHide();
  WDialogPutString(7011, "again");
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, 7011), "again");
  WDialogHide();
  KitScriptPresetDialog(kTestDialog, {{4242, "no such field"}});
  EXPECT_THROW(WDialogShow(-1, -1, 0, kKitSemiModeless), KitScriptError);
}

TEST_F(DialogsTest, CloseBoxAndEscapeByShowType) {
  // Semi-modeless: the close box is a close request naming the dialog; Escape is
  // Cancel while field 2 shows, nothing once it is hidden.
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  KitScriptUserCloseDialog(kTestDialog);
  KitMessage m = Next(kKitCloseRequest);
  EXPECT_EQ(m.win, kTestDialog);
  EXPECT_TRUE(KitDialogIsVisible(kTestDialog));
  KitScriptUserKey(kTestDialog, "Escape");
  EXPECT_EQ(Next(kKitPushButton).value1, 2);
  WDialogFieldState(2, 3);
  KitScriptUserKey(kTestDialog, "Escape");
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  KitScriptUserCloseDialog(kTestDialog);  // the close box still asks
  EXPECT_EQ(Next(kKitCloseRequest).win, kTestDialog);
  WDialogHide();
  // Modeless: both are Cancel, whatever field 2 shows.
  WDialogShow(-1, -1, 0, kKitModeless);
  KitScriptUserCloseDialog(kTestDialog);
  m = Next(kKitPushButton);
  EXPECT_EQ(m.win, kTestDialog);
  EXPECT_EQ(m.value1, 2);
  KitScriptUserKey(kTestDialog, "Escape");
  EXPECT_EQ(Next(kKitPushButton).value1, 2);
}

}  // namespace
