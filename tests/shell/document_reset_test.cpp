// Model set-up and document reset: the model conformed to the data, the
// conductivity conversion, the per-command table, and SM sharing the new data.

#include "shell/document_reset.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/core_state.h"
#include "inversion/inversion_state.h"
#include "kit/kit_menu.h"
#include "resources/command_ids.h"
#include "resources/toolbars_shell_ids.h"
#include "shell_fixture.h"

namespace {

using shelltest::ShellTest;

// A model of `layers` layers with `values` values per layer: layer values
// 100, 200, ..., IP values 1, 2, ..., thicknesses 5, 6, ...
void MakeModel(LayerModel& m, int layers, int values) {
  // Parameters lie as all first values, then all second values when there are two, then the
  // layers-1 thicknesses; 4 layers with 2 values give 100,200,300,400,1,2,3,4,5,6,7, eleven in
  // all.
  m.LayerCount = layers;
  m.ValuesPerLayer = values;
  ASSERT_EQ(AllocateModelArrays(m), 0);
  for (int k = 1; k <= layers; ++k) m.PAR(k) = 100.0f * k;
  if (values == 2)
    for (int k = 1; k <= layers; ++k) m.PAR(layers + k) = static_cast<float>(k);
  for (int k = 1; k < layers; ++k) m.PAR(values * layers + k) = 4.0f + k;
  // LFIX and LMTP all true and PARU all 7, so that a re-dimensioning, which must leave false and
  // 0, shows up in the conforming test.
  m.LFIX.fill(true);
  m.LMTP.fill(true);
  m.PARU.fill(7.0f);
}

// Data of three points with `values` value columns; column 2 holds `ip`.
void MakeData(SoundingRecord& r, const char* type, int values, std::vector<float> ip = {}) {
  r.D.H.DataType = type;
  r.D.H.ValueCount = values;
  r.D.H.PointCount = 3;
  ASSERT_EQ(r.D.VOLTS.allocate(3, values), 0);
  // VOLTS is 1-based, points by values; given ip values must number three, one per point.
  for (int i = 1; i <= 3; ++i) {
    r.D.VOLTS(i, 1) = 50.0f;
    if (values >= 2) r.D.VOLTS(i, 2) = ip.empty() ? 0.0f : ip[static_cast<std::size_t>(i - 1)];
  }
}

std::vector<float> Par(const LayerModel& m) {
  std::vector<float> v;
  // PAR is 1-based, so k runs from 1 to size() inclusive.
  for (int k = 1; k <= m.PAR.size(); ++k) v.push_back(m.PAR(k));
  return v;
}

TEST(SetUpNewSoundingModelTest, ConformsTheModelToTheData) {
  struct Case {
    const char* name;
    const char* type;
    int dataValues, layers, modelValues;
    std::vector<float> ip;
    std::vector<float> par;
  };
  // First case: the four IP values are dropped and the thicknesses kept, 4+3=7 parameters. Second:
  // three IP values are added, each 15, the mean of 10 and 20, with 1e20 left out; with all three
  // left out, as in the third case, they are 0. MT and EM conductivity data drop IP even with two
  // columns; a model already fitting, or data of three columns, keep the model.
  const std::vector<Case> cases = {
      {"DC data over a resistivity/IP model",
       "Schlumberger Array",
       1,
       4,
       2,
       {},
       {100, 200, 300, 400, 5, 6, 7}},
      {"DC/IP data over a resistivity model",
       "Schlumberger Array",
       2,
       3,
       1,
       {10, 20, 1e20f},
       {100, 200, 300, 15, 15, 15, 5, 6}},
      {"no valid IP value", "Wenner Array", 2, 3, 1, {2e10f, 1e20f, 1e11f}, {100, 200, 300, 0, 0, 0, 5, 6}},
      {"MT data whatever its columns", "Magnetotelluric Data", 2, 2, 2, {}, {100, 200, 5}},
      {"EM conductivity data", "EM Conductivity Data", 2, 2, 2, {}, {100, 200, 5}},
      {"already fitting", "Schlumberger Array", 2, 2, 2, {}, {100, 200, 1, 2, 5}},
      {"three value columns: nothing", "Schlumberger Array", 3, 2, 1, {}, {100, 200, 5}},
  };
  // Each case gets a fresh S, SM and frames, so no case sees another's arrays.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SoundingRecord s, sm;
    DataGraphFrames df{};
    ModelGraphFrames mf{};
    MakeData(s, c.type, c.dataValues, c.ip);
    MakeModel(s.M, c.layers, c.modelValues);
    ASSERT_EQ(SetUpNewSoundingModel(s, sm, df, mf), 0);
    EXPECT_EQ(Par(s.M), c.par);
    EXPECT_EQ(s.M.ParameterCount, static_cast<int>(c.par.size()));
    EXPECT_EQ(s.M.LayerCount, c.layers);
    // True when SetUpNewSoundingModel changed the values per layer: for every case but the last
    // two.
    const bool changed = c.modelValues != s.M.ValuesPerLayer;
    // The per-parameter arrays follow ParameterCount whether the model changed or not.
    for (const FArray<float>* a : {&s.M.PARU, &s.M.PARD}) EXPECT_EQ(a->size(), s.M.ParameterCount);
    EXPECT_EQ(s.M.LFIX.size(), s.M.ParameterCount);
    EXPECT_EQ(s.M.LMTP.size(), s.M.ParameterCount);
    if (changed) {  // the re-dimensioned arrays get defined values: free, unbounded
      for (int k = 1; k <= s.M.ParameterCount; ++k) {
        EXPECT_FALSE(static_cast<bool>(s.M.LFIX(k)));
        EXPECT_FALSE(static_cast<bool>(s.M.LMTP(k)));
        EXPECT_EQ(s.M.PARU(k), 0.0f);
      }
    }
  }
}

class DocumentResetTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    StartProgram();
  }
};

TEST_F(DocumentResetTest, NewMtAfterConductivityDataConvertsTheLayerValues) {
  SoundingRecord& s = Shell().S;
  const float conductivity[] = {10, 50, 200};
  s.M.LayerCount = 3;
  s.M.ValuesPerLayer = 1;
  ASSERT_EQ(AllocateModelArrays(s.M), 0);
  // From conductivity to MT each layer value becomes 1000 over it: 1000/10=100, 1000/50=20,
  // 1000/200=5.
  for (int k = 1; k <= 3; ++k) s.M.PAR(k) = conductivity[k - 1];
  s.D.H.DataType = "Magnetotelluric Data";  // as the MT editor leaves it
  s.D.H.PointCount = 5;
  // Set beforehand so that the reset can be seen to clear them.
  ViewFlags.LMODONDAT = true;
  InversionMode = 3;

  DocumentReset(kCmdNewMtSounding, "EM Conductivity Data", false);

  EXPECT_FLOAT_EQ(s.M.PAR(1), 100.0f);
  EXPECT_FLOAT_EQ(s.M.PAR(2), 20.0f);
  EXPECT_FLOAT_EQ(s.M.PAR(3), 5.0f);
  SoundingRecord& sm = Shell().SM;
  EXPECT_FALSE(static_cast<bool>(s.UseSecondMisfit));  // no value carries an error
  EXPECT_FALSE(static_cast<bool>(sm.UseSecondMisfit));
  EXPECT_EQ(s.D.H.FrameCount, 2);  // the form words follow the new type
  EXPECT_FALSE(static_cast<bool>(s.D.H.VoltageCurrentData));
  EXPECT_FALSE(static_cast<bool>(s.Saved));
  EXPECT_FALSE(static_cast<bool>(s.SyntheticsValid));
  EXPECT_FALSE(static_cast<bool>(ViewFlags.LMODONDAT));
  EXPECT_EQ(InversionMode, 0);
  EXPECT_EQ(sm.D.H.PointCount, s.D.H.PointCount);
  // SM holds S's data storage rather than a copy, while each record's synthetics are sized points
  // by values, here 5 rows.
  EXPECT_TRUE(sm.D.VOLTS.sharesStorageWith(s.D.VOLTS));
  for (const SoundingRecord* r : {&s, &sm}) {
    EXPECT_EQ(r->SVOLT.extent1(), 5);
    EXPECT_EQ(r->SVOLT.extent2(), s.D.H.ValueCount);
  }
  EXPECT_EQ(KitMenuToolbar(kKitMainWindow), kToolbarMt);
  EXPECT_EQ(KitScriptMenuState(kKitMainWindow, kCmdNewTemSounding, kKitItemEnabled),
            -1);  // TEM entries removed
}

TEST_F(DocumentResetTest, ConductivityStaysConductivityAndAZeroIsNotDividedBy) {
  SoundingRecord& s = Shell().S;
  s.D.H.DataType = "EM Conductivity Data";
  // A conductivity-to-conductivity reset leaves both values; the later reset to DC turns 40 into
  // 1000/40=25 and keeps the zero.
  s.M.PAR(1) = 0.0f;
  s.M.PAR(2) = 40.0f;
  DocumentReset(kCmdNewEmConductivitySounding, "EM Conductivity Data", false);
  EXPECT_EQ(s.M.PAR(1), 0.0f);
  EXPECT_EQ(s.M.PAR(2), 40.0f);

  s.D.H.DataType = "Schlumberger Array";
  DocumentReset(kCmdNewDcSounding, "EM Conductivity Data", false);
  EXPECT_EQ(s.M.PAR(1), 0.0f);
  EXPECT_FLOAT_EQ(s.M.PAR(2), 25.0f);
}

TEST_F(DocumentResetTest, TheImportFormKeepsWhatTheReaderSet) {
  SoundingRecord& s = Shell().S;
  SoundingRecord& sm = Shell().SM;
  s.UseSecondMisfit = true;
  sm.Saved = true;
  s.D.H.PointCount = 10;  // as if the reader had read ten points
  // The import row must leave S's synthetic array to the reader, while SM's is sized to the ten
  // points read.
  const int sSyntheticRows = s.SVOLT.extent1();
  InversionMode = 4;

  DocumentReset(kCmdImportDcData, "Schlumberger Array", false);

  EXPECT_FALSE(static_cast<bool>(s.UseSecondMisfit));  // DC data weigh no errors, whatever the reader left
  EXPECT_FALSE(static_cast<bool>(sm.UseSecondMisfit));
  EXPECT_TRUE(static_cast<bool>(sm.Saved));  // the import form leaves SM's Saved
  EXPECT_EQ(InversionMode, 4);
  EXPECT_EQ(s.SVOLT.extent1(), sSyntheticRows);  // the reader makes S's own
  EXPECT_EQ(sm.SVOLT.extent1(), 10);
  // The reset recomputes LOGDAT and the Schlumberger segment count, and SM takes S's count.
  EXPECT_TRUE(static_cast<bool>(s.D.LOGDAT(1)));
  EXPECT_GT(s.D.H.ShiftCount, 0);  // the Schlumberger segments were found again
  EXPECT_EQ(sm.D.H.ShiftCount, s.D.H.ShiftCount);
}

TEST_F(DocumentResetTest, DcIpRowsGiveSmTwoValuesOnlyWhenIpWasChosen) {
  SoundingRecord& sm = Shell().SM;
  // Both the DC/IP import row and the new DC/IP row give SM two values per layer only when ip is
  // true, for either order of calls.
  for (bool ip : {true, false}) {
    DocumentReset(kCmdImportDcIpData, "Schlumberger Array", ip);
    EXPECT_EQ(sm.M.ValuesPerLayer, ip ? 2 : 1);
    DocumentReset(kCmdNewDcIpSounding, "Schlumberger Array", ip);
    EXPECT_EQ(sm.M.ValuesPerLayer, ip ? 2 : 1);
  }
  // The TEM row exists but keeps the menu items; a command that resets nothing, such as Forward,
  // has no row.
  const DocumentResetRow* tem = DocumentResetRowFor(kCmdNewTemSounding);
  ASSERT_NE(tem, nullptr);
  EXPECT_FALSE(tem->deleteMenuItems);
  EXPECT_EQ(DocumentResetRowFor(kCmdForward), nullptr);
}

}  // namespace
