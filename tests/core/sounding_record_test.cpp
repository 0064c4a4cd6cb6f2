/*
 * Tests the sounding record types: the Logical word wrapper, blank-padded fixed-width text fields,
 * the default sounding, copying data into the smooth record, zero-size arrays and the header byte
 * images. Arrays are indexed from 1, as in PAR(8) or VOLTS(i, 1). The header tests pack and unpack
 * through fixed byte counts, then read single fields at byte offsets with GetInt32 and GetReal.
 */
#include "core/sounding_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/byte_image.h"

// Only bit 0 is read, so 2 is false although non-zero. True is written back as the all-ones word
// -1.
TEST(Logical, LowestBitDecides) {
  EXPECT_TRUE(static_cast<bool>(Logical::fromWord(1)));
  EXPECT_TRUE(static_cast<bool>(Logical::fromWord(-1)));
  EXPECT_FALSE(static_cast<bool>(Logical::fromWord(0)));
  EXPECT_FALSE(static_cast<bool>(Logical::fromWord(2)));
  EXPECT_EQ(Logical(true).word(), -1);
}

// The field is 20 bytes wide and blank-padded. Comparing it with a shorter prefix therefore fails,
// and trimmed() gives the text back without the padding.
TEST(FixedText, ComparesOverWholeLengthWithPadding) {
  DataTypeName t("Schlumberger Array");
  EXPECT_TRUE(t == "Schlumberger Array");
  EXPECT_FALSE(t == "Schlumberger");
  EXPECT_EQ(t.view().size(), 20u);
  EXPECT_EQ(t.trimmed(), "Schlumberger Array");
}

// A text longer than its field is cut at the field's width, or before it where a
// UTF-8 letter would be cut in half; the field is blank-padded to its width.
// Bytes that are not UTF-8 are cut where they stand.
TEST(FixedText, IsCutAtALettersBoundaryNeverInsideOne) {
  struct Case {
    const char* what;
    std::string text;
    std::string field;  // the six bytes of FixedText<6>
  };
  const std::string o = "\xC3\xB6";             // U+00F6, 2 bytes
  const std::string ce = "\xE6\xB5\x8B";        // U+6D4B, 3 bytes
  const std::string clef = "\xF0\x9D\x84\x9E";  // U+1D11E, 4 bytes
  // Take "abcd" plus a 3-byte letter: that is 7 bytes, so the letter would end past width 6. It is
  // dropped whole and two blanks fill the field.
  for (const Case& c : {
           Case{"2-byte letter ends at the width", "abcd" + o + "x", "abcd" + o},
           Case{"2-byte letter straddles by 1", "abcde" + o, "abcde "},
           Case{"3-byte letter ends at the width", "abc" + ce + "x", "abc" + ce},
           Case{"3-byte letter straddles by 1", "abcd" + ce, "abcd  "},
           Case{"3-byte letter straddles by 2", "abcde" + ce, "abcde "},
           Case{"4-byte letter ends at the width", "ab" + clef + "x", "ab" + clef},
           Case{"4-byte letter straddles by 1", "abc" + clef, "abc   "},
           Case{"4-byte letter straddles by 2", "abcd" + clef, "abcd  "},
           Case{"4-byte letter straddles by 3", "abcde" + clef, "abcde "},
           Case{"letters only", ce + ce + ce, ce + ce},
           Case{"fits", o + ce, o + ce + " "},
           Case{"Latin-1 bytes", "M\xFCller\xE9", "M\xFCller"},
           Case{"stray continuation bytes", "abcde\xB6\xB6", "abcde\xB6"},
       }) {
    const FixedText<6> t(c.text);
    EXPECT_EQ(t.str(), c.field) << c.what;
  }
  // The kept text is 23 bytes: 13 ASCII bytes, two 2-byte letters, then 6 more ASCII bytes. The
  // next 3-byte letter would end at byte 26, past 24, so it is left out. Unlike FixedText, the
  // result is not padded.
  EXPECT_EQ(CutAtLetter("Sondierung Gr\xC3\xB6\xC3\x9F"
                        "enwald\xE6\xB5\x8B\xE6\xB7\xB1",
                        24),
            "Sondierung Gr\xC3\xB6\xC3\x9F"
            "enwald");
}

// The default has 22 points, three value columns and 13 parameters. PAR(8) to PAR(13) run from 1
// to 200. The main record starts saved; the smooth record starts unsaved with OccamFlag set.
TEST(SoundingRecord, DefaultSoundingIsBuiltExactly) {
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  EXPECT_EQ(s.D.H.PointCount, 22);
  EXPECT_EQ(s.D.VOLTS.extent2(), 3);
  EXPECT_EQ(s.D.LOGDAT.size(), 1);
  ASSERT_EQ(s.M.PAR.size(), 13);
  EXPECT_FLOAT_EQ(s.M.PAR(8), 1.0f);
  EXPECT_FLOAT_EQ(s.M.PAR(13), 200.0f);
  EXPECT_TRUE(static_cast<bool>(s.Saved));
  EXPECT_FALSE(static_cast<bool>(sm.Saved));
  EXPECT_TRUE(static_cast<bool>(sm.M.OccamFlag));
  // Apparent resistivity agrees with V/I and the Schlumberger factor pi (L^2 - (MN/2)^2) / MN
  // (the last three field readings were taken with another current scale).
  for (int i = 1; i <= 19; ++i) {
    const double L = s.D.TIME(i, 1), mn = s.D.TIME(i, 2);
    const double k = std::numbers::pi * (L * L - mn * mn / 4) / mn;
    const double rho = k * s.D.VOLTS(i, 2) / s.D.VOLTS(i, 3);
    EXPECT_NEAR(rho / s.D.VOLTS(i, 1), 1.0, 0.06) << "point " << i;
  }
}

TEST(SoundingRecord, SmoothCopySharesDataArraysOnly) {
  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  // After the copy, sm's data arrays are the same storage as s's, so a write through s shows in
  // sm. sm's model parameters stay unallocated, and SVOLT keeps its own storage.
  CopyDataPartToSmooth(s, sm);
  EXPECT_EQ(sm.D.H.PointCount, 22);
  EXPECT_TRUE(sm.D.H.DataType == "Schlumberger Array");
  s.D.VOLTS(3, 1) = 123.0f;
  EXPECT_FLOAT_EQ(sm.D.VOLTS(3, 1), 123.0f);
  EXPECT_FALSE(sm.M.PAR.allocated());
  EXPECT_FALSE(sm.SVOLT.sharesStorageWith(s.SVOLT));
  // A plain copy of a record is independent.
  SoundingRecord copy = s;
  copy.D.VOLTS(3, 1) = 1.0f;
  EXPECT_FLOAT_EQ(s.D.VOLTS(3, 1), 123.0f);
}

// A zero point count gives empty TIME and VOLTS, even with a negative AbscissaRows. LOGDAT is
// still sized from ValueCount.
TEST(SoundingRecord, ZeroPointsGivesEmptyArrays) {
  SoundingData d;
  d.H.PointCount = 0;
  d.H.ValueCount = 1;
  d.H.AbscissaRows = -3;
  d.H.SweepCount = 1;
  ASSERT_EQ(AllocateDataArrays(d), 0);
  EXPECT_TRUE(d.TIME.empty());
  EXPECT_TRUE(d.VOLTS.empty());
  EXPECT_EQ(d.LOGDAT.size(), 1);
}

TEST(SoundingRecord, HeaderImagesAreByteExactAndKeepReservedBytes) {
  std::uint8_t img[kDataHeaderBytes];
  // Every byte gets a distinct pattern, reserved bytes included, so any byte lost in the
  // unpack-then-pack round trip fails the loop.
  for (int i = 0; i < kDataHeaderBytes; ++i) img[i] = static_cast<std::uint8_t>(i * 7 + 3);
  SoundingDataHeader h;
  UnpackDataHeader(img, h);
  std::uint8_t out[kDataHeaderBytes];
  PackDataHeader(h, out);
  for (int i = 0; i < kDataHeaderBytes; ++i) ASSERT_EQ(out[i], img[i]) << "byte " << i;

  SoundingRecord s, sm;
  ASSERT_EQ(BuildDefaultSounding(s, sm), 0);
  s.D.H.TemImportFlag = true;
  s.D.H.StaticShift = 2.5f;
  // The name occupies bytes 0 to 23, blank-padded, and PointCount sits at byte 68. TemImportFlag
  // is written as the word -1 at byte 160, and StaticShift as a real at byte 260.
  PackDataHeader(s.D.H, out);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 24), "Default Data            ");
  EXPECT_EQ(GetInt32(out + 68), 22);
  EXPECT_EQ(GetInt32(out + 160), -1);
  EXPECT_FLOAT_EQ(GetReal(out + 260), 2.5f);
  EXPECT_EQ(GetInt32(out + 172), -1);
  EXPECT_EQ(GetInt32(out + 336), 2);
  EXPECT_EQ(out[80], 0);

  std::uint8_t st[kStateWordsBytes];
  PackStateWords(s, st);
  EXPECT_EQ(GetInt32(st + 28), -1);
  std::uint8_t mh[kModelHeaderBytes];
  PackModelHeader(s.M, mh);
  // The word at byte 8 is 13, the PAR size, while the unpacked LayerCount is 7. The two agree as 2
  // * 7 - 1.
  EXPECT_EQ(GetInt32(mh + 8), 13);
  LayerModel back;
  UnpackModelHeader(mh, back);
  EXPECT_EQ(back.LayerCount, 7);
}
