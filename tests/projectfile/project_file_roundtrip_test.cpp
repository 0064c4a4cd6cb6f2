// A document written and read back is the same document.

#include <array>
#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "graphs/graph_frame_image.h"
#include "project_file_test_support.h"

namespace {

// Packs the first n elements of a 1-based FArray into their 32-bit patterns with bit_cast, so
// floats compare bit for bit and logicals compare as stored. With the default n the whole array is
// used, and n is always cut to the array's size, so Words(a, 1) of an empty array is empty.
template <typename T>
std::vector<std::int32_t> Words(const FArray<T>& a, int n = -1) {
  if (n < 0) n = a.size();
  std::vector<std::int32_t> w;
  for (int k = 1; k <= n && k <= a.size(); ++k) w.push_back(std::bit_cast<std::int32_t>(a(k)));
  return w;
}

// Packed byte images of the five headers, so every field is compared, including fields the test
// does not name.
struct Images {
  Bytes header, state, smState, model, smModel;
};
Images Snapshot(const Document& d) {
  Images im{Bytes(kDataHeaderBytes), Bytes(kStateWordsBytes), Bytes(kStateWordsBytes),
            Bytes(kModelHeaderBytes), Bytes(kModelHeaderBytes)};
  PackDataHeader(d.S.D.H, im.header.data());
  PackStateWords(d.S, im.state.data());
  PackStateWords(d.SM, im.smState.data());
  PackModelHeader(d.S.M, im.model.data());
  PackModelHeader(d.SM.M, im.smModel.data());
  return im;
}

void ExpectSameResults(const SoundingRecord& a, const SoundingRecord& b) {
  EXPECT_EQ(Words(a.M.PAR), Words(b.M.PAR));
  EXPECT_EQ(Words(a.M.PARU), Words(b.M.PARU));
  EXPECT_EQ(Words(a.M.PARD), Words(b.M.PARD));
  EXPECT_EQ(Words(a.M.LMTP), Words(b.M.LMTP));
  EXPECT_EQ(Words(a.M.LFIX), Words(b.M.LFIX));
  EXPECT_EQ(Words(a.SVOLT), Words(b.SVOLT));
  EXPECT_EQ(Words(a.RESOLV), Words(b.RESOLV));
  EXPECT_EQ(Words(a.EQUIVA), Words(b.EQUIVA));
  // Words flattens a 2-D array, so a read EQUIVA with the same element count but other extents
  // would pass without this check.
  EXPECT_EQ(b.EQUIVA.extent1(), a.EQUIVA.extent1());
  EXPECT_EQ(Words(a.PARMIN), Words(b.PARMIN));
  EXPECT_EQ(Words(a.PARMAX), Words(b.PARMAX));
  EXPECT_EQ(Words(a.ERER), Words(b.ERER));
  EXPECT_EQ(Words(a.ZNMIN), Words(b.ZNMIN));
  EXPECT_EQ(Words(a.ZNMAX), Words(b.ZNMAX));
}

}  // namespace

TEST_F(ProjectFileTest, FullDocumentSurvivesARoundTrip) {
  Document d;
  BuildFullDocument(d);
  // Taken before WriteDocument, which sets d.S.Saved, so the read-back state is compared with the
  // state the file recorded.
  const Images before = Snapshot(d);
  ASSERT_EQ(WriteDocument(d, "full.ZTB"), 0);

  Document e;  // a fresh document: nothing allocated
  ASSERT_EQ(ReadImage(ReadAll(Path("full.ZTB")), e), kProjectReadComplete);
  EXPECT_TRUE(Shown().empty());
  const Images after = Snapshot(e);
  EXPECT_EQ(after.header, before.header);
  EXPECT_EQ(after.state, before.state);  // Saved as stored: FALSE
  EXPECT_EQ(after.smState, before.smState);
  EXPECT_EQ(after.model, before.model);
  EXPECT_EQ(after.smModel, before.smModel);

  const SoundingData& a = d.S.D;
  const SoundingData& b = e.S.D;
  EXPECT_EQ(Words(a.TIME), Words(b.TIME));
  // The full document has voltage and current data, so its one value column gains two more: 1 + 2
  // = 3.
  EXPECT_EQ(b.VOLTS.extent2(), 3);
  EXPECT_EQ(Words(a.VOLTS), Words(b.VOLTS));  // values, voltages and currents
  // Only the first a.UVOLTS.size() words of the read array are compared.
  EXPECT_EQ(Words(a.UVOLTS), Words(b.UVOLTS, a.UVOLTS.size()));
  EXPECT_EQ(Words(a.LMASK), Words(b.LMASK));
  EXPECT_EQ(Words(a.LOGDAT), Words(b.LOGDAT));
  // The per-sweep arrays carry SweepCount (1) elements.
  EXPECT_EQ(Words(a.AMPS, 1), Words(b.AMPS));
  EXPECT_EQ(Words(a.RAMP, 1), Words(b.RAMP));
  EXPECT_EQ(Words(a.FREQ, 1), Words(b.FREQ));
  EXPECT_EQ(Words(a.AREA, 1), Words(b.AREA));
  EXPECT_EQ(Words(a.TSHIFT, 1), Words(b.TSHIFT));
  EXPECT_EQ(Words(a.ShiftFactors), Words(b.ShiftFactors));
  EXPECT_EQ(Words(a.NSET, 1), Words(b.NSET));
  EXPECT_EQ(Words(a.KCALC, 1), Words(b.KCALC, 1));
  EXPECT_EQ(b.KCALC.size(), 1);
  EXPECT_EQ(Words(a.NTURNS, 1), Words(b.NTURNS));
  EXPECT_EQ(Words(a.ShiftSegmentStarts), Words(b.ShiftSegmentStarts));
  ExpectSameResults(d.S, e.S);
  ExpectSameResults(d.SM, e.SM);

  // SM's data part is S's, arrays shared.
  EXPECT_TRUE(e.SM.D.TIME.sharesStorageWith(e.S.D.TIME));
  EXPECT_TRUE(e.SM.D.ShiftFactors.sharesStorageWith(e.S.D.ShiftFactors));
  EXPECT_EQ(e.SM.D.H.ShiftCount, 3);

  // Frames are compared through their packed images, so every field the file holds counts.
  for (int k = 0; k < 2; ++k) {
    std::array<std::uint8_t, kGraphFrameBytes> x{}, y{};
    PackGraphFrame(d.dataFrames[k], x.data());
    PackGraphFrame(e.dataFrames[k], y.data());
    EXPECT_EQ(x, y);
    PackGraphFrame(d.modelFrames[k], x.data());
    PackGraphFrame(e.modelFrames[k], y.data());
    EXPECT_EQ(x, y);
  }
  // These are the values BuildFullDocument gave InversionControl. Exact float equality holds
  // because the values pass through the file bit for bit.
  EXPECT_EQ(e.control.ImprovementRatio, 0.95f);
  EXPECT_EQ(e.control.MinimumPercentMisfit, 2.5f);
  EXPECT_EQ(e.control.MaximumIterations, 12);
  EXPECT_TRUE(static_cast<bool>(e.modelOnData));
  // The reader replaces the fresh document's "untouched" with the sounding name.
  EXPECT_EQ(e.lastFileName, "Site 7");
  ExpectConsistent(e.S, e.SM);
}

TEST_F(ProjectFileTest, ReservedHeaderBytesAreCarriedThrough) {
  Document d;
  BuildPlainDocument(d);
  d.S.D.H.RawImage[85] = 0x5A;   // inside the reserved 20 bytes after the counts
  d.S.D.H.RawImage[300] = 0x11;  // inside the reserved 40 bytes
  ASSERT_EQ(WriteDocument(d, "a.ZTB"), 0);
  Document e;
  ASSERT_EQ(ReadImage(ReadAll(Path("a.ZTB")), e), kProjectReadComplete);
  ASSERT_EQ(WriteDocument(e, "b.ZTB"), 0);
  const Bytes b = ReadAll(Path("b.ZTB"));
  // The 8 magic bytes and the 20-byte DATAHEAD record header come before the payload, so RawImage
  // index k lands at file byte 28 + k. Rewriting the read document shows the bytes survived both
  // the read and a second write.
  EXPECT_EQ(b[8 + 20 + 85], 0x5A);
  EXPECT_EQ(b[8 + 20 + 300], 0x11);
  EXPECT_EQ(ReadAll(Path("a.ZTB")).size(), b.size());
}

// Counts drive the loops that draw ticks, labels and grid lines: a frame whose
// counts no drawing can take is replaced, and the frames laid out again named.
TEST_F(ProjectFileTest, FramesWithCountsNoDrawingTakesAreReplacedAndNamed) {
  Document d;
  BuildPlainDocument(d);
  d.dataFrames[0].IntervalsX = 2147483647;
  d.modelFrames[0].LogX = false;
  d.modelFrames[0].StepX = 1.0f;
  d.modelFrames[0].FirstDecadeX = 900;          // minor subdivisions of a linear axis
  d.modelFrames[1].FirstDecadeY = -2000000000;  // a frame kept, not drawn
  d.dataFrames[1].IntervalsY = 7;               // a usable count is kept
  ASSERT_EQ(WriteDocument(d, "big.ZTB"), 0);
  Document e;
  // One box is answered, and it lists every replaced frame in file order.
  ExpectBoxes(1);
  ASSERT_EQ(ReadImage(ReadAll(Path("big.ZTB")), e), kProjectReadRepaired);
  EXPECT_EQ(Shown(),
            std::vector<std::string>{"THE FILE WAS DAMAGED AND HAS BEEN REPAIRED:\r\nGRAPH FRAMES THAT "
                                     "CANNOT BE DRAWN LAID OUT AGAIN:\r\nDATAAXS1\r\nMODLAXS1\r\nMODLAXS2"});
  // Each replaced frame must pack to the same bytes as a default-constructed GraphFrame.
  std::uint8_t zero[kGraphFrameBytes], image[kGraphFrameBytes];
  PackGraphFrame(GraphFrame{}, zero);
  for (const GraphFrame* f : {&e.dataFrames[0], &e.modelFrames[0], &e.modelFrames[1]}) {
    PackGraphFrame(*f, image);
    EXPECT_EQ(std::memcmp(image, zero, kGraphFrameBytes), 0);
  }
  // DATAAXS2 is not in the message and keeps its count.
  EXPECT_EQ(e.dataFrames[1].IntervalsY, 7);
}
