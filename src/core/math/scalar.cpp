// Scalar helpers: clamping, interpolation, critically damped smoothing, angle
// wrapping and float-to-integer conversion, all in 32-bit floats.
#include "core/math/scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skidpad {

// NaN fails both comparisons and comes back unchanged.
float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }

float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0.0f;
  return clamp01((v - a) / (b - a));
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

// Returns target itself once within reach, so repeated calls settle on it exactly. A negative
// maxDelta moves away from it.
float moveTowards(float current, float target, float maxDelta) {
  float diff = target - current;
  if (std::fabs(diff) <= maxDelta) return target;
  return current + (diff < 0 ? -maxDelta : maxDelta);
}

// floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
// rounding just outside the range.
float repeat(float t, float length) { return clamp(t - std::floor(t / length) * length, 0.0f, length); }

// From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it wraps to 340 and becomes -20.
// Exactly half a turn stays +180.
float deltaAngle(float current, float target) {
  float d = repeat(target - current, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}

// velocity is both read and written, so the caller must pass the same variable on each step.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  float time = std::max(0.0001f, smoothTime);
  float omega = 2.0f / time;
  float x = omega * dt;
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float maxChange = maxSpeed * time;
  float change = clamp(current - target, -maxChange, maxChange);
  // The clamped change stands for a nearer target; the overshoot test below
  // still compares against the real one.
  float nearTarget = current - change;
  float k = (velocity + omega * change) * dt;
  velocity = (velocity - omega * k) * e;
  float out = nearTarget + (change + k) * e;
  // Both sides are true when a rise passes the target and both false when a fall reaches or passes
  // it. Zeroing the velocity stops the next step from carrying on beyond.
  if ((target - current > 0.0f) == (out > target)) {
    out = target;
    velocity = 0.0f;
  }
  return out;
}

// The result is not wrapped: going from 350 towards 10 aims at 370.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
  return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed, dt);
}

namespace {

// Whole-number double to int32, saturating out-of-range values and mapping NaN to 0.
int32_t saturate(double d) {
  // NaN and the limits are handled before the cast, which is undefined for values int32_t cannot
  // hold.
  if (std::isnan(d)) return 0;
  if (d >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (d <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

}  // namespace

int32_t truncToInt(float v) { return saturate(std::trunc(static_cast<double>(v))); }

// 2.5 has the even floor 2 and stays there; 3.5 goes up to 4, and -2.5 has the odd floor -3 and
// goes up to -2.
int32_t roundToInt(float v) {
  double f = std::floor(static_cast<double>(v));
  double frac = static_cast<double>(v) - f;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return saturate(f);
}

// The tiny absolute floor keeps the tolerance above zero, so the strict comparison still accepts
// two zeros.
bool approximately(float a, float b) {
  float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                             std::numeric_limits<float>::denorm_min() * 8.0f);
  return std::fabs(b - a) < tolerance;
}

}  // namespace skidpad
