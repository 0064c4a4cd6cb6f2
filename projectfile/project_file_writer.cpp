#include "projectfile/project_file_writer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/byte_image.h"
#include "core/byte_image_sinks.h"
#include "core/file_error_words.h"
#include "core/finite_results.h"
#include "core/fortran_format.h"
#include "core/ui/messages.h"
#include "graphs/graph_frame_image.h"
#include "projectfile/binary_file.h"
#include "projectfile/project_file_format.h"
#include "projectfile/project_file_state.h"

namespace {

// Where the records go: the file of a handle, or memory (what a file would
// hold of the document, to compare with what it held at the last save).
struct RecordSink {
  virtual ~RecordSink() = default;
  // Transfer results as binary_file.h gives them: 0 when complete.
  virtual int Bytes(const void* src, int count) = 0;
  // The 20-byte record header: the tag, then the three integers.
  virtual int Header(const RecordTag& tag, std::int32_t first, std::int32_t second, std::int32_t third) {
    std::uint8_t h[20];
    std::memcpy(h, tag.data(), 8);
    PutInt32(h + 8, first);
    PutInt32(h + 12, second);
    PutInt32(h + 16, third);
    return Bytes(h, 20);
  }
  // Document content only: no view records (the model-on-data choice, the
  // graph frames), the Saved words as FALSE, and a record that its array cannot
  // fill is marked and passed, not a failure.
  bool content = false;
};

struct FileSink final : RecordSink {
  int handle = -1;
  int Bytes(const void* src, int count) override { return WriteBytes(handle, src, count); }
  int Header(const RecordTag& tag, std::int32_t first, std::int32_t second, std::int32_t third) override {
    return WriteRecordHeader(handle, tag, first, second, third);
  }
};

struct Writer {
  RecordSink& out;
  int result = 0;  // the first incomplete transfer's result; 0 while all went well

  explicit Writer(RecordSink& sink) : out(sink) {}

  // One record: the 20-byte header, then length bytes from src, of which
  // available bytes exist.
  void Record(const char* tag, std::int64_t length, const void* src, std::int64_t available,
              int version = 1) {
    if (result != 0) return;
    if (length > std::numeric_limits<std::int32_t>::max()) {
      result = std::numeric_limits<std::int32_t>::max();
      return;
    }
    result = out.Header(RecordTag(tag), version, 0, static_cast<std::int32_t>(length));
    if (result != 0 || length == 0) return;
    if (available < length) {
      if (out.content) {
        // The bytes there are, then where they end: never equal to a whole record.
        const std::int64_t there = std::max<std::int64_t>(available, 0);
        if (there > 0) out.Bytes(src, static_cast<int>(there));
        out.Header(RecordTag("SHORT"), static_cast<std::int32_t>(there), 0, 0);
        return;
      }
      result = static_cast<int>(length);  // nothing of the payload transferred
      return;
    }
    result = out.Bytes(src, static_cast<int>(length));
  }
  void Image(const char* tag, const std::uint8_t* image, int bytes, int version = 1) {
    Record(tag, bytes, image, bytes, version);
  }
  // The first `elements` elements of an array, from its element `first` (1-based).
  template <typename T>
  void Array(const char* tag, std::int64_t elements, const FArray<T>& a, std::int64_t first = 1) {
    const std::int64_t available = std::max<std::int64_t>(0, a.size() - (first - 1));
    const T* src = available > 0 ? a.data() + (first - 1) : nullptr;
    Record(tag, 4 * elements, src, 4 * available);
  }
};

constexpr int kSavedWordByte = 28;  // Saved among the state words (PackStateWords)

std::int64_t Count(std::int32_t v) { return std::max<std::int32_t>(v, 0); }

void WriteModelRecords(Writer& w, const SoundingRecord& r, bool smooth) {
  const std::int64_t n = Count(r.M.ParameterCount);
  w.Array(smooth ? "SM%M%PAR" : "S%M%PAR", n, r.M.PAR);
  w.Array(smooth ? "SM%M%PRU" : "S%M%PARU", n, r.M.PARU);
  w.Array(smooth ? "SM%M%PRD" : "S%M%PARD", n, r.M.PARD);
  w.Array(smooth ? "SM%M%LMT" : "S%M%LMTP", n, r.M.LMTP);
  w.Array(smooth ? "SM%M%LFX" : "S%M%LFIX", n, r.M.LFIX);
}

void WriteResultRecords(Writer& w, const SoundingRecord& r, bool smooth) {
  const std::int64_t n = Count(r.M.ParameterCount), layers = Count(r.M.LayerCount);
  if (static_cast<bool>(r.InversionValid))
    w.Array(smooth ? "SM%RESLV" : "S%RESOLV", n * (n + 1) / 2, r.RESOLV);
  if (static_cast<bool>(r.EquivalenceValid)) {
    w.Array(smooth ? "SM%EQUVA" : "S%EQUIVA", 2 * n * n, r.EQUIVA);
    w.Array(smooth ? "SM%PARMN" : "S%PARMIN", n, r.PARMIN);
    w.Array(smooth ? "SM%PARMX" : "S%PARMAX", n, r.PARMAX);
    w.Array(smooth ? "SM%ERER" : "S%ERER", 2 * n, r.ERER);
    w.Array(smooth ? "SM%ZNMIN" : "S%ZNMIN", layers, r.ZNMIN);
    w.Array(smooth ? "SM%ZNMAX" : "S%ZNMAX", layers, r.ZNMAX);
  }
}

}  // namespace

std::string FirstNonFiniteFrameWord(const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames) {
  // Every frame word before IntervalsX (byte 80) is a REAL.
  const std::pair<const char*, const GraphFrame*> frames[] = {{"DATAAXS1", &dataFrames[0]},
                                                              {"DATAAXS2", &dataFrames[1]},
                                                              {"MODLAXS1", &modelFrames[0]},
                                                              {"MODLAXS2", &modelFrames[1]}};
  for (const auto& [tag, frame] : frames) {
    std::uint8_t image[kGraphFrameBytes];
    PackGraphFrame(*frame, image);
    for (int at = 0; at < 80; at += 4)
      if (!std::isfinite(GetReal(image + at))) return tag;
  }
  return {};
}

std::string FirstNonFiniteSavedWord(const SoundingRecord& s, const SoundingRecord& sm,
                                    const InversionControl& control) {
  if (std::string found = FirstNonFiniteHeaderWord(s.D.H); !found.empty()) return found;
  if (!std::isfinite(control.ImprovementRatio)) return "INVRTPAR IMPROVEMENT RATIO";
  if (!std::isfinite(control.MinimumPercentMisfit)) return "INVRTPAR MINIMUM PERCENT MISFIT";
  if (std::string found = FirstNonFiniteDataWord(s.D); !found.empty()) return found;
  if (std::string found = FirstNonFiniteRecordWord(s, false); !found.empty()) return found;
  return FirstNonFiniteRecordWord(sm, true);
}

namespace {

// Every record of the file in catalogue order, up to ENDFILE (not written):
// the frames and modelOnData are not read for a content sink.
void PutRecords(Writer& w, const SoundingRecord& s, const SoundingRecord& sm,
                const DataGraphFrames* dataFrames, const ModelGraphFrames* modelFrames,
                const InversionControl& control, Logical modelOnData) {
  const bool content = w.out.content;
  w.result = w.out.Bytes(kProjectMagic, 8);

  const SoundingData& d = s.D;
  const SoundingDataHeader& h = d.H;
  const std::int64_t p = Count(h.PointCount), v = Count(h.ValueCount), rows = Count(h.AbscissaRows);
  const std::int64_t sweeps = Count(h.SweepCount), shifts = Count(h.ShiftCount);

  std::uint8_t image[kDataHeaderBytes];
  PackDataHeader(h, image);
  w.Image("DATAHEAD", image, kDataHeaderBytes);
  // The Saved words say whether the document matches its file: not content.
  PackStateWords(s, image);
  if (content) PutLogical(image + kSavedWordByte, false);
  w.Image("LAYRHEAD", image, kStateWordsBytes);
  PackStateWords(sm, image);
  if (content) PutLogical(image + kSavedWordByte, false);
  w.Image("SMOOHEAD", image, kStateWordsBytes);
  PackModelHeader(s.M, image);
  w.Image("MODLHEAD", image, kModelHeaderBytes);
  PackModelHeader(sm.M, image);
  w.Image("SMOOMODL", image, kModelHeaderBytes);
  // The view (the model-on-data choice, the graph frames) is not content.
  if (!content) {
    PutLogical(image, modelOnData);
    w.Image("MODONDAT", image, kModelOnDataBytes);
  }
  PackInversionControl(control, image);
  w.Image("INVRTPAR", image, kInversionControlBytes);
  if (!content) {
    PackGraphFrame((*dataFrames)[0], image);
    w.Image("DATAAXS1", image, kGraphFrameBytes);
    PackGraphFrame((*dataFrames)[1], image);
    w.Image("DATAAXS2", image, kGraphFrameBytes);
    PackGraphFrame((*modelFrames)[0], image);
    w.Image("MODLAXS1", image, kGraphFrameBytes);
    PackGraphFrame((*modelFrames)[1], image);
    w.Image("MODLAXS2", image, kGraphFrameBytes, kSecondModelFrameVersion);
  }

  w.Array("LOGDAT", v, d.LOGDAT);
  w.Array("KCALC", sweeps, d.KCALC);
  w.Array("NSET", sweeps, d.NSET);
  w.Array("AMPS", sweeps, d.AMPS);
  w.Array("NTURNS", sweeps, d.NTURNS);
  w.Array("RAMP", sweeps, d.RAMP);
  w.Array("FREQ", sweeps, d.FREQ);
  w.Array("AREA", sweeps, d.AREA);
  w.Array("TSHIFT", sweeps, d.TSHIFT);
  w.Array("TIME", p * rows, d.TIME);
  w.Array("VOLTS", p * v, d.VOLTS);
  if (static_cast<bool>(h.VoltageCurrentData)) {
    // Voltages from VOLTS(1, 2), currents from VOLTS(1, 3), P x V values each.
    const std::int64_t column = d.VOLTS.extent1();
    w.Array("VOLTAGE", p * v, d.VOLTS, column + 1);
    w.Array("CURRENT", p * v, d.VOLTS, 2 * column + 1);
  }
  if (shifts > 0 && w.result == 0) {
    // One header, then the factors and the segment starts in two transfers.
    if (d.ShiftFactors.size() < shifts || d.ShiftSegmentStarts.size() < shifts) {
      w.Record("SHIFTS", 8 * shifts, nullptr, 0);
    } else {
      w.result = w.out.Header(RecordTag("SHIFTS"), 1, 0, static_cast<std::int32_t>(8 * shifts));
      if (w.result == 0) w.result = w.out.Bytes(d.ShiftFactors.data(), static_cast<int>(4 * shifts));
      if (w.result == 0) w.result = w.out.Bytes(d.ShiftSegmentStarts.data(), static_cast<int>(4 * shifts));
    }
  }
  w.Array("LMASK", p * v, d.LMASK);
  w.Array("UVOLTS", p * v, d.UVOLTS);
  w.Array("S%SVOLT", p * v, s.SVOLT);
  WriteModelRecords(w, s, false);
  WriteResultRecords(w, s, false);
  if (sm.M.ParameterCount > 0) {
    w.Array("SM%SVOLT", Count(sm.D.H.PointCount) * v, sm.SVOLT);
    WriteModelRecords(w, sm, true);
    WriteResultRecords(w, sm, true);
  }
}

// Appends what it is given.
struct ImageSink final : RecordSink {
  ByteImageAppend append;
  explicit ImageSink(std::vector<std::uint8_t>& to) : append{to} { content = true; }
  int Bytes(const void* src, int count) override {
    if (count > 0) append(src, static_cast<std::size_t>(count));
    return 0;
  }
};

// Compares what it is given with an image, in order, copying nothing.
struct CompareSink final : RecordSink {
  ByteImageCompare compare;
  explicit CompareSink(const std::vector<std::uint8_t>& with) : compare{with} { content = true; }
  int Bytes(const void* src, int count) override {
    if (count > 0) compare(src, static_cast<std::size_t>(count));
    return 0;
  }
};

}  // namespace

void ProjectContentImage(const SoundingRecord& s, const SoundingRecord& sm, const InversionControl& control,
                         std::vector<std::uint8_t>& image) {
  image.clear();
  ImageSink sink(image);
  Writer w(sink);
  PutRecords(w, s, sm, nullptr, nullptr, control, false);
}

bool SameProjectContent(const std::vector<std::uint8_t>& image, const SoundingRecord& s,
                        const SoundingRecord& sm, const InversionControl& control) {
  CompareSink sink(image);
  Writer w(sink);
  PutRecords(w, s, sm, nullptr, nullptr, control, false);
  return sink.compare.Whole();
}

int WriteProjectFile(int handle, SoundingRecord& s, const SoundingRecord& sm,
                     const DataGraphFrames& dataFrames, const ModelGraphFrames& modelFrames,
                     const InversionControl& control, Logical modelOnData, SoundingNameText& lastFileName) {
  FileSink sink;
  sink.handle = handle;
  Writer w(sink);
  errno = 0;  // what the system gives as the reason of a failed transfer
  PutRecords(w, s, sm, &dataFrames, &modelFrames, control, modelOnData);
  w.Record("ENDFILE", 0, nullptr, 0);

  if (w.result != 0) {
    const int error = errno;
    std::int64_t position = 0;
    SeekRelative(handle, 0, position);
    std::string text = "WRITE ERROR AT BYTE " + FormatI(position, 8) + ": " + FormatI(w.result, 8);
    // The reason in words (a full disk, a folder that cannot be written), with the file.
    if (error != 0) text += "\r\n" + CannotWriteText(ProjectFileNameText, error);
    InfoMessage(text);
    return w.result;
  }
  s.Saved = true;
  lastFileName = s.D.H.SoundingName;
  return 0;
}
