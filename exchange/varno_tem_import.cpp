#include "exchange/varno_tem_import.h"

#include <algorithm>
#include <array>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "editors/abscissa_check.h"
#include "exchange/fixed_column_fields.h"
#include "exchange/mt_file_lines.h"
#include "exchange/mt_mode_choice.h"
#include "exchange/scratch_record.h"
#include "exchange/skipped_points.h"
#include "kit/kit_dialog.h"

namespace {

enum class Variant { kDefault, kQ, kP, kZ };

// The reading's outcome so far: a message ends it.
struct VarnoFile {
  // Both references belong to ReadVarnoLines, whose vectors outlive this reader.
  const std::vector<std::string>& lines;
  std::vector<std::string>& messages;
  int counter = 0;  // physical number of the line last read

  // The next line; false (with the end-of-file message) at the end.
  bool Next(std::string& line) {
    ++counter;
    if (counter > static_cast<int>(lines.size())) {
      messages.push_back("PREMATURE END OF FILE AT LINE;" + FormatI(counter, 5));
      return false;
    }
    line = lines[static_cast<std::size_t>(counter - 1)];
    return true;
  }
  // Returns false so callers can write return file.ReadError(); it names the line last read.
  bool ReadError() {
    messages.push_back("READ ERROR AT LINE" + FormatI(counter, 5));
    return false;
  }
};

// Fields of one line, stopping at the first that does not read.
struct Fields {
  const std::string& line;
  // Once false, later fields are not parsed and read as 0, so a caller checks ok once after all
  // its fields.
  bool ok = true;
  float Real(int a, int b, int decimals) {
    float v = 0.0f;
    if (ok && !ReadFixedReal(line, a, b, decimals, v)) ok = false;
    return ok ? v : 0.0f;
  }
  // An abscissa field (ReadFixedWideReal).
  float WideReal(int a, int b, int decimals) {
    float v = 0.0f;
    if (ok && !ReadFixedWideReal(line, a, b, decimals, v)) ok = false;
    return ok ? v : 0.0f;
  }
  std::int32_t Integer(int a, int b) {
    std::int32_t v = 0;
    if (ok && !ReadFixedInteger(line, a, b, v)) ok = false;
    return ok ? v : 0;
  }
  void Flag(int column) {  // a logical field: T, F or blank
    // The column is read even after a failure, but only a currently good line can be failed by it;
    // a blank counts as valid.
    const char c = ReadFixedText(line, column, column)[0];
    if (ok && c != 'T' && c != 'F' && c != 't' && c != 'f' && c != ' ') ok = false;
  }
};

struct SweepValues {
  // a and b go to SweepIntegerA and SweepIntegerB through StoreSweep.
  float amps = 0, ramp = 0, freq = 0, area = 0, tshift = 0;
  std::int32_t a = 0, b = 0;
};

void StoreSweep(SoundingData& d, int k, const SweepValues& v) {
  d.AMPS(k) = v.amps;
  d.RAMP(k) = v.ramp;
  d.FREQ(k) = v.freq;
  d.AREA(k) = v.area;
  d.TSHIFT(k) = v.tshift;
  d.SweepIntegerA(k) = v.a;
  d.SweepIntegerB(k) = v.b;
}

// Layout A: reals in 6-15, 16-25, 26-35, 36-45, 46-55, integers in 56-60, 61-65.
bool LayoutA(const std::string& line, std::array<float, 5>& r, std::int32_t& a, std::int32_t& b) {
  Fields f{line};
  // Field k spans columns 6 + 10k to 15 + 10k, so k = 0 gives 6-15 and k = 4 gives 46-55.
  for (int k = 0; k < 5; ++k) r[static_cast<std::size_t>(k)] = f.Real(6 + 10 * k, 15 + 10 * k, 3);
  a = f.Integer(56, 60);
  b = f.Integer(61, 65);
  return f.ok;
}

// Layout B: reals in 6-16, 17-27, 28-38, 39-49, 50-60, integers in 61-65, 66-70.
bool LayoutB(const std::string& line, SweepValues& v) {
  Fields f{line};
  v.amps = f.Real(6, 16, 3);
  v.ramp = f.Real(17, 27, 3);
  v.freq = f.Real(28, 38, 3);
  v.area = f.Real(39, 49, 3);
  v.tshift = f.Real(50, 60, 3);
  v.a = f.Integer(61, 65);
  v.b = f.Integer(66, 70);
  return f.ok;
}

SweepValues InOrder(const std::array<float, 5>& r, std::int32_t a, std::int32_t b) {
  // Layout A's five reals map to amps, ramp, freq, area and tshift in that order.
  return SweepValues{r[0], r[1], r[2], r[3], r[4], a, b};
}

std::string UpperLabel(std::string label) {
  UpperCase(label);
  return label;
}

// SystemName, VoltageUnits and the code kept for the sweep test, by variant and code.
void SetSystem(Variant variant, const std::string& systemCode, const std::string& modelCode,
               SoundingDataHeader& h, std::string& kept, std::vector<std::string>& messages) {
  struct Row {
    const char* code;
    const char* name;
  };
  static constexpr Row kTable[] = {{"GEON", "Geonics"},      {"PHOE", "Phoenix"},      {"CRON", "Crone"},
                                   {"SIRO", "Sirotem MK-3"}, {"ZONG", "Zonge GDP-16"}, {"LOTM", "Lotem"},
                                   {"BISN", "Bison"}};
  std::string code;
  switch (variant) {
    case Variant::kQ:
      code = "GEON";
      break;
    case Variant::kP:
      // The Sirotem variant takes its name from the model code in columns 74-77 and never consults
      // the table.
      h.SystemName = modelCode == "MK-2" ? "Sirotem MK-2" : "Sirotem MK-3";
      kept = "SIRO";
      return;
    case Variant::kZ:
      code = "ZONG";
      break;
    case Variant::kDefault:
      code = systemCode;
      break;
  }
  // The code is kept even when the table lacks it; ReadDataLines tests it for "GEON".
  kept = code;
  for (const Row& row : kTable) {
    if (code != row.code) continue;
    h.SystemName = row.name;
    // Only Geonics sets voltage units; other systems keep the units already in the header.
    if (code == "GEON") h.VoltageUnits = "nV/m**2";
    return;
  }
  // An unknown code only adds a warning; the header is still read on.
  messages.emplace_back("FILE MAY NOT BE VARNO COMPATIBLE\r\nWILL CONTINUE TO ATTEMPT READING");
}

// Fresh arrays of the data part for 90 points and 3 sweeps, and the header words of a TEM import.
int ResetDataPart(SoundingRecord& t) {
  SoundingData& d = t.D;
  FArray<float> svolt;
  SoundingData fresh;
  // The new data part keeps the header, so earlier header words survive until overwritten.
  fresh.H = d.H;
  // TIME has 2 rows per point; only row 1 is filled by the reader.
  int st = fresh.TIME.allocate(kVarnoMaxPoints, 2);
  if (st == 0) st = fresh.VOLTS.allocate(kVarnoMaxPoints, 1);
  if (st == 0) st = fresh.UVOLTS.allocate(kVarnoMaxPoints, 1);
  if (st == 0) st = svolt.allocate(kVarnoMaxPoints, 1);
  if (st == 0) st = fresh.LMASK.allocate(kVarnoMaxPoints, 1);
  if (st == 0) st = fresh.LOGDAT.allocate(1);
  for (FArray<float>* a : {&fresh.AMPS, &fresh.RAMP, &fresh.FREQ, &fresh.AREA, &fresh.TSHIFT})
    if (st == 0) st = a->allocate(kVarnoMaxSweeps);
  for (FArray<std::int32_t>* a :
       {&fresh.NTURNS, &fresh.NSET, &fresh.KCALC, &fresh.SweepIntegerA, &fresh.SweepIntegerB})
    if (st == 0) st = a->allocate(kVarnoMaxSweeps);
  // On a failed allocation the record is left as it was, because fresh is simply discarded.
  if (st != 0) return st;
  // The shift factors and segment starts are carried over unchanged into the new data part.
  fresh.ShiftFactors = std::move(d.ShiftFactors);
  fresh.ShiftSegmentStarts = std::move(d.ShiftSegmentStarts);
  d = std::move(fresh);
  t.SVOLT = std::move(svolt);
  d.H.ValueUnits = "(ohm-m)";
  d.H.LengthUnits = "(meters)";
  d.H.ValueCount = 1;
  d.H.AbscissaRows = 2;
  d.H.FrameCount = 1;
  d.H.PointCount = 0;
  d.H.SweepCount = 1;
  d.H.VoltageCurrentData = false;
  t.SyntheticsValid = false;
  t.InversionValid = false;
  t.EquivalenceValid = false;
  t.Saved = false;
  for (int k = 1; k <= kVarnoMaxSweeps; ++k) {
    // Gives KCALC 2, 4 and 6 for the three sweeps.
    d.KCALC(k) = 2 * k;
    d.NTURNS(k) = 1;
  }
  d.LOGDAT(1) = true;
  t.UseSecondMisfit = true;
  return 0;
}

// The data arrays cut to the counts read.
int CutToCounts(SoundingRecord& t) {
  SoundingData& d = t.D;
  const int n = d.H.PointCount;
  const int m = d.H.SweepCount;
  SoundingData cut;
  FArray<float> svolt;
  int st = cut.TIME.allocate(n, 2);
  if (st == 0) st = cut.VOLTS.allocate(n, 1);
  if (st == 0) st = cut.UVOLTS.allocate(n, 1);
  if (st == 0) st = svolt.allocate(n, 1);
  if (st == 0) st = cut.LMASK.allocate(n, 1);
  if (st != 0) return st;
  for (int i = 1; i <= n; ++i) {
    cut.TIME(i, 1) = d.TIME(i, 1);
    cut.TIME(i, 2) = d.TIME(i, 2);
    cut.VOLTS(i, 1) = d.VOLTS(i, 1);
    cut.UVOLTS(i, 1) = d.UVOLTS(i, 1);
    cut.LMASK(i, 1) = d.LMASK(i, 1);
  }
  // st is shared across calls, so after a failed allocation the remaining sweep arrays are left as
  // they are and the failure is returned below.
  auto cutSweeps = [m, &st](auto& a) {
    std::remove_reference_t<decltype(a)> b;
    if (st == 0) st = b.allocate(m);
    if (st != 0) return;
    for (int k = 1; k <= m; ++k) b(k) = a(k);
    a = std::move(b);
  };
  cutSweeps(d.AMPS);
  cutSweeps(d.RAMP);
  cutSweeps(d.FREQ);
  cutSweeps(d.AREA);
  cutSweeps(d.TSHIFT);
  cutSweeps(d.NTURNS);
  cutSweeps(d.NSET);
  cutSweeps(d.KCALC);
  cutSweeps(d.SweepIntegerA);
  cutSweeps(d.SweepIntegerB);
  if (st != 0) return st;
  // Point arrays are swapped in only after every allocation has succeeded.
  d.TIME = std::move(cut.TIME);
  d.VOLTS = std::move(cut.VOLTS);
  d.UVOLTS = std::move(cut.UVOLTS);
  d.LMASK = std::move(cut.LMASK);
  t.SVOLT = std::move(svolt);
  return 0;
}

// Line 1 up to the data lines. Returns false after a message.
bool ReadHeader(VarnoFile& file, SoundingRecord& t, std::string& keptCode) {
  SoundingData& d = t.D;
  std::string line;
  if (!file.Next(line)) return false;
  // Keywords are tested in this order, so a line holding two takes the first match.
  const Variant variant = line.find("VARNQ") != std::string::npos     ? Variant::kQ
                          : line.find("PELLAND") != std::string::npos ? Variant::kP
                          : line.find("VARNO-Z") != std::string::npos ? Variant::kZ
                                                                      : Variant::kDefault;
  Fields f{line};
  const std::string label = ReadFixedText(line, 6, 13);
  const std::string config = ReadFixedText(line, 16, 19);
  std::string systemCode, modelCode;
  // Starting from the current values lets the Sirotem and Zonge variants, which read no position,
  // keep the header's.
  float elevation = d.H.Elevation, easting = d.H.Easting, northing = d.H.Northing;
  switch (variant) {
    case Variant::kQ:
      elevation = f.Real(20, 29, 3);
      easting = f.Real(36, 48, 3);
      northing = f.Real(49, 61, 3);
      f.Flag(63);
      break;
    case Variant::kP:
      // These fields are read only to validate the line; their values are discarded.
      f.Real(20, 29, 3);
      f.Real(30, 39, 3);
      f.Real(48, 60, 3);
      f.Real(61, 73, 3);
      modelCode = ReadFixedText(line, 74, 77);
      f.Integer(78, 79);
      break;
    case Variant::kZ:
      f.Real(20, 29, 3);
      break;
    case Variant::kDefault:
      elevation = f.Real(20, 29, 3);
      systemCode = ReadFixedText(line, 32, 35);
      easting = f.Real(38, 50, 4);
      northing = f.Real(51, 63, 4);
      break;
  }
  if (!f.ok) return file.ReadError();
  d.H.Elevation = elevation;
  d.H.Easting = easting;
  d.H.Northing = northing;
  SetSystem(variant, systemCode, modelCode, d.H, keptCode, file.messages);
  // The upper-cased label replaces the name taken from the file name.
  d.H.SoundingName = UpperLabel(label);

  // Lines 2 and 3, then the area and frequency lines of the keyword variants.
  for (int k = 0; k < 2; ++k)
    if (!file.Next(line)) return false;
  // For the default layout this fourth line is skipped too. For the keyword variants it is the
  // area line, followed by the frequency line, both read from columns 46-55.
  if (!file.Next(line)) return false;
  if (variant != Variant::kDefault) {
    Fields area{line};
    const float a = area.Real(46, 55, 2);
    if (!area.ok) return file.ReadError();
    if (!file.Next(line)) return false;
    Fields freq{line};
    const float fr = freq.Real(46, 55, 2);
    if (!freq.ok) return file.ReadError();
    // Stored only after both lines read.
    d.AREA(1) = a;
    d.FREQ(1) = fr;
  }

  // The first sweep line or lines.
  if (!file.Next(line)) return false;
  std::array<float, 5> r{};
  std::int32_t ia = 0, ib = 0;
  switch (variant) {
    case Variant::kQ:
      if (!LayoutA(line, r, ia, ib)) return file.ReadError();
      d.AMPS(1) = r[0];
      // Geonics uses reals 1, 3 and 5; real 2 only decides the default of SweepIntegerA below.
      d.RAMP(1) = r[2];
      d.TSHIFT(1) = r[4];
      d.SweepIntegerA(1) = ia;
      d.SweepIntegerB(1) = ib;
      // A zero or negative second integer becomes 37.
      if (d.SweepIntegerB(1) <= 0) d.SweepIntegerB(1) = 37;
      // A positive second real with no positive first integer sets that integer to 1.
      if (r[1] > 0.0f && d.SweepIntegerA(1) <= 0) d.SweepIntegerA(1) = 1;
      break;
    case Variant::kP: {
      SweepValues v;
      // Sirotem has two layout-B sweep lines, stored as sweeps 1 and 2.
      if (!LayoutB(line, v)) return file.ReadError();
      StoreSweep(d, 1, v);
      if (!file.Next(line)) return false;
      if (!LayoutB(line, v)) return file.ReadError();
      StoreSweep(d, 2, v);
      break;
    }
    case Variant::kZ:
      // Zonge stores only amps and ramp from its sweep line.
      if (!LayoutA(line, r, ia, ib)) return file.ReadError();
      d.AMPS(1) = r[0];
      d.RAMP(1) = r[2];
      break;
    case Variant::kDefault: {
      if (!LayoutA(line, r, ia, ib)) return file.ReadError();
      StoreSweep(d, 1, InOrder(r, ia, ib));
      // Column 67 sets the flag for T or F; any other character leaves it as it was.
      const char flag = ReadFixedText(line, 67, 67)[0];
      if (flag == 'T' || flag == 't') d.H.TemImportFlag = true;
      if (flag == 'F' || flag == 'f') d.H.TemImportFlag = false;
      break;
    }
  }

  // The geometry line.
  if (variant != Variant::kP) {
    if (!file.Next(line)) return false;
    Fields g{line};
    const float g1 = g.Real(6, 15, 3), g2 = g.Real(16, 25, 3), g3 = g.Real(26, 35, 3), g4 = g.Real(36, 45, 3);
    if (!g.ok) return file.ReadError();
    if (variant == Variant::kZ) {
      // The column order differs: Zonge gives loop then coil, the others give loop size in fields
      // 1 and 4 and coil location in fields 2 and 3.
      d.H.LoopSize = {g1, g2};
      d.H.CoilLocation = {g3, g4};
    } else {
      d.H.LoopSize = {g1, g4};
      d.H.CoilLocation = {g2, g3};
    }
  }

  // The configuration comes from columns 16-19. An unknown one keeps a TEM type already in the
  // header, else it becomes central loop.
  if (config == "TLHZ") {
    d.H.DataType = "Fixed Loop TEM";
  } else if (config == "CLHZ") {
    d.H.DataType = "Central Loop TEM";
  } else if (config == "COHZ") {
    d.H.DataType = "Coincident Loop TEM";
  } else if (!IsTemType(d.H.DataType)) {
    d.H.DataType = "Central Loop TEM";
  }
  // The column headings.
  return file.Next(line);
}

// The data lines. Returns the number of points read; a point whose gate time
// breaks the TEM editor's rule (0 or below, NaN or Inf text, beyond or below
// single precision) is not taken, only counted.
int ReadDataLines(VarnoFile& file, SoundingRecord& t, const std::string& keptCode, SkippedPoints& skipped) {
  SoundingData& d = t.D;
  // k is the sweep being filled and i the index of the next point to store.
  int k = 1;
  int i = 1;
  std::string line;
  while (d.H.PointCount < kVarnoMaxPoints) {
    // Lines are taken directly rather than through Next, so running out of lines ends the data
    // without a message.
    ++file.counter;
    if (file.counter > static_cast<int>(file.lines.size())) break;  // the normal end
    line = file.lines[static_cast<std::size_t>(file.counter - 1)];
    Fields f{line};
    const std::int32_t number = f.Integer(1, 5);
    const float time = f.WideReal(6, 18, 4);
    const float volts = f.Real(19, 31, 4);
    const float error = f.Real(32, 44, 4);
    // A bad field ends the data with a message; points already stored are kept.
    if (!f.ok) {
      file.ReadError();
      break;
    }
    // A line whose number, time and voltage are all zero is a sweep separator; the error column is
    // not tested.
    if (number != 0 || time != 0.0f || volts != 0.0f) {
      // A skipped point is only counted; i is not advanced, so the next point takes its index.
      if (const char* rule = AbscissaFault(time, kAbscissaTime)) {
        NoteSkippedPoint(skipped, rule, file.counter);
        continue;
      }
      d.H.PointCount = i;
      d.TIME(i, 1) = time;
      d.VOLTS(i, 1) = volts;
      // An error of 5 is stored as 0.05.
      d.UVOLTS(i, 1) = error * 0.01f;
      // One point with no positive error turns off the second misfit for the whole sounding.
      if (!(d.UVOLTS(i, 1) > 0.0f)) t.UseSecondMisfit = false;
      // NSET(k) ends up as the last point index of sweep k.
      d.NSET(k) = i;
      ++i;
      continue;
    }
    // A separator while the current sweep holds no point (a doubled sweep
    // line, or data that begin with a separator): the sweep line that follows
    // takes that sweep's place, so no empty sweep stays between two others.
    const int before = k > 1 ? d.NSET(k - 1) : 0;
    const bool replace = d.H.PointCount == before;
    // A fourth sweep ends the data.
    if (!replace && ++k > kVarnoMaxSweeps) break;
    if (!file.Next(line)) break;
    std::array<float, 5> r{};
    std::int32_t ia = 0, ib = 0;
    if (!LayoutA(line, r, ia, ib)) {
      file.ReadError();
      break;
    }
    StoreSweep(d, k, InOrder(r, ia, ib));
    // A sweep with no positive amps or area, or a Geonics sweep with no positive second integer,
    // ends the data before SweepCount counts it.
    if (!(d.AMPS(k) > 0.0f) || !(d.AREA(k) > 0.0f) || (keptCode == "GEON" && d.SweepIntegerB(k) <= 0)) break;
    if (replace) continue;
    ++d.H.SweepCount;
    // Starts the new sweep's end at the points so far; its points then raise it.
    d.NSET(d.H.SweepCount) = d.H.PointCount;
  }
  while (d.H.SweepCount > 1 && d.NSET(d.H.SweepCount) <= d.NSET(d.H.SweepCount - 1)) --d.H.SweepCount;
  return d.H.PointCount;
}

}  // namespace

bool ReadVarnoLines(const std::vector<std::string>& lines, std::string_view baseName, SoundingRecord& s,
                    std::vector<std::string>& messages) {
  // All reading goes into t; s changes only at the commit below.
  SoundingRecord t;
  // Nothing of the sounding before stays in the header but, for a TEM sounding,
  // its loop and units (what the new TEM sounding dialog would offer) for a
  // file that does not name them.
  if (StartNewSoundingScratch(s, IsTemType(s.D.H.DataType) ? s.D.H.DataType : DataTypeName(), t.D) != 0) {
    messages.emplace_back("ALLOCATION FAILED IN AscioTEM");
    return true;
  }
  t.D.H.SoundingName = SoundingNameFromFileName(baseName);
  t.UseSecondMisfit = false;
  if (ResetDataPart(t) != 0) {
    messages.emplace_back("ALLOCATION FAILED IN AscioTEM");
    return true;
  }
  VarnoFile file{lines, messages};
  std::string keptCode;
  // ReadHeader has already appended its message.
  if (!ReadHeader(file, t, keptCode)) return true;
  SkippedPoints skipped;
  const int points = ReadDataLines(file, t, keptCode, skipped);
  // Marks whether the last message already reports the end or a read error, so no second
  // end-of-file message is added for zero points.
  const bool reported = !messages.empty() && (messages.back().rfind("READ ERROR", 0) == 0 ||
                                              messages.back().rfind("PREMATURE", 0) == 0);
  // The skipped-points summary is added even when no point was taken.
  if (skipped.points > 0) messages.push_back(SkippedPointsMessage(skipped));
  if (points < 1) {
    if (!reported) messages.push_back("PREMATURE END OF FILE AT LINE;" + FormatI(file.counter, 5));
    return true;
  }
  // Trims the arrays to exactly PointCount points and SweepCount sweeps before commit.
  if (CutToCounts(t) != 0) {
    messages.emplace_back("ALLOCATION FAILED IN AscioTEM");
    return true;
  }
  // The file's sounding replaces the data part and the state words; the model stays.
  CommitScratchData(t.D, s);
  // SVOLT lives outside the data part, so it is moved on its own.
  s.SVOLT = std::move(t.SVOLT);
  s.UseSecondMisfit = t.UseSecondMisfit;
  s.SyntheticsValid = false;
  s.InversionValid = false;
  s.EquivalenceValid = false;
  // False tells the caller s now holds the file's sounding.
  return false;
}

void AscioTEM(SoundingRecord& s, Logical& status) {
  // Stays TRUE on every early return, so a cancelled or unreadable file imports nothing.
  status = true;
  std::string name;
  WSelectFile("VARNO ASCII TEM Data File|*.TEM|", kImportSelectorFlags, name, "VARNO ASCII TEM Data File");
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk) return;
  const std::string_view base = MtBaseName(name);
  if (TrimmedLength(base) == 0) return;
  std::vector<std::string> lines;
  if (!ReadMtFileLines(name, lines)) return;
  std::vector<std::string> messages;
  const bool nothing = ReadVarnoLines(lines, base, s, messages);
  // Messages are shown in order after reading, including warnings when the import succeeded.
  for (const std::string& m : messages) InfoMessage(m);
  status = nothing;
}
