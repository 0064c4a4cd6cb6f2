// Number fields of the dialogs on the running program: a text that does not read as
// the field's number ("1,5", "abc", "1e40", an emptied field) is refused at OK with one
// message naming the field; the dialog stays open with the input focus in the field and
// the document as it was; the next good value is taken.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "../exchange/import_fixtures.h"
#include "core/core_state.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graphs_state.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_grid.h"
#include "resources/command_ids.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_exchange_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_mt_choice_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_shell_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "shell_fixture.h"

namespace {

using recordsnap::Changed;
using shelltest::DocumentSnapshot;
using shelltest::ShellTest;
namespace fs = std::filesystem;

// The texts every REAL field refuses, and what it says of each.
struct Refused {
  const char* text;
  const char* says;
};
constexpr std::array<Refused, 4> kRealTexts = {{{"1,5", "not a number"},
                                                {"abc", "not a number"},
                                                {"1e40", "beyond single precision"},
                                                {"", "not a number"}}};

// What the user saw at each refusal in a dialog that has a loop of its own.
struct Seen {
  std::string message;
  bool open = false;
  int focus = 0;
  std::string changed;  // what differed from the document before
};

class NumberFieldsTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
  // Queues, for a shown semi-modeless dialog: each refused text typed into the field and
  // OK, then a look at what the refusal showed; after the last, `good` typed and OK
  // (`after` runs first, for more typing). Message boxes are answered. An emptied field
  // is typed as a blank, which shows as empty.
  static void RefuseThenTake(int dialog, int field, const std::string& good, std::vector<Seen>& seen,
                             const recordsnap::Snapshot& before, std::function<void()> after = {}) {
    seen.assign(kRealTexts.size(), Seen{});
    for (std::size_t k = 0; k < kRealTexts.size(); ++k) {
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([dialog, field, k] {
        const std::string text = kRealTexts[k].text;
        KitScriptUserEnter(dialog, field, text.empty() ? " " : text);
        KitScriptUserClick(dialog, kButtonOk);
      });
      KitScriptAddStep([dialog, field, good, k, &seen, &before, after] {
        Seen& s = seen[k];
        s.message = LastMessage();
        s.open = KitDialogIsVisible(dialog);
        s.focus = KitScriptFocusField(dialog);
        s.changed = Changed(before, DocumentSnapshot(Shell()));
        if (k + 1 == kRealTexts.size()) {
          if (after) after();
          KitScriptUserEnter(dialog, field, good);
          KitScriptUserClick(dialog, kButtonOk);
        }
      });
    }
  }
  // Queues, for a shown semi-modeless dialog: each text typed into `field` of `page` and
  // OK, then a look at what the refusal showed (`look` records more of refusal k).
  // Message boxes are answered.
  static void RefuseEach(int dialog, int page, int field, const std::vector<std::string>& texts,
                         std::vector<Seen>& seen, const recordsnap::Snapshot& before,
                         std::function<void(std::size_t)> look = {}) {
    seen.assign(texts.size(), Seen{});
    for (std::size_t k = 0; k < texts.size(); ++k) {
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([dialog, page, field, text = texts[k]] {
        KitScriptUserEnter(page, field, text);
        KitScriptUserClick(dialog, kButtonOk);
      });
      KitScriptAddStep([dialog, k, &seen, &before, look] {
        seen[k].message = LastMessage();
        seen[k].open = KitDialogIsVisible(dialog);
        seen[k].focus = KitScriptFocusField(dialog);
        seen[k].changed = Changed(before, DocumentSnapshot(Shell()));
        if (look) look(k);
      });
    }
  }
  static void ExpectRefusals(const std::vector<Seen>& seen, const std::string& name, int field) {
    ASSERT_EQ(seen.size(), kRealTexts.size());
    for (std::size_t k = 0; k < seen.size(); ++k) {
      SCOPED_TRACE(std::string("typed \"") + kRealTexts[k].text + "\"");
      EXPECT_EQ(seen[k].message, name + ": " + kRealTexts[k].says);
      EXPECT_TRUE(seen[k].open);
      EXPECT_EQ(seen[k].focus, field);
      EXPECT_EQ(seen[k].changed, "");
    }
  }
  // A modal dialog answered with each refused text, then with `last` (OK or Cancel):
  // every showing after a refusal has the focus in the field and the refused text.
  static void AnswerRefusals(int dialog, int field, int lastButton, const std::string& last,
                             const std::vector<Refused>& texts) {
    for (const Refused& r : texts) {
      KitScriptAnswerDialog(dialog, kButtonOk, {{field, r.text}});
      KitScriptAnswerMessageBox(kKitAnswerOk);
    }
    KitScriptAnswerDialog(
        dialog, lastButton,
        lastButton == kButtonOk ? std::vector<KitScriptField>{{field, last}} : std::vector<KitScriptField>{});
  }
  static void ExpectModalRefusals(int dialog, int field, const std::string& name,
                                  const std::vector<Refused>& texts) {
    const auto& boxes = KitScriptMessageBoxes();
    const auto& shown = KitScriptModalDialogs();
    ASSERT_GE(boxes.size(), texts.size());
    ASSERT_GE(shown.size(), texts.size() + 1);
    const std::size_t b0 = boxes.size() - texts.size(), s0 = shown.size() - texts.size() - 1;
    for (std::size_t k = 0; k < texts.size(); ++k) {
      SCOPED_TRACE(std::string("typed \"") + texts[k].text + "\"");
      EXPECT_EQ(boxes[b0 + k].message, name + ": " + texts[k].says);
      const KitScriptModalDialog& again = shown[s0 + k + 1];
      EXPECT_EQ(again.dialog, dialog);
      EXPECT_EQ(again.focus, field);
      EXPECT_EQ(again.shown.at(field), texts[k].text);  // the dialog kept what was typed
    }
  }
};

std::vector<Refused> RealTexts() { return {kRealTexts.begin(), kRealTexts.end()}; }

TEST_F(NumberFieldsTest, DcEditorHeaderRefusesElevationAndEastingThenTakesThem) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const int dialog = kDialogVoltageCurrentSchlumberger;
  std::vector<Seen> seen;
  int eastingFocus = 0;
  RefuseThenTake(dialog, kFieldElevation, "12.5", seen, before, [&] {
    // Easting "100x" before the good elevation and OK: the easting is named.
    KitScriptUserEnter(dialog, kFieldEasting, "100x");
    KitScriptAddStep([&, dialog] {
      eastingFocus = KitScriptFocusField(dialog);
      KitScriptUserEnter(dialog, kFieldEasting, "100");
      KitScriptUserClick(dialog, kButtonOk);
    });
  });
  KitScriptAnswerMessageBox(kKitAnswerOk);  // the easting
  EXPECT_TRUE(Command(kCmdEditData));
  ExpectRefusals(seen, "Elevation", kFieldElevation);
  EXPECT_EQ(LastMessage(), "Easting: not a number");
  EXPECT_EQ(eastingFocus, kFieldEasting);
  EXPECT_FALSE(KitDialogIsLoaded(dialog));
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.H.Elevation, 12.5f);
  EXPECT_EQ(sh.S.D.H.Easting, 100.0f);
}

// The azimuth, the MT editor's statics: refused by name as the other header
// fields are, then the good value is the sounding's.
TEST_F(NumberFieldsTest, DataEditorsRefuseTheAzimuthAndTheStaticsThenTakeThem) {
  ShellStateRecord& sh = Shell();
  recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::vector<Seen> seen;
  RefuseThenTake(kDialogVoltageCurrentSchlumberger, kFieldAzimuth, "37.5", seen, before);
  EXPECT_TRUE(Command(kCmdEditData));
  ExpectRefusals(seen, "Azimuth", kFieldAzimuth);
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.H.Azimuth, 37.5f);

  // An MT sounding, read from an EDI file.
  const fs::path file = WorkDir() / "SITE7.EDI";
  shelltest::WriteFile(file, importtest::kSite7Edi);
  if (!static_cast<bool>(sh.S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
  KitScriptAnswerFileSelector(file.string());
  KitScriptAnswerDialog(kDialogGetInteger, kButtonOk, {{kFieldPromptInteger, "1"}});
  KitScriptAddStep([] { KitScriptPushButton(kDialogChooseMtRotation, kButtonOk); });
  ASSERT_TRUE(Command(kCmdImportEdiFile));
  ASSERT_EQ(sh.S.D.H.DataType, "Magnetotelluric Data");
  before = DocumentSnapshot(sh);
  RefuseThenTake(kDialogMtData, kFieldStatics, "-0.75", seen, before);
  EXPECT_TRUE(Command(kCmdEditData));
  ExpectRefusals(seen, "Statics", kFieldStatics);
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.H.StaticShift, -0.75f);
}

TEST_F(NumberFieldsTest, ModelEditorRefusesSurfaceElevationThenTakesIt) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::vector<Seen> seen;
  RefuseThenTake(kDialogResistivityModel, kFieldModelSurfaceElevation, "250", seen, before);
  EXPECT_TRUE(Command(kCmdEditModel));
  ExpectRefusals(seen, "Surface Elevation", kFieldModelSurfaceElevation);
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(sh.S.D.H.Elevation, 250.0f);
}

// File > New > Sounding > MaxMin: the height in the parameter dialog, then in the
// data editor; the sounding stored has the height taken last.
TEST_F(NumberFieldsTest, NewMaxMinDialogAndEditorRefuseTheHeightThenTakeIt) {
  ResetForwardState();  // every fixed quantity 0.0, as at the start of a run
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::vector<Seen> inDialog, inEditor;
  std::string heightLabel, editorShows;
  KitScriptAddStep([&] {
    KitScriptUserEnter(kDialogNewMaxMin, kRadioFrequencySounding);
    KitScriptUserEnter(kDialogNewMaxMin, kFieldFixed1, "100");  // the spacing
  });
  KitScriptAddStep([&] { heightLabel = KitScriptFieldText(kDialogNewMaxMin, kFieldFixedLabel2); });
  RefuseThenTake(kDialogNewMaxMin, kFieldFixed2, "1.5", inDialog, before);
  // The editor works on the new sounding: refusals there leave it as it opened.
  recordsnap::Snapshot atEditor;
  KitScriptAddStep([&] {
    editorShows = KitScriptFieldText(kDialogMaxMinData, kFieldFixed2);
    atEditor = DocumentSnapshot(Shell());
  });
  RefuseThenTake(kDialogMaxMinData, kFieldFixed2, "2.5", inEditor, atEditor, [] {
    for (int r = 1; r <= 3; ++r) {
      const char* freq[3] = {"100", "400", "1600"};
      KitScriptUserGridCell(kDialogMaxMinData, kGridMaxMin, 2, r, freq[r - 1]);
      KitScriptUserGridCell(kDialogMaxMinData, kGridMaxMin, 3, r, "-5");
      KitScriptUserGridCell(kDialogMaxMinData, kGridMaxMin, 5, r, "3");
    }
  });
  EXPECT_TRUE(Command(kCmdNewMaxMinSounding));
  EXPECT_EQ(heightLabel, "Height:");
  ExpectRefusals(inDialog, "Height", kFieldFixed2);
  EXPECT_EQ(editorShows, "1.5");
  ExpectRefusals(inEditor, "Height", kFieldFixed2);
  EXPECT_FALSE(static_cast<bool>(sh.CommandCancelled));
  ASSERT_EQ(sh.S.D.H.PointCount, 3);
  EXPECT_EQ(sh.S.D.TIME(1, 3), 2.5f);
  EXPECT_EQ(MaxMinFixedParameters.Height, 2.5f);
  EXPECT_EQ(MaxMinFixedParameters.Spacing, 100.0f);
}

// A spacing that does not read is named as such, not as a spacing of 0.
TEST_F(NumberFieldsTest, MaxMinImportDialogNamesTheSpacingThenGoesOnToTheFile) {
  ResetForwardState();
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::vector<Seen> seen;
  KitScriptAddStep([] {
    KitScriptUserEnter(kDialogNewMaxMin, kRadioFrequencySounding);
    KitScriptUserEnter(kDialogNewMaxMin, kFieldFixed2, "1");  // the height
  });
  RefuseThenTake(kDialogNewMaxMin, kFieldFixed1, "50.5", seen, before);
  KitScriptCancelFileSelector();
  EXPECT_TRUE(Command(kCmdImportMaxMinData));
  ExpectRefusals(seen, "Spacing", kFieldFixed1);
  ASSERT_EQ(KitScriptFileSelectors().size(), 1u);  // the dialog took 50.5
  EXPECT_TRUE(static_cast<bool>(sh.CommandCancelled));
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
}

TEST_F(NumberFieldsTest, ViewPropertiesRefusesASizeAndADecadeCountThenTakesThem) {
  ShellStateRecord& sh = Shell();
  sh.S.Saved = true;
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  std::vector<Seen> seen;
  const int dialog = kDialogViewProperties;
  KitScriptAddStep([] { KitScriptUserEnter(kDialogViewProperties, kFieldUnitsInches); });
  std::string decades;
  int decadesFocus = 0;
  RefuseThenTake(dialog, kFieldNameSizeInch, "0.25", seen, before, [&] {
    // A decade count below the spin's range (Qt puts the old count back when the
    // focus leaves): named with the range, and shown again.
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "0");
    KitScriptAddStep([&, dialog] {
      decades = KitScriptFieldText(kPageApparentResistivity, kFieldRhoADecades);
      decadesFocus = KitScriptFocusField(dialog);
      KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "3");
      KitScriptUserClick(dialog, kButtonOk);
    });
  });
  KitScriptAnswerMessageBox(kKitAnswerOk);  // the decades
  EXPECT_TRUE(Command(kCmdViewProperties));
  ExpectRefusals(seen, "Data set name size (inch)", kFieldNameSizeInch);
  EXPECT_EQ(LastMessage(), "Decades: the value must lie from 1 to 500");
  EXPECT_EQ(decades, "0");
  EXPECT_EQ(decadesFocus, kFieldRhoADecades);
  EXPECT_FALSE(KitDialogIsLoaded(dialog));
  EXPECT_EQ(AxisTitleTable.HICNAME, 0.25f);
  EXPECT_EQ(sh.DataFrames[0].IntervalsY, 3);
}

// The resistivity axis' label size, in cm and in inches: a height the graph cannot
// draw whole (0 or below, or above 0.4 inch, 1.016 cm) is refused at OK naming the
// field, as a text that is no number is; leaving the field stored nothing, and the
// dialog stays open with the focus in the field. A size up to the largest is taken,
// and the caption is drawn with it.
TEST_F(NumberFieldsTest, ViewPropertiesRefusesALabelSizeTheGraphCannotDrawThenTakesOne) {
  struct Unit {
    const char* name;
    int field;    // the enabled member of the pair
    bool inches;  // "Inches" chosen first
    const char* limit;
    const char* good;  // taken
    float taken;       // HIDATV then, inches
  };
  const Unit units[] = {
      {"cm", kFieldRhoASizeCm, false, "1.016", "1.016", 0.4f},
      {"inch", kFieldRhoASizeInch, true, "0.4", "0.3", 0.3f},
  };
  const int dialog = kDialogViewProperties;
  const int page = kPageApparentResistivity;
  for (const Unit& u : units) {
    SCOPED_TRACE(u.name);
    ShellStateRecord& sh = Shell();
    AxisTitleTable.HIDATV = 0.15f;
    const recordsnap::Snapshot before = DocumentSnapshot(sh);
    const std::vector<std::string> texts = {"-1", "0", "1e30", u.inches ? "0.41" : "1.02"};
    std::vector<Seen> seen;
    std::vector<float> stored(texts.size());
    if (u.inches) KitScriptAddStep([] { KitScriptUserEnter(kDialogViewProperties, kFieldUnitsInches); });
    RefuseEach(dialog, page, u.field, texts, seen, before,
               [&](std::size_t k) { stored[k] = AxisTitleTable.HIDATV; });
    KitScriptAddStep([&] {
      KitScriptUserEnter(page, u.field, u.good);
      KitScriptUserClick(dialog, kButtonOk);
    });
    KitDrawRecordEnable(true);
    KitDrawRecordClear();
    EXPECT_TRUE(Command(kCmdViewProperties));
    const std::string name = std::string("Label size (") + u.name + ")";
    for (std::size_t k = 0; k < texts.size(); ++k) {
      SCOPED_TRACE("typed \"" + texts[k] + "\"");
      EXPECT_EQ(seen[k].message, name + ": the value must be above 0 and at most " + u.limit);
      EXPECT_TRUE(seen[k].open);
      EXPECT_EQ(seen[k].focus, u.field);
      EXPECT_EQ(seen[k].changed, "");
      EXPECT_EQ(stored[k], 0.15f);
    }
    EXPECT_FALSE(KitDialogIsLoaded(dialog));
    EXPECT_FLOAT_EQ(AxisTitleTable.HIDATV, u.taken);
    bool drawn = false;
    for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
      drawn = drawn || (p.kind == KitPrimitiveKind::kText && p.text == AxisTitleTable.CLRES.trimmed());
    EXPECT_TRUE(drawn);
    KitDrawRecordEnable(false);
  }
}

// The print font (File > Print's font type): modal, shown again after each refusal.
TEST_F(NumberFieldsTest, PrintFontHeightIsRefusedThenTaken) {
  const float height = PrintFontSettings.FHeight;
  AnswerRefusals(kDialogFontParameters, kFieldFontHeight, kButtonCancel, "", RealTexts());
  EXPECT_TRUE(Command(kCmdFontType));
  ExpectModalRefusals(kDialogFontParameters, kFieldFontHeight, "Height", RealTexts());
  EXPECT_EQ(PrintFontSettings.FHeight, height);

  AnswerRefusals(kDialogFontParameters, kFieldFontHeight, kButtonOk, "0.3", {{"0,3", "not a number"}});
  EXPECT_TRUE(Command(kCmdFontType));
  ExpectModalRefusals(kDialogFontParameters, kFieldFontHeight, "Height", {{"0,3", "not a number"}});
  EXPECT_EQ(PrintFontSettings.FHeight, 0.3f);
}

// Get Floating Point Number, as the noise prompt of Transfer Synthetic shows it.
TEST_F(NumberFieldsTest, NoisePromptRefusesThenTakesTheNoise) {
  ShellStateRecord& sh = Shell();
  EXPECT_TRUE(Command(kCmdForward));
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const float noise = sh.NoisePercent;
  const std::string name = "Add random noise to Synthetic (%)";
  std::vector<Refused> texts = RealTexts();
  texts.push_back({"1e-50", "beyond single precision"});
  AnswerRefusals(kDialogGetReal, kFieldPromptReal, kButtonCancel, "", texts);
  EXPECT_TRUE(Command(kCmdTransferSynthetic));
  ExpectModalRefusals(kDialogGetReal, kFieldPromptReal, name, texts);
  EXPECT_EQ(sh.NoisePercent, noise);
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  AnswerRefusals(kDialogGetReal, kFieldPromptReal, kButtonOk, "2.5", {{"2,5", "not a number"}});
  EXPECT_TRUE(Command(kCmdTransferSynthetic));
  EXPECT_EQ(sh.NoisePercent, 2.5f);
  EXPECT_FALSE(static_cast<bool>(sh.S.SyntheticsValid));  // transferred
}

// An integer spin: the TEM sweep count of File > New > Sounding > TEM.
TEST_F(NumberFieldsTest, NewTemSweepCountIsRefusedThenTaken) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const std::vector<Refused> texts = {{"1,5", "not a number"},
                                      {"abc", "not a number"},
                                      {"1e40", "not a number"},
                                      {"", "not a number"},
                                      {"500", "the value must lie from 1 to 100"}};
  AnswerRefusals(kDialogNewTem, kFieldSweeps, kButtonOk, "3", texts);
  int sweeps = 0;
  KitScriptAddStep([&] {
    sweeps = sh.S.D.H.SweepCount;
    KitScriptUserClick(kDialogTemData, kButtonCancel);
  });
  EXPECT_TRUE(Command(kCmdNewTemSounding));
  ExpectModalRefusals(kDialogNewTem, kFieldSweeps, "Sweeps", texts);
  EXPECT_EQ(sweeps, 3);
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");
}

// What every whole-number field refuses when typed key by key: nothing of it is
// dropped or reduced to another number ("1,5" is not 15, "1e40" not 140, "0x10" not
// 10, "-3" not 3).
std::vector<Refused> WholeNumberTexts(const char* range) {
  return {{"1,5", "not a number"}, {"1e40", "not a number"}, {"0x10", "not a number"},
          {"abc", "not a number"}, {"", "not a number"},     {"-3", range}};
}

// A flat import's column dialog: each text refused naming the column, then 7 taken.
TEST_F(NumberFieldsTest, ColumnDialogRefusesWhatIsNoWholeNumberThenImportsColumnSeven) {
  ShellStateRecord& sh = Shell();
  const fs::path file = WorkDir() / "em7.dat";
  shelltest::WriteFile(file, "10 1 30 40 0 0 9800\n20 1 32 44 0 0 4900\n");
  const std::vector<Refused> texts = WholeNumberTexts("the value must lie from 0 to 2147483647");
  KitScriptAnswerFileSelector(file.string());
  for (const Refused& r : texts) {
    KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk, {{kFieldEmFrequencyColumn, r.text}});
    KitScriptAnswerMessageBox(kKitAnswerOk);
  }
  KitScriptAnswerDialog(kDialogFlatColumnsEmConductivity, kButtonOk,
                        {{kFieldEmFrequencyColumn, "7"},
                         {kFieldEmSpacingColumn, "1"},
                         {kFieldEmHeightColumn, "2"},
                         {kFieldEmHmdColumn, "3"},
                         {kFieldEmVmdColumn, "4"}});
  EXPECT_TRUE(Command(kCmdImportEmConductivityData));
  ExpectModalRefusals(kDialogFlatColumnsEmConductivity, kFieldEmFrequencyColumn, "Column for Freq", texts);
  ASSERT_EQ(sh.S.D.H.PointCount, 2);
  EXPECT_EQ(sh.S.D.TIME(1, 1), 9800.0f);
  EXPECT_EQ(sh.S.D.TIME(2, 1), 4900.0f);
  EXPECT_EQ(sh.S.D.VOLTS(2, 2), 44.0f);
}

// An emptied spin of a modal dialog, refused, then OK pressed again with the
// real dialog on the screen (Return, no key typed): the field shows what OK
// reads, the text as it was left (empty), never its old number while OK reads
// none; then 2 typed into it is taken. A text the spin cannot take stays in
// view however the dialog goes (hidden at OK, shown again).
TEST_F(NumberFieldsTest, ARefusedSpinShowsWhatOkReadsUntilANumberIsTyped) {
  ShellStateRecord& sh = Shell();
  const fs::path file = WorkDir() / "rho.dat";
  shelltest::WriteFile(file, "1 100 7\n2 90 8\n3 80 9\n");
  int sweepRows = 0;
  struct Case {
    const char* name;
    int dialog, field, command;
    std::vector<KitScriptField> also;  // typed into the dialog's other fields first
    std::function<void()> before;      // what the command asks before the dialog
    std::function<void()> after;       // what comes after it (queued before the command runs)
    std::function<void()> taken;       // what the 2 typed at last gave
  };
  const Case cases[] = {
      {"Column for Resistivity",
       kDialogFlatColumnsResistivity,
       kFieldFlatValueColumn,
       kCmdImportDcData,
       {{kFieldFlatSpacingColumn, "1"}},
       [&] {
         KitScriptAnswerDialog(kDialogNewDc, kButtonOk,
                               {{kRadioWenner, "x"}, {kRadioApparentResistivity, "x"}});
         KitScriptAnswerFileSelector(file.string());
       },
       [] {},
       [&] {
         ASSERT_EQ(sh.S.D.H.PointCount, 3);
         EXPECT_EQ(sh.S.D.VOLTS(3, 1), 80.0f);  // column 2 read as the resistivity
       }},
      {"Sweeps",
       kDialogNewTem,
       kFieldSweeps,
       kCmdNewTemSounding,
       {{kRadioCentralLoop, "x"}},
       [] {},
       [&] {
         KitScriptAddStep([&] {
           sweepRows = KitInfoGrid(kGridTemSweeps, kKitGridRows);
           KitScriptUserClick(kDialogTemData, kButtonCancel);
         });
       },
       [&] { EXPECT_EQ(sweepRows, 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t boxes = KitScriptMessageBoxes().size(), shown = KitScriptModalDialogs().size();
    if (!static_cast<bool>(sh.S.Saved)) KitScriptAnswerDialog(kDialogSaveChanges, kButtonNo);
    c.before();
    std::vector<KitScriptField> answer = c.also;
    answer.push_back({c.field, ""});
    KitScriptAnswerDialog(c.dialog, kButtonOk, answer);
    for (int k = 0; k < 2; ++k) {
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptTypeIntoDialog(c.dialog, "");
    }
    KitScriptAnswerMessageBox(kKitAnswerOk);
    KitScriptTypeIntoDialog(c.dialog, "2");
    c.after();
    EXPECT_TRUE(Command(c.command));
    const auto& said = KitScriptMessageBoxes();
    ASSERT_EQ(said.size(), boxes + 3);
    for (std::size_t k = boxes; k < said.size(); ++k)
      EXPECT_EQ(said[k].message, std::string(c.name) + ": not a number");
    // Each showing after a refusal, as it is on the screen: the focus in the
    // field, its text empty.
    std::vector<std::string> texts;
    const auto& dialogs = KitScriptModalDialogs();
    for (std::size_t k = shown; k < dialogs.size(); ++k) {
      if (dialogs[k].dialog == c.dialog && dialogs[k].focus == c.field)
        texts.push_back(dialogs[k].onScreen.at(c.field));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"", "", ""}));
    c.taken();
  }
}

// Get Integer, as the EDI import asks for the data set: each text refused naming
// the prompt, Cancel leaves the document; then 1 reads the first data set.
TEST_F(NumberFieldsTest, GetIntegerRefusesWhatIsNoWholeNumber) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const fs::path file = WorkDir() / "SITE7.EDI";
  shelltest::WriteFile(file, importtest::kSite7Edi);
  // The prompt's range is that of a 32-bit integer: -3 is a whole number there.
  std::vector<Refused> texts = WholeNumberTexts("");
  texts.pop_back();
  texts.push_back({"99999999999", "the value must lie from -2147483648 to 2147483647"});
  KitScriptAnswerFileSelector(file.string());
  AnswerRefusals(kDialogGetInteger, kFieldPromptInteger, kButtonCancel, "", texts);
  EXPECT_TRUE(Command(kCmdImportEdiFile));
  ExpectModalRefusals(kDialogGetInteger, kFieldPromptInteger, "sequence number of data to read", texts);
  EXPECT_EQ(Changed(before, DocumentSnapshot(sh)), "");

  KitScriptAnswerFileSelector(file.string());
  AnswerRefusals(kDialogGetInteger, kFieldPromptInteger, kButtonOk, "1", {{"1,5", "not a number"}});
  KitScriptAddStep([] { KitScriptPushButton(kDialogChooseMtRotation, kButtonOk); });
  EXPECT_TRUE(Command(kCmdImportEdiFile));
  EXPECT_EQ(sh.S.D.H.DataType, "Magnetotelluric Data");
  EXPECT_EQ(sh.S.D.H.PointCount, 4);
}

// A View Properties decade count, typed key by key: each text refused naming the
// field, the text shown again with the focus in it; then 7 taken.
TEST_F(NumberFieldsTest, ViewPropertiesDecadeCountRefusesWhatIsNoWholeNumberThenTakesSeven) {
  ShellStateRecord& sh = Shell();
  const recordsnap::Snapshot before = DocumentSnapshot(sh);
  const int dialog = kDialogViewProperties;
  const std::vector<Refused> texts = WholeNumberTexts("the value must lie from 1 to 500");
  std::vector<Seen> seen;
  std::vector<std::string> typed, shown(texts.size());
  for (const Refused& r : texts) typed.emplace_back(*r.text ? r.text : " ");
  RefuseEach(dialog, kPageApparentResistivity, kFieldRhoADecades, typed, seen, before, [&](std::size_t k) {
    shown[k] = KitScriptFieldText(kPageApparentResistivity, kFieldRhoADecades);
  });
  KitScriptAddStep([dialog] {
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "7");
    KitScriptUserClick(dialog, kButtonOk);
  });
  EXPECT_TRUE(Command(kCmdViewProperties));
  for (std::size_t k = 0; k < texts.size(); ++k) {
    SCOPED_TRACE(std::string("typed \"") + texts[k].text + "\"");
    EXPECT_EQ(seen[k].message, std::string("Decades: ") + texts[k].says);
    EXPECT_TRUE(seen[k].open);
    EXPECT_EQ(seen[k].focus, kFieldRhoADecades);
    EXPECT_EQ(seen[k].changed, "");
    EXPECT_EQ(shown[k], *texts[k].text ? texts[k].text : " ");
  }
  EXPECT_FALSE(KitDialogIsLoaded(dialog));
  EXPECT_EQ(sh.DataFrames[0].IntervalsY, 7);
}

}  // namespace
