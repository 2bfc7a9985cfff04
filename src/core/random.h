// Seedable uniform random numbers that give the same sequence for the same
// seed on every platform and build.
#pragma once

#include <cstdint>
#include <random>

namespace skidpad {

class Random {
 public:
  explicit Random(uint64_t seed = 0);
  void seed(uint64_t seed);
  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform between `min` and `max`, both ends included; either order.
  float range(float min, float max);
  // Uniform whole number in [min, maxExclusive); `min` when the range is empty.
  int32_t range(int32_t min, int32_t maxExclusive);

 private:
  // The standard fixes this engine's output bit for bit; the standard
  // distributions are not, so the conversions are done here.
  std::mt19937_64 engine_;
};

}  // namespace skidpad
