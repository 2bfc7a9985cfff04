// RunOptions: what the command line asks of a run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skidpad {

// The networked mode a run takes part in.
enum class NetMode { Off, Host, Server, Client };

inline constexpr uint16_t kDefaultNetPort = 7777;

struct RunOptions {
  bool headless = false;
  std::string scene;           // empty: the first scene of the build
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  double dt = 1.0 / 60.0;
  uint64_t seed = 0;
  std::string prefsDir;        // empty: the preference store's default place
  std::string inputFile;
  std::string reportFile;
  std::vector<std::string> watch;
  std::string assetsDir;
  std::string screenshot;      // headless: render a frame offscreen to this PNG
  std::optional<double> screenshotAt;  // seconds of run time of that frame (default: the last)
  bool quiet = false;
  // Puts an autopilot on the car of every scene that has an "AutopilotPath".
  bool autopilot = false;
  // Advert network settings: a settings file (empty: the assets' ads.json)
  // and KEY=VALUE overrides.
  std::string adSettingsFile;
  std::vector<std::string> adSettings;
  // Write a recording of the run to this file.
  std::string recordFile;
  // Play this recording back instead of reading input (scene, seed and start
  // options come from it).
  std::string replayFile;
  // Write a CSV row of the car's state at every physics step to this file.
  std::string telemetryFile;
  // Networked mode: --host [PORT], --server [PORT] (headless) or --connect HOST:PORT.
  NetMode net = NetMode::Off;
  std::string netHost = "127.0.0.1";
  uint16_t netPort = kDefaultNetPort;
  // Set when --seed was given; networked peers otherwise draw their own seed
  // so that players do not all pick the same spawn point.
  bool seedGiven = false;
};

// Parses the command line; returns the exit code when the run should stop
// right away (--help, a bad option), nothing otherwise.
std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& out);

}  // namespace skidpad
