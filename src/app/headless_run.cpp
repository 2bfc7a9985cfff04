// Headless run: the same engine and modules as the window, with null output.
#include "app/headless_run.h"

#include "core/scene/scene_manager.h"
#include "vehicle/autopilot.h"
#include "app/game_session.h"
#include "app/net_run.h"
#include "core/net/net_session.h"
#include "app/run_recording.h"
#include "app/run_report.h"
#include "app/telemetry.h"
#include "core/input/input_script.h"
#include "core/log.h"
#include "core/replay/recorder.h"
#include "core/replay/replayer.h"
#include "packages/loading/loading_screen.h"
#include "platform/ads/ad_network_settings.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>
#include <cmath>
#include <memory>
#include <fstream>
#include <iostream>

namespace skidpad {
namespace {

// Writes the report; false when any byte of it did not reach the file (a full
// disk, /dev/full). Bytes that are not UTF-8 (from a log line or a name) are
// replaced rather than failing the run.
bool writeReport(const std::string& path, const nlohmann::json& report) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << report.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  // Pushes buffered bytes out now, so that a write error shows in the stream state read next.
  out.flush();
  const bool written = static_cast<bool>(out);
  out.close();
  // Closing can fail as well, so the state is tested both before and after it.
  return written && !out.fail();
}

}  // namespace

// Sets up the session, runs the frame loop, then writes the recording and the report. The exit
// code is 0 for a good run, 1 when the engine is marked failed, 2 when an input, the setup or an
// output file fails, and 3 when a replay diverged; a refused replay returns the code loadReplay
// gives.
int runHeadless(const RunOptions& given) {
  Log::clear();
  RunOptions options = given;
  std::unique_ptr<ReplayPlan> replay;
  // Loaded before the script and the session are made, so everything below reads the options after
  // loadReplay has had them.
  if (!options.replayFile.empty())
    if (auto refused = loadReplay(options, replay)) return *refused;
  Log::setEcho(!options.quiet);
  InputScript script;
  if (!options.inputFile.empty()) {
    try {
      script = InputScript::load(options.inputFile);
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 2;
    }
  }
  PresentationOptions presentation;
  // Only a screenshot needs a picture, so other runs need no rendering at all.
  presentation.mode = options.screenshot.empty() ? PresentationMode::None : PresentationMode::Offscreen;
  presentation.audio = false;
  // Declared outside the try block so that the session lives on after it, to the end of the run.
  std::unique_ptr<GameSession> made;
  try {
    made = std::make_unique<GameSession>(options, presentation);
  } catch (const PresentationError& e) {
    std::cerr << "cannot render offscreen for the screenshot: " << e.what() << "\n";
    return 2;
  } catch (const AdSettingsError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  GameSession& session = *made;
  Engine& engine = session.engine();
  RunReport report(engine);
  LoadingScreen::of(engine).waitForWork = true;
  if (!options.quiet)
    engine.scenes().onSceneEntered([&engine](const Scene& scene) {
      std::cout << "[frame " << engine.clock().frameCount << "] scene \"" << scene.name() << "\" (build index "
                << scene.buildIndex() << ")\n";
    });
  if (options.autopilot) engageAutopilot(engine);

  // Later lines override earlier ones: the default of 600, the endless server, a frame count, a
  // duration, and last the replay, which always runs as many frames as were recorded.
  int64_t frames = 600;
  // A dedicated server asked for no length runs until it is stopped.
  if (options.net == NetMode::Server) frames = INT64_MAX;
  if (options.frames) frames = *options.frames;
  // Rounds up to cover the whole time: 1 s at a step of 0.3 gives 4 frames. The 1e-9 keeps a
  // quotient that lands a hair above a whole number from adding a frame.
  if (options.seconds) frames = static_cast<int64_t>(std::ceil(*options.seconds / options.dt - 1e-9));
  if (replay) frames = static_cast<int64_t>(replay->recording.steps.size());

  // Frames count from 0, so the last of 600 is 599.
  int64_t screenshotFrame = frames - 1;
  // A shot at 2 s with a step of 0.02 falls on frame 100; in a run of only 50 frames it is pulled
  // back to frame 49, so that the loop still reaches it.
  if (options.screenshotAt)
    screenshotFrame = std::min<int64_t>(frames - 1, static_cast<int64_t>(std::floor(*options.screenshotAt / options.dt + 1e-9)));
  // Read before the scene starts, so that the recording's header gets the preferences from before
  // play could change them.
  const std::optional<std::string> startPrefs = options.recordFile.empty() ? std::nullopt : preferenceFileText(engine);
  std::unique_ptr<Recorder> recorder;
  std::unique_ptr<Replayer> replayer;
  const bool networked = options.net != NetMode::Off;
  std::string scene = options.scene.empty() && networked ? kNetScene : options.scene;
  // The scene must start before the network does, and a failed start skips networking. If either
  // fails, the loop is passed over but the report is still written.
  if (session.start(scene) && startNetworking(engine, options)) {
    if (!options.recordFile.empty()) recorder = std::make_unique<Recorder>(engine, recordingHeader(engine, options, startPrefs));
    // Only the timeline is moved out; the recording stays in the plan, because the report reads it
    // again at the end.
    if (replay) replayer = std::make_unique<Replayer>(engine, replay->recording, std::move(replay->timeline));
    if (!options.telemetryFile.empty()) {
      if (!TelemetryWriter::install(engine, options.telemetryFile)) return 2;
    }
    const float dt = static_cast<float>(options.dt);
    // Networked peers keep to real time, since their peers do.
    const auto started = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
      // Each due time is counted from the start, not from the previous frame, so delays do not add
      // up: at a step of 0.02, frame 100 is due at 2 s. When a frame is late the sleep returns at
      // once and the loop catches up.
      if (networked) std::this_thread::sleep_until(started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(i * options.dt)));
      // Scripted input stays out of a replay, whose input has to come from the recording alone.
      if (!replayer) script.applyUntil(engine.clock().unscaledTime, engine.input());
      if (!options.screenshot.empty()) {
        // Draw only the last seconds before the shot: enough for smoke and skid marks to show.
        session.presentation().setDrawing(i + static_cast<int64_t>(2.0 / options.dt) >= screenshotFrame && i <= screenshotFrame);
        // Requested before the frame runs, because it is the coming frame that gets captured.
        if (i == screenshotFrame) session.presentation().screenshotNextFrame(options.screenshot);
      }
      // Exactly one branch advances the engine, so a frame is never run twice. The replayer takes
      // no step argument, as the recording holds the steps.
      if (replayer)
        replayer->runFrame();
      else if (recorder)
        recorder->runFrame(dt);
      else
        engine.runFrame(dt);
      // A peer whose connection failed or ended has nothing left to do.
      if (networked && NetSession::of(engine).role() == NetRole::Offline) break;
    }
    if (!options.screenshot.empty()) {
      if (session.presentation().lastScreenshotError().empty())
        std::cout << "screenshot written to " << options.screenshot << "\n";
      else
        std::cerr << "screenshot failed: " << session.presentation().lastScreenshotError() << "\n";
    }
  }

  if (!options.quiet) {
    std::cout << "ran " << engine.clock().frameCount << " frames, " << engine.clock().time << " s of game time\n";
    // The replace handler keeps a watched string that is not valid UTF-8 from making dump throw.
    for (const std::string& path : options.watch) std::cout << "  " << path << " = " << readWatchPath(engine, path).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  }
  // A quiet run still says what went wrong.
  if (options.quiet)
    for (const LogLine& l : Log::lines())
      if (l.level == LogLevel::Error) std::cerr << "[error] " << l.text << "\n";

  // A recording that cannot be saved ends the run here, before any report is written.
  if (recorder && !saveRecording(recorder->recording(), options.recordFile)) return 2;
  if (replayer && replayer->divergedAt())
    std::cerr << options.replayFile << ": the replay differs from the recording after frame " << *replayer->divergedAt()
              << "\n";

  // Built after the loop, so that it describes the final state.
  if (!options.reportFile.empty()) {
    nlohmann::json built = report.build(options.watch);
    if (networked) built["net"] = netReport(engine);
    if (replayer) built["replay"] = replayReport(*replayer, replay->recording);
    if (!writeReport(options.reportFile, built)) {
      std::cerr << options.reportFile << ": cannot write the report\n";
      return 2;
    }
  }
  // Checked only after the report is written, so a diverged replay still leaves one; this code
  // also takes precedence over an engine failure.
  if (replayer && replayer->divergedAt()) return 3;
  return engine.failed() ? 1 : 0;
}

}  // namespace skidpad
