#include "exchange/flat_data_export.h"

#include <cmath>
#include <vector>

#include "core/fortran_format.h"
#include "core/gaussian_deviate.h"
#include "core/ui/messages.h"
#include "editors/schlumberger_mn.h"
#include "exchange/flat_file_choice.h"

namespace {

std::int16_t g_exportSeed = 0;  // this export's own seed on the shared generator

// An element of a (point, column) array; 0 outside its extents.
float At(const FArray<float>& a, int j, int c) {
  return j >= 1 && j <= a.extent1() && c >= 1 && c <= a.extent2() ? a(j, c) : 0.0f;
}

// A value of the layout: from an array, times a noise factor (0: none, 1: f1,
// 2: f2); column 0 of TIME is the Schlumberger MN the program uses.
struct Value {
  const FArray<float>* array;
  int column;
  int noise;
};
constexpr int kMnInUse = 0;

// The value of the layout at point j: a Schlumberger sounding without MN
// values writes MN as the editor shows it and the forward model takes it.
float Stored(const SoundingData& d, const Value& v, int j) {
  return v.column == kMnInUse ? SchlumbergerMnOfPoint(d, j) : At(*v.array, j, v.column);
}

}  // namespace

std::string FlatNotFiniteMessage(const std::string& where) {
  return "NOTHING WRITTEN: " + where + " HOLDS A VALUE THAT IS NOT FINITE";
}

std::string FlatField(double v, int w, int d, bool blankBefore) { return FormatFOrE(v, w, d, blankBefore); }

std::string FlatHeaderField(float v, int w, int d) {
  const std::string fixed = FormatF(v, w, d);
  const bool keepsDigit = v == 0.0f || std::fabs(v) >= std::pow(10.0, -d);
  if (std::isfinite(v) && keepsDigit && fixed.find('*') == std::string::npos) return fixed;
  return FlatField(v, w, d, false);
}

std::string FlatDataSetLine(const SoundingRecord& r, std::string* refusal) {
  const SoundingDataHeader& h = r.D.H;
  const bool finite = std::isfinite(h.Northing) && std::isfinite(h.Easting) && std::isfinite(h.Elevation);
  if (!finite && refusal && refusal->empty()) *refusal = FlatNotFiniteMessage("THE DATA SET LINE");
  return std::string(8, ' ') + "DATASET: " + h.SoundingName.str() +
         " NORTH: " + FlatHeaderField(h.Northing, 12, 2) + " EAST: " + FlatHeaderField(h.Easting, 12, 2) +
         " ELEVATION: " + FlatHeaderField(h.Elevation, 12, 2);
}

std::string FlatDataFileText(const SoundingRecord& r, float noisePercent, bool synthetics, std::int16_t& seed,
                             std::string* refusal) {
  const SoundingData& d = r.D;
  const DataTypeName& t = d.H.DataType;
  const FArray<float>& T = d.TIME;
  const FArray<float>& V = d.VOLTS;
  const FArray<float>& E = d.UVOLTS;
  const FArray<float>& C = r.SVOLT;
  const bool vi = static_cast<bool>(d.H.VoltageCurrentData);
  const bool ipModel = r.M.ValuesPerLayer >= 2;
  // IP needs its column in the array written.
  const bool ip = ipModel && (synthetics ? C.extent2() >= 2 : V.extent2() >= (vi ? 4 : 2));

  std::string heading;
  std::vector<Value> values;
  if (IsMaxMinType(t)) {
    heading = "NUMBER      SPACING    FREQUENCY       HEIGHT     IN-PHASE   QUADRATURE";
    values = {{&T, 2, 0}, {&T, 1, 0}, {&T, 3, 0}};
    if (synthetics) {
      values.insert(values.end(), {{&C, 1, 1}, {&C, 2, 2}});
    } else {
      values.insert(values.end(), {{&V, 1, 0}, {&V, 2, 0}});
    }
  } else if (t == "EM Conductivity Data") {
    heading = "NUMBER    FREQUENCY      SPACING       HEIGHT          HMD          VMD";
    values = {{&T, 1, 0}, {&T, 2, 0}, {&T, 3, 0}};
    if (synthetics) {
      values.insert(values.end(), {{&C, 1, 1}, {&C, 2, 2}});
    } else {
      values.insert(values.end(), {{&V, 1, 0}, {&V, 2, 0}});
    }
  } else if (t == "Magnetotelluric Data") {
    if (synthetics) {
      heading = "NUMBER    FREQUENCY  RESISTIVITY        PHASE ";
      values = {{&T, 1, 0}, {&C, 1, 1}, {&C, 2, 2}};
    } else {
      heading = "NUMBER    FREQUENCY  RESISTIVITY        PHASE    RES ERROR  PHASE ERROR";
      values = {{&T, 1, 0}, {&V, 1, 0}, {&V, 2, 0}, {&E, 1, 0}, {&E, 2, 0}};
    }
  } else if (IsTemType(t)) {
    heading = "NUMBER         TIME      VOLTAGE";
    values = {{&T, 1, 0}, synthetics ? Value{&C, 1, 1} : Value{&V, 1, 0}};
  } else {
    const bool schlumberger = t == "Schlumberger Array";
    heading =
        schlumberger ? "NUMBER         AB/2           MN  RESISTIVITY" : "NUMBER      SPACING  RESISTIVITY";
    values = {{&T, 1, 0}};
    if (schlumberger) values.push_back({&T, kMnInUse, 0});
    if (synthetics) {
      values.push_back({&C, 1, 1});
      if (ip) {
        heading += "     IP VALUE";
        values.push_back({&C, 2, 2});
      }
    } else if (vi) {
      // The apparent resistivity the sounding holds, beside its voltage and
      // current as held: the voltage-and-current import takes it back from the
      // column this heading names, never forms another from the readings.
      heading += "      VOLTAGE      CURRENT";
      if (ip) {
        heading += "     IP VALUE";
        values.insert(values.end(), {{&V, 1, 0}, {&V, 3, 0}, {&V, 4, 0}, {&V, 2, 0}});
      } else {
        values.insert(values.end(), {{&V, 1, 0}, {&V, 2, 0}, {&V, 3, 0}});
      }
    } else {
      values.push_back({&V, 1, 0});
      if (ip) {
        heading += "     IP VALUE";
        values.push_back({&V, 2, 0});
      }
    }
  }

  std::string out = FlatDataSetLine(r, refusal) + "\n";
  if (t == "Dipole-Dipole Array" || t == "Pole-Dipole Array") {
    if (!std::isfinite(d.H.DipoleLength) && refusal && refusal->empty())
      *refusal = FlatNotFiniteMessage("THE DIPOLE LENGTH LINE");
    out += std::string(8, ' ') + "DIPOLE LENGTH: " + FlatHeaderField(d.H.DipoleLength, 8, 1) + "\n";
  }
  out += std::string(7, ' ') + heading + "\n";
  const float s = noisePercent / 100.0f;
  for (int j = 1; j <= d.H.PointCount; ++j) {
    const float g1 = GaussianDeviate(seed);
    const float g2 = GaussianDeviate(seed);
    const float f[3] = {1.0f, 1.0f + s * g1, 1.0f + s * g2};
    out += std::string(8, ' ') + FormatI(j, 5);
    for (std::size_t i = 0; i < values.size(); ++i) {
      const Value& v = values[i];
      const float stored = Stored(d, v, j);
      double x = stored;
      if (synthetics && v.noise > 0) {
        // The product in single precision, as the synthetics are; one beyond
        // its range in double precision, written in exponent form.
        const float noisy = stored * f[v.noise];
        x = std::isfinite(noisy) ? static_cast<double>(noisy) : static_cast<double>(stored) * f[v.noise];
      }
      if (!std::isfinite(x) && refusal && refusal->empty())
        *refusal = FlatNotFiniteMessage("POINT " + std::to_string(j));
      out += FlatField(x, 13, 6, i == 0);  // the first directly after the point number
      if (i + 1 < values.size()) out += ' ';
    }
    out += '\n';
  }
  return out;
}

void WriteFlatDataFile(const SoundingRecord& r, float noisePercent, bool synthetics) {
  std::string path;
  if (!ChooseFlatExportFile("Flat ASCII Resistivity Data File|*.DAT|", "Flat ASCII Resistivity Data File",
                            path))
    return;
  std::string refusal;
  const std::string text = FlatDataFileText(r, noisePercent, synthetics, g_exportSeed, &refusal);
  if (!refusal.empty()) {
    InfoMessage(refusal);
    return;
  }
  WriteFlatExportFile(path, text);
}
