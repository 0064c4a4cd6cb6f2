#include "exchange/flat_model_exports.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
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

std::string Field(double x, int decimals) { return FlatField(x, 13, decimals, true); }

// The depth of the base of the layers written so far as a reader of the
// THICKNESS column rebuilds it: the running sum of the thicknesses as
// written, in single precision (in double precision once that overflows);
// `shown` the last DEPTH field as it reads back.
struct RebuiltDepth {
  bool started = false;
  float z = 0.0f;
  double zWide = 0.0;
  float shown = 0.0f;
};

// The THICKNESS and DEPTH fields of one layer and what they read back as; the
// wide values stand for the single ones where those overflow.
struct BoundaryFields {
  std::string thickness, depth;
  float t = 0.0f, z = 0.0f;
  double tWide = 0.0, zWide = 0.0;
};

// Adds the thickness as written to the rebuilt depth and writes that depth.
void Descend(BoundaryFields& b, RebuiltDepth& above) {
  above.z = above.started ? above.z + b.t : b.t;
  above.zWide = above.started ? above.zWide + b.tWide : b.tWide;
  above.started = true;
  const bool single = std::isfinite(above.z);
  b.depth = Field(single ? above.z : above.zWide, 1);
  b.z = AsWritten(b.depth, above.z);
  b.zWide = single ? b.z : above.zWide;
  above.shown = b.z;
}

// A layer given by its thickness.
BoundaryFields ByThickness(float thickness, RebuiltDepth& above) {
  BoundaryFields b;
  b.thickness = Field(thickness, 1);
  b.t = AsWritten(b.thickness, thickness);
  b.tWide = b.t;
  Descend(b, above);
  return b;
}

// A thickness field below the rebuilt depth `above` and the DEPTH field of
// their sum.
struct Candidate {
  std::string thickness, depth;
  float t = 0.0f;
  float shown = 0.0f;  // the DEPTH field as it reads back
  double miss = 0.0;   // how far the sum lies from the depth aimed at
};

// Of the seven-digit thicknesses about the difference between the depth text
// `aim` and the rebuilt depth `above`, the best a layer may take (true).
// Those it may take are positive, with a depth written deeper than the one
// above; the best is written shallower than `below` (the next depth as
// written, where `aim` lies shallower than it), then written as `aim` itself,
// then the one whose sum lies nearest `aim`, then the one nearest the
// difference. False when there is none (the difference is not positive, or
// too small to move the depth written above, or `aim` is no number).
bool ThicknessRebuilding(const std::string& aim, const RebuiltDepth& above, float below, Candidate& best) {
  best = Candidate{};
  float d = 0.0f;
  if (!ReadRealWord(aim, d)) return false;
  const float difference = d - above.z;
  if (!std::isfinite(difference) || difference <= 0.0f) return false;
  // One unit in the seventh significant digit of the difference.
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(difference))) - 6.0);
  // The next depth bounds the choice only where the depth aimed at lies above it.
  const bool bounded = d < below;
  const auto rank = [&](const Candidate& c) {
    return std::make_tuple(bounded && !(c.shown < below), c.depth != aim, c.miss);
  };
  for (int k : {0, -1, 1, -2, 2}) {
    Candidate c;
    c.thickness = Field(difference + k * unit, 1);
    c.t = AsWritten(c.thickness, difference);
    const float z = above.z + c.t;
    if (!(c.t > 0.0f) || !std::isfinite(z)) continue;
    c.depth = Field(z, 1);
    c.shown = AsWritten(c.depth, z);
    if (!(c.shown > above.shown)) continue;
    c.miss = std::fabs(static_cast<double>(z) - d);
    if (best.thickness.empty() || rank(c) < rank(best)) best = c;
  }
  return !best.thickness.empty();
}

// The candidate for the depth text `aim`; where its depth is not written as
// `aim`, the one for the depth it is written at when that is written as
// itself, so that a reader of the DEPTH column writes the file again.
bool ThicknessFor(const std::string& aim, const RebuiltDepth& above, float below, Candidate& c) {
  if (!ThicknessRebuilding(aim, above, below, c)) return false;
  Candidate again;
  if (c.depth != aim && ThicknessRebuilding(c.depth, above, below, again) && again.depth == c.depth)
    c = again;
  return true;
}

// A layer given by the depth of its base; `below`: the next base's depth as
// written (infinity for the last). Its thickness is written as the seven
// digits about the depth (as written) less the rebuilt depth above whose sum
// with that depth is written as the depth's own text, so that the file reads
// back by either column as the same model. Where none is (a thickness in the
// depth's own decade steps by the depth's last digit, and its sum may round
// past that digit's single value), the nearest sum's depth is written, one
// that stays shallower than the next depth and deeper than the one above,
// with the thickness this routine gives for that depth, which a reader of the
// DEPTH column then writes again. Every thickness written is positive and
// every depth deeper than the one above: a depth that the one above already
// reaches as written (two depths equal to seven digits) is written one unit
// deeper in its last digit (or the next seven digits that a thickness
// reaches). Only where none does (a difference that is not a finite number),
// the difference.
BoundaryFields ByDepth(float depth, float below, RebuiltDepth& above) {
  BoundaryFields b;
  Candidate c;
  bool found = ThicknessFor(Field(depth, 1), above, below, c);
  if (!found && above.shown > 0.0f && std::isfinite(above.shown)) {
    const double unit = std::pow(10.0, std::floor(std::log10(above.shown)) - 6.0);
    for (int n = 1; n <= 3 && !found; ++n)
      found = ThicknessFor(Field(above.shown + n * unit, 1), above, below, c);
  }
  if (found) {
    b.thickness = c.thickness;
    b.t = c.t;
    b.tWide = c.t;
  } else {
    const float d = AsWritten(Field(depth, 1), depth);
    const float difference = d - above.z;
    const double wide = static_cast<double>(d) - above.zWide;
    const bool single = std::isfinite(difference);
    b.thickness = Field(single ? difference : wide, 1);
    b.t = single ? AsWritten(b.thickness, difference) : difference;
    b.tWide = single ? b.t : wide;
  }
  Descend(b, above);
  return b;
}

// A depth as its field reads back; infinity for none (`last`: past the last base).
float NextDepth(float z, bool last) {
  return last ? std::numeric_limits<float>::infinity() : AsWritten(Field(z, 1), z);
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
  std::string out;
  RebuiltDepth above;
  for (int i = 1; i <= layers; ++i) {
    out += kBlank8 + FormatI(i, 5);
    std::string fields = Field(p(i), 1);
    const float v = AsWritten(fields, p(i));
    bool finite = std::isfinite(p(i));
    if (k == 2) {
      fields += Field(p(layers + i), 1);
      finite = finite && std::isfinite(p(layers + i));
    }
    if (i < layers) {
      // Thickness and depth as a reader of either column rebuilds the other;
      // the elevation from the depth as written (0.0 where it is the surface's).
      const float boundary = p(k * layers + i);
      const float below = NextDepth(p(k * layers + i + 1), i + 1 >= layers);
      const BoundaryFields b = static_cast<bool>(r.M.DepthsGiven) && i > 1 ? ByDepth(boundary, below, above)
                                                                           : ByThickness(boundary, above);
      const float t = b.t;
      const double tWide = b.tWide;
      const float e = r.D.H.Elevation - b.z;
      const double eWide = static_cast<double>(r.D.H.Elevation) - b.zWide;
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
      finite = finite && std::isfinite(b.zWide);
      fields +=
          b.thickness + b.depth + Field(values[0], 1) + Field(values[1], sDecimals) + Field(values[2], 1);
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
  RebuiltDepth above;
  for (int k = 1; k + 1 < static_cast<int>(depth.size()); ++k) {
    const int a = w.SegmentBoundaries(k), b = w.SegmentBoundaries(k + 1);
    const float z = depth[static_cast<std::size_t>(k)];
    // The first layer's thickness is its depth; below, thickness and depth as
    // a reader of either column rebuilds the other.
    const float below =
        NextDepth(depth[static_cast<std::size_t>(k + 1)], k + 2 >= static_cast<int>(depth.size()));
    const BoundaryFields layer = k == 1 ? ByThickness(z, above) : ByDepth(z, below, above);
    const float rho = DownHoleSpan(w, a, b) / (w.CumulativeConductance(b) - w.CumulativeConductance(a));
    if (!(std::isfinite(rho) && std::isfinite(layer.tWide) && std::isfinite(layer.zWide)) && refusal &&
        refusal->empty())
      *refusal = FlatNotFiniteMessage("LAYER " + std::to_string(k));
    out += kBlank8 + FormatI(k, 5) + Field(rho, 1) + layer.thickness + layer.depth + "\n";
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
