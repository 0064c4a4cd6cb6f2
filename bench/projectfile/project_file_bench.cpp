// Saving and opening a 1000-point, 20-layer project (about 60 KB), with the
// inversion and equivalence results of the layered model and a 20-layer
// smooth model, in a fresh folder under the system's temporary folder.
// - BM_SaveProject: File > Save as the user runs it: a temporary file written,
//   forced out to the device and renamed over the old project.
// - BM_OpenProject: the start-up reload (Open without its dialog).
// - BM_WriteProjectFile / BM_ReadProjectFile: the writer and the reader alone
//   on an open file, without the flush and the rename.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/sounding_record.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame.h"
#include "inversion/inversion_control.h"
#include "projectfile/binary_file.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_file_reader.h"
#include "projectfile/project_file_writer.h"

namespace {

constexpr int kPoints = 1000;
constexpr int kLayers = 20;

struct Document {
  SoundingRecord S, SM;
  DataGraphFrames dataFrames{};
  ModelGraphFrames modelFrames{};
  InversionControl control;
  Logical modelOnData;
  SoundingNameText lastFileName;
  ProjectFilePaths paths;
  MaxMinFixedRecord maxMinFixed;
};

void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.001f * static_cast<float>(k);
}

void Results(SoundingRecord& r) {
  const int n = r.M.ParameterCount;
  r.RESOLV.allocate(n * (n + 1) / 2);
  r.EQUIVA.allocate(2 * n, n);
  r.PARMIN.allocate(n);
  r.PARMAX.allocate(n);
  r.ERER.allocate(2 * n);
  r.ZNMIN.allocate(r.M.LayerCount);
  r.ZNMAX.allocate(r.M.LayerCount);
  for (auto* a : {&r.RESOLV, &r.EQUIVA, &r.PARMIN, &r.PARMAX, &r.ERER, &r.ZNMIN, &r.ZNMAX}) Fill(*a, 1.0f);
  r.InversionValid = true;
  r.EquivalenceValid = true;
}

bool BuildDocument(Document& d) {
  if (BuildDefaultSounding(d.S, d.SM) != 0) return false;
  SoundingRecord& s = d.S;
  SoundingDataHeader& h = s.D.H;
  h.SoundingName = "Bench";
  h.PointCount = kPoints;  // Schlumberger, voltage and current: VOLTS has 3 columns
  if (AllocateDataArrays(s.D) != 0) return false;
  Fill(s.D.TIME, 1.0f);
  Fill(s.D.VOLTS, 10.0f);
  Fill(s.D.UVOLTS, 2.0f);
  s.D.NSET(1) = kPoints;
  for (SoundingRecord* r : {&d.S, &d.SM}) {
    r->M.LayerCount = kLayers;
    r->M.ValuesPerLayer = 1;
    if (AllocateModelArrays(r->M) != 0 || AllocateSynthetics(*r, h) != 0) return false;
    Fill(r->M.PAR, 15.0f);
    Fill(r->M.PARU, 1000.0f);
    Fill(r->M.PARD, 0.1f);
    Fill(r->SVOLT, 12.0f);
    r->SyntheticsValid = true;
  }
  Results(d.S);
  CopyDataPartToSmooth(d.S, d.SM);
  // Frames the graphs can draw, so that the reader keeps them: log axes of two
  // decades from (1, 7), x to the right, y downwards.
  for (GraphFrame* f : {&d.dataFrames[0], &d.modelFrames[0]}) {
    f->OriginX = 1.0f;
    f->OriginY = 7.0f;
    f->LengthX = 1.0f;
    f->LengthY = -1.0f;
    f->IntervalsX = f->IntervalsY = 2;
    f->LogX = f->LogY = true;
  }
  return true;
}

// A private working folder for the whole run.
class Folder {
 public:
  Folder() {
    old_ = std::filesystem::current_path();
    std::string templ = (std::filesystem::temp_directory_path() / "vostrane-pf-bench-XXXXXX").string();
    if (::mkdtemp(templ.data())) {
      dir_ = templ;
      std::filesystem::current_path(dir_);
    }
  }
  ~Folder() {
    std::filesystem::current_path(old_);
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  bool ok() const { return !dir_.empty(); }

 private:
  std::filesystem::path old_, dir_;
};

int Command(Document& d, const char* mode) {
  return ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, mode, d.modelOnData, d.paths);
}

void BM_SaveProject(benchmark::State& state) {
  Folder folder;
  Document d;
  if (!folder.ok() || !BuildDocument(d)) return state.SkipWithError("no document");
  for (auto _ : state) {
    if (Command(d, "SAVE") != kProjectCommandDone) return state.SkipWithError("save failed");
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size("Bench.ZTB"));
}
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMicrosecond);

void BM_OpenProject(benchmark::State& state) {
  Folder folder;
  Document d;
  if (!folder.ok() || !BuildDocument(d) || Command(d, "SAVE") != kProjectCommandDone)
    return state.SkipWithError("no project");
  Document e;
  if (!BuildDocument(e)) return state.SkipWithError("no document");
  for (auto _ : state) {
    e.S.D.H.SoundingName = "Bench";
    e.paths.LastFileName = d.paths.LastFileName;  // the reload reads the file last saved or opened
    if (Command(e, "RELOAD") != kProjectCommandDone) return state.SkipWithError("open failed");
  }
}
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMicrosecond);

void BM_WriteProjectFile(benchmark::State& state) {
  Folder folder;
  Document d;
  if (!folder.ok() || !BuildDocument(d)) return state.SkipWithError("no document");
  for (auto _ : state) {
    const int h = CreateBinaryFile("w.ZTB");
    const int st =
        WriteProjectFile(h, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData, d.lastFileName);
    CloseBinary(h);
    if (st != 0) return state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_WriteProjectFile)->Unit(benchmark::kMicrosecond);

void BM_ReadProjectFile(benchmark::State& state) {
  Folder folder;
  Document d;
  if (!folder.ok() || !BuildDocument(d)) return state.SkipWithError("no document");
  const int w = CreateBinaryFile("r.ZTB");
  const int written =
      WriteProjectFile(w, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData, d.lastFileName);
  CloseBinary(w);
  if (written != 0) return state.SkipWithError("write failed");
  for (auto _ : state) {
    const int h = OpenBinaryReadOnly("r.ZTB");
    const int st = ReadProjectFile(h, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData,
                                   "r.ZTB", d.lastFileName, d.maxMinFixed);
    CloseBinary(h);
    if (st != kProjectReadComplete) return state.SkipWithError("read failed");
  }
}
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMicrosecond);

}  // namespace
