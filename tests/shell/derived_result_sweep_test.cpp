// NaN, +inf and -inf in every word of every derived-result record of a saved
// project, from the running program: a sounding of each data type with a
// model, inverted, analysed for equivalence and with a smooth model, saved by
// File > Save As (saved_projects.h); then each word of the misfit and depth
// reals of LAYRHEAD and SMOOHEAD, of both synthetic responses and of every
// resolution and equivalence record set to each of the three in turn, and the
// file opened by the routine File > Open runs. Each such file opens with
// exactly one message, the repair message naming what was dropped; the result
// is gone from the document, which File > Save writes with no message and
// without a value that is not finite, and which File > Open reads back with no
// message, equal to what was saved; Export Equivalent Models then writes its
// file or says that there is nothing to export.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/byte_image.h"
#include "projectfile/project_file_format.h"
#include "saved_projects.h"

namespace {

using savedprojects::kKinds;
using savedprojects::SoundingKind;
using shelltest::WriteFile;
namespace fs = std::filesystem;

constexpr float kNotFinite[] = {std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(),
                                -std::numeric_limits<float>::infinity()};

// A record of the file holding derived results: where its words lie.
struct DerivedRecord {
  std::string tag;      // trimmed
  std::size_t payload;  // byte of its first word
  int words;            // the real words a damage goes into
};

const std::set<std::string> kResultTags = {"S%RESOLV", "S%EQUIVA", "S%PARMIN", "S%PARMAX", "S%ERER",
                                           "S%ZNMIN",  "S%ZNMAX",  "SM%RESLV", "SM%EQUVA", "SM%PARMN",
                                           "SM%PARMX", "SM%ERER",  "SM%ZNMIN", "SM%ZNMAX"};

bool IsStateTag(const std::string& tag) { return tag == "LAYRHEAD" || tag == "SMOOHEAD"; }
bool IsSyntheticTag(const std::string& tag) { return tag == "S%SVOLT" || tag == "SM%SVOLT"; }

// The derived-result records of a file, record by record as its headers give
// them: the state records' four reals (three misfits and the equivalence
// depth; the logical words after them are no results), the synthetics and
// every resolution and equivalence record whole.
std::vector<DerivedRecord> DerivedRecords(const std::string& file) {
  std::vector<DerivedRecord> out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
  std::size_t at = 8;
  while (at + kRecordHeaderBytes <= file.size()) {
    std::string tag = file.substr(at, 8);
    tag.erase(tag.find_last_not_of(' ') + 1);
    const std::int32_t length = GetInt32(bytes + at + 16);
    const std::size_t payload = at + kRecordHeaderBytes;
    if (tag == "ENDFILE" || length < 0) break;
    if (IsStateTag(tag)) out.push_back({tag, payload, 4});
    if (IsSyntheticTag(tag) || kResultTags.contains(tag)) out.push_back({tag, payload, length / 4});
    at = payload + static_cast<std::size_t>(length);
  }
  return out;
}

// The line of the repair message that names a damaged word k (0-based) of a record.
std::string NamedAs(const DerivedRecord& r, int k, int points) {
  if (IsStateTag(r.tag)) {
    constexpr const char* kWords[] = {" LOG MISFIT", " PERCENT MISFIT", " SECOND MISFIT",
                                      " EQUIVALENCE DEPTH"};
    return r.tag + kWords[k];
  }
  if (IsSyntheticTag(r.tag))
    return r.tag + " POINT " + std::to_string(k % points + 1) + " COLUMN " + std::to_string(k / points + 1);
  return r.tag;
}

// The document's array that a result record fills ("SM%PARMN": "SM.PARMIN");
// "" for the state records and the synthetics, whose damages each open into
// a document of their own.
std::string ArrayField(const std::string& tag) {
  if (!kResultTags.contains(tag)) return "";
  const bool smooth = tag.starts_with("SM%");
  const std::string word = tag.substr(smooth ? 3 : 2);
  static const std::map<std::string, std::string> kSmoothShort = {
      {"RESLV", "RESOLV"}, {"EQUVA", "EQUIVA"}, {"PARMN", "PARMIN"}, {"PARMX", "PARMAX"}};
  const auto shortened = kSmoothShort.find(word);
  return (smooth ? "SM." : "S.") + (shortened == kSmoothShort.end() ? word : shortened->second);
}

recordsnap::Snapshot Without(recordsnap::Snapshot s, const std::string& field) {
  std::erase_if(s.fields, [&field](const recordsnap::Field& f) { return f.name == field; });
  return s;
}

// The first real word of a derived record in a file that is not finite; "" when none is.
std::string NotFiniteWord(const std::string& file) {
  for (const DerivedRecord& r : DerivedRecords(file))
    for (int k = 0; k < r.words; ++k)
      if (!std::isfinite(GetReal(reinterpret_cast<const std::uint8_t*>(file.data()) + r.payload + 4 * k)))
        return r.tag + " WORD " + std::to_string(k + 1);
  return "";
}

// True when the document still claims the results of a result record (the
// resolution matrix: the inversion's; the others: the equivalence analysis's).
bool StillClaimed(const ShellStateRecord& sh, const std::string& tag) {
  const SoundingRecord& r = tag.starts_with("SM%") ? sh.SM : sh.S;
  const bool resolution = tag == "S%RESOLV" || tag == "SM%RESLV";
  return static_cast<bool>(resolution ? r.InversionValid : r.EquivalenceValid);
}

bool HasLine(const std::string& text, const std::string& line) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = text.find("\r\n", from);
    if (text.compare(from, end == std::string::npos ? std::string::npos : end - from, line) == 0) return true;
    if (end == std::string::npos) return false;
    from = end + 2;
  }
}

class DerivedResultSweepTest : public savedprojects::SavedProjectTest,
                               public ::testing::WithParamInterface<int> {
 protected:
  // The rule for one damaged file, named by `name` in the repair message; "" when it holds.
  // field: the document's array of a result record ("SM.RESOLV"), else "".
  // value: which of kNotFinite the damage wrote.
  std::string Check(const std::string& image, const std::string& name, const std::string& field, int value) {
    ShellStateRecord& sh = Shell();
    KitScriptBegin();
    WriteFile(DamagedPath(), image);
    const int st = Open(DamagedPath());
    const std::vector<KitScriptMessageBox> boxes = KitScriptMessageBoxes();
    if (st != kProjectCommandRepaired) return "open status " + std::to_string(st);
    if (boxes.size() != 1) return "opened with " + std::to_string(boxes.size()) + " messages";
    const std::string& text = boxes[0].message;
    if (!text.starts_with("THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n") || !HasLine(text, name))
      return "the message does not name " + name + ": " + text;
    if (const std::string broken = DocumentInconsistency(sh.S, sh.SM); !broken.empty())
      return "opened inconsistent: " + broken;
    if (static_cast<bool>(sh.S.Saved)) return "repaired yet saved";
    if (kResultTags.contains(name) && StillClaimed(sh, name)) return "opened still claiming " + name;
    if (!field.empty()) {
      // A dropped result array is neither used nor written: every damage of
      // the record opens into the same document apart from that array, which
      // saves, reopens and exports as the first one did.
      const recordsnap::Snapshot now = Without(shelltest::DocumentSnapshot(sh), field);
      const auto [first, isFirst] = opened_.try_emplace(field + " " + std::to_string(value), now);
      if (!isFirst)
        return first->second == now ? ""
                                    : "opened unlike the record's first damage: " +
                                          recordsnap::Changed(first->second, now).substr(0, 300);
    }

    KitScriptBegin();
    Logical modelOnData = ViewFlags.LMODONDAT;
    const int saved = ProjectFileCommand(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.Control, "SAVE",
                                         modelOnData, sh.Files);
    if (saved != kProjectCommandDone || !KitScriptMessageBoxes().empty())
      return "opened but does not save" +
             (KitScriptMessageBoxes().empty() ? "" : ": " + KitScriptMessageBoxes()[0].message);
    if (const std::string word = NotFiniteWord(shelltest::ReadFile(DamagedPath())); !word.empty())
      return "saved a value that is not finite: " + word;
    const recordsnap::Snapshot written = shelltest::DocumentSnapshot(sh);
    KitScriptBegin();
    const int again = Open(DamagedPath());
    if (again != kProjectCommandDone || !KitScriptMessageBoxes().empty())
      return "saved file reopens with status " + std::to_string(again) +
             (KitScriptMessageBoxes().empty() ? "" : ": " + KitScriptMessageBoxes()[0].message);
    if (const std::string changed = recordsnap::Changed(written, shelltest::DocumentSnapshot(sh));
        !changed.empty())
      return "saved file reopens changed: " + changed.substr(0, 300);

    KitScriptBegin();
    std::error_code ec;
    fs::remove(ExportPath(), ec);
    KitScriptAnswerFileSelector(ExportPath().string());
    KitScriptAnswerMessageBox(kKitAnswerOk);
    Command(kCmdExportEquivalentModels);
    const bool fileWritten = fs::exists(ExportPath());
    const std::vector<KitScriptMessageBox>& exported = KitScriptMessageBoxes();
    if (fileWritten && exported.empty()) return "";
    if (!fileWritten && exported.size() == 1 && exported[0].message == "Equivalent models not available")
      return "";
    return "Export Equivalent Models: " + (exported.empty() ? "no file, no message" : exported[0].message);
  }

  fs::path ExportPath() const { return folder_ / "Equivalent.MDL"; }

  // The document each result record's first damage by each value opened into,
  // without the damaged array.
  std::map<std::string, recordsnap::Snapshot> opened_;
};

TEST_P(DerivedResultSweepTest, EveryDerivedWordNotFiniteIsDroppedNamedAndSavesFinite) {
  const SoundingKind& kind = kKinds[GetParam()];
  BuildAndSave(kind);
  if (HasFatalFailure()) return;
  const std::vector<DerivedRecord> records = DerivedRecords(sound_);
  std::set<std::string> tags;
  for (const DerivedRecord& r : records) tags.insert(r.tag);
  // The file holds every result this sounding has: both models' synthetics,
  // S's inversion and equivalence, the smooth model's inversion.
  for (const char* tag : {"LAYRHEAD", "SMOOHEAD", "S%SVOLT", "SM%SVOLT", "S%RESOLV", "S%EQUIVA", "S%PARMIN",
                          "S%PARMAX", "S%ERER", "S%ZNMIN", "S%ZNMAX", "SM%RESLV"})
    EXPECT_TRUE(tags.contains(tag)) << kind.name << " saved no " << tag;

  const int points = Shell().S.D.H.PointCount;
  int cases = 0, failures = 0;
  for (const DerivedRecord& r : records) {
    for (int k = 0; k < r.words; ++k) {
      for (int v = 0; v < static_cast<int>(std::size(kNotFinite)); ++v) {
        std::string image = sound_;
        PutReal(reinterpret_cast<std::uint8_t*>(image.data()) + r.payload + 4 * k, kNotFinite[v]);
        ++cases;
        const std::string problem = Check(image, NamedAs(r, k, points), ArrayField(r.tag), v);
        if (problem.empty()) continue;
        if (++failures <= 12)
          ADD_FAILURE() << kind.name << " " << r.tag << " word " << k + 1 << " := " << kNotFinite[v] << ": "
                        << problem;
      }
    }
  }
  EXPECT_EQ(failures, 0) << "of " << cases << " damaged files";
  RecordProperty("cases", cases);
}

// The kinds that hold results (every one with a model).
std::vector<int> KindsWithResults() {
  std::vector<int> kinds;
  for (int k = 0; k < static_cast<int>(std::size(kKinds)); ++k)
    if (kKinds[k].model) kinds.push_back(k);
  return kinds;
}

INSTANTIATE_TEST_SUITE_P(Kinds, DerivedResultSweepTest, ::testing::ValuesIn(KindsWithResults()),
                         [](const ::testing::TestParamInfo<int>& p) { return kKinds[p.param].name; });

}  // namespace
