#include "exchange/flat_model_exports.h"

#include <algorithm>
#include <vector>

#include "core/fortran_format.h"
#include "core/ui/messages.h"
#include "core/well_log_depths.h"
#include "exchange/flat_data_export.h"
#include "exchange/flat_file_choice.h"

namespace {

const std::string kBlank8(8, ' ');

std::string Heading(const SoundingRecord& r) {
  const char* tail = "    THICKNESS        DEPTH    ELEVATION   LONG. COND.  T. RESIST.";
  if (r.M.ValuesPerLayer >= 2) return kBlank8 + "LAYER  RESISTIVITY   " + r.D.H.IpUnits.str() + tail;
  if (r.D.H.DataType == "EM Conductivity Data") return kBlank8 + "LAYER CONDUCTIVITY" + tail;
  return kBlank8 + "LAYER  RESISTIVITY" + tail;
}

// The layer lines of one model (parameters in PAR order); `converted`: S and T
// in SI units for soundings in feet or ohm-feet; `sDecimals`: decimals of S.
std::string LayerLines(const SoundingRecord& r, const std::vector<float>& par, bool converted,
                       int sDecimals) {
  const int layers = r.M.LayerCount;
  const int k = r.M.ValuesPerLayer >= 2 ? 2 : 1;
  const auto p = [&](int i) { return i >= 1 && i <= static_cast<int>(par.size()) ? par[i - 1] : 0.0f; };
  const bool conductivity = r.D.H.DataType == "EM Conductivity Data";
  const bool feet = r.D.H.LengthUnits == "(feet)";
  const bool ohmFeet = r.D.H.ValueUnits == "(Ohm-feet)";
  std::string out;
  float z = 0.0f;
  for (int i = 1; i <= layers; ++i) {
    out += kBlank8 + FormatI(i, 5);
    const float v = p(i);
    out += FlatField(v, 13, 1, true);
    if (k == 2) out += FlatField(p(layers + i), 13, 1, true);
    if (i < layers) {
      float t = 0.0f;
      if (static_cast<bool>(r.M.DepthsGiven) && i > 1) {
        z = p(k * layers + i);
        t = z - p(k * layers + i - 1);
      } else {
        t = p(k * layers + i);
        z = i == 1 ? t : z + t;
      }
      const float e = r.D.H.Elevation - z;
      const float rho = conductivity ? 1000.0f / v : v;
      float sc = t / rho, tr = t * rho;
      if (converted) {
        if (feet) {
          sc *= 0.3048f;
          tr *= 0.3048f;
        }
        if (ohmFeet) {
          sc /= 0.3048f;
          tr *= 0.3048f;
        }
      }
      out += FlatField(t, 13, 1, true) + FlatField(z, 13, 1, true) + FlatField(e, 13, 1, true) +
             FlatField(sc, 13, sDecimals, true) + FlatField(tr, 13, 1, true);
    }
    out += '\n';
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

void Export(const char* label, const std::string& text) {
  std::string path;
  if (!ChooseFlatExportFile(std::string(label) + "|*.MDL|", label, path)) return;
  WriteFlatExportFile(path, text);
}

}  // namespace

std::string FlatModelFileText(const SoundingRecord& r) {
  return FlatDataSetLine(r) + "\n" + Heading(r) + "\n" + LayerLines(r, ParVector(r.M.PAR), true, 1);
}

std::string EquivalentModelsFileText(const SoundingRecord& s) {
  const SoundingDataHeader& h = s.D.H;
  const int p = s.M.ParameterCount;
  // Only rows and parameters that EQUIVA holds are written.
  const int rows = std::min(2 * std::max(p, 0), s.EQUIVA.extent1());
  const int columns = std::min(std::max(p, 0), s.EQUIVA.extent2());
  std::string out;
  std::vector<float> model(static_cast<std::size_t>(std::max(p, 0)), 0.0f);
  for (int m = 1; m <= rows; ++m) {
    for (int i = 1; i <= columns; ++i) model[static_cast<std::size_t>(i - 1)] = s.EQUIVA(m, i);
    out += kBlank8 + "DATASET: " + h.SoundingName.str() + " SET:" + FormatI(m, 5) +
           " NORTH: " + FlatHeaderField(h.Northing, 12, 2) + " EAST: " + FlatHeaderField(h.Easting, 12, 2) +
           " ELEVATION: " + FlatHeaderField(h.Elevation, 12, 2) + "\n";
    out += Heading(s) + "\n";
    out += LayerLines(s, model, false, 3);
  }
  return out;
}

std::string WellLogModelFileText(const WellLogRecord& w) {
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
    out += kBlank8 + FormatI(k, 5) + FlatField(rho, 13, 1, true) + FlatField(thickness, 13, 1, true) +
           FlatField(z, 13, 1, true) + "\n";
  }
  return out;
}

void WriteFlatModelFile(const SoundingRecord& r) { Export(ModelLabel(r), FlatModelFileText(r)); }
void WriteEquivalentModelsFile(const SoundingRecord& s) {
  Export(ModelLabel(s), EquivalentModelsFileText(s));
}
void WriteWellLogModelFile(const WellLogRecord& w) {
  const std::string text = WellLogModelFileText(w);
  if (text.empty()) {
    InfoMessage(kWellLogDepthsMessage);
    return;
  }
  Export("Flat ASCII Resistivity Model File", text);
}
