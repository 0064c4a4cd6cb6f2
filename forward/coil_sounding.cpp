// The sounding side of the two coil models (loop-loop and EM conductivity): what
// a record must hold and the geometry of a point.

#include "forward/coil_sounding.h"

#include "forward/physical_constants.h"

namespace {

constexpr float kFeetToMetres = 0.3048f;

}  // namespace

bool CoilSoundingUsable(SoundingRecord& r) {
  const auto& h = r.D.H;
  const int n = r.M.LayerCount;
  const int points = h.PointCount;
  if (n <= 0 || points <= 0) return false;
  const bool masks_ok =
      !static_cast<bool>(h.UseMasks) || (r.D.LMASK.extent1() >= points && r.D.LMASK.extent2() >= 2);
  const bool shape_ok = r.D.TIME.extent1() >= points && r.D.TIME.extent2() >= 3 &&
                        r.D.VOLTS.extent1() >= points && r.D.VOLTS.extent2() >= 2 && masks_ok &&
                        r.M.ValuesPerLayer >= 1 && r.M.PAR.size() >= r.M.ValuesPerLayer * n + n - 1;
  if (!shape_ok) return false;
  if (r.SVOLT.extent1() < points || r.SVOLT.extent2() < 2) {
    if (AllocateSynthetics(r, h) != 0 || r.SVOLT.extent2() < 2) return false;
  }
  return true;
}

CoilPoint CoilPointAt(const SoundingRecord& r, int i) {
  const float f = r.D.TIME(i, 1);
  float s = r.D.TIME(i, 2);
  float height = r.D.TIME(i, 3);
  if (r.D.H.LengthUnits == "(feet)") {
    s *= kFeetToMetres;
    height *= kFeetToMetres;
  }
  return {kTwoPiCoil * f, s, height};
}
