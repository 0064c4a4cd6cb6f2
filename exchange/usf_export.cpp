#include "exchange/usf_export.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>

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

// The gate time of point j (sweep k) in s from the delay's end; one beyond
// single precision is formed again in double precision (the X form holds any
// exponent).
double GateSeconds(const SoundingData& d, int j, int k) {
  const float seconds = 0.001f * At(d.TIME, j, 1) - At(d.TSHIFT, k);
  return std::isfinite(seconds) ? seconds : 0.001 * At(d.TIME, j, 1) - At(d.TSHIFT, k);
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
  Key(out, "RAMP_TIME", {UsfRealField(At(d.RAMP, k) * 1.0e-6f)});  // microseconds to seconds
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
  const UsfVoltageUnitsOut units = UsfVoltageUnitsForWriting(h.VoltageUnits, h.DataType);
  const float factor = units.factor;
  Key(out, "VOLTAGE_UNITS", {std::string(units.word)});
  if (!units.comment.empty()) Line(out, units.comment);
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
    Line(out, N(j) + UsfExponentField(GateSeconds(d, j, k)) + ", " +
                  UsfExponentField(At(d.VOLTS, j, 1) * factor) + ", " + N(Mask(d.LMASK, j, 1)));
    ++written;
  }
  sweepHeaders();
  EndAndBlank(out);
}

namespace {

// A field as the USF import reads it, then scaled by `factor` into the
// record's unit; false when the import refuses it.
bool ReadBack(const std::string& field, float factor, float& value) {
  float v = 0.0f;
  return UsfRealToken(field, v) && ScaledValue(v, factor, value);
}

}  // namespace

std::string UsfExportRefusal(const SoundingData& d) {
  if (!IsUsfTemBlockType(d.H.DataType)) return "";
  const UsfVoltageUnitsOut units = UsfVoltageUnitsForWriting(d.H.VoltageUnits, d.H.DataType);
  // The factor the import applies to the unit word written, and the one a
  // writer of the sounding read back (whose label may be another) applies.
  FixedText<10> label = d.H.VoltageUnits;
  float readFactor = 1.0f;
  if (UsfVoltageUnitsLabel(FixedText<10>(std::string(units.word)), label))
    UsfVoltageFactor(label, readFactor);
  const float againFactor = UsfVoltageUnitsForWriting(label, d.H.DataType).factor;
  int k = 1;
  for (int j = 1; j <= d.H.PointCount; ++j) {
    while (k < d.H.SweepCount && j > At(d.NSET, k)) ++k;
    const std::string point = "NOTHING WRITTEN: POINT " + std::to_string(j) + " HOLDS A ";
    // The gate time back in ms, as the import takes it: by the TEM editor's rule.
    float seconds = 0.0f;
    const bool timeRead = ReadBack(UsfExponentField(GateSeconds(d, j, k)), 1.0f, seconds);
    if (!timeRead || AbscissaFault((seconds + At(d.TSHIFT, k)) * 1000.0f, kAbscissaTime))
      return point + "GATE TIME THAT THE USF IMPORT CANNOT READ BACK";
    // The voltage: read back as a value that is written as the same text
    // again, and not as 0 in place of a voltage that is not 0.
    const float volts = At(d.VOLTS, j, 1);
    const std::string written = UsfExponentField(volts * units.factor);
    float back = 0.0f;
    if (!ReadBack(written, readFactor, back) || (back == 0.0f) != (volts == 0.0f) ||
        UsfExponentField(back * againFactor) != written)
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
