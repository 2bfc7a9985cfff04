// Windowed run: the same engine as headless runs, fed by the window's events
// and stepped by the time each frame really took.
#include "app/windowed_run.h"

#include "vehicle/autopilot.h"
#include "app/game_session.h"
#include "app/net_run.h"
#include "core/log.h"
#include "platform/ads/ad_network_settings.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>

namespace skidpad {

int runWindowed(const RunOptions& options) {
  if (!displayAvailable()) {
    // Without this, SDL would fall back to an offscreen driver and run unseen at full speed.
    std::cerr << "skidpad: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
              << "Play on a desktop with tools/play.sh, or run without a window with --headless,\n"
              << "e.g. skidpad --headless --scene 1 --autopilot --seconds 75 --screenshot shot.png\n";
    return 2;
  }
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
  const bool networked = options.net != NetMode::Off;
  if (!session->start(options.scene.empty() && networked ? kNetScene : options.scene)) return 1;
  if (!startNetworking(engine, options)) return 1;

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
