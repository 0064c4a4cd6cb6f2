/*
 * Tests ReadGeometryFile and WriteGeometryFile against fixed-width text files in a temporary
 * directory that each test creates in SetUp and removes in TearDown. A layout such as {1, 10, 2,
 * 1000} gives the fields per record, the field width, the digits after the point and the most
 * records read. Reading fills one vector per field and returns the number of records read, or -1
 * for a missing file. Writing returns an empty string on success and a message otherwise, and a
 * round trip must keep seven significant digits.
 */
#include "editors/geometry_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class GeometryFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    dir_ = fs::temp_directory_path() / ("geo_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  void Write(const char* name, const std::string& text) const {
    // Binary mode keeps bytes such as "\r\n" exactly as given, so the CRLF case reaches the reader
    // untranslated.
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Read(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(GeometryFilesTest, ReadingStopsAtTheFirstBadRecordAndShortRecordsReadZero) {
  struct Case {
    const char* what;
    std::string text;
    int fields;
    int records;
    float first1, second1;  // the values of record 1
  };
  // Worked cases: "1000" with no point and two decimals reads as 10.00; a missing second field
  // reads 0; "xx" stops reading after two records; an empty file reads none.
  const Case cases[] = {
      {"pairs", "     10.00      2.00\n     20.00      4.00\n", 2, 2, 10.0f, 2.0f},
      {"short record", "     10.00\n", 2, 1, 10.0f, 0.0f},
      {"no decimal point", "      1000\n", 1, 1, 10.0f, 0},
      {"crlf and no last LF", "     10.00\r\n     20.00", 1, 2, 10.0f, 0},
      {"third of five unreadable", "1.\n2.\nxx\n4.\n5.\n", 1, 2, 1.0f, 0},
      {"empty file", "", 1, 0, -999.0f, 0},
  };
  for (const Case& c : cases) {
    Write("a.GEO", c.text);
    std::vector<std::vector<float>> b;
    const GeometryFileLayout layout{c.fields, 10, 2, 1000};
    EXPECT_EQ(ReadGeometryFile(Path("a.GEO"), layout, b), c.records) << c.what;
    // One vector per field is always produced, even when no record is read.
    ASSERT_EQ(b.size(), static_cast<std::size_t>(c.fields));
    EXPECT_FLOAT_EQ(b[0][0], c.first1) << c.what;
    if (c.fields > 1) {
      EXPECT_FLOAT_EQ(b[1][0], c.second1) << c.what;
    }
    // Index c.records is the first slot not read, which must still hold the -999 preset that fills
    // the slots up to the layout's limit.
    EXPECT_FLOAT_EQ(b[0][static_cast<std::size_t>(c.records)], -999.0f) << c.what;  // the rest preset
  }
}

TEST_F(GeometryFilesTest, AtMostTheLayoutsRecordsAndNoFileCreated) {
  std::string text;
  // 1200 records against a limit of 1000: reading returns 1000 and each column holds exactly 1000
  // slots.
  for (int i = 1; i <= 1200; ++i) text += "      1.00\n";
  Write("big.GEO", text);
  std::vector<std::vector<float>> b;
  EXPECT_EQ(ReadGeometryFile(Path("big.GEO"), {1, 10, 2, 1000}, b), 1000);
  EXPECT_EQ(b[0].size(), 1000u);
  EXPECT_EQ(ReadGeometryFile(Path("none.GEO"), {1, 10, 2, 1000}, b), -1);
  EXPECT_FALSE(fs::exists(Path("none.GEO")));
}

TEST_F(GeometryFilesTest, RecordsAreByteExactAndAnEmptySaveLeavesTheFile) {
  struct Case {
    GeometryFileLayout layout;
    std::vector<std::vector<float>> columns;
    std::string bytes;
  };
  // Each value is right-aligned in its width with the layout's decimals, for example 1000.00
  // padded to ten characters or 0.012500 padded to fourteen.
  const Case cases[] = {
      {{1, 10, 2, 1000}, {{1000.0f, 2.5f}}, "   1000.00\n      2.50\n"},
      {{2, 10, 2, 1000}, {{10.0f}, {2.0f}}, "     10.00      2.00\n"},
      {{3, 10, 2, 1000}, {{880.0f}, {10.0f}, {1.0f}}, "    880.00     10.00      1.00\n"},
      {{1, 14, 6, 200}, {{0.0125f}}, "      0.012500\n"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(WriteGeometryFile(Path("w.GEO"), c.layout, c.columns, static_cast<int>(c.columns[0].size())),
              "");
    EXPECT_EQ(Read("w.GEO"), c.bytes);
  }
  Write("keep.GEO", "old\n");
  // Saving zero records succeeds but leaves the existing file's bytes as they were.
  EXPECT_EQ(WriteGeometryFile(Path("keep.GEO"), {1, 10, 2, 1000}, {{}}, 0), "");
  EXPECT_EQ(Read("keep.GEO"), "old\n");
  // Written over an older, longer file: nothing of it is left.
  Write("over.GEO", std::string(500, 'x'));
  ASSERT_EQ(WriteGeometryFile(Path("over.GEO"), {1, 10, 2, 1000}, {{5.0f}}, 1), "");
  EXPECT_EQ(Read("over.GEO"), "      5.00\n");
  // Only w.GEO, keep.GEO and over.GEO may remain, so writing leaves no extra file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator{}), 3);  // no temporary left
}

// A value the fixed form would fill with asterisks (which ended the reading
// there) or cut to fewer than seven digits is written in exponent form in the
// same width, and every record reads back to seven significant digits.
TEST_F(GeometryFilesTest, ValuesTooWideOrTooSmallForTheFieldReadBackToSevenDigits) {
  const std::vector<float> values = {123456789.0f, 0.1234567f, 1e-9f, 2.509e-6f, 7.949126e-4f,
                                     3.5e7f,       1.0f,       1e30f, 2e6f,      999999.9f};
  for (const GeometryFileLayout layout :
       {GeometryFileLayout{2, 10, 2, 1000}, GeometryFileLayout{1, 14, 6, 200}}) {
    SCOPED_TRACE(layout.width);
    std::vector<std::vector<float>> columns(static_cast<std::size_t>(layout.fields));
    // Column k starts three values further along the list, so the two columns of one record hold
    // different values.
    for (std::size_t k = 0; k < columns.size(); ++k)
      for (std::size_t r = 0; r < values.size(); ++r)
        columns[k].push_back(values[(r + 3 * k) % values.size()]);
    const int n = static_cast<int>(values.size());
    ASSERT_EQ(WriteGeometryFile(Path("wide.GEO"), layout, columns, n), "");
    EXPECT_EQ(Read("wide.GEO").find('*'), std::string::npos);
    std::vector<std::vector<float>> back;
    ASSERT_EQ(ReadGeometryFile(Path("wide.GEO"), layout, back), n);
    for (std::size_t k = 0; k < columns.size(); ++k)
      for (std::size_t r = 0; r < values.size(); ++r)
        EXPECT_NEAR(back[k][r], columns[k][r], 5e-7 * std::fabs(columns[k][r])) << k << " " << r;
  }
  ASSERT_EQ(WriteGeometryFile(Path("w.GEO"), {2, 10, 2, 1000}, {{123456789.0f}, {0.1234567f}}, 1), "");
  // Both fields fill all ten characters with no space between them. The second has no point, so
  // the two implied decimals apply as in the 1000 case: 12345.67E-5 = 0.1234567.
  EXPECT_EQ(Read("w.GEO"), "1.234568E81234567E-5\n");
}

// A file marked read-only is refused and left whole, and the message says why.
TEST_F(GeometryFilesTest, AFileThatCannotBeWrittenIsLeftWholeAndTheReasonGiven) {
  Write("locked.GEO", "old\n");
  // Leaving only the owner's read bit set makes the file one the writer cannot open for writing.
  fs::permissions(Path("locked.GEO"), fs::perms::owner_read);
  EXPECT_EQ(WriteGeometryFile(Path("locked.GEO"), {1, 10, 2, 1000}, {{5.0f}}, 1),
            "CANNOT WRITE FILE: " + Path("locked.GEO") + "\r\nFILE IS READ-ONLY!");
  EXPECT_EQ(Read("locked.GEO"), "old\n");
  // A missing folder is reported with its own reason after the same first line.
  EXPECT_EQ(WriteGeometryFile(Path("none/new.GEO"), {1, 10, 2, 1000}, {{5.0f}}, 1),
            "CANNOT WRITE FILE: " + Path("none/new.GEO") + "\r\nTHE FOLDER DOES NOT EXIST");
}

}  // namespace
