#include "exchange/usf_data_blocks.h"

#include <algorithm>
#include <cstdint>
#include <string>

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
    SkipUsfBlock(in, tem, false);
    return 0;
  }
  const int n = PointRoom(in, h.PointCount);
  if (!AllocatePointArrays(d, n, rows, values)) {
    UsfErrorMessage(in.lineCounter, kNoArrays);
    SkipUsfBlock(in, tem, false);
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
  return false;
}

// Column roles; 0 is unset and never "the column before".
bool Follows(int j, int role) { return role > 0 && j == role + 1; }

// A real token into target; a token that does not read leaves it.
void StoreReal(const std::string& token, float& target) {
  float v = 0.0f;
  if (UsfRealToken(token, v)) target = v;
}
void StoreMask(const std::string& token, Logical& target) {
  std::int32_t v = 0;
  if (ReadIntegerWord(token, v)) target = v == 0;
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
      return;
    }
    UsfPrepareLine(line, true);
    if (UsfLineContains(line, "END")) {
      ended = true;
      break;
    }
    points = i;
    position = 1;
    for (int j = 1; j <= columns; ++j) {
      NextToken(line, position, token);
      if (j == role[kFrequency]) StoreReal(token, d.TIME(i, 1));
      if (j == role[kSpacing]) StoreReal(token, d.TIME(i, 2));
      if (j == role[kHeight]) StoreReal(token, d.TIME(i, 3));
      if (j == role[kHmd]) StoreReal(token, d.VOLTS(i, 1));
      if (j == role[kVmd]) StoreReal(token, d.VOLTS(i, 2));
      if (j == role[kHmdError]) StoreReal(token, d.UVOLTS(i, 1));
      if (j == role[kVmdError]) StoreReal(token, d.UVOLTS(i, 2));
      if (j == role[kHmdMask]) StoreMask(token, d.LMASK(i, 1));
      if (j == role[kVmdMask]) StoreMask(token, d.LMASK(i, 2));
    }
  }
  if (!ended && !SkipUsfBlock(in, false, false)) {
    UsfErrorMessage(in.lineCounter, kEndOfFile);
    return;
  }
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
      float seconds = 0.0f;
      ReadUsfReal(line, seconds, st, n);
      if (st == kUsfOk) d.RAMP(k) = seconds * 1.0e6f;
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
  int points = 0;
  bool unitsReported = false;
  for (;;) {
    if (!UsfNextLine(in, line)) {
      UsfErrorMessage(in.lineCounter, kEndOfFile);
      return;
    }
    UsfPrepareLine(line, true);
    if (UsfBlankOrComment(line)) continue;
    if (UsfLineContains(line, "END")) break;
    if (UsfLineContains(line, "SWEEP_NUMBER")) {
      if (sweep >= sweeps) {
        // No entry for a further sweep: the block ends here, as when it holds
        // more points than POINTS.
        UsfErrorMessage(in.lineCounter, "SWEEP_NUMBER beyond SWEEPS");
        SkipUsfBlock(in, true, true);
        break;
      }
      SetLastPoints(d, sweep, points);
      ++sweep;
      int st = kUsfFailed;
      ReadUsfSweepHeader(sweep, d, in, st);
      if (st != kUsfOk) return;
      continue;
    }
    if (points >= n) {
      UsfErrorMessage(in.lineCounter, "Attempt to read beyond allocated data");
      SkipUsfBlock(in, true, false);
      break;
    }
    const int i = ++points;
    float factor = 1.0f;
    if (!UsfVoltageFactor(h.VoltageUnits, factor) && !unitsReported) {
      UsfErrorMessage(in.lineCounter, "Voltage units not recognized: " + h.VoltageUnits.str());
      unitsReported = true;
    }
    position = 1;
    for (int j = 1; j <= columns; ++j) {
      NextToken(line, position, token);
      float v = 0.0f;
      if (j == role[kMask]) {
        StoreMask(token, d.LMASK(i, 1));
      } else if (!UsfRealToken(token, v)) {
        continue;  // no message; the entry keeps its 0.0
      } else if (j == role[kTime]) {
        d.TIME(i, 1) = (v + d.TSHIFT(sweep)) * 1000.0f;  // seconds to milliseconds
      } else if (j == role[kVoltage]) {
        d.VOLTS(i, 1) = factor * v;
      } else if (j == role[kError]) {
        d.UVOLTS(i, 1) = v;
      } else if (j == role[kWidth]) {
        d.TIME(i, 2) = v;
      }
    }
  }
  SetLastPoints(d, sweep, points);
  status = FinishBlock(d, points, in.lineCounter);
}
