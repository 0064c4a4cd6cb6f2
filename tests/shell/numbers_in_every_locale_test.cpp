// Numbers under the locale a desktop starts the program with. ctest runs this file
// in the C locale and again under German and French locales (decimal commas; the
// test main has made the application object as the program does): each run expects
// the same bytes, those of the C locale. The process keeps C numbers and the
// desktop's other categories; a later change of the numeric locale is undone by the
// message loop; the settings file as the C locale writes it reads back whole and is
// written again byte for byte; "1.5" typed in a grid cell, a dialog field and
// Multiply By is taken; axis labels and the status bar show a point.

#include <gtest/gtest.h>
#include <langinfo.h>
#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "graphs/graphs_state.h"
#include "graphs/redraw_graphs.h"
#include "kit/kit.h"
#include "kit/kit_app.h"
#include "kit/kit_draw.h"
#include "resources/command_ids.h"
#include "resources/dialogs_model_ids.h"
#include "resources/dialogs_prompts_ids.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "resources/status_bar_parts.h"
#include "shell/settings_file.h"
#include "shell_fixture.h"
#include "support/required_tool.h"

namespace {

using shelltest::ReadFile;
using shelltest::ShellTest;

// The locale of this run when ctest names one, else a German one for the tests that
// change the numeric locale themselves.
std::string CommaLocale() {
  const char* run = std::getenv("VOSTRANE_TEST_LOCALE");
  return run && *run ? run : "de_DE.UTF-8";
}

// The decimal point of `name`'s numeric conventions; empty when the locale is missing.
std::string RadixOf(const std::string& name) {
  const locale_t l = newlocale(LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(nullptr));
  if (l == static_cast<locale_t>(nullptr)) return {};
  std::string radix = nl_langinfo_l(RADIXCHAR, l);
  freelocale(l);
  return radix;
}

#define REQUIRE_COMMA_LOCALE(name) \
  REQUIRE_TOOL(RadixOf(name) == ",", "the decimal-comma locale " + (name) + " (scripts/setup.sh)")

TEST(NumbersInEveryLocale, TheStartUpKeepsCNumbersAndTheDesktopsOtherCategories) {
  EXPECT_TRUE(KitNumbersInCLocale());
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  char text[64];
  std::snprintf(text, sizeof text, "%.4f %.4E %g", 0.2345, 250000.0, 1.5);
  EXPECT_STREQ(text, "0.2345 2.5000E+05 1.5");
  char* end = nullptr;
  EXPECT_EQ(std::strtod("0.2345", &end), 0.2345);
  EXPECT_EQ(*end, '\0');
  std::ostringstream stream;
  stream << 12.345678;
  EXPECT_EQ(stream.str(), "12.3457");
  if (const char* desktop = std::getenv("VOSTRANE_TEST_LOCALE"); desktop && *desktop) {
    // The run's locale writes decimal commas, and everything but numbers follows it.
    EXPECT_EQ(RadixOf(desktop), ",");
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), desktop);
    EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), desktop);
    EXPECT_STREQ(std::setlocale(LC_COLLATE, nullptr), desktop);
  }
}

TEST(NumbersInEveryLocale, ALaterChangeOfTheNumericLocaleIsUndoneByTheMessageLoop) {
  const std::string comma = CommaLocale();
  REQUIRE_COMMA_LOCALE(comma);
  ASSERT_NE(std::setlocale(LC_NUMERIC, comma.c_str()), nullptr);
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_FALSE(KitNumbersInCLocale());
  int type = 0;
  KitMessage message;
  KitPeekMessage(type, message);
  EXPECT_TRUE(KitNumbersInCLocale());
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

class NumbersInEveryLocaleTest : public ShellTest {
 protected:
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
};

// The reals of the settings file as the C locale writes them, one per form: F10.4,
// widened F10.4 and 1PE13.4.
constexpr const char* kRealLines[] = {"HICNAME=    0.2345", "HIDATV=   -1.5000", "HIDATH=1234567.0000",
                                      "FWidth=   2.2000E-02", "FHeight=  -1.5000E+03"};

TEST_F(NumbersInEveryLocaleTest, TheSettingsFileReadsBackAndIsWrittenAgainAsInTheCLocale) {
  // Written here, whatever the locale: the C locale's bytes.
  StartProgram();
  AxisTitleTable.HICNAME = 0.2345f;
  AxisTitleTable.HIDATV = -1.5f;
  AxisTitleTable.HIDATH = 1234567.0f;
  PrintFontSettings.FWidth = 0.022f;
  PrintFontSettings.FHeight = -1500.0f;
  const std::string written = FormatSettingsText("", "");
  for (const char* line : kRealLines)
    EXPECT_NE(written.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  KitWindowClose();

  // Those lines, as a file written in the C locale, read at start-up here.
  std::string file;
  for (const char* line : kRealLines) file += std::string(line) + "\n";
  WriteSettings(file);
  StartProgram();
  EXPECT_EQ(AxisTitleTable.HICNAME, 0.2345f);
  EXPECT_EQ(AxisTitleTable.HIDATV, -1.5f);
  EXPECT_EQ(AxisTitleTable.HIDATH, 1234567.0f);
  EXPECT_EQ(PrintFontSettings.FWidth, 0.022f);
  EXPECT_EQ(PrintFontSettings.FHeight, -1500.0f);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());

  // And written again at shut-down with the same bytes.
  KitScriptCloseRequest(kKitMainWindow);
  EXPECT_FALSE(MainRunQueuedMessages());
  ASSERT_TRUE(static_cast<bool>(Shell().ShutdownRequested));
  MainShutDown();
  const std::string again = ReadFile(SettingsPath());
  for (const char* line : kRealLines)
    EXPECT_NE(again.find(std::string("\n") + line + "\n"), std::string::npos) << line;
}

TEST_F(NumbersInEveryLocaleTest, OnePointFiveIsTakenInAGridCellMultiplyByAndADialogField) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  constexpr int kModel = kDialogResistivityModel, kRho = 2;
  const float rho3 = sh.S.M.PAR(3);
  std::string cell, refused;
  KitScriptAddStep([&] {
    KitScriptUserGridCell(kModel, kFieldModelGrid, kRho, 2, "1.5");
    cell = KitScriptGridCellText(kModel, kFieldModelGrid, kRho, 2);
    KitScriptAnswerDialog(kDialogGetReal, kButtonOk, {{kFieldPromptReal, "1.5"}});
    KitScriptUserGridCell(kModel, kFieldModelGrid, kRho, 3);
    KitScriptUserClick(kModel, kModelButtonMultiplyBy);
    KitScriptUserClick(kModel, kButtonOk);
  });
  ASSERT_TRUE(Command(kCmdEditModel));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(KitScriptPendingAnswers(), 0);
  EXPECT_EQ(cell, "1.500");
  EXPECT_EQ(sh.S.M.PAR(2), 1.5f);
  EXPECT_EQ(sh.S.M.PAR(3), 1.5f * rho3);

  // The height of the sounding's name in View Properties: shown with a point, "0.4"
  // taken, "0,4" refused by the field's name.
  std::string shown;
  KitScriptAnswerMessageBox(kKitAnswerOk);
  KitScriptAddStep([&] {
    shown = KitScriptFieldText(kDialogViewProperties, kFieldNameSizeCm);
    KitScriptUserEnter(kDialogViewProperties, kFieldNameSizeCm, "0,4");
    KitScriptUserClick(kDialogViewProperties, kButtonOk);
    KitScriptAddStep([&] {
      refused = LastMessage();
      KitScriptUserEnter(kDialogViewProperties, kFieldNameSizeCm, "0.4");
      KitScriptUserClick(kDialogViewProperties, kButtonOk);
    });
  });
  ASSERT_TRUE(Command(kCmdViewProperties));
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_EQ(shown, "0.6858");
  EXPECT_NE(refused.find("not a number"), std::string::npos) << refused;
  EXPECT_FLOAT_EQ(AxisTitleTable.HICNAME, 0.4f / 2.54f);
}

TEST_F(NumbersInEveryLocaleTest, AxisLabelsAndTheCursorReadoutShowAPoint) {
  StartProgram();
  ShellStateRecord& sh = Shell();
  KitDrawRecordEnable(true);
  KitDrawRecordClear();
  KitWindowSelect(kKitMainWindow);
  RedrawGraphs(sh.S, sh.SM, sh.DataFrames, sh.ModelFrames, sh.ModelStatus);
  std::vector<std::string> labels;
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow))
    if (p.kind == KitPrimitiveKind::kText) labels.push_back(p.text);
  KitDrawRecordEnable(false);
  KitDrawRecordClear();
  bool tenth = false;
  for (const std::string& s : labels) {
    EXPECT_EQ(s.find(','), std::string::npos) << s;
    tenth = tenth || s == "0.1";
  }
  EXPECT_TRUE(tenth) << "no axis label 0.1";

  // The mouse over the data graph at AB/2 = 20 m, 30 ohm-m.
  const GraphFrame& f = sh.DataFrames[0];
  const int x = static_cast<int>(std::lround(1000.0f * (f.OriginX + DataToPageX(20.0f, f))));
  const int y = static_cast<int>(std::lround(10000.0f - 1250.0f * (f.OriginY + DataToPageY(30.0f, f))));
  KitScriptMouse(kKitMouseMove, 0, x, y, 1000);
  ASSERT_TRUE(MainRunQueuedMessages());
  const std::string readX = Status(kStatusPartCursorX), readY = Status(kStatusPartCursorY);
  EXPECT_NE(readX.find('.'), std::string::npos) << readX;
  EXPECT_NE(readY.find('.'), std::string::npos) << readY;
  EXPECT_EQ((readX + readY).find(','), std::string::npos) << readX << readY;
}

}  // namespace
