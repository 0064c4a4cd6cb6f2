#include "exchange/flat_model_exports.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/fortran_format.h"
#include "core/ui/messages.h"
#include "core/well_log_depths.h"
#include "exchange/flat_data_export.h"
#include "exchange/flat_file_choice.h"
#include "exchange/text_lines.h"

namespace {

const std::string kBlank8(8, ' ');

std::string Heading(const SoundingRecord& r) {
  const char* tail = "    THICKNESS        DEPTH    ELEVATION   LONG. COND.  T. RESIST.";
  if (r.M.ValuesPerLayer >= 2) return kBlank8 + "LAYER  RESISTIVITY   " + r.D.H.IpUnits.str() + tail;
  if (r.D.H.DataType == "EM Conductivity Data") return kBlank8 + "LAYER CONDUCTIVITY" + tail;
  return kBlank8 + "LAYER  RESISTIVITY" + tail;
}

// A parameter as the file states it: the value its field's text reads back as
// through the flat imports (the value itself where that text does not read).
// The derived columns are formed from these, so that a file read back by its
// value and thickness (or depth) columns is written as the same file again.
float AsWritten(const std::string& field, float v) {
  float back = v;
  return ReadRealWord(field, back) ? back : v;
}

// The layer lines of one model (parameters in PAR order); `converted`: S and T
// in SI units for soundings in feet or ohm-feet; `sDecimals`: decimals of S.
// Each derived value is formed in single precision; one that overflows there
// is formed again in double precision and written in exponent form. refusal
// (when given and still empty) receives the message for the first layer that
// holds a value that is not finite; `where` names the block ("SET 4 ").
std::string LayerLines(const SoundingRecord& r, const std::vector<float>& par, bool converted, int sDecimals,
                       std::string* refusal, const std::string& where) {
  const int layers = r.M.LayerCount;
  const int k = r.M.ValuesPerLayer >= 2 ? 2 : 1;
  const auto p = [&](int i) { return i >= 1 && i <= static_cast<int>(par.size()) ? par[i - 1] : 0.0f; };
  const bool conductivity = r.D.H.DataType == "EM Conductivity Data";
  const bool feet = r.D.H.LengthUnits == "(feet)";
  const bool ohmFeet = r.D.H.ValueUnits == "(Ohm-feet)";
  const auto field = [](double x, int d) { return FlatField(x, 13, d, true); };
  std::string out;
  float z = 0.0f, zPrevious = 0.0f;
  double zWide = 0.0;
  for (int i = 1; i <= layers; ++i) {
    out += kBlank8 + FormatI(i, 5);
    std::string fields = field(p(i), 1);
    const float v = AsWritten(fields, p(i));
    bool finite = std::isfinite(p(i));
    if (k == 2) {
      fields += field(p(layers + i), 1);
      finite = finite && std::isfinite(p(layers + i));
    }
    if (i < layers) {
      float t = 0.0f;
      double tWide = 0.0;
      std::string tText, zText;
      if (static_cast<bool>(r.M.DepthsGiven) && i > 1) {
        zText = field(p(k * layers + i), 1);
        z = AsWritten(zText, p(k * layers + i));
        zWide = z;
        t = z - zPrevious;
        tWide = static_cast<double>(z) - zPrevious;
        if (!std::isfinite(t)) t = static_cast<float>(tWide);
        tText = field(std::isfinite(t) ? t : tWide, 1);
        // S and T from the thickness as written, as a reader of the file forms them.
        if (std::isfinite(t)) t = AsWritten(tText, t);
      } else {
        tText = field(p(k * layers + i), 1);
        t = AsWritten(tText, p(k * layers + i));
        tWide = t;
        z = i == 1 ? t : z + t;
        zWide = i == 1 ? tWide : zWide + tWide;
        zText = field(std::isfinite(z) ? z : zWide, 1);
      }
      zPrevious = z;
      const float e = r.D.H.Elevation - z;
      const double eWide = static_cast<double>(r.D.H.Elevation) - (std::isfinite(z) ? z : zWide);
      const float rho = conductivity ? 1000.0f / v : v;
      const double rhoWide = conductivity ? 1000.0 / v : v;
      float sc = t / rho, tr = t * rho;
      double scWide = tWide / rhoWide, trWide = tWide * rhoWide;
      if (converted) {
        if (feet) {
          sc *= 0.3048f;
          tr *= 0.3048f;
          scWide *= 0.3048f;
          trWide *= 0.3048f;
        }
        if (ohmFeet) {
          sc /= 0.3048f;
          tr *= 0.3048f;
          scWide /= 0.3048f;
          trWide *= 0.3048f;
        }
      }
      const double values[4] = {std::isfinite(e) ? e : eWide, std::isfinite(sc) ? sc : scWide,
                                std::isfinite(tr) ? tr : trWide, std::isfinite(t) ? t : tWide};
      for (double x : values) finite = finite && std::isfinite(x);
      fields += tText + zText + field(values[0], 1) + field(values[1], sDecimals) + field(values[2], 1);
    }
    if (!finite && refusal && refusal->empty())
      *refusal = FlatNotFiniteMessage(where + "LAYER " + std::to_string(i));
    out += fields + '\n';
  }
  return out;
}

std::vector<float> ParVector(const FArray<float>& a) {
  std::vector<float> v(static_cast<std::size_t>(std::max(a.size(), 0)));
  for (int i = 1; i <= a.size(); ++i) v[static_cast<std::size_t>(i - 1)] = a(i);
  return v;
}

const char* ModelLabel(const SoundingRecord& r) {
  return r.D.H.DataType == "EM Conductivity Data" ? "Flat ASCII Conductivity Model File"
                                                  : "Flat ASCII Resistivity Model File";
}

// Asks for the file, then writes the text, or shows the message that refuses it.
void Export(const char* label, const std::string& text, const std::string& refusal) {
  std::string path;
  if (!ChooseFlatExportFile(std::string(label) + "|*.MDL|", label, path)) return;
  if (!refusal.empty()) {
    InfoMessage(refusal);
    return;
  }
  WriteFlatExportFile(path, text);
}

}  // namespace

std::string FlatModelFileText(const SoundingRecord& r, std::string* refusal) {
  return FlatDataSetLine(r, refusal) + "\n" + Heading(r) + "\n" +
         LayerLines(r, ParVector(r.M.PAR), true, 1, refusal, "");
}

std::string EquivalentModelsFileText(const SoundingRecord& s, std::string* refusal) {
  const SoundingDataHeader& h = s.D.H;
  const int p = s.M.ParameterCount;
  // Only rows and parameters that EQUIVA holds are written.
  const int rows = std::min(2 * std::max(p, 0), s.EQUIVA.extent1());
  const int columns = std::min(std::max(p, 0), s.EQUIVA.extent2());
  std::string out;
  std::vector<float> model(static_cast<std::size_t>(std::max(p, 0)), 0.0f);
  if (rows >= 1) FlatDataSetLine(s, refusal);  // the location every set line repeats
  for (int m = 1; m <= rows; ++m) {
    for (int i = 1; i <= columns; ++i) model[static_cast<std::size_t>(i - 1)] = s.EQUIVA(m, i);
    out += kBlank8 + "DATASET: " + h.SoundingName.str() + " SET:" + FormatI(m, 5) +
           " NORTH: " + FlatHeaderField(h.Northing, 12, 2) + " EAST: " + FlatHeaderField(h.Easting, 12, 2) +
           " ELEVATION: " + FlatHeaderField(h.Elevation, 12, 2) + "\n";
    out += Heading(s) + "\n";
    out += LayerLines(s, model, false, 3, refusal, "SET " + std::to_string(m) + " ");
  }
  return out;
}

std::string WellLogModelFileText(const WellLogRecord& w, std::string* refusal) {
  // Thicknesses and depths as Set Layered Model takes them; none from a log
  // that breaks the record's invariants.
  std::vector<float> depth;
  if (WellLogConsistent(w) && w.SegmentCount >= 2 && !WellLogModelDepths(w, depth)) return {};
  std::string out = kBlank8 + "DATASET: " + w.WellName.str() + "\n";
  out += kBlank8 + "LAYER  RESISTIVITY    THICKNESS        DEPTH\n";
  for (int k = 1; k + 1 < static_cast<int>(depth.size()); ++k) {
    const int a = w.SegmentBoundaries(k), b = w.SegmentBoundaries(k + 1);
    const float z = depth[static_cast<std::size_t>(k)];
    const float thickness = k == 1 ? z : z - depth[static_cast<std::size_t>(k - 1)];
    const float rho = DownHoleSpan(w, a, b) / (w.CumulativeConductance(b) - w.CumulativeConductance(a));
    if (!(std::isfinite(rho) && std::isfinite(thickness) && std::isfinite(z)) && refusal && refusal->empty())
      *refusal = FlatNotFiniteMessage("LAYER " + std::to_string(k));
    out += kBlank8 + FormatI(k, 5) + FlatField(rho, 13, 1, true) + FlatField(thickness, 13, 1, true) +
           FlatField(z, 13, 1, true) + "\n";
  }
  return out;
}

void WriteFlatModelFile(const SoundingRecord& r) {
  std::string refusal;
  const std::string text = FlatModelFileText(r, &refusal);
  Export(ModelLabel(r), text, refusal);
}
void WriteEquivalentModelsFile(const SoundingRecord& s) {
  std::string refusal;
  const std::string text = EquivalentModelsFileText(s, &refusal);
  Export(ModelLabel(s), text, refusal);
}
void WriteWellLogModelFile(const WellLogRecord& w) {
  std::string refusal;
  const std::string text = WellLogModelFileText(w, &refusal);
  if (text.empty()) {
    InfoMessage(kWellLogDepthsMessage);
    return;
  }
  Export("Flat ASCII Resistivity Model File", text, refusal);
}
