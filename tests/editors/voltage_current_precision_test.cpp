// The voltage and current editors as a user types, key by key, a voltage, a
// current or a ratio whose V/I, derived voltage or apparent resistivity is no
// finite positive REAL: refused when typed, naming the cell, the row and the
// cause, the typed text kept and its cell current, the row without an apparent
// resistivity of earlier values, and OK naming the same cause; or, inside
// single precision, stored as K x V/I, saved and read back unchanged.

#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_fixture.h"
#include "editors/data_editor_voltage_current.h"
#include "kit/kit_dialog.h"
#include "kit/kit_grid.h"
#include "projectfile/project_file_command.h"
#include "resources/dialogs_editors_ids.h"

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

// What the editor showed after the typed cell of one row was left.
struct Seen {
  std::size_t boxes = 0;
  std::string message, rho;
  int current = 0;
  float typed = 0.0f;
};

// Each case types its cell into row 1, which holds a point, and into row 2, a
// fresh row, then presses OK.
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
      for (int b = 0; b < 3; ++b) KitScriptAnswerMessageBox(kKitAnswerOk);
      Seen seen[2], atOk;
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
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vostrane-vi-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "Typed.ZTB").string();
  // Frames the graphs can draw (a reader lays out again one they cannot).
  GraphFrame f;
  f.OriginX = 1.0f;
  f.OriginY = 7.0f;
  f.LengthX = 1.0f;
  f.LengthY = -1.0f;
  f.IntervalsX = f.IntervalsY = 2;
  f.LogX = f.LogY = true;
  struct Document {
    explicit Document(const GraphFrame& frame) : dataFrames{frame, frame}, modelFrames{frame, frame} {}
    SoundingRecord S, SM;
    DataGraphFrames dataFrames;
    ModelGraphFrames modelFrames;
    InversionControl control;
    Logical modelOnData = false;
    ProjectFilePaths paths;
    int Command(std::string_view mode) {
      return ProjectFileCommand(S, SM, dataFrames, modelFrames, control, mode, modelOnData, paths);
    }
  };
  // The default sounding: Schlumberger with voltage and current; row 1 AB/2 and MN as they are.
  Document a(f);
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
  ASSERT_EQ(a.Command("SAVEAS"), kProjectCommandDone);
  Document b(f);
  ASSERT_EQ(BuildDefaultSounding(b.S, b.SM), 0);
  CopyDataPartToSmooth(b.S, b.SM);
  KitScriptAnswerFileSelector(file);
  ASSERT_EQ(b.Command("OPEN"), kProjectCommandDone);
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

}  // namespace
