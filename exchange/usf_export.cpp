#include "exchange/usf_export.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/replace_file_text.h"
#include "editors/abscissa_check.h"
#include "exchange/text_lines.h"
#include "exchange/usf_data_blocks.h"
#include "exchange/usf_keywords.h"
#include "exchange/usf_line_parsers.h"
#include "kit/kit_dialog.h"

std::string UsfRealField(float v) {
  // The fixed form loses digits below 0.1 (0.0000211 for 2.115e-5) and would
  // run into the value before it from 1,000,000 or -100,000.
  if (FixedFormKeepsDigits(v, 15, 7, true)) return FormatF(v, 15, 7);
  return UsfExponentField(v);
}

std::string UsfExponentField(double v) { return FormatE(SingleReadBackDigits(v), 15, 7); }

namespace {

std::string N(long long v) { return FormatI(v, 12); }

// Array entries read through these: a position outside the array reads as 0.
float At(const FArray<float>& a, int i, int j = 1) {
  return i >= 1 && i <= a.extent1() && j >= 1 && j <= a.extent2() ? a(i, j) : 0.0f;
}
std::int32_t At(const FArray<std::int32_t>& a, int i) { return i >= 1 && i <= a.size() ? a(i) : 0; }
int Mask(const FArray<Logical>& a, int i, int j) {
  const bool masked = i >= 1 && i <= a.extent1() && j >= 1 && j <= a.extent2() && static_cast<bool>(a(i, j));
  return masked ? 0 : 1;
}

// v x factor, a power of ten held in single precision (1e-6f, 1e-9f, 1e6f),
// taken as that power: a division by 1e6 in double precision rather than a
// product with the binary value of 1e-6f.
double TimesPowerOfTen(double v, float factor) {
  if (!(factor > 0.0f)) return v * factor;
  const long p = std::lround(std::log10(factor));
  const double power = std::pow(10.0, static_cast<double>(std::labs(p)));
  return p >= 0 ? v * power : v / power;
}

// The X form of a value already in the file's unit, and the R form.
std::string ExponentForm(double v) { return FormatE(v, 15, 7); }
std::string RealForm(double v) {
  return FixedFormKeepsDigits(v, 15, 7, true) ? FormatF(v, 15, 7) : FormatE(v, 15, 7);
}

// True when value lies within one unit in the seventh significant digit of
// the number the text holds: the import gives the text back (0 only for 0).
bool WithinItsDigits(double value, std::string_view text) {
  float read = 0.0f;
  std::string normalised;
  double t = 0.0;
  if (!UsfRealToken(text, read, normalised) || !ReadRealWordExact(normalised, t)) return false;
  if (t == 0.0) return value == 0.0;
  const double unit = std::pow(10.0, std::floor(std::log10(std::fabs(t))) - 6.0);
  return std::isfinite(value) && std::fabs(value - t) <= unit;
}

// The field of a stored value converted into the file's unit: `form` of
// first (the value in that unit, formed in double precision), but where that
// text reads back (toHeld, the import's reading) as a stored value that is
// written (toFile) as another text, that text, so that the file imported is
// written the same again. Only seven digits next to a power of ten (read back
// in the decade below) move; a few steps settle them. A text that does not
// read back within its digits is left as it is (the export refuses it).
template <typename ToHeld, typename ToFile>
std::string SettledField(double first, ToHeld toHeld, ToFile toFile, std::string (*form)(double)) {
  std::string text = form(first);
  for (int step = 0; step < 4; ++step) {
    float held = 0.0f;
    if (!toHeld(text, held) || !WithinItsDigits(toFile(held), text)) break;
    std::string again = form(toFile(held));
    if (again == text) break;
    text = std::move(again);
  }
  return text;
}

// The time delay of sweep k in s as the import reads it back from its field.
float DelayReadBack(const SoundingData& d, int k) {
  float delay = At(d.TSHIFT, k);
  UsfRealToken(UsfRealField(delay), delay);
  return delay;
}

// The X field of the gate time of point j (sweep k) in s from the delay's
// end: the stored ms in double precision (any exponent), settled against the
// import's reading with the delay as its field states it.
std::string GateTimeField(const SoundingData& d, int j, int k) {
  const double delayBack = DelayReadBack(d, k);
  return SettledField(
      static_cast<double>(At(d.TIME, j, 1)) / 1000.0 - At(d.TSHIFT, k),
      [&](const std::string& t, float& ms) { return UsfHeldValue(t, 1000.0, delayBack, ms); },
      [&](float ms) { return ms / 1000.0 - delayBack; }, ExponentForm);
}

// How the voltages of a sounding are written and read back: the unit word
// and factor written, the factor the import applies to that word, and the
// factor a writer of the sounding read back (whose label may be another)
// writes with.
struct VoltageWriting {
  UsfVoltageUnitsOut units;
  float readFactor = 1.0f;
  float againFactor = 1.0f;
};
VoltageWriting VoltageWritingOf(const SoundingData& d) {
  VoltageWriting w;
  w.units = UsfVoltageUnitsForWriting(d.H.VoltageUnits, d.H.DataType);
  FixedText<10> label = d.H.VoltageUnits;
  if (UsfVoltageUnitsLabel(FixedText<10>(std::string(w.units.word)), label))
    UsfVoltageFactor(label, w.readFactor);
  w.againFactor = UsfVoltageUnitsForWriting(label, d.H.DataType).factor;
  return w;
}

// The X field of a stored voltage in the file's unit.
std::string VoltageField(float volts, const VoltageWriting& w) {
  return SettledField(
      TimesPowerOfTen(volts, w.units.factor),
      [&](const std::string& t, float& v) { return UsfHeldValue(t, w.readFactor, 0.0, v); },
      [&](float v) { return TimesPowerOfTen(v, w.againFactor); }, ExponentForm);
}

// The R field of a ramp stored in microseconds, in seconds.
std::string RampField(float microseconds) {
  return SettledField(
      microseconds / 1.0e6, [](const std::string& t, float& us) { return UsfHeldValue(t, 1.0e6, 0.0, us); },
      [](float us) { return us / 1.0e6; }, RealForm);
}

void Line(std::string& out, std::string_view text) {
  out.append(text);
  out.push_back('\n');
}

// The R forms of the values, joined by ", ".
std::string Reals(std::initializer_list<float> values) {
  std::string text;
  for (float v : values) {
    if (!text.empty()) text += ", ";
    text += UsfRealField(v);
  }
  return text;
}

// Frequency, spacing and height of point j (TIME rows 1 to 3).
std::string Geometry(const SoundingData& d, int j) {
  return Reals({At(d.TIME, j, 1), At(d.TIME, j, 2), At(d.TIME, j, 3)});
}

void Key(std::string& out, std::string_view keyword, std::initializer_list<std::string> values) {
  std::string line = "/" + std::string(keyword) + ": ";
  bool first = true;
  for (const std::string& v : values) {
    if (!first) line += ", ";
    line += v;
    first = false;
  }
  Line(out, line);
}

void EndAndBlank(std::string& out) {
  Line(out, "/END");
  Line(out, " ");
}

// ARRAY to DAYTIME, the lines every writer begins with.
void CommonHead(const SoundingData& d, std::string& out) {
  Key(out, "ARRAY", {d.H.DataType.str()});
  Key(out, "AZIMUTH", {UsfRealField(d.H.Azimuth)});
  Key(out, "DATE", {N(d.H.SurveyDate)});
  Key(out, "DAYTIME", {UsfRealField(d.H.SurveyTime)});
}
void Location(const SoundingData& d, std::string& out) {
  Key(out, "LOCATION", {UsfRealField(d.H.Easting), UsfRealField(d.H.Northing), UsfRealField(d.H.Elevation)});
}
void LengthUnits(const SoundingData& d, std::string& out) {
  Key(out, "LENGTH_UNITS", {std::string(UsfLengthUnitsWord(d.H.LengthUnits))});
}
void Points(const SoundingData& d, std::string& out) { Key(out, "POINTS", {N(d.H.PointCount)}); }
void Name(const SoundingData& d, std::string& out) {
  Key(out, "SOUNDING_NAME", {"\"" + d.H.SoundingName.trimmed() + "\""});
}
// LOCATION to LENGTH_UNITS in the order of the EM and TEM writers.
void PlaceAndName(const SoundingData& d, std::string& out) {
  Location(d, out);
  Points(d, out);
  Name(d, out);
  LengthUnits(d, out);
}

// COIL_SIZE to TIME_DELAY of sweep k, as the sweep headers give them.
void SweepLines(const SoundingData& d, int k, std::string& out) {
  Key(out, "COIL_SIZE", {UsfRealField(At(d.AREA, k))});
  Key(out, "CURRENT", {UsfRealField(At(d.AMPS, k))});
  Key(out, "LOOP_TURNS", {N(At(d.NTURNS, k))});
  Key(out, "RAMP_TIME", {RampField(At(d.RAMP, k))});
  Key(out, "FREQUENCY", {UsfRealField(At(d.FREQ, k))});
  Key(out, "TIME_DELAY", {UsfRealField(At(d.TSHIFT, k))});  // seconds
}

}  // namespace

void WriteUsfFileHeader(int count, std::string& out) {
  Line(out, kUsfMagicLine);
  Line(out, "//SOUNDINGS: " + N(count));
  Line(out, "//END");
  Line(out, " ");
}

void WriteUsfResistivity(const SoundingData& d, std::string& out) {
  const SoundingDataHeader& h = d.H;
  CommonHead(d, out);
  if (h.DataType == "Dipole-Dipole Array" || h.DataType == "Pole-Dipole Array")
    Key(out, "DIPOLE_LENGTH", {UsfRealField(h.DipoleLength)});
  Location(d, out);
  LengthUnits(d, out);
  Points(d, out);
  Name(d, out);
  EndAndBlank(out);

  // IP by the value count: the voltage and current columns of a V/I sounding
  // come after the value columns and are never written.
  const bool withMn = h.DataType == "Schlumberger Array" && h.AbscissaRows >= 2;
  const bool withIp = h.ValueCount >= 2;
  std::string columns = "INDEX, SPACING, RESISTIVITY";
  if (withIp) {
    if (h.IpUnits == "(mSec)") {
      columns += ", CHARGEABILITY";
    } else if (h.IpUnits == "(mRad)") {
      columns += ", PHASE";
    } else {
      columns += ", PFE";
    }
  }
  if (withMn) columns += ", MN";
  Line(out, columns);
  for (int j = 1; j <= h.PointCount; ++j) {
    std::string line = N(j) + Reals({At(d.TIME, j, 1), At(d.VOLTS, j, 1)});
    if (withIp) line += ", " + UsfRealField(At(d.VOLTS, j, 2));
    if (withMn) line += ", " + UsfRealField(At(d.TIME, j, 2));
    Line(out, line);
  }
  EndAndBlank(out);
}

void WriteUsfMaxMin(const SoundingData& d, std::string& out) {
  const SoundingDataHeader& h = d.H;
  CommonHead(d, out);
  PlaceAndName(d, out);
  if (h.PointCount >= 1) {  // the fixed geometry of point 1
    const std::string f = UsfRealField(At(d.TIME, 1, 1)), s = UsfRealField(At(d.TIME, 1, 2)),
                      z = UsfRealField(At(d.TIME, 1, 3));
    switch (h.SoundingMode) {
      case 1:
        Key(out, "SPACING", {s});
        Key(out, "HEIGHT", {z});
        break;
      case 2:
        Key(out, "FREQUENCY", {f});
        Key(out, "HEIGHT", {z});
        break;
      case 3:
        Key(out, "FREQUENCY", {f});
        Key(out, "SPACING", {s});
        break;
      default:
        break;
    }
  }
  EndAndBlank(out);

  const int mode = h.SoundingMode;
  const char* abscissa = mode == 1   ? "FREQUENCY"
                         : mode == 2 ? "SPACING"
                         : mode == 3 ? "HEIGHT"
                                     : "FREQUENCY, SPACING, HEIGHT";
  Line(out, std::string("INDEX, ") + abscissa + ", INPHASE, QUADRATURE");
  for (int j = 1; j <= h.PointCount; ++j) {
    const std::string abscissae = mode >= 1 && mode <= 3 ? UsfRealField(At(d.TIME, j, mode)) : Geometry(d, j);
    Line(out, N(j) + abscissae + ", " + Reals({At(d.VOLTS, j, 1), At(d.VOLTS, j, 2)}));
  }
  EndAndBlank(out);
}

void WriteUsfEmConductivity(const SoundingData& d, std::string& out) {
  const SoundingDataHeader& h = d.H;
  CommonHead(d, out);
  PlaceAndName(d, out);
  EndAndBlank(out);

  const bool hmd = h.SoundingMode != 3;
  const bool vmd = h.SoundingMode != 2;
  std::string columns = "INDEX, FREQUENCY, SPACING, HEIGHT";
  if (hmd) columns += ", HMD, ERROR_BAR, MASK";
  if (vmd) columns += ", VMD, ERROR_BAR, MASK";
  Line(out, columns);
  for (int j = 1; j <= h.PointCount; ++j) {
    std::string line = N(j) + Geometry(d, j);
    // A value after a mask follows the mask directly.
    if (hmd) line += ", " + Reals({At(d.VOLTS, j, 1), At(d.UVOLTS, j, 1)}) + ", " + N(Mask(d.LMASK, j, 1));
    if (vmd)
      line += std::string(hmd ? "" : ", ") + Reals({At(d.VOLTS, j, 2), At(d.UVOLTS, j, 2)}) + ", " +
              N(Mask(d.LMASK, j, 2));
    Line(out, line);
  }
  EndAndBlank(out);
}

void WriteUsfTem(const SoundingData& d, std::string& out) {
  const SoundingDataHeader& h = d.H;
  CommonHead(d, out);
  Key(out, "COIL_LOCATION", {UsfRealField(h.CoilLocation[0]), UsfRealField(h.CoilLocation[1])});
  Key(out, "LOOP_SIZE", {UsfRealField(h.LoopSize[0]), UsfRealField(h.LoopSize[1])});
  SweepLines(d, 1, out);
  PlaceAndName(d, out);
  Key(out, "SWEEPS", {N(h.SweepCount)});
  const VoltageWriting voltages = VoltageWritingOf(d);
  Key(out, "VOLTAGE_UNITS", {std::string(voltages.units.word)});
  if (!voltages.units.comment.empty()) Line(out, voltages.units.comment);
  EndAndBlank(out);

  Line(out, "INDEX, TIME, VOLTAGE, MASK");
  // The sweep walk: sweep k + 1 begins after point NSET(k); an empty sweep
  // gets its header too. Bounded by SweepCount whatever NSET holds.
  int k = 1;
  int written = 0;
  auto sweepHeaders = [&] {
    while (k < h.SweepCount && written == At(d.NSET, k)) {
      Line(out, " ");
      Key(out, "SWEEP_NUMBER", {N(k + 1)});
      SweepLines(d, k + 1, out);
      EndAndBlank(out);
      ++k;
    }
  };
  for (int j = 1; j <= h.PointCount; ++j) {
    sweepHeaders();
    Line(out, N(j) + GateTimeField(d, j, k) + ", " + VoltageField(At(d.VOLTS, j, 1), voltages) + ", " +
                  N(Mask(d.LMASK, j, 1)));
    ++written;
  }
  sweepHeaders();
  EndAndBlank(out);
}

std::string UsfExportRefusal(const SoundingData& d) {
  if (!IsUsfTemBlockType(d.H.DataType)) return "";
  const VoltageWriting voltages = VoltageWritingOf(d);
  int k = 1;
  for (int j = 1; j <= d.H.PointCount; ++j) {
    while (k < d.H.SweepCount && j > At(d.NSET, k)) ++k;
    const std::string point = "NOTHING WRITTEN: POINT " + std::to_string(j) + " HOLDS A ";
    // The gate time back in ms, as the import takes it: by the TEM editor's rule.
    float ms = 0.0f;
    if (!UsfHeldValue(GateTimeField(d, j, k), 1000.0, DelayReadBack(d, k), ms) ||
        AbscissaFault(ms, kAbscissaTime))
      return point + "GATE TIME THAT THE USF IMPORT CANNOT READ BACK";
    // The voltage: read back within the digits written, and not as 0 in
    // place of a voltage that is not 0 (nor beyond single precision, as 1e34
    // V/A read back in uV/A would be).
    const float volts = At(d.VOLTS, j, 1);
    const std::string written = VoltageField(volts, voltages);
    float back = 0.0f;
    if (!UsfHeldValue(written, voltages.readFactor, 0.0, back) || (back == 0.0f) != (volts == 0.0f) ||
        !WithinItsDigits(TimesPowerOfTen(back, voltages.againFactor), written))
      return point + "VOLTAGE THAT THE USF IMPORT CANNOT READ BACK";
  }
  return "";
}

std::string UsfFileText(const SoundingData& d) {
  const DataTypeName& t = d.H.DataType;
  if (t == "Magnetotelluric Data") return {};
  std::string out;
  WriteUsfFileHeader(1, out);
  if (t == "Horizontal Coplanar" || t == "Vertical Coplanar" || t == "Vertical Coaxial") {
    WriteUsfMaxMin(d, out);
  } else if (t == "EM Conductivity Data") {
    WriteUsfEmConductivity(d, out);
  } else if (IsUsfTemBlockType(t)) {
    WriteUsfTem(d, out);
  } else {
    WriteUsfResistivity(d, out);
  }
  return out;
}

void ExportUsfFile(const SoundingRecord& s) {
  if (s.D.H.DataType == "Magnetotelluric Data") {
    InfoMessage("USF export of MT data is not available");
    return;
  }
  std::string name;  // blank at every call
  constexpr int kSaveForm =
      kKitSaveDialog + kKitAnyName + kKitConfirmReplace + kKitDirChange + kKitAppendExtension;
  WSelectFile(kUsfFilter, kSaveForm, name, kUsfTitle);  // flags 47
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk || TrimmedLength(name) < 1) return;
  const std::string path = name.substr(0, static_cast<std::size_t>(TrimmedLength(name)));
  // A value the import would refuse or read as another is not written at all.
  if (const std::string refusal = UsfExportRefusal(s.D); !refusal.empty()) {
    InfoMessage(refusal);
    return;
  }
  // A file marked read-only is refused and left as it is; a failed write leaves the old file whole.
  if (const std::string why = ReplaceFileText(path, UsfFileText(s.D)); !why.empty()) UsfErrorMessage(0, why);
}
