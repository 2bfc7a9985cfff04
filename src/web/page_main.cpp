// The browser page's entry point: the game as the window build plays it, with
// its frames called by the browser (emscripten_set_main_loop) instead of a
// loop of its own. The page's address may carry command-line options
// (?--scene=1&--autopilot); the shell page passes them on as arguments.
// Progress lives in IndexedDB; there is no quitting.
#include "indexed_db_storage.h"

#include "app/game_session.h"
#include "app/run_report.h"
#include "vehicle/autopilot.h"
#include "core/log.h"
#include "core/prefs/preference_store.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>

namespace skidpad {
namespace {

struct Page {
  std::unique_ptr<GameSession> session;
  double lastMs = 0;
  std::string watched;  // the last answer of skidpad_watch, kept for the caller to read
};

Page& page() {
  static Page p;
  return p;
}

// The canvas fills the browser window; SDL sizes its drawing buffer at the
// device pixel ratio.
void fitWindow() {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (!window) return;
  const int width = EM_ASM_INT(return window.innerWidth);
  const int height = EM_ASM_INT(return window.innerHeight);
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (width > 0 && height > 0 && (w != width || h != height)) SDL_SetWindowSize(window, width, height);
}

void frame() {
  Page& p = page();
  fitWindow();
  Engine& engine = p.session->engine();
  if (!p.session->presentation().pumpEvents() || engine.quitRequested()) {
    emscripten_cancel_main_loop();
    return;
  }
  const double now = emscripten_get_now();
  // A hidden tab gets no frames: its first one back must not be one huge step.
  const float dt = static_cast<float>(std::min((now - p.lastMs) / 1000.0, 0.1));
  p.lastMs = now;
  engine.runFrame(dt);
}

}  // namespace
}  // namespace skidpad

// Read by the page and its browser test: a watch path's value as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skidpad_watch(const char* path) {
  skidpad::Page& p = skidpad::page();
  p.watched = p.session ? skidpad::readWatchPath(p.session->engine(), path).dump() : "null";
  return p.watched.c_str();
}

// Called by the page when it is hidden or closed: changes not yet written go
// to storage now instead of within the next half second.
extern "C" EMSCRIPTEN_KEEPALIVE void skidpad_save_progress() {
  skidpad::Page& p = skidpad::page();
  if (p.session) p.session->engine().prefs().flush();
}

int main(int argc, char** argv) {
  using namespace skidpad;
  RunOptions options;
  if (auto code = parseCommandLine(argc, argv, options)) return *code;
  if (options.assetsDir.empty()) options.assetsDir = "/assets";
  Log::setKeep(false);
  PresentationOptions presentation;
  presentation.mode = PresentationMode::Windowed;
  Page& p = page();
  try {
    SessionHost host;
    host.prefsStorage = std::make_shared<IndexedDbStorage>();
    host.features.quit = false;
    p.session = std::make_unique<GameSession>(options, presentation, host);
  } catch (const std::exception& e) {
    std::cerr << "cannot start the game: " << e.what() << "\n";
    return 2;
  }
  if (options.autopilot) engageAutopilot(p.session->engine());
  if (!p.session->start(options.scene)) return 1;
  p.lastMs = emscripten_get_now();
  EM_ASM(if (Module.onGameStarted) Module.onGameStarted(););
  // The browser calls frame() before each repaint; main returns, the game lives on.
  emscripten_set_main_loop(frame, 0, false);
  return 0;
}
