#pragma once
// Small hand-made files of the four import formats, and helpers that run a
// reader over a text as the file reader would give it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "exchange/mt_file_lines.h"

namespace importtest {

// One data set; the yx resistivity of the 4th frequency carries the empty marker.
inline const char* const kSite7Edi =
    ">HEAD\n"
    "  DATAID=\"SITE7\"\n"
    "  EMPTY=1.0E32\n"
    ">=MTSECT\n"
    "  NFREQ=4\n"
    ">FREQ //4\n"
    "  1.000E+02  1.000E+01  1.000E+00  1.000E-01\n"
    ">RHOXY ROT=ZROT //4\n"
    "  100.0  120.0  150.0  180.0\n"
    ">RHOXY.ERR ROT=ZROT //4\n"
    "  5.0  6.0  7.0  9.0\n"
    ">PHSXY ROT=ZROT //4\n"
    "  45.0  47.0  50.0  52.0\n"
    ">PHSXY.ERR ROT=ZROT //4\n"
    "  1.0  1.0  1.5  2.0\n"
    ">RHOYX ROT=ZROT //4\n"
    "  80.0  90.0  95.0  1.0E32\n"
    ">RHOYX.ERR ROT=ZROT //4\n"
    "  5.0  5.0  6.0  6.0\n"
    ">PHSYX ROT=ZROT //4\n"
    "  -135.0  -133.0  -130.0  -128.0\n"
    ">PHSYX.ERR ROT=ZROT //4\n"
    "  1.2  1.1  1.6  2.1\n"
    ">END\n";

inline const char* const kSite12Emi =
    "EMI MT SOUNDING SITE12\n"
    "ROTATION: 30\n"
    "STATIC: 1.5\n"
    "ZXY MODE\n"
    " FREQ   RHO    RHOMAX  RHOERR  PHASE  PHMAX  PHERR  COH   FLAG\n"
    " 100.0  120.0  126.0   0.05    45.0   46.0   1.2    0.95  0\n"
    " 10.0   150.0  159.0   0.06    50.0   51.0   1.0    0.92  1\n"
    " 1.0    200.0  210.0   0.05    55.0   56.0   1.5    0.90  0\n"
    "ZYX MODE\n"
    " FREQ   RHO    RHOMAX  RHOERR  PHASE  PHMAX  PHERR  COH   FLAG\n"
    " 100.0  80.0   84.0    0.05   -135.0 -134.0  1.3    0.95  0\n"
    " 10.0   90.0   95.0    0.05   -130.0 -129.0  1.1    0.93  0\n"
    " 1.0    95.0   100.0   0.07   -125.0 -124.0  1.6    0.91  3\n"
    "TIPPER\n"
    " 100.0  0.1  0.2\n";

inline const char* const kSiteATbl =
    "GEOTOOLS MT TABLE SITE A\n"
    "N= 3\n"
    "FREQ  RHOXY  RHOYX  PHSXY  PHSYX\n"
    "100.0  120.0  80.0  45.0  -135.0\n"
    "10.0   150.0  90.0  50.0  -130.0\n"
    "1.0    200.0  95.0  55.0  -125.0\n"
    "N= 3\n"
    "FREQ  ERHOXY ERHOYX EPHSXY EPHSYX\n"
    "100.0  0.05  0.05  1.2  1.3\n"
    "10.0   0.04  0.05  1.0  1.1\n"
    "1.0    0.06  0.07  1.5  1.6\n";

// Default variant, system GEON, central loop; line 11 is the sweep separator.
inline const char* const kStn101Tem =
    "  1  stn101    CLHZ   123.500  GEON    456789.1234 5432109.8765\n"
    "SURVEY LINE 1 (not used)\n"
    "OPERATOR XX (not used)\n"
    "NOT USED IN DEFAULT VARIANT\n"
    "         10.000    50.000    30.000   100.000     0.000    1   20 T X\n"
    "        100.000     0.000     0.000   100.000\n"
    "  NO   TIME(MS)     VOLTAGE      ERROR\n"
    "    1       0.0870    1234.5678       5.0000\n"
    "    2       0.1100     876.1234       5.0000\n"
    "    3       0.1400     543.2100       6.0000\n"
    "\n"
    "          2.000    50.000    30.000   100.000     0.000    1   20\n"
    "    4       1.0000      12.3456       8.0000\n"
    "    5       2.0000       3.4567      10.0000\n"
    "    6         1234       2.5000\n";

// The text with CR LF line ends, and the text without its final line end.
inline std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
inline std::string WithoutFinalLineEnd(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// A fresh folder under the system's temporary folder, removed by the destructor.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("vx-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::filesystem::path Write(const std::string& name, const std::string& text) const {
    const std::filesystem::path p = path_ / name;
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
    return p;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The lines of `text` as the file reader gives them.
inline std::vector<std::string> LinesOf(const std::string& text) {
  TempDir dir;
  std::vector<std::string> lines;
  ReadMtFileLines(dir.Write("f.txt", text).string(), lines);
  return lines;
}

}  // namespace importtest
