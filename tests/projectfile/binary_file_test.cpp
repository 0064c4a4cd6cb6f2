// The binary file primitives: transfer results, positions, opening modes.

#include <sys/stat.h>

#include "project_file_test_support.h"

TEST_F(ProjectFileTest, TransfersReportTheBytesNotTransferred) {
  const int h = CreateBinaryFile(Path("t.bin"));
  ASSERT_GE(h, 0);
  const char text[] = "ABCDEFGH";
  EXPECT_EQ(WriteChars(h, text, 0), 0);
  EXPECT_EQ(WriteChars(h, text, 8), 0);
  EXPECT_EQ(WriteRecordHeader(h, RecordTag("ENDFILE"), 1, 0, 0), 0);
  std::int64_t position = -5;
  EXPECT_EQ(SeekRelative(h, 0, position), 0);
  EXPECT_EQ(position, 28);  // a record of length 0 is its 20-byte header alone
  EXPECT_EQ(FlushBinary(h), 0);
  CloseBinary(h);
  EXPECT_NE(FlushBinary(h), 0);  // no longer open
  const Bytes b = ReadAll(Path("t.bin"));
  ASSERT_EQ(b.size(), 28u);
  EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "ENDFILE ");
  EXPECT_EQ(IntAt(b, 16), 1);
  EXPECT_EQ(IntAt(b, 24), 0);

  const int r = OpenBinaryReadOnly(Path("t.bin"));
  ASSERT_GE(r, 0);
  char buffer[64];
  EXPECT_EQ(SeekAbsolute(r, 20), 0);
  EXPECT_EQ(ReadValues(r, buffer, 0), 0);
  EXPECT_EQ(ReadValues(r, buffer, 12), 4);  // 8 bytes were left
  EXPECT_EQ(ReadBytes(r, buffer, 4), 4);    // at the end: nothing transferred, not an error code
  EXPECT_EQ(ReadBytes(r, buffer, -1), 1);
  EXPECT_EQ(WriteBytes(r, buffer, 4), 5);  // a read-only handle: the transfer fails outright
  EXPECT_EQ(SeekAbsolute(r, -1), -1);
  CloseBinary(r);
}

TEST_F(ProjectFileTest, OpeningModes) {
  WriteAll(Path("old.bin"), Bytes(100, 7));
  const int h = CreateBinaryFile(Path("old.bin"));
  ASSERT_GE(h, 0);
  CloseBinary(h);
  EXPECT_TRUE(ReadAll(Path("old.bin")).empty());  // created afresh

  WriteAll(Path("ro.bin"), Bytes(4, 1));
  ::chmod(Path("ro.bin").c_str(), 0444);
  EXPECT_EQ(OpenBinaryReadWrite(Path("ro.bin")), kNoFileHandle);
  const int r = OpenBinaryReadOnly(Path("ro.bin"));
  EXPECT_GE(r, 0);
  CloseBinary(r);
  EXPECT_TRUE(BinaryFileReadOnly(Path("ro.bin")));
  EXPECT_FALSE(BinaryFileReadOnly(Path("old.bin")));
  EXPECT_EQ(OpenBinaryReadOnly(Path("missing.bin")), kNoFileHandle);
  // Trailing blanks of a fixed-length name are ignored.
  const int padded = OpenBinaryReadOnly(Path("ro.bin") + "      ");
  EXPECT_GE(padded, 0);
  CloseBinary(padded);
}

TEST(BinaryFileHelpers, ByteOrderAndNibbles) {
  std::uint8_t four[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  SwapBytes4(four, 2);
  EXPECT_EQ(Bytes(four, four + 8), (Bytes{4, 3, 2, 1, 8, 7, 6, 5}));
  SwapBytes2(four, 0);  // nothing for a count below 1
  EXPECT_EQ(four[0], 4);
  SwapBytes8(four, 1);
  EXPECT_EQ(Bytes(four, four + 8), (Bytes{5, 6, 7, 8, 1, 2, 3, 4}));
  int a, b, c, d;
  UnpackNibbles(0x7F, 0x08, a, b, c, d);
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, -8);
  EXPECT_EQ(d, 0);
}
