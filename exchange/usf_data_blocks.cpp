#include "exchange/usf_data_blocks.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editors/abscissa_check.h"
#include "exchange/skipped_points.h"
#include "exchange/text_lines.h"
#include "exchange/usf_keywords.h"
#include "exchange/usf_line_parsers.h"

bool IsUsfTemBlockType(const DataTypeName& type) {
  return type == "Central Loop TEM" || type == "Coincident Loop TEM" || type == "Fixed Loop TEM";
}

bool SkipUsfBlock(UsfInput& in, bool tem, bool inSweepHeader) {
  std::string line;
  while (UsfNextLine(in, line)) {
    UsfPrepareLine(line, false);
    if (inSweepHeader) {
      if (UsfLineContains(line, "END")) inSweepHeader = false;
      continue;
    }
    if (tem && !line.empty() && line.front() == '!') continue;
    if (UsfLineContains(line, "END")) return true;
    if (tem && UsfLineContains(line, "SWEEP_NUMBER")) inSweepHeader = true;
  }
  return false;
}

namespace {

constexpr const char* kEndOfFile = "end of file while trying to read line";
constexpr const char* kNoPoints = "Cannot read data unles there is a positive number of values";
constexpr const char* kNoArrays = "Cannot allocate data arrays";

// The point count to allocate: the header's, but never more than one point
// per byte left in the file.
int PointRoom(const UsfInput& in, int points) {
  const std::size_t left = std::max<std::size_t>(1, UsfBytesLeft(in));
  return static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(points), left));
}

// Point arrays anew: TIME (n, rows), VOLTS, UVOLTS, LMASK (n, values), LOGDAT (values).
bool AllocatePointArrays(SoundingData& d, int n, int rows, int values) {
  int st = d.TIME.allocate(n, rows);
  st |= d.VOLTS.allocate(n, values);
  st |= d.UVOLTS.allocate(n, values);
  st |= d.LMASK.allocate(n, values);
  st |= d.LOGDAT.allocate(values);
  return st == 0;
}

// The start of a data block: the header's point count checked, the point
// arrays made anew (TIME (n, rows), the others (n, values)) and the header's
// ValueCount and AbscissaRows set. Returns n, or 0 after the message when the
// block cannot be read; the block is then skipped to its END.
int StartPointBlock(SoundingData& d, UsfInput& in, bool tem, int rows, int values) {
  SoundingDataHeader& h = d.H;
  if (h.PointCount <= 0) {
    UsfErrorMessage(in.lineCounter, kNoPoints);
    if (!SkipUsfBlock(in, tem, false)) in.stopped = true;
    return 0;
  }
  const int n = PointRoom(in, h.PointCount);
  if (!AllocatePointArrays(d, n, rows, values)) {
    UsfErrorMessage(in.lineCounter, kNoArrays);
    if (!SkipUsfBlock(in, tem, false)) in.stopped = true;
    return 0;
  }
  h.ValueCount = values;
  h.AbscissaRows = rows;
  h.VoltageCurrentData = false;
  return n;
}

template <typename T>
bool KeepRows(FArray<T>& a, int rows) {
  if (a.extent1() == rows) return true;
  FArray<T> cut;
  if (cut.allocate(rows, a.extent2()) != 0) return false;
  for (int j = 1; j <= a.extent2(); ++j)
    for (int i = 1; i <= rows; ++i) cut(i, j) = a(i, j);
  a = std::move(cut);
  return true;
}

// The end of a block: PointCount = points read, the point arrays cut to it,
// the last-point numbers kept inside the points.
int FinishBlock(SoundingData& d, int points, int lineNumber) {
  if (points < 1) {
    UsfErrorMessage(lineNumber, kNoPoints);
    return kUsfFailed;
  }
  if (!KeepRows(d.TIME, points) || !KeepRows(d.VOLTS, points) || !KeepRows(d.UVOLTS, points) ||
      !KeepRows(d.LMASK, points)) {
    UsfErrorMessage(lineNumber, kNoArrays);
    return kUsfFailed;
  }
  d.H.PointCount = points;
  for (int k = 1; k <= d.NSET.size(); ++k) d.NSET(k) = std::clamp(d.NSET(k), 0, points);
  return kUsfOk;
}

// The column line: the first line that is neither blank nor a comment.
bool ReadColumnLine(UsfInput& in, std::string& line) {
  while (UsfNextLine(in, line)) {
    UsfPrepareLine(line, true);
    if (!UsfBlankOrComment(line)) return true;
  }
  UsfErrorMessage(in.lineCounter, kEndOfFile);
  in.stopped = true;
  return false;
}

// Column roles; 0 is unset and never "the column before".
bool Follows(int j, int role) { return role > 0 && j == role + 1; }

// One data line read token by token, columns 1, 2, ... in turn. The first
// fault (no token left for a column, or a word that does not read, also after
// its unit scaling) shows its message naming the line; the block then stops.
struct DataLineReader {
  DataLineReader(const std::string& l, int n) : line(l), lineNumber(n) {}
  const std::string& line;
  int lineNumber;
  int position = 1;
  std::string token;

  bool Fault(const std::string& message) {
    UsfErrorMessage(lineNumber, message);
    return false;
  }
  // The next column's token (kept in `token`).
  bool Next() {
    NextToken(line, position, token);
    return !token.empty() || Fault("Too few values in data line");
  }
  // The next token times factor (the record's unit), as UsfHeldValue reads it.
  bool Real(float& target, float factor = 1.0f) {
    if (!Next()) return false;
    std::string normalised;
    if (!UsfHeldValue(token, factor, 0.0, target, normalised))
      return Fault("Error reading floating point value: " + WordForMessage(normalised));
    return true;
  }
  // The next token as a gate time in s, plus the time delay, in ms (converted
  // in double precision, UsfHeldValue): a number single precision does not hold (NaN or Inf text, beyond or
  // below its range) reads too, as ReadWideRealWord gives it, so that the caller skips the gate under the TEM
  // editor's rule instead of stopping the reading.
  bool Time(float& ms, float delay) {
    if (!Next()) return false;
    std::string normalised;
    if (UsfHeldValue(token, 1000.0, delay, ms, normalised)) return true;
    float v = 0.0f;
    if (!UsfRealToken(token, v, normalised) && !ReadWideRealWord(normalised, v) &&
        !ReadWideRealWord(token, v))
      return Fault("Error reading floating point value: " + WordForMessage(normalised));
    ms = (v + delay) * 1000.0f;
    return true;
  }
  // The next token as a mask: 0 masks the value.
  bool Mask(Logical& target) {
    if (!Next()) return false;
    std::int32_t v = 0;
    if (!ReadIntegerWord(token, v)) return Fault("Error reading integer value: " + WordForMessage(token));
    target = v == 0;
    return true;
  }
};

// The header's count against what the block held: "POINTS gives 25 but the
// data block holds 10" (the keyword, the header's value, what was found).
bool CountHeld(const char* keyword, long long given, int held, int lineNumber) {
  if (held >= given) return true;
  UsfErrorMessage(lineNumber, std::string(keyword) + " gives " + std::to_string(given) +
                                  " but the data block holds " + std::to_string(held));
  return false;
}

}  // namespace

void ReadUsfData(SoundingData& d, UsfInput& in, int& status) {
  status = kUsfFailed;
  SoundingDataHeader& h = d.H;
  const int n = StartPointBlock(d, in, false, 3, 2);
  if (n < 1) return;

  std::string line, token;
  if (!ReadColumnLine(in, line)) return;
  enum {
    kIndex,
    kFrequency,
    kSpacing,
    kHeight,
    kHmd,
    kVmd,
    kHmdError,
    kVmdError,
    kHmdMask,
    kVmdMask,
    kRoles
  };
  int role[kRoles] = {};
  int columns = 0;
  int position = 1;
  for (int j = 1; j <= 10; ++j) {
    NextToken(line, position, token, 20);
    if (token.empty()) break;
    const FixedText<20> key(token);
    int r = -1;
    if (key == "INDEX") r = kIndex;
    if (key == "FREQUENCY") r = kFrequency;
    if (key == "SPACING") r = kSpacing;
    if (key == "HEIGHT") r = kHeight;
    if (key == "HMD") r = kHmd;
    if (key == "VMD") r = kVmd;
    if (key == "ERROR_BAR") {
      if (Follows(j, role[kVmd]) || Follows(j, role[kVmdMask])) {
        r = kVmdError;
      } else if (Follows(j, role[kHmd]) || Follows(j, role[kHmdMask])) {
        r = kHmdError;
      } else {
        UsfErrorMessage(in.lineCounter, "Error bar does not follow data value or mask");
        continue;
      }
    } else if (key == "MASK") {
      if (Follows(j, role[kVmd]) || Follows(j, role[kVmdError])) {
        r = kVmdMask;
      } else if (Follows(j, role[kHmd]) || Follows(j, role[kHmdError])) {
        r = kHmdMask;
      } else {
        UsfErrorMessage(in.lineCounter, "Mask does not follow data value or error bar");
        continue;
      }
    } else if (r < 0) {
      UsfErrorMessage(in.lineCounter, "Unrecognized data header keyword: " + WordForMessage(token));
      continue;
    }
    role[r] = j;
    columns = j;
  }
  if (role[kHmd] > 0 && role[kVmd] > 0) {
    h.SoundingMode = 1;
  } else if (role[kHmd] > 0) {
    h.SoundingMode = 2;
  } else if (role[kVmd] > 0) {
    h.SoundingMode = 3;
  }

  int points = 0;
  bool ended = false;  // an END line among the data lines ends the block
  for (int i = 1; i <= n; ++i) {
    if (!UsfNextLine(in, line)) {
      UsfErrorMessage(in.lineCounter, kEndOfFile);
      in.stopped = true;
      return;
    }
    UsfPrepareLine(line, true);
    if (UsfLineContains(line, "END")) {
      ended = true;
      break;
    }
    points = i;
    if (line.find_first_not_of(' ') == std::string::npos) {
      // A blank line is a point of zeros, its values masked.
      if (role[kHmdMask] > 0) d.LMASK(i, 1) = true;
      if (role[kVmdMask] > 0) d.LMASK(i, 2) = true;
      continue;
    }
    // Where each role's value of point i goes; INDEX and columns without a
    // role are passed over.
    float* const reals[kRoles] = {nullptr,        &d.TIME(i, 1),  &d.TIME(i, 2),   &d.TIME(i, 3),
                                  &d.VOLTS(i, 1), &d.VOLTS(i, 2), &d.UVOLTS(i, 1), &d.UVOLTS(i, 2),
                                  nullptr,        nullptr};
    Logical* const masks[kRoles] = {nullptr, nullptr, nullptr, nullptr,        nullptr,
                                    nullptr, nullptr, nullptr, &d.LMASK(i, 1), &d.LMASK(i, 2)};
    DataLineReader r(line, in.lineCounter);
    bool ok = true;
    for (int j = 1; j <= columns && ok; ++j) {
      int k = 0;  // the role of column j, kRoles for none
      while (k < kRoles && role[k] != j) ++k;
      if (k < kRoles && masks[k]) {
        ok = r.Mask(*masks[k]);
      } else if (k < kRoles && reals[k]) {
        ok = r.Real(*reals[k]);
      } else {
        ok = r.Next();
      }
    }
    if (!ok) {
      in.stopped = true;
      return;
    }
  }
  if (!ended && !SkipUsfBlock(in, false, false)) {
    UsfErrorMessage(in.lineCounter, kEndOfFile);
    in.stopped = true;
    return;
  }
  if (points >= 1 && !CountHeld("POINTS", h.PointCount, points, in.lineCounter)) return;
  status = FinishBlock(d, points, in.lineCounter);
}

void ReadUsfSweepHeader(int k, SoundingData& d, UsfInput& in, int& status) {
  status = kUsfFailed;
  std::string line;
  for (;;) {
    if (!UsfNextLine(in, line)) {
      UsfErrorMessage(in.lineCounter, kEndOfFile);
      return;
    }
    UsfPrepareLine(line, false);
    if (UsfLineContains(line, "END")) {
      status = kUsfOk;
      return;
    }
    if (UsfBlankOrComment(line)) continue;
    const int n = in.lineCounter;
    int st = kUsfFailed;
    if (UsfLineHasKeyword(line, "COIL_SIZE")) {
      ReadUsfReal(line, d.AREA(k), st, n);
    } else if (UsfLineHasKeyword(line, "CURRENT")) {
      ReadUsfReal(line, d.AMPS(k), st, n);
    } else if (UsfLineHasKeyword(line, "FREQUENCY")) {
      ReadUsfReal(line, d.FREQ(k), st, n);
    } else if (UsfLineHasKeyword(line, "RAMP_TIME")) {
      ReadUsfScaledReal(line, 1.0e6f, d.RAMP(k), st, n);  // seconds to microseconds
    } else if (UsfLineHasKeyword(line, "TIME_DELAY")) {
      ReadUsfReal(line, d.TSHIFT(k), st, n);
    } else if (UsfLineHasKeyword(line, "LOOP_TURNS")) {
      ReadUsfInteger(line, d.NTURNS(k), st, n);
    }
  }
}

namespace {

// NSET of sweeps `from` to the last: the points read so far.
void SetLastPoints(SoundingData& d, int from, int points) {
  for (int k = std::max(from, 1); k <= d.NSET.size(); ++k) d.NSET(k) = points;
}

}  // namespace

void ReadUsfTemData(SoundingData& d, UsfInput& in, int& status) {
  status = kUsfFailed;
  SoundingDataHeader& h = d.H;
  const int n = StartPointBlock(d, in, true, 2, 1);
  if (n < 1) return;

  // Sweep 1's settings start every sweep. The header reader made the
  // per-sweep arrays; their common extent bounds every sweep number here.
  const int sweeps = std::min({h.SweepCount, d.AMPS.size(), d.RAMP.size(), d.FREQ.size(), d.AREA.size(),
                               d.TSHIFT.size(), d.NSET.size(), d.NTURNS.size()});
  if (sweeps < 1) {
    UsfErrorMessage(in.lineCounter, kNoArrays);
    SkipUsfBlock(in, true, false);
    return;
  }
  for (int k = 2; k <= sweeps; ++k) {
    d.RAMP(k) = d.RAMP(1);
    d.AMPS(k) = d.AMPS(1);
    d.AREA(k) = d.AREA(1);
    d.NTURNS(k) = d.NTURNS(1);
    d.FREQ(k) = d.FREQ(1);
    d.TSHIFT(k) = d.TSHIFT(1);
  }

  std::string line, token;
  if (!ReadColumnLine(in, line)) return;
  enum { kIndex, kTime, kVoltage, kWidth, kError, kMask, kRoles };
  int role[kRoles] = {};
  int columns = 0;
  int position = 1;
  for (int j = 1; j <= 5; ++j) {
    NextToken(line, position, token, 20);
    if (token.empty()) break;
    const FixedText<20> key(token);
    int r = -1;
    if (key == "INDEX") {
      r = kIndex;
    } else if (key == "TIME") {
      r = kTime;
    } else if (key == "VOLTAGE") {
      r = kVoltage;
    } else if (key == "WIDTH") {
      r = kWidth;
    } else if (key == "ERROR_BAR") {
      if (!Follows(j, role[kVoltage]) && !Follows(j, role[kMask])) {
        UsfErrorMessage(in.lineCounter, "Error bar does not follow data value or mask");
        continue;
      }
      r = kError;
    } else if (key == "MASK") {
      if (!Follows(j, role[kVoltage]) && !Follows(j, role[kError])) {
        UsfErrorMessage(in.lineCounter, "Mask does not follow data value or error bar");
        continue;
      }
      r = kMask;
    } else {
      UsfErrorMessage(in.lineCounter, "Unrecognized data header keyword: " + WordForMessage(token));
      continue;
    }
    role[r] = j;
    columns = j;
  }

  int sweep = 1;
  int lines = 0;   // data lines read
  int points = 0;  // points taken: lines whose gate time holds the TEM editor's rule
  SkippedPoints skipped;
  // A voltage label without a factor is named at the block's first data line
  // (factor 1 is used), but only once the block is kept: a block that fails
  // shows its own message alone. 0: nothing left to report.
  int unitsLine = 0;
  auto reportUnits = [&] {
    if (unitsLine > 0) UsfErrorMessage(unitsLine, "Voltage units not recognized: " + h.VoltageUnits.str());
    unitsLine = 0;
  };
  bool cut = false;  // the block was stopped (and reported) before its END line
  for (;;) {
    if (!UsfNextLine(in, line)) {
      UsfErrorMessage(in.lineCounter, kEndOfFile);
      in.stopped = true;
      return;
    }
    UsfPrepareLine(line, true);
    if (UsfBlankOrComment(line)) continue;
    if (UsfLineContains(line, "END")) break;
    if (UsfLineContains(line, "SWEEP_NUMBER")) {
      if (sweep >= sweeps) {
        // No entry for a further sweep: the block ends here, as when it holds
        // more points than POINTS.
        reportUnits();
        UsfErrorMessage(in.lineCounter, "SWEEP_NUMBER beyond SWEEPS");
        SkipUsfBlock(in, true, true);
        cut = true;
        break;
      }
      SetLastPoints(d, sweep, points);
      ++sweep;
      int st = kUsfFailed;
      ReadUsfSweepHeader(sweep, d, in, st);
      if (st != kUsfOk) {
        in.stopped = true;
        return;
      }
      continue;
    }
    if (lines >= n) {
      reportUnits();
      UsfErrorMessage(in.lineCounter, "Attempt to read beyond allocated data");
      SkipUsfBlock(in, true, false);
      cut = true;
      break;
    }
    ++lines;
    const int i = points + 1;  // a line not taken leaves its slot to the next
    float factor = 1.0f;
    if (!UsfVoltageFactor(h.VoltageUnits, factor) && lines == 1) unitsLine = in.lineCounter;
    DataLineReader r(line, in.lineCounter);
    bool ok = true;
    for (int j = 1; j <= columns && ok; ++j) {
      if (j == role[kMask]) {
        ok = r.Mask(d.LMASK(i, 1));
      } else if (j == role[kTime]) {
        ok = r.Time(d.TIME(i, 1), d.TSHIFT(sweep));
      } else if (j == role[kVoltage]) {
        ok = r.Real(d.VOLTS(i, 1), factor);
      } else if (j == role[kError]) {
        ok = r.Real(d.UVOLTS(i, 1));
      } else if (j == role[kWidth]) {
        ok = r.Real(d.TIME(i, 2));
      } else {
        ok = r.Next();  // INDEX, or a column with no role: passed over
      }
    }
    if (!ok) {
      in.stopped = true;
      return;
    }
    if (const char* rule = AbscissaFault(d.TIME(i, 1), kAbscissaTime)) {
      NoteSkippedPoint(skipped, rule, in.lineCounter);
      continue;
    }
    points = i;
  }
  SetLastPoints(d, sweep, points);
  // A header count the block does not reach: the sounding is not taken.
  if (!cut && lines >= 1) {
    if (in.headerSweeps && !CountHeld("SWEEPS", *in.headerSweeps, sweep, in.lineCounter)) return;
    if (!CountHeld("POINTS", h.PointCount, lines, in.lineCounter)) return;
  }
  // The points not taken are named once, before the refusal of a block left without a point.
  const auto reportSkipped = [&] {
    if (skipped.points > 0) UsfSkippedPointsMessage(skipped.firstLine, SkippedPointsMessage(skipped));
  };
  if (points < 1) reportSkipped();
  status = FinishBlock(d, points, in.lineCounter);
  if (status != kUsfOk) return;
  reportUnits();
  reportSkipped();
}
