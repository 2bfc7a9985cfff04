// Keys, input buttons and the pointer: held, pressed-this-frame and
// released-this-frame over a run of frames.
#include "core/input/input.h"

#include <gtest/gtest.h>

namespace skidpad {
namespace {

// Sets keys, button overrides and the pointer between frames and compares what a frame reports.
// Setters only record a change; beginFrame makes it visible and works out the press and release
// edges against the frame before. The tests therefore alternate setters and beginFrame, and a
// helper reads held, down and up together so that a wrong edge cannot hide behind a correct held
// state.
constexpr float kDt = 0.02f;

// The three flags are compared as one value. Down with held is the first frame of a press, up
// without held the first frame after it, and all false means at rest.
struct Edges {
  bool held, down, up;
  bool operator==(const Edges&) const = default;
};

Edges keyEdges(const Input& in, KeyCode k) { return {in.getKey(k), in.getKeyDown(k), in.getKeyUp(k)}; }
// Same triple as keyEdges, but for a named input button, which several keys and an override can
// drive.
Edges buttonEdges(const Input& in, const char* name) {
  return {in.getButton(name), in.getButtonDown(name), in.getButtonUp(name)};
}

TEST(InputKeys, PressHoldReleaseOverFrames) {
  Input in;
  in.setKey(KeyCode::P, true);
  EXPECT_EQ(keyEdges(in, KeyCode::P), (Edges{false, false, false})) << "nothing shows before the frame starts";
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::P), (Edges{true, true, false}));
  // No setter is called before this frame, so the key stays held but the press edge is gone.
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::P), (Edges{true, false, false}));
  in.setKey(KeyCode::P, false);
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::P), (Edges{false, false, true}));
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::P), (Edges{false, false, false}));
}

// The release arrives before the frame has shown the press. It is put off by one frame, otherwise
// a quick tap would cancel itself out and never be seen.
TEST(InputKeys, TapBetweenFramesIsHeldForOneFrame) {
  Input in;
  in.setKey(KeyCode::Escape, true);
  in.setKey(KeyCode::Escape, false);
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::Escape), (Edges{true, true, false}));
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::Escape), (Edges{false, false, true}));
}

TEST(InputKeys, RepeatedDownReportsNoSecondPress) {
  Input in;
  in.setKey(KeyCode::H, true);
  in.beginFrame(kDt);
  // Keyboards commonly repeat the down event while a key is held. A down for a key already held
  // must not start a new press.
  in.setKey(KeyCode::H, true);
  in.beginFrame(kDt);
  EXPECT_EQ(keyEdges(in, KeyCode::H), (Edges{true, false, false}));
}

TEST(InputKeys, ByName) {
  Input in;
  in.setKey(KeyCode::JoystickButton8, true);
  in.setKey(KeyCode::F9, true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getKeyDown("joystick button 8"));
  EXPECT_TRUE(in.getKey("f9"));
  EXPECT_FALSE(in.getKey("joystick button 9"));
  // A name that matches no key reads as not held instead of throwing.
  EXPECT_FALSE(in.getKey("no such key"));
  in.setKey(KeyCode::JoystickButton8, false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getKeyUp("joystick button 8"));
}

TEST(InputButtons, DefaultKeysDriveTheButtons) {
  struct Case {
    const char* button;
    KeyCode key;
  };
  // Submit, Cancel and Fire2 appear more than once because several keys drive them, and each key
  // has to work alone.
  const Case cases[] = {
      {"Jump", KeyCode::Space},          {"Submit", KeyCode::Return},       {"Submit", KeyCode::KeypadEnter},
      {"Submit", KeyCode::JoystickButton0}, {"Cancel", KeyCode::Escape},    {"Cancel", KeyCode::JoystickButton1},
      {"Fire1", KeyCode::Mouse0},        {"Fire2", KeyCode::LeftAlt},       {"Fire2", KeyCode::Mouse1},
      {"C", KeyCode::C},                 {"reset", KeyCode::R},
  };
  for (const Case& c : cases) {
    // A new Input per row keeps a key from an earlier row from holding the same button, which
    // would hide the press edge.
    Input in;
    in.setKey(c.key, true);
    in.beginFrame(kDt);
    EXPECT_EQ(buttonEdges(in, c.button), (Edges{true, true, false})) << c.button << " by " << keyName(c.key);
  }
}

// Edges come from the button as a whole, not from its separate sources. The key is let go in the
// same frame in which the override takes over, so the button stays held and reports neither an up
// nor a second down.
TEST(InputButtons, EdgesFollowTheCombinedStateOfKeysAndOverride) {
  Input in;
  in.setKey(KeyCode::Space, true);
  in.beginFrame(kDt);
  EXPECT_EQ(buttonEdges(in, "Jump"), (Edges{true, true, false}));
  in.setButtonOverride("Jump", true);
  in.setKey(KeyCode::Space, false);
  in.beginFrame(kDt);
  EXPECT_EQ(buttonEdges(in, "Jump"), (Edges{true, false, false})) << "one source takes over from the other";
  // With the key already up, dropping the override removes the last source, and only now does the
  // release show.
  in.setButtonOverride("Jump", false);
  in.beginFrame(kDt);
  EXPECT_EQ(buttonEdges(in, "Jump"), (Edges{false, false, true}));
}

TEST(InputButtons, UnknownNamesReadFalseAndAreIgnored) {
  Input in;
  in.setButtonOverride("Jmup", true);
  in.beginFrame(kDt);
  EXPECT_EQ(buttonEdges(in, "Jmup"), (Edges{false, false, false}));
  // The misspelt name must not reach the real button either.
  EXPECT_FALSE(in.getButton("Jump"));
}

TEST(InputPointer, PositionAndButtonsAreLatchedByTheFrame) {
  Input in;
  in.setPointer({120, 45, 7});
  in.setPointerButton(0, true);
  // Before the first frame the pointer reads as the origin, whatever has been set.
  EXPECT_EQ(in.pointerPosition(), Vec3(0, 0, 0));
  in.beginFrame(kDt);
  // The z of 7 passed in is dropped.
  EXPECT_EQ(in.pointerPosition(), Vec3(120, 45, 0)) << "z is always 0";
  EXPECT_TRUE(in.getMouseButtonDown(0));
  EXPECT_TRUE(in.getKey("mouse 0")) << "pointer buttons are the mouse keys";
  EXPECT_FALSE(in.getMouseButton(1));
  // A button number outside the range reads false.
  EXPECT_FALSE(in.getMouseButton(7));
  in.setPointerButton(0, false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.getMouseButtonUp(0));
  EXPECT_FALSE(in.getMouseButton(0));
}

}  // namespace
}  // namespace skidpad
