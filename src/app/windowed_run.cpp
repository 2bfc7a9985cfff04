// Windowed run: the same engine as headless runs, fed by the window's events
// and stepped by the time each frame really took. Every drive is recorded:
// to --record when given, and among the player's last drives.
#include "app/windowed_run.h"

#include "app/game_session.h"
#include "app/net_run.h"
#include "app/replay_viewer.h"
#include "app/run_recording.h"
#include "app/telemetry.h"
#include "core/log.h"
#include "core/replay/recorder.h"
#include "platform/ads/ad_network_settings.h"
#include "vehicle/autopilot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

namespace skidpad {
namespace {

// Real frame time in whole microseconds (at least one, so run time always
// moves on): recordings write such steps briefly, and it is far finer than
// anything a frame can tell.
float frameStep(std::chrono::steady_clock::duration elapsed) {
  // A stall (a dragged window, a breakpoint) must not become one huge step.
  auto us = std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count();
  return static_cast<float>(std::clamp<int64_t>(us, 1, 100'000)) * 1e-6f;
}

}  // namespace

int runWindowed(const RunOptions& given) {
  if (!displayAvailable()) {
    // Without this, SDL would fall back to an offscreen driver and run unseen at full speed.
    std::cerr << "skidpad: no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
              << "Play on a desktop with tools/play.sh, or run without a window with --headless,\n"
              << "e.g. skidpad --headless --scene 1 --autopilot --seconds 75 --screenshot shot.png\n";
    return 2;
  }
  RunOptions options = given;
  std::unique_ptr<ReplayPlan> replay;
  if (!options.replayFile.empty()) {
    if (auto refused = loadReplay(options, replay)) return *refused;
    Log::setEcho(!options.quiet);
    Log::setKeep(false);
    return runReplayViewer(options, *replay);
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
  const std::optional<std::string> startPrefs = preferenceFileText(engine);
  const bool networked = options.net != NetMode::Off;
  if (!session->start(options.scene.empty() && networked ? kNetScene : options.scene)) return 1;
  if (!startNetworking(engine, options)) return 1;
  if (!options.telemetryFile.empty() && !TelemetryWriter::install(engine, options.telemetryFile)) return 2;

  Recorder recorder(engine, recordingHeader(engine, options, startPrefs));

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (session->presentation().pumpEvents() && !engine.quitRequested()) {
    auto now = Clock::now();
    float dt = frameStep(now - last);
    last = now;
    recorder.runFrame(dt);
  }
  keepLastDrive(options, recorder.recording());
  if (!options.recordFile.empty() && !saveRecording(recorder.recording(), options.recordFile)) return 2;
  return 0;
}

}  // namespace skidpad
