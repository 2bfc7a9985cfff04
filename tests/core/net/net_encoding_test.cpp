// The layer's encodings byte for byte, and the reader refusing what is broken.
#include "core/net/net_reader.h"
#include "core/net/net_writer.h"
#include "core/net/pose_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skidpad {
namespace {

using Bytes = std::vector<uint8_t>;

// Writes values with a NetWriter, compares the raw bytes with a fixed expectation and reads them
// back through a NetReader. Comparing bytes catches a format change made on both sides at once,
// which a round trip alone would pass. Input the reader cannot accept must throw NetReadError
// instead of yielding a value.
TEST(NetEncoding, PackedIntegersAtEveryBoundary) {
  struct Case {
    uint32_t v;
    Bytes bytes;
  };
  // Up to 240 the value is its own byte. Up to 2287, 240 is taken off and the rest is split: 2287
  // - 240 = 2047 = 7 * 256 + 255, giving 241 + 7 = 248 and 255. Up to 67823, 2288 is taken off and
  // two bytes follow 249. Prefixes 250 and 251 carry three and four bytes of the plain value, low
  // byte first.
  const Case cases[] = {
      {0, {0}},
      {240, {240}},
      {241, {241, 1}},
      {2287, {248, 255}},
      {2288, {249, 0, 0}},
      {67823, {249, 255, 255}},
      {67824, {250, 0xF0, 0x08, 0x01}},
      {(1u << 24) - 1, {250, 255, 255, 255}},
      {1u << 24, {251, 0, 0, 0, 1}},
      {357525898, {0xFB, 0x8A, 0x69, 0x4F, 0x15}},
      {0xFFFFFFFFu, {251, 255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    NetWriter w;
    w.writePackedU32(c.v);
    EXPECT_EQ(w.bytes(), c.bytes) << c.v;
    NetReader r(w.bytes());
    EXPECT_EQ(r.readPackedU32(), c.v);
    EXPECT_TRUE(r.atEnd());
  }
}

TEST(NetEncoding, StringsAreCountedUtf8AndNullIsEmpty) {
  NetWriter w;
  EXPECT_TRUE(w.writeString(std::string_view("ab")));
  w.writeNullString();
  EXPECT_TRUE(w.writeString(std::string_view("\xC3\xA9")));
  // The count is two bytes, low byte first, and counts bytes, not characters: the single accented
  // letter has count 2. A null string is just a zero count, so it reads back as empty.
  EXPECT_EQ(w.bytes(), (Bytes{2, 0, 'a', 'b', 0, 0, 2, 0, 0xC3, 0xA9}));
  NetReader r(w.bytes());
  EXPECT_EQ(r.readString(), "ab");
  EXPECT_EQ(r.readString(), "");
  EXPECT_EQ(r.readString(), "\xC3\xA9");
}

TEST(NetEncoding, TheWriterRefusesStringsOf32768BytesOrMore) {
  NetWriter w;
  EXPECT_TRUE(w.writeString(std::string(32767, 'x')));
  std::size_t size = w.size();
  EXPECT_FALSE(w.writeString(std::string(32768, 'x')));
  // A refused string leaves no count or partial text in the buffer.
  EXPECT_EQ(w.size(), size);
}

TEST(NetEncoding, FinishingFillsInThePayloadLength) {
  NetWriter w;
  w.startMessage(5);
  w.writeU8(7);
  w.writeU8(8);
  ASSERT_TRUE(w.finishMessage());
  // The length covers the two payload bytes but not the four header bytes, and precedes the
  // message type.
  EXPECT_EQ(w.bytes(), (Bytes{2, 0, 5, 0, 7, 8}));
}

TEST(NetEncoding, TheReaderRefusesBrokenInput) {
  struct Case {
    Bytes bytes;
    bool packed;  // read a packed integer, else a string
  };
  const Case cases[] = {
      {{}, true},                        // nothing to read
      {{249, 1}, true},                  // packed integer cut short
      {{252}, true},                     // no such packed prefix
      {{5, 0, 'a', 'b'}, false},         // string longer than the bytes
      {{0x00, 0x80}, false},             // count of 32768
      {{2, 0, 0xC0, 0x80}, false},       // overlong UTF-8
      {{3, 0, 0xED, 0xA0, 0x80}, false}, // a surrogate
      {{1, 0, 0xFF}, false},             // not UTF-8 at all
  };
  for (const Case& c : cases) {
    NetReader r(c.bytes);
    if (c.packed)
      EXPECT_THROW(r.readPackedU32(), NetReadError);
    else
      EXPECT_THROW(r.readString(), NetReadError);
  }
}

TEST(NetEncoding, FloatsMustBeFinite) {
  NetWriter w;
  w.writeFloat(1.5f);
  // Written as raw bits, so the case does not depend on how writeFloat treats a NaN.
  w.writeU32(0x7FC00000u);  // NaN
  NetReader r(w.bytes());
  EXPECT_EQ(r.readFloat(), 1.5f);
  EXPECT_THROW(r.readFloat(), NetReadError);
}

TEST(NetEncoding, PosesKeepCentimetresAndAFractionOfADegreeIn13Bytes) {
  const Pose poses[] = {
      {Vec3(0, 0, 0), Quat::identity()},
      {Vec3(-24.3f, 0.51f, 311.7f), Quat::euler(3, 179, -2)},
      {Vec3(500, -7, -499.9f), Quat::euler(-80, -45, 170)},
      {Vec3(1, 2, 3), Quat(0, 0, 0, -1)},  // the same rotation as the identity
  };
  for (const Pose& p : poses) {
    NetWriter w;
    writePose(w, p);
    EXPECT_EQ(w.size(), 13u);
    NetReader r(w.bytes());
    Pose back = readPose(r);
    // Positions are kept in steps of 1/64, so rounding costs at most 1/128 on an axis and sqrt(3)
    // / 128 = 0.0135 overall.
    EXPECT_LE(distance(back.position, p.position), 0.014f);
    EXPECT_LT(angleBetween(back.rotation, p.rotation), 0.05f);
  }
  NetWriter far;
  writePose(far, {Vec3(9000, 0, 0), Quat::identity()});
  NetReader r(far.bytes());
  // 9000 * 64 does not fit a signed 16-bit value, so the coordinate stops at the limit, about
  // 511.98, instead of wrapping.
  EXPECT_NEAR(readPose(r).position.x, 32767 / 64.0f, 1e-3f);
  const Bytes badLargest{0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0};
  NetReader bad(badLargest);
  EXPECT_THROW(readPose(bad), NetReadError);
}

}  // namespace
}  // namespace skidpad
