// The reader's tolerance: old beginnings, newer and shorter or longer header
// records, unknown records, old two-frame records, and the array records.

#include "forward/forward_state.h"
#include "forward/maxmin_fixed_record.h"
#include "graphs/graph_frame_image.h"
#include "project_file_test_support.h"

namespace {

const std::string kCrLf = "\r\n";

std::string ReadError(int position, std::string_view tag) {
  char pos[16];
  std::snprintf(pos, sizeof pos, "%8d", position);
  return "READ ERROR OR END OF FILE AT BYTE " + std::string(pos) + kCrLf + "WHILE READING " +
         std::string(tag) + std::string(8 - tag.size(), ' ');
}

FileImage SmallSounding(std::string_view magic = "ZOLT    ") {
  FileImage f;
  f.Magic(magic).Record("DATAHEAD", DataHeaderImage("Old Site", "Schlumberger Array", 1, 2, 1, 1));
  f.Reals("TIME", {3.0f, 4.0f});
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
  f.Ints("MAINHEAD", {7, 7}).Record("DATAHEAD", DataHeaderImage("Oldest", "Wenner Array", 1, 1, 1, 1)).End();
  Document d;
  BuildFullDocument(d);
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"DON'T KNOW HOW TO READ MAINHEAD LAST SUCCESSFUL READ WAS NOTHING "});
  EXPECT_EQ(d.S.D.H.DataType, "Wenner Array");
}

TEST_F(ProjectFileTest, FilesThatDoNotBeginAsProjectFiles) {
  struct Case {
    const char* what;
    Bytes image;
    int status;
    std::string message;
    bool shiftsKept;  // the document's shift arrays are left as they were
  };
  const std::string name = "odd.ZTB";
  const Case cases[] = {
      {"fewer than 8 bytes",
       {'Z', 'O', 'L'},
       kProjectReadError,
       "READ ERROR OR END OF FILE AT BYTE        3" + kCrLf + "WHILE READING THE FILE HEADER",
       true},
      {"magic alone", FileImage().Magic().bytes, kProjectReadError,
       "READ ERROR OR END OF FILE AT BYTE        8" + kCrLf + "WHILE READING THE FILE HEADER", false},
      {"another format",
       {'P', 'K', 3, 4, 0, 0, 0, 0, 9, 9},
       kProjectNotAProjectFile,
       "File is not Vostrane Resistivity file: " + kCrLf + name + std::string(256 - name.size(), ' '),
       true},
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

TEST_F(ProjectFileTest, NewerDataheadIsSkippedButItsPresetsStand) {
  Document d;
  BuildFullDocument(d);
  d.S.D.H.ShiftReference = 5;
  d.S.D.H.ShiftTarget = 9;
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Newer", "Wenner Array", 4, 9, 9, 9), 2).End();
  ExpectBoxes(1);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(Shown(), std::vector<std::string>{"SKIPPING NEW VERSION: DATAHEAD"});
  EXPECT_EQ(d.S.D.H.ShiftReference, 1);
  EXPECT_EQ(d.S.D.H.ShiftTarget, 2);
  EXPECT_EQ(d.S.D.H.SoundingName, "Site 7");
  EXPECT_EQ(d.S.D.TIME.extent1(), 22);  // not set up again
}

TEST_F(ProjectFileTest, ShorterAndLongerDataheadsAreAccepted) {
  struct Case {
    int stored;  // bytes of the stored header
    int frames, reference, target;
  };
  // The image holds FrameCount 2, ShiftReference 7, ShiftTarget 8.
  for (const Case c :
       {Case{200, 1, 1, 2}, Case{332, 2, 1, 2}, Case{336, 2, 7, 2}, Case{340, 2, 7, 8}, Case{400, 2, 7, 8}}) {
    Bytes header = DataHeaderImage("Sized", "Wenner Array", 1, 2, 1, 1);
    PutIntAt(header, 208, 2);
    PutIntAt(header, 332, 7);
    PutIntAt(header, 336, 8);
    header.resize(static_cast<std::size_t>(c.stored), 0xEE);
    Document d;
    BuildFullDocument(d);
    FileImage f;
    f.Magic().Record("DATAHEAD", header).Reals("TIME", {1.5f, 2.5f}).End();
    EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete) << c.stored;
    EXPECT_EQ(d.S.D.H.FrameCount, c.frames) << c.stored;
    EXPECT_EQ(d.S.D.H.ShiftReference, c.reference) << c.stored;
    EXPECT_EQ(d.S.D.H.ShiftTarget, c.target) << c.stored;
    EXPECT_EQ(d.S.D.TIME(2, 1), 2.5f) << c.stored;
  }
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ProjectFileTest, LongerStateWordsAreReadAndTheSurplusSkipped) {
  Bytes state;
  for (float v : {0.5f, 12.0f, 0.0f, 20.0f}) AppendReal(state, v);
  for (std::int32_t v : {-1, 0, 0, -1, 0, 77}) AppendInt(state, v);  // 40 bytes
  FileImage f;
  f.Magic().Record("LAYRHEAD", state).Ints("MODONDAT", {-1}).End();
  Document d;
  BuildPlainDocument(d);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.S.PercentMisfit, 12.0f);
  EXPECT_TRUE(static_cast<bool>(d.S.Saved));
  EXPECT_TRUE(static_cast<bool>(d.modelOnData));
}

TEST_F(ProjectFileTest, LayerCountIsLoweredToFitTheParameters) {
  struct Case {
    const char* tag;
    int stored, expected;
    int status;
  };
  // ValuesPerLayer 1 and ParameterCount 13 hold (13 + 1) / 2 = 7 layers. The
  // smooth model is held to the same rule, so its layers never index past PAR:
  // for it that is a repair of a damaged file, which the user is told of.
  for (const Case c :
       {Case{"MODLHEAD", 9, 7, kProjectReadComplete}, Case{"MODLHEAD", 5, 5, kProjectReadComplete},
        Case{"SMOOMODL", 9, 7, kProjectReadRepaired}}) {
    KitScriptBegin();
    Document d;
    BuildPlainDocument(d);
    FileImage f;
    f.Magic().Record(c.tag, ModelHeaderImage(c.stored, 1, 13)).End();
    if (c.status == kProjectReadRepaired) ExpectBoxes(1);
    EXPECT_EQ(ReadImage(f.bytes, d), c.status);
    if (c.status == kProjectReadRepaired) {
      EXPECT_EQ(
          Shown(),
          std::vector<std::string>{
              "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nCOUNTS CUT TO THE ARRAYS THAT WERE READ"});
      EXPECT_FALSE(static_cast<bool>(d.S.Saved));
    }
    const LayerModel& m = std::string_view(c.tag) == "MODLHEAD" ? d.S.M : d.SM.M;
    EXPECT_EQ(m.LayerCount, c.expected) << c.tag << " " << c.stored;
    EXPECT_EQ(m.PAR.size(), 13);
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
  f.End();
  Document d;
  BuildPlainDocument(d);
  ExpectBoxes(3);
  EXPECT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(Shown(), (std::vector<std::string>{
                         "DON'T KNOW HOW TO READ VOLTAGE  LAST SUCCESSFUL READ WAS DATAHEAD",
                         "DON'T KNOW HOW TO READ FUTURE   LAST SUCCESSFUL READ WAS TIME    ",
                         "DON'T KNOW HOW TO READ B?D?TAG  LAST SUCCESSFUL READ WAS TIME    ",
                     }));
  EXPECT_EQ(d.S.D.TIME(2, 1), 9.0f);
  EXPECT_EQ(Shown()[0].size(), 65u);
}

TEST_F(ProjectFileTest, ArrayRecordsTakeTheirShapesFromTheHeaders) {
  Document d;
  BuildFullDocument(d);
  FileImage f;
  f.Magic().Record("DATAHEAD", DataHeaderImage("Shapes", "Wenner Array", 1, 2, 1, 4, true));
  f.Reals("TIME", {10, 20}).Reals("VOLTS", {1, 2}).Reals("VOLTAGE", {5, 6}).Reals("CURRENT", {7, 8});
  f.Ints("SHIFTS", {0, 0, 0, 1, 5, 9});  // 24 bytes: three factors (as bits), three starts
  f.Record("MODLHEAD", ModelHeaderImage(3, 1, 5));
  f.Reals("S%RESOLV", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  f.Reals("S%EQUIVA", {1, 2});  // shaped (2 N, N) whatever its length
  f.Record("SMOOMODL", ModelHeaderImage(2, 1, 3));
  f.Reals("SM%EQUVA", {4, 5, 6});
  f.End();
  // The document's inversion results do not fit the file's model: they are marked invalid.
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(f.bytes, d), kProjectReadRepaired);
  EXPECT_EQ(
      Shown(),
      std::vector<std::string>{
          "THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nRESULTS THAT DO NOT FIT THE MODEL MARKED INVALID"});

  const SoundingData& s = d.S.D;
  EXPECT_EQ(s.VOLTS.extent2(), 3);
  EXPECT_EQ(s.UVOLTS.extent2(), 3);
  EXPECT_EQ(s.LMASK.extent2(), 1);
  EXPECT_EQ(s.LOGDAT.size(), 1);
  EXPECT_EQ(d.S.SVOLT.extent2(), 1);
  EXPECT_EQ(s.VOLTS(2, 2), 6.0f);
  EXPECT_EQ(s.VOLTS(1, 3), 7.0f);
  EXPECT_EQ(s.VOLTS(2, 3), 8.0f);
  EXPECT_EQ(s.NTURNS.size(), 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(s.NTURNS(k), 1);
  EXPECT_EQ(s.KCALC.size(), 8);
  EXPECT_EQ(s.H.ShiftCount, 3);
  EXPECT_EQ(s.ShiftSegmentStarts(3), 9);
  EXPECT_EQ(d.SM.D.H.ShiftCount, 3);
  EXPECT_TRUE(d.SM.D.ShiftSegmentStarts.sharesStorageWith(s.ShiftSegmentStarts));
  EXPECT_TRUE(d.SM.D.TIME.sharesStorageWith(s.TIME));
  EXPECT_EQ(d.SM.D.TIME(2, 1), 20.0f);
  EXPECT_EQ(d.S.RESOLV.size(), 10);
  EXPECT_EQ(d.S.EQUIVA.extent1(), 10);
  EXPECT_EQ(d.S.EQUIVA.extent2(), 5);
  EXPECT_EQ(d.S.EQUIVA(2, 1), 2.0f);
  EXPECT_EQ(d.SM.EQUIVA.extent1(), 6);
  EXPECT_EQ(d.SM.EQUIVA(3, 1), 6.0f);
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
  f.Reals("TIME", {440, 20, 1}).End();
  ASSERT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.maxMinFixed.Frequency, 3.0f);  // not a MaxMin sounding: left alone

  FileImage g;
  g.Magic().Record("DATAHEAD", DataHeaderImage("Coils", "Vertical Coplanar", 2, 1, 3, 1));
  g.Reals("TIME", {440, 20, 1}).End();
  ASSERT_EQ(ReadImage(g.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.maxMinFixed.Frequency, 440.0f);
  EXPECT_EQ(d.maxMinFixed.Spacing, 20.0f);
  EXPECT_EQ(d.maxMinFixed.Height, 1.0f);

  // Fewer than three abscissa rows: nothing to take, nothing read past TIME.
  FileImage h;
  h.Magic().Record("DATAHEAD", DataHeaderImage("Coils", "Vertical Coaxial", 2, 1, 2, 1));
  h.Reals("TIME", {880, 40}).End();
  ASSERT_EQ(ReadImage(h.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.maxMinFixed.Frequency, 440.0f);
  EXPECT_EQ(MaxMinFixedParameters.Frequency, 9.0f);
  ResetForwardState();
}

TEST_F(ProjectFileTest, OldFramePairsAndTheSecondModelFrameOfVersionTwo) {
  auto frame = [](float originX) {
    GraphFrame g;
    g.OriginX = originX;
    g.LengthX = 1.0f;
    Bytes b(kGraphFrameBytes);
    PackGraphFrame(g, b.data());
    return b;
  };
  Bytes pair = frame(1.0f);
  const Bytes second = frame(2.0f);
  pair.insert(pair.end(), second.begin(), second.end());
  FileImage f;
  f.Magic().Record("DATAAXES", pair).Record("MODLAXES", pair).Record("MODLAXS2", frame(9.0f), 2).End();
  Document d;
  BuildPlainDocument(d);
  ASSERT_EQ(ReadImage(f.bytes, d), kProjectReadComplete);
  EXPECT_EQ(d.dataFrames[0].OriginX, 1.0f);
  EXPECT_EQ(d.dataFrames[1].OriginX, 2.0f);
  EXPECT_EQ(d.modelFrames[0].OriginX, 1.0f);
  EXPECT_EQ(d.modelFrames[1].OriginX, 9.0f);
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
