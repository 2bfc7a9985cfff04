// Device axes: keyboard smoothing with sensitivity, gravity and the reversal
// snap, the game-pad dead zone, mouse deltas and held overrides.
#include "core/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace skidpad {
namespace {

// Feeds keys, stick values, mouse motion and overrides into a fresh Input, starts frames and reads
// the named axes back. Setters come before beginFrame, which takes in what was set and advances
// the smoothing by the given time. The 0.1 s step moves a keyboard axis by 0.3 a frame, so the
// expected values are multiples of 0.3 until a limit cuts them off.
constexpr float kDt = 0.1f;

// Input stays as the caller left it for all n frames, so the result shows pure easing: element 0
// is the value after the first new frame.
std::vector<float> framesOf(Input& in, const char* axis, int n) {
  std::vector<float> values;
  for (int i = 0; i < n; ++i) {
    in.beginFrame(kDt);
    values.push_back(in.getAxis(axis));
  }
  return values;
}

TEST(InputAxis, KeysEaseToOneAndFallBackToExactlyZero) {
  Input in;
  in.setKey(KeyCode::D, true);
  std::vector<float> rising = framesOf(in, "Horizontal", 4);
  EXPECT_FLOAT_EQ(rising[0], 0.3f);
  EXPECT_FLOAT_EQ(rising[1], 0.6f);
  EXPECT_FLOAT_EQ(rising[2], 0.9f);
  // A fourth step of 0.3 would pass 1, so the value is capped, which allows an exact comparison.
  EXPECT_EQ(rising[3], 1.0f);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 1.0f);

  in.setKey(KeyCode::D, false);
  std::vector<float> falling = framesOf(in, "Horizontal", 4);
  EXPECT_FLOAT_EQ(falling[0], 0.7f);
  EXPECT_EQ(in.getAxisRaw("Horizontal"), 0.0f);
  // The fall goes 0.7, 0.4, 0.1, and the last step is larger than what remains. It has to stop at
  // 0 instead of crossing to -0.2.
  EXPECT_EQ(falling[3], 0.0f) << "the axis rests at exactly 0";
}

TEST(InputAxis, ReversingSnapsThroughZero) {
  Input in;
  in.setKey(KeyCode::UpArrow, true);
  framesOf(in, "Vertical", 2);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.6f);
  in.setKey(KeyCode::UpArrow, false);
  in.setKey(KeyCode::S, true);
  in.beginFrame(kDt);
  // Easing straight from 0.6 would give 0.3. The reversal first drops the value to 0 and then
  // takes one step, giving -0.3.
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), -0.3f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), -1.0f);
}

TEST(InputAxis, OpposingKeysCancel) {
  Input in;
  in.setKey(KeyCode::A, true);
  in.setKey(KeyCode::RightArrow, true);
  // One key from each pair pulls in opposite directions, so the target is 0 and nothing builds up.
  EXPECT_EQ(framesOf(in, "Horizontal", 3), (std::vector<float>{0, 0, 0}));
}

TEST(InputAxis, GamepadStickHasADeadZoneAndTheLargerSourceWins) {
  Input in;
  in.setGamepadAxis("Vertical", 0.15f);
  in.beginFrame(kDt);
  EXPECT_EQ(in.getAxis("Vertical"), 0.0f);
  in.setGamepadAxis("Vertical", -1.0f);
  in.beginFrame(kDt);
  EXPECT_EQ(in.getAxis("Vertical"), -1.0f);
  EXPECT_EQ(in.getAxisRaw("Vertical"), -1.0f);
  in.setGamepadAxis("Vertical", 0.595f);
  in.setKey(KeyCode::W, true);
  in.beginFrame(kDt);
  // The stick is rescaled beyond its dead zone: with a linear rescale, 0.5 fits a zone of 0.19, as
  // (0.595 - 0.19) / (1 - 0.19) = 0.5.
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.5f) << "stick beats the keys' 0.3";
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.getAxis("Vertical"), 0.6f) << "keys beat the stick";
}

TEST(InputAxis, MouseAxesAreThisFramesScaledMotion) {
  Input in;
  in.addMouseMotion(10, -20);
  in.addMouseMotion(5, 0);
  in.addScroll(2);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 1.5f);
  EXPECT_FLOAT_EQ(in.getAxisRaw("Mouse Y"), 2.0f) << "moving up is positive";
  EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.2f);
  // Motion is summed between frames and used up by one: 10 + 5 gives 1.5, then a frame without new
  // motion reads 0.
  in.beginFrame(kDt);
  EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
  EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0.0f);
}

TEST(InputAxis, OverrideIsUsedAsIsUntilCleared) {
  Input in;
  in.setKey(KeyCode::D, true);
  in.setAxisOverride("Horizontal", -0.5f);
  in.setAxisOverride("Mouse X", 1.0f);
  for (int i = 0; i < 3; ++i) {
    in.beginFrame(kDt);
    EXPECT_EQ(in.getAxis("Horizontal"), -0.5f);
    EXPECT_EQ(in.getAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(in.getAxis("Mouse X"), 1.0f) << "held every frame";
  }
  in.setAxisOverride("Horizontal", std::nullopt);
  in.beginFrame(kDt);
  // Three hidden frames brought the keys to 0.9, so this fourth one reaches the cap. Easing that
  // had paused under the override would give 0.3.
  EXPECT_EQ(in.getAxis("Horizontal"), 1.0f) << "the keys kept easing underneath";
}

TEST(InputAxis, UnknownAxisReadsZero) {
  Input in;
  // Overriding a name that is not a device axis does not create it.
  in.setAxisOverride("Throttle", 1.0f);
  in.beginFrame(kDt);
  EXPECT_EQ(in.getAxis("Throttle"), 0.0f);
  EXPECT_EQ(in.getAxisRaw("Throttle"), 0.0f);
}

}  // namespace
}  // namespace skidpad
