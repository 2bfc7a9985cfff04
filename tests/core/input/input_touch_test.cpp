// Touches: the phases a frame reports as fingers go down, rest, move and lift.
#include "core/input/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace skidpad {
namespace {

// Sends finger events into an Input and checks the list of touches that the next frame reports. A
// finger enters the list as Began, turns Stationary when nothing happens to it, and leaves one
// frame after its Ended or Canceled was shown. Events between frames wait for beginFrame, which
// settles on one phase per finger.
constexpr float kDt = 0.02f;

// Keeps the order of touches(), so comparing the result checks the number of fingers and their
// order along with the phases.
std::vector<TouchPhase> phases(const Input& in) {
  std::vector<TouchPhase> out;
  for (const Touch& t : in.touches()) out.push_back(t.phase);
  return out;
}

using P = TouchPhase;

TEST(InputTouch, PhasesProgressFromBeganToGone) {
  Input in;
  in.setTouch(3, {100, 200, 0}, P::Began);
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].id, 3);
  EXPECT_EQ(in.touches()[0].position, Vec3(100, 200, 0));
  EXPECT_EQ(phases(in), std::vector<P>{P::Began});

  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Stationary}) << "a resting finger";

  in.setTouch(3, {110, 200, 0}, P::Moved);
  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Moved});
  EXPECT_EQ(in.touches()[0].position, Vec3(110, 200, 0));

  // The event says Moved, but the position equals the last reported one. The frame compares
  // positions and reports a resting finger.
  in.setTouch(3, {110, 200, 0}, P::Moved);
  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Stationary}) << "no change of position is no move";

  in.setTouch(3, {110, 200, 0}, P::Ended);
  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Ended});
  // The lifted finger was reported once as Ended, which gives readers a chance to see it, and is
  // then removed.
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouch, TapBetweenFramesBeginsThenEnds) {
  Input in;
  in.setTouch(0, {5, 5, 0}, P::Began);
  // The end is held back until Began has had its own frame, as both cannot show in one. Canceled
  // is kept as such and not turned into Ended.
  in.setTouch(0, {5, 5, 0}, P::Canceled);
  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Began});
  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Canceled});
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouch, FingersKeepTheOrderTheyWentDownIn) {
  Input in;
  in.setTouch(7, {1, 1, 0}, P::Began);
  in.beginFrame(kDt);
  in.setTouch(2, {2, 2, 0}, P::Began);
  // Finger 7 ends after finger 2 was set, yet it stays first because it went down a frame earlier.
  in.setTouch(7, {1, 1, 0}, P::Ended);
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touches()[0].id, 7);
  EXPECT_EQ(in.touches()[1].id, 2);
  EXPECT_EQ(phases(in), (std::vector<P>{P::Ended, P::Began}));
  in.beginFrame(kDt);
  // Only finger 2 is left and moves up to index 0, so an index does not identify a finger across
  // frames; the id does.
  EXPECT_EQ(phases(in), std::vector<P>{P::Stationary});
}

TEST(InputTouch, LiftingAnUnknownFingerReportsNothing) {
  Input in;
  // Without an earlier Began there is nothing to end, and no entry is made up for it.
  in.setTouch(4, {1, 1, 0}, P::Ended);
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTouch, SameIdCanTouchAgainAfterLifting) {
  Input in;
  in.setTouch(1, {1, 1, 0}, P::Began);
  in.beginFrame(kDt);
  in.setTouch(1, {1, 1, 0}, P::Ended);
  in.beginFrame(kDt);
  // The ended touch was still listed by the last frame. The new Began has to replace it, leaving
  // one entry at the new position.
  in.setTouch(1, {9, 9, 0}, P::Began);
  in.beginFrame(kDt);
  EXPECT_EQ(phases(in), std::vector<P>{P::Began});
  EXPECT_EQ(in.touches()[0].position, Vec3(9, 9, 0));
}

}  // namespace
}  // namespace skidpad
