#include "projectfile/project_file_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/byte_image.h"
#include "core/document_check.h"
#include "core/finite_results.h"
#include "core/fortran_format.h"
#include "core/model_change.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "graphs/graph_frame_image.h"
#include "graphs/unusable_frames.h"
#include "projectfile/binary_file.h"
#include "projectfile/payload_io.h"
#include "projectfile/project_file_arrays.h"
#include "projectfile/project_file_format.h"

namespace {

constexpr char kCrLf[] = "\r\n";

// A tag as the messages show it: eight characters, the non-printable ones as "?".
std::string ShownTag(const RecordTag& t) {
  std::string shown = t.str();
  for (char& c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 32 || u >= 127) c = '?';
  }
  return shown;
}

// What the messages name as the place of a failure: the record, or the file
// header before the first record.
std::string ShownPlace(const RecordTag& t) {
  if (t.view().find_first_not_of(' ') == std::string_view::npos) return "THE FILE HEADER";
  return ShownTag(t);
}

// Repairs made to a file's values so that the document stays consistent.
enum RepairBits : unsigned {
  kRepairNegativeCounts = 1u << 0,
  kRepairCountsCut = 1u << 1,
  kRepairFlagsCleared = 1u << 2,
  kRepairModelValues = 1u << 3,
  kRepairDataValues = 1u << 4,
  kRepairHeaderValues = 1u << 5,
  kRepairRecordLengths = 1u << 6,
  kRepairFrames = 1u << 7,
  kRepairLayeredResults = 1u << 8,
  kRepairSmoothResults = 1u << 9,
  kRepairMissingRecords = 1u << 10,
  kRepairUnusableResults = 1u << 11,
  kRepairInversionControls = 1u << 12,
  kRepairShiftFactors = 1u << 13,
  kRepairVoltageCurrent = 1u << 14,
  kRepairLostHeaders = 1u << 15,
  kRepairLayerCountUnbacked = 1u << 16,
};

// What a repair changed, so that no result of what was before stays on show:
// the data (every result of both models was computed from them), the layered
// model (S's results), the smooth model (SM's results).
enum ChangedParts : unsigned {
  kChangedData = 1u << 0,
  kChangedLayered = 1u << 1,
  kChangedSmooth = 1u << 2,
};

// The part whose results an array record belongs to.
unsigned ChangedPartOf(const RecordTag& t) {
  if (t == "S%SVOLT" || t.view().starts_with("S%M%")) return kChangedLayered;
  if (t == "SM%SVOLT" || t.view().starts_with("SM%M%")) return kChangedSmooth;
  return kChangedData;
}

// What the repairs changed, listed for the message.
struct RepairedValues {
  MessageCollector records;           // array records of another length than their counts give
  MessageCollector header;            // header and sweep reals
  MessageCollector data;              // data, error and synthetic values
  MessageCollector voltageCurrent;    // points whose voltage, current or V/I is not finite
  MessageCollector shifts;            // Schlumberger segment shift factors
  std::vector<std::string> controls;  // inversion controls set to their defaults
  std::vector<std::string> frames;    // graph-frame records that cannot be drawn
  std::vector<std::string> missing;   // array records the counts need that the file lacks
  std::vector<std::string> results;   // results dropped for a NaN or infinite value
  std::vector<std::string> lost;      // records skipped or not found, their words a new document's
  std::vector<std::string> unbacked;  // model headers whose layer count their parameters cannot hold
};

// Model values that replace NaN or infinite ones, as the forward models
// replace unusable resistivities and thicknesses.
constexpr float kRepairedModelValue = 10.0f;

// Message kinds of the reader: a damaged or newer file may hold hundreds of
// records the reader skips, and they are shown as one box per kind.
constexpr MessageKind kUnknownRecordKind{.name = "unknown record", .warning = true};
constexpr MessageKind kNewVersionKind{.name = "new version"};
constexpr MessageKind kBeforeHeaderKind{.name = "record before its header"};
constexpr MessageKind kRecordLengthKind{.name = "record length"};

// The header records whose counts shape the arrays; one bit each.
enum ShapeHeader : unsigned {
  kNoShapeHeader = 0,
  kDataShape = 1u << 0,
  kModelShape = 1u << 1,
  kSmoothShape = 1u << 2
};

const char* ShapeHeaderTag(unsigned header) {
  return header == kDataShape ? "DATAHEAD" : header == kModelShape ? "MODLHEAD" : "SMOOMODL";
}

// The header whose counts give the record's array its shape, or kNoShapeHeader
// for a record that brings its own shape (the fixed records, SHIFTS and the
// result arrays sized by their payload).
unsigned ShapeHeaderOf(const RecordTag& t) {
  for (const char* tag : {"LOGDAT", "NSET", "KCALC", "AMPS", "NTURNS", "RAMP", "FREQ", "AREA", "TSHIFT",
                          "TIME", "VOLTS", "VOLTAGE", "CURRENT", "LMASK", "UVOLTS", "S%SVOLT", "SM%SVOLT"})
    if (t == tag) return kDataShape;
  for (const char* tag : {"S%M%PAR", "S%M%PARU", "S%M%PARD", "S%M%LMTP", "S%M%LFIX", "S%EQUIVA"})
    if (t == tag) return kModelShape;
  for (const char* tag : {"SM%M%PAR", "SM%M%PRU", "SM%M%PRD", "SM%M%LMT", "SM%M%LFX", "SM%EQUVA"})
    if (t == tag) return kSmoothShape;
  return kNoShapeHeader;
}

unsigned ShapeBitOfHeader(const RecordTag& t) {
  return t == "DATAHEAD" ? kDataShape : t == "MODLHEAD" ? kModelShape : t == "SMOOMODL" ? kSmoothShape : 0u;
}

// The header whose counts a result record answers to: the model's.
unsigned ResultHeaderOf(const RecordTag& t) {
  return t.view().starts_with("SM%") ? kSmoothShape : kModelShape;
}

// The elements of a result record in a file the program writes, from the
// counts of its model (N parameters, L layers): N (N + 1) / 2 (the resolution
// matrix), 2 N N (EQUIVA), N (PARMIN, PARMAX), 2 N (ERER), L (ZNMIN, ZNMAX).
std::int64_t ResultElements(const RecordTag& t, const SoundingRecord& s, const SoundingRecord& sm) {
  const LayerModel& m = (ResultHeaderOf(t) == kSmoothShape ? sm : s).M;
  const std::int64_t n = std::max(m.ParameterCount, 0), layers = std::max(m.LayerCount, 0);
  const std::string_view name = t.view().substr(t.view().find('%') + 1);
  if (name.starts_with("RES")) return n * (n + 1) / 2;
  if (name.starts_with("EQU")) return 2 * n * n;
  if (name.starts_with("ERER")) return 2 * n;
  if (name.starts_with("ZN")) return layers;
  return n;  // PARMIN, PARMAX
}

// The records a header shapes, read before it, count no longer: forgets them.
void ForgetRecordsOf(unsigned header, std::vector<std::string>& read) {
  std::erase_if(read, [header](const std::string& tag) {
    const RecordTag t(tag);
    const unsigned shape = ShapeHeaderOf(t);
    if (shape != kNoShapeHeader) return shape == header;
    return IsResultTag(t) && ResultHeaderOf(t) == header;
  });
}

bool WasRead(const std::vector<std::string>& read, const char* tag) {
  return std::find(read.begin(), read.end(), tag) != read.end();
}

struct Reader {
  int handle = -1;
  RecordTag tag;                   // the record being read (blank before the first)
  RecordTag lastGood{"NOTHING "};  // the last record read completely
  std::int32_t version = 0;
  std::int32_t length = 0;  // L, bytes
  std::int64_t budget = 0;
  unsigned repairs = 0;     // RepairBits
  unsigned changed = 0;     // ChangedParts
  unsigned framesRead = 0;  // bit k: frame k of DATAAXS1, DATAAXS2, MODLAXS1, MODLAXS2 came from this file
  // Array and result records read since the header that shapes them (trimmed tags).
  std::vector<std::string> arraysRead;
  unsigned stateRead = 0;         // kModelShape: LAYRHEAD came from this file; kSmoothShape: SMOOHEAD
  RepairedValues listed;          // what the repairs changed
  unsigned shapesRead = 0;        // ShapeHeader bits of the version-1 headers read from this file
  unsigned shapesNewer = 0;       // ShapeHeader bits of the headers skipped as a newer version
  unsigned stateNewer = 0;        // kModelShape: LAYRHEAD skipped as a newer version; kSmoothShape: SMOOHEAD
  unsigned shapesLacked = 0;      // ShapeHeader bits of the headers whose records came without them
  unsigned shapesShort = 0;       // ShapeHeader bits of the model headers skipped as shorter than their kind
  unsigned stateShort = 0;        // kModelShape: LAYRHEAD skipped as short; kSmoothShape: SMOOHEAD
  unsigned fixedRead = 0;         // kModelOnDataRead, kControlRead: the fixed records read whole
  std::int32_t headerShifts = 0;  // the segments DATAHEAD counts
  bool shiftsRead = false;        // a SHIFTS record of whole entries was read
  bool shiftsDamaged = false;     // a SHIFTS record of a length no whole entries fill was skipped
  std::vector<std::string> skipped;  // records other than headers skipped for their length
  std::string fileName;              // as the messages show it (blank-padded)
  MessageCollector messages;         // records skipped, shown at the end of the reading

  std::string Position() const {
    std::int64_t position = 0;
    SeekRelative(handle, 0, position);
    return FormatI(position, 8);
  }
  // The file cannot be taken: one message naming the place and the file, and
  // nothing of the records skipped before it.
  int Failed(const char* what, int status) {
    const std::string text =
        what + Position() + kCrLf + "WHILE READING " + ShownPlace(tag) + ": " + kCrLf + fileName;
    messages.kinds.clear();
    InfoMessage(text);
    return status;
  }
  int ReadFailed() { return Failed("READ ERROR OR END OF FILE AT BYTE ", kProjectReadError); }
  int AllocationFailed() { return Failed("UNABLE TO ALLOCATE ARRAYS AT BYTE ", kProjectAllocationError); }
  // The file cannot be taken: one message, and nothing of what was skipped.
  int Refused(const std::string& reason, int status) {
    messages.kinds.clear();
    InfoMessage(reason + ": " + kCrLf + fileName);
    return status;
  }
  int NewerVersion(unsigned header) {
    return Refused(std::string("FILE WAS WRITTEN BY A NEWER VERSION (NEW ") + ShapeHeaderTag(header) + ")",
                   kProjectWrittenByNewerVersion);
  }
  CurrentRecord Current() const { return CurrentRecord{handle, tag, length, budget}; }
};

// The fixed records other than the frames, one bit each.
enum FixedBits : unsigned { kModelOnDataRead = 1u << 0, kControlRead = 1u << 1 };

// Reads the payload over the front of an image; the image changes only when
// the whole payload was read or skipped. 0, 1 when reading failed, or
// kImageShort when the payload is shorter than the image: it is skipped and
// nothing of it is taken (a word read in part would be another word).
constexpr int kImageShort = 2;
int ReadImage(const Reader& rd, std::uint8_t* image, int imageBytes) {
  if (rd.length < imageBytes) return SkipPayload(rd.handle, rd.length) == 0 ? kImageShort : 1;
  std::uint8_t buffer[2 * kGraphFrameBytes];
  std::memcpy(buffer, image, static_cast<std::size_t>(imageBytes));
  if (ReadPayloadInto(rd.handle, buffer, imageBytes, rd.length) != 0) return 1;
  std::memcpy(image, buffer, static_cast<std::size_t>(imageBytes));
  return 0;
}

bool IsHeaderRecord(const RecordTag& t) {
  return t == "DATAHEAD" || t == "MODLHEAD" || t == "SMOOMODL" || t == "LAYRHEAD" || t == "SMOOHEAD";
}

// The fixed records: a tag names an image of the document. kRecordRead,
// kRecordReadFailed, or kImageShort for a record shorter than its image
// (skipped, the document's words kept).
int ReadFixedRecord(const Reader& rd, DataGraphFrames& dataFrames, ModelGraphFrames& modelFrames,
                    InversionControl& control, Logical& modelOnData) {
  const RecordTag& t = rd.tag;
  std::uint8_t image[2 * kGraphFrameBytes];
  int st = 0;
  if (t == "MODONDAT") {
    PutLogical(image, modelOnData);
    if ((st = ReadImage(rd, image, kModelOnDataBytes)) != 0) return st;
    modelOnData = GetLogical(image);
    return kRecordRead;
  }
  if (t == "INVRTPAR") {
    PackInversionControl(control, image);
    if ((st = ReadImage(rd, image, kInversionControlBytes)) != 0) return st;
    UnpackInversionControl(image, control);
    return kRecordRead;
  }
  if (t == "DATAAXES" || t == "MODLAXES") {
    auto& pair = t == "DATAAXES" ? dataFrames : modelFrames;
    PackGraphFrame(pair[0], image);
    PackGraphFrame(pair[1], image + kGraphFrameBytes);
    if ((st = ReadImage(rd, image, kFramePairBytes)) != 0) return st;
    UnpackGraphFrame(image, pair[0]);
    UnpackGraphFrame(image + kGraphFrameBytes, pair[1]);
    return kRecordRead;
  }
  GraphFrame* frame = t == "DATAAXS1"   ? &dataFrames[0]
                      : t == "DATAAXS2" ? &dataFrames[1]
                      : t == "MODLAXS1" ? &modelFrames[0]
                                        : &modelFrames[1];
  PackGraphFrame(*frame, image);
  if ((st = ReadImage(rd, image, kGraphFrameBytes)) != 0) return st;
  UnpackGraphFrame(image, *frame);
  return kRecordRead;
}

// The frames a fixed record fills, one bit each in the order DATAAXS1,
// DATAAXS2, MODLAXS1, MODLAXS2.
unsigned FrameBitsOf(const RecordTag& t) {
  if (t == "DATAAXS1") return 1u;
  if (t == "DATAAXS2") return 2u;
  if (t == "DATAAXES") return 3u;
  if (t == "MODLAXS1") return 4u;
  if (t == "MODLAXS2") return 8u;
  if (t == "MODLAXES") return 12u;
  return 0u;
}

bool IsFixedRecord(const RecordTag& t) {
  return t == "MODONDAT" || t == "INVRTPAR" || t == "DATAAXS1" || t == "DATAAXS2" || t == "DATAAXES" ||
         t == "MODLAXS1" || t == "MODLAXS2" || t == "MODLAXES";
}

// The newest version of a record this reader knows: MODLAXS2 is written as
// version 2, every other record as version 1. A record of a later version
// holds words this reader cannot tell apart.
std::int32_t KnownVersion(const RecordTag& t) { return t == "MODLAXS2" ? kSecondModelFrameVersion : 1; }

// The layers the parameters can hold: (N + 1) / (ValuesPerLayer + 1); the
// layer count itself when ValuesPerLayer is -1.
std::int64_t LayersHeld(const LayerModel& m) {
  const std::int64_t divisor = static_cast<std::int64_t>(m.ValuesPerLayer) + 1;
  if (divisor == 0) return m.LayerCount;
  return (static_cast<std::int64_t>(m.ParameterCount) + 1) / divisor;
}

// LayerCount no larger than the parameters can hold; true when it was cut.
bool LimitLayerCount(LayerModel& m) {
  const std::int64_t fit = LayersHeld(m);
  if (fit >= m.LayerCount) return false;
  m.LayerCount = static_cast<std::int32_t>(fit);
  return true;
}

// A header or state record holds every word of its kind, or it is not read:
// a word read in part, or the next record's bytes read as words, would be
// another word than the one written.
int HeaderBytesOf(const RecordTag& t) {
  if (t == "DATAHEAD") return kDataHeaderBytes;
  if (t == "MODLHEAD" || t == "SMOOMODL") return kModelHeaderBytes;
  return kStateWordsBytes;
}

// Version-1 header records of at least their kind's length: the payload fills
// the image, a surplus is skipped.
int ReadHeaderRecord(Reader& rd, SoundingRecord& s, SoundingRecord& sm) {
  const RecordTag& t = rd.tag;
  if (t == "DATAHEAD") {
    SoundingDataHeader& h = s.D.H;
    h.FrameCount = 1;
    std::uint8_t image[kDataHeaderBytes];
    PackDataHeader(h, image);
    const int take = std::min(rd.length, kDataHeaderBytes);
    if (take > 0 && ReadBytes(rd.handle, image, take) != 0) return kRecordReadFailed;
    UnpackDataHeader(image, h);
    if (h.PointCount < 0 || h.ValueCount < 0 || h.AbscissaRows < 0 || h.SweepCount < 0 || h.ShiftCount < 0) {
      rd.repairs |= kRepairNegativeCounts;
      rd.changed |= kChangedData;
    }
    if (SetUpDataArrays(s, sm, rd.budget) != kRecordRead) return kRecordAllocFailed;
    return SkipPayload(rd.handle, rd.length - take) == 0 ? kRecordRead : kRecordReadFailed;
  }
  if (t == "MODLHEAD" || t == "SMOOMODL") {
    SoundingRecord& r = t == "MODLHEAD" ? s : sm;
    std::uint8_t image[kModelHeaderBytes];
    PackModelHeader(r.M, image);
    const int take = std::min(rd.length, kModelHeaderBytes);
    if (take > 0 && ReadValues(rd.handle, image, take) != 0) return kRecordReadFailed;
    UnpackModelHeader(image, r.M);
    if (r.M.LayerCount < 0 || r.M.ValuesPerLayer < 0 || r.M.ParameterCount < 0) {
      rd.repairs |= kRepairNegativeCounts;
      rd.changed |= t == "MODLHEAD" ? kChangedLayered : kChangedSmooth;
    }
    if (SetUpModelArrays(r, rd.budget) != kRecordRead) return kRecordAllocFailed;
    return SkipPayload(rd.handle, rd.length - take) == 0 ? kRecordRead : kRecordReadFailed;
  }
  SoundingRecord& r = t == "LAYRHEAD" ? s : sm;
  std::uint8_t image[kStateWordsBytes];
  PackStateWords(r, image);
  if (ReadImage(rd, image, kStateWordsBytes) != 0) return kRecordReadFailed;
  UnpackStateWords(image, r);
  return kRecordRead;
}

void KeepModelConsistent(LayerModel& m) {
  const int have = std::min({m.PAR.size(), m.PARU.size(), m.PARD.size(), m.LMTP.size(), m.LFIX.size()});
  m.ParameterCount = std::clamp(m.ParameterCount, 0, have);
  m.ValuesPerLayer = std::clamp(m.ValuesPerLayer, 1, 2);
  m.LayerCount = std::max(m.LayerCount, 0);
  LimitLayerCount(m);
}

// NaN or infinite data values: an observed value becomes the empty value and
// its point is masked (every value of a point whose abscissa is unusable), an
// error or a synthetic value becomes the empty value. Each replacement is
// listed in `listed` ("VOLTS POINT 3 COLUMN 1"). The ChangedParts of what
// was replaced.
unsigned ReplaceUnusableDataValues(SoundingRecord& s, SoundingRecord& sm, MessageCollector& listed) {
  SoundingData& d = s.D;
  const MessageKind kind{.name = "data values"};
  unsigned changed = 0;
  auto maskPoint = [&d](int i, int from, int to) {
    for (int j = std::max(from, 1); j <= std::min(to, d.LMASK.extent2()); ++j)
      if (i <= d.LMASK.extent1()) d.LMASK(i, j) = true;
  };
  auto scan = [&](const char* name, unsigned part, FArray<float>& a, auto onReplaced) {
    // Element by element in storage order: an extent may be 0 beside a huge one.
    float* v = a.data();
    for (std::int64_t k = 0; k < a.size(); ++k) {
      if (std::isfinite(v[k])) continue;
      v[k] = kEmptyValue;
      changed |= part;
      const int i = static_cast<int>(k % a.extent1()) + 1, j = static_cast<int>(k / a.extent1()) + 1;
      onReplaced(i, j);
      CollectMessage(listed, kind,
                     std::string(name) + " POINT " + std::to_string(i) + " COLUMN " + std::to_string(j));
    }
  };
  const int values = d.H.ValueCount;
  scan("TIME", kChangedData, d.TIME, [&](int i, int) { maskPoint(i, 1, values); });
  // Columns beyond V hold the voltages and currents the values come from.
  scan("VOLTS", kChangedData, d.VOLTS,
       [&](int i, int j) { j <= values ? maskPoint(i, j, j) : maskPoint(i, 1, values); });
  scan("UVOLTS", kChangedData, d.UVOLTS, [](int, int) {});
  scan("S%SVOLT", kChangedLayered, s.SVOLT, [](int, int) {});
  scan("SM%SVOLT", kChangedSmooth, sm.SVOLT, [](int, int) {});
  return changed;
}

// Voltage and current soundings: a point whose voltage or current (the
// VOLTAGE and CURRENT records) is NaN or infinite, or whose ratio V/I is (a
// current so small that the ratio leaves single precision), has no apparent
// resistivity the file can vouch for: what it holds was computed from other
// readings. Its voltage, current and apparent resistivity become the empty
// value 1e20 and its values are masked, as for any observed value that is not
// finite. Each point is listed in `listed` ("VOLTAGE POINT 3", "CURRENT POINT
// 4", "V/I POINT 5"). A current of 0 gives no ratio and is left alone. True
// when a point was repaired.
bool ReplaceUnusableVoltageCurrent(SoundingData& d, MessageCollector& listed) {
  const int values = d.H.ValueCount;
  if (!static_cast<bool>(d.H.VoltageCurrentData) || values < 1 || d.VOLTS.extent2() < values + 2)
    return false;
  const MessageKind kind{.name = "voltage and current"};
  const int points = std::min(d.H.PointCount, d.VOLTS.extent1());
  bool repaired = false;
  for (int i = 1; i <= points; ++i) {
    float& voltage = d.VOLTS(i, values + 1);
    float& current = d.VOLTS(i, values + 2);
    const char* what = !std::isfinite(voltage)                                ? "VOLTAGE"
                       : !std::isfinite(current)                              ? "CURRENT"
                       : current != 0.0f && !std::isfinite(voltage / current) ? "V/I"
                                                                              : nullptr;
    if (what == nullptr) continue;
    voltage = current = d.VOLTS(i, 1) = kEmptyValue;
    for (int j = 1; j <= std::min(values, d.LMASK.extent2()); ++j)
      if (i <= d.LMASK.extent1()) d.LMASK(i, j) = true;
    CollectMessage(listed, kind, std::string(what) + " POINT " + std::to_string(i));
    repaired = true;
  }
  return repaired;
}

// NaN or infinite shift factors of the Schlumberger segments become 1.0, the
// factor that shifts nothing (what the shifts take such a factor for); each
// is listed in `listed` ("SHIFTS FACTOR 2").
void ReplaceUnusableShiftFactors(SoundingData& d, MessageCollector& listed) {
  const MessageKind kind{.name = "shift factors"};
  for (int k = 1; k <= d.ShiftFactors.size(); ++k) {
    if (std::isfinite(d.ShiftFactors(k))) continue;
    d.ShiftFactors(k) = 1.0f;
    CollectMessage(listed, kind, "SHIFTS FACTOR " + std::to_string(k));
  }
}

// NaN or infinite inversion controls (INVRTPAR's improvement ratio and
// minimum percent misfit) become the program's defaults: a stop test on such
// a value never fires. Each is listed in `listed` with the value it took
// ("IMPROVEMENT RATIO 0.98").
void ReplaceUnusableInversionControls(InversionControl& control, std::vector<std::string>& listed) {
  const InversionControl defaults;
  const std::pair<const char*, float InversionControl::*> reals[] = {
      {"IMPROVEMENT RATIO", &InversionControl::ImprovementRatio},
      {"MINIMUM PERCENT MISFIT", &InversionControl::MinimumPercentMisfit}};
  for (const auto& [name, field] : reals) {
    if (std::isfinite(control.*field)) continue;
    control.*field = defaults.*field;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(defaults.*field));
    listed.push_back(std::string(name) + " " + shown);
  }
}

// NaN or infinite reals of the data header and of the sweeps become 0, what a
// new sounding holds there; each is listed in `listed` ("ELEVATION", "AMPS
// SWEEP 2").
void ReplaceUnusableHeaderValues(SoundingData& d, MessageCollector& listed) {
  const MessageKind kind{.name = "header values"};
  SoundingDataHeader& h = d.H;
  const std::pair<const char*, float*> reals[] = {
      {"EASTING", &h.Easting},          {"NORTHING", &h.Northing},       {"ELEVATION", &h.Elevation},
      {"AZIMUTH", &h.Azimuth},          {"LOOP SIZE X", &h.LoopSize[0]}, {"LOOP SIZE Y", &h.LoopSize[1]},
      {"COIL X", &h.CoilLocation[0]},   {"COIL Y", &h.CoilLocation[1]},  {"DIPOLE LENGTH", &h.DipoleLength},
      {"STATIC SHIFT", &h.StaticShift}, {"SURVEY TIME", &h.SurveyTime}};
  for (const auto& [name, value] : reals) {
    if (std::isfinite(*value)) continue;
    *value = 0.0f;
    CollectMessage(listed, kind, name);
  }
  const std::pair<const char*, FArray<float>*> sweeps[] = {
      {"AMPS", &d.AMPS}, {"RAMP", &d.RAMP}, {"FREQ", &d.FREQ}, {"AREA", &d.AREA}, {"TSHIFT", &d.TSHIFT}};
  for (const auto& [name, a] : sweeps) {
    for (int k = 1; k <= a->size(); ++k) {
      if (std::isfinite((*a)(k))) continue;
      (*a)(k) = 0.0f;
      CollectMessage(listed, kind, std::string(name) + " SWEEP " + std::to_string(k));
    }
  }
}

// NaN or infinite parameters and bounds; true when one was replaced.
bool ReplaceUnusableModelValues(LayerModel& m) {
  bool replaced = false;
  for (FArray<float>* a : {&m.PAR, &m.PARU, &m.PARD}) {
    for (int k = 1; k <= a->size(); ++k) {
      if (std::isfinite((*a)(k))) continue;
      (*a)(k) = kRepairedModelValue;
      replaced = true;
    }
  }
  return replaced;
}

// Validity flags count only when their arrays fit the current model. Flags
// this file's state words set (fromFile) count only for arrays read from this
// file, each of the size the model gives it; flags a file without state words
// left as they were keep the arrays they had.
void KeepResultsConsistent(SoundingRecord& r, bool smooth, bool fromFile,
                           const std::vector<std::string>& read) {
  const std::int64_t n = r.M.ParameterCount, layers = r.M.LayerCount;
  auto readFor = [&](const char* layeredTag, const char* smoothTag) {
    return !fromFile || WasRead(read, smooth ? smoothTag : layeredTag);
  };
  auto fits = [fromFile](std::int64_t size, std::int64_t need) {
    return fromFile ? size == need : size >= need;
  };
  if (static_cast<bool>(r.InversionValid) &&
      (!readFor("S%RESOLV", "SM%RESLV") || !fits(r.RESOLV.size(), n * (n + 1) / 2)))
    r.InversionValid = false;
  if (static_cast<bool>(r.EquivalenceValid)) {
    const bool ok = readFor("S%EQUIVA", "SM%EQUVA") && readFor("S%PARMIN", "SM%PARMN") &&
                    readFor("S%PARMAX", "SM%PARMX") && readFor("S%ERER", "SM%ERER") &&
                    readFor("S%ZNMIN", "SM%ZNMIN") && readFor("S%ZNMAX", "SM%ZNMAX") &&
                    r.EQUIVA.extent1() == 2 * n && r.EQUIVA.extent2() == n && fits(r.PARMIN.size(), n) &&
                    fits(r.PARMAX.size(), n) && fits(r.ERER.size(), 2 * n) && fits(r.ZNMIN.size(), layers) &&
                    fits(r.ZNMAX.size(), layers);
    if (!ok) DropEquivalenceResults(r);
  }
  const SoundingDataHeader& h = r.D.H;
  if (static_cast<bool>(r.SyntheticsValid) &&
      (r.SVOLT.extent1() != h.PointCount || r.SVOLT.extent2() != h.ValueCount))
    r.SyntheticsValid = false;
}

bool HasResults(const SoundingRecord& r) {
  return static_cast<bool>(r.SyntheticsValid) || static_cast<bool>(r.InversionValid) ||
         static_cast<bool>(r.EquivalenceValid);
}

// Array records that every file of this program holds for its counts,
// missing from this one (or skipped: a newer version, an unknown tag): their
// arrays hold zeros (NTURNS ones), not what the file held. A model's records
// are needed only where this file shaped it (shaped: the ShapeHeader bits of
// the model headers read and not lost): a model whose header was lost, or
// that the file never held, keeps a new model's values. Each is listed; the
// ChangedParts of what they belong to.
unsigned ListMissingRecords(const SoundingRecord& s, const SoundingRecord& sm, unsigned shaped,
                            const std::vector<std::string>& read, std::vector<std::string>& listed) {
  unsigned changed = 0;
  auto need = [&](const char* tag, bool wanted, unsigned part) {
    if (!wanted || WasRead(read, tag)) return;
    listed.emplace_back(tag);
    changed |= part;
  };
  const SoundingDataHeader& h = s.D.H;
  const bool points = h.PointCount > 0 && h.ValueCount > 0, sweeps = h.SweepCount > 0;
  need("LOGDAT", h.ValueCount > 0, kChangedData);
  for (const char* tag : {"KCALC", "NSET", "AMPS", "NTURNS", "RAMP", "FREQ", "AREA", "TSHIFT"})
    need(tag, sweeps, kChangedData);
  need("TIME", h.PointCount > 0 && h.AbscissaRows > 0, kChangedData);
  need("VOLTS", points, kChangedData);
  for (const char* tag : {"VOLTAGE", "CURRENT"})
    need(tag, points && static_cast<bool>(h.VoltageCurrentData), kChangedData);
  for (const char* tag : {"LMASK", "UVOLTS"}) need(tag, points, kChangedData);
  const bool layered = (shaped & kModelShape) != 0, smooth = (shaped & kSmoothShape) != 0;
  need("S%SVOLT", points && layered, kChangedLayered);
  for (const char* tag : {"S%M%PAR", "S%M%PARU", "S%M%PARD", "S%M%LMTP", "S%M%LFIX"})
    need(tag, layered && s.M.ParameterCount > 0, kChangedLayered);
  need("SM%SVOLT", points && smooth && sm.M.ParameterCount > 0, kChangedSmooth);
  for (const char* tag : {"SM%M%PAR", "SM%M%PRU", "SM%M%PRD", "SM%M%LMT", "SM%M%LFX"})
    need(tag, smooth && sm.M.ParameterCount > 0, kChangedSmooth);
  return changed;
}

// The result records the state words claim (InversionValid: the resolution
// matrix; EquivalenceValid: the six equivalence arrays) that were not read
// from this file (missing, skipped, or of another length than the model's
// counts give): each is listed once in `listed`. The flags themselves are
// cleared by the consistency pass, which drops those results.
void ListMissingResults(const SoundingRecord& r, bool smooth, const std::vector<std::string>& read,
                        std::vector<std::string>& listed) {
  auto need = [&](const char* tag, bool wanted) {
    if (!wanted || WasRead(read, tag) || std::find(listed.begin(), listed.end(), tag) != listed.end()) return;
    listed.emplace_back(tag);
  };
  need(smooth ? "SM%RESLV" : "S%RESOLV", static_cast<bool>(r.InversionValid));
  constexpr const char* kLayered[] = {"S%EQUIVA", "S%PARMIN", "S%PARMAX", "S%ERER", "S%ZNMIN", "S%ZNMAX"};
  constexpr const char* kSmooth[] = {"SM%EQUVA", "SM%PARMN", "SM%PARMX", "SM%ERER", "SM%ZNMIN", "SM%ZNMAX"};
  for (int k = 0; k < 6; ++k) need(smooth ? kSmooth[k] : kLayered[k], static_cast<bool>(r.EquivalenceValid));
}

// NaN or infinite results, each record that held one listed in `listed` by
// its tag (or its state record's and the word's name). A misfit word becomes
// kUnratedMisfit, the program's own word for a misfit no figure rates (never
// shown); a resolution matrix drops the inversion results, an equivalence
// array or depth the equivalence results. Only what the file keeps is looked
// at: the results a flag claims, over the elements the counts give (every
// state word is kept). True when anything was dropped.
bool DropUnusableResults(SoundingRecord& r, bool smooth, std::vector<std::string>& listed) {
  const std::string state = smooth ? "SMOOHEAD" : "LAYRHEAD";
  const std::size_t before = listed.size();
  const std::pair<const char*, float*> misfits[] = {{" LOG MISFIT", &r.LogMisfit},
                                                    {" PERCENT MISFIT", &r.PercentMisfit},
                                                    {" SECOND MISFIT", &r.SecondMisfit}};
  for (const auto& [name, word] : misfits) {
    if (std::isfinite(*word)) continue;
    *word = kUnratedMisfit;
    listed.push_back(state + name);
  }
  const std::int64_t n = std::max(r.M.ParameterCount, 0), layers = std::max(r.M.LayerCount, 0);
  if (static_cast<bool>(r.InversionValid) && !ResolutionFinite(r)) {
    DropInversionResults(r);
    listed.emplace_back(smooth ? "SM%RESLV" : "S%RESOLV");
  }
  if (!std::isfinite(r.EquivalenceMaxDepth)) {
    DropEquivalenceResults(r);
    listed.push_back(state + " EQUIVALENCE DEPTH");
  }
  if (static_cast<bool>(r.EquivalenceValid)) {
    const struct {
      const char* layeredTag;
      const char* smoothTag;
      const FArray<float>& array;
      std::int64_t count;
    } arrays[] = {{"S%EQUIVA", "SM%EQUVA", r.EQUIVA, 2 * n * n}, {"S%PARMIN", "SM%PARMN", r.PARMIN, n},
                  {"S%PARMAX", "SM%PARMX", r.PARMAX, n},         {"S%ERER", "SM%ERER", r.ERER, 2 * n},
                  {"S%ZNMIN", "SM%ZNMIN", r.ZNMIN, layers},      {"S%ZNMAX", "SM%ZNMAX", r.ZNMAX, layers}};
    bool finite = true;
    for (const auto& a : arrays) {
      if (FiniteValues(a.array, a.count)) continue;
      finite = false;
      listed.emplace_back(smooth ? a.smoothTag : a.layeredTag);
    }
    if (!finite) DropEquivalenceResults(r);
  }
  return listed.size() != before;
}

// The counts and flags the consistency pass may change, to tell whether it did:
// the data's, the layered model's and the smooth model's apart.
struct CheckedWords {
  std::vector<std::int32_t> data, layered, smooth, display;
  std::vector<bool> flags;
};

std::vector<std::int32_t> ModelCounts(const LayerModel& m) {
  // A model without parameters has no layer shape to damage.
  const std::int32_t shape = m.ParameterCount > 0 ? m.ValuesPerLayer : -1;
  return {m.ParameterCount, shape, m.LayerCount};
}

CheckedWords Snapshot(const SoundingRecord& s, const SoundingRecord& sm) {
  CheckedWords w;
  const SoundingData& d = s.D;
  w.display = {d.H.FrameCount};
  w.data = {d.H.ShiftCount};
  for (int k = 1; k <= d.NSET.size(); ++k) w.data.push_back(d.NSET(k));
  w.layered = ModelCounts(s.M);
  w.smooth = ModelCounts(sm.M);
  for (const SoundingRecord* r : {&s, &sm})
    w.flags.insert(w.flags.end(),
                   {static_cast<bool>(r->InversionValid), static_cast<bool>(r->EquivalenceValid),
                    static_cast<bool>(r->SyntheticsValid)});
  return w;
}

// Makes the document consistent; the RepairBits of what had to change. Adds
// to `changed` the ChangedParts of what the repairs changed. lostParts: the
// ShapeHeader bits of the models whose header was lost; shapesRead: those of
// the model headers read.
unsigned KeepDocumentConsistent(SoundingRecord& s, SoundingRecord& sm, unsigned stateRead, unsigned lostParts,
                                unsigned shapesRead, const std::vector<std::string>& read,
                                RepairedValues& listed, unsigned& changed) {
  // A layer count the parameters cannot hold: the model is not the one the
  // file's results were computed for.
  for (auto [r, tag, part] :
       {std::tuple{&s.M, "MODLHEAD", kChangedLayered}, std::tuple{&sm.M, "SMOOMODL", kChangedSmooth}}) {
    if (r->ValuesPerLayer < 1 || r->ValuesPerLayer > 2 || !LimitLayerCount(*r)) continue;
    listed.unbacked.emplace_back(tag);
    changed |= part;
  }
  const CheckedWords before = Snapshot(s, sm);
  SoundingData& d = s.D;
  // One frame per value column at most: a frame without a column is never laid out.
  d.H.FrameCount = std::clamp(d.H.FrameCount, 1, std::clamp(d.H.ValueCount, 1, 2));
  for (int k = 1; k <= d.NSET.size(); ++k) d.NSET(k) = std::clamp(d.NSET(k), 0, d.H.PointCount);
  d.H.ShiftCount = std::min(d.ShiftFactors.size(), d.ShiftSegmentStarts.size());
  ReplaceUnusableHeaderValues(d, listed.header);  // before SM takes its copy of the header
  ReplaceUnusableShiftFactors(d, listed.shifts);
  CopyDataPartToSmooth(s, sm);
  KeepModelConsistent(s.M);
  KeepModelConsistent(sm.M);
  KeepResultsConsistent(s, false, (stateRead & kModelShape) != 0, read);
  KeepResultsConsistent(sm, true, (stateRead & kSmoothShape) != 0, read);
  const CheckedWords after = Snapshot(s, sm);
  unsigned repairs = 0;
  if (after.data != before.data) changed |= kChangedData;
  if (after.layered != before.layered) changed |= kChangedLayered;
  if (after.smooth != before.smooth) changed |= kChangedSmooth;
  if (after.data != before.data || after.layered != before.layered || after.smooth != before.smooth ||
      after.display != before.display)
    repairs |= kRepairCountsCut;
  if (after.flags != before.flags) repairs |= kRepairFlagsCleared;
  if (!listed.unbacked.empty()) repairs |= kRepairLayerCountUnbacked;
  changed |= ListMissingRecords(s, sm, shapesRead & ~lostParts, read, listed.missing);
  if (!listed.missing.empty()) repairs |= kRepairMissingRecords;
  // A smooth model of no parameters has no response (a file keeps none for it).
  if (sm.M.ParameterCount == 0) sm.SVOLT.fill(0.0f);
  // SM's model is its own; S's is shared by nothing.
  for (auto [r, part] : {std::pair{&s, kChangedLayered}, std::pair{&sm, kChangedSmooth}}) {
    if (!ReplaceUnusableModelValues(r->M)) continue;
    changed |= part;
    repairs |= kRepairModelValues;
  }
  if (!listed.header.kinds.empty()) repairs |= kRepairHeaderValues;
  if (!listed.shifts.kinds.empty()) repairs |= kRepairShiftFactors;
  // Before the values are scanned: the repaired points hold the empty value.
  if (ReplaceUnusableVoltageCurrent(d, listed.voltageCurrent)) {
    changed |= kChangedData;
    repairs |= kRepairVoltageCurrent;
  }
  changed |= ReplaceUnusableDataValues(s, sm, listed.data);
  if (!listed.data.kinds.empty()) repairs |= kRepairDataValues;
  // After the flags were compared: a result dropped here is named on its own.
  for (auto [r, smooth] : {std::pair{&s, false}, std::pair{&sm, true}})
    if (DropUnusableResults(*r, smooth, listed.results)) repairs |= kRepairUnusableResults;
  return repairs;
}

// The results of a record whose model or data a repair changed were computed
// for what the file held before: its synthetics and misfit, inversion and
// equivalence results are dropped. True when it had any.
bool DropChangedResults(SoundingRecord& r) {
  const bool had = HasResults(r);
  DropResultsAfterChange(r);
  return had;
}

// The frames that the graphs cannot take (GraphFrameFault for the use the
// document makes of each) replaced by zeroed records, which the open path lays
// out again; those that came from the file (FrameBitsOf) named as the message
// names them.
void ReplaceUnusableFrames(const SoundingRecord& s, const SoundingRecord& sm, DataGraphFrames& dataFrames,
                           ModelGraphFrames& modelFrames, unsigned framesRead,
                           std::vector<std::string>& listed) {
  const unsigned replaced = ClearUnusableFrames(s, sm, dataFrames, modelFrames);
  constexpr const char* kTags[] = {"DATAAXS1", "DATAAXS2", "MODLAXS1", "MODLAXS2"};
  for (unsigned k = 0; k < 4; ++k)
    if (replaced & framesRead & (1u << k)) listed.emplace_back(kTags[k]);
}

// The state and model header records lost from this file: skipped as a newer
// version or as shorter than their kind, or not found while the file holds the other header record of the
// same model (every file of the program writes both) or records that needed
// it. Their words are those of the new document the file is read over. Each is
// listed in `listed` in file order; the ShapeHeader bits of the records (S:
// kModelShape, SM: kSmoothShape) that lost one.
unsigned LostHeaderRecords(const Reader& rd, std::vector<std::string>& listed) {
  struct Pair {
    unsigned part;
    const char* state;
    const char* model;
  };
  bool stateLost[2], modelLost[2];
  const Pair pairs[] = {{kModelShape, "LAYRHEAD", "MODLHEAD"}, {kSmoothShape, "SMOOHEAD", "SMOOMODL"}};
  unsigned lostParts = 0;
  for (int k = 0; k < 2; ++k) {
    const unsigned b = pairs[k].part;
    const bool stateRead = (rd.stateRead & b) != 0, modelRead = (rd.shapesRead & b) != 0;
    stateLost[k] = !stateRead && (((rd.stateNewer | rd.stateShort) & b) != 0 || modelRead);
    modelLost[k] =
        !modelRead && (((rd.shapesNewer | rd.shapesShort | rd.shapesLacked) & b) != 0 || stateRead);
    if (stateLost[k] || modelLost[k]) lostParts |= b;
  }
  for (int k = 0; k < 2; ++k)
    if (stateLost[k]) listed.emplace_back(pairs[k].state);
  for (int k = 0; k < 2; ++k)
    if (modelLost[k]) listed.emplace_back(pairs[k].model);
  return lostParts;
}

// The segments read hold what DATAHEAD counts, each start within the points
// and after the one before.
bool SegmentsSound(const Reader& rd, const SoundingData& d) {
  if (rd.shiftsDamaged) return false;
  const std::int32_t counted = std::max(rd.headerShifts, 0);
  if (!rd.shiftsRead) return counted == 0;
  if (d.ShiftFactors.size() != counted || d.ShiftSegmentStarts.size() != counted) return false;
  return FirstUnsoundSegmentStart(d, counted) == 0;
}

// The records other than the headers that this file lost, after the header
// records LostHeaderRecords listed: the fixed records not read whole
// (missing, skipped as a newer version or shorter than their image), the
// segments (SHIFTS: of a length no whole entries fill, holding another count
// than DATAHEAD's, a start outside the points or out of order, or missing while
// DATAHEAD counts segments; the segments are dropped, and with them every
// result, computed with the shifts), and the results the state words claim
// that were not read (missing, skipped, of another length than the counts
// give). Each lost record's words are those of a new document.
void ListLostRecords(Reader& rd, SoundingRecord& s, SoundingRecord& sm, std::vector<std::string>& listed) {
  auto add = [&listed](const std::string& tag) {
    if (std::find(listed.begin(), listed.end(), tag) == listed.end()) listed.push_back(tag);
  };
  if (!(rd.fixedRead & kModelOnDataRead)) add("MODONDAT");
  if (!(rd.fixedRead & kControlRead)) add("INVRTPAR");
  constexpr const char* kFrames[] = {"DATAAXS1", "DATAAXS2", "MODLAXS1", "MODLAXS2"};
  for (unsigned k = 0; k < 4; ++k)
    if (!(rd.framesRead & (1u << k))) add(kFrames[k]);
  SoundingData& d = s.D;
  if (!SegmentsSound(rd, d)) {
    add("SHIFTS");
    rd.changed |= kChangedData;
    d.ShiftFactors.allocate(0);
    d.ShiftSegmentStarts.allocate(0);
  }
  d.H.ShiftCount = std::min(d.ShiftFactors.size(), d.ShiftSegmentStarts.size());
  CopyDataPartToSmooth(s, sm);
  for (const std::string& tag : rd.skipped) add(tag);
  // Results are claimed by the state words this file gave, not by those of
  // the document it was read over.
  if (rd.stateRead & kModelShape) ListMissingResults(s, false, rd.arraysRead, listed);
  if (rd.stateRead & kSmoothShape) ListMissingResults(sm, true, rd.arraysRead, listed);
}

void ReportRepairs(unsigned repairs, const RepairedValues& listed) {
  std::string text = "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:";
  if (repairs & kRepairNegativeCounts) text += std::string(kCrLf) + "NEGATIVE COUNTS SET TO 0";
  if (repairs & kRepairCountsCut) text += std::string(kCrLf) + "COUNTS CUT TO THE ARRAYS THAT WERE READ";
  if (repairs & kRepairRecordLengths) {
    text += std::string(kCrLf) + "RECORDS CUT OR FILLED WITH 0 TO FIT THEIR COUNTS:";
    for (const CollectedMessages& k : listed.records.kinds) text += kCrLf + CollectedMessageText(k);
  }
  if (repairs & kRepairLostHeaders) {
    text += std::string(kCrLf) + "RECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A NEW DOCUMENT:";
    for (const std::string& tag : listed.lost) text += kCrLf + tag;
  }
  if (repairs & kRepairMissingRecords) {
    text += std::string(kCrLf) + "MISSING RECORDS, THEIR VALUES SET TO 0:";
    for (const std::string& tag : listed.missing) text += kCrLf + tag;
  }
  if (repairs & kRepairLayerCountUnbacked) {
    text += std::string(kCrLf) + "LAYER COUNTS THEIR PARAMETERS CANNOT HOLD, CUT TO FIT:";
    for (const std::string& tag : listed.unbacked) text += kCrLf + tag;
  }
  if (repairs & kRepairFlagsCleared)
    text += std::string(kCrLf) + "RESULTS THAT DO NOT FIT THE MODEL MARKED INVALID";
  if (repairs & kRepairModelValues) text += std::string(kCrLf) + "NAN OR INFINITE MODEL VALUES SET TO 10.0";
  if (repairs & kRepairHeaderValues) {
    text += std::string(kCrLf) + "NAN OR INFINITE HEADER VALUES SET TO 0:";
    for (const CollectedMessages& k : listed.header.kinds) text += kCrLf + CollectedMessageText(k);
  }
  if (repairs & kRepairShiftFactors) {
    text += std::string(kCrLf) + "NAN OR INFINITE SHIFT FACTORS SET TO 1.0:";
    for (const CollectedMessages& k : listed.shifts.kinds) text += kCrLf + CollectedMessageText(k);
  }
  if (repairs & kRepairInversionControls) {
    text += std::string(kCrLf) + "NAN OR INFINITE INVERSION CONTROLS SET TO THEIR DEFAULTS:";
    for (const std::string& name : listed.controls) text += kCrLf + name;
  }
  if (repairs & kRepairVoltageCurrent) {
    text += std::string(kCrLf) +
            "NAN OR INFINITE VOLTAGE, CURRENT OR V/I: VOLTAGE, CURRENT AND APPARENT RESISTIVITY SET EMPTY, "
            "THEIR POINTS MASKED:";
    for (const CollectedMessages& k : listed.voltageCurrent.kinds) text += kCrLf + CollectedMessageText(k);
  }
  if (repairs & kRepairDataValues) {
    text += std::string(kCrLf) + "NAN OR INFINITE DATA VALUES SET EMPTY, THEIR POINTS MASKED:";
    for (const CollectedMessages& k : listed.data.kinds) text += kCrLf + CollectedMessageText(k);
  }
  if (repairs & kRepairUnusableResults) {
    text += std::string(kCrLf) + "NAN OR INFINITE RESULTS DROPPED:";
    for (const std::string& name : listed.results) text += kCrLf + name;
  }
  if (repairs & kRepairFrames) {
    text += std::string(kCrLf) + "GRAPH FRAMES THAT CANNOT BE DRAWN LAID OUT AGAIN:";
    for (const std::string& tag : listed.frames) text += kCrLf + tag;
  }
  if (repairs & kRepairLayeredResults)
    text += std::string(kCrLf) + "RESULTS OF THE LAYERED MODEL DROPPED: COMPUTED BEFORE THE REPAIR";
  if (repairs & kRepairSmoothResults)
    text += std::string(kCrLf) + "RESULTS OF THE SMOOTH MODEL DROPPED: COMPUTED BEFORE THE REPAIR";
  InfoMessage(text);
}

int ReadRecords(Reader& rd, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                ModelGraphFrames& modelFrames, InversionControl& control, Logical& modelOnData,
                SoundingNameText& lastFileName, MaxMinFixedRecord& maxMinFixed) {
  for (;;) {
    // The 20-byte header in one read: the tag, the version, a reserved word and L.
    std::uint8_t recordHeader[kRecordHeaderBytes];
    const int missing = ReadBytes(rd.handle, recordHeader, kRecordHeaderBytes);
    // A header cut short names its tag when the tag itself was read.
    if (missing <= kRecordHeaderBytes - 8) std::memcpy(rd.tag.data(), recordHeader, 8);
    if (missing != 0) return rd.ReadFailed();
    const std::uint8_t* words = recordHeader + 8;
    rd.version = GetInt32(words);
    rd.length = GetInt32(words + 8);

    const RecordTag& t = rd.tag;
    if (t == "ENDFILE") {  // its payload, if any, is never read
      // Only a file that gave the sounding's header makes a document.
      if (!(rd.shapesRead & kDataShape)) {
        if (rd.shapesNewer & kDataShape) return rd.NewerVersion(kDataShape);
        return rd.Refused("FILE HOLDS NO SOUNDING HEADER (DATAHEAD)", kProjectNoSoundingHeader);
      }
      lastFileName = s.D.H.SoundingName;
      return kProjectReadComplete;
    }
    // A negative length would move backwards and read the same records again.
    if (rd.length < 0) return rd.ReadFailed();
    if (t == "DATAHEAD") {
      s.D.H.ShiftReference = 1;
      s.D.H.ShiftTarget = 2;
    }

    // An array goes only into the shape this file's own header gave it: a
    // record whose header this reader could not read (a newer version) needs
    // the newer program; one that comes before its header is skipped.
    if (const unsigned header = ShapeHeaderOf(t); header != kNoShapeHeader && !(rd.shapesRead & header)) {
      if (rd.shapesNewer & header) return rd.NewerVersion(header);
      CollectMessage(rd.messages, kBeforeHeaderKind,
                     "SKIPPING " + ShownTag(t) + ": NO " + ShapeHeaderTag(header) + " BEFORE IT");
      rd.shapesLacked |= header;
      if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
      continue;
    }

    int st;
    if (IsHeaderRecord(t)) {
      if (rd.version != 1) {
        CollectMessage(rd.messages, kNewVersionKind, "SKIPPING NEW VERSION: " + t.str());
        rd.shapesNewer |= ShapeBitOfHeader(t);
        if (t == "LAYRHEAD" || t == "SMOOHEAD") rd.stateNewer |= t == "LAYRHEAD" ? kModelShape : kSmoothShape;
        if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
        continue;
      }
      if (rd.length < HeaderBytesOf(t)) {
        // No sounding can be made whole without its header.
        if (t == "DATAHEAD")
          return rd.Refused("FILE HOLDS A DAMAGED SOUNDING HEADER (DATAHEAD)", kProjectNoSoundingHeader);
        rd.shapesShort |= ShapeBitOfHeader(t);
        if (t == "LAYRHEAD" || t == "SMOOHEAD") rd.stateShort |= t == "LAYRHEAD" ? kModelShape : kSmoothShape;
        if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
        continue;
      }
      st = ReadHeaderRecord(rd, s, sm);
      if (st == kRecordRead && t == "DATAHEAD") rd.headerShifts = s.D.H.ShiftCount;
      if (st == kRecordRead && (t == "LAYRHEAD" || t == "SMOOHEAD"))
        rd.stateRead |= t == "LAYRHEAD" ? kModelShape : kSmoothShape;
      if (st == kRecordRead && ShapeBitOfHeader(t) != 0) {
        rd.shapesRead |= ShapeBitOfHeader(t);
        ForgetRecordsOf(ShapeBitOfHeader(t), rd.arraysRead);
      }
    } else if (rd.version > KnownVersion(t) &&
               (IsFixedRecord(t) || IsInPlaceArrayTag(t, s) || t == "SHIFTS" || IsResultTag(t))) {
      // Not read: the document keeps a new document's words, and the record is
      // named among those not found.
      CollectMessage(rd.messages, kNewVersionKind, "SKIPPING NEW VERSION: " + t.str());
      if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
      continue;
    } else if (IsFixedRecord(t)) {
      st = ReadFixedRecord(rd, dataFrames, modelFrames, control, modelOnData);
      if (st == kImageShort) {
        rd.skipped.push_back(t.trimmed());
        continue;
      }
      if (st == kRecordRead) {
        rd.framesRead |= FrameBitsOf(t);
        rd.fixedRead |= t == "MODONDAT" ? kModelOnDataRead : t == "INVRTPAR" ? kControlRead : 0u;
      }
    } else if (IsInPlaceArrayTag(t, s)) {
      // Every array record of a sound file holds exactly what its header's counts give.
      if (const std::int64_t bytes = 4 * InPlaceRecordElements(t, s, sm); rd.length != bytes) {
        rd.repairs |= kRepairRecordLengths;
        rd.changed |= ChangedPartOf(t);
        CollectMessage(rd.listed.records, kRecordLengthKind,
                       t.trimmed() + " HAS " + std::to_string(rd.length) + " BYTES, THE COUNTS GIVE " +
                           std::to_string(bytes));
      }
      st = ReadArrayRecord(rd.Current(), s, sm, maxMinFixed);
      if (st == kRecordRead) rd.arraysRead.push_back(t.trimmed());
    } else if (t == "SHIFTS") {
      // Each segment is a factor and a start: a length of no whole entries
      // would read the starts from the factors' bytes.
      if (rd.length % 8 != 0) {
        rd.shiftsDamaged = true;
        if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
        continue;
      }
      st = ReadShiftRecord(rd.Current(), s, sm);
      if (st == kRecordRead) rd.shiftsRead = true;
    } else if (IsResultTag(t)) {
      // A result of another length than its model's counts give belongs to another model.
      if (const std::int64_t bytes = 4 * ResultElements(t, s, sm);
          (rd.shapesRead & ResultHeaderOf(t)) && rd.length != bytes) {
        rd.skipped.push_back(t.trimmed());
        if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
        continue;
      }
      st = ReadResultRecord(rd.Current(), s, sm);
      if (st == kRecordRead) rd.arraysRead.push_back(t.trimmed());
    } else {
      CollectMessage(
          rd.messages, kUnknownRecordKind,
          "DON'T KNOW HOW TO READ " + ShownTag(t) + " LAST SUCCESSFUL READ WAS " + ShownTag(rd.lastGood));
      if (SkipPayload(rd.handle, rd.length) != 0) return rd.ReadFailed();
      continue;
    }
    if (st == kRecordReadFailed) return rd.ReadFailed();
    if (st == kRecordAllocFailed) return rd.AllocationFailed();
    rd.lastGood = t;
  }
}

}  // namespace

int ReadProjectFile(int handle, SoundingRecord& s, SoundingRecord& sm, DataGraphFrames& dataFrames,
                    ModelGraphFrames& modelFrames, InversionControl& control, Logical& modelOnData,
                    std::string_view fileName, SoundingNameText& lastFileName,
                    MaxMinFixedRecord& maxMinFixed) {
  Reader rd;
  rd.handle = handle;
  rd.budget = AllocationBudget(handle);
  rd.fileName = fileName;
  rd.fileName.resize(std::max<std::size_t>(rd.fileName.size(), 256), ' ');

  char start[8];
  if (ReadBytes(handle, start, 8) != 0) return rd.ReadFailed();
  const std::string_view first(start, 8);
  if (first != kProjectMagic && first != kOldProjectMagic) {
    if (SeekAbsolute(handle, 0) != 0) return rd.ReadFailed();
    if (first != kOldFirstRecordTag)
      return rd.Refused("File is not Vostrane Resistivity file", kProjectNotAProjectFile);
  }

  // The shift arrays hold only what a SHIFTS record of this file brings.
  s.D.ShiftFactors.allocate(0);
  s.D.ShiftSegmentStarts.allocate(0);
  s.D.H.ShiftCount = 0;

  const int st =
      ReadRecords(rd, s, sm, dataFrames, modelFrames, control, modelOnData, lastFileName, maxMinFixed);
  // A record that lost its model or its state words holds no result this file
  // backs: its results are dropped before the consistency pass, which would
  // only find them not to fit.
  unsigned repairs = rd.repairs;
  const unsigned lostParts = LostHeaderRecords(rd, rd.listed.lost);
  if ((lostParts & kModelShape) && DropChangedResults(s)) repairs |= kRepairLayeredResults;
  if ((lostParts & kSmoothShape) && DropChangedResults(sm)) repairs |= kRepairSmoothResults;
  ListLostRecords(rd, s, sm, rd.listed.lost);
  if (!rd.listed.lost.empty()) repairs |= kRepairLostHeaders;
  repairs |= KeepDocumentConsistent(s, sm, rd.stateRead, lostParts, rd.shapesRead, rd.arraysRead, rd.listed,
                                    rd.changed);
  ReplaceUnusableInversionControls(control, rd.listed.controls);
  if (!rd.listed.controls.empty()) repairs |= kRepairInversionControls;
  if (st != kProjectReadComplete) return st;
  // A document the program could not save and read back whole would cost the
  // user every change made to it: what the repairs could not make whole is refused.
  if (s.D.H.PointCount < 1) return rd.Refused("FILE HOLDS A SOUNDING OF NO POINTS", kProjectUnusableSounding);
  // No value column: nothing to fit, and voltages and currents a file cannot keep.
  if (s.D.H.ValueCount < 1) return rd.Refused("FILE HOLDS A SOUNDING OF NO VALUES", kProjectUnusableSounding);
  if (const std::string broken = DocumentInconsistency(s, sm); !broken.empty())
    return rd.Refused("FILE HOLDS AN INCONSISTENT SOUNDING (" + broken + ")", kProjectUnusableSounding);
  // The fixed parameters follow the first point as the document holds it
  // (a TIME record cut, filled or repaired changed it).
  TakeMaxMinFixedParameters(s, maxMinFixed);
  if (rd.changed & (kChangedData | kChangedLayered))
    if (DropChangedResults(s)) repairs |= kRepairLayeredResults;
  if (rd.changed & (kChangedData | kChangedSmooth))
    if (DropChangedResults(sm)) repairs |= kRepairSmoothResults;
  ReplaceUnusableFrames(s, sm, dataFrames, modelFrames, rd.framesRead, rd.listed.frames);
  if (!rd.listed.frames.empty()) repairs |= kRepairFrames;
  ShowCollectedMessages(rd.messages);
  if (repairs == 0) return st;
  ReportRepairs(repairs, rd.listed);
  // The document no longer matches its file, though it is what was opened.
  s.Saved = false;
  return kProjectReadRepaired;
}
