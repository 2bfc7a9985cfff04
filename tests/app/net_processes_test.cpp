// The networked mode as a player meets it: a dedicated server and two clients,
// three real processes talking ENet on loopback. One client types a name,
// presses "Change" and drives; the other sees the name and the car move.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

namespace skidpad::test {
namespace {

// A UDP port on loopback that nobody uses right now.
uint16_t freeUdpPort() {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = 0;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
  close(fd);
  return ntohs(a.sin_port);
}

nlohmann::json playerNamed(const nlohmann::json& report, const std::string& name) {
  for (const auto& p : report["net"]["players"])
    if (p["pname"] == name) return p;
  return nullptr;
}

TEST(NetProcesses, AServerAndTwoClientsSpawnRenameAndDrive) {
  std::string dir = writeTree({
      // Focus the field, replace "player" by "Alice", press Change, then drive.
      {"alice.json", R"([{"t": 3.0, "pointer": [60, 695], "down": true}, {"t": 3.1, "pointer": [60, 695], "down": false},
                         {"t": 3.3, "text": "\b\b\b\b\b\bAlice"},
                         {"t": 3.6, "pointer": [170, 695], "down": true}, {"t": 3.7, "pointer": [170, 695], "down": false},
                         {"t": 4.0, "virtual_axis": "Vertical", "value": 1}, {"t": 9.0, "virtual_axis": "Vertical", "value": 0}])"},
  });
  const std::string port = std::to_string(freeUdpPort());
  const std::string common = " --quiet --prefs '" + dir + "/prefs'";
  auto server = std::async(std::launch::async, [&] {
    return runSkidpad("--server " + port + " --seconds 30 --report '" + dir + "/server.json'" + common);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  auto alice = std::async(std::launch::async, [&] {
    return runSkidpad("--headless --connect 127.0.0.1:" + port + " --seconds 24 --input '" + dir +
                      "/alice.json' --report '" + dir + "/alice-report.json'" + common);
  });
  auto bob = std::async(std::launch::async, [&] {
    return runSkidpad("--headless --connect 127.0.0.1:" + port + " --seconds 16 --report '" + dir + "/bob.json'" + common);
  });
  RunResult b = bob.get(), a = alice.get(), s = server.get();
  ASSERT_EQ(s.exitCode, 0) << s.output;
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;

  auto bobReport = nlohmann::json::parse(readFile(dir + "/bob.json"));
  EXPECT_EQ(bobReport["net"]["role"], "client");
  ASSERT_EQ(bobReport["net"]["players"].size(), 2u) << bobReport["net"].dump();
  nlohmann::json aliceSeen = playerNamed(bobReport, "Alice");
  ASSERT_FALSE(aliceSeen.is_null()) << bobReport["net"].dump();
  EXPECT_EQ(aliceSeen["local"], false);
  // The spawn points are at z -30 and -45; Alice drove forward from one.
  EXPECT_GT(aliceSeen["position"][2].get<double>(), -20) << aliceSeen.dump();
  nlohmann::json bobSelf = playerNamed(bobReport, "player");
  ASSERT_FALSE(bobSelf.is_null());
  EXPECT_EQ(bobSelf["local"], true);

  auto aliceReport = nlohmann::json::parse(readFile(dir + "/alice-report.json"));
  EXPECT_EQ(playerNamed(aliceReport, "Alice")["local"], true);
  auto serverReport = nlohmann::json::parse(readFile(dir + "/server.json"));
  EXPECT_EQ(serverReport["net"]["role"], "server");
}

TEST(NetProcesses, ConnectingWhereNoServerRunsFailsWithAClearMessage) {
  std::string dir = writeTree({});
  auto r = runSkidpad("--headless --quiet --connect 127.0.0.1:" + std::to_string(freeUdpPort()) +
                      " --seconds 30 --prefs '" + dir + "/prefs'");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("cannot connect to 127.0.0.1:"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace skidpad::test
