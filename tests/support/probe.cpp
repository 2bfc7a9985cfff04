// Probe and the test engine set-up.
#include "support/probe.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace skidpad::test {

// Supplies what engine tests share: one process-wide call log, the Probe's registration and an
// engine that knows the Probe type. Every Probe hook appends to the log, and constructing a
// TestEngine empties it, so a second engine built within a test wipes what the first one recorded.
std::vector<std::string>& probeCalls() {
  static std::vector<std::string> calls;
  return calls;
}

void Probe::describe(TypeBuilder<Probe>& b) {
  b.field("label", &Probe::label)
      .field("speed", &Probe::speed)
      .range(0.0)
      .field("count", &Probe::count)
      .field("flag", &Probe::flag)
      .field("offset", &Probe::offset)
      .field("target", &Probe::target)
      .field("peer", &Probe::peer)
      .field("items", &Probe::items)
      .state("secret", &Probe::secret)
      .operation("bump", &Probe::bump)
      .operation("setLabel", &Probe::setLabel)
      .classValue("total", &Shared::total);
}

std::string writeTree(const std::vector<std::pair<std::string, std::string>>& files) {
  static std::atomic<int> counter{0};
  // The process id keeps test processes running side by side apart and the counter keeps calls
  // within one apart, as in skidpad-test-4242-0 and skidpad-test-4242-1.
  auto dir = std::filesystem::temp_directory_path() /
             ("skidpad-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // A process id can come round again, and leftovers under it would mix with the new files.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (auto& [name, text] : files) {
    auto path = dir / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  return dir.string();
}

TestEngine::TestEngine(std::string assetsDir) {
  EngineConfig config;
  config.assetsDir = std::move(assetsDir);
  engine = std::make_unique<Engine>(config);
  engine->types().add<Probe>("Probe");
  probeCalls().clear();
}

}  // namespace skidpad::test
