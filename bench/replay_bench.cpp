// Recordings on level 1 driven by the autopilot, headless: what recording
// adds to a frame (goal: under 1 %), the size of a minute's recording with
// window-like frame steps (goal: under 50 KB), and replaying five minutes to
// their end, which is how the viewer seeks (goal: under 1 s).
#include "app/game_session.h"
#include "app/run_recording.h"
#include "core/log.h"
#include "core/replay/body_hash.h"
#include "core/replay/recorder.h"
#include "core/replay/replayer.h"
#include "packages/loading/loading_screen.h"
#include "vehicle/autopilot.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

namespace skidpad {
namespace {

constexpr float kFrame = 1 / 60.0f;

std::unique_ptr<GameSession> level1() {
  Log::setEcho(false);
  RunOptions options;
  options.headless = true;
  options.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
  options.prefsDir = (std::filesystem::temp_directory_path() / "skidpad-replay-bench").string();
  options.autopilot = true;
  // Each run starts from no preferences, as the recordings here assume.
  std::filesystem::remove_all(options.prefsDir);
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

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
