// The reader's tolerance: old beginnings, newer and shorter or longer header
// records, unknown records, old two-frame records, and the array records.

#include <cmath>
#include <limits>

#include "core/document_check.h"
#include "forward/dc_forward.h"
#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame_image.h"
#include "project_file_test_support.h"

namespace {

const std::string kCrLf = "\r\n";

// The read error of the file ReadImage reads by default.
std::string ReadError(int position, std::string_view tag) {
  char pos[16];
  std::snprintf(pos, sizeof pos, "%8d", position);
  const std::string name = "test.ZTB";
  return "READ ERROR OR END OF FILE AT BYTE " + std::string(pos) + kCrLf + "WHILE READING " +
         std::string(tag) + std::string(8 - tag.size(), ' ') + ": " + kCrLf + name +
         std::string(256 - name.size(), ' ');
}

// Every file the program writes ends its sweep at the last point (NSET).
FileImage SmallSounding(std::string_view magic = "ZOLT    ") {
  FileImage f;
  f.Magic(magic).Record("DATAHEAD", DataHeaderImage("Old Site", "Schlumberger Array", 1, 2, 1, 1));
  f.View().DataArrays(1, 2, 1, 1, {"NSET", "TIME"});
  f.Ints("NSET", {2}).Reals("TIME", {3.0f, 4.0f});
  return f;
}

}  // namespace

TEST_F(ProjectFileTest, BothMagicsReadAlike) {
  for (const char* magic : {"ZOLT    ", "Zolta   "}) {
    Document d;
    BuildFullDocument(d);
    EXPECT_EQ(ReadImage(SmallSounding(magic).End().bytes, d), kProjectReadComplete) << magic;
    EXPECT_EQ(d.S.D.H.SoundingName, "Old Site");
    EXPECT_EQ(d.S.D.TIME(2, 1), 4.0f);
    EXPECT_EQ(d.lastFileName, "Old Site");
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, FileStartingWithMainheadIsReadFromItsFirstByte) {
  FileImage f;
  f.Ints("MAINHEAD", {7, 7}).Record("DATAHEAD", DataHeaderImage("Oldest", "Wenner Array", 1, 1, 1, 1));
  f.View().DataArrays(1, 1, 1, 1).End();
  Document d;
  BuildFullDocument(d);
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"DON'T KNOW HOW TO READ MAINHEAD LAST SUCCESSFUL READ WAS NOTHING "});
  EXPECT_EQ(d.S.D.H.DataType, "Wenner Array");
}

// Files that make no document: too short, another format, a newer program's
// file or one without a sounding header. Each is refused with one message,
// however many records it skipped.
TEST_F(ProjectFileTest, FilesThatMakeNoDocumentAreRefusedWithOneMessage) {
  const std::string name = "odd.ZTB";
  const std::string padded = name + std::string(256 - name.size(), ' ');
  const std::string newer = "FILE WAS WRITTEN BY A NEWER VERSION (NEW DATAHEAD): \r\n" + padded;
  const std::string none = "FILE HOLDS NO SOUNDING HEADER (DATAHEAD): \r\n" + padded;
  FileImage allNewer;  // a newer program's file: five newer headers, then its arrays
  allNewer.Magic().Record("DATAHEAD", DataHeaderImage("Newer", "Wenner Array", 1, 2, 1, 1), 2);
  for (const char* tag : {"LAYRHEAD", "SMOOHEAD"}) allNewer.Record(tag, Bytes(kStateWordsBytes, 0), 2);
  for (const char* tag : {"MODLHEAD", "SMOOMODL"}) allNewer.Record(tag, ModelHeaderImage(1, 1, 1), 2);
  allNewer.Ints("LOGDAT", {-1}).Reals("TIME", {3, 4}).End();
  FileImage newerHeaderAlone;
  newerHeaderAlone.Magic().Record("DATAHEAD", DataHeaderImage("Newer", "Wenner Array", 1, 2, 1, 1), 2).End();
  FileImage newerModel;  // the sounding's header is known, its model's is not
  newerModel.Magic().Record("DATAHEAD", DataHeaderImage("Site 7", "Wenner Array", 1, 2, 1, 1));
  newerModel.Record("MODLHEAD", ModelHeaderImage(1, 1, 1), 2).Reals("S%M%PAR", {100}).End();
  FileImage nothingKnown;
  nothingKnown.Magic();
  for (int k = 0; k < 1000; ++k) nothingKnown.Ints("FUTURE" + std::to_string(k % 10), {k});
  nothingKnown.End();
  struct Case {
    const char* what;
    Bytes image;
    int status;
    std::string message;
    bool shiftsKept;  // the document's shift arrays are left as they were
  };
  const Case cases[] = {
      {"fewer than 8 bytes",
       {'Z', 'O', 'L'},
       kProjectReadError,
       "READ ERROR OR END OF FILE AT BYTE        3" + kCrLf + "WHILE READING THE FILE HEADER: " + kCrLf +
           padded,
       true},
      {"magic alone", FileImage().Magic().bytes, kProjectReadError,
       "READ ERROR OR END OF FILE AT BYTE        8" + kCrLf + "WHILE READING THE FILE HEADER: " + kCrLf +
           padded,
       false},
      {"another format",
       {'P', 'K', 3, 4, 0, 0, 0, 0, 9, 9},
       kProjectNotAProjectFile,
       "File is not Vostrane Resistivity file: " + kCrLf + name + std::string(256 - name.size(), ' '),
       true},
      {"only newer headers", allNewer.bytes, kProjectWrittenByNewerVersion, newer, false},
      {"a newer sounding header alone", newerHeaderAlone.bytes, kProjectWrittenByNewerVersion, newer, false},
      {"a newer model header before the model", newerModel.bytes, kProjectWrittenByNewerVersion,
       "FILE WAS WRITTEN BY A NEWER VERSION (NEW MODLHEAD): \r\n" + padded, false},
      {"magic and ENDFILE", FileImage().Magic().End().bytes, kProjectNoSoundingHeader, none, false},
      {"1000 unknown records", nothingKnown.bytes, kProjectNoSoundingHeader, none, false},
  };
  for (const Case& c : cases) {
    KitScriptBegin();
    Document d;
    BuildFullDocument(d);
    ExpectBoxes(1);
    EXPECT_EQ(ReadImage(c.image, d, name), c.status) << c.what;
    EXPECT_EQ(Shown(), std::vector<std::string>{c.message}) << c.what;
    EXPECT_EQ(d.S.D.ShiftFactors.size(), c.shiftsKept ? 3 : 0) << c.what;
    EXPECT_EQ(d.S.D.H.SoundingName, "Site 7") << c.what;
    EXPECT_EQ(d.lastFileName, "untouched") << c.what;
  }
}

// A newer header that no record needs is skipped, said so once, and named
// among the records lost: the document holds none of its words.
TEST_F(ProjectFileTest, ANewerHeaderThatNothingNeedsIsSkippedAndNamedAsLost) {
  Document d;
  BuildPlainDocument(d);
  d.S.D.H.ShiftReference = 5;
  FileImage f = SmallSounding();
  f.Record("LAYRHEAD", Bytes(40, 0), 2).Record("SMOOHEAD", Bytes(40, 0), 3).End();
  ExpectBoxes(2);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadRepaired);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "SKIPPING NEW VERSION: LAYRHEAD\r\nSKIPPING NEW VERSION: SMOOHEAD",
                         "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nRECORDS SKIPPED OR NOT FOUND, THEIR "
                         "WORDS SET AS IN A NEW DOCUMENT:\r\nLAYRHEAD\r\nSMOOHEAD"}));
  EXPECT_FALSE(static_cast<bool>(d.S.Saved));
  EXPECT_EQ(d.S.D.H.SoundingName, "Old Site");
  EXPECT_EQ(d.S.D.H.ShiftReference, 1);
}

// A header record lost while the file holds the other header of its model,
// or records that need it, is named, and the results of its record (which
// the file no longer backs) are dropped. A file that holds neither header of
// a model lost none.
TEST_F(ProjectFileTest, AHeaderRecordTheFileLostIsNamedAndItsRecordsResultsDropped) {
  struct Case {
    const char* what;
    FileImage file;
    int boxes;         // the reader's own boxes first, the repair message last
    std::string lost;  // the lines after the heading; "" when nothing was lost
    bool layeredResults, smoothResults;
  };
  const std::string heading =
      "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nRECORDS SKIPPED OR NOT FOUND, THEIR WORDS SET AS IN A "
      "NEW DOCUMENT:\r\n";
  Case cases[] = {
      {"state words without their model header",
       SmallSounding().Record("LAYRHEAD", Bytes(kStateWordsBytes, 0)), 1, "MODLHEAD", false, true},
      {"a model header without its state words",
       SmallSounding().Record("SMOOMODL", ModelHeaderImage(0, 1, 0)), 1, "SMOOHEAD", true, false},
      {"model records without their header", SmallSounding().Reals("S%M%PAR", {1}), 2, "MODLHEAD", false,
       true},
      {"a model header of a newer version that shapes nothing",
       SmallSounding().Record("MODLHEAD", ModelHeaderImage(1, 1, 1), 2), 2, "MODLHEAD", false, true},
      {"no header of either model", SmallSounding(), 0, "", true, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitScriptBegin();
    Document d;
    BuildPlainDocument(d);
    d.S.SyntheticsValid = true;  // results of the records passed in
    d.SM.SyntheticsValid = true;
    ExpectBoxes(c.boxes);
    EXPECT_EQ(ReadImage(c.file.End().bytes, d), c.lost.empty() ? kProjectReadComplete : kProjectReadRepaired);
    ASSERT_EQ(Shown().size(), static_cast<std::size_t>(c.boxes));
    if (!c.lost.empty()) {
      EXPECT_EQ((Shown().back() + "\r\n").rfind(heading + c.lost + "\r\n", 0), 0u) << Shown().back();
      EXPECT_FALSE(static_cast<bool>(d.S.Saved));
    }
    EXPECT_EQ(static_cast<bool>(d.S.SyntheticsValid), c.layeredResults);
    EXPECT_EQ(static_cast<bool>(d.SM.SyntheticsValid), c.smoothResults);
    ExpectConsistent(d.S, d.SM);
  }
}

// An array record is read only into the shape this file's header gave it: one
// that comes before its header is skipped, never poured into the old shapes.
TEST_F(ProjectFileTest, ArrayRecordsBeforeTheirHeaderAreSkipped) {
  Document d;
  BuildFullDocument(d);  // 22 points, a model of 13 parameters
  FileImage f;
  f.Magic().Reals("TIME", {7, 7, 7}).Reals("S%M%PAR", {1, 2, 3});
  f.Record("DATAHEAD", DataHeaderImage("Late", "Wenner Array", 1, 2, 1, 1)).Reals("TIME", {3, 4});
  f.Ints("NSET", {2});
  f.Record("MODLHEAD", ModelHeaderImage(1, 1, 1)).Reals("S%M%PAR", {55}).End();
  ExpectBoxes(2);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadRepaired);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0],
            "SKIPPING TIME    : NO DATAHEAD BEFORE IT\r\nSKIPPING S%M%PAR : NO MODLHEAD BEFORE IT");
  EXPECT_EQ(d.S.D.TIME.extent1(), 2);
  EXPECT_EQ(d.S.D.TIME(1, 1), 3.0f);
  EXPECT_EQ(d.S.M.PAR.size(), 1);
  EXPECT_EQ(d.S.M.PAR(1), 55.0f);
  ExpectConsistent(d.S, d.SM);
}

// A sounding header holds every word of its kind or the file is refused (a
// word read in part, or another record's bytes read as words, would be
// another word); a longer one, of a version that added words, is read and the
// surplus skipped.
TEST_F(ProjectFileTest, ShorterDataheadsAreRefusedAndLongerOnesAccepted) {
  struct Case {
    int stored;  // bytes of the stored header
    int status;
  };
  const std::string refused =
      "FILE HOLDS A DAMAGED SOUNDING HEADER (DATAHEAD): \r\ntest.ZTB" + std::string(248, ' ');
  // The image holds FrameCount 2, ShiftReference 7, ShiftTarget 8 in its last words.
  for (const Case c : {Case{200, kProjectNoSoundingHeader}, Case{336, kProjectNoSoundingHeader},
                       Case{340, kProjectReadComplete}, Case{400, kProjectReadComplete}}) {
    SCOPED_TRACE(c.stored);
    KitScriptBegin();
    Bytes header = DataHeaderImage("Sized", "Wenner Array", 2, 2, 1, 1);
    PutIntAt(header, 208, 2);
    PutIntAt(header, 332, 7);
    PutIntAt(header, 336, 8);
    header.resize(static_cast<std::size_t>(c.stored), 0xEE);
    Document d;
    BuildFullDocument(d);
    FileImage f;
    f.Magic().Record("DATAHEAD", header).View().DataArrays(2, 2, 1, 1, {"TIME"});
    f.Reals("TIME", {1.5f, 2.5f}).End();
    if (c.status != kProjectReadComplete) ExpectBoxes(1);
    EXPECT_EQ(ReadImage(f.bytes, d), c.status);
    if (c.status != kProjectReadComplete) {
      EXPECT_EQ(Shown(), std::vector<std::string>{refused});
      EXPECT_EQ(d.S.D.H.SoundingName, "Site 7");  // the document before is kept
      EXPECT_EQ(d.S.D.H.PointCount, 22);
      continue;
    }
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(d.S.D.H.FrameCount, 2);
    EXPECT_EQ(d.S.D.H.ShiftReference, 7);
    EXPECT_EQ(d.S.D.H.ShiftTarget, 8);
    EXPECT_EQ(d.S.D.TIME(2, 1), 2.5f);
  }
}

TEST_F(ProjectFileTest, LongerStateWordsAreReadAndTheSurplusSkipped) {
  Bytes state;
  for (float v : {0.5f, 12.0f, 0.0f, 20.0f}) AppendReal(state, v);
  for (std::int32_t v : {0, 0, 0, -1, 0, 77}) AppendInt(state, v);  // 40 bytes
  FileImage f;
  f.Magic()
      .Record("DATAHEAD", DataHeaderImage("State", "Wenner Array", 1, 1, 1, 1))
      .View()
      .DataArrays(1, 1, 1, 1);
  f.Record("LAYRHEAD", state).Record("MODLHEAD", ModelHeaderImage(0, 1, 0)).Reals("S%SVOLT", {0});
  f.Ints("MODONDAT", {-1}).End();
  Document d;
  BuildPlainDocument(d);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.S.PercentMisfit, 12.0f);
  EXPECT_TRUE(static_cast<bool>(d.S.Saved));
  EXPECT_TRUE(static_cast<bool>(d.modelOnData));
}

// ValuesPerLayer 1 and ParameterCount 13 hold (13 + 1) / 2 = 7 layers. A
// model header counting more is damaged, in either model: the count is cut so
// that its layers never index past PAR, the cut is named, and the results the
// state words claim, computed for another model, are dropped. Five layers do
// not use 13 parameters: no document of the program has such a model, and the
// file is refused.
TEST_F(ProjectFileTest, ALayerCountTheParametersCannotHoldIsCutAndNamed) {
  struct Case {
    const char* tag;
    int stored, expected;
    int status;
    std::string message;
  };
  const std::string file = "test.ZTB" + std::string(248, ' ');
  const std::string cut =
      "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nLAYER COUNTS THEIR PARAMETERS CANNOT HOLD, CUT TO "
      "FIT:\r\n";
  for (const Case& c :
       {Case{"MODLHEAD", 9, 7, kProjectReadRepaired, cut + "MODLHEAD"},
        Case{
            "MODLHEAD", 5, 5, kProjectUnusableSounding,
            "FILE HOLDS AN INCONSISTENT SOUNDING (S MODEL HAS 13 PARAMETERS FOR 5 LAYERS OF 1 VALUES): \r\n" +
                file},
        Case{"SMOOMODL", 9, 7, kProjectReadRepaired, cut + "SMOOMODL"}}) {
    SCOPED_TRACE(std::string(c.tag) + " " + std::to_string(c.stored));
    KitScriptBegin();
    Document d;
    BuildPlainDocument(d);
    const bool smooth = std::string_view(c.tag) == "SMOOMODL";
    Bytes state(kStateWordsBytes, 0);
    PutIntAt(state, 16, -1);  // the synthetics claimed valid
    FileImage f;
    f.Magic().Record("DATAHEAD", DataHeaderImage("Layers", "Wenner Array", 1, 1, 1, 1));
    f.View()
        .DataArrays(1, 1, 1, 1)
        .Record(c.tag, ModelHeaderImage(c.stored, 1, 13))
        .ModelArrays(smooth, 13, 1);
    f.Record(smooth ? "SMOOHEAD" : "LAYRHEAD", state).End();
    ExpectBoxes(1);
    EXPECT_EQ(ReadImage(f.bytes, d), c.status);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].substr(0, c.message.size()), c.message);
    if (c.status != kProjectReadRepaired) continue;
    EXPECT_FALSE(static_cast<bool>(d.S.Saved));
    const SoundingRecord& r = smooth ? d.SM : d.S;
    EXPECT_EQ(r.M.LayerCount, c.expected);
    EXPECT_EQ(r.M.PAR.size(), 13);
    EXPECT_FALSE(static_cast<bool>(r.SyntheticsValid));
  }
}

TEST_F(ProjectFileTest, UnknownRecordsAreSkippedNamingTheLastRecordRead) {
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Plain", "Wenner Array", 1, 2, 1, 1));
  f.Reals("VOLTAGE", {1, 2});  // VoltageCurrentData is FALSE: not a record of this sounding
  f.Reals("TIME", {8, 9});
  f.Ints("FUTURE", {1, 2, 3});
  Bytes odd = {'B', 0x01, 'D', 0x7F, 'T', 'A', 'G', ' '};
  f.bytes.insert(f.bytes.end(), odd.begin(), odd.end());
  AppendInt(f.bytes, 1);
  AppendInt(f.bytes, 0);
  AppendInt(f.bytes, 0);
  f.View().DataArrays(1, 2, 1, 1, {"TIME"}).End();
  Document d;
  BuildPlainDocument(d);
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  ASSERT_EQ(KitScriptMessageBoxes().size(), 1u);
  EXPECT_EQ(KitScriptMessageBoxes()[0].icon, kKitExclamationIcon);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"DON'T KNOW HOW TO READ VOLTAGE  LAST SUCCESSFUL READ WAS DATAHEAD\r\n"
                                     "DON'T KNOW HOW TO READ FUTURE   LAST SUCCESSFUL READ WAS TIME    \r\n"
                                     "DON'T KNOW HOW TO READ B?D?TAG  LAST SUCCESSFUL READ WAS TIME    "});
  EXPECT_EQ(d.S.D.TIME(2, 1), 9.0f);
}

// A file of a thousand unknown records opens with one box: the first four and the count of the rest.
TEST_F(ProjectFileTest, AThousandUnknownRecordsGiveOneBox) {
  FileImage f = SmallSounding();
  for (int k = 0; k < 1000; ++k) f.Ints("NEW" + std::to_string(k), {k});
  f.End();
  ASSERT_LT(f.bytes.size(), 30000u);
  Document d;
  BuildPlainDocument(d);
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"DON'T KNOW HOW TO READ NEW0     LAST SUCCESSFUL READ WAS TIME    \r\n"
                                     "DON'T KNOW HOW TO READ NEW1     LAST SUCCESSFUL READ WAS TIME    \r\n"
                                     "DON'T KNOW HOW TO READ NEW2     LAST SUCCESSFUL READ WAS TIME    \r\n"
                                     "DON'T KNOW HOW TO READ NEW3     LAST SUCCESSFUL READ WAS TIME    \r\n"
                                     "AND 996 MORE"});
  EXPECT_EQ(d.S.D.H.SoundingName, "Old Site");

  // Cut before its end: the file is not taken, and the read error is the one box.
  KitScriptBegin();
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(Bytes(f.bytes.begin(), f.bytes.end() - 20), d), kProjectReadError);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0].rfind("READ ERROR OR END OF FILE AT BYTE ", 0), 0u);
}

TEST_F(ProjectFileTest, ArrayRecordsTakeTheirShapesFromTheHeaders) {
  Document d;
  BuildFullDocument(d);
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Shapes", "Wenner Array", 1, 2, 1, 4, true, 2));
  f.View().DataArrays(1, 2, 1, 4, {"TIME", "VOLTS"});
  f.Reals("TIME", {10, 20}).Reals("VOLTS", {1, 2}).Reals("VOLTAGE", {5, 6}).Reals("CURRENT", {7, 8});
  f.Ints("SHIFTS", {0x3F800000, 0x40000000, 1, 2});  // 16 bytes: two factors (1 and 2), two starts
  f.Record("MODLHEAD", ModelHeaderImage(3, 1, 5)).ModelArrays(false, 5, 2);
  Bytes resolution, equivalence, smoothEquivalence;
  for (int k = 1; k <= 15; ++k) AppendReal(resolution, static_cast<float>(k));
  for (int k = 1; k <= 50; ++k) AppendReal(equivalence, static_cast<float>(k));
  for (int k = 1; k <= 18; ++k) AppendReal(smoothEquivalence, static_cast<float>(k + 3));
  f.Record("S%RESOLV", resolution).Record("S%EQUIVA", equivalence);  // (2 N, N) of the header's N
  f.Record("SMOOMODL", ModelHeaderImage(2, 1, 3)).ModelArrays(true, 3, 2);
  f.Record("SM%EQUVA", smoothEquivalence);
  // The state words claim no results: the result arrays are read, and claimed by nothing.
  f.Record("LAYRHEAD", Bytes(kStateWordsBytes, 0)).Record("SMOOHEAD", Bytes(kStateWordsBytes, 0));
  f.End();
  ASSERT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_TRUE(Shown().empty());

  const SoundingData& s = d.S.D;
  EXPECT_EQ(s.VOLTS.extent2(), 3);
  EXPECT_EQ(s.UVOLTS.extent2(), 1);  // no errors of voltage and current: the file holds none
  EXPECT_EQ(s.LMASK.extent2(), 1);
  EXPECT_EQ(s.LOGDAT.size(), 1);
  EXPECT_EQ(d.S.SVOLT.extent2(), 1);
  EXPECT_EQ(s.VOLTS(2, 2), 6.0f);
  EXPECT_EQ(s.VOLTS(1, 3), 7.0f);
  EXPECT_EQ(s.VOLTS(2, 3), 8.0f);
  EXPECT_EQ(s.NTURNS.size(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.NTURNS(k), 1);
  EXPECT_EQ(s.KCALC.size(), 4);
  EXPECT_EQ(s.H.ShiftCount, 2);
  EXPECT_EQ(s.ShiftSegmentStarts(2), 2);
  EXPECT_EQ(s.ShiftFactors(2), 2.0f);
  EXPECT_EQ(d.SM.D.H.ShiftCount, 2);
  EXPECT_TRUE(d.SM.D.ShiftSegmentStarts.sharesStorageWith(s.ShiftSegmentStarts));
  EXPECT_TRUE(d.SM.D.TIME.sharesStorageWith(s.TIME));
  EXPECT_EQ(d.SM.D.TIME(2, 1), 20.0f);
  EXPECT_EQ(d.S.RESOLV.size(), 15);
  EXPECT_EQ(d.S.EQUIVA.extent1(), 10);
  EXPECT_EQ(d.S.EQUIVA.extent2(), 5);
  EXPECT_EQ(d.S.EQUIVA(2, 1), 2.0f);
  EXPECT_EQ(d.SM.EQUIVA.extent1(), 6);
  EXPECT_EQ(d.SM.EQUIVA(3, 1), 6.0f);
  EXPECT_EQ(d.SM.EQUIVA.extent2(), 3);
  ExpectConsistent(d.S, d.SM);
}

TEST_F(ProjectFileTest, ResultArraysThatTheFileLacksKeepTheirContents) {
  Document d;
  BuildFullDocument(d);
  const float kept = d.S.RESOLV(7);
  ASSERT_EQ(ReadImage(SmallSounding().End().bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.S.RESOLV.size(), 91);
  EXPECT_EQ(d.S.RESOLV(7), kept);
  EXPECT_EQ(d.S.D.ShiftFactors.size(), 0);  // no SHIFTS in this file
  EXPECT_EQ(d.S.D.H.ShiftCount, 0);
}

TEST_F(ProjectFileTest, MaxMinFixedParametersComeFromTheFirstPoint) {
  // The reader fills the caller's scratch copy; the forward model's own record
  // is the Open command's to set.
  MaxMinFixedParameters = MaxMinFixedRecord{7, 8, 9};
  Document d;
  d.maxMinFixed = MaxMinFixedRecord{1, 2, 3};
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Coils", "Schlumberger Array", 2, 1, 3, 1));
  f.View().DataArrays(2, 1, 3, 1, {"TIME"}).Reals("TIME", {440, 20, 1}).End();
  ASSERT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.maxMinFixed.Frequency, 3.0f);  // not a MaxMin sounding: left alone

  FileImage g;
  g.Magic().Record("DATAHEAD", DataHeaderImage("Coils", "Vertical Coplanar", 2, 1, 3, 1));
  g.View().DataArrays(2, 1, 3, 1, {"TIME"}).Reals("TIME", {440, 20, 1}).End();
  ASSERT_EQ(ReadImage(g.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.maxMinFixed.Frequency, 440.0f);
  EXPECT_EQ(d.maxMinFixed.Spacing, 20.0f);
  EXPECT_EQ(d.maxMinFixed.Height, 1.0f);

  // Fewer than three abscissa rows: refused, nothing taken, nothing read past TIME.
  FileImage h;
  h.Magic().Record("DATAHEAD", DataHeaderImage("Coils", "Vertical Coaxial", 2, 1, 2, 1));
  h.View().DataArrays(2, 1, 2, 1, {"TIME"}).Reals("TIME", {880, 40}).End();
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(h.bytes, d), kProjectUnusableSounding);
  EXPECT_EQ(Shown()[0].rfind(
                "FILE HOLDS AN INCONSISTENT SOUNDING (ABSCISSAROWS IS 2, Vertical Coaxial NEEDS 3)", 0),
            0u);
  EXPECT_EQ(d.maxMinFixed.Frequency, 440.0f);
  EXPECT_EQ(MaxMinFixedParameters.Frequency, 9.0f);
  ResetForwardState();
}

TEST_F(ProjectFileTest, OldFramePairsAndTheSecondModelFrameOfVersionTwo) {
  // Frames the graphs can draw: a log x axis of two decades, a linear y axis 0..2.
  auto frame = [](float originX) {
    GraphFrame g;
    g.OriginX = originX;
    g.OriginY = 1.0f;
    g.LengthX = 1.0f;
    g.LengthY = 1.0f;
    g.IntervalsX = g.IntervalsY = 2;
    g.LogX = true;
    g.StepY = 1.0f;
    g.FirstDecadeY = 5;
    Bytes b(kGraphFrameBytes);
    PackGraphFrame(g, b.data());
    return b;
  };
  Bytes pair = frame(1.0f);
  const Bytes second = frame(2.0f);
  pair.insert(pair.end(), second.begin(), second.end());
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Frames", "Wenner Array", 1, 1, 1, 1));
  f.Settings()
      .DataArrays(1, 1, 1, 1)
      .Record("DATAAXES", pair)
      .Record("MODLAXES", pair)
      .Record("MODLAXS2", frame(7.0f), 2)
      .End();
  Document d;
  BuildPlainDocument(d);
  ASSERT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.dataFrames[0].OriginX, 1.0f);
  EXPECT_EQ(d.dataFrames[1].OriginX, 2.0f);
  EXPECT_EQ(d.modelFrames[0].OriginX, 1.0f);
  EXPECT_EQ(d.modelFrames[1].OriginX, 7.0f);
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, TheEndOfReading) {
  // Without ENDFILE: the read error at the file's length names the last record.
  Document d;
  BuildPlainDocument(d);
  const Bytes noEnd = SmallSounding().bytes;
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(noEnd, d), kProjectReadError);
  EXPECT_EQ(Shown(), std::vector<std::string>{ReadError(static_cast<int>(noEnd.size()), "TIME")});
  EXPECT_EQ(d.lastFileName, "untouched");
  EXPECT_EQ(d.S.D.TIME(2, 1), 4.0f);  // what was read stays

  // ENDFILE with a payload ends reading just the same; nothing after it is read.
  FileImage f = SmallSounding();
  f.Raw("ENDFILE", 1, 8, Bytes(8, 0)).Reals("TIME", {99, 99});
  Document e;
  EXPECT_EQ(ReadImage(f.bytes, e), kProjectReadComplete);
  EXPECT_EQ(e.S.D.TIME(2, 1), 4.0f);
  EXPECT_EQ(e.lastFileName, "Old Site");
}

// NaN or infinite data values are repaired like model values and listed: an
// observed value or an abscissa masks its point, every one becomes the empty
// value, the synthetics computed over the old values are dropped, and the
// misfit of a later Forward counts only usable points.
TEST_F(ProjectFileTest, NanOrInfiniteDataValuesAreMaskedAndListed) {
  Document d;
  BuildPlainDocument(d);
  ForwardDc(d.S);
  const float cleanMisfit = d.S.PercentMisfit;
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  d.S.D.VOLTS(3, 1) = nan;
  d.S.D.VOLTS(4, 1) = -inf;
  d.S.D.TIME(6, 1) = inf;
  d.S.D.UVOLTS(7, 1) = nan;
  d.S.SVOLT(8, 1) = nan;
  ASSERT_EQ(WriteDocument(d, "nan.ZTB"), 0);

  Document e;
  BuildFullDocument(e);
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(ReadAll(Path("nan.ZTB")), e), kProjectReadRepaired);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n"
                                     "NAN OR INFINITE DATA VALUES SET EMPTY, THEIR POINTS MASKED:\r\n"
                                     "TIME POINT 6 COLUMN 1\r\n"
                                     "VOLTS POINT 3 COLUMN 1\r\n"
                                     "VOLTS POINT 4 COLUMN 1\r\n"
                                     "UVOLTS POINT 7 COLUMN 1\r\n"
                                     "AND 1 MORE\r\n"
                                     "RESULTS OF THE LAYERED MODEL DROPPED: COMPUTED BEFORE THE REPAIR"});
  EXPECT_FALSE(static_cast<bool>(e.S.Saved));
  // The misfit was computed over values the sounding no longer holds.
  EXPECT_FALSE(static_cast<bool>(e.S.SyntheticsValid));
  const SoundingData& data = e.S.D;
  for (int i : {3, 4, 6}) EXPECT_TRUE(static_cast<bool>(data.LMASK(i, 1))) << i;
  for (int i : {1, 2, 5, 7, 8}) EXPECT_FALSE(static_cast<bool>(data.LMASK(i, 1))) << i;
  EXPECT_EQ(data.VOLTS(3, 1), kEmptyValue);
  EXPECT_EQ(data.VOLTS(4, 1), kEmptyValue);
  EXPECT_EQ(data.TIME(6, 1), kEmptyValue);
  EXPECT_EQ(data.UVOLTS(7, 1), kEmptyValue);
  EXPECT_EQ(e.S.SVOLT(8, 1), kEmptyValue);
  ExpectConsistent(e.S, e.SM);

  // Forward at once gives a usable misfit, near that of the clean sounding:
  // the masked points count for nothing.
  ForwardDc(e.S);
  EXPECT_TRUE(std::isfinite(e.S.PercentMisfit));
  EXPECT_LT(e.S.PercentMisfit, cleanMisfit + 5.0f);
}

// NaN or infinite reals of the data header and of the sweeps become 0 and are
// listed, in S and in SM's view of the header.
TEST_F(ProjectFileTest, NanOrInfiniteHeaderRealsAreSetToZeroAndListed) {
  Document d;
  BuildPlainDocument(d);
  SoundingDataHeader& h = d.S.D.H;
  float* const reals[] = {&h.Easting,      &h.Northing,    &h.Elevation,       &h.Azimuth,
                          &h.LoopSize[0],  &h.LoopSize[1], &h.CoilLocation[0], &h.CoilLocation[1],
                          &h.DipoleLength, &h.StaticShift, &h.SurveyTime};
  const float unusable[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
  for (std::size_t k = 0; k < std::size(reals); ++k) *reals[k] = unusable[k % 3];
  d.S.D.AMPS(1) = 2.5f;
  d.S.D.RAMP(1) = unusable[0];
  d.S.D.TSHIFT(1) = unusable[1];
  ASSERT_EQ(WriteDocument(d, "header.ZTB"), 0);

  Document e;
  BuildFullDocument(e);
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(ReadAll(Path("header.ZTB")), e), kProjectReadRepaired);
  EXPECT_EQ(Shown(), std::vector<std::string>{"THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n"
                                              "NAN OR INFINITE HEADER VALUES SET TO 0:\r\n"
                                              "EASTING\r\nNORTHING\r\nELEVATION\r\nAZIMUTH\r\n"
                                              "AND 9 MORE"});
  for (const SoundingRecord* r : {&e.S, &e.SM}) {
    const SoundingDataHeader& g = r->D.H;
    for (float v : {g.Easting, g.Northing, g.Elevation, g.Azimuth, g.LoopSize[0], g.LoopSize[1],
                    g.CoilLocation[0], g.CoilLocation[1], g.DipoleLength, g.StaticShift, g.SurveyTime})
      EXPECT_EQ(v, 0.0f);
  }
  EXPECT_EQ(e.S.D.RAMP(1), 0.0f);
  EXPECT_EQ(e.S.D.TSHIFT(1), 0.0f);
  EXPECT_EQ(e.S.D.AMPS(1), 2.5f);
  EXPECT_FALSE(static_cast<bool>(e.S.Saved));
  ExpectConsistent(e.S, e.SM);
}

// NaN or infinite results: each record holding one is named and its results
// dropped (a resolution matrix takes the equivalence results with it), a
// misfit word becomes unrated; what stays saves and reads back with no message.
TEST_F(ProjectFileTest, NanOrInfiniteResultsAreDroppedAndListed) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  Document d;
  BuildFullDocument(d);
  d.S.EQUIVA(3, 2) = nan;
  d.S.ZNMAX(1) = -inf;
  d.S.LogMisfit = -inf;
  d.SM.RESOLV(4) = inf;
  d.SM.SecondMisfit = nan;
  ASSERT_EQ(WriteDocument(d, "results.ZTB"), 0);

  Document e;
  BuildFullDocument(e);
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(ReadAll(Path("results.ZTB")), e), kProjectReadRepaired);
  EXPECT_EQ(Shown(), std::vector<std::string>{"THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\n"
                                              "NAN OR INFINITE RESULTS DROPPED:\r\n"
                                              "LAYRHEAD LOG MISFIT\r\n"
                                              "S%EQUIVA\r\n"
                                              "S%ZNMAX\r\n"
                                              "SMOOHEAD SECOND MISFIT\r\n"
                                              "SM%RESLV"});
  EXPECT_FALSE(static_cast<bool>(e.S.Saved));
  EXPECT_TRUE(static_cast<bool>(e.S.SyntheticsValid));  // the responses hold: only the figure goes
  EXPECT_EQ(e.S.LogMisfit, kUnratedMisfit);
  EXPECT_EQ(e.S.PercentMisfit, 7.5f);
  EXPECT_TRUE(static_cast<bool>(e.S.InversionValid));
  EXPECT_FALSE(static_cast<bool>(e.S.EquivalenceValid));
  EXPECT_EQ(e.S.EquivalenceMaxDepth, 0.0f);
  EXPECT_EQ(e.SM.SecondMisfit, kUnratedMisfit);
  EXPECT_FALSE(static_cast<bool>(e.SM.InversionValid));
  EXPECT_FALSE(static_cast<bool>(e.SM.EquivalenceValid));
  ExpectConsistent(e.S, e.SM);
  EXPECT_EQ(DocumentInconsistency(e.S, e.SM), "");

  // A bad equivalence depth alone drops the equivalence results.
  Document f;
  BuildFullDocument(f);
  f.S.EquivalenceMaxDepth = nan;
  ASSERT_EQ(WriteDocument(f, "depth.ZTB"), 0);
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(ReadAll(Path("depth.ZTB")), f), kProjectReadRepaired);
  EXPECT_EQ(Shown().back(),
            "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nNAN OR INFINITE RESULTS DROPPED:\r\n"
            "LAYRHEAD EQUIVALENCE DEPTH");
  EXPECT_FALSE(static_cast<bool>(f.S.EquivalenceValid));
  EXPECT_TRUE(static_cast<bool>(f.S.InversionValid));

  // What was kept saves and reads back whole, with no message.
  ASSERT_EQ(WriteDocument(e, "kept.ZTB"), 0);
  Document g;
  BuildFullDocument(g);
  ASSERT_EQ(ReadImage(ReadAll(Path("kept.ZTB")), g), kProjectReadComplete);
  EXPECT_EQ(Shown().size(), 2u);
  for (const auto& [kept, read] : {std::pair{&e.S, &g.S}, std::pair{&e.SM, &g.SM}}) {
    EXPECT_EQ(read->LogMisfit, kept->LogMisfit);
    EXPECT_EQ(read->SecondMisfit, kept->SecondMisfit);
    EXPECT_EQ(static_cast<bool>(read->InversionValid), static_cast<bool>(kept->InversionValid));
    EXPECT_EQ(static_cast<bool>(read->EquivalenceValid), static_cast<bool>(kept->EquivalenceValid));
  }
}
