// Delete and split of a layer: the worked models, both boundary kinds, an IP model,
// the flags and bounds that move with their parameters, and what changes nothing.

#include "editors/model_layer_edit.h"

#include <gtest/gtest.h>

#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "model_records.h"

namespace {

using modeltest::Flags;
using modeltest::SetModel;
using modeltest::Values;

struct LayerCase {
  const char* what;
  bool depths;
  int layer;  // < 0 delete, > 0 split
  float depth;
  std::vector<float> par;  // resistivities, then boundaries
};

// The 3-layer model 100, 10, 1000 ohm-m with thicknesses 5, 20 (depths 5, 25).
const std::vector<LayerCase> kCases = {
    {"split 1 at 2", false, 1, 2, {90, 100, 10, 1000, 2, 3, 20}},
    {"split 2 at 15", false, 2, 15, {100, 55, 10, 1000, 5, 10, 10}},
    {"split half-space at 40", false, 3, 40, {100, 10, 505, 1000, 5, 20, 15}},
    {"split 1 at 2, depths", true, 1, 2, {90, 100, 10, 1000, 2, 5, 25}},
    {"split 2 at 15, depths", true, 2, 15, {100, 55, 10, 1000, 5, 15, 25}},
    {"split half-space at 40, depths", true, 3, 40, {100, 10, 505, 1000, 5, 25, 40}},
    {"delete 2", false, -2, 0, {100, 1000, 5}},
    {"delete 3", false, -3, 0, {100, 10, 5}},
    {"delete 1", false, -1, 0, {10, 1000, 20}},
    {"delete 2, depths", true, -2, 0, {100, 1000, 5}},
    // A split depth outside the picked layer changes nothing.
    {"split 2 above its top", false, 2, 4, {100, 10, 1000, 5, 20}},
    {"split 2 at its bottom", false, 2, 25, {100, 10, 1000, 5, 20}},
    {"split half-space above its top, depths", true, 3, 25, {100, 10, 1000, 5, 25}},
    {"split 1 at the surface", false, 1, 0, {100, 10, 1000, 5, 20}},
    // A handle outside the model, or none, does nothing.
    {"layer 4", false, 4, 10, {100, 10, 1000, 5, 20}},
    {"layer -4", false, -4, 0, {100, 10, 1000, 5, 20}},
    {"layer 0", false, 0, 10, {100, 10, 1000, 5, 20}},
};

TEST(ModelLayerEditTest, WorkedSplitsAndDeletes) {
  for (const LayerCase& c : kCases) {
    SCOPED_TRACE(c.what);
    SoundingRecord r;
    SetModel(r, {100, 10, 1000}, c.depths ? std::vector<float>{5, 25} : std::vector<float>{5, 20}, c.depths);
    DeleteOrSplitLayer(r, c.layer, c.depth);
    EXPECT_EQ(Values(r.M.PAR), c.par);
    const int layers = (static_cast<int>(c.par.size()) + 1) / 2;
    EXPECT_EQ(r.M.LayerCount, layers);
    EXPECT_EQ(r.M.ParameterCount, static_cast<int>(c.par.size()));
    for (const auto* a : {&r.M.PARU, &r.M.PARD}) EXPECT_EQ(a->size(), r.M.ParameterCount);
    EXPECT_EQ(r.M.LFIX.size(), r.M.ParameterCount);
    EXPECT_EQ(r.M.LMTP.size(), r.M.ParameterCount);
  }
}

TEST(ModelLayerEditTest, FlagsAndBoundsStayWithTheirParametersAndTheNewLayerIsFree) {
  SoundingRecord r;
  SetModel(r, {100, 10, 1000}, {5, 20});
  // Parameter j carries bounds j/10*j and flags on the old layer 1 and boundary 1.
  for (int j = 1; j <= 5; ++j) {
    r.M.PARD(j) = static_cast<float>(j);
    r.M.PARU(j) = static_cast<float>(10 * j);
  }
  r.M.LFIX(1) = true;
  r.M.LMTP(1) = true;
  r.M.LFIX(4) = true;
  r.M.LMTP(4) = true;
  DeleteOrSplitLayer(r, 1, 2.0f);  // new layer 1 above the old one
  EXPECT_EQ(Values(r.M.PAR), (std::vector<float>{90, 100, 10, 1000, 2, 3, 20}));
  EXPECT_EQ(Values(r.M.PARD), (std::vector<float>{1, 1, 2, 3, 2, 4, 5}));
  EXPECT_EQ(Values(r.M.PARU), (std::vector<float>{10, 10, 20, 30, 2, 40, 50}));
  EXPECT_EQ(Flags(r.M.LFIX), (std::vector<bool>{false, true, false, false, false, true, false}));
  EXPECT_EQ(Flags(r.M.LMTP), (std::vector<bool>{false, true, false, false, false, true, false}));
  DeleteOrSplitLayer(r, -2, 0.0f);  // the old layer 1 and its boundary go, flags with them
  EXPECT_EQ(Values(r.M.PAR), (std::vector<float>{90, 10, 1000, 2, 20}));
  EXPECT_EQ(Flags(r.M.LFIX), (std::vector<bool>{false, false, false, false, false}));
  EXPECT_EQ(Values(r.M.PARU), (std::vector<float>{10, 20, 30, 2, 50}));
}

TEST(ModelLayerEditTest, AnIpModelSplitsBothValueBlocks) {
  SoundingRecord r;
  SetModel(r, {100, 10}, {5}, false, {20, 40});
  DeleteOrSplitLayer(r, 1, 2.0f);
  EXPECT_EQ(Values(r.M.PAR), (std::vector<float>{90, 100, 10, 18, 20, 40, 2, 3}));
  DeleteOrSplitLayer(r, -2, 0.0f);
  EXPECT_EQ(Values(r.M.PAR), (std::vector<float>{90, 10, 18, 40, 2}));
  EXPECT_EQ(r.M.ParameterCount, 5);
}

TEST(ModelLayerEditTest, OneLayerCannotBeDeleted) {
  KitInit();
  KitScriptBegin();
  SoundingRecord r;
  SetModel(r, {100}, {});
  KitScriptAnswerMessageBox(kKitAnswerOk);
  DeleteOrSplitLayer(r, -1, 0.0f);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Cannot delete layer from single layer model");
  EXPECT_EQ(Values(r.M.PAR), std::vector<float>{100});
  EXPECT_EQ(r.M.LayerCount, 1);
  KitScriptEnd();
}

}  // namespace
