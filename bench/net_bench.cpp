// Dedicated server under bot clients on loopback: a real server (the game's
// session on the networked scene, ENet, its own thread) and N bots that speak
// the wire protocol directly. Each bot sends its pose 20 times a second and
// changes its name every two seconds; names carry their send time and poses
// a sequence number whose send time the bench keeps, so the bots measure how
// long an update takes to reach the others.
//
//   net_bench [SECONDS] [CLIENTS...]     (default: 10 s, 32 and 64 clients)
//
// Prints, per client count: server CPU per client (% of one core), pose and
// name latency p50/p99 (ms), and bytes per second per client down and up.
#include "app/game_session.h"
#include "core/log.h"
#include "core/net/net_message.h"
#include "core/net/net_reader.h"
#include "core/net/net_session.h"
#include "core/net/net_writer.h"
#include "core/net/pose_codec.h"
#include "net/setup_local_player.h"
#include "platform/net/enet_transport.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace skidpad {
namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kEpoch = Clock::now();
double now() { return std::chrono::duration<double>(Clock::now() - kEpoch).count(); }

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct ServerRun {
  std::atomic<uint16_t> port{0};
  std::atomic<bool> stop{false};
  std::atomic<bool> measuring{false};
  double cpuMeasured = 0;

  void run(std::size_t maxPlayers) {
    RunOptions options;
    options.headless = true;
    options.assetsDir = SKIDPAD_SOURCE_DIR "/assets";
    options.prefsDir = "/tmp/skidpad-net-bench-prefs";
    PresentationOptions presentation;
    presentation.mode = PresentationMode::None;
    presentation.audio = false;
    GameSession session(options, presentation);
    session.start("Net");
    NetSession& net = NetSession::of(session.engine());
    net.settings.maxPlayers = maxPlayers;
    net.startServer(makeEnetTransport(), 0, false);
    port = net.port();
    auto next = Clock::now();
    double cpuStart = 0;
    bool wasMeasuring = false;
    while (!stop) {
      if (measuring && !wasMeasuring) cpuStart = threadCpuSeconds();
      if (!measuring && wasMeasuring) cpuMeasured = threadCpuSeconds() - cpuStart;
      wasMeasuring = measuring;
      session.engine().runFrame(1.0f / 60.0f);
      next += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(next);
    }
  }
};

// Send times of each bot's poses, by network instance id and sequence number
// (the sequence travels as the pose's x position, in exact 1/64 m steps).
constexpr std::size_t kMaxIds = 256, kSequences = 4096;
std::vector<std::atomic<double>> sendTimes(kMaxIds * kSequences);

struct Bot {
  std::unique_ptr<NetTransport> net = makeEnetTransport();
  uint32_t self = 0;
  bool welcomed = false;
  double nextPose = 0, nextName = 0;
  int names = 0;
  uint64_t down = 0, up = 0;
  float angle = 0;
  uint32_t sequence = 0;

  void send(NetWriter& w, uint8_t channel) {
    w.finishMessage();
    up += w.size();
    net->send(kServerConnection, channel, w.bytes());
  }
};

struct Figures {
  std::vector<double> poseLatency, nameLatency;
};

void handle(Bot& bot, const NetEvent& e, bool measure, Figures& f) {
  if (e.kind != NetEvent::Kind::Received || e.data.size() < 4) return;
  if (measure) bot.down += e.data.size();
  NetReader r(std::span<const uint8_t>(e.data).subspan(4));
  auto type = static_cast<NetMsg>(e.data[2] | (e.data[3] << 8));
  double t = now();
  if (type == NetMsg::Welcome) bot.welcomed = true;
  if (type == NetMsg::Spawn) {
    uint32_t id = r.readNetId();
    r.readString();
    if (r.readU8() & 1) bot.self = id;
  }
  if (type == NetMsg::Poses) {
    uint32_t n = r.readPackedU32();
    for (uint32_t i = 0; i < n; ++i) {
      uint32_t id = r.readNetId();
      Pose p = readPose(r);
      auto seq = static_cast<std::size_t>(std::lround((p.position.x + 32.0f) * kPoseUnitsPerMetre)) % kSequences;
      if (measure && id != bot.self && id < kMaxIds) f.poseLatency.push_back(t - sendTimes[id * kSequences + seq].load());
    }
  }
  if (type == NetMsg::Update) {
    r.readNetId();
    r.readPackedU32();
    NetReader state = r.sub(r.readPackedU32());
    if (state.readPackedU32() & 1) {
      std::string name = state.readString();
      if (measure && name.rfind("t=", 0) == 0) f.nameLatency.push_back(t - std::stod(name.substr(2)));
    }
  }
}

// A pose whose x position is the sequence number; the car turns as it goes.
void sendPose(Bot& bot, double t) {
  std::size_t seq = bot.sequence++ % kSequences;
  if (bot.self < kMaxIds) sendTimes[bot.self * kSequences + seq].store(t);
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Poses));
  w.writePackedU32(1);
  w.writeNetId(bot.self);
  float x = static_cast<float>(seq) / kPoseUnitsPerMetre - 32.0f;
  writePose(w, {Vec3(x, 0.5f, std::sin(bot.angle) * 20), Quat::euler(0, bot.angle * 57.3f, 0)});
  bot.angle += 0.05f;
  bot.send(w, kPoseChannel);
}

void sendName(Bot& bot, double t) {
  NetWriter w;
  w.startMessage(static_cast<uint16_t>(NetMsg::Command));
  w.writePackedU32(static_cast<uint32_t>(SetupLocalPlayer::kCmdCmdChangeName));
  w.writeNetId(bot.self);
  char name[32];
  std::snprintf(name, sizeof name, "t=%.6f", t);
  w.writeString(std::string_view(name));
  bot.send(w, kReliableChannel);
}

double percentile(std::vector<double> v, double q) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

void runWith(std::size_t clients, double seconds) {
  ServerRun server;
  std::thread serverThread([&] { server.run(clients); });
  while (!server.port) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::vector<Bot> bots(clients);
  std::string error;
  for (Bot& b : bots) b.net->connect("127.0.0.1", server.port, error);
  // Bots are spread over a few threads, so that the bots' own polling adds
  // little to the latency they measure.
  const double warmUp = 3, start = now(), measureStart = start + warmUp;
  const std::size_t threads = std::min<std::size_t>(4, clients);
  std::vector<Figures> perThread(threads);
  std::vector<std::thread> workers;
  for (std::size_t k = 0; k < threads; ++k)
    workers.emplace_back([&, k] {
      std::vector<NetEvent> events;
      bool measuring = false;
      while (now() < measureStart + seconds) {
        double t = now();
        if (!measuring && t >= measureStart) {
          measuring = true;
          if (k == 0) server.measuring = true;
          for (std::size_t i = k; i < bots.size(); i += threads) bots[i].up = bots[i].down = 0;
        }
        for (std::size_t i = k; i < bots.size(); i += threads) {
          Bot& b = bots[i];
          events.clear();
          b.net->poll(events);
          for (const NetEvent& e : events) handle(b, e, measuring, perThread[k]);
          if (!b.welcomed || !b.self) continue;
          if (t >= b.nextPose) {
            sendPose(b, now());
            b.nextPose = t + 0.05;
          }
          if (t >= b.nextName) {
            sendName(b, now());
            b.nextName = t + 2.0 + 0.01 * static_cast<double>(i);
          }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
      }
    });
  for (std::thread& w : workers) w.join();
  Figures figures;
  for (const Figures& f : perThread) {
    figures.poseLatency.insert(figures.poseLatency.end(), f.poseLatency.begin(), f.poseLatency.end());
    figures.nameLatency.insert(figures.nameLatency.end(), f.nameLatency.begin(), f.nameLatency.end());
  }
  double measured = now() - measureStart;
  server.measuring = false;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  server.stop = true;
  serverThread.join();
  uint64_t down = 0, up = 0;
  std::size_t joined = 0;
  for (Bot& b : bots) {
    down += b.down;
    up += b.up;
    joined += b.self != 0;
  }
  std::printf(
      "%3zu clients (%zu joined): server CPU %.2f%% of a core per client (%.1f%% in all); pose latency p50 %.1f ms "
      "p99 %.1f ms (%zu samples); name latency p50 %.1f ms p99 %.1f ms (%zu); per client %.0f B/s down, %.0f B/s up\n",
      clients, joined, 100.0 * server.cpuMeasured / measured / static_cast<double>(clients),
      100.0 * server.cpuMeasured / measured, 1000 * percentile(figures.poseLatency, 0.5),
      1000 * percentile(figures.poseLatency, 0.99), figures.poseLatency.size(), 1000 * percentile(figures.nameLatency, 0.5),
      1000 * percentile(figures.nameLatency, 0.99), figures.nameLatency.size(),
      static_cast<double>(down) / measured / static_cast<double>(clients),
      static_cast<double>(up) / measured / static_cast<double>(clients));
  std::fflush(stdout);
}

}  // namespace
}  // namespace skidpad

int main(int argc, char** argv) {
  skidpad::Log::setKeep(false);
  double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  std::vector<std::size_t> counts;
  for (int i = 2; i < argc; ++i) counts.push_back(static_cast<std::size_t>(std::atoi(argv[i])));
  if (counts.empty()) counts = {32, 64};
  for (std::size_t n : counts) skidpad::runWith(n, seconds);
  return 0;
}
