// SdlWindow: the game's window and its OpenGL 3.3 context, on a display or,
// with SDL's offscreen video driver, on an EGL surface without one. It turns
// SDL events into the engine's input: keys, mouse, game pads, touches and
// typed text; it handles closing and the full-screen toggle (F11, Alt+Enter).
#pragma once

#include "core/input/input.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace skidpad {

class Gui;

struct WindowOptions {
  bool offscreen = false;
  int width = 1280;
  int height = 720;
  std::string title = "Skidpad";
  bool vsync = true;
};

class SdlWindow {
 public:
  // Opens the window and makes its GL context current; on failure returns
  // nullptr and says why in `error`.
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string& error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Handles every pending event. Returns false once the window was closed.
  bool pumpEvents(Input& input, Gui& gui);
  void swap();
  // Makes this window's GL context the current one (several windows may be open).
  void makeCurrent();

  // Size of the drawing surface in pixels (larger than the window on high-DPI screens).
  int width() const;
  int height() const;
  bool offscreen() const { return offscreen_; }
  bool fullScreen() const;
  void setFullScreen(bool on);
  // Waits for the display's refresh when swapping; a no-op while unchanged.
  void setVsync(bool on);

 private:
  SdlWindow() = default;
  void openController(int index);
  Vec3 toPixels(float windowX, float windowY) const;

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool offscreen_ = false;
  int swapInterval_ = -2;
  int offscreenWidth_ = 0;
  int offscreenHeight_ = 0;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
};

}  // namespace skidpad
