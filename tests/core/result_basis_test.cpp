#include "core/result_basis.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Each word of the image in the part its readers belong to: a word a forward
// run or its misfit reads changes the response; one only the inversion reads
// changes the fitting part; one no calculation reads changes nothing. The
// start-up sounding, as Schlumberger data or read as MT data; `before` sets
// what the switches hold when the results are computed, `change` then changes
// one word.
TEST(ResultBasis, EachWordIsInThePartItsReadersBelongTo) {
  using Edit = std::function<void(SoundingRecord&)>;
  const Edit none = [](SoundingRecord&) {};
  const auto useMasks = [](bool on) { return [on](SoundingRecord& r) { r.D.H.UseMasks = on; }; };
  const auto secondMisfit = [](bool on) { return [on](SoundingRecord& r) { r.UseSecondMisfit = on; }; };
  const Edit mask = [](SoundingRecord& r) { r.D.LMASK(2, 1) = true; };
  const Edit error = [](SoundingRecord& r) { r.D.UVOLTS(3, 1) = 7.0f; };
  const Edit logScale = [](SoundingRecord& r) { r.D.LOGDAT(1) = false; };
  struct Case {
    const char* what;
    bool mt;
    Edit before, change;
    BasisChange expected;
  };
  const Case cases[] = {
      {"an observed value", false, none, [](SoundingRecord& r) { r.D.VOLTS(4, 1) *= 2.0f; },
       BasisChange::kResponse},
      {"a layer's resistivity", true, none, [](SoundingRecord& r) { r.M.PAR(2) = 30.0f; },
       BasisChange::kResponse},
      {"the name", true, none, [](SoundingRecord& r) { r.D.H.SoundingName = "Renamed"; }, BasisChange::kSame},
      // The misfits of the DC, coil and MaxMin models leave masked values out only with UseMasks.
      {"UseMasks", false, none, useMasks(false), BasisChange::kResponse},
      {"a mask, with UseMasks", false, none, mask, BasisChange::kResponse},
      {"a mask, without UseMasks", false, useMasks(false), mask, BasisChange::kSame},
      // The MT misfit leaves every masked value out: only the inversion reads UseMasks.
      {"MT UseMasks", true, none, useMasks(false), BasisChange::kFitting},
      {"an MT mask, without UseMasks", true, useMasks(false), mask, BasisChange::kResponse},
      // The errors: the MT second misfit reads them; elsewhere only the inversion's weights.
      {"an error, without the second misfit", false, none, error, BasisChange::kSame},
      {"an error, with the second misfit", false, secondMisfit(true), error, BasisChange::kFitting},
      {"UseSecondMisfit", false, none, secondMisfit(true), BasisChange::kFitting},
      {"an MT error, without the second misfit", true, none, error, BasisChange::kSame},
      {"an MT error, with the second misfit", true, secondMisfit(true), error, BasisChange::kResponse},
      {"MT UseSecondMisfit", true, none, secondMisfit(true), BasisChange::kResponse},
      {"the log scale of a column", false, none, logScale, BasisChange::kFitting},
      {"the MT log scale of a column", true, none, logScale, BasisChange::kFitting},
      {"OccamFlag", false, none, [](SoundingRecord& r) { r.M.OccamFlag = true; }, BasisChange::kFitting},
      {"a fix flag", true, none, [](SoundingRecord& r) { r.M.LFIX(9) = true; }, BasisChange::kFitting},
      // Depths of thicknesses 1, 3.5, 5, 10, 75 and 200 give back every thickness.
      {"the same layers given by depths", false, none,
       [](SoundingRecord& r) {
         for (int k = 9; k <= 13; ++k) r.M.PAR(k) += r.M.PAR(k - 1);
         r.M.DepthsGiven = true;
       },
       BasisChange::kFitting},
      // 1/3 and its sum with 1 in single precision: the depth difference is not 1/3.
      {"depths that give back other thicknesses", false,
       [](SoundingRecord& r) {
         r.M.PAR(8) = 1.0f;
         r.M.PAR(9) = 1.0f / 3.0f;
       },
       [](SoundingRecord& r) {
         r.M.PAR(9) += r.M.PAR(8);
         for (int k = 10; k <= 13; ++k) r.M.PAR(k) += r.M.PAR(k - 1);
         r.M.DepthsGiven = true;
       },
       BasisChange::kResponse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundingRecord s, sm;
    ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
    if (c.mt) s.D.H.DataType = "Magnetotelluric Data";
    c.before(s);
    TakeResultBasis(s);
    EXPECT_EQ(CompareResultBasis(s), BasisChange::kSame);
    c.change(s);
    EXPECT_EQ(CompareResultBasis(s), c.expected);
  }
}

}  // namespace
