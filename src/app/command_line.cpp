// The command line: a windowed game by default, or a headless run for tests,
// benchmarks and level designers.
#include "app/run_options.h"

#include "core/serial/utf8.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>

namespace skidpad {
namespace {

// Whole numbers in plain decimal up to `max`: no sign, no octal "010" or hex
// forms, nothing that would be clamped.
CLI::Validator wholeNumber(uint64_t max) {
  // CLI11 takes an empty string from a validator as success and any other text as the error
  // message, so each failed check returns its message and the last line returns nothing.
  return CLI::Validator(
      [max](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        // For an unsigned type from_chars accepts no sign, and it stops at the first character
        // that is not a digit: "12x" leaves `at` on the x, short of `end`. A number too big for 64
        // bits sets `ec` instead of wrapping round.
        const auto [at, ec] = std::from_chars(text.data(), end, value);
        if (text.empty() || at != end || ec != std::errc()) return "expected a whole number in decimal, got " + text;
        // A lone "0" has size 1 and passes, while "010", which parsed as 10 above, is refused
        // here.
        if (text.size() > 1 && text[0] == '0') return "a whole number has no leading zeros, got " + text;
        if (value > max) return "at most " + std::to_string(max) + ", got " + text;
        return {};
      },
      "WHOLE");
}

// Finite decimal numbers in [min, max] (above min when `aboveMin`): no NaN,
// no infinity, no hex forms.
CLI::Validator realNumber(double min, double max, bool aboveMin) {
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        // strtod by itself would also take "inf", "nan", "0x10" and leading spaces. None of these
        // can be spelled with the characters listed, so they are ruled out before it is called.
        const bool plain = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string::npos;
        char* end = nullptr;
        const double value = plain ? std::strtod(text.c_str(), &end) : 0;
        // `plain` is tested first because `end` is still null without it. "1-2" passes the
        // character test but strtod stops at the minus, so `end` falls short; "1e999" is read to
        // its end but overflows to infinity and fails isfinite.
        if (!plain || end != text.c_str() + text.size() || !std::isfinite(value))
          return "expected a finite decimal number, got " + text;
        // `aboveMin` makes the lower bound exclusive: --dt uses it, so 0 is refused and 10
        // accepted, while --seconds leaves it off and accepts 0.
        if (value < min || (aboveMin && value == min) || value > max)
          return std::string("must be ") + (aboveMin ? "above " : "at least ") + std::to_string(min) + " and at most " +
                 std::to_string(max) + ", got " + text;
        return {};
      },
      "NUMBER");
}

// Names that go into reports, which hold UTF-8 text only.
const CLI::Validator kUtf8Text(
    [](std::string& text) -> std::string { return isValidUtf8(text) ? "" : "not UTF-8 text: " + replaceInvalidUtf8(text); },
    "TEXT");

// Longest headless run and frame step accepted: far beyond any test, and
// small enough that frame counts stay exact.
constexpr double kMaxSeconds = 1e9;
constexpr double kMaxDt = 10;

}  // namespace

namespace {

// "HOST:PORT", ":PORT" or "PORT"; the host defaults to loopback.
bool parseHostPort(const std::string& text, std::string& host, uint16_t& port) {
  // Splitting at the last colon keeps earlier ones in the host: "::1:7777" gives host "::1" and
  // port 7777.
  auto colon = text.rfind(':');
  std::string portText = colon == std::string::npos ? text : text.substr(colon + 1);
  // With no colon, or one at the very start, `host` keeps the value the caller put there. It is
  // written before the port is checked, so it may already have changed when the function returns
  // false.
  if (colon != std::string::npos && colon > 0) host = text.substr(0, colon);
  // These tests also keep std::stoi from throwing: the text holds digits only, and five of them
  // make at most 99999, which fits an int.
  if (portText.empty() || portText.size() > 5 || portText.find_first_not_of("0123456789") != std::string::npos)
    return false;
  int value = std::stoi(portText);
  // Catches what the length test lets through, such as 0 or 70000, so the cast below cannot cut
  // the value short.
  if (value < 1 || value > 65535) return false;
  port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

// Returns nothing when the run should go ahead, and otherwise the exit code the program should end
// with. Most options are bound straight to fields of `out`, so an option that is not given leaves
// its field's default in place. The network options go through locals first, because the role, the
// port and the host are worked out together after parsing. Use `out` only when no code came back.
std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& out) {
  CLI::App app{
      "Skidpad: drive a car through levels.\n"
      "Without options the game opens a window at its first scene. With --headless it runs the same\n"
      "engine with no window and no sound, for a fixed number of frames, and can write a JSON report:\n"
      "  {\"frames\": N, \"scenes\": [{\"name\", \"index\", \"frame\"}...], \"log\": [{\"frame\", \"level\", \"text\"}...],\n"
      "   \"watch\": {PATH: value or null}, \"seconds\": game time,\n"
      "   \"adverts\": [{\"frame\", \"event\", \"ad\", \"unit\"[, \"message\"]}...]}\n"
      "Advert events: request, loaded, failed, opened, rewarded, closed, left application.\n"
      "The input file is a JSON array of timed events, each with \"t\" (seconds of real run time) and one of\n"
      "  {\"key\": NAME, \"down\": bool}  {\"button\": NAME, \"down\": bool}  {\"axis\": NAME, \"value\": X}\n"
      "  {\"virtual_axis\": NAME, \"value\": X}  {\"virtual_button\": NAME, \"down\": bool}\n"
      "  {\"pointer\": [x, y], \"down\": bool}  {\"touch\": ID, \"pos\": [x, y], \"phase\": began|moved|stationary|ended|canceled}\n"
      "A watch path is OBJECT/PATH/COMPONENT.FIELD (e.g. Car/car9.speed; any field, public or private),\n"
      "OBJECT/PATH/Object.FIELD for the object itself (position, localPosition, eulerAngles, localEulerAngles,\n"
      "activeSelf, activeInHierarchy, tag, layer), or COMPONENT::FIELD for a class-wide value.\n"
      "Networked mode: --host [PORT] plays and serves, --server [PORT] serves headless, --connect HOST:PORT\n"
      "joins; all start in the scene \"Net\" unless --scene says otherwise. A networked run's report adds\n"
      "  \"net\": {\"role\", \"players\": [{\"id\", \"pname\", \"local\", \"position\"}...]}\n"
      "and its input file may type text: {\"text\": \"abc\"}.\n"
      "Exit code: 0 on success, 1 when the run logged a load failure (or could not connect), 2 for bad options or files,\n"
      "3 when a replay's bodies differ from its recording.",
      "skidpad"};
  app.add_flag("--headless", out.headless, "Run without a window or sound");
  app.add_option("--scene", out.scene, "Scene to start in, by name (default: the first scene of the build)")
      ->check(kUtf8Text);
  // The option's handle is kept so that --seconds can exclude it: both set the length of the run,
  // and only one may be given.
  auto* frames = app.add_option("--frames", out.frames, "Frames to run (headless)")
                     ->check(wholeNumber(std::numeric_limits<int64_t>::max()));
  app.add_option("--seconds", out.seconds, "Seconds of real time to run (headless)")
      ->check(realNumber(0, kMaxSeconds, false))
      ->excludes(frames);
  app.add_option("--dt", out.dt, "Fixed frame step in seconds (headless; default 1/60)")
      ->check(realNumber(0, kMaxDt, true));
  auto* seed = app.add_option("--seed", out.seed, "Seed of the random numbers (default 0; networked runs: random)")
      ->check(wholeNumber(std::numeric_limits<uint64_t>::max()));
  app.add_option("--prefs", out.prefsDir,
                 "Directory of the preference store (default $SKIDPAD_PREFS_DIR, else the user's data directory)");
  // The file is looked for while parsing, so a wrong path ends with code 2 before any engine is
  // built.
  app.add_option("--input", out.inputFile, "Scripted input: a JSON file of timed events")->check(CLI::ExistingFile);
  app.add_option("--report", out.reportFile, "Write the run report (JSON) to this file");
  app.add_option("--watch", out.watch, "A field to report at the end of the run (repeatable)")->check(kUtf8Text);
  app.add_option("--assets", out.assetsDir, "Assets directory (default: the game's own)");
  app.add_option("--screenshot", out.screenshot, "Headless: render a frame offscreen and save it as PNG");
  app.add_option("--screenshot-at", out.screenshotAt,
                 "Seconds of run time of the screenshot's frame (default: the last frame)")
      ->check(realNumber(0, kMaxSeconds, false));
  app.add_flag("--autopilot", out.autopilot,
               "Let an autopilot drive the car along the scene's \"AutopilotPath\" waypoints (demos)");
  app.add_option("--ads", out.adSettingsFile, "Advert network settings file (default: the assets' ads.json)")
      ->check(CLI::ExistingFile);
  app.add_option("--ad", out.adSettings,
                 "An advert network setting KEY=VALUE (repeatable): network=local|none, offline=true, loadLatency=S,\n"
                 "fillRate=0..1, failureRate=0..1, closeButtonDelay=S, rewardedLength=S,\n"
                 "viewer=person|watches|skips|clicks (who closes the adverts; headless runs default to watches)");
  auto* record = app.add_option("--record", out.recordFile, "Record the run to this file, to replay it exactly with --replay");
  app.add_option("--replay", out.replayFile,
                 "Play back a recording made by this build (its scene, seed, steps and input); the run checks a hash\n"
                 "of every body each second against the recording and fails when they differ")
      ->check(CLI::ExistingFile)
      ->excludes(record);
  app.add_option("--telemetry", out.telemetryFile,
                 "Write a CSV of the car at every physics step: time, speed, gear, engine pitch, inputs, each wheel's\n"
                 "slips and load, position");
  app.add_flag("--quiet", out.quiet, "Echo only errors, at the end of the run");
  std::optional<uint16_t> hostPort, serverPort;
  std::string connect;
  // expected(0, 1) makes PORT optional. A bare --host therefore leaves hostPort empty, and only
  // the option's count() tells whether it was given.
  auto* host = app.add_option("--host", hostPort, "Host a networked game (server and player) on PORT (default 7777)")
                   ->expected(0, 1);
  auto* server = app.add_option("--server", serverPort, "Run a dedicated networked server on PORT (default 7777), headless")
                     ->expected(0, 1)
                     ->excludes(host);
  // CLI11 applies an exclusion in both directions, so these two, with the one on --server, keep
  // any two of the three roles from being combined.
  app.add_option("--connect", connect, "Join the networked game at HOST:PORT (HOST default 127.0.0.1)")
      ->excludes(host)
      ->excludes(server);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError. exit() prints the help or the error message
    // and returns 0 for help.
    int code = app.exit(e);
    // CLI11 has a different number for each kind of error; they are folded into the single code 2
    // that the help text promises. The 0 for help is still a returned code, so the game does not
    // start after printing it.
    return code == 0 ? 0 : 2;
  }
  // The value alone cannot show this: an explicit --seed 0 equals the default, yet it must stop a
  // networked run from drawing a random seed.
  out.seedGiven = seed->count() > 0;
  // The exclusions above let at most one of these roles be given, so the order of the branches
  // does not matter.
  if (host->count()) {
    out.net = NetMode::Host;
    out.netPort = hostPort.value_or(kDefaultNetPort);
  } else if (server->count()) {
    out.net = NetMode::Server;
    out.netPort = serverPort.value_or(kDefaultNetPort);
    // Set after parsing, so --server runs headless whether or not --headless was typed.
    out.headless = true;
  } else if (!connect.empty()) {
    out.net = NetMode::Client;
    if (!parseHostPort(connect, out.netHost, out.netPort)) {
      std::cerr << "--connect: \"" << connect << "\" is not HOST:PORT\n";
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace skidpad
