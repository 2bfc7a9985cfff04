// The window's device mapping and an offscreen window's event pump.
#include "core/engine/engine.h"
#include "core/render/screen.h"
#include "core/ui/gui.h"
#include "platform/presentation.h"
#include "platform/window/sdl_key_map.h"
#include "support/probe.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Checks that scancodes and pad buttons translate to the same keys that the input names give, then
// drives an offscreen presentation through SDL's own event queue. The second test pushes a
// synthetic key event, pumps it into the engine's input and runs a frame before it reads the key
// by name. A quit event makes the pump return false and leaves the engine asked to quit.
TEST(SdlKeyMap, KeysAndPadButtonsMapToTheGameNames) {
  struct Case {
    SDL_Scancode code;
    const char* name;
  };
  for (Case c : {Case{SDL_SCANCODE_F9, "f9"}, Case{SDL_SCANCODE_H, "h"}, Case{SDL_SCANCODE_ESCAPE, "escape"},
                 Case{SDL_SCANCODE_0, "0"}, Case{SDL_SCANCODE_UP, "up"}}) {
    auto k = keyFromScancode(c.code);
    ASSERT_TRUE(k.has_value()) << c.name;
    EXPECT_EQ(k, keyFromName(c.name)) << c.name;
  }
  EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_B), keyFromName("joystick button 1"));
  EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_RIGHTSTICK), keyFromName("joystick button 9"));
  EXPECT_FALSE(keyFromScancode(SDL_SCANCODE_PRINTSCREEN).has_value());
}

TEST(OffscreenWindow, KeyEventsReachInputAndQuitEventsEndTheRun) {
  TestEngine e(SKIDPAD_SOURCE_DIR "/assets");
  PresentationOptions o;
  o.mode = PresentationMode::Offscreen;
  o.width = 200;
  o.height = 100;
  Presentation* p = nullptr;
  try {
    // Only a PresentationError skips the test, so a machine without a usable context does not
    // count as a failure while other exceptions still do.
    p = &installPresentation(*e, o);
  } catch (const PresentationError& err) {
    GTEST_SKIP() << "no OpenGL 3.3 context offscreen: " << err.what();
  }
  EXPECT_EQ(Screen::of(*e).width, 200);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F9;
  SDL_PushEvent(&key);
  EXPECT_TRUE(p->pumpEvents());
  e->runFrame(1 / 60.0f);
  EXPECT_TRUE(e->input().getKeyDown("f9"));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(p->pumpEvents());
  EXPECT_TRUE(e->quitRequested());
}

}  // namespace
}  // namespace skidpad::test
