// Screen: the size of the game's screen in pixels and its display settings.
// The window sets the size as it is resized; headless runs keep the default
// 1280 x 720.
#pragma once

namespace skidpad {

class Engine;

struct Screen {
  int width = 1280;
  int height = 720;
  bool fullScreen = false;
  // What the player asked for; the window follows at its next event pump.
  bool wantFullScreen = false;
  bool fullScreenRequested = false;
  bool vsync = true;

  void requestFullScreen(bool on) {
    wantFullScreen = on;
    fullScreenRequested = true;
  }

  float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }

  // The engine's screen.
  static Screen& of(Engine& engine);
};

}  // namespace skidpad
