// The data-point information box.

#include "interaction/data_point_info.h"

#include <span>
#include <vector>

#include "core/core_state.h"
#include "core/format_print_number.h"
#include "core/fortran_format.h"
#include "core/ui/messages.h"
#include "forward/tem_apparent_resistivity.h"
#include "graphs/record_extents.h"
#include "graphs/voltage_view.h"
#include "kit/kit.h"

namespace {

std::string Num(float v, int w, int d) { return FormatF(v, w, d); }

}  // namespace

// Builds one line by data type: MaxMin and EM conductivity first, then Schlumberger, MT and TEM,
// and otherwise a plain spacing line. TIME rows hold the abscissas and VOLTS columns hold the
// values.
std::string DataPointInfoText(int p, int column, const SoundingRecord& s, int& sweep) {
  const SoundingDataHeader& h = s.D.H;
  const int points = PointsOf(s);
  if (points <= 0 || p <= 0 || p > points) return {};
  auto time = [&](int row) { return ValueAt(s.D.TIME, p, row); };
  auto volts = [&](int col) { return ValueAt(s.D.VOLTS, p, col); };
  const std::string head = "Point: " + FormatI(p, 4);
  const int vpl = s.M.ValuesPerLayer;
  const std::string type = h.DataType.str();
  if (IsMaxMinType(h.DataType) || IsEmConductivityType(h.DataType)) {
    std::string t = head + " Freq: " + Num(time(1), 9, 1) + " Spacing: " + Num(time(2), 7, 1) +
                    " Height: " + Num(time(3), 7, 1);
    if (IsMaxMinType(h.DataType)) {
      // For MaxMin, column 1 shows In-Phase and any other column shows Quad. EM conductivity
      // likewise shows HMD or VMD.
      return column == 1 ? t + " In-Phase: " + Num(volts(1), 6, 1) : t + " Quad: " + Num(volts(2), 6, 1);
    }
    return column == 1 ? t + " HMD: " + Num(volts(1), 6, 1) : t + " VMD: " + Num(volts(2), 6, 1);
  }
  if (type.starts_with("Schlumberger Array")) {
    std::string t = head + " AB/2: " + Num(time(1), 7, 1);
    // Without an MN row the sounding holds no MN value: the item is left out.
    if (h.AbscissaRows > 1) t += " MN: " + Num(time(2), 7, 1);
    t += " Rho-A: " + Num(volts(1), 8, 2);
    if (vpl > 1) t += " IP: " + Num(volts(2), 8, 2);
    return t;
  }
  if (IsMtType(h.DataType)) {
    return head + " Frequency: " + Num(time(1), 7, 1) + " Rho-A: " + Num(volts(1), 8, 2) +
           " Phase: " + Num(volts(2), 8, 2);
  }
  if (IsTemType(h.DataType)) {
    // The sweep is the first whose NSET bound is at least p. For example, NSET = 10, 20 puts point
    // 15 in sweep 2. When no bound reaches p, sweep keeps the value from an earlier call.
    for (int i = 1; i <= std::min(h.SweepCount, s.D.NSET.extent1()); ++i) {
      if (p <= s.D.NSET(i)) {
        sweep = i;
        break;
      }
    }
    // The voltage as stored, labelled with the sounding's voltage unit; a small one
    // (V/Amp, about 1e-6) shows four significant digits rather than reading as 0.00.
    const std::string unit = VoltageUnitName(h);
    std::string t = head + " Time: " + Num(time(1), 10, 7) + " " + (unit.empty() ? "Voltage" : unit) + ": " +
                    FormatFixedShowingDigits(volts(1), 12, 2);
    // Apparent resistivity is computed over only the n points that both TIME and VOLTS hold;
    // points past n keep kEmptyValue.
    if (!VoltageViewShown(h.DataType)) {
      std::vector<float> rho(static_cast<std::size_t>(points), kEmptyValue);
      const int n = std::min({points, s.D.TIME.extent1(), s.D.VOLTS.extent1()});
      if (n > 0 && s.D.TIME.data() != nullptr && s.D.VOLTS.data() != nullptr) {
        TemApparentResistivity(std::span<const float>(s.D.TIME.data(), static_cast<std::size_t>(n)),
                               std::span<const float>(s.D.VOLTS.data(), static_cast<std::size_t>(n)), rho,
                               h.LoopSize[0], n, s);
      }
      // p was checked to lie in 1..points above, so p - 1 indexes rho within its size.
      t += " Rho-A: " + Num(rho[static_cast<std::size_t>(p - 1)], 8, 2);
    }
    return t + " Sweep: " + FormatI(sweep, 4);
  }
  // Any other type shows spacing and apparent resistivity, plus IP when each layer carries more
  // than one value.
  std::string t = head + " Spacing: " + Num(time(1), 7, 1) + " Rho-A: " + Num(volts(1), 8, 2);
  if (vpl > 1) t += " IP: " + Num(volts(2), 8, 2);
  return t;
}

void ShowDataPointInfo(int point, int column, const SoundingRecord& s) {
  // Because this is static, a TEM point beyond every NSET bound shows the sweep found on an
  // earlier click.
  static int sweep = 0;  // the sweep found last, kept between clicks
  const std::string text = DataPointInfoText(point, column, s, sweep);
  if (text.empty()) return;
  InfoMessage(text);
  WCursorShape(0);
}
