// Dialogs from resources: loading, selection of dialogs and tab pages, every field
// kind, field states, modal answers, and the messages of semi-modeless dialogs.

#include <gtest/gtest.h>

#include <string>

#include "kit/kit_dialog.h"
#include "kit/kit_focus.h"
#include "kit_fixture.h"
#include "resources/dialogs_prompts_ids.h"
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
  EXPECT_EQ(WDialogLoad(kTestNoSuchDialog), -1);
  EXPECT_FALSE(KitDialogIsLoaded(kTestNoSuchDialog));
  EXPECT_EQ(KitSelectedDialog(), kTestDialog);
}

TEST_F(DialogsTest, TextsIntegersAndSpinsRoundTrip) {
  WDialogPutString(kTestFieldString, "Apparent Resistivity (ohm-m)  ");
  std::string s;
  WDialogGetString(kTestFieldString, s);
  EXPECT_EQ(s, "Apparent Resistivity (ohm-m)  ");
  WDialogPutString(kTestFieldStatic, " ");
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldStatic), " ");
  WDialogPutInteger(kTestFieldInteger, -17);
  int n = 0;
  WDialogGetInteger(kTestFieldInteger, n);
  EXPECT_EQ(n, -17);
  WDialogPutInteger(kTestFieldSpin, 600);  // the spin keeps to its range 1..500
  WDialogGetInteger(kTestFieldSpin, n);
  EXPECT_EQ(n, 500);
  WDialogPutString(kTestFieldLines, "line 1\r\nline 2");
  WDialogGetString(kTestFieldLines, s);
  EXPECT_EQ(s, "line 1\nline 2");
}

// Texts are UTF-8 between the program and the widgets: letters put, typed and read
// back keep their bytes, and the widget shows the letters (not their bytes as
// Latin-1). Bytes put that are not UTF-8 (an older file's text) come back as they
// were while the user leaves the field alone.
TEST_F(DialogsTest, TextsKeepTheirLettersBetweenTheProgramAndTheWidgets) {
  const std::string name =
      "Sondierung Gr\xC3\xB6\xC3\x9F"
      "enwald \xE6\xB5\x8B\xE6\xB7\xB1";
  WDialogPutString(kTestFieldString, name);
  std::string s;
  WDialogGetString(kTestFieldString, s);
  EXPECT_EQ(s, name);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldString), name);
  WDialogTitle(name);
  EXPECT_EQ(KitScriptDialogTitle(kTestDialog), name);

  const std::string latin1 = "M\xFCller  ";
  WDialogPutString(kTestFieldString, latin1);
  WDialogGetString(kTestFieldString, s);
  EXPECT_EQ(s, latin1);
  KitScriptAnswerDialog(kTestDialog, kButtonOk, {{kTestFieldString, "M\xC3\xBCller"}});
  WDialogShow(-1, -1, 0, kKitModal);
  WDialogGetString(kTestFieldString, s);
  EXPECT_EQ(s, "M\xC3\xBCller");

  // Typed key by key: letters of two, three and four bytes.
  const std::string typed = "\xE6\xB5\x8B\xE6\xB7\xB1 \xF0\x9D\x84\x9E \xC3\xA4";
  WDialogShow(-1, -1, kTestFieldString, kKitSemiModeless);
  KitScriptAddStep([&] {
    KitScriptUserEnter(kTestDialog, kTestFieldString);  // into the field, its text selected
    KitScriptUserTyping(kTestDialog, typed);
  });
  KitScriptAddStep([] { KitScriptUserClick(kTestDialog, kButtonOk); });
  for (;;) {
    KitMessage m;
    int type = 0;
    KitGetMessage(type, m);
    if (type == kKitPushButton && m.value1 == kButtonOk) break;
  }
  WDialogGetString(kTestFieldString, s);
  EXPECT_EQ(s, typed);
  WDialogHide();
}

TEST_F(DialogsTest, RealFieldKeepsTheValuePutUntilTheUserChangesIt) {
  WDialogPutReal(kTestFieldReal, 0.4572f, "(F8.2)");
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldReal), "0.46");
  float x = 0;
  WDialogGetReal(kTestFieldReal, x);
  EXPECT_EQ(x, 0.4572f);
  WDialogPutReal(kTestFieldReal, 2.0f);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldReal), "2.0");
  WDialogPutReal(kTestFieldReal, 0.6858f);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldReal), "0.6858");
  WDialogPutString(kTestFieldReal, "1.5D2");
  WDialogGetReal(kTestFieldReal, x);
  EXPECT_EQ(x, 150.0f);
  WDialogPutString(kTestFieldReal, "abc");
  WDialogGetReal(kTestFieldReal, x);
  EXPECT_EQ(x, 150.0f);  // not a number: the variable keeps its value
}

// What OK finds of the number fields: the first, in the dialog's order, whose text is
// not the field's number, by name; the text Qt put back in a spin is shown again.
TEST_F(DialogsTest, NumberFaultNamesTheFirstFieldThatDoesNotRead) {
  EXPECT_EQ(KitDialogNumberFault().field, 0);  // nothing put, nothing typed: nothing to read
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  struct Case {
    int field;
    const char* typed;
    int kind;
    const char* name;
  };
  const Case cases[] = {
      {kTestFieldReal, "1,5", kKitNumberNotANumber, "Real"},
      {kTestFieldReal, "abc", kKitNumberNotANumber, "Real"},
      {kTestFieldReal, " ", kKitNumberNotANumber, "Real"},  // emptied
      {kTestFieldReal, "nan", kKitNumberNotANumber, "Real"},
      {kTestFieldReal, "1e40", kKitNumberBeyondReal, "Real"},
      {kTestFieldReal, "-3.5E38", kKitNumberBeyondReal, "Real"},
      {kTestFieldReal, "1e-50", kKitNumberBeyondReal, "Real"},  // a REAL would hold 0
      {kTestFieldReal, "0.0e-50", kKitNumberTaken, ""},
      {kTestFieldReal, "1.5D2", kKitNumberTaken, ""},
      {kTestFieldInteger, "1,5", kKitNumberNotANumber, "Integer"},
      {kTestFieldInteger, "99999999999", kKitNumberOutOfRange, "Integer"},
      {kTestFieldSpin, "0", kKitNumberOutOfRange, "Spin"},
      {kTestFieldSpin, " ", kKitNumberNotANumber, "Spin"},
      {kTestFieldInteger, "0x10", kKitNumberNotANumber, "Integer"},
      // Typed key by key into a spin: no key is dropped, so nothing becomes another number.
      {kTestFieldSpin, "1,5", kKitNumberNotANumber, "Spin"},
      {kTestFieldSpin, "1e40", kKitNumberNotANumber, "Spin"},
      {kTestFieldSpin, "0x10", kKitNumberNotANumber, "Spin"},
      {kTestFieldSpin, "abc", kKitNumberNotANumber, "Spin"},
      {kTestFieldSpin, "-3", kKitNumberOutOfRange, "Spin"},
      {kTestFieldSpin, "7", kKitNumberTaken, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed \"") + c.typed + "\" into " + std::to_string(c.field));
    WDialogSelect(kTestDialog);
    WDialogPutInteger(kTestFieldInteger, 1);
    WDialogPutReal(kTestFieldReal, 1.0f);
    WDialogPutInteger(kTestFieldSpin, 5);
    KitScriptUserEnter(kTestDialog, c.field, c.typed);
    KitScriptUserEnter(kTestDialog, kTestFieldString);  // the focus leaves the field
    WDialogSelect(kTestDialog);
    const KitNumberFault f = KitDialogNumberFault();
    EXPECT_EQ(f.kind, c.kind);
    EXPECT_EQ(f.field, c.kind == kKitNumberTaken ? 0 : c.field);
    EXPECT_EQ(f.name, c.name);
    if (c.kind != kKitNumberTaken) {
      EXPECT_EQ(f.page, kTestDialog);
      // What was typed stays in view.
      EXPECT_EQ(KitScriptFieldText(kTestDialog, c.field), c.typed);
    }
    if (c.kind == kKitNumberOutOfRange && c.field == kTestFieldSpin) {
      EXPECT_EQ(f.minimum, 1);
      EXPECT_EQ(f.maximum, 500);
    }
  }
  // The REAL shows what the program put: read as the value put, whatever the text.
  WDialogSelect(kTestDialog);
  WDialogPutReal(kTestFieldReal, 3.0e38f, "(F4.1)");
  EXPECT_EQ(KitDialogNumberFault().field, 0);
  // A hidden or disabled field is not read; a field on a tab page is found there.
  WDialogPutString(kTestFieldReal, "abc");
  WDialogFieldState(kTestFieldReal, 3);
  EXPECT_EQ(KitDialogNumberFault().field, 0);
  WDialogFieldState(kTestFieldReal, 0);
  EXPECT_EQ(KitDialogNumberFault().field, 0);
  WDialogSelect(kTestPageB);
  WDialogPutString(kTestFieldSize, "2,5");
  WDialogSelect(kTestDialog);
  const KitNumberFault f = KitDialogNumberFault();
  EXPECT_EQ(f.field, kTestFieldSize);
  EXPECT_EQ(f.page, kTestPageB);
  EXPECT_EQ(f.name, "Size");
}

TEST_F(DialogsTest, CheckBoxesAndRadioGroups) {
  WDialogPutCheckBox(kTestFieldTick, 1);
  int state = 0;
  WDialogGetCheckBox(kTestFieldTick, state);
  EXPECT_EQ(state, 1);
  int index = -1;
  WDialogGetRadioButton(kTestRadioInches, index);
  EXPECT_EQ(index, 0);
  WDialogPutRadioButton(kTestRadioFeet);
  WDialogGetRadioButton(kTestRadioInches, index);
  EXPECT_EQ(index, 3);
  WDialogPutRadioButton(kTestRadioCm);
  WDialogGetRadioButton(kTestRadioInches, index);
  EXPECT_EQ(index, 2);
  // The second group is independent of the first.
  WDialogPutRadioButton(kTestRadioTwo);
  WDialogGetRadioButton(kTestRadioOne, index);
  EXPECT_EQ(index, 2);
  WDialogGetRadioButton(kTestRadioInches, index);
  EXPECT_EQ(index, 2);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestRadioFeet), "0");
}

TEST_F(DialogsTest, ProgressBarRangeAndSteps) {
  WDialogRangeProgressBar(kTestFieldProgress, 1, 4);
  WDialogPutProgressBar(kTestFieldProgress, 3);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldProgress), "3");
  WDialogPutProgressBar(kTestFieldProgress, 1, 1);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldProgress), "4");
  WDialogPutProgressBar(kTestFieldProgress, 9);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldProgress), "4");
}

TEST_F(DialogsTest, FieldStates) {
  WDialogFieldState(kTestFieldString, 0);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, kTestFieldString), 0);
  WDialogFieldState(kTestFieldString, 2);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, kTestFieldString), 2);
  WDialogFieldState(kButtonCancel, 3);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, kButtonCancel), 3);
  WDialogFieldState(kButtonCancel, 1);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, kButtonCancel), 1);
  EXPECT_EQ(KitScriptFieldState(kTestDialog, kTestNoSuchField), -1);
}

TEST_F(DialogsTest, TabPagesAreSelectedByTheirIds) {
  // The size field is on both pages; selecting a page makes it the target.
  WDialogSelect(kTestPageB);
  EXPECT_EQ(KitSelectedDialog(), kTestPageB);
  WDialogPutReal(kTestFieldSize, 2.5f);
  WDialogTitle("Frequency");
  WDialogSelect(kTestPageA);
  WDialogPutReal(kTestFieldSize, 1.5f);
  EXPECT_EQ(KitScriptFieldText(kTestPageA, kTestFieldSize), "1.5");
  EXPECT_EQ(KitScriptFieldText(kTestPageB, kTestFieldSize), "2.5");
  EXPECT_EQ(KitScriptDialogTitle(kTestPageB), "Frequency");
  EXPECT_EQ(KitScriptDialogTitle(kTestPageA), "First");
  WDialogSelect(kTestDialog);
  WDialogTitle("Renamed");
  EXPECT_EQ(KitScriptDialogTitle(kTestDialog), "Renamed");
}

TEST_F(DialogsTest, ModalShowTakesTheScriptedValuesAndExitButton) {
  WDialogPutInteger(kTestFieldInteger, 1);
  KitScriptAnswerDialog(
      kTestDialog, kButtonOk,
      {{kTestFieldInteger, "42"}, {kTestFieldTick, "1"}, {kTestRadioCm, "x"}, {kTestFieldSize, "3.25"}});
  WDialogShow(-1, -1, 0, kKitModal);
  EXPECT_EQ(KitInfoDialog(kKitDialogExitButton), kButtonOk);
  EXPECT_FALSE(KitDialogIsVisible(kTestDialog));
  int n = 0, tick = 0, radio = 0;
  WDialogGetInteger(kTestFieldInteger, n);
  WDialogGetCheckBox(kTestFieldTick, tick);
  WDialogGetRadioButton(kTestRadioInches, radio);
  EXPECT_EQ(n, 42);
  EXPECT_EQ(tick, 1);
  EXPECT_EQ(radio, 2);
  EXPECT_EQ(KitScriptFieldText(kTestPageA, kTestFieldSize), "3.25");
  ASSERT_EQ(KitScriptModalDialogs().size(), 1u);
  EXPECT_EQ(KitScriptModalDialogs()[0].dialog, kTestDialog);
}

// The field a dialog opens in, or the kit puts the input focus in, shows its value
// selected: the number a person types replaces it, never joins it.
TEST_F(DialogsTest, TheFieldTheDialogOpensInTakesTheTypedValueInPlaceOfItsOwn) {
  struct Case {
    int focusField;  // 0: the dialog's first field
    const char* typed;
    int field;
    const char* read;
  };
  const Case cases[] = {
      {0, "new", kTestFieldString, "new"},
      {kTestFieldReal, "5", kTestFieldReal, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    WDialogSelect(kTestDialog);
    WDialogPutString(kTestFieldString, "old");
    WDialogPutReal(kTestFieldReal, 1.5f);
    WDialogPutInteger(kTestFieldInteger, 12);
    WDialogPutInteger(kTestFieldSpin, 20);
    KitScriptTypeIntoDialog(kTestDialog, c.typed);
    WDialogShow(-1, -1, c.focusField, kKitModal);
    EXPECT_EQ(KitInfoDialog(kKitDialogExitButton), kButtonOk);
    std::string text;
    WDialogGetString(c.field, text);
    EXPECT_EQ(text, c.read);
  }
  // A field named after a refusal, in a dialog shown with its own loop.
  WDialogPutReal(kTestFieldReal, 1.5f);
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  KitDialogFocusField(kTestFieldReal);
  KitScriptUserTyping(kTestDialog, "5");
  float x = 0;
  WDialogGetReal(kTestFieldReal, x);
  EXPECT_EQ(x, 5.0f);
}

TEST_F(DialogsTest, ModalShowWithoutAnAnswerFailsTheTest) {
  EXPECT_THROW(WDialogShow(-1, -1, 0, kKitModal), KitScriptError);
  KitScriptAnswerDialog(kDialogGetReal, kButtonOk);
  EXPECT_THROW(WDialogShow(-1, -1, 0, kKitModal), KitScriptError);  // the answer is for another dialog
}

TEST_F(DialogsTest, SemiModelessDialogSendsButtonsAndFieldChanges) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, kTestFieldString, kKitSemiModeless);
  EXPECT_TRUE(KitDialogIsVisible(kTestDialog));
  KitScriptUserEnter(kTestDialog, kTestFieldString, "caption");
  KitScriptUserEnter(kTestDialog, kTestFieldInteger, "12");
  KitMessage m = Next(kKitFieldChanged);
  EXPECT_EQ(m.win, kTestDialog);
  EXPECT_EQ(m.value1, kTestFieldString);   // the field left
  EXPECT_EQ(m.value2, kTestFieldInteger);  // the field entered
  KitScriptUserClick(kTestDialog, kTestButtonApply);
  m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kTestFieldInteger);
  EXPECT_EQ(m.value2, kTestButtonApply);
  m = Next(kKitPushButton);
  EXPECT_EQ(m.win, kTestDialog);
  EXPECT_EQ(m.value1, kTestButtonApply);
  EXPECT_TRUE(KitDialogIsVisible(kTestDialog));  // the program decides when it closes
  // Moving the focus from the program sends nothing.
  WDialogSetField(kButtonOk);
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  EXPECT_EQ(KitScriptFocusField(kTestDialog), kButtonOk);
  // Escape is the Cancel button.
  KitScriptUserKey(kTestDialog, "Escape");
  m = Next(kKitPushButton);
  EXPECT_EQ(m.value1, kButtonCancel);
  WDialogHide();
  EXPECT_FALSE(KitDialogIsVisible(kTestDialog));
}

// A click on a check box or radio button is followed by a field-changed message
// naming that button as left and entered, sent after the change: a loop that
// reads the group then sees the new choice.
TEST_F(DialogsTest, ClickOnCheckBoxOrRadioButtonSendsFieldChangedAfterTheChange) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogPutRadioButton(kTestRadioInches);
  WDialogShow(-1, -1, kTestFieldString, kKitSemiModeless);
  KitScriptUserEnter(kTestDialog, kTestRadioFeet);
  KitMessage m = Next(kKitFieldChanged);
  if (m.value1 != kTestRadioFeet) m = Next(kKitFieldChanged);  // the focus move came first
  EXPECT_EQ(m.value1, kTestRadioFeet);
  EXPECT_EQ(m.value2, kTestRadioFeet);
  int index = 0;
  WDialogGetRadioButton(kTestRadioInches, index);
  EXPECT_EQ(index, 3);
  KitScriptUserEnter(kTestDialog, kTestFieldTick);
  m = Next(kKitFieldChanged);
  if (m.value1 != kTestFieldTick) m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kTestFieldTick);
  EXPECT_EQ(m.value2, kTestFieldTick);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  // Set by the program: no message.
  WDialogPutCheckBox(kTestFieldTick, 0);
  WDialogPutRadioButton(kTestRadioCm);
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  WDialogHide();
}

// A dialog that asks for value messages hears of every change a user makes to a spin
// (an arrow click) or an edit at once, the field named as left and entered; a dialog
// that does not, and the program's own puts, send none.
TEST_F(DialogsTest, ValueChangesSendFieldChangedOnlyWhenAskedAndOnlyForTheUser) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogPutInteger(kTestFieldSpin, 499);
  WDialogShow(-1, -1, kTestFieldString, kKitSemiModeless);
  // Not asked: the arrow moves the focus and steps the value, and only the focus move is sent.
  KitScriptUserSpinArrow(kTestDialog, kTestFieldSpin, false);
  KitMessage m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kTestFieldString);
  EXPECT_EQ(m.value2, kTestFieldSpin);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldSpin), "498");
  EXPECT_EQ(KitScriptFocusField(kTestDialog), kTestFieldSpin);

  WDialogValueMessages(1);
  KitScriptUserSpinArrow(kTestDialog, kTestFieldSpin, true);
  KitScriptUserSpinArrow(kTestDialog, kTestFieldSpin, true);
  KitScriptUserSpinArrow(kTestDialog, kTestFieldSpin, true);  // at the top of its range: no change
  for (int k = 0; k < 2; ++k) {
    m = Next(kKitFieldChanged);
    EXPECT_EQ(m.win, kTestDialog);
    EXPECT_EQ(m.value1, kTestFieldSpin);
    EXPECT_EQ(m.value2, kTestFieldSpin);
  }
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  int n = 0;
  WDialogGetInteger(kTestFieldSpin, n);
  EXPECT_EQ(n, 500);
  KitScriptUserEnter(kTestDialog, kTestFieldReal, "2.5");
  m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value2, kTestFieldReal);  // the focus move first
  m = Next(kKitFieldChanged);
  EXPECT_EQ(m.value1, kTestFieldReal);
  EXPECT_EQ(m.value2, kTestFieldReal);
  // Put by the program: no message.
  WDialogPutInteger(kTestFieldSpin, 7);
  WDialogPutReal(kTestFieldReal, 1.5f);
  WDialogPutString(kTestFieldString, "put");
  KitScriptProcessEvents();
  EXPECT_EQ(KitScriptQueuedMessages(), 0);
  WDialogHide();
}

TEST_F(DialogsTest, PositionInAndOutAndUnload) {
  KitScriptScreenArea(1280, 1024);  // room for the whole dialog there
  WDialogShow(120, 90, 0, kKitModeless);
  EXPECT_EQ(KitInfoDialog(kKitDialogX), 120);
  EXPECT_EQ(KitInfoDialog(kKitDialogY), 90);
  WDialogUnload();
  EXPECT_FALSE(KitDialogIsLoaded(kTestDialog));
  EXPECT_EQ(KitSelectedDialog(), 0);
  WDialogPutString(kTestFieldString, "nothing selected");  // ignored
}

TEST_F(DialogsTest, TheLibraryPromptsAreResources) {
  for (int id : {kDialogGetReal, kDialogGetInteger}) {
    const DialogResource* d = FindDialogResource(id);
    ASSERT_NE(d, nullptr) << id;
    ASSERT_EQ(WDialogLoad(id), 0);
    EXPECT_EQ(KitScriptFieldState(id, kFieldPromptText), 1);
    EXPECT_EQ(KitScriptFieldText(id, kButtonOk), "OK");
    EXPECT_EQ(KitScriptFieldText(id, kButtonCancel), "Cancel");
  }
  EXPECT_EQ(KitScriptDialogTitle(kDialogGetReal), "Get Floating Point Number");
  EXPECT_EQ(KitScriptDialogTitle(kDialogGetInteger), "Get Integer");
  EXPECT_EQ(KitScriptFieldState(kDialogGetReal, kFieldPromptReal), 1);
  EXPECT_EQ(KitScriptFieldState(kDialogGetInteger, kFieldPromptInteger), 1);
}

TEST_F(DialogsTest, UserStepsTypeIntoASemiModelessDialogWhileItsLoopWaits) {
  KitMessageEnable(kKitFieldChanged, 1);
  WDialogShow(-1, -1, kTestFieldString, kKitSemiModeless);
  KitScriptAddStep([] { KitScriptUserEnter(kTestDialog, kTestFieldInteger, "42"); });
  KitScriptAddStep([] { KitScriptUserClick(kTestDialog, kButtonOk); });
  // The dialog's own loop: read every message until OK.
  std::vector<int> seen;
  for (;;) {
    KitMessage m;
    int type = 0;
    KitGetMessage(type, m);
    seen.push_back(type);
    if (type == kKitPushButton && m.value1 == kButtonOk) break;
  }
  EXPECT_EQ(seen, (std::vector<int>{kKitFieldChanged, kKitFieldChanged, kKitPushButton}));
  int v = 0;
  WDialogGetInteger(kTestFieldInteger, v);
  EXPECT_EQ(v, 42);
}

TEST_F(DialogsTest, PresetFieldsOfASemiModelessDialogWhenShown) {
  KitScriptPresetDialog(kTestUnshownDialog, {{kTestFieldString, "for another dialog"}});
  KitScriptPresetDialog(kTestDialog,
                        {{kTestFieldString, "preset"}, {kTestFieldTick, "1"}, {kTestRadioTwo, "x"}});
  WDialogPutString(kTestFieldString, "program's");
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldString), "preset");
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldTick), "1");
  int radio = 0;
  WDialogGetRadioButton(kTestRadioOne, radio);
  EXPECT_EQ(radio, 2);
  EXPECT_EQ(KitScriptQueuedMessages(), 0);  // typed in, not a user's field change
  EXPECT_EQ(KitScriptPendingAnswers(), 1);  // the other dialog's waits
  // A second showing has no preset: the program's values stay.
  WDialogHide();
  WDialogPutString(kTestFieldString, "again");
  WDialogShow(-1, -1, 0, kKitSemiModeless);
  EXPECT_EQ(KitScriptFieldText(kTestDialog, kTestFieldString), "again");
  WDialogHide();
  KitScriptPresetDialog(kTestDialog, {{kTestNoSuchField, "no such field"}});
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
  EXPECT_EQ(Next(kKitPushButton).value1, kButtonCancel);
  WDialogFieldState(kButtonCancel, 3);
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
  EXPECT_EQ(m.value1, kButtonCancel);
  KitScriptUserKey(kTestDialog, "Escape");
  EXPECT_EQ(Next(kKitPushButton).value1, kButtonCancel);
}

}  // namespace
