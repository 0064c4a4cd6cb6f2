// Damaged files in bulk: every truncation and every single-byte corruption of
// a small valid project, and records with random headers. Whatever the file
// holds, the reader ends (no crash, no endless loop, nothing read or written
// outside an array: the sanitizer build watches) and leaves a document whose
// counts match its arrays.

#include <algorithm>
#include <climits>
#include <random>
#include <string>

#include "project_file_test_support.h"

namespace {

void Fill(FArray<float>& a, float base) {
  for (int k = 1; k <= a.size(); ++k) a(k) = base + 0.5f * static_cast<float>(k);
}

// The first n1 x n2 elements of a, in storage order, as a file stores them.
template <typename T>
void KeepFront(FArray<T>& a, long n1, long n2 = 1) {
  if (a.extent1() == n1 && a.extent2() == n2) return;
  FArray<T> kept;
  kept.allocate(n1, n2);
  for (int k = 0; k < kept.size() && k < a.size(); ++k) kept.data()[k] = a.data()[k];
  a = std::move(kept);
}

// A document as a file keeps it: the results as far as the counts use them, and the
// smooth model's response and results only with a smooth model (its whole
// group is left out without one, and reading keeps what the document had).
void AsAFileKeepsIt(Document& d) {
  for (SoundingRecord* r : {&d.S, &d.SM}) {
    const long n = r->M.ParameterCount, layers = r->M.LayerCount;
    if (r == &d.SM && n == 0) continue;  // nothing of it is written: the document keeps what it had
    if (static_cast<bool>(r->InversionValid)) KeepFront(r->RESOLV, n * (n + 1) / 2);
    if (static_cast<bool>(r->EquivalenceValid)) {
      KeepFront(r->PARMIN, n);
      KeepFront(r->PARMAX, n);
      KeepFront(r->ERER, 2 * n);
      KeepFront(r->ZNMIN, layers);
      KeepFront(r->ZNMAX, layers);
    }
  }
  if (d.SM.M.ParameterCount == 0) d.SM.SVOLT.fill(0.0f);
  CopyDataPartToSmooth(d.S, d.SM);
}

// Three points with voltage and current, two sweeps, two segments, a
// two-layer model with every result, and a smooth model with its own: every
// kind of record in under 3 KB.
void BuildSmallDocument(Document& d) {
  BuildPlainDocument(d);
  SoundingRecord& s = d.S;
  SoundingRecord& sm = d.SM;
  SoundingDataHeader& h = s.D.H;
  h.SoundingName = "Small";
  h.PointCount = 3;
  h.ValueCount = 1;
  h.AbscissaRows = 2;
  h.SweepCount = 2;
  h.ShiftCount = 2;
  h.VoltageCurrentData = true;
  ASSERT_EQ(AllocateDataArrays(s.D), 0);
  Fill(s.D.TIME, 1.0f);
  Fill(s.D.VOLTS, 10.0f);
  s.D.NSET(1) = 2;
  s.D.NSET(2) = 3;
  s.D.KCALC(1) = 2;
  s.D.KCALC(2) = 4;
  s.D.LOGDAT(1) = true;
  s.D.ShiftFactors(1) = 1.0f;
  s.D.ShiftFactors(2) = 1.25f;
  s.D.ShiftSegmentStarts(1) = 1;
  s.D.ShiftSegmentStarts(2) = 3;

  for (SoundingRecord* r : {&s, &sm}) {
    r->M.LayerCount = 2;
    r->M.ValuesPerLayer = 1;
    ASSERT_EQ(AllocateModelArrays(r->M), 0);  // 3 parameters
    Fill(r->M.PAR, 5.0f);
    ASSERT_EQ(AllocateSynthetics(*r, h), 0);
    Fill(r->SVOLT, 20.0f);
    r->SyntheticsValid = true;
    r->InversionValid = true;
    r->EquivalenceValid = true;
    r->RESOLV.allocate(6);
    r->EQUIVA.allocate(6, 3);
    r->PARMIN.allocate(3);
    r->PARMAX.allocate(3);
    r->ERER.allocate(6);
    r->ZNMIN.allocate(2);
    r->ZNMAX.allocate(2);
    Fill(r->EQUIVA, 30.0f);
  }
  CopyDataPartToSmooth(s, sm);
}

class ProjectFileFuzzTest : public ProjectFileTest {
 protected:
  void SetUp() override {
    ProjectFileTest::SetUp();
    Document d;
    BuildSmallDocument(d);
    ASSERT_EQ(WriteDocument(d, "small.ZTB"), 0);
    valid_ = ReadAll(Path("small.ZTB"));
    // The document every case starts from: the valid file as read, so that
    // its shapes are the reader's own.
    BuildFullDocument(base_);
    ASSERT_EQ(ReadImage(valid_, base_), kProjectReadComplete);
    ASSERT_EQ(CountsMismatch(base_.S, base_.SM), "");
    base_.lastFileName = "untouched";
  }

  // Reads one image into a copy of the starting document; answers every
  // message box. The reader's status, or -1 with a note when the document
  // is left inconsistent.
  int ReadCase(const Bytes& image, std::string& mismatch, Document* out = nullptr) {
    KitScriptBegin();
    for (int k = 0; k < 64; ++k) KitScriptAnswerMessageBox(kKitAnswerOk);
    Document d = base_;
    CopyDataPartToSmooth(d.S, d.SM);  // a copy shares nothing; SM views S again
    WriteAll(Path("case.ZTB"), image);
    const int h = OpenBinaryReadOnly(Path("case.ZTB"));
    if (h < 0) {
      mismatch = "cannot open the case file";
      return -1;
    }
    const int st = ReadProjectFile(h, d.S, d.SM, d.dataFrames, d.modelFrames, d.control, d.modelOnData,
                                   "case.ZTB", d.lastFileName, d.maxMinFixed);
    CloseBinary(h);
    mismatch = CountsMismatch(d.S, d.SM);
    if (st < kProjectReadComplete || st > kProjectUnusableSounding)
      mismatch += " status " + std::to_string(st);
    if (out) *out = std::move(d);
    return st;
  }

  // Save of an opened document back to its file, then Open of that file: ""
  // when both complete, the second with no message, into the same document.
  static std::string SavedAndReadBack(Document& d, const std::string& path) {
    const std::size_t boxes = KitScriptMessageBoxes().size();
    if (ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, "SAVE", d.modelOnData,
                           d.paths) != kProjectCommandDone)
      return " does not save";
    Document saved = d;
    AsAFileKeepsIt(saved);
    KitScriptAnswerFileSelector(path);
    const int st =
        ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, "OPEN", d.modelOnData, d.paths);
    if (st != kProjectCommandDone || KitScriptMessageBoxes().size() != boxes)
      return " saved file read back with status " + std::to_string(st);
    d.S.Saved = saved.S.Saved;  // the file keeps the word as it stood before the write
    const std::string changed = DocumentDifference(d, saved);
    return changed.empty() ? "" : " read back changed: " + changed;
  }

  Bytes valid_;
  Document base_;
};

}  // namespace

TEST_F(ProjectFileFuzzTest, EveryTruncationEndsWithTheReadError) {
  ASSERT_GT(valid_.size(), 1500u);
  ASSERT_LT(valid_.size(), 3000u);
  int failures = 0;
  for (std::size_t length = 0; length < valid_.size() && failures < 5; ++length) {
    std::string mismatch;
    Document d;
    const int st = ReadCase(Bytes(valid_.begin(), valid_.begin() + static_cast<long>(length)), mismatch, &d);
    const bool ok = st == kProjectReadError && mismatch.empty() && d.lastFileName == "untouched" &&
                    KitScriptMessageBoxes().size() == 1 &&
                    KitScriptMessageBoxes()[0].message.rfind("READ ERROR OR END OF FILE AT BYTE ", 0) == 0;
    if (!ok) {
      ++failures;
      ADD_FAILURE() << "cut at " << length << ": status " << st << " " << mismatch;
    }
  }
}

TEST_F(ProjectFileFuzzTest, EverySingleByteCorruptionLeavesAConsistentDocument) {
  int failures = 0, complete = 0;
  for (std::size_t at = 0; at < valid_.size() && failures < 5; ++at) {
    const std::uint8_t was = valid_[at];
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x80},
                                     std::uint8_t{0x7F}, static_cast<std::uint8_t>(was + 1)}) {
      if (value == was) continue;
      Bytes image = valid_;
      image[at] = value;
      std::string mismatch;
      const int st = ReadCase(image, mismatch);
      if (st == kProjectReadComplete || st == kProjectReadRepaired) ++complete;
      if (!mismatch.empty()) {
        ++failures;
        ADD_FAILURE() << "byte " << at << " := " << int{value} << ": " << mismatch;
      }
    }
  }
  // Most corruptions hit values, which read like any others.
  EXPECT_GT(complete, static_cast<int>(valid_.size()));
}

namespace {

// A file of random records with damaged headers: random tags (some not
// tags at all), counts that are negative, huge or nearly INT_MAX, lengths that
// lie, versions other than 1, with or without ENDFILE.
class RandomRecordFiles {
 public:
  explicit RandomRecordFiles(unsigned seed) : random(seed) {}
  Bytes Next() {
    FileImage f;
    const int start = uniform(0, 19);
    if (start == 0) {
      f.Magic("Zolta   ");
    } else if (start == 1) {
      f.Ints("MAINHEAD", {7});  // the oldest files begin with their first record
    } else if (start == 2) {
      f.Magic("zolt    ");  // not a project file
    } else {
      f.Magic();
    }
    // Half the files give the sounding's header first, as every real file does,
    // and most of those end every sweep at the last point; some of those hold
    // every record a file of the program holds for small counts.
    if (uniform(0, 1) == 1) {
      const std::int32_t values = count(), points = count(), rows = count(), sweeps = count();
      f.Record("DATAHEAD", DataHeaderImage("Random", "Wenner Array", values, points, rows, sweeps));
      const bool small =
          std::max({values, points, rows, sweeps}) <= 12 && std::min({values, points, rows, sweeps}) >= 0;
      if (small && uniform(0, 1) == 1) {
        f.View().DataArrays(values, points, rows, sweeps);
      } else if (sweeps <= 12 && uniform(0, 3) > 0) {
        Bytes nset;
        for (int k = 0; k < sweeps; ++k) AppendInt(nset, points);
        f.Record("NSET", nset);
      }
    }
    const int records = uniform(1, 14);
    for (int k = 0; k < records; ++k) {
      const std::string_view tag = kTags[uniform(0, kTagCount - 1)];
      Bytes payload;
      if (tag == "DATAHEAD" && uniform(0, 2) > 0) {
        const char* type = uniform(0, 1) ? "Wenner Array" : "Horizontal Coplanar";
        const std::int32_t values = count(), points = count(), rows = count(), sweeps = count();
        payload = DataHeaderImage("Random", type, values, points, rows, sweeps, uniform(0, 1) == 1);
        PutIntAt(payload, 180, count());  // ShiftCount
        PutIntAt(payload, 208, count());  // FrameCount
      } else if ((tag == "MODLHEAD" || tag == "SMOOMODL") && uniform(0, 2) > 0) {
        const std::int32_t layers = count(), valuesPerLayer = uniform(-2, 3), parameters = count();
        payload = ModelHeaderImage(layers, valuesPerLayer, parameters);
      } else if ((tag == "LAYRHEAD" || tag == "SMOOHEAD") && uniform(0, 1) > 0) {
        payload = Bytes(kStateWordsBytes, 0);
        for (int word = 4; word <= 8; ++word) PutIntAt(payload, 4 * word, -uniform(0, 1));
      } else {
        payload.resize(static_cast<std::size_t>(uniform(0, 3) == 0 ? uniform(0, 600) : uniform(0, 40)));
        for (auto& b : payload) b = static_cast<std::uint8_t>(uniform(0, 255));
      }
      const std::int32_t exact = static_cast<std::int32_t>(payload.size());
      std::int32_t length = exact;
      // The stated length: mostly true, else negative, huge, odd and longer, or shorter.
      const int lie = uniform(0, 9);
      if (lie == 0) length = -uniform(1, 1 << 20);
      if (lie == 1) length = uniform(0, 1) ? INT_MAX : INT_MIN;
      if (lie == 2) length = exact + 2 * uniform(0, 20) + 1;
      if (lie == 3) length = std::max(0, exact - 2 * uniform(0, 20) - 1);
      if (lie == 4) length = uniform(1 << 20, 1 << 30);
      const int version = uniform(0, 5) == 0 ? uniform(-1, 3) : 1;
      f.Raw(tag, version, length, payload);
    }
    if (uniform(0, 3) > 0) f.End();

    return f.bytes;
  }

 private:
  static constexpr const char* kTags[] = {
      "DATAHEAD", "LAYRHEAD", "SMOOHEAD", "MODLHEAD", "SMOOMODL", "MODONDAT", "INVRTPAR", "DATAAXS1",
      "DATAAXS2", "DATAAXES", "MODLAXS1", "MODLAXS2", "MODLAXES", "LOGDAT",   "KCALC",    "NSET",
      "AMPS",     "NTURNS",   "RAMP",     "FREQ",     "AREA",     "TSHIFT",   "TIME",     "VOLTS",
      "VOLTAGE",  "CURRENT",  "SHIFTS",   "LMASK",    "UVOLTS",   "S%SVOLT",  "S%M%PAR",  "S%M%PARU",
      "S%M%PARD", "S%M%LMTP", "S%M%LFIX", "S%RESOLV", "S%EQUIVA", "S%PARMIN", "S%PARMAX", "S%ERER",
      "S%ZNMIN",  "S%ZNMAX",  "SM%SVOLT", "SM%M%PAR", "SM%M%PRU", "SM%M%PRD", "SM%M%LMT", "SM%M%LFX",
      "SM%RESLV", "SM%EQUVA", "SM%PARMN", "SM%PARMX", "SM%ERER",  "SM%ZNMIN", "SM%ZNMAX", "MAINHEAD",
      "ENDFILE",  "UNKNOWN",  "datahead", "BAD\x01",
  };
  static constexpr int kTagCount = static_cast<int>(std::size(kTags));
  std::mt19937 random;
  int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
  // A count as a damaged header may hold it: mostly small, else negative, huge or nearly INT_MAX.
  std::int32_t count() {
    const int kind = uniform(0, 9);
    if (kind == 0) return -uniform(1, 5);
    if (kind == 1) return uniform(1000, 1 << 24);
    if (kind == 2) return INT_MAX - uniform(0, 3);
    return uniform(0, 12);
  }
};

}  // namespace

TEST_F(ProjectFileFuzzTest, RandomRecordHeadersLeaveAConsistentDocument) {
  RandomRecordFiles files(20240611u);
  constexpr int kStatuses = kProjectUnusableSounding + 1;
  int failures = 0, statuses[kStatuses] = {};
  for (int file = 0; file < 3000 && failures < 5; ++file) {
    const Bytes image = files.Next();
    std::string mismatch;
    const int st = ReadCase(image, mismatch);
    if (st >= 0 && st < kStatuses) ++statuses[st];
    if (!mismatch.empty()) {
      ++failures;
      ADD_FAILURE() << "file " << file << ": " << mismatch;
    }
  }
  // The generator reaches every ending.
  for (int st = 0; st < kStatuses; ++st) EXPECT_GT(statuses[st], 0) << "status " << st;
}

// File > Open of every damaged file over a document with everything in it: a
// file that is not read whole leaves the document, its paths and the current
// folder exactly as they were; one read whole replaces the document with a
// consistent one, which File > Save writes back and File > Open reads again,
// whole and unchanged.
TEST_F(ProjectFileFuzzTest, AFailedOpenOfAnyDamagedFileLeavesTheDocumentAsItWas) {
  std::vector<Bytes> images;
  for (std::size_t length = 0; length < valid_.size(); length += 3)
    images.emplace_back(valid_.begin(), valid_.begin() + static_cast<long>(length));
  for (std::size_t at = 0; at < valid_.size(); at += 2) {
    for (const std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0xFF}, std::uint8_t{0x80}}) {
      if (value == valid_[at]) continue;
      images.push_back(valid_);
      images.back()[at] = value;
    }
  }
  RandomRecordFiles files(20261214u);
  for (int k = 0; k < 1500; ++k) images.push_back(files.Next());

  // The small document as read, so that its shapes are the reader's own.
  Document rich = base_;
  CopyDataPartToSmooth(rich.S, rich.SM);
  rich.S.Saved = true;
  rich.paths = {Path("Rich.ZTB"), Path("Rich.ZTB")};
  const std::string casePath = Path("case.ZTB");
  int failures = 0, failed = 0, read = 0;
  for (std::size_t k = 0; k < images.size() && failures < 5; ++k) {
    KitScriptBegin();
    for (int box = 0; box < 64; ++box) KitScriptAnswerMessageBox(kKitAnswerOk);
    WriteAll(casePath, images[k]);
    Document d = rich;
    CopyDataPartToSmooth(d.S, d.SM);
    KitScriptAnswerFileSelector(casePath);
    const int st =
        ProjectFileCommand(d.S, d.SM, d.dataFrames, d.modelFrames, d.control, "OPEN", d.modelOnData, d.paths);
    std::string problem;
    if (st == kProjectCommandFailed) {
      ++failed;
      problem = DocumentDifference(d, rich);
      if (!d.SM.D.TIME.sharesStorageWith(d.S.D.TIME)) problem += " SM no longer views S's data";
    } else if (st == kProjectCommandDone || st == kProjectCommandRepaired) {
      ++read;
      problem = CountsMismatch(d.S, d.SM);
      if (d.paths.DocumentPath != casePath) problem += " document path not the file's";
      if (st == kProjectCommandRepaired && static_cast<bool>(d.S.Saved)) problem += " repaired yet saved";
      problem += SavedAndReadBack(d, casePath);
    } else {
      problem = "status " + std::to_string(st);
    }
    if (std::filesystem::current_path() != dir_) problem += " current folder changed";
    if (!problem.empty()) {
      ++failures;
      ADD_FAILURE() << "image " << k << ": " << problem;
    }
  }
  EXPECT_GT(failed, 1000);
  EXPECT_GT(read, 1000);
}
