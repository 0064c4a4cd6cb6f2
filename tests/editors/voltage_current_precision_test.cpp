// The voltage and current editors as a user types, key by key, a voltage, a
// current or a ratio whose V/I, derived voltage or apparent resistivity is no
// finite positive REAL: refused when typed, naming the cell, the row and the
// cause, the typed text kept and its cell current, the row without an apparent
// resistivity of earlier values, and OK naming the same cause; or, inside
// single precision, stored as K x V/I, saved and read back unchanged.

#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "core/data_array_fit.h"
#include "editor_fixture.h"
#include "editors/data_editor_voltage_current.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "projectfile/project_file_command.h"
#include "projectfile/project_file_format.h"
#include "projectfile/project_file_test_support.h"
#include "resources/dialogs_editors_ids.h"
#include "resources/dialogs_prompts_ids.h"

namespace {

class VoltageCurrentPrecisionTest : public EditorTest {
 protected:
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
  static int CurrentCell(int grid) {
    return KitGridCellPack(KitInfoGrid(grid, kKitGridCurrentColumn), KitInfoGrid(grid, kKitGridCurrentRow));
  }
  static float CellValue(int grid, int column, int row) {
    float x = -1.0f;
    WGridGetCellReal(grid, column, row, x);
    return x;
  }
};

// One editor layout and the point its sounding holds in row 1.
struct Layout {
  const char* name;
  int dialog, grid;
  bool schlumberger;
  int valueCount;
  float factor;  // K x 6.2832 of the row's geometry
};
// Schlumberger AB/2 20, MN 1: K = (1600 - 1) x 0.5 / 4 = 199.875 (V 50 mV, I 10 mA: 6279.3).
// Wenner with IP, a = 20: K = 20 (V 50 mV, I 10 mA: 628.32).
const Layout kLayouts[] = {
    {"DC, Schlumberger", kDialogVoltageCurrentSchlumberger, kGridVoltageCurrentSchlumberger, true, 1,
     199.875f * 6.2832f},
    {"DC/IP, Wenner", kDialogVoltageCurrentIp, kGridVoltageCurrentIp, false, 2, 20.0f * 6.2832f},
};

SoundingData OnePoint(const Layout& e) {
  SoundingData d;
  d.H.DataType = e.schlumberger ? "Schlumberger Array" : "Wenner Array";
  d.H.ValueCount = e.valueCount;
  d.H.VoltageCurrentData = true;
  d.H.PointCount = 1;
  d.H.SweepCount = 1;
  d.H.AbscissaRows = e.schlumberger ? 2 : 1;
  const int vc = e.valueCount;
  d.TIME.allocate(1, 2);
  d.TIME(1, 1) = 20.0f;
  d.TIME(1, 2) = 1.0f;
  d.VOLTS.allocate(1, vc + 2);
  d.VOLTS(1, 1) = e.factor * 5.0f;
  if (vc == 2) d.VOLTS(1, 2) = 5.0f;  // IP
  d.VOLTS(1, vc + 1) = 50.0f;
  d.VOLTS(1, vc + 2) = 10.0f;
  d.UVOLTS.allocate(1, vc);
  d.LMASK.allocate(1, vc);
  d.LOGDAT.allocate(vc);
  d.NSET.allocate(1);
  d.NSET(1) = 1;
  return d;
}

// A private folder of this process for the test's files, emptied.
std::filesystem::path ScratchFolder(const std::string& prefix) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// File > Save As and File > Open of a document.
int Command(Document& doc, std::string_view mode) {
  return ProjectFileCommand(doc.S, doc.SM, doc.dataFrames, doc.modelFrames, doc.control, mode,
                            doc.modelOnData, doc.paths);
}

// Five points of a layout, AB/2 (or a) 20 and MN 1 throughout, each stored
// with the apparent resistivity its voltage and current give.
constexpr int kFive = 5;
const float kFiveV[kFive] = {50.0f, 90.0f, 1e-30f, 1e-3f, 50.0f};
const float kFiveI[kFive] = {10.0f, 90.0f, 1e-36f, 10.0f, 10.0f};
SoundingData FivePoints(const Layout& e) {
  SoundingData d = OnePoint(e);
  const int vc = e.valueCount;
  d.H.PointCount = kFive;
  d.TIME.allocate(kFive, 2);
  d.VOLTS.allocate(kFive, vc + 2);
  d.UVOLTS.allocate(kFive, vc);
  d.LMASK.allocate(kFive, vc);
  d.NSET(1) = kFive;
  for (int i = 1; i <= kFive; ++i) {
    d.TIME(i, 1) = 20.0f;
    d.TIME(i, 2) = 1.0f;
    d.VOLTS(i, vc + 1) = kFiveV[i - 1];
    d.VOLTS(i, vc + 2) = kFiveI[i - 1];
    d.VOLTS(i, 1) = e.factor * (kFiveV[i - 1] / kFiveI[i - 1]);
    if (vc == 2) d.VOLTS(i, 2) = 5.0f;  // IP
  }
  return d;
}

enum Typed { kV, kI, kRatio };
constexpr const char* kRhoBeyond = "the computed apparent resistivity is beyond single precision";
constexpr const char* kRatioBeyond = "the computed V/I is beyond single precision";
constexpr const char* kRatioBelow = "the computed V/I is below single precision";
constexpr const char* kVoltageBeyond = "the computed voltage is beyond single precision";

struct Case {
  Typed typed;
  const char* text;
  const char* says[2];  // the cause in each layout; nullptr: stored
};
// V 50 mV and I 10 mA stand beside the typed cell.
const Case kCases[] = {
    {kV, "3e38", {kRhoBeyond, kRhoBeyond}},
    {kV, "3.4e38", {kRhoBeyond, kRhoBeyond}},
    {kV, "2e38", {kRhoBeyond, kRhoBeyond}},
    {kV, "1e37", {kRhoBeyond, nullptr}},  // V/I 1e36: 1.2566e38 with K 20
    {kV, "3e36", {kRhoBeyond, nullptr}},  // V/I 3e35: 3.8e38 with K 199.875, 3.8e37 with K 20
    {kV, "1e-45", {kRatioBelow, kRatioBelow}},
    {kI, "1e-40", {kRatioBeyond, kRatioBeyond}},
    {kI, "1e-36", {kRhoBeyond, kRhoBeyond}},
    {kI, "1e-45", {kRatioBeyond, kRatioBeyond}},
    {kI, "1e-33", {nullptr, nullptr}},
    {kRatio, "4e37", {kVoltageBeyond, kVoltageBeyond}},
};

// Row 1's own voltage, current and ratio, typed again to mend it.
const char* const kMended[] = {"50", "10", "5"};

// What the editor showed after the typed cell of one row was left.
struct Seen {
  std::size_t boxes = 0;
  std::string message, rho;
  int current = 0;
  float typed = 0.0f;
};

// Each case types its cell into row 1, which holds a point, and into row 2, a
// fresh row, then presses OK; refused, row 1 is mended and OK names row 2.
TEST_F(VoltageCurrentPrecisionTest, TypedCellsAreRefusedNamingTheRowOrStoredAsKTimesVOverI) {
  for (int k = 0; k < 2; ++k) {
    const Layout& e = kLayouts[k];
    const int dlg = e.dialog, g = e.grid;
    const int vcol = e.schlumberger ? 4 : 3, rcol = vcol + 3;
    const char* headings[] = {"V (mV)", "I (mA)", "V/I"};
    for (const Case& c : kCases) {
      const int col = vcol + c.typed;
      const char* says = c.says[k];
      SCOPED_TRACE(std::string(e.name) + ", " + headings[c.typed] + " " + c.text);
      KitScriptEnd();
      KitScriptBegin();
      for (int b = 0; b < 4; ++b) KitScriptAnswerMessageBox(kKitAnswerOk);
      Seen seen[2], atOk, freshAtOk;
      float shownRho[2] = {0.0f, 0.0f};
      const auto note = [&](Seen& s, int row) {
        s.boxes = KitScriptMessageBoxes().size();
        s.message = LastMessage();
        s.current = CurrentCell(g);
        s.typed = CellValue(g, col, row);
        s.rho = KitScriptGridCellText(dlg, g, rcol, row);
        shownRho[row - 1] = CellValue(g, rcol, row);
      };
      // A user goes to the cell first: the editor hears of the cell left
      // before the new text is there.
      KitScriptAddStep([&] { KitScriptUserGridCell(dlg, g, col, 1); });
      KitScriptAddStep([&] {
        KitScriptUserGridTyping(dlg, g, col, 1, c.text);
        KitScriptUserKey(dlg, "Return");
      });
      KitScriptAddStep([&] {
        note(seen[0], 1);
        // The fresh row: its geometry and the cell beside the typed one (the
        // current beside a voltage or a ratio, the voltage beside a current).
        KitScriptUserGridCell(dlg, g, 2, 2, "20");
        if (e.schlumberger) KitScriptUserGridCell(dlg, g, 3, 2, "1");
        if (c.typed == kI) {
          KitScriptUserGridCell(dlg, g, vcol, 2, "50");
        } else {
          KitScriptUserGridCell(dlg, g, vcol + 1, 2, "10");
        }
        if (!e.schlumberger) KitScriptUserGridCell(dlg, g, rcol + 2, 2, "5");  // IP
        KitScriptUserGridCell(dlg, g, col, 2);
      });
      KitScriptAddStep([&] {
        KitScriptUserGridTyping(dlg, g, col, 2, c.text);
        KitScriptUserKey(dlg, "Return");
      });
      KitScriptAddStep([&] {
        note(seen[1], 2);
        KitScriptUserClick(dlg, kButtonOk);
      });
      if (says) {
        KitScriptAddStep([&] {
          atOk.message = LastMessage();
          atOk.current = CurrentCell(g);
          atOk.boxes = KitScriptMessageBoxes().size();
          // Row 1 mended (its own value typed again): OK names the fresh row.
          KitScriptUserGridCell(dlg, g, col, 1, kMended[c.typed]);
          KitScriptUserGridCell(dlg, g, 2, 3);
        });
        KitScriptAddStep([&] { KitScriptUserClick(dlg, kButtonOk); });
        KitScriptAddStep([&] {
          freshAtOk.message = LastMessage();
          freshAtOk.current = CurrentCell(g);
          freshAtOk.boxes = KitScriptMessageBoxes().size();
          KitScriptUserClick(dlg, kButtonCancel);
        });
      }
      SoundingData d = OnePoint(e);
      Logical cancelled = false;
      EditVoltageCurrentData(d, cancelled);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      const float typed = std::strtof(c.text, nullptr);
      if (says) {
        for (int row = 1; row <= 2; ++row) {
          const Seen& s = seen[row - 1];
          EXPECT_EQ(s.boxes, static_cast<std::size_t>(row)) << "row " << row;
          EXPECT_EQ(s.message, std::string(headings[c.typed]) + ", row " + std::to_string(row) + ": " + says);
          EXPECT_EQ(s.current, KitGridCellPack(col, row)) << "row " << row;
          EXPECT_EQ(s.typed, typed) << "row " << row;
          EXPECT_EQ(s.rho, "") << "row " << row;  // no apparent resistivity of earlier values
        }
        // OK names the first of the two rows with the same cause at the same cell.
        EXPECT_EQ(atOk.boxes, 3u);
        EXPECT_EQ(atOk.message, std::string(headings[c.typed]) + ", row 1: " + says);
        EXPECT_EQ(atOk.current, KitGridCellPack(col, 1));
        // The fresh row alone: OK says what its cell said, at that cell.
        EXPECT_EQ(freshAtOk.boxes, 4u);
        EXPECT_EQ(freshAtOk.message, std::string(headings[c.typed]) + ", row 2: " + says);
        EXPECT_EQ(freshAtOk.current, KitGridCellPack(col, 2));
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(d.VOLTS(1, 1), e.factor * 5.0f);  // the sounding as it was
      } else {
        EXPECT_EQ(KitScriptMessageBoxes().size(), 0u);
        EXPECT_FALSE(cancelled);
        ASSERT_EQ(d.H.PointCount, 2);
        for (int i = 1; i <= 2; ++i) {
          const int vc = e.valueCount;
          const double ratio = static_cast<double>(d.VOLTS(i, vc + 1)) / d.VOLTS(i, vc + 2);
          const double rho = d.VOLTS(i, 1);
          EXPECT_TRUE(std::isfinite(d.VOLTS(i, 1))) << "row " << i;
          EXPECT_NEAR(rho, e.factor * ratio, 1e-6 * rho) << "row " << i;
          EXPECT_EQ(d.VOLTS(i, 1), shownRho[i - 1]) << "row " << i;  // what the grid showed
          EXPECT_EQ(d.VOLTS(i, c.typed == kV ? vc + 1 : vc + 2), typed) << "row " << i;
        }
      }
    }
  }
}

// A point stored before such values were refused (V/I not finite, or an
// apparent resistivity of earlier values): the grid shows no ratio that is
// not finite, and OK names the row and the cause once, Cancel after it
// nothing more.
TEST_F(VoltageCurrentPrecisionTest, APointStoredWithAStaleResultIsNamedAtOk) {
  struct Stale {
    float voltage, current;
    const char* ratioShown;
    const char* says;
    int column = 4;  // of the cell made current
  };
  const Stale cases[] = {
      {50.0f, 1e-40f, "", "V (mV), row 1: the computed V/I is beyond single precision"},
      {3e38f, 10.0f, "3.0E+37",
       "V (mV), row 1: the computed apparent resistivity is beyond single precision"},
      // A damaged point as Open leaves it: voltage and current empty, and no ratio
      // of the two empty values.
      {kEmptyValue, kEmptyValue, "", "Not all cells contain valid values (V (mV), row 1)"},
  };
  const Layout& e = kLayouts[0];
  for (const Stale& c : cases) {
    SCOPED_TRACE(c.says);
    KitScriptEnd();
    KitScriptBegin();
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::string ratio, message;
    int current = 0;
    KitScriptAddStep([&] {
      ratio = KitScriptGridCellText(e.dialog, e.grid, 6, 1);
      KitScriptUserClick(e.dialog, kButtonOk);
    });
    KitScriptAddStep([&] {
      message = LastMessage();
      current = CurrentCell(e.grid);
      KitScriptUserClick(e.dialog, kButtonCancel);
    });
    SoundingData d = OnePoint(e);
    d.VOLTS(1, 2) = c.voltage;
    d.VOLTS(1, 3) = c.current;
    Logical cancelled = false;
    EditVoltageCurrentData(d, cancelled);
    EXPECT_EQ(ratio, c.ratioShown);
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
    EXPECT_EQ(message, c.says);
    EXPECT_EQ(current, KitGridCellPack(c.column, 1));
    EXPECT_TRUE(cancelled);
  }
}

// A value typed and left by a click on OK: one box names the typed cell, the
// row and the cause, and the editor stays open with that cell current.
TEST_F(VoltageCurrentPrecisionTest, OkRightAfterTypingSaysItOnce) {
  const Layout& e = kLayouts[0];
  KitScriptAnswerMessageBox(kKitAnswerOk);
  bool open = false;
  int current = 0;
  KitScriptAddStep([&] { KitScriptUserGridCell(e.dialog, e.grid, 4, 1); });
  KitScriptAddStep([&] {
    KitScriptUserGridTyping(e.dialog, e.grid, 4, 1, "3e38");
    KitScriptUserClick(e.dialog, kButtonOk);
  });
  KitScriptAddStep([&] {
    open = KitDialogIsVisible(e.dialog);
    current = CurrentCell(e.grid);
    KitScriptUserClick(e.dialog, kButtonCancel);
  });
  SoundingData d = OnePoint(e);
  Logical cancelled = false;
  EditVoltageCurrentData(d, cancelled);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "V (mV), row 1: " + std::string(kRhoBeyond));
  EXPECT_TRUE(open);
  EXPECT_EQ(current, KitGridCellPack(4, 1));
  EXPECT_TRUE(cancelled);
}

// A dipole length whose apparent resistivities leave single precision: the
// first such row is named as soon as the field is left, at the dipole length,
// which takes the focus back; its result emptied.
TEST_F(VoltageCurrentPrecisionTest, ADipoleLengthBeyondSinglePrecisionNamesTheRowAtOnce) {
  SoundingData d = OnePoint(kLayouts[1]);  // n 20, V 50 mV, I 10 mA
  d.H.DataType = "Dipole-Dipole Array";
  d.H.DipoleLength = 10.0f;
  d.H.ValueCount = 1;
  d.VOLTS.allocate(1, 3);
  d.VOLTS(1, 1) = 1.0f;
  d.VOLTS(1, 2) = 50.0f;
  d.VOLTS(1, 3) = 10.0f;
  d.UVOLTS.allocate(1, 1);
  d.LMASK.allocate(1, 1);
  d.LOGDAT.allocate(1);
  const int dlg = kDialogVoltageCurrent, g = kGridVoltageCurrent;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  std::string rho;
  int focus = 0;
  KitScriptAddStep([&] {
    KitScriptUserEnter(dlg, kFieldDipoleLength, "1e36");
    KitScriptUserGridCell(dlg, g, 2, 2);
  });
  KitScriptAddStep([&] {
    rho = KitScriptGridCellText(dlg, g, 6, 1);
    focus = KitScriptFocusField(dlg);
    KitScriptUserClick(dlg, kButtonCancel);
  });
  Logical cancelled = false;
  EditVoltageCurrentData(d, cancelled);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].message, "Dipole Length, row 1: " + std::string(kRhoBeyond));
  EXPECT_EQ(rho, "");
  EXPECT_EQ(focus, kFieldDipoleLength);
  EXPECT_EQ(d.H.DipoleLength, 1e36f);  // the field reaches the sounding at once
}

// A value typed inside single precision is stored, written by Save As and read
// back by Open as the grid showed it.
TEST_F(VoltageCurrentPrecisionTest, AStoredResultIsSavedAndOpenedUnchanged) {
  const std::filesystem::path dir = ScratchFolder("vostrane-vi-");
  const std::string file = (dir / "Typed.ZTB").string();
  // The default sounding: Schlumberger with voltage and current; row 1 AB/2 and MN as they are.
  Document a;
  ASSERT_EQ(BuildDefaultSounding(a.S, a.SM), 0);
  CopyDataPartToSmooth(a.S, a.SM);
  const int dlg = kDialogVoltageCurrentSchlumberger, g = kGridVoltageCurrentSchlumberger;
  float shown = 0.0f;
  KitScriptAddStep([&] {
    KitScriptUserGridTyping(dlg, g, 5, 1, "1e-33");
    KitScriptUserKey(dlg, "Return");
  });
  KitScriptAddStep([&] {
    shown = CellValue(g, 7, 1);
    KitScriptUserClick(dlg, kButtonOk);
  });
  Logical cancelled = true;
  EditVoltageCurrentData(a.S.D, cancelled);
  ASSERT_FALSE(cancelled);
  CopyDataPartToSmooth(a.S, a.SM);
  const SoundingData& s = a.S.D;
  ASSERT_EQ(s.VOLTS(1, 3), 1e-33f);
  EXPECT_TRUE(std::isfinite(s.VOLTS(1, 1)));
  EXPECT_EQ(s.VOLTS(1, 1), shown);
  const float ab = s.TIME(1, 1), mn = s.TIME(1, 2);
  const double k = (4.0 * ab * ab - static_cast<double>(mn) * mn) * 0.5 / (4.0 * mn) * 6.2832;
  EXPECT_NEAR(s.VOLTS(1, 1), k * s.VOLTS(1, 2) / 1e-33, 1e-6 * s.VOLTS(1, 1));

  KitScriptAnswerFileSelector(file);
  ASSERT_EQ(Command(a, "SAVEAS"), kProjectCommandDone);
  Document b;
  ASSERT_EQ(BuildDefaultSounding(b.S, b.SM), 0);
  CopyDataPartToSmooth(b.S, b.SM);
  KitScriptAnswerFileSelector(file);
  ASSERT_EQ(Command(b, "OPEN"), kProjectCommandDone);
  EXPECT_EQ(KitScriptMessageBoxes().size(), 0u);
  const SoundingData& t = b.S.D;
  ASSERT_EQ(t.H.PointCount, s.H.PointCount);
  ASSERT_EQ(t.VOLTS.extent2(), s.VOLTS.extent2());
  for (int i = 1; i <= s.H.PointCount; ++i) {
    for (int j = 1; j <= s.VOLTS.extent2(); ++j) EXPECT_EQ(t.VOLTS(i, j), s.VOLTS(i, j)) << i << ", " << j;
    EXPECT_EQ(t.TIME(i, 1), s.TIME(i, 1)) << i;
  }
  std::filesystem::remove_all(dir);
}

// A project whose point 2 holds an infinite voltage or current, or a current
// so small that V/I is (1e-40 mA), opens with the point's voltage, current and
// apparent resistivity set empty: the editor shows those cells empty, never
// the empty value as a number; the current typed alone computes nothing from
// the empty voltage, and OK names the row and its empty cell.
TEST_F(VoltageCurrentPrecisionTest, APointOpenEmptiedShowsEmptyCellsAndNothingIsComputedFromThem) {
  const std::filesystem::path dir = ScratchFolder("vostrane-vi-open-");
  const std::string file = (dir / "Damaged.ZTB").string();
  const float inf = std::numeric_limits<float>::infinity();
  struct Damage {
    const char* listed;
    int column;  // of VOLTS past the values: 1 voltage, 2 current
    float value;
  };
  const Damage damages[] = {
      {"VOLTAGE POINT 2", 1, inf}, {"CURRENT POINT 2", 2, inf}, {"V/I POINT 2", 2, 1e-40f}};
  for (const Layout& e : kLayouts) {
    const int dlg = e.dialog, g = e.grid;
    const int vcol = e.schlumberger ? 4 : 3, rcol = vcol + 3;
    for (const Damage& damage : damages) {
      SCOPED_TRACE(std::string(e.name) + ", " + damage.listed);
      KitScriptEnd();
      KitScriptBegin();
      Document a;
      ASSERT_EQ(BuildDefaultSounding(a.S, a.SM), 0);
      // The default sounding's arrays of sweeps and the like, the five points' header and points.
      const SoundingData five = FivePoints(e);
      SoundingData& saved = a.S.D;
      saved.H.DataType = five.H.DataType;
      saved.H.ValueCount = five.H.ValueCount;
      saved.H.FrameCount = five.H.ValueCount;
      saved.H.PointCount = kFive;
      saved.H.AbscissaRows = five.H.AbscissaRows;
      saved.TIME = five.TIME;
      saved.VOLTS = five.VOLTS;
      saved.UVOLTS = five.UVOLTS;
      saved.LMASK = five.LMASK;
      ASSERT_EQ(saved.LOGDAT.allocate(five.H.ValueCount), 0);
      saved.LOGDAT(1) = true;
      for (int j = 1; j <= saved.NSET.size(); ++j) saved.NSET(j) = kFive;
      ASSERT_EQ(FitDataArraysToCounts(saved), 0);  // the five points' words only
      ASSERT_EQ(AllocateSynthetics(a.S, a.S.D.H), 0);
      ASSERT_EQ(AllocateSynthetics(a.SM, a.S.D.H), 0);
      CopyDataPartToSmooth(a.S, a.SM);
      KitScriptAnswerFileSelector(file);
      ASSERT_EQ(Command(a, "SAVEAS"), kProjectCommandDone);
      // The value into every word of VOLTS, VOLTAGE and CURRENT (each holds P x V
      // words from its own column on) that holds VOLTS(2, V + column).
      Bytes image = ReadAll(file);
      const int vc = e.valueCount;
      const long flat = static_cast<long>(vc + damage.column - 1) * kFive + 1;  // 0-based
      for (const auto& [tag, first] : {std::pair{"VOLTS   ", 1}, {"VOLTAGE ", 2}, {"CURRENT ", 3}}) {
        const auto at = std::search(image.begin(), image.end(), tag, tag + 8);
        ASSERT_NE(at, image.end()) << tag;
        const long word = flat - static_cast<long>(first - 1) * kFive;
        if (word < 0 || word >= static_cast<long>(kFive) * vc) continue;
        std::memcpy(&*at + kRecordHeaderBytes + 4 * word, &damage.value, 4);
      }
      WriteAll(file, image);

      Document b;
      ASSERT_EQ(BuildDefaultSounding(b.S, b.SM), 0);
      CopyDataPartToSmooth(b.S, b.SM);
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAnswerFileSelector(file);
      ASSERT_EQ(Command(b, "OPEN"), kProjectCommandRepaired);
      ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
      EXPECT_NE(KitScriptMessageBoxes()[0].message.find(damage.listed), std::string::npos);

      KitScriptAnswerMessageBox(kKitAnswerOk);
      std::vector<std::string> opened, typed;  // row 2: V, I, V/I, apparent resistivity
      std::string message;
      int current = 0;
      bool shownAsNumber = false;
      KitScriptAddStep([&] {
        for (int r = 1; r <= kFive; ++r)
          for (int c = 2; c <= rcol; ++c)
            shownAsNumber |= KitScriptGridCellText(dlg, g, c, r).find("E+20") != std::string::npos;
        for (int c = vcol; c <= rcol; ++c) opened.push_back(KitScriptGridCellText(dlg, g, c, 2));
        KitScriptUserGridCell(dlg, g, vcol + 1, 2, "10");
        KitScriptUserGridCell(dlg, g, 2, 3);
      });
      KitScriptAddStep([&] {
        for (int c = vcol; c <= rcol; ++c) typed.push_back(KitScriptGridCellText(dlg, g, c, 2));
        KitScriptUserClick(dlg, kButtonOk);
      });
      KitScriptAddStep([&] {
        message = LastMessage();
        current = CurrentCell(g);
        KitScriptUserClick(dlg, kButtonCancel);
      });
      Logical cancelled = false;
      EditVoltageCurrentData(b.S.D, cancelled);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      EXPECT_FALSE(shownAsNumber);
      EXPECT_EQ(opened, (std::vector<std::string>{"", "", "", ""}));
      EXPECT_EQ(typed, (std::vector<std::string>{"", "10.0000", "", ""}));
      EXPECT_EQ(KitScriptMessageBoxes().size(), 2u);
      EXPECT_EQ(message, "Not all cells contain valid values (V (mV), row 2)");
      EXPECT_EQ(current, KitGridCellPack(vcol, 2));
      EXPECT_TRUE(cancelled);
      EXPECT_EQ(b.S.D.VOLTS(2, vc + 1), kEmptyValue);
      EXPECT_EQ(b.S.D.VOLTS(2, vc + 2), kEmptyValue);
    }
  }
  std::filesystem::remove_all(dir);
}

// Insert Cell, Delete Cell, Add To and Multiply By on the five points: every
// row then shows the ratio and the apparent resistivity its own cells give
// (computed here in double precision), or empty cells where a REAL cannot
// hold them, never a value of the cells it had before; the first row refused
// is named at the column changed, which becomes current.
TEST_F(VoltageCurrentPrecisionTest, ColumnCommandsShowWhatEachRowGivesAndNameTheColumnChanged) {
  enum Column { kSpacingColumn, kVColumn, kIColumn };
  struct ColumnCase {
    const char* name;
    Column column;
    int row, button;
    const char* number;   // the prompt's answer
    const char* says[2];  // in each layout; nullptr: nothing
    int namedRow;
  };
  const char* rhoBeyond = "the computed apparent resistivity is beyond single precision";
  const ColumnCase cases[] = {
      // Row 3 gets V 90 beside I 1e-36: V/I 9e37, K x V/I beyond.
      {"Insert Cell", kVColumn, 1, kButtonInsertCell, nullptr, {rhoBeyond, rhoBeyond}, 3},
      // Row 5 loses its voltage: no ratio, no result.
      {"Delete Cell", kVColumn, 1, kButtonDeleteCell, nullptr, {nullptr, nullptr}, 0},
      // Row 3: 1e-30 mV over 3e38 mA.
      {"Add To", kIColumn, 1, kButtonAddTo, "3e38", {kRatioBelow, kRatioBelow}, 3},
      // Row 4: V/I 1e35 fits, and so does K x V/I; row 5: 50 mV over 1e-38 mA does not.
      {"Multiply By", kIColumn, 4, kButtonMultiplyBy, "1e-39", {kRatioBeyond, kRatioBeyond}, 5},
      // Schlumberger: 4 (AB/2)^2 is beyond single precision; Wenner: a 2e19 fits.
      {"Multiply By", kSpacingColumn, 1, kButtonMultiplyBy, "1e18", {rhoBeyond, nullptr}, 1},
  };
  for (int k = 0; k < 2; ++k) {
    const Layout& e = kLayouts[k];
    const int dlg = e.dialog, g = e.grid;
    const int vcol = e.schlumberger ? 4 : 3, rcol = vcol + 3;
    for (const ColumnCase& c : cases) {
      SCOPED_TRACE(std::string(e.name) + ", " + c.name + " " + (c.number ? c.number : ""));
      const int col = c.column == kSpacingColumn ? 2 : c.column == kVColumn ? vcol : vcol + 1;
      const char* headings[] = {e.schlumberger ? "AB/2" : "Spacing", "V (mV)", "I (mA)"};
      KitScriptEnd();
      KitScriptBegin();
      KitScriptAnswerMessageBox(kKitAnswerOk);
      if (c.number) KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, c.number}});
      // Each row's cells from column 2 to the apparent resistivity: filled, value.
      std::vector<std::vector<std::pair<bool, float>>> rows;
      int current = 0;
      KitScriptAddStep([&] { KitScriptUserGridCell(dlg, g, col, c.row); });
      KitScriptAddStep([&] { KitScriptUserClick(dlg, c.button); });
      KitScriptAddStep([&] {
        current = CurrentCell(g);
        for (int r = 1; r <= kFive + 1; ++r) {
          rows.emplace_back();
          for (int column = 2; column <= rcol; ++column)
            rows.back().emplace_back(WInfoGridCell(g, column, r, kKitCellHasValue) > 0,
                                     CellValue(g, column, r));
        }
        KitScriptUserClick(dlg, kButtonCancel);
      });
      SoundingData d = FivePoints(e);
      Logical cancelled = false;
      EditVoltageCurrentData(d, cancelled);
      EXPECT_EQ(KitScriptPendingSteps(), 0);
      const char* says = c.says[k];
      if (says) {
        ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
        EXPECT_EQ(KitScriptMessageBoxes()[0].message,
                  std::string(headings[c.column]) + ", row " + std::to_string(c.namedRow) + ": " + says);
        EXPECT_EQ(current, KitGridCellPack(col, c.namedRow));
      } else {
        EXPECT_EQ(KitScriptMessageBoxes().size(), 0u);
      }
      ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFive + 1));
      for (int r = 1; r <= kFive + 1; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto& row = rows[static_cast<std::size_t>(r - 1)];
        const auto at = [&](int column) { return row[static_cast<std::size_t>(column - 2)]; };
        const auto [hasV, v] = at(vcol);
        const auto [hasI, i] = at(vcol + 1);
        const auto [hasS, spacing] = at(2);
        const auto [hasMn, mn] = e.schlumberger ? at(3) : std::pair{true, 1.0f};
        // V/I in single precision, as the cells hold their values.
        const float q = hasV && hasI && v > 0.0f && i > 0.0f ? v / i : 0.0f;
        const bool ratio = std::isfinite(q) && q > 0.0f;
        ASSERT_EQ(at(vcol + 2).first, ratio) << v << " / " << i;
        if (ratio) {
          EXPECT_EQ(at(vcol + 2).second, q);
        }
        const double s = spacing;
        const double factor =
            e.schlumberger ? (4.0 * s * s - static_cast<double>(mn) * mn) * 0.5 / (4.0 * mn) : s;
        const double rho = factor * 6.2832 * q;
        // The Schlumberger factor squares AB/2 in single precision (4e38 for 2e19).
        const bool squares = !e.schlumberger || std::isfinite(4.0f * (spacing * spacing));
        const bool result = ratio && hasS && hasMn && squares && rho <= FLT_MAX;
        ASSERT_EQ(at(rcol).first, result) << rho;
        if (result) {
          EXPECT_NEAR(at(rcol).second, rho, 1e-2 * rho);
        }
      }
    }
  }
}

}  // namespace
