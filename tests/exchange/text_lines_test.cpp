/*
 * Checks the text layer of the exchange code. SplitTextLines turns a whole text into lines, and
 * ReadTextLines and the streaming TextLineReader must give the same lines from a file or from
 * memory. The word readers turn one field into a float or a 32-bit integer, or refuse it. The
 * reader test uses SplitTextLines as its reference, so any change to line-end or byte-order-mark
 * handling must keep both in step. Each refusal is checked to leave the output value untouched.
 */
#include "exchange/text_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Only LF ends a line, and a single CR just before it is dropped. A last line without LF still
// counts, while a text ending in LF gives no empty last line.
TEST(SplitTextLines, LineEndsAndTheLastLine) {
  struct Case {
    const char* text;
    Lines lines;
  };
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"a\rb\n", {"a\rb"}},    // a lone CR is an ordinary byte
      {"a\r\r\n", {"a\r"}},    // only the CR just before the LF is the line end
      {"a\n\r", {"a", "\r"}},  // a CR after the last LF is a line of its own
      {"x\ty \n", {"x\ty "}},  // tabs and trailing blanks are kept
      // A UTF-8 byte-order mark at the start is not text; elsewhere, or cut
      // short, its bytes are ordinary bytes.
      {"\xEF\xBB\xBF"
       "1 2\r\n3",
       {"1 2", "3"}},
      {"\xEF\xBB\xBF", {}},
      {"\xEF\xBB\xBF\n", {""}},
      {"a\n\xEF\xBB\xBF"
       "b",
       {"a",
        "\xEF\xBB\xBF"
        "b"}},
      {"\xEF\xBB"
       "1",
       {"\xEF\xBB"
        "1"}},
  };
  // The message prints the text escaped, since many cases hold CRs or raw bytes that would not
  // show.
  for (const Case& c : cases) {
    EXPECT_EQ(SplitTextLines(c.text), c.lines) << "text: " << testing::PrintToString(std::string(c.text));
  }
}

// 5000 bytes exceeds a small fixed buffer, so a reader that cut lines at a buffer length would
// fail here.
TEST(SplitTextLines, NoLineIsCut) {
  std::string longLine(5000, 'x');
  Lines lines = SplitTextLines(longLine + "\n" + longLine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 5000u);
  EXPECT_EQ(lines[1].size(), 5000u);
}

// The file is written in binary so CR LF reaches the disk unchanged. The expected 14 bytes is 3 +
// 2 + 3 + 1 + 5 for "one", CR LF, "two", LF, "three".
TEST(ReadTextLines, ReadsAFileAndReportsAMissingOne) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "vostrane_text_lines_test";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "lines.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "one\r\ntwo\nthree";
  }
  Lines lines;
  std::size_t bytes = 0;
  ASSERT_EQ(ReadTextLines(path, lines, bytes), 0);
  EXPECT_EQ(lines, (Lines{"one", "two", "three"}));
  EXPECT_EQ(bytes, 14u);

  // The stale line shows that a failed read clears the output rather than leaving old lines in it.
  lines = {"stale"};
  EXPECT_NE(ReadTextLines((dir / "missing.txt").string(), lines), 0);
  EXPECT_TRUE(lines.empty());
  std::filesystem::remove_all(dir);
}

// The line-by-line reader gives the lines SplitTextLines gives, from a file
// (lines across its 64 KB reads included) and from memory, and again after a
// rewind; offset counts the bytes taken.
TEST(TextLineReader, SameLinesAsSplitTextLinesFromAFileOrMemory) {
  // Lines of 200000 bytes span several 64 KB reads, so a line must be joined across read
  // boundaries. The cases also put lone CRs inside and after those long lines.
  const std::string longLine(200000, '7');
  const std::string bom(kUtf8ByteOrderMark);  // no line holds it; the offset counts it
  const std::string texts[] = {
      "",
      "\n",
      "a",
      "a\r\nb",
      "a\n\nb\n",
      "a\rb\n",
      "a\r\r\n",
      "a\n\r",
      "x\r",
      "head\r\n" + longLine + "\r\n" + longLine + "\rz\n1 2\r",
      bom,
      bom + "\n",
      bom + "1 2\r\n3",
      bom + longLine + "\n1",
  };
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vostrane_line_reader_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "lines.txt").string();
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 20)));
    // Truncating for each text keeps a shorter text from leaving bytes of the one before.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    TextLineReader file, memory;
    ASSERT_EQ(OpenTextLineReader(path, file), 0);
    TextLineReaderFromText(text, memory);
    EXPECT_EQ(file.size, text.size());
    for (TextLineReader* r : {&file, &memory}) {
      // The second pass follows a rewind, so it shows that RewindTextLineReader restores the start
      // state and the same lines come back.
      for (int pass = 0; pass < 2; ++pass) {
        RewindTextLineReader(*r);
        Lines lines;
        std::string line;
        while (NextTextLine(*r, line)) lines.push_back(line);
        EXPECT_EQ(lines, SplitTextLines(text));
        // The offset must reach the full byte size, byte-order mark included, and failed stays
        // false at a normal end of text.
        EXPECT_EQ(r->offset, text.size());
        EXPECT_FALSE(r->failed);
      }
    }
  }
  TextLineReader missing;
  EXPECT_NE(OpenTextLineReader((dir / "missing.txt").string(), missing), 0);
  std::filesystem::remove_all(dir);
}

// A D or d exponent works like E, surrounding blanks are ignored, and an empty or blank word reads
// as 0. A value below single precision reads as zero of the same sign, so -1E-400 gives -0.
TEST(ReadRealWord, ConvertsWholeWords) {
  struct Case {
    const char* word;
    float value;
  };
  const Case cases[] = {
      {"25", 25.0f},
      {"25.", 25.0f},
      {"2.5E1", 25.0f},
      {"2.5e+01", 25.0f},
      {"25E0", 25.0f},
      {"2.5D1", 25.0f},
      {"2.5d-1", 0.25f},
      {".5", 0.5f},
      {"-.5", -0.5f},
      {"+7", 7.0f},
      {"  3.0  ", 3.0f},
      {"", 0.0f},
      {"   ", 0.0f},
      {"1.23456789012345E-05", 1.2345679e-05f},  // read whole, not cut at 15
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000001E80", 1.0f},
      {"1E0000000000000000001", 10.0f},  // any number of exponent digits
      {"3.4028234E38", 3.4028234e38f},
      {"1E-50", 0.0f},  // below single precision: zero
      {"-1E-400", -0.0f},
      {"0E999999999999", 0.0f},
  };
  for (const Case& c : cases) {
    float v = -99.0f;
    EXPECT_TRUE(ReadRealWord(c.word, v)) << c.word;
    EXPECT_EQ(v, c.value) << c.word;
  }
}

// Refused words include NaN and infinity words, values past the float range such as 3.5E38,
// incomplete exponents, embedded blanks, hex, a comma decimal and a leading tab. In each case v
// keeps -99, so nothing is partly written.
TEST(ReadRealWord, RefusesWhatIsNotANumber) {
  const char* bad[] = {"NaN",    "nan", "Inf",   "-INF", "infinity", "1E39", "-1E39", "1E999999999999",
                       "3.5E38", "abc", "1.2.3", "1E",   "1E+",      ".",    "-",     "+",
                       "E5",     "1 2", "12a",   "0x10", "1,5",      "\t1"};
  for (const char* word : bad) {
    float v = -99.0f;
    EXPECT_FALSE(ReadRealWord(word, v)) << word;
    EXPECT_EQ(v, -99.0f) << word;
  }
}

// The abscissa readers' sense: a number single precision does not hold still
// reads, as the value that stands for it under the abscissa rule.
TEST(ReadWideRealWord, NumbersBeyondSinglePrecisionStandForThemselves) {
  // Unlike ReadRealWord, overflow gives infinity of that sign and underflow gives the smallest
  // denormal of that sign instead of zero. NaN and infinity words are accepted.
  const float inf = std::numeric_limits<float>::infinity(), tiny = std::numeric_limits<float>::denorm_min();
  struct Case {
    const char* word;
    float value;  // NaN: a NaN
  };
  const Case cases[] = {
      {"25", 25.0f}, {"-0.5", -0.5f}, {"", 0.0f},         {"1E-45", 1e-45f},      {"1.2E-38", 1.2e-38f},
      {"1E39", inf}, {"-1E39", -inf}, {"3.5E38", inf},    {"1E-50", tiny},        {"-1E-400", -tiny},
      {"Inf", inf},  {"-INF", -inf},  {"+infinity", inf}, {"NaN", std::nanf("")}, {"-nan", std::nanf("")},
  };
  for (const Case& c : cases) {
    float v = -99.0f;
    EXPECT_TRUE(ReadWideRealWord(c.word, v)) << c.word;
    // A NaN never compares equal, even to itself, so NaN cases are checked with isnan.
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(v)) << c.word;
    } else {
      EXPECT_EQ(v, c.value) << c.word;
    }
  }
  // Near-spellings such as "infinit" or "nanx" are still refused.
  for (const char* word : {"abc", "1.2.3", "1E", "nanx", "infinit", "1,5", "E5"}) {
    float v = -99.0f;
    EXPECT_FALSE(ReadWideRealWord(word, v)) << word;
    EXPECT_EQ(v, -99.0f) << word;
  }
}

// The whole word must be an integer within int32 range, and 2147483648, one past the maximum, is
// refused.
TEST(ReadIntegerWord, ThirtyTwoBitsWhole) {
  struct Case {
    const char* word;
    bool ok;
    std::int32_t value;
  };
  const Case cases[] = {
      {"25", true, 25},
      {"-25", true, -25},
      {"+25", true, 25},
      {"  7 ", true, 7},
      {"", true, 0},
      {"0000000000000000000000042", true, 42},  // no cut at 12 characters
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"99999999999999999999999", false, 0},
      {"2.5", false, 0},
      {"1E3", false, 0},
      {"-", false, 0},
      {"12a", false, 0},
  };
  for (const Case& c : cases) {
    std::int32_t v = -99;
    EXPECT_EQ(ReadIntegerWord(c.word, v), c.ok) << c.word;
    EXPECT_EQ(v, c.ok ? c.value : -99) << c.word;
  }
}

// At most 20 characters are kept, and each tab, DEL, byte above 127 or NUL becomes one '?'. The
// explicit length of 9 carries the embedded NUL and the final 'e' into the string.
TEST(WordForMessage, AtMostTwentyPrintableCharacters) {
  EXPECT_EQ(WordForMessage("2.5"), "2.5");
  EXPECT_EQ(WordForMessage("123456789012345678901234567890"), "12345678901234567890");
  EXPECT_EQ(WordForMessage(std::string("a\tb\x7f"
                                       "c\xe9"
                                       "d\0e",
                                       9)),
            "a?b?c?d?e");
}

}  // namespace
