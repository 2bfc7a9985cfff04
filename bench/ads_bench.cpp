// A minute of game time in a scene that holds an interstitial, online (the
// advert loads after a second and stays on screen) and offline (every request
// fails after the one-second latency and is made again). The goal: offline
// costs no more CPU than online, since a failed load is only reported after
// the latency and the re-request cannot spin.
#include "app/game_session.h"
#include "core/log.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace skidpad {
namespace {

constexpr float kFrame = 1 / 60.0f;
constexpr int kFrames = 60 * 60;

std::string fixtureAssets() {
  auto dir = std::filesystem::temp_directory_path() / "skidpad-ads-bench";
  std::filesystem::create_directories(dir / "scenes");
  std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Ad", "file": "scenes/ad.json"}]})";
  std::ofstream(dir / "scenes/ad.json") << R"({"objects": [{"name": "Ad", "components": [{"type": "MyA1"}]}]})";
  return dir.string();
}

void minuteWithInterstitial(benchmark::State& state, bool offline) {
  Log::setKeep(false);
  RunOptions options;
  options.assetsDir = fixtureAssets();
  options.prefsDir = options.assetsDir + "/prefs";
  options.adSettings = {"loadLatency=1", offline ? "offline=true" : "offline=false"};
  for (auto _ : state) {
    GameSession session(options, PresentationOptions{});
    if (!session.start("Ad")) state.SkipWithError("the fixture scene did not load");
    for (int i = 0; i < kFrames; ++i) session.engine().runFrame(kFrame);
  }
}

BENCHMARK_CAPTURE(minuteWithInterstitial, online, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(minuteWithInterstitial, offline, true)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skidpad

BENCHMARK_MAIN();
