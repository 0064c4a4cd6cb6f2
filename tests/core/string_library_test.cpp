#include "core/string_library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(StringLibrary, TrimmedLengthAndFirstNonBlank) {
  EXPECT_EQ(TrimmedLength("ab  ", 4), 2);
  EXPECT_EQ(TrimmedLength("ab  ", 0), 0);
  EXPECT_EQ(TrimmedLength("    ", 4), 0);
  EXPECT_EQ(TrimmedLength("a\t  ", 4), 2);  // a tab is not a blank
  EXPECT_EQ(FirstNonBlank("  x", 3), 3);
  EXPECT_EQ(FirstNonBlank("   ", 3), 0);
  EXPECT_EQ(FirstNonBlank("x", -1), 0);
}

TEST(StringLibrary, FindSubstringAndLastIndex) {
  EXPECT_EQ(FindSubstring("abcab", 5, "ab", 2), 1);
  EXPECT_EQ(FindSubstring("xxab", 3, "ab", 2), 0);  // the occurrence crosses n
  EXPECT_EQ(FindSubstring("xxAb", 4, "ab", 2), 0);  // case-sensitive
  EXPECT_EQ(FindSubstring("abc", 3, "abcd", 4), 0);
  EXPECT_EQ(FindSubstring("abc", 3, "", 0), 0);
  EXPECT_EQ(LastIndexOfChar("a.b.c", 5, '.'), 4);
  EXPECT_EQ(LastIndexOfChar("abc", 3, '.'), 0);
}

TEST(StringLibrary, ShiftString) {
  struct Case {
    const char* in;
    int k;
    const char* out;
  };
  for (const Case& c : {Case{"abcd", -1, "bcd "}, Case{"abcd", 2, "  ab"}, Case{"abcd", 4, "abcd"},
                        Case{"abcd", -4, "abcd"}, Case{"abcd", 0, "abcd"}}) {
    std::string s = c.in;
    ShiftString(s.data(), 4, c.k);
    EXPECT_EQ(s, c.out) << "k = " << c.k;
  }
}

TEST(StringLibrary, ReplaceSubstringWorkedExamples) {
  std::string s = "a.b.c   ";
  EXPECT_EQ(ReplaceSubstring(s.data(), 8, ".", 1, "--", 2), 2);
  EXPECT_EQ(s, "a--b--c ");
  EXPECT_EQ(ReplaceSubstring(s.data(), 8, "--", 2, "", 0), 2);
  EXPECT_EQ(s, "abc     ");
}

TEST(StringLibrary, ReplaceSubstringGrowingLosesTextPastN) {
  std::string s = "ab.cd";
  EXPECT_EQ(ReplaceSubstring(s, ".", "...."), 1);
  EXPECT_EQ(s, "ab...");
  s = "xyz";
  EXPECT_EQ(ReplaceSubstring(s, "z", "12"), 1);  // replacement cut at n
  EXPECT_EQ(s, "xy1");
  s = "aaa";
  EXPECT_EQ(ReplaceSubstring(s, "a", "aa"), 2);  // a replacement is never searched again
  EXPECT_EQ(s, "aaa");
}

// These inputs made the search find the same text again forever.
TEST(StringLibrary, ReplaceSubstringAlwaysEnds) {
  std::string s = "ab--";
  EXPECT_EQ(ReplaceSubstring(s, "--", ""), 1);  // empty replacement ending at n
  EXPECT_EQ(s, "ab  ");
  s = "a b ";
  EXPECT_EQ(ReplaceSubstring(s, " ", ""), 2);  // blanks removed; the fill is not searched
  EXPECT_EQ(s, "ab  ");
  s = "    ";
  EXPECT_EQ(ReplaceSubstring(s, "  ", " "), 2);
  EXPECT_EQ(s, "    ");
  s = "x";
  EXPECT_EQ(ReplaceSubstring(s, "x", ""), 1);
  EXPECT_EQ(s, " ");
  s = "abc";
  EXPECT_EQ(ReplaceSubstring(s.data(), 3, "", 0, "z", 1), 0);
  EXPECT_EQ(ReplaceSubstring(s.data(), 0, "a", 1, "z", 1), 0);
  EXPECT_EQ(ReplaceSubstring(s.data(), 3, "b", 1, "z", -2), 1);  // negative length counts as 0
  EXPECT_EQ(s, "ac ");
}

TEST(StringLibrary, NextWordWalksTheLine) {
  const char* line = "  ab  cd";
  int ipos = 1;
  char word[5];
  NextWord(line, 8, ipos, word, 5);
  EXPECT_EQ(std::string(word, 5), "ab   ");
  EXPECT_EQ(ipos, 6);
  NextWord(line, 8, ipos, word, 5);
  EXPECT_EQ(std::string(word, 5), "cd   ");
  EXPECT_EQ(ipos, 9);
  NextWord(line, 8, ipos, word, 5);
  EXPECT_EQ(std::string(word, 5), "     ");
  EXPECT_EQ(ipos, 9);

  ipos = 1;
  EXPECT_EQ(NextWord("longword x", ipos, 4), "long");  // cut to lw
  EXPECT_EQ(ipos, 10);
  ipos = 1;
  EXPECT_EQ(NextWord("    ", ipos, 4), "");
  EXPECT_EQ(ipos, 1);
}

TEST(StringLibrary, CaseChanges) {
  std::string s = "aZ9_\xe9q";
  UpperCase(s);
  EXPECT_EQ(s, "AZ9_\xe9Q");  // only ASCII letters change
  s = "ABCDE";
  LowerCaseRange(s.data(), 2, 4);
  EXPECT_EQ(s, "AbcdE");
  LowerCaseRange(s.data(), 5, 4);
  EXPECT_EQ(s, "AbcdE");
}

TEST(StringLibrary, FillCopyAndReplaceChar) {
  std::string s = "abcdef";
  CopyChars(s.data(), s.data() + 2, 4);  // to a lower position in the same buffer
  EXPECT_EQ(s, "cdefef");
  ReplaceChar(s.data(), 6, 'e', 'x');
  EXPECT_EQ(s, "cdxfxf");
  FillString(s.data(), 3, '-');
  EXPECT_EQ(s, "---fxf");
}

TEST(StringLibrary, StripTrailingChar) {
  std::string s = "1.500";
  int n = 5;
  StripTrailingChar(s.data(), n, '0');
  EXPECT_EQ(s, "1.5  ");
  EXPECT_EQ(n, 3);
  s = "000";
  n = 3;
  StripTrailingChar(s.data(), n, '0');
  EXPECT_EQ(s, "   ");
  EXPECT_EQ(n, 3);
}

TEST(StringLibrary, MatchAbbreviation) {
  struct Case {
    const char* text;
    const char* key;
    bool match;
  };
  for (const Case& c :
       {Case{"RELOAD", "Reload", true}, Case{"R     ", "Reload", true}, Case{"RELOAX", "Reload", false},
        Case{"SAVEAS", "SaveAs", true}, Case{"SaveAs", "SaveAs", true}, Case{"S     ", "SaveAs", true},
        Case{"SAVE  ", "SaveAs", false}, Case{"SAVEAS", "Save", true}, Case{"save  ", "Save", false},
        Case{"", "", true}}) {
    EXPECT_EQ(MatchAbbreviation(c.text, c.key), c.match) << c.text << " / " << c.key;
  }
  EXPECT_TRUE(MatchAbbreviation("S", "SaveAs"));  // a short text reads as blank-padded
  EXPECT_TRUE(MatchAbbreviation("xyz", "abc", 0));
}

TEST(StringLibrary, BlankNonPrinting) {
  // 169 before 200: the other way round the two bytes are one UTF-8 letter (U+0229).
  const std::string replaced = {'\t',
                                '\r',
                                '\x7f',
                                static_cast<char>(169),
                                static_cast<char>(200),
                                static_cast<char>(223),
                                static_cast<char>(253),
                                static_cast<char>(255)};
  const std::string kept = {'~',
                            static_cast<char>(128),
                            static_cast<char>(168),
                            static_cast<char>(224),
                            static_cast<char>(252),
                            ' ',
                            'A'};
  std::string s = replaced + kept;
  EXPECT_EQ(BlankNonPrintingCount(s.data(), static_cast<int>(s.size())), 8);
  EXPECT_EQ(s, std::string(8, ' ') + kept);
}

// The bytes of a well-formed UTF-8 letter stay together; a byte of the blanked
// ranges that is no part of one is blanked as before.
TEST(StringLibrary, BlankNonPrintingKeepsUtf8Letters) {
  struct Case {
    const char* in;
    const char* out;
    int blanked;
  };
  for (const Case& c : {
           Case{"Größenwald", "Größenwald", 0},              // two-byte letters
           Case{"测深", "测深", 0},                          // three-byte letters
           Case{"a🌍b", "a🌍b", 0},                            // a four-byte letter
           Case{"\xC2\xA0x", "\xC2\xA0x", 0},                // U+00A0, the first kept
           Case{"\xC2\x85x", " \x85x", 1},                   // U+0085 is a C1 control
           Case{"\xC3 ", "  ", 1},                           // a lead byte alone
           Case{"ab\xC3", "ab ", 1},                         // cut off at the end
           Case{"\xC1\xBF", "  ", 2},                        // overlong: bytes as before
           Case{"\xE0\x80\xAF", "\xE0\x80 ", 1},             // overlong: bytes as before
           Case{"\xED\xA0\x80", "\xED\xA0\x80", 0},          // a surrogate: bytes as before
           Case{"\xF4\x90\x80\x80", "\xF4\x90\x80\x80", 0},  // beyond U+10FFFF
           Case{"\xC8\xA9", "\xC8\xA9", 0},                  // U+0229, a letter
           Case{"\xA9\xC8", "  ", 2},                        // the same bytes reversed
           Case{"\xFE\xFF\t", "   ", 3},
       }) {
    std::string s = c.in;
    EXPECT_EQ(BlankNonPrintingCount(s.data(), static_cast<int>(s.size())), c.blanked) << c.in;
    EXPECT_EQ(s, c.out) << c.in;
  }
}

// A name keeps the bytes of its letters beyond ASCII; control characters go.
TEST(StringLibrary, BlankControlCharactersKeepsLetters) {
  std::string s = "\tMessung M\xC3\xBCller/\xE6\xB5\x8B\xE6\xB7\xB1\x7f\r";
  BlankControlCharacters(s);
  EXPECT_EQ(s, " Messung M\xC3\xBCller/\xE6\xB5\x8B\xE6\xB7\xB1  ");
}

TEST(StringLibrary, FixRealText) {
  struct Case {
    const char* in;
    const char* out;
  };
  for (const Case& c :
       {Case{"7 ", "7."}, Case{"1E3 ", "1.E3"}, Case{"1E3", "1.E"}, Case{"2.5", "2.5"}, Case{"   ", "   "},
        Case{"12 ", "12."}, Case{"3e5 ", "3.E5"}, Case{"12", "12"}, Case{"2.5e1", "2.5E1"}}) {
    std::string s = c.in;
    FixRealText(s);
    EXPECT_EQ(s, c.out) << "from '" << c.in << "'";
  }
  FixedText<6> t("-4");
  FixRealText(t);
  EXPECT_EQ(t.view(), "-4.   ");
}

}  // namespace
