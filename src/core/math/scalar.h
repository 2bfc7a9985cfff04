// Scalar helpers shared by the game: clamping, interpolation, smoothing,
// angle arithmetic, whole-number conversion and the unit constants.
#pragma once

#include <cstdint>

namespace skidpad {

// Metres per second to kilometres per hour, and to miles per hour.
inline constexpr float kMsToKmh = 3.6f;
inline constexpr float kMsToMph = 2.2369363f;
inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

float clamp(float v, float lo, float hi);
int clamp(int v, int lo, int hi);
float clamp01(float v);
// Linear interpolation with the weight clamped to 0..1.
float lerp(float a, float b, float t);
float lerpUnclamped(float a, float b, float t);
// Weight of `v` between `a` and `b`, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float v);
// Interpolates angles in degrees the short way round, weight clamped to 0..1.
float lerpAngle(float a, float b, float t);
// Moves `current` towards `target` by at most `maxDelta`.
float moveTowards(float current, float target, float maxDelta);
// repeat(t, L) = t - floor(t / L) * L, limited to 0..L.
float repeat(float t, float length);
// Signed shortest difference from `current` to `target` in degrees, in -180..180.
float deltaAngle(float current, float target);

// Critically damped smoothing of `current` towards `target`. `velocity` is the
// kept rate; `maxSpeed` limits the change per second (use kUnlimited for none).
inline constexpr float kUnlimited = 3.402823466e+38f;
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);
// The same for angles in degrees: the target is taken the short way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt);

// Truncation toward zero.
int32_t truncToInt(float v);
// Rounding to the nearest whole number with halves to the even neighbour.
int32_t roundToInt(float v);
// Whether two floats are equal within a few ulps of their size.
bool approximately(float a, float b);

}  // namespace skidpad
