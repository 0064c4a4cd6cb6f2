#pragma once
// Shared fixtures of the project-file tests: a document (S, SM, frames,
// inversion settings), a private working folder, hand-built file images and
// the kit's scripted message boxes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/sounding_record.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame.h"
#include "graphs/graph_frame_image.h"
#include "inversion/inversion_control.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "projectfile/binary_file.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_file_format.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

using Bytes = std::vector<std::uint8_t>;

// A frame the graphs can draw as a data or a model panel (a reader lays out
// again one they cannot): log axes of two decades, x from (1, 7) to the
// right, y downwards.
inline GraphFrame DrawableFrame() {
  GraphFrame f;
  f.OriginX = 1.0f;
  f.OriginY = 7.0f;
  f.LengthX = 1.0f;
  f.LengthY = -1.0f;
  f.IntervalsX = f.IntervalsY = 2;
  f.LogX = f.LogY = true;
  return f;
}

struct Document {
  SoundingRecord S, SM;
  DataGraphFrames dataFrames{DrawableFrame(), DrawableFrame()};
  ModelGraphFrames modelFrames{DrawableFrame(), DrawableFrame()};
  InversionControl control;
  Logical modelOnData;
  SoundingNameText lastFileName{"untouched"};
  ProjectFilePaths paths{"", "untouched"};
  MaxMinFixedRecord maxMinFixed;  // the reader's scratch copy of the MaxMin fixed parameters
};

inline Bytes ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}
inline void WriteAll(const std::string& path, const Bytes& b) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Little-endian pieces of hand-built images.
inline void AppendInt(Bytes& b, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<std::uint8_t>(u >> (8 * k)));
}
inline void AppendReal(Bytes& b, float v) {
  std::uint32_t u;
  std::memcpy(&u, &v, 4);
  AppendInt(b, static_cast<std::int32_t>(u));
}
inline void AppendText(Bytes& b, std::string_view s, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(i < s.size() ? s[i] : ' '));
}
inline std::int32_t IntAt(const Bytes& b, std::size_t at) {
  std::uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= static_cast<std::uint32_t>(b.at(at + k)) << (8 * k);
  return static_cast<std::int32_t>(u);
}
inline void PutIntAt(Bytes& b, std::size_t at, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k) b.at(at + k) = static_cast<std::uint8_t>(u >> (8 * k));
}

// A file image built record by record.
struct FileImage {
  Bytes bytes;
  FileImage& Magic(std::string_view m = "ZOLT    ") {
    AppendText(bytes, m, 8);
    return *this;
  }
  // Header with a stated length, then the payload as given.
  FileImage& Raw(std::string_view tag, std::int32_t version, std::int32_t length, const Bytes& payload = {}) {
    AppendText(bytes, tag, 8);
    AppendInt(bytes, version);
    AppendInt(bytes, 0);
    AppendInt(bytes, length);
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return *this;
  }
  FileImage& Record(std::string_view tag, const Bytes& payload, std::int32_t version = 1) {
    return Raw(tag, version, static_cast<std::int32_t>(payload.size()), payload);
  }
  FileImage& Reals(std::string_view tag, std::initializer_list<float> values) {
    Bytes p;
    for (float v : values) AppendReal(p, v);
    return Record(tag, p);
  }
  FileImage& Ints(std::string_view tag, std::initializer_list<std::int32_t> values) {
    Bytes p;
    for (std::int32_t v : values) AppendInt(p, v);
    return Record(tag, p);
  }
  FileImage& End() { return Raw("ENDFILE", 1, 0); }

  // Model on data false and a new document's inversion settings.
  FileImage& Settings() {
    Bytes control(kInversionControlBytes);
    PackInversionControl(InversionControl{}, control.data());
    return Ints("MODONDAT", {0}).Record("INVRTPAR", control);
  }
  // The view and inversion records every file of the program holds: model on
  // data false, a new document's inversion settings, four drawable frames.
  FileImage& View() {
    Bytes frame(kGraphFrameBytes);
    PackGraphFrame(DrawableFrame(), frame.data());
    Settings().Record("DATAAXS1", frame).Record("DATAAXS2", frame).Record("MODLAXS1", frame);
    return Record("MODLAXS2", frame, kSecondModelFrameVersion);
  }
  // The data arrays every file of the program holds for a sounding of V
  // values, P points, R abscissa rows and W sweeps, zeros but NSET (each
  // sweep ends at the last point) and NTURNS (coils of one turn); those in
  // `except` are left to the test.
  FileImage& DataArrays(int v, int p, int r, int w, std::initializer_list<std::string_view> except = {}) {
    auto put = [&](std::string_view tag, int n, std::int32_t value = 0) {
      for (std::string_view e : except)
        if (e == tag) return;
      Bytes b;
      for (int k = 0; k < n; ++k) AppendInt(b, value);
      Record(tag, b);
    };
    put("LOGDAT", v);
    for (const char* tag : {"KCALC", "NSET", "AMPS", "NTURNS", "RAMP", "FREQ", "AREA", "TSHIFT"})
      put(tag, w, std::string_view(tag) == "NSET" ? p : std::string_view(tag) == "NTURNS" ? 1 : 0);
    put("TIME", p * r);
    for (const char* tag : {"VOLTS", "LMASK", "UVOLTS"}) put(tag, p * v);
    return *this;
  }
  // The records of a layered (S%) or smooth (SM%) model of N parameters over
  // P x V synthetics, zeros but the parameters (10).
  FileImage& ModelArrays(bool smooth, int n, int pv) {
    Bytes synthetics(static_cast<std::size_t>(4 * pv), 0), flags(static_cast<std::size_t>(4 * n), 0), values;
    for (int k = 0; k < n; ++k) AppendReal(values, 10.0f);
    Record(smooth ? "SM%SVOLT" : "S%SVOLT", synthetics);
    Record(smooth ? "SM%M%PAR" : "S%M%PAR", values).Record(smooth ? "SM%M%PRU" : "S%M%PARU", values);
    Record(smooth ? "SM%M%PRD" : "S%M%PARD", values).Record(smooth ? "SM%M%LMT" : "S%M%LMTP", flags);
    return Record(smooth ? "SM%M%LFX" : "S%M%LFIX", flags);
  }
};

// A data header image with the counts that shape the arrays.
inline Bytes DataHeaderImage(std::string_view name, std::string_view type, std::int32_t values,
                             std::int32_t points, std::int32_t rows, std::int32_t sweeps,
                             bool voltageCurrent = false, std::int32_t shifts = 0) {
  SoundingDataHeader h;
  h.SoundingName = name;
  h.DataType = type;
  h.ValueCount = values;
  h.PointCount = points;
  h.AbscissaRows = rows;
  h.SweepCount = sweeps;
  h.VoltageCurrentData = voltageCurrent;
  h.ShiftCount = shifts;
  h.FrameCount = 1;
  h.ShiftReference = 1;
  h.ShiftTarget = 2;
  Bytes b(kDataHeaderBytes);
  PackDataHeader(h, b.data());
  return b;
}
inline Bytes ModelHeaderImage(std::int32_t layers, std::int32_t valuesPerLayer, std::int32_t parameters) {
  Bytes b;
  AppendInt(b, layers);
  AppendInt(b, valuesPerLayer);
  AppendInt(b, parameters);
  for (int k = 0; k < 5; ++k) AppendInt(b, 0);
  return b;
}

// Records S's counts against its arrays (the reader's promise).
inline void ExpectConsistent(const SoundingRecord& s, const SoundingRecord& sm) {
  const SoundingDataHeader& h = s.D.H;
  const int m = static_cast<bool>(h.VoltageCurrentData) ? h.ValueCount + 2 : h.ValueCount;
  EXPECT_GE(h.PointCount, 0);
  EXPECT_EQ(s.D.TIME.extent1(), h.PointCount);
  EXPECT_EQ(s.D.TIME.extent2(), h.AbscissaRows);
  EXPECT_EQ(s.D.VOLTS.extent2(), m);
  EXPECT_EQ(s.D.LMASK.extent2(), h.ValueCount);
  EXPECT_EQ(s.D.LOGDAT.size(), h.ValueCount);
  EXPECT_GE(s.D.NSET.size(), h.SweepCount);
  EXPECT_GE(s.D.KCALC.size(), h.SweepCount);
  EXPECT_EQ(s.SVOLT.extent1(), h.PointCount);
  EXPECT_EQ(s.SVOLT.extent2(), h.ValueCount);
  EXPECT_EQ(s.D.ShiftFactors.size(), h.ShiftCount);
  EXPECT_GE(h.FrameCount, 1);
  EXPECT_LE(h.FrameCount, 2);
  for (int k = 1; k <= s.D.NSET.size(); ++k) EXPECT_LE(s.D.NSET(k), h.PointCount);
  for (const SoundingRecord* r : {&s, &sm}) {
    const LayerModel& mo = r->M;
    EXPECT_EQ(mo.PAR.size(), mo.ParameterCount);
    EXPECT_EQ(mo.LFIX.size(), mo.ParameterCount);
    EXPECT_LE(mo.ValuesPerLayer * mo.LayerCount + mo.LayerCount - 1, mo.ParameterCount);
    EXPECT_EQ(r->D.H.PointCount, h.PointCount);
  }
  EXPECT_TRUE(sm.D.TIME.sharesStorageWith(s.D.TIME) || s.D.TIME.empty());
}

// The shapes the reader gives the document, checked strictly: every array
// extent equals what the counts say (TIME (P, R); VOLTS (P, m); UVOLTS (P, V);
// LMASK, SVOLT of S and SM (P, V); LOGDAT V; the per-sweep arrays W; the
// shift arrays ShiftCount; the model arrays ParameterCount), the
// counts lie in their ranges, results claimed valid are there, and SM's data
// part is a view of S's. "" when all holds, else the first mismatch found.
std::string CountsMismatch(const SoundingRecord& s, const SoundingRecord& sm);

// What changed from document b to document a, field by field and where (the
// whole-document snapshot of support/document_snapshot.h, with model on data);
// "" when nothing did.
std::string DocumentDifference(const Document& a, const Document& b);

// Every test runs in a private folder under a kit script, so message boxes
// are answered and recorded, and an unexpected one fails the test.
class ProjectFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    // A memory file system where there is one: some tests write hundreds of files.
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    dir_ = base / ("vostrane-pf-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
    KitScriptBegin();
  }
  void TearDown() override {
    KitScriptEnd();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  // Answers the next n message boxes with OK.
  static void ExpectBoxes(int n) {
    for (int k = 0; k < n; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
  }
  static std::vector<std::string> Shown() {
    std::vector<std::string> texts;
    for (const auto& b : KitScriptMessageBoxes()) texts.push_back(b.message);
    return texts;
  }
  // Reads a file image into d; the status of the reader.
  int ReadImage(const Bytes& image, Document& d, const std::string& name = "test.ZTB") {
    WriteAll(Path(name), image);
    const int h = OpenBinaryReadOnly(Path(name));
    EXPECT_GE(h, 0);
    const int st = ReadProjectFile(h, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData, name,
                                   d.lastFileName, d.maxMinFixed);
    CloseBinary(h);
    return st;
  }
  int WriteDocument(Document& d, const std::string& name) {
    const int h = CreateBinaryFile(Path(name));
    EXPECT_GE(h, 0);
    const int st =
        WriteProjectFile(h, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData, d.lastFileName);
    CloseBinary(h);
    return st;
  }

  std::filesystem::path old_, dir_;
};

// The default sounding with everything a file can hold: voltage and current
// columns, three segments, inversion and equivalence results of S, a smooth
// model of four layers with its own results, four distinct frames.
void BuildFullDocument(Document& d);
// The default sounding alone: no shifts, no results, SM without parameters.
void BuildPlainDocument(Document& d);
