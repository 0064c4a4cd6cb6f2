// The settings file: its exact text, a write-read round trip, the reader's
// tolerance of other orders and sections, where reading stops, damaged and
// missing files, and the safe replacement of the old file.

#include "shell/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/settings_records.h"
#include "graphs/graphs_state.h"
#include "kit/kit_dialog.h"
#include "kit/kit_script.h"
#include "shell/view_flags.h"
#include "shell_fixture.h"

namespace {

using shelltest::ReadFile;
using shelltest::ScratchDir;
using shelltest::WriteFile;
namespace fs = std::filesystem;

// Fixture for every test here: each test starts from the start-up values set by
// SetStartupDefaults(1000, 800), with XDG_CONFIG_HOME pointed at a scratch folder so the per-user
// settings file is made there. The script kit is begun so message boxes are recorded for
// KitScriptMessageBoxes rather than waited on. TearDown undoes all of this, including the current
// directory, which reading a LastDir line can change.
class SettingsFileTest : public ::testing::Test {
 protected:
  // Defaults are set before anything else so every test sees the same global records, and the
  // current directory is saved before any parse can move it.
  void SetUp() override {
    SetStartupDefaults(1000, 800);
    oldCwd_ = fs::current_path();
    // An unset variable leaves oldXdg_ empty, which TearDown takes as a sign to unset it again
    // rather than restore it.
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) oldXdg_ = x;
    // The third argument 1 replaces any value already there, so the real configuration folder is
    // never touched.
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    // From here on, message boxes raised while reading are collected and answered from the script.
    KitScriptBegin();
  }
  void TearDown() override {
    // The kit is ended before the environment is restored, mirroring the order in SetUp.
    KitScriptEnd();
    // A parse that honoured LastDir may have changed the current directory, and later tests
    // compare against oldCwd_.
    fs::current_path(oldCwd_);
    if (oldXdg_.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", oldXdg_.c_str(), 1);
    // The global records are reset again so values set by this test do not reach the next one.
    SetStartupDefaults(1000, 800);
  }

  // The lines of a text.
  static std::vector<std::string> Lines(const std::string& text) {
    // Splits on '\n'. Text after the last newline is dropped, so "a\nb" gives {"a"} and empty text
    // gives no lines. The test at the top relies on the formatter ending its text with a newline.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t k; (k = text.find('\n', start)) != std::string::npos; start = k + 1)
      out.push_back(text.substr(start, k - start));
    return out;
  }

  // Compares whole lines exactly, so trailing blank padding must match too.
  static bool HasLine(const std::string& text, const std::string& line) {
    for (const std::string& l : Lines(text))
      if (l == line) return true;
    return false;
  }

  // Holds the folder used as XDG_CONFIG_HOME for the whole test.
  ScratchDir config_{"settings"};
  fs::path oldCwd_;
  std::string oldXdg_;
};

// Checks the exact text FormatSettingsText(last file, last directory) produces, including the
// blank padding and the width of each number field.
TEST_F(SettingsFileTest, WritesTheSectionsKeysAndFieldWidths) {
  WindowGeometry.WindowX = 50;
  WindowGeometry.WindowY = -1;
  WindowGeometry.WindowW = 123456;  // wider than I5: the field widens
  ViewFlags.LZOOM = true;
  // The second argument becomes the LastDir line and the first becomes the Last File line.
  const std::string text = FormatSettingsText(std::string("Site 7"), "/data/soundings");
  const std::vector<std::string> lines = Lines(text);

  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "[Directories]");
  // "/data/soundings" has 15 characters and is padded with 65 blanks to fill an 80-character
  // field.
  EXPECT_EQ(lines[1], "LastDir=/data/soundings" + std::string(80 - 15, ' '));
  // A section is closed by a line holding a single blank, not by an empty line.
  EXPECT_EQ(lines[2], " ");
  EXPECT_EQ(lines[3], "[Windows]");
  // This is the start-up Dialog X, right-aligned in a five-character field.
  EXPECT_EQ(lines[4], "Dialog X=  720");
  // A five-character integer field: 50 becomes three blanks and "50", and -1 becomes "   -1".
  EXPECT_TRUE(HasLine(text, "Window X=   50"));
  EXPECT_TRUE(HasLine(text, "Window Y=   -1"));
  // Six digits do not fit the five-character field. The number is written whole rather than as a
  // field of asterisks.
  EXPECT_TRUE(HasLine(text, "Window W=123456"));
  // The last file name is padded with trailing blanks to a fixed width.
  EXPECT_TRUE(HasLine(text, "Last File=Site 7                  "));
  EXPECT_TRUE(HasLine(text, "LZOOM=T"));
  EXPECT_TRUE(HasLine(text, "LEQUIV=T"));
  EXPECT_TRUE(HasLine(text, "LX1000=F"));
  // "Apparent Resistivity (ohm-m)" has 28 characters plus 12 blanks, filling the 40-character
  // caption field.
  EXPECT_TRUE(HasLine(text, "CLRES=Apparent Resistivity (ohm-m)            "));
  // A real written in ten characters with four decimals.
  EXPECT_TRUE(HasLine(text, "HICNAME=    0.2700"));
  EXPECT_TRUE(HasLine(text, "OFFDATP=    0.0000"));
  EXPECT_TRUE(HasLine(text, "Line Width=    2"));
  EXPECT_TRUE(HasLine(text, "IFont=  103"));
  // Exponent form with a five-digit mantissa, so 0.022 is written as "2.2000E-02".
  EXPECT_TRUE(HasLine(text, "FWidth=   2.2000E-02"));
  EXPECT_TRUE(HasLine(text, "FHeight=   4.0000E-02"));
  // Seven sections, each but the last closed by a line holding one blank.
  int sections = 0, closers = 0;
  // A line starting with '[' opens a section, and a line holding one blank closes one.
  for (const std::string& l : lines) {
    if (!l.empty() && l[0] == '[') ++sections;
    if (l == " ") ++closers;
  }
  // Seven sections and only six closers: the last section is not closed, and the text ends with
  // the FHeight line.
  EXPECT_EQ(sections, 7);
  EXPECT_EQ(closers, 6);
  EXPECT_EQ(lines.back(), "FHeight=   4.0000E-02");
}

// An empty directory leaves out the LastDir line, so the closer follows the section header
// directly. Paths longer than the 80-character field are written in full, without truncation.
TEST_F(SettingsFileTest, LeavesOutABlankDirectoryAndWritesLongPathsWhole) {
  EXPECT_EQ(Lines(FormatSettingsText(std::string(""), ""))[1], " ");
  const std::string longDir = "/" + std::string(90, 'd');
  const std::string longFile = longDir + "/North Profile Station 12 Final.ZTB";
  const std::string text = FormatSettingsText(longFile, longDir);
  // The 91-character directory gets no padding, since it already overflows the field.
  EXPECT_EQ(Lines(text)[1], "LastDir=" + longDir);
  EXPECT_TRUE(HasLine(text, "Last File=" + longFile));
}

// Sets a non-default value in most keys, writes, resets to start-up values, then parses. Every
// record must come back as it was, within the precision each field is written with.
TEST_F(SettingsFileTest, ReadsBackWhatItWrote) {
  WindowGeometry = {.DialogX = 11,
                    .DialogY = 12,
                    .WindowX = 13,
                    .WindowY = 14,
                    .WindowW = 915,
                    .WindowH = 716,
                    .WindowState = 2,
                    .WellLogX = 17,
                    .WellLogY = 18,
                    .WellLogW = 519,
                    .WellLogH = 420,
                    .WellLogState = 0};
  ImportColumnDefaults = {.SpacingColumn = 5,
                          .ResistivityColumn = 6,
                          .MNColumn = 7,
                          .CurrentColumn = 8,
                          .IPDataColumn = 9,
                          .FrequencyColumn = 10,
                          .InPhaseColumn = 11,
                          .QuadratureColumn = 12,
                          .SpaceColumn = 13,
                          .HeightColumn = 14,
                          .VoltageColumn = 15,
                          .TimeColumn = 16,
                          .RhoErrorColumn = 17,
                          .PhaseErrorColumn = 18,
                          .ModelResistColumn = 19,
                          .DistanceColumn = 20,
                          .WellDepthColumn = 21,
                          .WellResistColumn = 22,
                          .FirstRow = 3,
                          .LastRow = 99,
                          .LX1000 = true};
  ViewFlags.LZOOM = true;
  ViewFlags.LEQUIV = false;
  ViewFlags.LAYERED = false;
  ViewFlags.LSMOOTH = true;
  ViewFlags.LMODONDAT = true;
  ViewFlags.LGRIDND = true;
  ViewFlags.LGRIDJM = true;
  ViewFlags.LBOSTICK = true;
  ViewFlags.LREDLINE = true;
  ViewFlags.LGRIDNC = true;
  PrintSelectionFlags.LPDATA = false;
  PrintSelectionFlags.LPWORK = true;
  AxisTitleTable.CLRES = "Rho a";
  AxisTitleTable.CLNSPC = std::string(40, 'n');
  AxisTitleTable.HIDATV = 0.123456f;
  AxisTitleTable.OFFDATP = -0.25f;
  AxisTitleTable.OFFMODH = 1.5f;
  AxisTitleTable.LineWidth = 4;
  PrintFontSettings = {.IFont = 102, .IStyle = 3, .FWidth = 0.0123456f, .FHeight = 0.5f};
  PreparedForName = "Acme Surveys [north]";
  // Copies are taken now because SetStartupDefaults below overwrites the global records these
  // values must be compared against.
  const ViewFlagsRecord v = ViewFlags;
  const WindowGeometryRecord g = WindowGeometry;
  const ImportColumnDefaultsRecord c = ImportColumnDefaults;
  const PrintSelectionFlagsRecord p = PrintSelectionFlags;

  // An empty directory keeps the parse from changing the current directory.
  const std::string text = FormatSettingsText(std::string("Line 2"), "");
  SetStartupDefaults(1000, 800);
  // The "junk" start value shows that the parse replaces the last-file string rather than
  // appending to it.
  std::string startup("junk");
  ASSERT_TRUE(ParseSettingsText(text, startup));

  EXPECT_EQ(startup, "Line 2");
  const WindowGeometryRecord& g2 = WindowGeometry;
  EXPECT_EQ(
      std::vector<int>({g2.DialogX, g2.DialogY, g2.WindowX, g2.WindowY, g2.WindowW, g2.WindowH,
                        g2.WindowState, g2.WellLogX, g2.WellLogY, g2.WellLogW, g2.WellLogH, g2.WellLogState}),
      std::vector<int>({g.DialogX, g.DialogY, g.WindowX, g.WindowY, g.WindowW, g.WindowH, g.WindowState,
                        g.WellLogX, g.WellLogY, g.WellLogW, g.WellLogH, g.WellLogState}));
  const ImportColumnDefaultsRecord& c2 = ImportColumnDefaults;
  EXPECT_EQ(
      std::vector<int>({c2.SpacingColumn,   c2.ResistivityColumn, c2.MNColumn,          c2.CurrentColumn,
                        c2.IPDataColumn,    c2.FrequencyColumn,   c2.InPhaseColumn,     c2.QuadratureColumn,
                        c2.SpaceColumn,     c2.HeightColumn,      c2.VoltageColumn,     c2.TimeColumn,
                        c2.RhoErrorColumn,  c2.PhaseErrorColumn,  c2.ModelResistColumn, c2.DistanceColumn,
                        c2.WellDepthColumn, c2.WellResistColumn,  c2.FirstRow,          c2.LastRow}),
      std::vector<int>({c.SpacingColumn,   c.ResistivityColumn, c.MNColumn,          c.CurrentColumn,
                        c.IPDataColumn,    c.FrequencyColumn,   c.InPhaseColumn,     c.QuadratureColumn,
                        c.SpaceColumn,     c.HeightColumn,      c.VoltageColumn,     c.TimeColumn,
                        c.RhoErrorColumn,  c.PhaseErrorColumn,  c.ModelResistColumn, c.DistanceColumn,
                        c.WellDepthColumn, c.WellResistColumn,  c.FirstRow,          c.LastRow}));
  // LX1000 is a flag, so it is checked apart from the integer vectors.
  EXPECT_TRUE(static_cast<bool>(c2.LX1000));
  const ViewFlagsRecord& v2 = ViewFlags;
  // Flags never set above (LGRIDJD, LGRIDNM and others) are compared too: their start-up values
  // must also survive the round trip.
  for (auto [a, b] : {std::pair{v2.LZOOM, v.LZOOM},
                      {v2.LEQUIV, v.LEQUIV},
                      {v2.LAYERED, v.LAYERED},
                      {v2.LSMOOTH, v.LSMOOTH},
                      {v2.LMODONDAT, v.LMODONDAT},
                      {v2.LGRIDJD, v.LGRIDJD},
                      {v2.LGRIDND, v.LGRIDND},
                      {v2.LGRIDJM, v.LGRIDJM},
                      {v2.LGRIDNM, v.LGRIDNM},
                      {v2.LBOSTICK, v.LBOSTICK},
                      {v2.LNIBLETT, v.LNIBLETT},
                      {v2.LREDLINE, v.LREDLINE},
                      {v2.LGRIDJL, v.LGRIDJL},
                      {v2.LGRIDNL, v.LGRIDNL},
                      {v2.LGRIDJC, v.LGRIDJC},
                      {v2.LGRIDNC, v.LGRIDNC}})
    EXPECT_EQ(static_cast<bool>(a), static_cast<bool>(b));
  const PrintSelectionFlagsRecord& p2 = PrintSelectionFlags;
  for (auto [a, b] : {std::pair{p2.LPGRAPH, p.LPGRAPH},
                      {p2.LPDATA, p.LPDATA},
                      {p2.LPMODEL, p.LPMODEL},
                      {p2.LPBOUND, p.LPBOUND},
                      {p2.LPRESOLV, p.LPRESOLV},
                      {p2.LPMODELS, p.LPMODELS},
                      {p2.LPBOUNDS, p.LPBOUNDS},
                      {p2.LPRESOLVS, p.LPRESOLVS},
                      {p2.LPWORK, p.LPWORK}})
    EXPECT_EQ(static_cast<bool>(a), static_cast<bool>(b));
  EXPECT_EQ(AxisTitleTable.CLRES.trimmed(), "Rho a");  // read back blank-padded to 40
  EXPECT_EQ(AxisTitleTable.CLRES.str(), "Rho a" + std::string(35, ' '));
  // A caption of exactly 40 characters gets no padding and comes back unchanged.
  EXPECT_EQ(AxisTitleTable.CLNSPC.str(), std::string(40, 'n'));
  // CLDEPT was never set, so its start-up caption was written and read back.
  EXPECT_EQ(AxisTitleTable.CLDEPT.trimmed(), "Depth (m)");
  // With four decimals, 0.123456 is written as 0.1235.
  EXPECT_FLOAT_EQ(AxisTitleTable.HIDATV, 0.1235f);  // four decimals
  EXPECT_FLOAT_EQ(AxisTitleTable.OFFDATP, -0.25f);
  EXPECT_FLOAT_EQ(AxisTitleTable.OFFMODH, 1.5f);
  EXPECT_EQ(AxisTitleTable.LineWidth, 4);
  EXPECT_EQ(PrintFontSettings.IFont, 102);
  EXPECT_EQ(PrintFontSettings.IStyle, 3);
  // The mantissa 1.2346 of "1.2346E-02" rounds 0.0123456 to 0.012346.
  EXPECT_FLOAT_EQ(PrintFontSettings.FWidth, 0.012346f);  // five significant digits
  EXPECT_FLOAT_EQ(PrintFontSettings.FHeight, 0.5f);
  // The square brackets inside a value do not start a section.
  EXPECT_EQ(PreparedForName.trimmed(), "Acme Surveys [north]");
}

// The [Windows] block is read in its written order. Window X comes where Dialog Y was due, so the
// block stops there. Dialog X keeps 333, while Dialog Y, Window X and Window Y keep their start-up
// values. The next section is still read.
TEST_F(SettingsFileTest, BrokenWindowBlockKeepsWhatCameBeforeAndReadsTheRest) {
  std::string startup;
  ASSERT_TRUE(
      ParseSettingsText("[Windows]\nDialog X=  333\nWindow X=   44\nWindow Y=   55\n \n"
                        "[Flags]\nLZOOM=T\n",
                        startup));
  // The only Windows line read before the order broke.
  EXPECT_EQ(WindowGeometry.DialogX, 333);
  EXPECT_EQ(WindowGeometry.DialogY, -1);  // not read
  EXPECT_EQ(WindowGeometry.WindowX, 50);  // the block ended: the start-up value stays
  EXPECT_EQ(WindowGeometry.WindowY, -1);
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LZOOM));
}

// Apart from the ordered Windows block, a key is matched wherever it stands: under an unknown
// section, after another section, or past junk and empty lines.
TEST_F(SettingsFileTest, KeysAreFoundInAnyOrderAndUnderAnySection) {
  std::string startup;
  ASSERT_TRUE(
      ParseSettingsText("[Whatever]\nLine Width=    7\nLGRIDNC=T\n[Font]\nCLPER=Period (s)\n"
                        "garbage line\n\nIStyle=    2\n",
                        startup));
  EXPECT_EQ(AxisTitleTable.LineWidth, 7);
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDNC));
  EXPECT_EQ(AxisTitleTable.CLPER.trimmed(), "Period (s)");
  EXPECT_EQ(PrintFontSettings.IStyle, 2);
  // With no Last File line, the last-file string is left empty.
  EXPECT_EQ(startup, "");
}

// Each case checks how a Last File value is read back: a 30-character name; trailing blanks plus a
// carriage return from a CRLF file; a path of over 150 characters with trailing blanks; and an
// empty value.
TEST_F(SettingsFileTest, LastFileIsReadWholeInTheLongAndTheShortForm) {
  const std::string longPath = "/data/" + std::string(150, 'p') + "/Line 2.5 final.ZTB";
  struct Case {
    std::string line, expected;
  };
  for (const Case& c : {Case{"Last File=ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"},
                        Case{"Last File=Site 7                  \r", "Site 7"},
                        Case{"Last File=" + longPath + "   ", longPath}, Case{"Last File=", ""}}) {
    // Set to non-empty each time, so an empty result must come from the parse.
    std::string startup("junk");
    ASSERT_TRUE(ParseSettingsText("[Files]\n" + c.line + "\n", startup));
    EXPECT_EQ(startup, c.expected) << c.line;
  }
}

// Only the key at the start of the line counts. The rest of the line is the caption, even when it
// looks like another key, so SpacingColumn keeps its start-up value of 2.
TEST_F(SettingsFileTest, ACaptionHoldingAnotherKeyIsStillACaption) {
  std::string startup;
  ASSERT_TRUE(ParseSettingsText("CLRES=Spacing Column=   9\n", startup));
  EXPECT_EQ(AxisTitleTable.CLRES.trimmed(), "Spacing Column=   9");
  EXPECT_EQ(ImportColumnDefaults.SpacingColumn, 2);
}

// A line whose value cannot be read is skipped: what came before and what follows are read.
TEST_F(SettingsFileTest, AnUnreadableLineIsSkippedAndTheReadingGoesOn) {
  // Each bad line is one kind of unreadable value: a letter in a number, a field of asterisks, a
  // flag other than T or F, nan, a real beyond float range, an integer beyond 32 bits, and a bad
  // value inside the Windows block.
  struct Case {
    const char* bad;
  };
  for (const Case& c :
       {Case{"Spacing Column=  x9"}, Case{"Line Width=*****"}, Case{"LZOOM=Yes"}, Case{"HICNAME=nan"},
        Case{"HIDATV=1e40"}, Case{"MN Column=99999999999"}, Case{"[Windows]\nDialog X=  abc"}}) {
    SCOPED_TRACE(c.bad);
    // Reset for each case, so a case that did change a value cannot hide the next one.
    SetStartupDefaults(1000, 800);
    std::string startup;
    // The bad line sits between two good ones, and a further section follows, so reading must go
    // on past it.
    ASSERT_TRUE(ParseSettingsText(std::string("Time Column=   8\n") + c.bad +
                                      "\nHeight Column=   9\n[Files]\nLast File=/data/Site 7.ZTB\n",
                                  startup));
    EXPECT_EQ(ImportColumnDefaults.TimeColumn, 8);
    EXPECT_EQ(ImportColumnDefaults.HeightColumn, 9);
    EXPECT_EQ(startup, "/data/Site 7.ZTB");
    // The keys named by the bad lines keep their start-up values: LZOOM false, HICNAME 0.27 and MN
    // Column 3.
    EXPECT_FALSE(static_cast<bool>(ViewFlags.LZOOM));
    EXPECT_FLOAT_EQ(AxisTitleTable.HICNAME, 0.27f);
    EXPECT_EQ(ImportColumnDefaults.MNColumn, 3);
  }
}

// Every integer key, the field it sets and the range it is read in: screen pixels
// within 16 bits, window states 0..2, import columns from 0 and row limits of either
// sign, the line width of View Properties, the print font's family and style codes.
struct IntegerKey {
  // The key as written, including its '='.
  const char* key;
  // Points into one of the global records, so writing through it changes what FormatSettingsText
  // writes.
  std::int32_t* field;
  // The range is inclusive at both ends.
  std::int32_t least, greatest;
};
// Builds the table afresh on each call. The pointers stay valid because the records are globals.
std::vector<IntegerKey> IntegerKeys() {
  auto& g = WindowGeometry;
  auto& c = ImportColumnDefaults;
  auto& a = AxisTitleTable;
  auto& f = PrintFontSettings;
  // First Row and Last Row use -kMax as their least, one above the smallest int32.
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kPos = -32768, kPosMax = 32767;
  // There are 35 entries: 12 window keys, 20 import keys, then line width, font family and font
  // style.
  return {{"Dialog X=", &g.DialogX, kPos, kPosMax},
          {"Dialog Y=", &g.DialogY, kPos, kPosMax},
          {"Window X=", &g.WindowX, kPos, kPosMax},
          {"Window Y=", &g.WindowY, kPos, kPosMax},
          {"Window W=", &g.WindowW, 0, kPosMax},
          {"Window H=", &g.WindowH, 0, kPosMax},
          {"Window State=", &g.WindowState, 0, 2},
          {"WellLog X=", &g.WellLogX, kPos, kPosMax},
          {"WellLog Y=", &g.WellLogY, kPos, kPosMax},
          {"WellLog W=", &g.WellLogW, 0, kPosMax},
          {"WellLog H=", &g.WellLogH, 0, kPosMax},
          {"WellLog State=", &g.WellLogState, 0, 2},
          {"Spacing Column=", &c.SpacingColumn, 0, kMax},
          {"Resistivity Column=", &c.ResistivityColumn, 0, kMax},
          {"MN Column=", &c.MNColumn, 0, kMax},
          {"Current Column=", &c.CurrentColumn, 0, kMax},
          {"First Row=", &c.FirstRow, -kMax, kMax},
          {"Last Row=", &c.LastRow, -kMax, kMax},
          {"Distance Column=", &c.DistanceColumn, 0, kMax},
          {"Model Resist Column=", &c.ModelResistColumn, 0, kMax},
          {"Frequency Column=", &c.FrequencyColumn, 0, kMax},
          {"In-Phase Column=", &c.InPhaseColumn, 0, kMax},
          {"Quadrature Column=", &c.QuadratureColumn, 0, kMax},
          {"Well Depth Column=", &c.WellDepthColumn, 0, kMax},
          {"Well Resist Column=", &c.WellResistColumn, 0, kMax},
          {"Rho Error Column=", &c.RhoErrorColumn, 0, kMax},
          {"Phase Error Column=", &c.PhaseErrorColumn, 0, kMax},
          {"IP Data Column=", &c.IPDataColumn, 0, kMax},
          {"Time Column=", &c.TimeColumn, 0, kMax},
          {"Voltage Column=", &c.VoltageColumn, 0, kMax},
          {"Space Column=", &c.SpaceColumn, 0, kMax},
          {"Height Column=", &c.HeightColumn, 0, kMax},
          {"Line Width=", &a.LineWidth, 0, 100},
          {"IFont=", &f.IFont, 101, 103},
          {"IStyle=", &f.IStyle, 0, 3}};
}

// Every number a key can hold is written whole and reads back: write, read,
// write gives the same text, for extreme values in every key (each integer key
// at the end of its range nearest the row's value).
TEST_F(SettingsFileTest, ExtremeValuesOfEveryKeyRoundTripToTheSameText) {
  // For each row, every integer key takes the row's integer clamped to its range, every
  // fixed-point real takes the row's fixed value, and both exponent reals take the row's exponent
  // value.
  auto& a = AxisTitleTable;
  auto& f = PrintFontSettings;
  const std::vector<IntegerKey> ints = IntegerKeys();
  const std::vector<float*> fixedReals = {&a.HICNAME, &a.HIDATV,  &a.HIDATH,  &a.HIMODV,  &a.HIMODH,
                                          &a.OFFDATV, &a.OFFDATH, &a.OFFDATP, &a.OFFMODV, &a.OFFMODH};
  const std::vector<float*> exponentReals = {&f.FWidth, &f.FHeight};
  struct Row {
    std::int32_t integer;
    float fixed, exponent;
  };
  // The rows include float max in a fixed field, denorm_min in exponent form, and 0.00004, which
  // four decimals round away.
  const Row rows[] = {
      {150000, 100000.0f, 1.0e5f},
      {-10000, -123456.7f, -2.5e-7f},
      {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<float>::max(),
       std::numeric_limits<float>::max()},
      {std::numeric_limits<std::int32_t>::min(), -std::numeric_limits<float>::max(),
       std::numeric_limits<float>::denorm_min()},
      {-99999, 0.00004f, -std::numeric_limits<float>::max()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.integer);
    SetStartupDefaults(1000, 800);
    // For example, 150000 becomes 32767 for Dialog X, 2 for Window State, 100 for Line Width and
    // 103 for IFont, while -10000 becomes 0 for Window W and 101 for IFont.
    for (const IntegerKey& k : ints) *k.field = std::clamp(r.integer, k.least, k.greatest);
    for (float* v : fixedReals) *v = r.fixed;
    for (float* v : exponentReals) *v = r.exponent;
    const std::string first = FormatSettingsText("/data/Site 7.ZTB", "/data");
    // Even float max in a ten-character fixed field must be written in full digits.
    EXPECT_EQ(first.find("=*"), std::string::npos);  // no field of asterisks

    SetStartupDefaults(1000, 800);
    std::string startup;
    ASSERT_TRUE(ParseSettingsText(first, startup));
    // Integers must come back exactly. Reals are only checked through the rewrite below.
    for (const IntegerKey& k : ints) EXPECT_EQ(*k.field, std::clamp(r.integer, k.least, k.greatest)) << k.key;
    EXPECT_EQ(startup, "/data/Site 7.ZTB");
    // A real rounded by the first write reads back as its rounded value, which must then format to
    // the same text.
    EXPECT_EQ(FormatSettingsText(startup, "/data"), first);
  }
}

// An integer outside its key's range is as a value that does not read: the line is
// skipped and the start-up value stands, whatever the key (a width of 999999999 would
// be drawn with 5 times as many thousandths of an inch, beyond an int). Both ends of
// each range are taken. The table names every integer key the program writes.
TEST_F(SettingsFileTest, AnIntegerOutsideItsKeysRangeLeavesTheStartUpValue) {
  // Kept as 64-bit so a value one past either 32-bit end can be formed without overflow.
  constexpr std::int64_t kLeast32 = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kGreatest32 = std::numeric_limits<std::int32_t>::max();
  const std::vector<IntegerKey> keys = IntegerKeys();
  // Counts the lines whose value holds only digits, blanks and minus signs, with at least one
  // digit. Reals have a '.', and flags are T or F. The count equalling the table size shows the
  // table covers every integer key written.
  const std::string written = FormatSettingsText("", "/data");
  int integerLines = 0;
  for (const std::string& l : Lines(written)) {
    const std::size_t eq = l.find('=');
    const std::string value = eq == std::string::npos ? "" : l.substr(eq + 1);
    if (value.find_first_of("0123456789") != std::string::npos &&
        value.find_first_not_of(" -0123456789") == std::string::npos)
      ++integerLines;
  }
  EXPECT_EQ(integerLines, static_cast<int>(keys.size()));

  for (const IntegerKey& k : keys) {
    const std::int64_t least = k.least, greatest = k.greatest;
    // Both 32-bit ends, one past each end of the key's range, and the range ends themselves.
    for (const std::int64_t v : {kLeast32, kGreatest32, least - 1, greatest + 1, least, greatest}) {
      // Only values within one of the 32-bit range are written.
      if (v < kLeast32 - 1 || v > kGreatest32 + 1) continue;
      SCOPED_TRACE(std::string(k.key) + std::to_string(v));
      SetStartupDefaults(1000, 800);
      // Taken after the reset: the value an out-of-range line must leave in place.
      const std::int32_t startUp = *k.field;
      // The file as written, with this key's line holding v.
      std::string text;
      bool found = false;
      // Rebuilds the written text with this key's line holding v unpadded. rfind(key, 0) == 0
      // tests that the line starts with the key.
      for (const std::string& l : Lines(FormatSettingsText("", "/data"))) {
        const bool mine = l.rfind(k.key, 0) == 0;
        found = found || mine;
        text += (mine ? k.key + std::to_string(v) : l) + "\n";
      }
      // Makes sure the key is one the formatter writes, so the test is not passing on an absent
      // line.
      ASSERT_TRUE(found);
      std::string startup;
      ASSERT_TRUE(ParseSettingsText(text, startup));
      const bool inRange = v >= least && v <= greatest;
      // In range, the value is taken. Outside it, the line is skipped and the start-up value
      // stays.
      EXPECT_EQ(*k.field, inRange ? static_cast<std::int32_t>(v) : startUp);
      // The reading went on past the line.
      EXPECT_EQ(PrintFontSettings.FHeight, 0.04f);
    }
  }
}

// Reading a LastDir that exists makes it the current directory. One that does not exist leaves the
// current directory where it was.
TEST_F(SettingsFileTest, AnExistingLastDirBecomesTheCurrentDirectoryAMissingOneDoesNot) {
  ScratchDir target("lastdir");
  std::string startup;
  ASSERT_TRUE(ParseSettingsText("[Directories]\nLastDir=" + target.path().string() + "\n", startup));
  EXPECT_EQ(fs::current_path(), target.path());

  // Moves back first, so the second half can show that the missing folder caused no move.
  fs::current_path(oldCwd_);
  ASSERT_TRUE(ParseSettingsText("[Directories]\nLastDir=/no/such/folder/anywhere\n", startup));
  EXPECT_EQ(fs::current_path(), oldCwd_);
}

TEST_F(SettingsFileTest, ALastDirOfUpTo80CharactersIsReadWhole) {
  ScratchDir base("d");
  // The skip below keeps the base path at 70 characters or fewer, so room is at least 8 and base,
  // '/' and room come to 79 characters.
  const std::size_t room = 78 - base.path().string().size();
  if (base.path().string().size() > 70) GTEST_SKIP() << "temporary folder path too long";
  const fs::path dir = base.path() / std::string(room, 'x');  // 79 characters in all
  fs::create_directories(dir);
  // Longer than 72, so a reader cut at a shorter width would fail here.
  ASSERT_GT(dir.string().size(), 72u);
  const std::string text = FormatSettingsText(std::string(""), dir.string());
  std::string startup;
  ASSERT_TRUE(ParseSettingsText(text, startup));
  EXPECT_EQ(fs::current_path(), dir);

  // A folder far longer than the old 80-character field comes back whole.
  fs::path deep = base.path();
  // Six 40-character components add over 240 characters.
  for (int k = 0; k < 6; ++k) deep /= std::string(40, static_cast<char>('a' + k));
  fs::create_directories(deep);
  ASSERT_TRUE(ParseSettingsText(FormatSettingsText(std::string(""), deep.string()), startup));
  EXPECT_EQ(fs::current_path(), deep);
}

// FindSettingsFilePath(false) names the per-user file under XDG_CONFIG_HOME without making its
// folder. WriteSettingsFile makes the folder and file, and ReadSettingsFile brings the values back
// without any message box.
TEST_F(SettingsFileTest, WriteThenReadThroughThePerUserFile) {
  const std::string path = FindSettingsFilePath(false);
  EXPECT_EQ(path, (config_.path() / "Vostrane" / "ZOLT.INI").string());
  EXPECT_FALSE(fs::exists(fs::path(path).parent_path()));

  ViewFlags.LGRIDJD = true;
  WriteSettingsFile(std::string("North 3"));
  ASSERT_TRUE(fs::exists(path));
  // Only the settings file may remain in the folder after the write.
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1)
      << "a part file left beside the settings file";

  SetStartupDefaults(1000, 800);
  std::string startup;
  ReadSettingsFile(startup);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(startup, "North 3");
  EXPECT_TRUE(static_cast<bool>(ViewFlags.LGRIDJD));
  // The write recorded the current directory as LastDir, so reading it back leaves the current
  // directory unchanged.
  EXPECT_EQ(fs::current_path(), oldCwd_);  // LastDir was the current directory
}

// Caps the process's file size at 100 bytes so writing the new file fails part-way. The old file's
// text must be unchanged afterwards, with no extra file beside it.
TEST_F(SettingsFileTest, AFailedWriteLeavesTheOldFileWhole) {
  WriteSettingsFile(std::string("Old"));
  const std::string path = FindSettingsFilePath(false);
  const std::string before = ReadFile(path);
  // The file system takes 100 bytes of the new file, then refuses the rest.
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit saved = limit;
  // Ignoring SIGXFSZ makes the over-limit write fail with an error instead of ending the test
  // process.
  auto* previous = ::signal(SIGXFSZ, SIG_IGN);
  limit.rlim_cur = 100;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // Both the limit and the signal handler are restored right after this call, before ReadFile
  // needs to read the file whole.
  WriteSettingsFile(std::string("New"));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  EXPECT_EQ(ReadFile(path), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()), fs::directory_iterator()), 1);
}

// A settings file kept elsewhere behind a link (a private folder of the user's
// own files): the link stays, the file it leads to is written and stays private.
TEST_F(SettingsFileTest, ASettingsFileBehindALinkIsWrittenThroughIt) {
  // With true, the parent folder exists afterwards, which create_symlink beside it needs.
  const fs::path path = FindSettingsFilePath(true);
  const fs::path kept = config_.path() / "private" / "zolt.ini";
  fs::create_directories(kept.parent_path());
  WriteFile(kept, "[Files]\nLast File=Old\n");
  // Owner read and write only, so the check below shows that the write did not change the target's
  // mode.
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink(kept, path);
  WriteSettingsFile(std::string("North 3"));
  // The link must still be a link, not replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(fs::status(kept).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  std::string startup;
  ReadSettingsFile(startup);
  EXPECT_EQ(startup, "North 3");
}

// A settings file that is a link to a file not there yet (absolute or relative):
// the file is made at the end of the link, which stays, and reads back. One that
// cannot be written is said in the message shut-down shows, the old file whole.
TEST_F(SettingsFileTest, ASettingsFileBehindADanglingLinkIsMadeAndAFailureIsSaid) {
  // Links to targets that do not exist yet: the write must make the target and keep the link.
  const fs::path path = FindSettingsFilePath(true);
  const fs::path elsewhere = config_.path() / "elsewhere";
  fs::create_directories(elsewhere);
  // The relative target is resolved from the link's own folder, so both targets land in elsewhere.
  for (const fs::path& to : {elsewhere / "absolute.ini", fs::path("../elsewhere/relative.ini")}) {
    SCOPED_TRACE(to.string());
    fs::remove(path);
    fs::create_symlink(to, path);
    // An empty string from WriteSettingsFile means the file was saved.
    EXPECT_EQ(WriteSettingsFile(std::string("North 3")), "");
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_regular_file(elsewhere / to.filename()));
    std::string startup;
    ReadSettingsFile(startup);
    EXPECT_EQ(startup, "North 3");
  }
  // Successful writes through links show no message box.
  EXPECT_TRUE(KitScriptMessageBoxes().empty());

  fs::remove(path);
  // A target in a folder that does not exist cannot be made.
  fs::create_symlink(config_.path() / "missing" / "zolt.ini", path);
  // The failure text is returned with CRLF line breaks and names the link path, not the target.
  EXPECT_EQ(WriteSettingsFile(std::string("North 3")), "THE SETTINGS WERE NOT SAVED\r\nCANNOT WRITE FILE: " +
                                                           path.string() + "\r\nTHE FOLDER DOES NOT EXIST");
  EXPECT_TRUE(fs::is_symlink(path));
}

// With no settings file, reading clears the last-file string, shows no message and leaves every
// record at its start-up value.
TEST_F(SettingsFileTest, AMissingFileIsAFirstStartWithTheDefaultsAndNoMessage) {
  const fs::path path = FindSettingsFilePath(true);
  fs::remove(path);
  // The window state must stay at this start-up value.
  const std::int32_t before = WindowGeometry.WindowState;
  std::string startup("x");
  ReadSettingsFile(startup);
  EXPECT_TRUE(KitScriptMessageBoxes().empty());
  EXPECT_EQ(startup, "");
  EXPECT_EQ(WindowGeometry.WindowState, before);
}

// An empty file is reported in one message box, and the start-up values stay.
TEST_F(SettingsFileTest, UnreadableOrEmptyFileIsReportedAndTheDefaultsStay) {
  struct Case {
    bool create;
    std::string content;
    std::string messageStart;
  };
  // The table has a single case: an existing file with no content.
  for (const Case& c : {Case{true, "", "ERROR READING "}}) {
    SCOPED_TRACE(c.messageStart);
    // Restarting the kit clears any message boxes recorded by an earlier case.
    KitScriptEnd();
    KitScriptBegin();
    const fs::path path = FindSettingsFilePath(true);
    fs::remove(path);
    if (c.create) WriteFile(path, c.content);
    // Queues the answer for the one message box the read is expected to raise.
    KitScriptAnswerMessageBox(kKitAnswerOk);
    std::string startup("x");
    ReadSettingsFile(startup);
    ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
    const std::string& m = KitScriptMessageBoxes()[0].message;
    EXPECT_EQ(m.substr(0, c.messageStart.size()), c.messageStart);
    // "ERROR READING " is 14 characters, so the message is 281 characters long.
    EXPECT_EQ(m.size(), c.messageStart.size() + 255 + 2 + 10);  // the 255-character path field, ": ", I10
    EXPECT_NE(m.find(path.string()), std::string::npos);
    EXPECT_EQ(KitScriptMessageBoxes()[0].title, "Vostrane Library Message");
    EXPECT_EQ(startup, "");
    // Window X keeps its start-up value of 50.
    EXPECT_EQ(WindowGeometry.WindowX, 50);
  }
}

// A file of arbitrary bytes ending in a Windows block cut off mid-line must be read without
// failure. Values it cannot read, such as WindowW and IFont here, keep their start-up values.
TEST_F(SettingsFileTest, ADamagedFileNeitherCrashesNorChangesMoreThanItCanRead) {
  std::string garbage;
  // 5000 bytes cycling through byte values, with newlines among them, so the reader meets many
  // short unreadable lines.
  for (int i = 0; i < 5000; ++i) garbage += static_cast<char>((i * 7919) % 256);
  garbage += "\n[Windows]\nDialog X=";  // a block cut short at the end of the file
  const fs::path path = FindSettingsFilePath(true);
  WriteFile(path, garbage);
  std::string startup;
  ReadSettingsFile(startup);
  EXPECT_EQ(WindowGeometry.WindowW, 600);
  EXPECT_EQ(PrintFontSettings.IFont, 103);
}

// A relative XDG_CONFIG_HOME is ignored, and the path falls back to ".config" under HOME.
TEST_F(SettingsFileTest, ARelativeConfigHomeIsNotUsed) {
  const char* home = std::getenv("HOME");
  const std::string oldHome = home ? home : "";
  setenv("XDG_CONFIG_HOME", "relative/config", 1);
  setenv("HOME", config_.path().c_str(), 1);
  EXPECT_EQ(FindSettingsFilePath(false), (config_.path() / ".config" / "Vostrane" / "ZOLT.INI").string());
  // HOME is put back only if it was set. TearDown restores XDG_CONFIG_HOME.
  if (home) setenv("HOME", oldHome.c_str(), 1);
}

}  // namespace
