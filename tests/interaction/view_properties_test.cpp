// View Properties of the main graphs on the real dialog, driven by scripted user
// steps: the dialog and tabs by data type, the first opening in centimetres, the
// field-left actions with their fallback, Apply, OK, Cancel, the kept page lengths
// and the divisions the user set, which tell the document changed.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/axis_title_table.h"
#include "graphs/graphs_state.h"
#include "interaction/interaction_state.h"
#include "interaction/view_properties_dialog.h"
#include "interaction/view_properties_form.h"
#include "interaction_fixture.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"

namespace {

// Gives the record's model an IP value per layer (100 ohm-m, 5, 10 m layers).
void MakeIpModel(SoundingRecord& r) {
  // Fills the model arrays by index: PAR(1..n) hold 100, PAR(n+1..2n) hold 5 and PAR(2n+1..3n-1)
  // hold 10. That is why ParameterCount is 3n-1, with one value fewer in the last group; for n = 4
  // it is 11.
  LayerModel& m = r.M;
  const int n = m.LayerCount;
  m.ValuesPerLayer = 2;
  m.ParameterCount = 3 * n - 1;
  // A fatal assertion in a void helper returns only from the helper, so the test that called it
  // goes on with a model that was never allocated.
  ASSERT_EQ(AllocateModelArrays(m), 0);
  for (int k = 1; k <= n; ++k) {
    m.PAR(k) = 100.0f;
    m.PAR(n + k) = 5.0f;
  }
  for (int b = 1; b < n; ++b) m.PAR(2 * n + b) = 10.0f;
}

// Each test opens an 800 by 600 main window and a fresh script before the sounding fixture sets
// up, and tears these down in the reverse order.
class ViewPropertiesTest : public interactiontest::DefaultSoundingTest {
 protected:
  void SetUp() override {
    KitInit();
    KitScriptBegin();
    KitWindowSpec layout;
    layout.width = 800;
    layout.height = 600;
    ASSERT_EQ(WindowOpen(layout), kKitMainWindow);
    // The resets run before the base SetUp, so they cannot wipe what it prepares.
    ResetGraphsState();
    ResetInteractionState();
    DefaultSoundingTest::SetUp();
  }
  void TearDown() override {
    // The base fixture is torn down first, while the window and the script it may use still exist.
    DefaultSoundingTest::TearDown();
    ResetGraphsState();
    ResetInteractionState();
    KitScriptEnd();
    KitWindowClose();
  }
  // Runs the dialog with the user's steps; returns the cancelled flag.
  bool Run(const std::function<void()>& user) {
    // The queued step runs only once the dialog is up. Steps it queues itself run on later turns
    // of the dialog's loop.
    KitScriptAddStep(user);
    Logical cancelled = false;
    // Blocks until the dialog closes; every scripted step runs from inside it.
    ViewPropertiesDialog(s, sm, data, model, set, cancelled);
    // If any nested step was never reached, its checks would be skipped silently. This count
    // catches that.
    EXPECT_EQ(KitScriptPendingSteps(), 0);
    return static_cast<bool>(cancelled);
  }
  // The divisions the dialog reports set: none until OK or Apply changes one.
  MainFrameDivisions set{};
};

// With the inches flag off, cm fields are enabled (state 1) and their inch twins disabled (0).
// Sizes show in both units: 0.27 in × 2.54 = 0.6858 cm.
TEST_F(ViewPropertiesTest, TheFirstOpeningShowsCentimetresAndCancelLeavesFieldMessagesOff) {
  ASSERT_FALSE(static_cast<bool>(ViewFlags.PropertiesInInches));
  // Copy taken so Cancel can be shown to leave the division counts as they were.
  const DataGraphFrames dataBefore = data;
  const bool cancelled = Run([] {
    EXPECT_EQ(KitScriptDialogTitle(kDialogViewProperties), "View Properties");
    EXPECT_EQ(KitScriptFieldText(kDialogViewProperties, kFieldNameSizeCm), "0.6858");
    EXPECT_EQ(KitScriptFieldText(kDialogViewProperties, kFieldNameSizeInch), "0.2700");
    EXPECT_EQ(KitScriptFieldText(kPageApparentResistivity, kFieldRhoASizeCm), "0.3810");  // 0.15 in
    EXPECT_EQ(KitScriptFieldText(kDialogViewProperties, kFieldUnitsCm), "1");
    EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kFieldNameSizeCm), 1);
    EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kFieldNameSizeInch), 0);
    EXPECT_EQ(KitScriptFieldState(kPageModelDepth, kFieldDepthOffsetCm), 1);
    EXPECT_EQ(KitScriptFieldState(kPageModelDepth, kFieldDepthOffsetInch), 0);
    // Apply starts disabled because no field has been left holding another value yet.
    EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kButtonApply), 0);
    EXPECT_EQ(KitScriptFieldText(kDialogViewProperties, kFieldLineWidth), "2");
    KitScriptUserClick(kDialogViewProperties, kButtonCancel);
  });
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(KitDialogIsLoaded(kDialogViewProperties));
  EXPECT_EQ(data[0].IntervalsY, dataBefore[0].IntervalsY);
  EXPECT_EQ(set, MainFrameDivisions{});
  // Neither field of the name-size pair has been marked as changed by the user.
  EXPECT_FALSE(KitScriptFieldChanged(kDialogViewProperties, kFieldNameSizeCm, kFieldNameSizeInch));
}

TEST_F(ViewPropertiesTest, TheCloseBoxCancelsAndTheWindowsCloseRequestIsConsumed) {
  const bool cancelled = Run([] {
    // The main window's close request arrives while the dialog is modal. The nested step then
    // checks that the dialog is still up, proving the request was consumed rather than closing
    // anything.
    KitScriptCloseRequest(kKitMainWindow);  // consumed while the dialog is open
    KitScriptAddStep([] {
      EXPECT_TRUE(KitDialogIsVisible(kDialogViewProperties));
      // The dialog's own close box, which Run must report as a cancel.
      KitScriptUserCloseDialog(kDialogViewProperties);
    });
  });
  EXPECT_TRUE(cancelled);
  EXPECT_FALSE(KitDialogIsLoaded(kDialogViewProperties));
}

// Each data type's dialog, its tabs in order, their labels and the caption each edits.
TEST_F(ViewPropertiesTest, TheDialogTabsAndCaptionsFollowTheDataType) {
  // `caption` is the 1-based number of the AxisTitleTable caption that the tab's caption field
  // edits. It indexes `all` below.
  struct Tab {
    int page;
    const char* label;
    int caption;
  };
  // The data type, the values per layer and the sounding mode together pick the dialog and its
  // tabs. The three Max-Min cases differ only by mode, which renames the second tab.
  struct Case {
    const char* type;
    int valuesPerLayer, mode, dialog;
    std::vector<Tab> tabs;
  };
  const std::vector<Case> cases = {
      {"Schlumberger Array",
       1,
       1,
       kDialogViewProperties,
       {{kPageApparentResistivity, "Rho-A", 19},
        {kPageSpacing, "Spacing", 11},
        {kPageModelDepth, "Depth", 14},
        {kPageModelResistivity, "Rho", 13}}},
      {"Dipole-Dipole Array",
       1,
       1,
       kDialogViewProperties,
       {{kPageApparentResistivity, "Rho-A", 19},
        {kPageSpacing, "Spacing", 4},
        {kPageModelDepth, "Depth", 14},
        {kPageModelResistivity, "Rho", 13}}},
      {"EM Conductivity Data",
       1,
       1,
       kDialogViewProperties,
       {{kPageApparentResistivity, "Apparent Conductivity", 1},
        {kPageSpacing, "Effective Depth", 3},
        {kPageModelDepth, "Depth", 14},
        {kPageModelResistivity, "Conductivity", 2}}},
      {"Central Loop TEM",
       1,
       1,
       kDialogViewProperties,
       {{kPageApparentResistivity, "Rho-A", 19},
        {kPageSpacing, "Time", 18},
        {kPageModelDepth, "Depth", 14},
        {kPageModelResistivity, "Rho", 13}}},
      {"Magnetotelluric Data",
       1,
       1,
       kDialogViewPropertiesMt,
       {{kPageApparentResistivity, "Rho-A", 19},
        {kPageFrequency, "Frequency", 16},
        {kPagePhase, "Phase", 12},
        {kPageModelDepth, "Depth", 14},
        {kPageModelResistivity, "Rho", 13}}},
      {"Horizontal Coplanar",
       1,
       1,
       kDialogViewPropertiesMaxMin,
       {{kPageInPhaseQuadrature, "Field", 10},
        {kPageFrequency, "Frequency", 16},
        {kPageMaxMinDepth, "Depth", 14},
        {kPageMaxMinResistivity, "Rho", 13}}},
      {"Vertical Coaxial",
       1,
       2,
       kDialogViewPropertiesMaxMin,
       {{kPageInPhaseQuadrature, "Field", 10},
        {kPageFrequency, "Spacing", 11},
        {kPageMaxMinDepth, "Depth", 14},
        {kPageMaxMinResistivity, "Rho", 13}}},
      {"Vertical Coplanar",
       1,
       3,
       kDialogViewPropertiesMaxMin,
       {{kPageInPhaseQuadrature, "Field", 10},
        {kPageFrequency, "Height", 9},
        {kPageMaxMinDepth, "Depth", 14},
        {kPageMaxMinResistivity, "Rho", 13}}},
      {"Pole-Dipole Array",
       2,
       1,
       kDialogViewPropertiesIp,
       {{kPageApparentResistivity, "Rho-A", 19},
        {kPageSpacing, "Spacing", 4},
        {kPagePhase, "IP", 8},
        {kPageModelDepth, "Depth", 14},
        {kPageModelResistivity, "Rho", 13},
        {kPageModelIp, "IP Value", 7}}},
  };
  // Some pages share a caption field id, for example Spacing and Frequency, or the two kinds of
  // Depth page.
  const std::map<int, int> captionField = {{kPageApparentResistivity, kFieldRhoACaption},
                                           {kPageSpacing, kFieldSpacingCaption},
                                           {kPageFrequency, kFieldSpacingCaption},
                                           {kPageModelDepth, kFieldDepthCaption},
                                           {kPageMaxMinDepth, kFieldDepthCaption},
                                           {kPageModelResistivity, kFieldResistivityCaption},
                                           {kPageMaxMinResistivity, kFieldResistivityCaption},
                                           {kPageInPhaseQuadrature, kFieldInPhaseCaption},
                                           {kPagePhase, kFieldPhaseCaption},
                                           {kPageModelIp, kFieldModelIpCaption}};
  // Captions numbered by their own text, so the field shows which one it edits.
  std::vector<std::string> numbered;
  // Caption n gets the text "Caption n", so a field that shows "Caption 11" is known to edit the
  // eleventh entry of `all`.
  for (int n = 1; n <= 19; ++n) numbered.push_back("Caption " + std::to_string(n));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    s.D.H.DataType = c.type;
    s.M.ValuesPerLayer = c.valuesPerLayer;
    s.D.H.SoundingMode = c.mode;
    AxisTitleTableRecord& t = AxisTitleTable;
    // Order matters: all[n-1] must be the caption numbered n in the table of cases above.
    AxisCaption* all[19] = {&t.ApparentConductivityCaption,
                            &t.ConductivityCaption,
                            &t.PenetrationCaption,
                            &t.CLNSPC,
                            &t.CumulativeResistanceCaption,
                            &t.CumulativeConductanceCaption,
                            &t.CLPFEM,
                            &t.CLPFE,
                            &t.CLHITE,
                            &t.CLINQD,
                            &t.CLSPACE,
                            &t.CLPHAS,
                            &t.CLRESM,
                            &t.CLDEPT,
                            &t.CLVOLT,
                            &t.CLFREQ,
                            &t.CLPER,
                            &t.CLTIME,
                            &t.CLRES};
    // Refills every caption on each case, undoing the "Typed" text that the previous case stored.
    for (int n = 0; n < 19; ++n) *all[n] = numbered[static_cast<std::size_t>(n)];
    // The dialog id is checked before running, so a wrong choice fails here and not inside the
    // script.
    ASSERT_EQ(ViewPropertiesDialogFor(s), c.dialog);
    const std::vector<ViewPropertiesTab> tabs = ViewPropertiesTabsFor(s);
    ASSERT_EQ(tabs.size(), c.tabs.size());
    Run([&] {
      for (const Tab& tab : c.tabs) {
        // Each page id's title is the label shown on its tab.
        EXPECT_EQ(KitScriptDialogTitle(tab.page), tab.label) << tab.page;
        EXPECT_EQ(KitScriptFieldText(tab.page, captionField.at(tab.page)),
                  "Caption " + std::to_string(tab.caption))
            << tab.page;
      }
      // Typing a new caption on the second tab stores it into its caption when left.
      KitScriptUserEnter(c.tabs[1].page, captionField.at(c.tabs[1].page), "Typed");
      // Cancel still keeps the typed caption, because it was stored when the field was left.
      KitScriptUserClick(c.dialog, kButtonCancel);
    });
    // The caption number is 1-based, hence the -1. For Schlumberger the second tab edits caption
    // 11, which is all[10].
    EXPECT_EQ(all[c.tabs[1].caption - 1]->trimmed(), "Typed");
  }
}

TEST_F(ViewPropertiesTest, ApplyKeepsEachAxisPageLengthAndSetsTheDivisionsOnlyWhenTheyChange) {
  // Frame 0 spans 3 × 1.5 = 4.5 of page length. Four decades must divide that same length.
  data[0].IntervalsY = 3;
  data[0].LengthY = 1.5f;
  data[1].IntervalsY = 0;  // a frame without divisions: no length to divide
  data[1].LengthY = 2.0f;
  // Total x length of the model frame, to show that Apply leaves an axis the user did not touch at
  // its length.
  const float modelX = model[0].LengthX * static_cast<float>(model[0].IntervalsX);
  const bool cancelled = Run([&] {
    EXPECT_EQ(KitScriptFieldText(kPageApparentResistivity, kFieldRhoADecades), "3");
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "4");
    // Apply is sent as a raw push-button message rather than a click, and it is handled before the
    // nested step runs.
    KitScriptInject(kKitPushButton, KitMessage{.win = kDialogViewProperties, .value1 = kButtonApply});
    KitScriptAddStep([&] {
      // The length of 4.5 is kept: 4.5 / 4 = 1.125 per decade.
      EXPECT_FLOAT_EQ(data[0].LengthY, 1.125f);  // three quarters
      // Apply reports the divisions of all frames, not only the one that changed.
      EXPECT_EQ(set, DivisionsOf(data, model));
      EXPECT_EQ(set[0].IntervalsY, 4);
      // After Apply, focus moves to OK and Apply turns off until another change.
      EXPECT_EQ(KitScriptFocusField(kDialogViewProperties), kButtonOk);
      EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kButtonApply), 0);
      // Cleared so the second Apply can be seen to report nothing.
      set = {};
      KitScriptInject(kKitPushButton, KitMessage{.win = kDialogViewProperties, .value1 = kButtonApply});
      KitScriptAddStep([&] {
        EXPECT_FLOAT_EQ(data[0].LengthY, 1.125f);  // nothing changed: the same lengths
        EXPECT_EQ(set, MainFrameDivisions{});
        KitScriptUserClick(kDialogViewProperties, kButtonCancel);
      });
    });
  });
  // The dialog reports cancelled, yet the count taken by Apply stays at 4.
  EXPECT_TRUE(cancelled);  // Apply, then Cancel: the applied count stays
  EXPECT_EQ(data[0].IntervalsY, 4);
  // The frame with no divisions keeps its length, because there is nothing to divide it by.
  EXPECT_FLOAT_EQ(data[1].LengthY, 2.0f);
  EXPECT_FLOAT_EQ(model[0].LengthX * static_cast<float>(model[0].IntervalsX), modelX);
}

// OK takes every field; the counts, first decades, starts and steps of all four
// frames are reported set, the captions, sizes and line width are not.
TEST_F(ViewPropertiesTest, OkSetsTheDivisionsOfEveryFrameAndNothingElse) {
  struct Case {
    const char* what;
    int valuesPerLayer;
    int dialog, field;
    const char* text;
    bool sets;
  };
  const std::vector<Case> cases = {
      {"caption", 1, kDialogViewProperties, kFieldRhoACaption, "Rho", false},
      {"size", 1, kDialogViewProperties, kFieldDepthSizeCm, "1.0", false},
      {"line width", 1, kDialogViewProperties, kFieldLineWidth, "5", false},
      {"data frame 1 first decade", 1, kDialogViewProperties, kFieldSpacingFirstDecade, "-3", true},
      {"model frame 1 count", 1, kDialogViewProperties, kFieldResistivityDecades, "9", true},
      {"model frame 1 first decade", 1, kDialogViewProperties, kFieldDepthFirstDecade, "4", true},
      {"data frame 2 count", 2, kDialogViewPropertiesIp, kFieldPhaseMajor, "7", true},
      {"data frame 2 step", 2, kDialogViewPropertiesIp, kFieldPhaseStep, "2.5", true},
      {"model frame 2 start", 2, kDialogViewPropertiesIp, kFieldModelIpStart, "3.5", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The IP cases need two values per layer. Once MakeIpModel has run, ValuesPerLayer is 2, so it
    // runs only once.
    if (c.valuesPerLayer != s.M.ValuesPerLayer) MakeIpModel(s);  // the last cases
    set = {};
    // The field is given its text before the dialog opens, so the single step needs only to click
    // OK.
    KitScriptPresetDialog(c.dialog, {{c.field, c.text}});
    KitScriptAddStep([&] { KitScriptUserClick(c.dialog, kButtonOk); });
    // Starts true so that OK is seen to clear it.
    Logical cancelled = true;
    ViewPropertiesDialog(s, sm, data, model, set, cancelled);
    EXPECT_FALSE(static_cast<bool>(cancelled));
    // Only a division change is reported; captions, sizes and line width leave `set` empty.
    EXPECT_EQ(set, c.sets ? DivisionsOf(data, model) : MainFrameDivisions{});
    EXPECT_FALSE(KitDialogIsLoaded(c.dialog));
  }
  EXPECT_EQ(AxisTitleTable.CLRES.trimmed(), "Rho");
  // The 1.0 cm typed into the depth size is stored in inches: 1 / 2.54 ≈ 0.3937.
  EXPECT_NEAR(AxisTitleTable.HIMODV, 1.0f / 2.54f, 1e-6f);
  EXPECT_EQ(AxisTitleTable.LineWidth, 5);
  // Values taken by OK in earlier cases are still in place after later runs.
  EXPECT_EQ(data[1].IntervalsY, 7);
  EXPECT_FLOAT_EQ(data[1].StepY, 2.5f);
  EXPECT_FLOAT_EQ(model[1].StartX, 3.5f);
  EXPECT_EQ(data[0].FirstDecadeX, -3);
  EXPECT_EQ(model[0].IntervalsX, 9);
  EXPECT_EQ(model[0].FirstDecadeY, 4);
}

TEST_F(ViewPropertiesTest, LeavingAFieldStoresItAndAFieldLeftOfZeroActsOnTheFieldEnteredBefore) {
  const GraphFrame before = data[0];
  const bool cancelled = Run([&] {
    // A cm size left: stored in inches, its inch twin shows it, Apply enabled.
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoASizeCm, "0.508");
    // Entering another field leaves the cm size. The 0.508 cm is stored as 0.508 / 2.54 = 0.2 in,
    // and its inch twin shows "0.2000".
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoAOffsetCm);
    KitScriptAddStep([&] {
      EXPECT_NEAR(AxisTitleTable.HIDATV, 0.2f, 1e-6f);
      EXPECT_EQ(KitScriptFieldText(kPageApparentResistivity, kFieldRhoASizeInch), "0.2000");
      EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kButtonApply), 1);
      // A message that names no field left: the field entered before it is acted on.
      WDialogSelect(kDialogViewProperties);
      WDialogPutReal(kFieldNameSizeCm, 0.762f);
      // Reports leaving the offset field for the name-size field. The next message names no field
      // left, so the dialog acts on this one's entered field: 0.762 cm becomes 0.3 in.
      KitScriptInject(
          kKitFieldChanged,
          KitMessage{.win = kDialogViewProperties, .value1 = kFieldRhoAOffsetCm, .value2 = kFieldNameSizeCm});
      KitScriptInject(kKitFieldChanged,
                      KitMessage{.win = kDialogViewProperties, .value1 = 0, .value2 = kFieldLineWidth});
      KitScriptAddStep([&] {
        EXPECT_NEAR(AxisTitleTable.HICNAME, 0.3f, 1e-6f);
        EXPECT_EQ(KitScriptFieldText(kDialogViewProperties, kFieldNameSizeInch), "0.3000");
        // The unit switch, left: inches from now on.
        KitScriptUserEnter(kDialogViewProperties, kFieldUnitsInches);
        KitScriptUserEnter(kDialogViewProperties, kFieldNameSizeInch);
        KitScriptAddStep([&] {
          EXPECT_TRUE(static_cast<bool>(ViewFlags.PropertiesInInches));
          EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kFieldNameSizeInch), 1);
          EXPECT_EQ(KitScriptFieldState(kDialogViewProperties, kFieldNameSizeCm), 0);
          EXPECT_EQ(KitScriptFieldState(kPageModelResistivity, kFieldResistivityOffsetInch), 1);
          EXPECT_EQ(KitScriptFieldState(kPageModelResistivity, kFieldResistivityOffsetCm), 0);
          // A count typed and not applied is dropped by Cancel.
          KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "5");
          KitScriptUserClick(kDialogViewProperties, kButtonCancel);
        });
      });
    });
  });
  EXPECT_TRUE(cancelled);
  // Cancel drops the count typed but not applied, and the page length stays as it was.
  EXPECT_EQ(data[0].IntervalsY, before.IntervalsY);
  EXPECT_FLOAT_EQ(data[0].LengthY, before.LengthY);
  EXPECT_NEAR(AxisTitleTable.HIDATV, 0.2f, 1e-6f);  // stored when left: Cancel keeps it
  EXPECT_EQ(set, MainFrameDivisions{});
  // Puts back the unit flag that this test switched, so later tests open in cm.
  ViewFlags.PropertiesInInches = false;
}

// Every field that OK would take enables Apply once it is left holding another
// value, the number of decades included; left as it was, Apply stays off. Apply
// then takes the value.
TEST_F(ViewPropertiesTest, AnyFieldLeftWithAnotherValueEnablesApply) {
  // Two values per layer select the IP dialog, whose pages include the model IP page.
  MakeIpModel(s);
  struct Case {
    const char* what;
    int page, field;
    const char* other;
    // Tells whether Apply stored the new value where OK would.
    std::function<bool()> applied;
  };
  const std::vector<Case> cases = {
      {"data decades", kPageApparentResistivity, kFieldRhoADecades, "5",
       [&] { return data[0].IntervalsY == 5; }},
      {"first decade", kPageSpacing, kFieldSpacingFirstDecade, "-2",
       [&] { return data[0].FirstDecadeX == -2; }},
      {"model decades", kPageModelDepth, kFieldDepthDecades, "7", [&] { return model[0].IntervalsY == 7; }},
      {"IP start", kPageModelIp, kFieldModelIpStart, "2.5", [&] { return model[1].StartX == 2.5f; }},
      {"IP step", kPageModelIp, kFieldModelIpStep, "4", [&] { return model[1].StepX == 4.0f; }},
      {"IP minor", kPageModelIp, kFieldLinearMinor, "3", [&] { return model[1].FirstDecadeX == 3; }},
      {"IP caption", kPageModelIp, kFieldModelIpCaption, "Chargeability",
       [&] { return AxisTitleTable.CLPFEM.trimmed() == "Chargeability"; }},
      {"IP offset", kPageModelIp, kFieldModelIpOffsetCm, "2.54",
       [&] { return ViewPropertiesRun.ModelIpTitleOffset == 1.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool cancelled = Run([&] {
      // Left as it was: Apply stays off.
      const std::string shown = KitScriptFieldText(c.page, c.field);
      KitScriptUserEnter(c.page, c.field, shown);
      // Entering the name-size field leaves the field under test.
      KitScriptUserEnter(kDialogViewPropertiesIp, kFieldNameSizeCm);
      KitScriptAddStep([&] {
        EXPECT_EQ(KitScriptFieldState(kDialogViewPropertiesIp, kButtonApply), 0);
        KitScriptUserEnter(c.page, c.field, c.other);
        KitScriptUserEnter(kDialogViewPropertiesIp, kFieldNameSizeCm);
        KitScriptAddStep([&] {
          EXPECT_EQ(KitScriptFieldState(kDialogViewPropertiesIp, kButtonApply), 1);
          KitScriptUserClick(kDialogViewPropertiesIp, kButtonApply);
          KitScriptAddStep([&] {
            EXPECT_TRUE(c.applied());
            EXPECT_EQ(KitScriptFieldState(kDialogViewPropertiesIp, kButtonApply), 0);
            KitScriptUserClick(kDialogViewPropertiesIp, kButtonCancel);
          });
        });
      });
    });
    EXPECT_TRUE(cancelled);
    // A value taken by Apply survives the Cancel that ends the run.
    EXPECT_TRUE(c.applied());  // applied before Cancel: it stays
  }
  // A count of 0, which OK would not take, does not enable Apply.
  Run([&] {
    KitScriptUserEnter(kPageApparentResistivity, kFieldRhoADecades, "0");
    KitScriptUserEnter(kDialogViewPropertiesIp, kFieldNameSizeCm);
    KitScriptAddStep([&] {
      EXPECT_EQ(KitScriptFieldState(kDialogViewPropertiesIp, kButtonApply), 0);
      KitScriptUserClick(kDialogViewPropertiesIp, kButtonCancel);
    });
  });
}

// A change that OK would take enables Apply at once, with the input focus still in the
// field (a spin's arrow, digits typed into a spin or an edit): the very next click on
// Apply applies it.
TEST_F(ViewPropertiesTest, AChangeInAFieldStillEditedEnablesApplyForTheNextClick) {
  MakeIpModel(s);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> applied;
  };
  // Values captured before any case runs. Each case changes a different field, so these stay valid
  // for the checks.
  const std::int32_t decades = data[0].IntervalsY;
  const std::int32_t depthDecades = model[0].IntervalsY;
  const std::int32_t lineWidth = AxisTitleTable.LineWidth;
  const std::vector<Case> cases = {
      {"data decades arrow up",
       [] { KitScriptUserSpinArrow(kPageApparentResistivity, kFieldRhoADecades, true); },
       [&] { return data[0].IntervalsY == decades + 1; }},
      {"model decades arrow down", [] { KitScriptUserSpinArrow(kPageModelDepth, kFieldDepthDecades, false); },
       [&] { return model[0].IntervalsY == depthDecades - 1; }},
      {"line width arrow up", [] { KitScriptUserSpinArrow(kDialogViewPropertiesIp, kFieldLineWidth, true); },
       [&] { return AxisTitleTable.LineWidth == lineWidth + 1; }},
      {"digits typed into a spin", [] { KitScriptUserEnter(kPageSpacing, kFieldSpacingDecades, "9"); },
       [&] { return data[0].IntervalsX == 9; }},
      {"IP step typed", [] { KitScriptUserEnter(kPageModelIp, kFieldModelIpStep, "4"); },
       [&] { return model[1].StepX == 4.0f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Run([&] {
      // The change is made while the focus is still in the field, without leaving it. The next
      // step sees Apply already enabled.
      c.change();
      KitScriptAddStep([&] {
        EXPECT_EQ(KitScriptFieldState(kDialogViewPropertiesIp, kButtonApply), 1);
        KitScriptUserClick(kDialogViewPropertiesIp, kButtonApply);
        KitScriptAddStep([&] {
          EXPECT_TRUE(c.applied());
          KitScriptUserClick(kDialogViewPropertiesIp, kButtonCancel);
        });
      });
    });
    // Checked again after Cancel to show the applied value stays.
    EXPECT_TRUE(c.applied());
  }
}

// A spin stepped and stepped back before the dialog looks leaves Apply off: nothing for
// OK to take. Once Apply is on, stepping back leaves it on.
TEST_F(ViewPropertiesTest, ASpinSteppedBackToItsValueLeavesApplyAsItWas) {
  const std::int32_t decades = data[0].IntervalsY;
  const auto arrow = [](bool up) { KitScriptUserSpinArrow(kPageApparentResistivity, kFieldRhoADecades, up); };
  const auto apply = [] { return KitScriptFieldState(kDialogViewProperties, kButtonApply); };
  Run([&] {
    // Up and then down in the same step: by the time the dialog looks, the value is back where it
    // was, so Apply stays off.
    arrow(true);
    arrow(false);
    KitScriptAddStep([&] {
      EXPECT_EQ(apply(), 0);
      arrow(true);
      KitScriptAddStep([&] {
        EXPECT_EQ(apply(), 1);
        // Stepping back does not turn Apply off once it is on.
        arrow(false);
        KitScriptAddStep([&] {
          EXPECT_EQ(apply(), 1);
          KitScriptUserClick(kDialogViewProperties, kButtonApply);
          KitScriptAddStep([&] {
            // Apply with the original count changes nothing, so no divisions are reported.
            EXPECT_EQ(data[0].IntervalsY, decades);
            EXPECT_EQ(set, MainFrameDivisions{});
            KitScriptUserClick(kDialogViewProperties, kButtonCancel);
          });
        });
      });
    });
  });
}

TEST_F(ViewPropertiesTest, TheIpAxisPageTakesItsFieldsOnlyByOkExceptItsCentimetreSize) {
  MakeIpModel(s);
  // The phase page has its own minor-division spin with the same field id. Its value is kept so
  // the check can show the model IP page's spin does not write it.
  const std::int32_t phaseMinor = data[1].FirstDecadeY;
  const bool cancelled = Run([&] {
    KitScriptUserEnter(kPageModelIp, kFieldModelIpCaption, "Chargeability");
    // 2.54 cm is stored as 1.0 in as soon as it is left. The caption, the offset and the minor
    // divisions wait for OK.
    KitScriptUserEnter(kPageModelIp, kFieldModelIpSizeCm, "2.54");
    KitScriptUserEnter(kPageModelIp, kFieldModelIpOffsetCm, "5.08");
    KitScriptUserEnter(kPageModelIp, kFieldLinearMinor, "3");
    KitScriptAddStep([&] {
      EXPECT_EQ(AxisTitleTable.CLPFEM.trimmed(), "IP Effect");  // not stored when left
      EXPECT_FLOAT_EQ(ViewPropertiesRun.ModelIpTitleHeight, 1.0f);
      EXPECT_FLOAT_EQ(ViewPropertiesRun.ModelIpTitleOffset, 0.0f);
      KitScriptUserClick(kDialogViewPropertiesIp, kButtonOk);
    });
  });
  EXPECT_FALSE(cancelled);
  EXPECT_EQ(AxisTitleTable.CLPFEM.trimmed(), "Chargeability");
  // OK reads the offset from the cm field, because the units are cm: 5.08 / 2.54 = 2.0 in.
  EXPECT_FLOAT_EQ(ViewPropertiesRun.ModelIpTitleOffset, 2.0f);  // taken from its enabled cm field
  EXPECT_EQ(model[1].FirstDecadeX, 3);
  EXPECT_EQ(data[1].FirstDecadeY, phaseMinor);  // the phase page's minor spin of the same id is its own
}

}  // namespace
