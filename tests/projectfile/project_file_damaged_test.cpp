// Damaged and crafted files: no count or length from the file is trusted.
// Each gives its message (or none) and leaves a consistent document. (Bulk
// truncations and corruptions: project_file_fuzz_test.cpp.)

#include <algorithm>
#include <functional>
#include <limits>

#include "project_file_test_support.h"

namespace {

// Only a match at position 0 counts, because rfind starting from 0 cannot look further right. An
// empty prefix matches any string.
bool StartsWith(const std::string& s, std::string_view p) { return s.rfind(p, 0) == 0; }

// Gives the magic word and a data header for a Wenner Array sounding of the given counts. The
// image is left open, so each case appends its own records before End().
FileImage Sounding(std::int32_t values, std::int32_t points, std::int32_t rows, std::int32_t sweeps) {
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Damaged", "Wenner Array", values, points, rows, sweeps));
  return f;
}

}  // namespace

// Each case reads a crafted image into a fully built document. It then checks the status, the
// start of the single message box, the case's own check, and that the document stays consistent
// after the read.
TEST_F(ProjectFileTest, DamagedRecordsGiveTheirMessageAndNoOverrun) {
  struct Case {
    const char* what;
    Bytes image;
    int status;
    std::string message;  // the start of the one message expected, "" for none
    std::function<void(const Document&)> check;
  };
  // For cases where the status and the message say all there is to check.
  auto nothing = [](const Document&) {};

  std::vector<Case> cases;
  {
    FileImage f = Sounding(1, 2, 1, 1);
    // A length of -8 with eight payload bytes present. The read fails at this record instead of
    // acting on the negative length.
    f.Raw("TIME", 1, -8, Bytes(8, 0)).End();
    cases.push_back({"negative length", f.bytes, kProjectReadError,
                     "READ ERROR OR END OF FILE AT BYTE      388\r\nWHILE READING TIME    ", nothing});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    // 0x7FFFFFF0 is 2,147,483,632, sixteen below the largest int32, and only four bytes are
    // present. The fixed record is not read to that length, and the error names MODONDAT.
    f.Raw("MODONDAT", 1, 0x7FFFFFF0, Bytes(4, 0xFF)).End();
    cases.push_back({"fixed record claiming 2 GB", f.bytes, kProjectReadError,
                     "READ ERROR OR END OF FILE AT BYTE      392\r\nWHILE READING MODONDAT", nothing});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    Bytes control;
    AppendReal(control, 0.5f);
    AppendReal(control, 3.0f);
    AppendInt(control, 4);
    // The third word, 4, lands in MaximumIterations and the read completes with no message. An
    // over-long fixed record therefore costs only its extra tail.
    AppendInt(control, 12345);  // four bytes more than the image
    f.View().DataArrays(1, 2, 1, 1).Record("INVRTPAR", control).End();
    cases.push_back({"fixed record longer than its image", f.bytes, kProjectReadComplete, "",
                     [](const Document& d) { EXPECT_EQ(d.control.MaximumIterations, 4); }});
  }
  {
    FileImage f;
    // Two billion values and two billion points cannot be allocated, so the read stops. The point
    // count is left at 0 rather than at the claimed size.
    f.Magic().Record("DATAHEAD", DataHeaderImage("Huge", "Wenner Array", 2000000000, 2000000000, 3, 7)).End();
    cases.push_back({"absurd counts", f.bytes, kProjectAllocationError,
                     "UNABLE TO ALLOCATE ARRAYS AT BYTE      368\r\nWHILE READING DATAHEAD",
                     [](const Document& d) { EXPECT_EQ(d.S.D.H.PointCount, 0); }});
  }
  {
    // The header's -2 sweeps are repaired to 0, so the arrays are written for 0 sweeps to match
    // what the repaired header expects.
    FileImage f = Sounding(1, 2, 1, -2);
    f.View().DataArrays(1, 2, 1, 0).End();
    cases.push_back({"negative counts", f.bytes, kProjectReadRepaired,
                     "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nNEGATIVE COUNTS SET TO 0",
                     [](const Document& d) { EXPECT_EQ(d.S.D.H.SweepCount, 0); }});
  }
  {
    // Set to 0, the rows would leave the points without an abscissa.
    FileImage f = Sounding(1, 2, -1, -2);
    // The arrays are written with 0 rows, which is what repair gives. The Wenner Array still needs
    // one abscissa row, so the sounding is reported unusable instead of repaired.
    f.View().DataArrays(1, 2, 0, 0).End();
    cases.push_back({"a negative abscissa row count leaves no abscissa", f.bytes, kProjectUnusableSounding,
                     "FILE HOLDS AN INCONSISTENT SOUNDING (ABSCISSAROWS IS 0, Wenner Array NEEDS 1)",
                     nothing});
  }
  {
    // With -5 points there is nothing to read. The message names the file that was being read.
    FileImage f = Sounding(1, -5, 1, 1);
    f.End();
    cases.push_back({"a negative point count leaves no point", f.bytes, kProjectUnusableSounding,
                     "FILE HOLDS A SOUNDING OF NO POINTS: \r\ntest.ZTB ", nothing});
  }
  {
    FileImage f = Sounding(-3, 2, 1, 0);
    f.End();
    cases.push_back({"a negative value count leaves no value", f.bytes, kProjectUnusableSounding,
                     "FILE HOLDS A SOUNDING OF NO VALUES: \r\ntest.ZTB ", nothing});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    // A parameter count of two billion in the model header makes allocation fail, and
    // ParameterCount is left at 0.
    f.Record("MODLHEAD", ModelHeaderImage(5, 1, 2000000000)).End();
    cases.push_back({"absurd parameter count", f.bytes, kProjectAllocationError,
                     "UNABLE TO ALLOCATE ARRAYS AT BYTE      420\r\nWHILE READING MODLHEAD",
                     [](const Document& d) { EXPECT_EQ(d.S.M.ParameterCount, 0); }});
  }
  {
    // The claimed length is 8 × 9999 × 9999 = 799,840,008 bytes with only 8 present, so the read
    // fails at this record.
    FileImage f = Sounding(1, 2, 1, 1);
    // The length the counts give it, (2 N, N) reals; the payload is not there.
    f.Record("MODLHEAD", ModelHeaderImage(5000, 1, 9999))
        .Raw("S%EQUIVA", 1, 8 * 9999 * 9999, Bytes(8, 0))
        .End();
    // A payload the file cannot hold is never allocated for.
    cases.push_back({"equivalent models sized from a huge model", f.bytes, kProjectReadError,
                     "READ ERROR OR END OF FILE AT BYTE      440\r\nWHILE READING S%EQUIVA", nothing});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    // 0x40000000 claims 1,073,741,824 bytes with 16 present. Only the start of the message is
    // checked, not the byte offset.
    f.Raw("S%RESOLV", 1, 0x40000000, Bytes(16, 0)).End();
    cases.push_back({"result record longer than the file", f.bytes, kProjectReadError,
                     "READ ERROR OR END OF FILE AT BYTE", nothing});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    f.View().DataArrays(1, 2, 1, 1, {"TIME"});
    // SHIFTS gets five bytes and is skipped with ShiftCount left at 0. The TIME record after it is
    // still read, as TIME(2,1) being 7 shows.
    f.Record("SHIFTS", Bytes(5, 1)).Reals("TIME", {6, 7}).End();
    cases.push_back(
        {"SHIFTS of five bytes", f.bytes, kProjectReadRepaired,
         "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nRECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET "
         "AS IN A NEW DOCUMENT:\r\nSHIFTS",
         [](const Document& d) {
           EXPECT_EQ(d.S.D.H.ShiftCount, 0);
           EXPECT_EQ(d.S.D.TIME(2, 1), 7.0f);
         }});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    f.View().DataArrays(1, 2, 1, 1, {"TIME", "NSET"});
    // TIME gets four reals for a two-element array, then NSET comes once empty and once holding 50
    // for two points. Only the first two reals are kept, and NSET is cut to the point count, 2.
    f.Reals("TIME", {6, 7, 8, 9}).Reals("NSET", {}).Ints("NSET", {50}).End();
    cases.push_back({"payload longer than its array; NSET past the points", f.bytes, kProjectReadRepaired,
                     "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nCOUNTS CUT TO THE ARRAYS THAT WERE READ",
                     [](const Document& d) {
                       EXPECT_EQ(d.S.D.TIME.size(), 2);
                       EXPECT_EQ(d.S.D.TIME(2, 1), 7.0f);
                       EXPECT_EQ(d.S.D.NSET(1), 2);
                     }});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    // A ValuesPerLayer of -1 is first set to 0. After counts are cut to the arrays read, it ends
    // at 1 with the five layers kept, and both repairs appear in the message in that order.
    f.View().DataArrays(1, 2, 1, 1).Record("MODLHEAD", ModelHeaderImage(5, -1, 9)).ModelArrays(false, 9, 2);
    f.Record("LAYRHEAD", Bytes(kStateWordsBytes, 0)).End();
    cases.push_back({"ValuesPerLayer -1", f.bytes, kProjectReadRepaired,
                     "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nNEGATIVE COUNTS SET TO 0\r\nCOUNTS CUT "
                     "TO THE ARRAYS THAT WERE READ",
                     [](const Document& d) {
                       EXPECT_EQ(d.S.M.ValuesPerLayer, 1);
                       EXPECT_EQ(d.S.M.LayerCount, 5);
                     }});
  }
  {
    Bytes header = DataHeaderImage("Frames", "Wenner Array", 1, 2, 1, 1);
    PutIntAt(header, 208, 7);
    Bytes state(kStateWordsBytes, 0);
    PutIntAt(state, 16, -1);  // synthetics,
    PutIntAt(state, 20, -1);  // inversion and
    PutIntAt(state, 24, -1);  // equivalence results claimed, none stored for 20 parameters
    FileImage f;
    // Only NSET follows the data header, and the model header claims 20 parameters with no model
    // arrays written. The three results claimed in the state words therefore have nothing to rest
    // on, and each is cleared.
    f.Magic()
        .Record("DATAHEAD", header)
        .View()
        .Ints("NSET", {2})
        .Record("MODLHEAD", ModelHeaderImage(7, 2, 20));
    f.Record("LAYRHEAD", state).End();
    cases.push_back(
        // The data and model records the results were computed from are
        // missing too: none of the results stands.
        {"claims the file cannot back", f.bytes, kProjectReadRepaired,
         "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nCOUNTS CUT TO THE ARRAYS THAT WERE READ\r\n"
         "RECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A NEW DOCUMENT:\r\nS%RESOLV\r\nS%EQUIVA\r\n",
         [](const Document& d) {
           EXPECT_EQ(d.S.D.H.FrameCount, 1);  // no more frames than value columns
           EXPECT_FALSE(static_cast<bool>(d.S.SyntheticsValid));
           EXPECT_FALSE(static_cast<bool>(d.S.InversionValid));
           EXPECT_FALSE(static_cast<bool>(d.S.EquivalenceValid));
         }});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    f.View().DataArrays(1, 2, 1, 1).Record("MODLHEAD", ModelHeaderImage(2, 1, 3)).ModelArrays(false, 3, 2);
    // NaN and minus infinity in PAR, and infinity in PARU, are replaced by 10.0 while the finite 5
    // is kept. Saved is false afterwards, so the repaired document does not count as saved.
    f.Reals("S%M%PAR", {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 5});
    f.Reals("S%M%PARU", {1, std::numeric_limits<float>::infinity(), 1});
    f.Record("LAYRHEAD", Bytes(kStateWordsBytes, 0)).End();
    cases.push_back(
        {"NaN and infinite model values", f.bytes, kProjectReadRepaired,
         "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nNAN OR INFINITE MODEL VALUES SET TO 10.0",
         [](const Document& d) {
           EXPECT_EQ(d.S.M.PAR(1), 10.0f);
           EXPECT_EQ(d.S.M.PAR(2), 10.0f);
           EXPECT_EQ(d.S.M.PAR(3), 5.0f);
           EXPECT_EQ(d.S.M.PARU(2), 10.0f);
           EXPECT_FALSE(static_cast<bool>(d.S.Saved));
         }});
  }
  {
    FileImage f = Sounding(1, 2, 1, 1);
    // Eight tag bytes are followed by only six more. That is shorter than a record header, so the
    // read ends at the header itself.
    f.bytes.insert(f.bytes.end(), {'T', 'I', 'M', 'E', ' ', ' ', ' ', ' ', 1, 0, 0, 0, 0, 0});
    cases.push_back({"record header cut short", f.bytes, kProjectReadError,
                     "READ ERROR OR END OF FILE AT BYTE      382\r\nWHILE READING TIME    ", nothing});
  }

  for (const Case& c : cases) {
    // Each case starts a fresh script and a fully built document. Whatever a failed or repaired
    // read leaves behind must still pass ExpectConsistent.
    KitScriptBegin();
    Document d;
    BuildFullDocument(d);
    // One box is announced only when a message is expected, and the no-message case must show none
    // at all.
    if (!c.message.empty()) ExpectBoxes(1);
    EXPECT_EQ(ReadImage(c.image, d), c.status) << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(Shown().empty()) << c.what;
    } else {
      ASSERT_EQ(Shown().size(), 1u) << c.what;
      EXPECT_TRUE(StartsWith(Shown()[0], c.message)) << c.what << ": " << Shown()[0];
    }
    c.check(d);
    ExpectConsistent(d.S, d.SM);
  }
}

namespace {

// The image with record `tag` cut out, or with its length word set to `length`.
Bytes WithoutRecord(Bytes image, std::string_view tag) {
  // The first match of the tag anywhere in the image is taken. Its length word sits 16 bytes past
  // the match, and the header plus that many payload bytes are erased.
  const auto at = std::search(image.begin(), image.end(), tag.begin(), tag.end());
  EXPECT_NE(at, image.end()) << tag;
  const std::int32_t length = GetInt32(&*at + 16);
  image.erase(at, at + kRecordHeaderBytes + length);
  return image;
}
Bytes WithLength(Bytes image, std::string_view tag, std::int32_t length) {
  const auto at = std::search(image.begin(), image.end(), tag.begin(), tag.end());
  EXPECT_NE(at, image.end()) << tag;
  // Only the length word is overwritten and the payload stays. A larger length therefore makes the
  // reader take the following record's bytes as this one's payload.
  PutIntAt(image, static_cast<std::size_t>(at - image.begin()) + 16, length);
  return image;
}

}  // namespace

// A file that claims results (its state words) must hold them for the model it
// gives: a result record missing, or of another length than the model gives
// it (one that swallowed the record after it), leaves that result invalid; a
// data or model record missing under claimed results drops every result of
// what it belongs to. Whatever opens reads back as it was saved.
TEST_F(ProjectFileTest, ResultsCountOnlyWhenThisFileHoldsThemForTheModel) {
  // The full document is saved once, and each case damages its own copy of those bytes.
  Document full;
  BuildFullDocument(full);
  ASSERT_EQ(WriteDocument(full, "full.ZTB"), 0);
  const Bytes sound = ReadAll(Path("full.ZTB"));
  // The lengthened S%ERER length below is built from n and the layer count. The expected message
  // then lists S%ZNMIN as lost along with S%ERER, as the record after it that was swallowed.
  const std::int32_t n = full.S.M.ParameterCount;
  struct Case {
    const char* what;
    Bytes image;
    std::string lines;  // after the first line of the repair message
    bool synthetics, inversion, equivalence, smoothResults;
  };
  const std::string invalid = "RESULTS THAT DO NOT FIT THE MODEL MARKED INVALID";
  const std::string lost = "RECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A NEW DOCUMENT:\r\n";
  const std::string layeredDropped = "RESULTS OF THE LAYERED MODEL DROPPED: COMPUTED BEFORE THE REPAIR";
  const std::string smoothDropped = "RESULTS OF THE SMOOTH MODEL DROPPED: COMPUTED BEFORE THE REPAIR";
  // Each row gives the damaged image, the message lines after the first, and which results stay
  // valid. A missing result record leaves the others valid, while missing synthetics, parameters
  // or observed values drop whole groups.
  const Case cases[] = {
      {"no depth bounds", WithoutRecord(sound, "S%ZNMIN "), lost + "S%ZNMIN\r\n" + invalid, true, true, false,
       true},
      {"misfits swallowing the depth bounds",
       WithLength(sound, "S%ERER  ", 8 * n + 20 + 4 * full.S.M.LayerCount),
       lost + "S%ERER\r\nS%ZNMIN\r\n" + invalid, true, true, false, true},
      {"no resolution matrix", WithoutRecord(sound, "S%RESOLV"), lost + "S%RESOLV\r\n" + invalid, true, false,
       true, true},
      {"no synthetics", WithoutRecord(sound, "S%SVOLT "),
       "MISSING RECORDS, THEIR VALUES SET TO 0:\r\nS%SVOLT\r\n" + layeredDropped, false, false, false, true},
      {"no parameters", WithoutRecord(sound, "S%M%PAR "),
       "MISSING RECORDS, THEIR VALUES SET TO 0:\r\nS%M%PAR\r\n" + layeredDropped, false, false, false, true},
      {"no observed values", WithoutRecord(sound, "VOLTS   "),
       "MISSING RECORDS, THEIR VALUES SET TO 0:\r\nVOLTS\r\n" + layeredDropped + "\r\n" + smoothDropped,
       false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitScriptBegin();
    ExpectBoxes(1);
    Document d;
    BuildPlainDocument(d);
    // Every case here is repairable, so a different status ends that case at once rather than
    // checking flags on a half-read document.
    ASSERT_EQ(ReadImage(c.image, d), kProjectReadRepaired);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n" + c.lines);
    EXPECT_EQ(static_cast<bool>(d.S.SyntheticsValid), c.synthetics);
    EXPECT_EQ(static_cast<bool>(d.S.InversionValid), c.inversion);
    EXPECT_EQ(static_cast<bool>(d.S.EquivalenceValid), c.equivalence);
    // The smooth model counts as having results only when both its inversion and equivalence flags
    // are set.
    EXPECT_EQ(static_cast<bool>(d.SM.InversionValid) && static_cast<bool>(d.SM.EquivalenceValid),
              c.smoothResults);
    ExpectConsistent(d.S, d.SM);

    // Saved and read back: the same document, with no message.
    KitScriptBegin();
    // The repaired document is written again and must read back with no repair message.
    ASSERT_EQ(WriteDocument(d, "again.ZTB"), 0);
    Document e = d;
    // e starts as a copy of d with its data part copied to the smooth model before the reread.
    // DocumentDifference then compares what was read against d.
    CopyDataPartToSmooth(e.S, e.SM);
    EXPECT_EQ(ReadImage(ReadAll(Path("again.ZTB")), e), kProjectReadComplete);
    EXPECT_TRUE(Shown().empty());
    // Saved is taken from d, so the comparison covers only the rest of the document.
    e.S.Saved = d.S.Saved;
    EXPECT_EQ(DocumentDifference(e, d), "");
  }
}
