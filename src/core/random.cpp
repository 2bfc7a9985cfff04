// Conversion of the raw 64-bit draws into floats and bounded whole numbers.
#include "core/random.h"

#include <algorithm>

namespace skidpad {

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::seed(uint64_t seed) { engine_.seed(seed); }

float Random::value() {
  // 24 bits fit a float's mantissa exactly, so 0 and 1 are both reachable
  // and every step is the same size.
  constexpr uint64_t kMax = (uint64_t{1} << 24) - 1;
  return static_cast<float>(engine_() >> 40) / static_cast<float>(kMax);
}

float Random::range(float min, float max) {
  const double t = value();
  const double v = static_cast<double>(min) + (static_cast<double>(max) - static_cast<double>(min)) * t;
  return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

int32_t Random::range(int32_t min, int32_t maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Reject the top draws that would make some results more likely than others.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t bits = engine_();
  while (bits >= limit) bits = engine_();
  return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(bits % span));
}

}  // namespace skidpad
