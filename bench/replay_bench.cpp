// Recordings on level 1 driven by the autopilot, headless: what recording
// adds to a frame (goal: under 1 %), the size of a minute's recording with
// window-like frame steps (goal: under 50 KB), and replaying five minutes to
// their end, which is how the viewer seeks (goal: under 1 s); and what the
// ghost car of a best run adds to a frame.
#include "app/game_session.h"
#include "app/ghost_car.h"
#include "app/run_recording.h"
#include "core/log.h"
#include "core/replay/body_hash.h"
#include "core/replay/recorder.h"
#include "core/replay/replayer.h"
#include "platform/prefs/posix_storage.h"
#include "packages/loading/loading_screen.h"
#include "vehicle/autopilot.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace skidpad {
namespace {

constexpr float kFrame = 1 / 60.0f;

// A best run of level 1 for the ghost: two minutes along the road's axis.
void storeGhost(const std::string& prefsDir) {
  GhostRun run;
  run.level = "1";
  run.time = 120;
  for (int i = 0; i * run.interval <= run.time; ++i)
    run.poses.push_back({Vec3(0, 0.5f, static_cast<float>(i) * 0.3f), Quat::euler(0, static_cast<float>(i % 360), 0)});
  PosixStorage storage(prefsDir);
  std::string error;
  if (!run.save(storage, error)) std::abort();
}

std::unique_ptr<GameSession> level1(bool ghost = false) {
  Log::setEcho(false);
  RunOptions options;
  options.headless = true;
  options.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
  options.prefsDir = (std::filesystem::temp_directory_path() / "skidpad-replay-bench").string();
  options.autopilot = true;
  // Each run starts from no preferences, as the recordings here assume.
  std::filesystem::remove_all(options.prefsDir);
  if (ghost) storeGhost(options.prefsDir);
  PresentationOptions presentation;
  presentation.audio = false;
  auto session = std::make_unique<GameSession>(options, presentation);
  LoadingScreen::of(session->engine()).waitForWork = true;
  engageAutopilot(session->engine());
  session->start("1");
  return session;
}

// A minute of frames, plain or recorded.
void BM_MinuteOfLevel1(benchmark::State& state) {
  const bool recorded = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = level1();
    Engine& engine = session->engine();
    std::unique_ptr<Recorder> recorder;
    if (recorded) recorder = std::make_unique<Recorder>(engine, recordingHeader(engine, RunOptions{}, std::nullopt));
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) recorded ? recorder->runFrame(kFrame) : engine.runFrame(kFrame);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetLabel(recorded ? "recorded" : "plain");
}
BENCHMARK(BM_MinuteOfLevel1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// One hash of every body on level 1, which a recording takes once a second.
void BM_HashBodies(benchmark::State& state) {
  auto session = level1();
  for (int i = 0; i < 600; ++i) session->engine().runFrame(kFrame);
  for (auto _ : state) benchmark::DoNotOptimize(hashBodies(session->engine()));
}
BENCHMARK(BM_HashBodies)->Unit(benchmark::kMicrosecond);

// A minute with steps as a window makes them (16.7 ms give or take 1 ms, in
// whole microseconds) and a key change every second.
void BM_MinuteRecordingSize(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto session = level1();
    Engine& engine = session->engine();
    Recorder recorder(engine, recordingHeader(engine, RunOptions{}, std::nullopt));
    std::mt19937 jitter(1);
    std::uniform_int_distribution<int> us(15'667, 17'667);
    double seconds = 0;
    for (int i = 0; seconds < 60; ++i) {
      if (i % 60 == 0) engine.input().setKey(KeyCode::Space, (i / 60) % 2 == 0);
      float dt = static_cast<float>(us(jitter)) * 1e-6f;
      seconds += dt;
      recorder.runFrame(dt);
    }
    bytes = recorder.recording().toJson().dump().size() + 1;
  }
  state.counters["bytes_per_minute"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MinuteRecordingSize)->Unit(benchmark::kMillisecond)->Iterations(1);

// Five recorded minutes replayed from the start to the end.
void BM_SeekToEndOfFiveMinutes(benchmark::State& state) {
  Recording recording;
  InputScript timeline;
  {
    auto session = level1();
    Recorder recorder(session->engine(), recordingHeader(session->engine(), RunOptions{}, std::nullopt));
    for (int i = 0; i < 5 * 3600; ++i) recorder.runFrame(kFrame);
    recording = recorder.recording();
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto session = level1();
    Replayer replayer(session->engine(), recording, timeline);
    state.ResumeTiming();
    while (!replayer.finished()) replayer.runFrame();
    if (replayer.divergedAt()) state.SkipWithError("the replay differs from its recording");
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SeekToEndOfFiveMinutes)->Unit(benchmark::kMillisecond)->Iterations(2);

// A minute of frames with the ghost of a best run driving beside the car, or
// without one (the frame's simulation; the ghost's meshes are drawn like any).
void BM_MinuteWithGhost(benchmark::State& state) {
  const bool ghost = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = level1(ghost);
    if (ghost != (session->ghostCar().ghost() != nullptr)) state.SkipWithError("the ghost is not where it should be");
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) session->engine().runFrame(kFrame);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
  state.SetLabel(ghost ? "ghost" : "no ghost");
}
BENCHMARK(BM_MinuteWithGhost)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The ghost's own work in one frame: recording the car's pose and placing the ghost.
void BM_GhostFrame(benchmark::State& state) {
  auto session = level1(true);
  for (int i = 0; i < 600; ++i) session->engine().runFrame(kFrame);
  GhostCar& ghost = session->ghostCar();
  for (auto _ : state) ghost.advance(kFrame);
}
BENCHMARK(BM_GhostFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
