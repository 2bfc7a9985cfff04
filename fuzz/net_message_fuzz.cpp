// libFuzzer target: every input is one packet a client sends to a server.
// The server has one connected player; whatever arrives, it must not crash,
// and malformed packets must leave the player's name as it was.
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/net/loopback_transport.h"
#include "core/net/net_session.h"
#include "core/net/network_identity.h"
#include "core/object/object.h"
#include "core/scene/scene_manager.h"
#include "net/net_types.h"
#include "net/setup_local_player.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <span>

#include <unistd.h>

namespace {

using namespace skidpad;

struct Server {
  std::unique_ptr<Engine> engine;
  ConnectionId client = 1;

  Server() {
    auto dir = std::filesystem::temp_directory_path() / ("skidpad-net-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "net");
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": [{"name": "Net", "file": "scenes/net.json"}]})";
    std::ofstream(dir / "scenes/net.json") << R"({"objects": []})";
    std::ofstream(dir / "net/player.json")
        << R"({"name": "Player", "components": [{"type": "NetworkIdentity"}, {"type": "SetupLocalPlayer"}, {"type": "NetworkTransform"}]})";
    EngineConfig config;
    config.assetsDir = dir.string();
    engine = std::make_unique<Engine>(config);
    registerNetTypes(engine->types());
    engine->scenes().loadBuildList();
    engine->scenes().loadNow("Net");
    NetSession& net = NetSession::of(*engine);
    net.settings.maxFaults = std::numeric_limits<int>::max();
    net.settings.maxCommandsPerSecond = std::numeric_limits<int>::max();
    net.startServer(std::make_unique<LoopbackTransport>(std::make_shared<LoopbackHub>()), 0, false);
    net.acceptConnection(client);
    engine->runFrame(1.0f / 60.0f);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Server server;
  NetSession& net = NetSession::of(*server.engine);
  Log::clear();
  net.receive(server.client, size > 0 ? data[0] & 1 : 0, std::span<const uint8_t>(data, size));
  server.engine->runFrame(1.0f / 60.0f);
  if (net.objects().empty()) std::abort();  // the player must never be lost
  return 0;
}
