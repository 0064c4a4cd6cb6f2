/*
 * Reads one chosen sounding from a USF file into a record. ImportUsfFile asks for a file and a
 * sounding number, then reads the file header for the sounding count. ReadUsfSoundings then walks
 * the soundings in file order: for each one, ReadUsfSoundingHeader reads the header and a
 * type-specific reader reads the data block, until the chosen sounding is reached. Everything is
 * read into a scratch sounding that reaches the record only when the chosen sounding is read
 * whole. The UsfInput carries the read position and the line counter through every reader. The run
 * state carries the file name and the sounding number offered next from one import to the next.
 */
#include "exchange/usf_import.h"

#include <algorithm>

#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/prompts.h"
#include "core/ui/read_refusal_words.h"
#include "exchange/exchange_state.h"
#include "exchange/scratch_record.h"
#include "exchange/text_lines.h"
#include "exchange/usf_data_blocks.h"
#include "exchange/usf_keywords.h"
#include "exchange/usf_line_parsers.h"
#include "kit/kit_dialog.h"
#include "kit/kit_files.h"

// A line counts as SOUNDINGS or END by a plain substring test, so a line holding both is taken as
// the count. A later SOUNDINGS line replaces an earlier count. An END line before any SOUNDINGS
// leaves status kUsfFailed, and this function adds no message for it.
void ReadUsfFileHeader(std::int32_t& count, UsfInput& in, int& status) {
  // A header of hundreds of bad lines gives one box per kind of fault, when it ends.
  MessageCollectingScope messages;
  status = kUsfFailed;
  std::string line;
  if (!UsfNextLine(in, line)) {
    ++in.lineCounter;  // an empty file: its first line is missing
    UsfErrorMessage(in.lineCounter, "File is not USF format");
    return;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (line != kUsfMagicLine) {
    UsfErrorMessage(in.lineCounter, "File is not USF format");
    return;
  }
  for (;;) {
    if (!UsfNextLine(in, line)) {
      ++in.lineCounter;  // the message names the line after the last
      UsfErrorMessage(in.lineCounter, "Premature end of file while reading main header");
      status = kUsfFailed;
      return;
    }
    UsfPrepareLine(line, false);
    if (UsfBlankOrComment(line)) continue;
    if (UsfLineContains(line, "SOUNDINGS")) {
      int st = kUsfFailed;
      ReadUsfInteger(line, count, st, in.lineCounter);
      if (st != kUsfOk) {
        status = kUsfFailed;
        return;
      }
      // This is the only place status turns kUsfOk, so the file header succeeds only when a
      // SOUNDINGS value read and an END line followed it.
      status = kUsfOk;
    } else if (UsfLineContains(line, "END")) {
      return;
    }
  }
}

// A negative count becomes 0. Every allocation is tried and the results are OR-ed together, so a
// non-zero return means that at least one array failed. The loop fills only entries 1 to count;
// with count 7, KCALC becomes 2, 4, 6, 8, 10, 2, 4.
int RemakeUsfSweepArrays(SoundingData& d, int count) {
  count = std::max(count, 0);
  int st = 0;
  for (FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT}) st |= a->allocate(count);
  for (FArray<std::int32_t>* a : {&d.NSET, &d.NTURNS, &d.SweepIntegerA, &d.SweepIntegerB})
    st |= a->allocate(count);
  st |= d.KCALC.allocate(count);
  if (st != 0) return st;
  for (int k = 1; k <= count; ++k) {
    d.NTURNS(k) = 1;
    d.KCALC(k) = 2 * ((k - 1) % 5 + 1);
  }
  return 0;
}

namespace {

// There is one key for each header keyword that the sounding-header reader acts on; any other
// keyword line is passed over.
enum class HeaderKey {
  kArray,
  kCoilLocation,
  kDate,
  kDaytime,
  kAzimuth,
  kLocation,
  kLoopSize,
  kPoints,
  kSoundingNumber,
  kSoundingName,
  kLengthUnits,
  kSweeps,
  kVoltageUnits,
  kCoilSize,
  kCurrent,
  kFrequency,
  kRampTime,
  kTimeDelay,
  kLoopTurns,
};

struct HeaderRow {
  const char* keyword;
  HeaderKey key;
  // The sweep settings and the coil and loop positions may come before ARRAY without ending the
  // state in which ARRAY is still allowed.
  bool keepsFirstLine;  // the line leaves the first-line flag as it was
};

// Tried in this order; the first keyword found (with "/" before it) decides.
const HeaderRow kHeaderRows[] = {
    {"ARRAY", HeaderKey::kArray, false},
    {"COIL_LOCATION", HeaderKey::kCoilLocation, true},
    {"DATE", HeaderKey::kDate, false},
    {"DAYTIME", HeaderKey::kDaytime, false},
    {"AZIMUTH", HeaderKey::kAzimuth, false},
    {"LOCATION", HeaderKey::kLocation, false},
    {"LOOP_SIZE", HeaderKey::kLoopSize, true},
    {"POINTS", HeaderKey::kPoints, false},
    {"SOUNDING_NUMBER", HeaderKey::kSoundingNumber, false},
    {"SOUNDING_NAME", HeaderKey::kSoundingName, false},
    {"LENGTH_UNITS", HeaderKey::kLengthUnits, false},
    {"SWEEPS", HeaderKey::kSweeps, false},
    {"VOLTAGE_UNITS", HeaderKey::kVoltageUnits, false},
    {"COIL_SIZE", HeaderKey::kCoilSize, true},
    {"CURRENT", HeaderKey::kCurrent, true},
    {"FREQUENCY", HeaderKey::kFrequency, true},
    {"RAMP_TIME", HeaderKey::kRampTime, true},
    {"TIME_DELAY", HeaderKey::kTimeDelay, true},
    {"LOOP_TURNS", HeaderKey::kLoopTurns, true},
};

// Holds only when each per-sweep array has count entries and KCALC has twice that number;
// otherwise the END step remakes every array.
bool SweepArraysHold(const SoundingData& d, int count) {
  for (const FArray<float>* a : {&d.AMPS, &d.RAMP, &d.FREQ, &d.AREA, &d.TSHIFT})
    if (a->size() != count) return false;
  for (const FArray<std::int32_t>* a : {&d.NSET, &d.NTURNS, &d.SweepIntegerA, &d.SweepIntegerB})
    if (a->size() != count) return false;
  return d.KCALC.size() == 2 * count;
}

// ARRAY: the rest of the line after the first colon, blanks around it removed.
void ReadArrayValue(std::string_view line, DataTypeName& type) {
  const std::size_t colon = line.find(':');
  std::string_view rest = colon == std::string_view::npos ? line : line.substr(colon + 1);
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  type = rest;
  // Only these three upper-case TEM names are rewritten to the mixed case that the type tests
  // compare against. Any other name is kept as written, so "EM Conductivity Data" must match case
  // exactly at the type test in ReadUsfSoundings.
  if (type == "CENTRAL LOOP TEM") type = "Central Loop TEM";
  if (type == "COINCIDENT LOOP TEM") type = "Coincident Loop TEM";
  if (type == "FIXED LOOP TEM") type = "Fixed Loop TEM";
}

// The header and the per-sweep arrays: what a sounding header writes.
void CopyHeaderAndSweeps(const SoundingData& from, SoundingData& to) {
  // Only the header and the per-sweep arrays are copied; every other member of `to` is left as it
  // was.
  to.H = from.H;
  to.AMPS = from.AMPS;
  to.RAMP = from.RAMP;
  to.FREQ = from.FREQ;
  to.AREA = from.AREA;
  to.TSHIFT = from.TSHIFT;
  to.NTURNS = from.NTURNS;
  to.NSET = from.NSET;
  to.SweepIntegerA = from.SweepIntegerA;
  to.SweepIntegerB = from.SweepIntegerB;
  to.KCALC = from.KCALC;
}

}  // namespace

// Header lines are read up to END. The first table row whose keyword follows a "/" decides what a
// line sets. The sweep-1 settings are kept in locals and stored only after END, because a SWEEPS
// line anywhere in the header remakes the per-sweep arrays and would wipe values stored earlier.
void ReadUsfSoundingHeader(SoundingData& d, UsfInput& in, std::int32_t& soundingNumber, int& status) {
  // A header of hundreds of bad lines gives one box per kind of fault, when it ends.
  MessageCollectingScope messages;
  status = kUsfFailed;
  SoundingDataHeader& h = d.H;
  // These are the defaults when the header omits the keyword: 0 for the sweep-1 settings and 1
  // loop turn.
  float coilSize = 0.0f, current = 0.0f, frequency = 0.0f, rampMicroseconds = 0.0f, timeDelay = 0.0f;
  std::int32_t loopTurns = 1;
  bool firstLine = true;
  bool sweepsGiven = false;
  // This is cleared here so that headerSweeps reflects this header alone and never an earlier
  // sounding's.
  in.headerSweeps.reset();
  std::string line;
  for (;;) {
    if (!UsfNextLine(in, line)) {
      UsfErrorMessage(in.lineCounter, "end of file while trying to read line");
      return;
    }
    UsfPrepareLine(line, false);
    // END is tested before the comment test and as a plain substring, so any line that holds END
    // ends the header.
    if (UsfLineContains(line, "END")) break;
    if (UsfBlankOrComment(line)) continue;
    const HeaderRow* row = nullptr;
    for (const HeaderRow& r : kHeaderRows) {
      if (UsfLineHasKeyword(line, r.keyword)) {
        row = &r;
        break;
      }
    }
    // The line has already been counted, so every fault message below names this line.
    const int n = in.lineCounter;
    // Only SWEEPS, LENGTH_UNITS and VOLTAGE_UNITS look at st. A value that fails to read for any
    // other keyword does not stop the header.
    int st = kUsfFailed;
    if (!row) {
      // A line with no known keyword raises no fault, but a later ARRAY line is then refused.
      firstLine = false;
      continue;
    }
    switch (row->key) {
      case HeaderKey::kArray:
        // ARRAY is accepted only while every earlier keyword line kept the first-line state.
        // "/CURRENT: 2" and then "/ARRAY: ..." is accepted; "/DATE: ..." and then ARRAY fails the
        // header.
        if (!firstLine) {
          UsfErrorMessage(n, "ARRAY keyword not permitted except for first line in sounding header");
          return;
        }
        ReadArrayValue(line, h.DataType);
        break;
      case HeaderKey::kCoilLocation:
        ReadUsfReal2(line, h.CoilLocation[0], h.CoilLocation[1], st, n);
        break;
      case HeaderKey::kDate:
        ReadUsfInteger(line, h.SurveyDate, st, n);
        break;
      case HeaderKey::kDaytime:
        ReadUsfReal(line, h.SurveyTime, st, n);
        break;
      case HeaderKey::kAzimuth:
        ReadUsfReal(line, h.Azimuth, st, n);
        break;
      case HeaderKey::kLocation:
        ReadUsfReal3(line, h.Easting, h.Northing, h.Elevation, st, n);
        break;
      case HeaderKey::kLoopSize:
        ReadUsfReal2(line, h.LoopSize[0], h.LoopSize[1], st, n);
        break;
      case HeaderKey::kPoints:
        ReadUsfInteger(line, h.PointCount, st, n);
        break;
      case HeaderKey::kSoundingNumber:
        ReadUsfInteger(line, soundingNumber, st, n);
        break;
      case HeaderKey::kSoundingName:
        ReadUsfText(line, h.SoundingName, st);
        break;
      case HeaderKey::kLengthUnits: {
        FixedText<10> word;
        ReadUsfText(line, word, st);
        if (st == kUsfOk) h.LengthUnits = UsfLengthUnitsLabel(word);
        break;
      }
      case HeaderKey::kSweeps: {
        std::int32_t sweeps = 0;
        ReadUsfInteger(line, sweeps, st, n);
        if (st != kUsfOk) break;
        in.headerSweeps = sweeps;
        // Below 1 counts as 1; never more entries than bytes left in the file.
        const std::size_t most = std::max<std::size_t>(1, UsfBytesLeft(in));
        h.SweepCount = static_cast<std::int32_t>(std::min<std::size_t>(std::max(sweeps, 1), most));
        sweepsGiven = true;
        if (RemakeUsfSweepArrays(d, h.SweepCount) != 0) {
          UsfErrorMessage(n, "Cannot allocate data arrays");
          return;
        }
        break;
      }
      case HeaderKey::kVoltageUnits: {
        FixedText<10> word;
        ReadUsfText(line, word, st);
        // An unknown word is reported and replaced by nV/A-m^2. A word that fails to read leaves
        // the label as it was.
        if (st == kUsfOk && !UsfVoltageUnitsLabel(word, h.VoltageUnits)) {
          UsfErrorMessage(n, "Voltage units not recognized: " + word.str());
          h.VoltageUnits = "(nV/A-m^2)";
        }
        break;
      }
      case HeaderKey::kCoilSize:
        ReadUsfReal(line, coilSize, st, n);
        break;
      case HeaderKey::kCurrent:
        ReadUsfReal(line, current, st, n);
        break;
      case HeaderKey::kFrequency:
        ReadUsfReal(line, frequency, st, n);
        break;
      case HeaderKey::kRampTime:
        // The file holds seconds and sweep 1 holds microseconds: 0.0001 s becomes 100.
        ReadUsfScaledReal(line, 1.0e6f, rampMicroseconds, st, n);  // seconds to microseconds
        break;
      case HeaderKey::kTimeDelay:
        ReadUsfReal(line, timeDelay, st, n);
        break;
      case HeaderKey::kLoopTurns:
        ReadUsfInteger(line, loopTurns, st, n);
        break;
    }
    if (!row->keepsFirstLine) firstLine = false;
  }

  // The END line. A transient-EM header without SWEEPS gets fresh per-sweep
  // arrays for the record's sweep count; sweep 1 always exists.
  const int sweeps = std::max(h.SweepCount, 1);
  // Here sweeps is at least 1 even when the header gave SweepCount 0, so sweep 1 below always has
  // an entry.
  if ((IsUsfTemBlockType(h.DataType) && !sweepsGiven) || !SweepArraysHold(d, sweeps)) {
    h.SweepCount = sweeps;
    if (RemakeUsfSweepArrays(d, sweeps) != 0) {
      UsfErrorMessage(in.lineCounter, "Cannot allocate data arrays");
      return;
    }
  }
  // These are stored after any remake of the arrays, so the order of SWEEPS and these keywords in
  // the header does not matter.
  d.AREA(1) = coilSize;
  d.AMPS(1) = current;
  d.FREQ(1) = frequency;
  d.RAMP(1) = rampMicroseconds;
  d.TSHIFT(1) = timeDelay;  // seconds
  d.NTURNS(1) = loopTurns;
  status = kUsfOk;
}

// The file can only be walked forward, so every sounding before the chosen one is read or passed
// over. Only the chosen sounding's status is returned. An earlier sounding's data fault ends the
// reading only when it set in.stopped.
int ReadUsfSoundings(UsfInput& in, int number, SoundingData& d, std::int32_t& soundingNumber) {
  // Every sounding starts from the header and sweeps the first started from,
  // so a word only an earlier sounding's header set (location, date, units,
  // sweeps, ...) never reaches a later one. The file header holds no word
  // that applies to its soundings.
  SoundingData start;
  // The snapshot is taken before the first header is read, and each later sounding starts from it
  // again.
  CopyHeaderAndSweeps(d, start);
  for (int i = 1; i <= number; ++i) {
    if (i > 1) CopyHeaderAndSweeps(start, d);
    int st = kUsfFailed;
    ReadUsfSoundingHeader(d, in, soundingNumber, st);
    if (st != kUsfOk) return kUsfFailed;
    const bool chosen = i == number;
    if (d.H.DataType == "EM Conductivity Data") {
      ReadUsfData(d, in, st);
    } else if (IsUsfTemBlockType(d.H.DataType)) {
      ReadUsfTemData(d, in, st);
    } else if (chosen) {
      InfoMessage("USF data of this type cannot be imported: " + d.H.DataType.trimmed());
      return kUsfFailed;
    } else {
      SkipUsfBlock(in, false, false);
    }
    if (chosen) return st;
    // A block that stopped part-way leaves the position inside the block, where no later header
    // can be found.
    if (in.stopped) return kUsfFailed;
  }
  // This is reached only when number is below 1 and the loop never runs.
  return kUsfFailed;
}

void ImportUsfFile(SoundingRecord& s, Logical& status) {
  // TRUE means nothing was imported; it turns FALSE only after the scratch is committed.
  status = true;
  UsfImportState& run = UsfImportRunState();
  const std::string previous = run.rememberedName;
  std::string name = run.rememberedName;
  WSelectFile(kUsfFilter, kKitAnyName + kKitDirChange + kKitAppendExtension, name, kUsfTitle);  // 42
  // A cancelled selector returns before the remembered name or the offered number change.
  if (KitInfoDialog(kKitDialogOutcome) != kKitAnswerOk) return;
  run.rememberedName = name;
  // A blank name is remembered as blank, and nothing is opened.
  if (TrimmedLength(name) < 1) return;
  // A different file starts the offer again at sounding 1.
  if (name != previous) run.proposedSounding = 1;

  const std::string path = KitFileNameOf(name);  // trailing blanks kept only for a file that has them
  UsfInput in;
  if (const int opened = OpenUsfInput(path, in); opened != 0) {
    InfoMessage("CANNOT OPEN FILE " + path + ReadRefusalLine(opened));
    return;
  }

  // The file names the type; nothing of the sounding before stays in the header.
  SoundingData scratch;
  // The record stays untouched until CommitScratchData, so every failure below leaves it as it
  // was.
  if (StartNewSoundingScratch(s, DataTypeName(), scratch) != 0) {
    InfoMessage("Cannot allocate data arrays");
    return;
  }
  std::int32_t count = 0;
  int st = kUsfFailed;
  ReadUsfFileHeader(count, in, st);
  // A failed header records a count of 0, so the step at the end offers 1 again and clears the
  // name.
  run.soundingCount = st == kUsfOk ? count : 0;
  if (st == kUsfOk) {
    std::string prompt = "Enter sounding number to read (1 to " + FormatI(count, 5) + "): ";
    // The resize removes the blank after the colon.
    prompt.resize(static_cast<std::size_t>(TrimmedLength(prompt)));
    int istat = 0;
    // The offered number is also where the answer is written, so the next offer follows on from
    // the number entered, even when that number is out of range.
    GetInteger(prompt, run.proposedSounding, istat);
    if (istat == 0) {
      if (run.proposedSounding < 1 || run.proposedSounding > count) {
        InfoMessage("Sounding out of range.");
      } else {
        std::int32_t soundingNumber = 0;
        if (ReadUsfSoundings(in, run.proposedSounding, scratch, soundingNumber) == kUsfOk) {
          CommitScratchData(scratch, s);
          status = false;
        }
      }
    }
  }
  // Whatever the outcome, the next import of this file offers the next sounding.
  if (run.proposedSounding >= run.soundingCount) {
    run.proposedSounding = 1;
    run.rememberedName.clear();
  } else {
    ++run.proposedSounding;
  }
}
