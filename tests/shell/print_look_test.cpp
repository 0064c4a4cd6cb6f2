// Full printed reports for a person to look at: with VOSTRANE_REPORT_SHOTS set
// to a folder, each case writes its PDF and one PNG per page there (pdftoppm).
// Without it the test is skipped. Nothing is compared.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "core/settings_records.h"
#include "forward/forward_state.h"
#include "forward/select_forward.h"
#include "graphs/graph_layout.h"
#include "inversion/inversion_commands.h"
#include "inversion/smooth_commands.h"
#include "kit/kit_draw.h"
#include "kit/kit_hardcopy.h"
#include "reports/print_report.h"
#include "tests/reports/report_fixture.h"
#include "tests/shell/shell_fixture.h"

using namespace shelltest;

namespace {

// A sounding of n points built in code: abscissa row 1 from `abscissa`, a
// three-layer model, values from its forward model.
void BuildSounding(SoundingRecord& s, const char* type, int n, int ncol, int rows, int nkind,
                   const std::function<float(int)>& abscissa) {
  s = SoundingRecord{};
  s.D.H.SoundingName = type;
  s.D.H.DataType = type;
  s.D.H.LengthUnits = "(meters)";
  s.D.H.ValueUnits = "(ohm-m)";
  s.D.H.IpUnits = "(mSec)";
  s.D.H.PointCount = n;
  s.D.H.ValueCount = ncol;
  s.D.H.AbscissaRows = rows;
  s.D.H.SweepCount = 1;
  s.D.H.FrameCount = ncol > 1 ? 2 : 1;
  s.D.H.SoundingMode = 1;
  s.D.H.Elevation = 812.5f;
  AllocateDataArrays(s.D);
  s.D.NSET(1) = n;
  s.D.KCALC(1) = 4;
  for (int k = 1; k <= ncol; ++k) s.D.LOGDAT(k) = k == 1 && ncol != 2;
  if (std::string(type) == "Schlumberger Array") s.D.LOGDAT(1) = true;
  for (int i = 1; i <= n; ++i) {
    s.D.TIME(i, 1) = abscissa(i);
    for (int r = 2; r <= rows; ++r) s.D.TIME(i, r) = r == 2 ? 100.0f : 1.0f;
    for (int k = 1; k <= ncol; ++k) {
      s.D.VOLTS(i, k) = 1.0f;
      s.D.UVOLTS(i, k) = 5.0f;
    }
  }
  s.M.LayerCount = 3;
  s.M.ValuesPerLayer = nkind;
  AllocateModelArrays(s.M);
  const float values[] = {100.0f, 10.0f, 300.0f, 5.0f, 40.0f, 2.0f};
  for (int p = 1; p <= nkind * 3; ++p) s.M.PAR(p) = values[p - 1];
  s.M.PAR(nkind * 3 + 1) = 5.0f;
  s.M.PAR(nkind * 3 + 2) = 20.0f;
  AllocateSynthetics(s, s.D.H);
  SelectForwardModel(s)(s);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= ncol; ++k) s.D.VOLTS(i, k) = s.SVOLT(i, k) * (1.0f + 0.03f * std::sin(1.7f * i + k));
  s.M.PAR(2) = 20.0f;  // the model is off the data a little
  SelectForwardModel(s)(s);
}

class PrintLookTest : public ShellTest {
 protected:
  void Shoot(const std::string& name) {
    const char* dir = std::getenv("VOSTRANE_REPORT_SHOTS");
    ShellStateRecord& sh = Shell();
    const std::string pdf = std::string(dir) + "/" + name + ".pdf";
    SCALE_Y(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
    LayoutGraphFrames(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames);
    PreparedForName = "Acme Geophysical Surveys [look test]";
    PrintSelectionFlags = PrintSelectionFlagsRecord{};
    PrintSelectionFlags.LPWORK = true;
    PrintSelectionFlags.LPBOUNDS = true;
    PrintSelectionFlags.LPRESOLVS = true;
    KitHardcopySelect(1, kKitDevicePrinter);
    KitHardcopySetPdfFile(pdf);
    PrintSelectedItems(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, true);
    KitGrInit(" ");
    KitHardcopySetPdfFile("");
    std::string out;
    reporttest::RunCommand("/usr/bin/pdftoppm -r 80 -png '" + pdf + "' '" + dir + "/" + name + "'", out);
    EXPECT_TRUE(fs::exists(pdf)) << KitHardcopyError();
  }
};

}  // namespace

TEST_F(PrintLookTest, FullReports) {
  if (!std::getenv("VOSTRANE_REPORT_SHOTS")) GTEST_SKIP() << "set VOSTRANE_REPORT_SHOTS to a folder";
  StartProgram();
  ShellStateRecord& sh = Shell();

  // The default sounding after inversion and equivalence, with a smooth model.
  MultipleIterationsCommand(sh.S, sh.SM, sh.Control, sh.ModelStatus, sh.CommandCancelled);
  AnalyzeEquivalenceCommand(sh.S, sh.SM, sh.ModelStatus);
  EstimateSmoothModelCommand(sh.S, sh.SM, sh.Control, sh.ModelStatus, sh.CommandCancelled);
  Shoot("default");

  BuildSounding(sh.S, "Schlumberger Array", 18, 2, 2, 2,
                [](int i) { return std::pow(10.0f, 0.2f + 0.15f * static_cast<float>(i)); });
  sh.SM = SoundingRecord{};
  CopyDataPartToSmooth(sh.S, sh.SM);
  sh.S.M.LFIX(4) = true;
  Shoot("ip");

  BuildSounding(sh.S, "Horizontal Coplanar", 10, 2, 3, 1,
                [](int i) { return 110.0f * std::pow(2.0f, static_cast<float>(i - 1)); });
  MaxMinFixedParameters = {1.0f, 100.0f, 0.0f};
  sh.SM = SoundingRecord{};
  CopyDataPartToSmooth(sh.S, sh.SM);
  Shoot("maxmin");

  BuildSounding(sh.S, "Magnetotelluric Data", 24, 2, 1, 1,
                [](int i) { return 1000.0f * std::pow(10.0f, -0.25f * static_cast<float>(i)); });
  sh.SM = SoundingRecord{};
  CopyDataPartToSmooth(sh.S, sh.SM);
  Shoot("mt");
}
