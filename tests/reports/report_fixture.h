#pragma once
// Printed pages under test: the printer device into a PDF file in a scratch
// folder, the kit's record of what was drawn on the hardcopy target, and the
// PDF read back with pdfinfo and pdftotext.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/sounding_record.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"

namespace reporttest {

namespace fs = std::filesystem;

inline int RunCommand(const std::string& command, std::string& out) {
  out.clear();
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool HaveProgram(const std::string& path) { return ::access(path.c_str(), X_OK) == 0; }

// Runs of blanks become one blank; leading and trailing blanks go.
inline std::string Collapse(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == ' ' || c == '\t') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// "Page N size: W x H pts" of every page.
inline std::vector<std::pair<int, int>> PdfPageSizes(const std::string& pdf) {
  std::string out;
  RunCommand("/usr/bin/pdfinfo -f 1 -l 999 '" + pdf + "' 2>/dev/null", out);
  std::vector<std::pair<int, int>> sizes;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string page, number, size, x;
    double w = 0, h = 0;
    if (words >> page >> number >> size >> w >> x >> h && page == "Page" && size == "size:" && x == "x")
      sizes.emplace_back(static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
  }
  return sizes;
}

// The non-empty lines of one page (1-based) as pdftotext -layout reads them, blanks collapsed.
inline std::vector<std::string> PdfPageLines(const std::string& pdf, int page) {
  std::string out;
  RunCommand("/usr/bin/pdftotext -layout -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                 pdf + "' - 2>/dev/null",
             out);
  std::vector<std::string> lines;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::string c = Collapse(line);
    if (!c.empty() && c != "\f") lines.push_back(c);
  }
  return lines;
}

// One rendered page: width and height in pixels, three bytes (RGB) per pixel.
struct PdfPageImage {
  int width = 0, height = 0;
  std::string rgb;
  bool operator==(const PdfPageImage&) const = default;
};

// Every page of a PDF rendered by pdftoppm at `dpi` dots per inch.
inline std::vector<PdfPageImage> PdfPageImages(const std::string& pdf, int dpi) {
  std::string out;
  RunCommand("/usr/bin/pdftoppm -r " + std::to_string(dpi) + " '" + pdf + "' 2>/dev/null", out);
  std::vector<PdfPageImage> pages;
  std::size_t at = 0;
  while (at < out.size()) {
    PdfPageImage page;
    int maxv = 0, consumed = 0;
    if (std::sscanf(out.c_str() + at, "P6 %d %d %d%n", &page.width, &page.height, &maxv, &consumed) != 3)
      break;
    at += static_cast<std::size_t>(consumed) + 1;
    const std::size_t bytes =
        static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 3;
    if (at + bytes > out.size()) break;
    page.rgb = out.substr(at, bytes);
    at += bytes;
    pages.push_back(std::move(page));
  }
  return pages;
}

// A word of a PDF page as pdftotext -bbox places it, in points from the top left.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0;
};

// The words of one page (1-based) in reading order.
inline std::vector<PdfWord> PdfPageWords(const std::string& pdf, int page) {
  std::string out;
  RunCommand("/usr/bin/pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" +
                 pdf + "' - 2>/dev/null",
             out);
  std::vector<PdfWord> words;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    PdfWord w;
    char text[256] = {};
    if (std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%*f\">%255[^<]",
                    &w.xMin, &w.yMin, &w.xMax, text) == 4) {
      w.text = text;
      words.push_back(w);
    }
  }
  return words;
}

inline bool HavePdfTools() { return HaveProgram("/usr/bin/pdfinfo") && HaveProgram("/usr/bin/pdftotext"); }

struct DrawnText {
  std::string text;
  float x = 0, y = 0;
  int justify = 0;
};

inline std::vector<DrawnText> HardcopyTexts() {
  std::vector<DrawnText> out;
  for (const KitPrimitive& p : KitDrawRecord(kKitHardcopyTarget)) {
    if (p.kind == KitPrimitiveKind::kText) out.push_back({p.text, p.x1, p.y1, p.justify});
  }
  return out;
}

// The texts drawn at one y (within 1e-4 units), in drawing order, by x.
inline std::vector<DrawnText> TextsAt(const std::vector<DrawnText>& texts, float y) {
  std::vector<DrawnText> out;
  for (const DrawnText& t : texts)
    if (std::fabs(t.y - y) < 1e-4f) out.push_back(t);
  return out;
}

// The first drawn text equal to `text` (nullptr when none).
inline const DrawnText* FindText(const std::vector<DrawnText>& texts, const std::string& text) {
  for (const DrawnText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Whether the data listing on the first page of `pdf` prints every observed
// value VOLTS (j, k) of s, k = 1 .. headingX.size(), under its own heading:
// the text the kit drew for it on point j's line (`drawn`, the kit's record
// of the page) lies, where the PDF shows it, nearer the centre of the line-3
// heading at headingX[k - 1] (inches) than to any other line-3 heading. The
// PDF's points map to inches through "No." (at 0.3) and "Layered Model:" (at
// 4.05); a text the PDF joins to its neighbour in one word is placed by its
// share of that word. "" when all do; else the first that does not.
inline std::string ObservedValuesUnderHeadings(const std::string& pdf, const std::vector<DrawnText>& drawn,
                                               const SoundingRecord& s, const std::vector<float>& headingX) {
  const DrawnText* no = FindText(drawn, "No.");
  if (no == nullptr) return "no heading line 3";
  std::vector<float> headings;
  for (const DrawnText& t : TextsAt(drawn, no->y)) headings.push_back(t.x);
  const std::vector<PdfWord> words = PdfPageWords(pdf, 1);
  const PdfWord *noWord = nullptr, *layered = nullptr, *model = nullptr;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i].text == "No." && noWord == nullptr) noWord = &words[i];
    if (words[i].text == "Layered" && i + 1 < words.size() && words[i + 1].text == "Model:") {
      layered = &words[i];
      model = &words[i + 1];
    }
  }
  if (noWord == nullptr || layered == nullptr) return "no heading words in the PDF";
  const double noX = (noWord->xMin + noWord->xMax) / 2.0;
  const double perInch = ((layered->xMin + model->xMax) / 2.0 - noX) / (4.05 - 0.3);
  const auto trimmed = [](const std::string& t) {
    const std::size_t a = t.find_first_not_of(' '), b = t.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : t.substr(a, b - a + 1);
  };
  for (int j = 1; j <= s.D.H.PointCount; ++j) {
    const DrawnText* number = nullptr;
    for (const DrawnText& d : drawn)
      if (d.text == FormatI(j, 3) && std::fabs(d.x - 0.3f) < 1e-5f) number = &d;
    if (number == nullptr) return "no line for point " + std::to_string(j);
    const std::vector<DrawnText> row = TextsAt(drawn, number->y);
    const double pdfY = noWord->yMin + (no->y - number->y) * perInch;
    for (std::size_t k = 1; k <= headingX.size(); ++k) {
      const float v = s.D.VOLTS(j, static_cast<int>(k));
      const std::string which = "point " + std::to_string(j) + " value " + std::to_string(k);
      std::string text;
      for (const DrawnText& d : row) {
        char* end = nullptr;
        const std::string t = trimmed(d.text);
        const double x = std::strtod(t.c_str(), &end);
        if (!t.empty() && *end == '\0' && std::fabs(x - v) < 0.06) text = t;
      }
      if (text.empty()) return which + " (" + std::to_string(v) + ") printed nowhere";
      double centre = -1.0;
      for (const PdfWord& w : words) {
        const std::size_t at = w.text.find(text);
        if (std::fabs(w.yMin - pdfY) > 3.0 || at == std::string::npos) continue;
        const double share = (static_cast<double>(at) + 0.5 * static_cast<double>(text.size())) /
                             static_cast<double>(w.text.size());
        centre = 0.3 + (w.xMin + share * (w.xMax - w.xMin) - noX) / perInch;
      }
      if (centre < 0.0) return which + " (" + text + ") not in the PDF";
      float nearest = headings.front();
      for (float h : headings)
        if (std::fabs(h - centre) < std::fabs(nearest - centre)) nearest = h;
      if (std::fabs(nearest - headingX[k - 1]) > 1e-4f)
        return which + " (" + text + ") printed at " + std::to_string(centre) + " in, under the heading at " +
               std::to_string(nearest) + ", not at " + std::to_string(headingX[k - 1]);
    }
  }
  return "";
}

// A scratch folder removed afterwards (kept when REPORT_KEEP_FILES is set).
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& tag) {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("vr-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~ScratchFolder() {
    if (std::getenv("REPORT_KEEP_FILES")) return;
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Hardcopy into a PDF file of the test's own, recording on; settings back to
// their start values afterwards.
class ReportTest : public ::testing::Test {
 protected:
  ReportTest() : folder_("report") {}
  void SetUp() override {
    KitGrInit(" ");
    KitHardcopySelect(1, kKitDevicePrinter);
    pdf_ = folder_.File("report.pdf");
    KitHardcopySetPdfFile(pdf_);
    ResetCoreState();
    PreparedForName = "";
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
  }
  void TearDown() override {
    KitDrawRecordEnable(false);
    KitDrawRecordClear();
    KitGrInit(" ");
    KitHardcopySetPdfFile("");
    ResetCoreState();
    PreparedForName = "";
  }
  ScratchFolder folder_;
  std::string pdf_;
};

}  // namespace reporttest
