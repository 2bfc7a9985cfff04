// Windowed run: the same engine as headless runs, fed by the window's events
// and stepped by the time each frame really took.
#include "app/windowed_run.h"

#include "vehicle/autopilot.h"
#include "app/game_session.h"
#include "core/log.h"
#include "platform/ads/ad_network_settings.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

namespace skidpad {

int runWindowed(const RunOptions& options) {
  Log::setEcho(!options.quiet);
  Log::setKeep(false);
  PresentationOptions presentation;
  presentation.mode = PresentationMode::Windowed;
  std::unique_ptr<GameSession> session;
  try {
    session = std::make_unique<GameSession>(options, presentation);
  } catch (const PresentationError& e) {
    std::cerr << "cannot open the game window: " << e.what() << "\n"
              << "(run with --headless to play without a display)\n";
    return 2;
  } catch (const AdSettingsError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  Engine& engine = session->engine();
  if (options.autopilot) engageAutopilot(engine);
  if (!session->start(options.scene)) return 1;

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (session->presentation().pumpEvents() && !engine.quitRequested()) {
    auto now = Clock::now();
    // A stall (a dragged window, a breakpoint) must not become one huge step.
    float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.1f);
    last = now;
    engine.runFrame(dt);
  }
  return 0;
}

}  // namespace skidpad
