// Tests of the seedable random source: repeatable sequences and range bounds.
#include "core/random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <vector>

namespace skidpad {
namespace {

// Draws from generators with fixed seeds, so that even the statistical checks come out the same on
// each run. The tests compare whole sequences, pin a few exact outputs and then check the bounds
// and spread of the ranges. This helper takes the generator by reference and advances it, so a
// second call continues the sequence unless the generator is seeded again.
std::vector<float> draws(Random& r, int n) {
  std::vector<float> out;
  for (int i = 0; i < n; ++i) out.push_back(r.value());
  return out;
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random a(1234);
  Random b(1234);
  Random other(1235);
  const std::vector<float> first = draws(a, 100);
  EXPECT_EQ(first, draws(b, 100));
  EXPECT_NE(first, draws(other, 100));

  // The generator has already given 100 values, so matching the first run shows that seeding
  // discards its position.
  a.seed(1234);
  EXPECT_EQ(draws(a, 100), first);
}

TEST(RandomTest, SequenceIsFixedAcrossBuilds) {
  // Pinned outputs: a change here means saved seeds replay differently.
  Random r(7);
  EXPECT_EQ(r.value(), 0.754385352f);
  EXPECT_EQ(r.value(), 0.949301243f);
  // The range calls draw from the same stream as value(), so the order of these four calls is part
  // of what is pinned.
  EXPECT_EQ(r.range(0, 1000), 878);
  EXPECT_EQ(r.range(-2.0f, 2.0f), 1.56765294f);
}

TEST(RandomTest, ValueStaysInUnitInterval) {
  Random r(99);
  for (int i = 0; i < 100000; ++i) {
    const float v = r.value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
  }
}

TEST(RandomTest, FloatRangeStaysInBounds) {
  struct Case {
    float min, max;
  };
  // The second case swaps the bounds. In the fourth, max - min overflows a float, so scaling that
  // plain difference would not give a finite result.
  const Case cases[] = {{-3.0f, 5.0f}, {5.0f, -3.0f}, {1e-7f, 2e-7f}, {-FLT_MAX, FLT_MAX}, {100.0f, 100.5f}};
  Random r(5);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max);
    const float lo = std::min(c.min, c.max);
    const float hi = std::max(c.min, c.max);
    float seenLo = hi;
    float seenHi = lo;
    for (int i = 0; i < 20000; ++i) {
      const float v = r.range(c.min, c.max);
      ASSERT_GE(v, lo);
      ASSERT_LE(v, hi);
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // The draws spread over the whole range, not a corner of it.
    EXPECT_LT(seenLo, lo + (hi - lo) * 0.01f);
    EXPECT_GT(seenHi, hi - (hi - lo) * 0.01f);
  }
}

TEST(RandomTest, IntRangeExcludesMaxAndHitsEveryValue) {
  Random r(11);
  std::vector<int> counts(10, 0);
  for (int i = 0; i < 10000; ++i) {
    const int32_t v = r.range(-5, 5);
    ASSERT_GE(v, -5);
    ASSERT_LT(v, 5);
    ++counts[static_cast<std::size_t>(v + 5)];
  }
  // 10000 draws over 10 values average 1000 each, with a standard deviation of about 30, so the
  // band of 200 either way is wide.
  for (int count : counts) {
    EXPECT_GT(count, 800);
    EXPECT_LT(count, 1200);
  }
}

TEST(RandomTest, IntRangeCoversTheWholeInt32Span) {
  Random r(3);
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  bool negative = false;
  bool positive = false;
  for (int i = 0; i < 1000; ++i) {
    // The span of 2^32 - 1 does not fit in int32_t, so subtracting the bounds as signed values
    // would overflow.
    const int32_t v = r.range(kMin, kMax);
    ASSERT_LT(v, kMax);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyOrSingleRangesGiveMin) {
  Random r(1);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(r.range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(r.range(7, 8), 7);
    EXPECT_EQ(r.range(7, 7), 7);
    // Reversed integer bounds give min, unlike reversed float bounds, which still draw between the
    // two.
    EXPECT_EQ(r.range(7, 3), 7);
  }
}

}  // namespace
}  // namespace skidpad
