/*
 * Copies a record's synthetic response SVOLT into its observed VOLTS, scaling each value by its
 * own noise factor, and marks the sounding name with a trailing star.
 */
#include "editors/model_transfer.h"

#include <algorithm>
#include <string>

#include "core/gaussian_deviate.h"
#include "editors/editors_state.h"

void TransferSyntheticWithNoise(SoundingRecord& r, float noisePercent) {
  SoundingDataHeader& h = r.D.H;
  std::string name(CutAtLetter(h.SoundingName.view(), 22));
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole name
  // is erased before the star.
  name.erase(name.find_last_not_of(' ') + 1);
  h.SoundingName = name + "*";

  const DataTypeName& t = h.DataType;
  const bool bothColumns = IsMaxMinType(t) || t == "EM Conductivity Data" || t == "Magnetotelluric Data" ||
                           t == "Controlled Source MT" || h.ValueCount >= 2;
  FArray<float>& volts = r.D.VOLTS;
  const FArray<float>& svolt = r.SVOLT;
  const bool secondColumn = bothColumns && volts.extent2() >= 2 && svolt.extent2() >= 2;
  const int rows = std::min({h.PointCount, volts.extent1(), svolt.extent1()});
  const float p = noisePercent / 100.0f;
  std::int16_t& seed = TransferNoiseSeed();
  // The loop covers all PointCount points and draws both deviates before any skip, so the seed
  // advances by two per point whether or not a row is written.
  for (int i = 1; i <= h.PointCount; ++i) {
    const float g1 = GaussianDeviate(seed);
    const float g2 = GaussianDeviate(seed);
    if (i > rows || volts.extent2() < 1 || svolt.extent2() < 1) continue;
    const float f1 = 1.0f + p * g1;
    const float f2 = 1.0f + p * g2;
    volts(i, 1) = f1 * svolt(i, 1);
    if (secondColumn) volts(i, 2) = f2 * svolt(i, 2);
  }
}
