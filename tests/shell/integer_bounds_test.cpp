// The integer fields of View Properties on the running program, and the line width
// a settings file gives at start: the largest and the smallest 32-bit integers and
// the first value past either end of a field's range are refused at OK naming the
// field, with the dialog open, the focus in the field and nothing stored; no graph
// line is drawn wider than a screen draws (100 pixels) or 5 times that in
// thousandths of an inch on paper. The ends of each range are taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "graphs/graphs_state.h"
#include "kit/kit.h"
#include "kit/kit_dialog.h"
#include "kit/kit_draw.h"
#include "kit/kit_script.h"
#include "resources/command_ids.h"
#include "resources/dialogs_view_properties.h"
#include "resources/dialogs_view_properties_ids.h"
#include "resources/resource_types.h"
#include "saved_projects.h"
#include "shell/settings_file.h"
#include "shell/view_flags.h"
#include "shell_fixture.h"

namespace {

using savedprojects::kKinds;

// The widest graph line a screen draws, in pixels; on paper 5 times as many
// thousandths of an inch.
constexpr int kWidestLine = 100;

// The widest line of the main window's record, on the screen and on paper.
void WidestLine(int& screen, int& paper) {
  screen = paper = 0;
  for (const KitPrimitive& p : KitDrawRecord(kKitMainWindow)) {
    if (p.kind != KitPrimitiveKind::kLine) continue;
    screen = std::max(screen, p.screenWidth);
    paper = std::max(paper, p.printWidth);
  }
}

class IntegerBoundsTest : public savedprojects::SavedProjectTest {
 protected:
  static std::string LastMessage() {
    return KitScriptMessageBoxes().empty() ? std::string() : KitScriptMessageBoxes().back().message;
  }
};

class IntegerBoundsStartTest : public shelltest::ShellTest {};

// One integer field of the resistivity-with-IP dialog, what OK says of a value
// outside its range, and the value it edits.
struct IntegerField {
  const char* name;
  int page, field;
  std::vector<std::string> typed;
  std::function<std::string()> says;
  std::function<std::int32_t()> stored;
};

TEST_F(IntegerBoundsTest, ViewPropertiesRefusesIntegersOutsideEachFieldsRangeByName) {
  BuildAndSave(kKinds[1]);  // resistivity with IP: a log and a linear data axis
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdGridMinorData));  // minor grid lines over both data frames
  const int dialog = kDialogViewPropertiesIp;
  const std::string least = std::to_string(INT_MIN), greatest = std::to_string(INT_MAX);
  const auto range = [](int a, int b) {
    return "the value must lie from " + std::to_string(a) + " to " + std::to_string(b);
  };
  // A log axis spans its first decade to first + decades within 10^-45 .. 10^39.
  const int decades = sh.DataFrames[0].IntervalsY;
  const std::vector<IntegerField> fields = {
      {"Line Width",
       dialog,
       kFieldLineWidth,
       {greatest, least, "101", "-1", "999999999"},
       [&] { return range(0, kWidestLine); },
       [] { return AxisTitleTable.LineWidth; }},
      {"Decades",
       kPageApparentResistivity,
       kFieldRhoADecades,
       {greatest, least, "0", "501"},
       [&] { return range(1, 500); },
       [&] { return sh.DataFrames[0].IntervalsY; }},
      {"Starting with 10**",
       kPageApparentResistivity,
       kFieldRhoAFirstDecade,
       {greatest, least, "-46", std::to_string(39 - decades + 1)},
       [&] { return range(-45, 39 - decades); },
       [&] { return sh.DataFrames[0].FirstDecadeY; }},
      {"Major Divisons",
       kPagePhase,
       kFieldPhaseMajor,
       {greatest, least, "0", "501"},
       [&] { return range(1, 500); },
       [&] { return sh.DataFrames[1].IntervalsY; }},
      {"Minor Divisons",
       kPagePhase,
       kFieldLinearMinor,
       {greatest, "501"},
       [] { return std::string("the value must not exceed 500"); },
       [&] { return sh.DataFrames[1].FirstDecadeY; }},
  };

  for (const IntegerField& f : fields) {
    SCOPED_TRACE(f.name);
    const std::int32_t before = f.stored();
    const recordsnap::Snapshot document = shelltest::DocumentSnapshot(sh);
    std::vector<std::string> messages, changed;
    std::vector<int> focus;
    std::vector<bool> open;
    std::vector<std::int32_t> stored;
    for (const std::string& text : f.typed) {
      KitScriptAnswerMessageBox(kKitAnswerOk);
      KitScriptAddStep([&, text] {
        KitScriptUserEnter(f.page, f.field, text);
        KitScriptUserClick(dialog, kButtonOk);
      });
      KitScriptAddStep([&] {
        messages.push_back(LastMessage());
        open.push_back(KitDialogIsVisible(dialog));
        focus.push_back(KitScriptFocusField(dialog));
        stored.push_back(f.stored());
        changed.push_back(recordsnap::Changed(document, shelltest::DocumentSnapshot(sh)));
      });
    }
    KitScriptAddStep([&] { KitScriptUserClick(dialog, kButtonCancel); });
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
    EXPECT_TRUE(Command(kCmdViewProperties));
    KitDrawRecordEnable(false);
    EXPECT_FALSE(KitDialogIsLoaded(dialog));
    ASSERT_EQ(messages.size(), f.typed.size());
    for (std::size_t k = 0; k < f.typed.size(); ++k) {
      SCOPED_TRACE("typed " + f.typed[k]);
      EXPECT_EQ(messages[k], f.name + std::string(": ") + f.says());
      EXPECT_TRUE(open[k]);
      EXPECT_EQ(focus[k], f.field);
      EXPECT_EQ(stored[k], before);
      EXPECT_EQ(changed[k], "");
    }
    EXPECT_EQ(f.stored(), before);
    int screen = 0, paper = 0;
    WidestLine(screen, paper);
    EXPECT_LE(screen, kWidestLine);
    EXPECT_LE(paper, 5 * kWidestLine);
  }
}

// Both ends of the line width are taken and drawn (Apply 0, OK 100); minor divisions
// below 0 (geometric labels, no minor lines) are taken and drawn with the minor grid
// on, down to the smallest integer.
TEST_F(IntegerBoundsTest, TheEndsOfTheRangesAreTakenAndDrawn) {
  BuildAndSave(kKinds[1]);
  ShellStateRecord& sh = Shell();
  ASSERT_TRUE(Command(kCmdGridMinorData));
  const int dialog = kDialogViewPropertiesIp;
  std::int32_t applied = -1;
  // Each click in a step of its own: Apply is enabled by the value's change first.
  KitScriptAddStep([] { KitScriptUserEnter(kDialogViewPropertiesIp, kFieldLineWidth, "0"); });
  KitScriptAddStep([] { KitScriptUserClick(kDialogViewPropertiesIp, kButtonApply); });
  KitScriptAddStep([&] {
    applied = AxisTitleTable.LineWidth;
    KitScriptUserEnter(dialog, kFieldLineWidth, "100");
    KitScriptUserEnter(kPagePhase, kFieldLinearMinor, std::to_string(INT_MIN));
  });
  KitScriptAddStep([] { KitScriptUserClick(kDialogViewPropertiesIp, kButtonOk); });
  KitDrawRecordClear();
  KitDrawRecordEnable(true);
  EXPECT_TRUE(Command(kCmdViewProperties));
  KitDrawRecordEnable(false);
  EXPECT_EQ(KitScriptPendingSteps(), 0);
  EXPECT_FALSE(KitDialogIsLoaded(dialog));
  EXPECT_EQ(applied, 0);
  EXPECT_EQ(AxisTitleTable.LineWidth, 100);
  EXPECT_EQ(sh.DataFrames[1].FirstDecadeY, INT_MIN);
  int screen = 0, paper = 0;
  WidestLine(screen, paper);
  EXPECT_EQ(screen, 100);
  EXPECT_EQ(paper, 500);
  EXPECT_NE(FormatSettingsText("", "").find("\nLine Width=  100\n"), std::string::npos);
}

// A settings file holding a line width no screen draws, or a window larger than a
// screen's coordinates: the program starts with the default, draws the graphs with
// the default width, and would write that back.
TEST_F(IntegerBoundsStartTest, ASettingsFileValueOutsideItsRangeStartsWithTheDefault) {
  struct Case {
    const char* key;
    std::int64_t value;
  };
  for (const Case& c :
       {Case{"Line Width=", 999999999}, Case{"Line Width=", INT_MAX}, Case{"Line Width=", INT_MIN},
        Case{"Line Width=", 101}, Case{"Line Width=", -1}, Case{"Window W=", INT_MAX},
        Case{"Window H=", INT_MAX}, Case{"Window X=", INT_MAX}, Case{"Window Y=", INT_MIN}}) {
    SCOPED_TRACE(c.key + std::to_string(c.value));
    SetStartupDefaults(1000, 800);
    std::string text;
    std::istringstream written(FormatSettingsText("", WorkDir().string()));
    for (std::string line; std::getline(written, line);)
      text += (line.rfind(c.key, 0) == 0 ? c.key + std::to_string(c.value) : line) + "\n";
    WriteSettings(text);
    KitScriptEnd();
    KitScriptBegin();
    KitLineSettings(1, 1);  // what a drawing before the graphs' own settings uses
    KitDrawRecordClear();
    KitDrawRecordEnable(true);
    StartProgram();
    KitDrawRecordEnable(false);
    EXPECT_EQ(AxisTitleTable.LineWidth, 2);
    int screen = 0, paper = 0;
    WidestLine(screen, paper);
    EXPECT_EQ(screen, 2);
    EXPECT_EQ(paper, 10);
    KitWindowSelect(kKitMainWindow);
    EXPECT_LE(KitInfoWindow(kKitWindowWidth), 32767);
    EXPECT_LE(KitInfoWindow(kKitWindowHeight), 32767);
    EXPECT_NE(FormatSettingsText("", "").find("\nLine Width=    2\n"), std::string::npos);
    KitWindowClose();
  }
}

}  // namespace
