// The virtual layer: on-screen controls and devices feed the same named axes
// and buttons.
#include "core/input/input.h"

#include <gtest/gtest.h>

namespace skidpad {
namespace {

// Sets on-screen controls beside device keys and reads the merged result through the virtual axes
// and buttons. For an axis a non-zero on-screen value wins and the device axis fills in otherwise;
// a button is held while either source holds it. Both kinds of source become visible at
// beginFrame, so the edges compare merged states of two frames.
constexpr float kDt = 0.1f;

// One frame's view of a virtual button, compared as a whole so that an unexpected edge fails the
// test too.
struct Edges {
  bool held, down, up;
  bool operator==(const Edges&) const = default;
};

Edges virtualEdges(const Input& in, const char* name) {
  return {in.virtualButton(name), in.virtualButtonDown(name), in.virtualButtonUp(name)};
}

TEST(InputVirtual, AxisRestsAtExactlyZero) {
  Input in;
  in.beginFrame(kDt);
  EXPECT_EQ(in.virtualAxis("Vertical"), 0.0f);
  // A name that was never set up reads 0, so a reader needs no registration first.
  EXPECT_EQ(in.virtualAxis("Anything"), 0.0f);
}

TEST(InputVirtual, OnScreenValueWinsWhenNonZeroElseTheDeviceAxisFeeds) {
  Input in;
  in.setKey(KeyCode::W, true);
  in.setVirtualAxis("Vertical", -0.4f);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.virtualAxis("Vertical"), -0.4f);
  // Zero counts as no on-screen input, not as a wish to hold the axis still. The key has eased for
  // two frames by now, so the device value is 2 * 0.3 = 0.6.
  in.setVirtualAxis("Vertical", 0.0f);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.virtualAxis("Vertical"), 0.6f) << "the smoothed device axis shows through";
}

TEST(InputVirtual, AxisIsClampedToUnitRange) {
  Input in;
  in.setVirtualAxis("Horizontal", 2.5f);
  // An override is passed on as it is by the device axis, so the range has to be enforced in the
  // virtual layer. The two lines check it for both sources and both signs.
  in.setAxisOverride("Vertical", -3.0f);
  in.beginFrame(kDt);
  EXPECT_EQ(in.virtualAxis("Horizontal"), 1.0f);
  EXPECT_EQ(in.virtualAxis("Vertical"), -1.0f);
}

TEST(InputVirtual, OnScreenValuesAreLatchedByTheFrame) {
  Input in;
  in.beginFrame(kDt);
  in.setVirtualAxis("Horizontal", 0.5f);
  in.setVirtualButton("C", true);
  // A value set after beginFrame does not change the running frame, so code that reads twice
  // within one frame gets the same answer.
  EXPECT_EQ(in.virtualAxis("Horizontal"), 0.0f);
  EXPECT_FALSE(in.virtualButton("C"));
  in.beginFrame(kDt);
  EXPECT_EQ(in.virtualAxis("Horizontal"), 0.5f);
  EXPECT_TRUE(in.virtualButtonDown("C"));
}

TEST(InputVirtual, ButtonEdgesFollowTheCombinedState) {
  Input in;
  in.setVirtualButton("Jump", true);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Jump"), (Edges{true, true, false}));
  // The second source joins a button that is already held, which is no new press.
  in.setKey(KeyCode::Space, true);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Jump"), (Edges{true, false, false}));
  in.setVirtualButton("Jump", false);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Jump"), (Edges{true, false, false})) << "the key still holds it";
  // The last source lets go here, so this frame carries the single release.
  in.setKey(KeyCode::Space, false);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Jump"), (Edges{false, false, true}));
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Jump"), (Edges{false, false, false}));
}

TEST(InputVirtual, DeviceButtonAloneFeedsTheVirtualButton) {
  Input in;
  in.setKey(KeyCode::R, true);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "reset"), (Edges{true, true, false}));
  in.setKey(KeyCode::R, false);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "reset"), (Edges{false, false, true}));
}

TEST(InputVirtual, OnScreenOnlyButtonsWork) {
  Input in;
  // The name is not among the device buttons used elsewhere; setting it is enough to make it work.
  // The release set before the frame is delayed so that the press is seen first.
  in.setVirtualButton("Boost", true);
  in.setVirtualButton("Boost", false);
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Boost"), (Edges{true, true, false})) << "a tap lasts one frame";
  in.beginFrame(kDt);
  EXPECT_EQ(virtualEdges(in, "Boost"), (Edges{false, false, true}));
  EXPECT_EQ(virtualEdges(in, "Never"), (Edges{false, false, false}));
}

}  // namespace
}  // namespace skidpad
