// The viewer's loop: real time times the speed decides how many recorded
// frames to run; seeking runs frames undrawn.
#include "app/replay_viewer.h"

#include "app/best_times.h"
#include "app/game_session.h"
#include "app/viewer_camera.h"
#include "core/replay/replayer.h"
#include "core/ui/gui.h"
#include "platform/ads/ad_network_settings.h"
#include "vehicle/autopilot.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

namespace skidpad {
namespace {

constexpr double kSeekStep = 10;
constexpr double kMinSpeed = 0.25, kMaxSpeed = 4;

struct ViewerState {
  double speed = 1;
  bool paused = false;
  double length = 0;
  ViewerView view = ViewerView::Chase;
};

// The viewer's status line, drawn inside each replayed frame.
class ViewerOverlay : public EngineModule {
 public:
  ViewerOverlay(Engine& engine, const ViewerState& state) : engine_(engine), state_(state) {}
  void ikPass() override {
    Gui& gui = Gui::of(engine_);
    char speed[16];
    std::snprintf(speed, sizeof speed, "%gx", state_.speed);
    std::string text = std::string("REPLAY ") + (state_.paused ? "paused" : speed) + "  " +
                       BestTimes::format(engine_.clock().unscaledTime) + " / " + BestTimes::format(state_.length) +
                       "  camera " + ViewerCamera::name(state_.view) +
                       "   Space pause  Up/Down speed  Left/Right seek  R restart  C camera" +
                       (state_.view == ViewerView::Free ? "  WASD QE fly, drag to look" : "");
    GuiStyle style;
    style.fontSize = 20;
    style.background = Rgba{0, 0, 0, 0.5f};
    // Under the level's top lines (time left, pause, best time), clear of its name and goal at the bottom.
    const float width = std::min(1180.0f, static_cast<float>(gui.screenWidth()) - 32);
    gui.box(Rect{16, 154, width, 34}, text, style);
  }

 private:
  Engine& engine_;
  const ViewerState& state_;
};

// One pass of the recording from its start, in its own session.
struct Playback {
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Replayer> replayer;
  ViewerCamera* camera = nullptr;
};

Playback startPlayback(const RunOptions& options, const ReplayPlan& plan, const ViewerState& state) {
  PresentationOptions presentation;
  presentation.mode = PresentationMode::Windowed;
  Playback p;
  p.session = std::make_unique<GameSession>(options, presentation);
  Engine& engine = p.session->engine();
  engine.addModule(std::make_unique<ViewerOverlay>(engine, state));
  auto camera = std::make_unique<ViewerCamera>(engine);
  p.camera = camera.get();
  p.camera->setView(state.view);
  engine.addModule(std::move(camera));
  // As in the recorded run: the autopilot drives the scenes it drove there.
  if (options.autopilot) engageAutopilot(engine);
  if (!p.session->start(options.scene)) return p;
  p.replayer = std::make_unique<Replayer>(engine, plan.recording, plan.timeline);
  return p;
}

// Runs recorded frames undrawn until run time reaches `target`.
void seek(Playback& p, double target) {
  Engine& engine = p.session->engine();
  p.session->presentation().setDrawing(false);
  while (!p.replayer->finished() && engine.clock().unscaledTime < target) p.replayer->runFrame();
  p.session->presentation().setDrawing(true);
}

}  // namespace

int runReplayViewer(const RunOptions& options, const ReplayPlan& plan) {
  ViewerState state;
  for (float step : plan.recording.steps) state.length += step;
  Playback p;
  try {
    p = startPlayback(options, plan, state);
  } catch (const PresentationError& e) {
    std::cerr << "cannot open the game window: " << e.what() << "\n";
    return 2;
  } catch (const AdSettingsError& e) {
    std::cerr << e.what() << "\n";
    return 2;
  }
  if (!p.replayer) return 1;

  Input keys;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double owed = 0;  // seconds of recording due to be shown
  while (p.session->presentation().pumpEvents(keys) && !p.session->engine().quitRequested()) {
    auto now = Clock::now();
    const double real = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
    last = now;
    keys.beginFrame(static_cast<float>(real));
    if (keys.getKeyDown(KeyCode::Escape)) break;
    if (keys.getKeyDown(KeyCode::Space)) state.paused = !state.paused;
    if (keys.getKeyDown(KeyCode::UpArrow)) state.speed = std::min(kMaxSpeed, state.speed * 2);
    if (keys.getKeyDown(KeyCode::DownArrow)) state.speed = std::max(kMinSpeed, state.speed / 2);
    if (keys.getKeyDown(KeyCode::C)) {
      p.camera->cycle();
      state.view = p.camera->view();
    }
    p.camera->fly(keys, static_cast<float>(real));
    Engine& engine = p.session->engine();
    const double at = engine.clock().unscaledTime;
    std::optional<double> backTo;
    if (keys.getKeyDown(KeyCode::LeftArrow)) backTo = std::max(0.0, at - kSeekStep);
    if (keys.getKeyDown(KeyCode::R)) backTo = 0.0;
    if (backTo) {
      p = Playback{};  // one window at a time
      p = startPlayback(options, plan, state);
      if (!p.replayer) return 1;
      seek(p, *backTo);
      owed = 0;
      continue;
    }
    if (keys.getKeyDown(KeyCode::RightArrow)) seek(p, at + kSeekStep);
    if (state.paused || p.replayer->finished()) {
      // Nothing new to show: keep drawing the same moment at a gentle pace.
      std::this_thread::sleep_for(std::chrono::milliseconds(15));
      continue;
    }
    owed += real * state.speed;
    // Draw only the last of the frames run in one pass.
    while (!p.replayer->finished() && owed > 0) {
      const float step = plan.recording.steps[p.replayer->framesRun()];
      const bool lastOne = owed - step <= 0 || p.replayer->framesRun() + 1 == plan.recording.steps.size();
      p.session->presentation().setDrawing(lastOne);
      owed -= step;
      p.replayer->runFrame();
    }
    p.session->presentation().setDrawing(true);
  }
  if (p.replayer && p.replayer->divergedAt()) {
    std::cerr << options.replayFile << ": the replay differs from the recording after frame " << *p.replayer->divergedAt()
              << "\n";
    return 3;
  }
  return 0;
}

}  // namespace skidpad
