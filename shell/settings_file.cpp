#include "shell/settings_file.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/core_state.h"
#include "core/fortran_format.h"
#include "core/string_library.h"
#include "core/ui/messages.h"
#include "core/ui/read_refusal_words.h"
#include "core/ui/replace_file_text.h"
#include "graphs/axis_title_table.h"
#include "graphs/graphs_state.h"
#include "kit/judged_walk.h"
#include "kit/kit.h"
#include "kit/metafile_common.h"
#include "kit/read_open.h"
#include "resources/dialogs_view_properties.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLineLength = 80;  // lines are read into an 80-character buffer

// What an integer key may hold, both ends taken. A value outside is as one that does
// not read: the line is skipped and the field keeps its start-up value.
struct IntRange {
  std::int32_t least = INT32_MIN, greatest = INT32_MAX;
};
// Window and dialog positions and sizes, in screen pixels: the 16-bit coordinates of a
// window system, so that a position plus a size and a frame's margins stays an int.
// X or Y -1 lets the window system choose; a width or height of 0 keeps the window's own.
constexpr std::int32_t kMostScreenPixels = 32767;
constexpr IntRange kScreenPosition{-kMostScreenPixels - 1, kMostScreenPixels};
constexpr IntRange kScreenSize{0, kMostScreenPixels};
constexpr IntRange kWindowState{kKitWinMinimised, kKitWinMaximised};
// Column numbers of the flat imports (0: the quantity is not in the file), and the
// first and last rows (negative while the limit is off), as their spins take them.
constexpr IntRange kImportColumn{0, INT32_MAX};
constexpr IntRange kImportRow{-INT32_MAX, INT32_MAX};
constexpr IntRange kLineWidthRange{kLeastLineWidth, kGreatestLineWidth};
// The printed text's family (101 Courier, 102 Helvetica, 103 Times Roman) and style
// bits (1 bold, 2 italic), as the font dialog sets them.
constexpr IntRange kFontFamily{101, 103};
constexpr IntRange kFontStyle{0, 3};

struct IntKey {
  const char* key;
  std::int32_t* field;
  IntRange range;
};
struct LogicalKey {
  const char* key;
  Logical* field;
};
struct RealKey {
  const char* key;
  float* field;
};
struct CaptionKey {
  const char* key;
  AxisCaption* field;
};

std::vector<IntKey> WindowKeys() {
  auto& g = WindowGeometry;
  return {{"Dialog X=", &g.DialogX, kScreenPosition},      {"Dialog Y=", &g.DialogY, kScreenPosition},
          {"Window X=", &g.WindowX, kScreenPosition},      {"Window Y=", &g.WindowY, kScreenPosition},
          {"Window W=", &g.WindowW, kScreenSize},          {"Window H=", &g.WindowH, kScreenSize},
          {"Window State=", &g.WindowState, kWindowState}, {"WellLog X=", &g.WellLogX, kScreenPosition},
          {"WellLog Y=", &g.WellLogY, kScreenPosition},    {"WellLog W=", &g.WellLogW, kScreenSize},
          {"WellLog H=", &g.WellLogH, kScreenSize},        {"WellLog State=", &g.WellLogState, kWindowState}};
}

// One key of the free-standing part of the file, in the order the reader tries them.
struct AnyKey {
  const char* key;
  char kind;  // 'I' integer, 'L' logical, 'R' real, 'C' caption, 'F' last file, 'P' prepared-for
  void* field;
  IntRange range = {};  // an integer's
};

std::vector<AnyKey> SingleKeys() {
  auto& c = ImportColumnDefaults;
  auto& v = ViewFlags;
  auto& p = PrintSelectionFlags;
  auto& a = AxisTitleTable;
  auto& f = PrintFontSettings;
  return {
      {"Spacing Column=", 'I', &c.SpacingColumn, kImportColumn},
      {"Resistivity Column=", 'I', &c.ResistivityColumn, kImportColumn},
      {"Distance Column=", 'I', &c.DistanceColumn, kImportColumn},
      {"Model Resist Column=", 'I', &c.ModelResistColumn, kImportColumn},
      {"MN Column=", 'I', &c.MNColumn, kImportColumn},
      {"Current Column=", 'I', &c.CurrentColumn, kImportColumn},
      {"First Row=", 'I', &c.FirstRow, kImportRow},
      {"Last Row=", 'I', &c.LastRow, kImportRow},
      {"Frequency Column=", 'I', &c.FrequencyColumn, kImportColumn},
      {"In-Phase Column=", 'I', &c.InPhaseColumn, kImportColumn},
      {"Quadrature Column=", 'I', &c.QuadratureColumn, kImportColumn},
      {"Rho Error Column=", 'I', &c.RhoErrorColumn, kImportColumn},
      {"Phase Error Column=", 'I', &c.PhaseErrorColumn, kImportColumn},
      {"IP Data Column=", 'I', &c.IPDataColumn, kImportColumn},
      {"Time Column=", 'I', &c.TimeColumn, kImportColumn},
      {"Voltage Column=", 'I', &c.VoltageColumn, kImportColumn},
      {"Space Column=", 'I', &c.SpaceColumn, kImportColumn},
      {"Height Column=", 'I', &c.HeightColumn, kImportColumn},
      {"Well Depth Column=", 'I', &c.WellDepthColumn, kImportColumn},
      {"Well Resist Column=", 'I', &c.WellResistColumn, kImportColumn},
      {"LX1000=", 'L', &c.LX1000},
      {"Last File=", 'F', nullptr},
      {"LZOOM=", 'L', &v.LZOOM},
      {"LEQUIV=", 'L', &v.LEQUIV},
      {"LAYERED=", 'L', &v.LAYERED},
      {"LSMOOTH=", 'L', &v.LSMOOTH},
      {"LMODONDAT=", 'L', &v.LMODONDAT},
      {"LGRIDJD=", 'L', &v.LGRIDJD},
      {"LGRIDND=", 'L', &v.LGRIDND},
      {"LGRIDJM=", 'L', &v.LGRIDJM},
      {"LGRIDNM=", 'L', &v.LGRIDNM},
      {"LPGRAPH=", 'L', &p.LPGRAPH},
      {"LPDATA=", 'L', &p.LPDATA},
      {"LPMODEL=", 'L', &p.LPMODEL},
      {"LPBOUND=", 'L', &p.LPBOUND},
      {"LPRESOLV=", 'L', &p.LPRESOLV},
      {"LPMODELS=", 'L', &p.LPMODELS},
      {"LPBOUNDS=", 'L', &p.LPBOUNDS},
      {"LPRESOLVS=", 'L', &p.LPRESOLVS},
      {"LPWORK=", 'L', &p.LPWORK},
      {"LBOSTICK=", 'L', &v.LBOSTICK},
      {"LNIBLETT=", 'L', &v.LNIBLETT},
      {"LREDLINE=", 'L', &v.LREDLINE},
      {"LGRIDJL=", 'L', &v.LGRIDJL},
      {"LGRIDNL=", 'L', &v.LGRIDNL},
      {"LGRIDJC=", 'L', &v.LGRIDJC},
      {"LGRIDNC=", 'L', &v.LGRIDNC},
      {"CLRES=", 'C', &a.CLRES},
      {"CLSPACE=", 'C', &a.CLSPACE},
      {"CLRESM=", 'C', &a.CLRESM},
      {"CLDEPT=", 'C', &a.CLDEPT},
      {"CLTIME=", 'C', &a.CLTIME},
      {"CLPER=", 'C', &a.CLPER},
      {"CLFREQ=", 'C', &a.CLFREQ},
      {"CLVOLT=", 'C', &a.CLVOLT},
      {"CLPHAS=", 'C', &a.CLPHAS},
      {"CLINQD=", 'C', &a.CLINQD},
      {"CLHITE=", 'C', &a.CLHITE},
      {"CLPFE=", 'C', &a.CLPFE},
      {"CLPFEM=", 'C', &a.CLPFEM},
      {"CLNSPC=", 'C', &a.CLNSPC},
      {"HICNAME=", 'R', &a.HICNAME},
      {"HIDATV=", 'R', &a.HIDATV},
      {"HIDATH=", 'R', &a.HIDATH},
      {"HIMODV=", 'R', &a.HIMODV},
      {"HIMODH=", 'R', &a.HIMODH},
      {"OFFDATV=", 'R', &a.OFFDATV},
      {"OFFDATH=", 'R', &a.OFFDATH},
      {"OFFDATP=", 'R', &a.OFFDATP},
      {"OFFMODV=", 'R', &a.OFFMODV},
      {"OFFMODH=", 'R', &a.OFFMODH},
      {"Line Width=", 'I', &a.LineWidth, kLineWidthRange},
      {"Prepared For=", 'P', nullptr},
      {"IFont=", 'I', &f.IFont, kFontFamily},
      {"IStyle=", 'I', &f.IStyle, kFontStyle},
      {"FWidth=", 'R', &f.FWidth},
      {"FHeight=", 'R', &f.FHeight},
  };
}

// The line as it is read: whole, without its line end, blank-padded to at
// least 80 characters (fixed-width values are taken from the padded field).
std::string Buffer(const std::string& raw) {
  std::string s = raw;
  if (!s.empty() && s.back() == '\r') s.pop_back();
  if (s.size() < kLineLength) s.resize(kLineLength, ' ');
  return s;
}

bool Contains(const std::string& line, const char* key) { return line.find(key) != std::string::npos; }

// The line shifted left by the key's length (the value of a key in column 1).
std::string AfterKey(const std::string& line, const char* key) {
  const std::size_t n = std::char_traits<char>::length(key);
  std::string s = line.substr(std::min(n, line.size()));
  if (s.size() < kLineLength) s.resize(kLineLength, ' ');
  return s;
}

// The first blank-delimited word of a value, whole: the writer widens a
// number's field rather than cut it, so no length limit applies.
std::string FirstWord(const std::string& value) {
  const std::size_t start = value.find_first_not_of(' ');
  if (start == std::string::npos) return {};
  const std::size_t end = value.find(' ', start);
  return value.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool ReadInteger(const std::string& w, std::int32_t& out, IntRange range) {
  if (w.empty()) {  // a blank integer field reads as zero
    if (0 < range.least || 0 > range.greatest) return false;
    out = 0;
    return true;
  }
  std::size_t i = 0;
  if (w[0] == '+' || w[0] == '-') i = 1;
  if (i == w.size()) return false;
  for (std::size_t k = i; k < w.size(); ++k)
    if (w[k] < '0' || w[k] > '9') return false;
  errno = 0;
  const long long v = std::strtoll(w.c_str(), nullptr, 10);
  if (errno == ERANGE || v < range.least || v > range.greatest) return false;
  out = static_cast<std::int32_t>(v);
  return true;
}

bool ReadLogical(const std::string& word, Logical& out) {
  std::size_t i = (!word.empty() && word[0] == '.') ? 1 : 0;
  if (i >= word.size()) return false;
  const char c = word[i];
  if (c == 'T' || c == 't')
    out = true;
  else if (c == 'F' || c == 'f')
    out = false;
  else
    return false;
  return true;
}

bool ReadReal(const std::string& word, float& out) {
  if (word.empty()) {
    out = 0.0f;
    return true;
  }
  std::string w = word;
  for (char& ch : w)
    if (ch == 'D' || ch == 'd') ch = 'E';
  for (char ch : w)
    if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == '+' || ch == '-' || ch == 'E' || ch == 'e'))
      return false;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(w.c_str(), &end);
  if (end == w.c_str() || *end != '\0' || errno == ERANGE) return false;
  if (!(std::fabs(v) <= static_cast<double>(FLT_MAX))) return false;  // beyond REAL, or not a number
  out = static_cast<float>(v);
  return true;
}

// Entered by the judged walk (kit/judged_walk.h): a folder that cannot be entered
// under the shared folders' rule is as one that is gone.
void ChangeDirectoryIfPresent(const std::string& dir) {
  if (!dir.empty()) KitEnterFolder(dir);
}

// The key of a line: one standing in column 1 first, so that a caption holding
// the text of another key is not taken for it; else the first key found anywhere.
const AnyKey* MatchKey(const std::string& line, const std::vector<AnyKey>& keys) {
  for (const AnyKey& k : keys)
    if (line.compare(0, std::char_traits<char>::length(k.key), k.key) == 0) return &k;
  for (const AnyKey& k : keys)
    if (Contains(line, k.key)) return &k;
  return nullptr;
}

// Treats one key line; false when its value cannot be read (the line is then skipped).
bool TreatSingleKey(const std::string& line, const std::vector<AnyKey>& keys, std::string& startupName) {
  if (const AnyKey* match = MatchKey(line, keys)) {
    const AnyKey& k = *match;
    const std::string value = AfterKey(line, k.key);
    switch (k.kind) {
      case 'I':
        return ReadInteger(FirstWord(value), *static_cast<std::int32_t*>(k.field), k.range);
      case 'L':
        return ReadLogical(FirstWord(value), *static_cast<Logical*>(k.field));
      case 'R':
        return ReadReal(FirstWord(value), *static_cast<float*>(k.field));
      case 'C':
        static_cast<AxisCaption*>(k.field)->assign(value.substr(0, 40));
        return true;
      case 'F': {
        // The whole path, however long; old files hold a bare name of up to 24 characters.
        startupName = value.substr(0, static_cast<std::size_t>(TrimmedLength(value)));
        return true;
      }
      case 'P':
        PreparedForName.assign(value.substr(0, static_cast<std::size_t>(TrimmedLength(value))));
        return true;
    }
  }
  return true;  // no key matched: the line is skipped
}

// Numbers are written whole: a field widens for a value that does not fit it
// (the reader takes the whole word), never asterisks. Values that fit keep
// the bytes of I5 and F10.4.
std::string WholeI5(std::int32_t v) {
  std::string s = std::to_string(v);
  return s.size() < 5 ? std::string(5 - s.size(), ' ') + s : s;
}

std::string WholeF10_4(float v) {
  // Below 1e6 F10.4 has room; a finite REAL needs at most 39 digits before the point.
  for (int w = 10; w <= 48; ++w) {
    const std::string s = FormatF(v, w, 4);
    if (s.find('*') == std::string::npos) return s;
  }
  return FormatF(v, 10, 4);
}

std::string ReadErrorText(const char* what, const std::string& path, int status) {
  std::string field = path.substr(0, 255);
  field.resize(255, ' ');
  return std::string(what) + field + ": " + FormatI(status, 10);
}

}  // namespace

std::string FindSettingsFilePath(bool makeDir) {
  // A relative XDG_CONFIG_HOME is not a per-user folder: it is ignored. Without
  // HOME either, the folder lies in the current directory.
  const char* x = std::getenv("XDG_CONFIG_HOME");
  const char* h = std::getenv("HOME");
  const fs::path base = (x && *x == '/') ? fs::path(x) : (h && *h) ? fs::path(h) / ".config" : fs::path(".");
  const fs::path folder = base / "Vostrane";
  if (makeDir) {
    std::error_code ec;
    fs::create_directories(folder, ec);
  }
  return (folder / "ZOLT.INI").string();
}

bool ParseSettingsText(const std::string& text, std::string& startupProjectName) {
  std::istringstream in(text);
  std::string raw;
  if (!std::getline(in, raw)) return false;
  startupProjectName.clear();
  const std::vector<IntKey> windowKeys = WindowKeys();
  const std::vector<AnyKey> keys = SingleKeys();

  std::string line = Buffer(raw);
  bool haveLine = true;
  auto next = [&]() {
    haveLine = static_cast<bool>(std::getline(in, raw));
    if (haveLine) line = Buffer(raw);
    return haveLine;
  };
  while (haveLine) {
    if (Contains(line, "[Directories]")) {
      if (!next()) break;
      if (Contains(line, "LastDir=")) {
        // The whole path however long (older files cut it at 80 characters).
        std::string dir = AfterKey(line, "LastDir=");
        dir.resize(static_cast<std::size_t>(TrimmedLength(dir)));
        ChangeDirectoryIfPresent(dir);
        next();
      }
      continue;
    }
    if (Contains(line, "[Windows]")) {
      bool blockBroken = false;
      for (const IntKey& k : windowKeys) {
        if (!next()) return true;
        if (!Contains(line, k.key)) {
          blockBroken = true;
          break;
        }
        // A value that cannot be read leaves its field as it was; the block goes on.
        ReadInteger(FirstWord(AfterKey(line, k.key)), *k.field, k.range);
      }
      if (!blockBroken) next();
      continue;
    }
    // A line whose value cannot be read is skipped: one damaged line must not
    // cost every setting after it.
    TreatSingleKey(line, keys, startupProjectName);
    next();
  }
  return true;
}

void ReadSettingsFile(std::string& startupProjectName) {
  startupProjectName.clear();
  const std::string path = FindSettingsFilePath(false);
  // A first start has no settings file yet: that is not an error, the defaults stand.
  // One that this user may not reach is not missing: its open says why.
  std::error_code ec;
  if (!fs::exists(path, ec) && !ec) return;
  // Only a plain file is read: a FIFO would stop the start-up for good. The file
  // is a few kilobytes; anything beyond the first megabyte is not ours and is
  // ignored. A read that fails after the open leaves no text: "ERROR READING".
  int status = kKitReadFailed;
  errno = 0;
  std::string text;
  if (KitReadPlainFile(path, std::size_t{1} << 20, text, status) != 0 && status != kKitReadOpened) {
    const std::string words = ReadErrorText("ERROR OPENING ", path, errno != 0 ? errno : 2);
    InfoMessage(words + ReadRefusalLine(status));
    return;
  }
  if (!ParseSettingsText(text, startupProjectName)) {
    InfoMessage(ReadErrorText("ERROR READING ", path, -1));
  }
}

std::string FormatSettingsText(const std::string& lastFileName, const std::string& currentDir) {
  std::string out;
  auto line = [&out](const std::string& s) { out += s + "\n"; };
  auto iKey = [&](const char* k, std::int32_t v) { line(std::string(k) + WholeI5(v)); };
  auto lKey = [&](const char* k, Logical v) { line(std::string(k) + FormatL(static_cast<bool>(v), 1)); };
  auto fKey = [&](const char* k, float v) { line(std::string(k) + WholeF10_4(v)); };
  auto eKey = [&](const char* k, float v) { line(std::string(k) + FormatE(v, 13, 4, 1)); };
  auto cKey = [&](const char* k, const AxisCaption& c) { line(std::string(k) + c.str()); };

  line("[Directories]");
  // The whole directory: a cut path would name another folder or none.
  if (TrimmedLength(currentDir) > 0) {
    std::string d = currentDir;
    if (d.size() < 80) d.resize(80, ' ');
    line("LastDir=" + d);
  }
  line(" ");
  line("[Windows]");
  for (const IntKey& k : WindowKeys()) iKey(k.key, *k.field);
  line(" ");
  const auto& c = ImportColumnDefaults;
  line("[Data Input]");
  iKey("Spacing Column=", c.SpacingColumn);
  iKey("Resistivity Column=", c.ResistivityColumn);
  iKey("MN Column=", c.MNColumn);
  iKey("Current Column=", c.CurrentColumn);
  iKey("First Row=", c.FirstRow);
  iKey("Last Row=", c.LastRow);
  iKey("Distance Column=", c.DistanceColumn);
  iKey("Model Resist Column=", c.ModelResistColumn);
  iKey("Frequency Column=", c.FrequencyColumn);
  iKey("In-Phase Column=", c.InPhaseColumn);
  iKey("Quadrature Column=", c.QuadratureColumn);
  iKey("Well Depth Column=", c.WellDepthColumn);
  iKey("Well Resist Column=", c.WellResistColumn);
  lKey("LX1000=", c.LX1000);
  iKey("Rho Error Column=", c.RhoErrorColumn);
  iKey("Phase Error Column=", c.PhaseErrorColumn);
  iKey("IP Data Column=", c.IPDataColumn);
  iKey("Time Column=", c.TimeColumn);
  iKey("Voltage Column=", c.VoltageColumn);
  iKey("Space Column=", c.SpaceColumn);
  iKey("Height Column=", c.HeightColumn);
  line(" ");
  line("[Files]");
  // The whole path, at least 24 characters wide as older readers expect.
  std::string lastFile = lastFileName;
  if (lastFile.size() < 24) lastFile.resize(24, ' ');
  line("Last File=" + lastFile);
  line(" ");
  const auto& v = ViewFlags;
  const auto& p = PrintSelectionFlags;
  line("[Flags]");
  lKey("LZOOM=", v.LZOOM);
  lKey("LEQUIV=", v.LEQUIV);
  lKey("LAYERED=", v.LAYERED);
  lKey("LSMOOTH=", v.LSMOOTH);
  lKey("LMODONDAT=", v.LMODONDAT);
  lKey("LGRIDJD=", v.LGRIDJD);
  lKey("LGRIDND=", v.LGRIDND);
  lKey("LGRIDJM=", v.LGRIDJM);
  lKey("LGRIDNM=", v.LGRIDNM);
  lKey("LPGRAPH=", p.LPGRAPH);
  lKey("LPDATA=", p.LPDATA);
  lKey("LPMODEL=", p.LPMODEL);
  lKey("LPBOUND=", p.LPBOUND);
  lKey("LPRESOLV=", p.LPRESOLV);
  lKey("LPMODELS=", p.LPMODELS);
  lKey("LPBOUNDS=", p.LPBOUNDS);
  lKey("LPRESOLVS=", p.LPRESOLVS);
  lKey("LPWORK=", p.LPWORK);
  lKey("LBOSTICK=", v.LBOSTICK);
  lKey("LNIBLETT=", v.LNIBLETT);
  lKey("LREDLINE=", v.LREDLINE);
  lKey("LGRIDJL=", v.LGRIDJL);
  lKey("LGRIDNL=", v.LGRIDNL);
  lKey("LGRIDJC=", v.LGRIDJC);
  lKey("LGRIDNC=", v.LGRIDNC);
  line(" ");
  const auto& a = AxisTitleTable;
  line("[Graphs]");
  cKey("CLRES=", a.CLRES);
  cKey("CLSPACE=", a.CLSPACE);
  cKey("CLRESM=", a.CLRESM);
  cKey("CLDEPT=", a.CLDEPT);
  cKey("CLTIME=", a.CLTIME);
  cKey("CLPER=", a.CLPER);
  cKey("CLFREQ=", a.CLFREQ);
  cKey("CLVOLT=", a.CLVOLT);
  cKey("CLPHAS=", a.CLPHAS);
  cKey("CLINQD=", a.CLINQD);
  cKey("CLHITE=", a.CLHITE);
  cKey("CLPFE=", a.CLPFE);
  cKey("CLPFEM=", a.CLPFEM);
  cKey("CLNSPC=", a.CLNSPC);
  fKey("HICNAME=", a.HICNAME);
  fKey("HIDATV=", a.HIDATV);
  fKey("HIDATH=", a.HIDATH);
  fKey("HIMODV=", a.HIMODV);
  fKey("HIMODH=", a.HIMODH);
  fKey("OFFDATV=", a.OFFDATV);
  fKey("OFFDATH=", a.OFFDATH);
  fKey("OFFDATP=", a.OFFDATP);
  fKey("OFFMODV=", a.OFFMODV);
  fKey("OFFMODH=", a.OFFMODH);
  iKey("Line Width=", a.LineWidth);
  line("Prepared For=" + PreparedForName.trimmed());
  line(" ");
  const auto& f = PrintFontSettings;
  line("[Font]");
  iKey("IFont=", f.IFont);
  iKey("IStyle=", f.IStyle);
  eKey("FWidth=", f.FWidth);
  eKey("FHeight=", f.FHeight);
  return out;
}

std::string WriteSettingsFile(const std::string& lastFileName) {
  const std::string path = FindSettingsFilePath(true);
  std::error_code ec;
  const std::string cwd = fs::current_path(ec).string();
  const std::string text = FormatSettingsText(lastFileName, ec ? std::string() : cwd);
  // A part file renamed over the old one: a failure leaves it whole, and a settings
  // file that is a link to another keeps the link and its permissions. The file is
  // written at shut-down only: a failure is said then, or the settings are lost unseen.
  const std::string failure = ReplaceFileText(path, text);
  return failure.empty() ? failure : "THE SETTINGS WERE NOT SAVED\r\n" + failure;
}
