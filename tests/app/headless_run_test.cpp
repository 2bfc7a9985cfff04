// The headless command line end to end: report contents, repeatability, and
// refusing broken scene and input files.
#include "support/probe.h"
#include "support/run_binary.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>

namespace skidpad::test {
namespace {

// Starts the real program as a separate process and judges it by its exit code, its output and the
// JSON report it writes. Each test has its own fixture object, which writes a small asset tree
// first; common() points the program at that tree and the test adds a scene and options. The exit
// codes keep two kinds of failure apart: 1 when a scene cannot be loaded, 2 when an option or
// input file is refused or the report cannot be written.
struct HeadlessRunTest : ::testing::Test {
  std::string dir = writeTree({
      {"build.json", R"({"scenes": [{"name": "Tiny", "file": "scenes/tiny.json"},
                                    {"name": "Broken", "file": "scenes/broken.json"}]})"},
      {"scenes/tiny.json", R"({"objects": [{"name": "Box", "position": [1, 2, 3],
                                "children": [{"name": "Lid", "active": false}]}]})"},
      {"scenes/broken.json", "{\"objects\": [\n{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchType\"}]}]}"},
      {"input.json", R"([{"t": 0, "key": "c", "down": true}, {"t": 0.1, "key": "c", "down": false}])"},
      {"bad-input.json", "[\n{\"t\": 0, \"key\": \"no such key\", \"down\": true}]"},
  });
  // The preferences go inside the test's own directory, so a run neither reads nor changes those
  // of the user. The quotes keep a path with spaces in one argument.
  std::string common() { return "--headless --quiet --assets '" + dir + "' --prefs '" + dir + "/prefs'"; }
};

TEST_F(HeadlessRunTest, ReportHoldsFramesScenesLogWatchAndSeconds) {
  auto r = runSkidpad(common() + " --scene Tiny --frames 30 --dt 0.05 --input '" + dir + "/input.json' --report '" + dir +
                      "/report.json' --watch Box/Object.position --watch Box/Lid/Object.activeSelf --watch Nope/X.y");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  auto report = nlohmann::json::parse(readFile(dir + "/report.json"));
  EXPECT_EQ(report["frames"], 30);
  // 30 frames of 0.05 s make 1.5 s; the tolerance allows for rounding in the summed steps.
  EXPECT_NEAR(report["seconds"].get<double>(), 1.5, 1e-5);
  EXPECT_EQ(report["scenes"], nlohmann::json::parse(R"([{"name": "Tiny", "index": 0, "frame": 0}])"));
  EXPECT_TRUE(report["log"].is_array());
  EXPECT_EQ(report["watch"]["Box/Object.position"], nlohmann::json::parse("[1.0, 2.0, 3.0]"));
  // An inactive child can still be watched, while a path that matches nothing gives null and does
  // not fail the run.
  EXPECT_EQ(report["watch"]["Box/Lid/Object.activeSelf"], false);
  EXPECT_TRUE(report["watch"]["Nope/X.y"].is_null());
}

TEST_F(HeadlessRunTest, SameInputsGiveTheSameReportByteForByte) {
  std::string args = common() + " --scene Tiny --seconds 2 --seed 5 --input '" + dir + "/input.json' --watch Box/Object.position";
  // Both runs must succeed first, or two missing reports could compare as equal. They share one
  // preferences directory, so what the first run leaves there must not change the second.
  ASSERT_EQ(runSkidpad(args + " --report '" + dir + "/a.json'").exitCode, 0);
  ASSERT_EQ(runSkidpad(args + " --report '" + dir + "/b.json'").exitCode, 0);
  EXPECT_EQ(readFile(dir + "/a.json"), readFile(dir + "/b.json"));
}

TEST_F(HeadlessRunTest, BrokenSceneExitsNonZeroWithFileAndLine) {
  auto r = runSkidpad(common() + " --scene Broken --frames 5 --report '" + dir + "/report.json'");
  EXPECT_EQ(r.exitCode, 1);
  // The report is written even though the scene failed, so the error can be read from its log.
  auto report = nlohmann::json::parse(readFile(dir + "/report.json"));
  ASSERT_FALSE(report["log"].empty());
  EXPECT_EQ(report["log"][0]["level"], "error");
  EXPECT_NE(report["log"][0]["text"].get<std::string>().find("scenes/broken.json:2: unknown component type \"NoSuchType\""),
            std::string::npos);
}

TEST_F(HeadlessRunTest, MalformedInputIsRefusedBeforeTheRun) {
  auto r = runSkidpad(common() + " --scene Tiny --frames 5 --input '" + dir + "/bad-input.json' --report '" + dir + "/r.json'");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("bad-input.json:2:"), std::string::npos) << r.output;
  // The input file is checked before the run starts, so no report is left behind.
  EXPECT_TRUE(readFile(dir + "/r.json").empty());
}

TEST_F(HeadlessRunTest, UnknownSceneAndHelp) {
  auto unknown = runSkidpad(common() + " --scene Elsewhere --frames 1");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.output.find("scene \"Elsewhere\" is not in the build"), std::string::npos) << unknown.output;
  auto help = runSkidpad("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--headless", "--scene", "--frames", "--seconds", "--dt", "--seed", "--prefs", "--input",
                             "--report", "--watch"})
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
}

TEST_F(HeadlessRunTest, NumbersThatAreNotPlainFiniteDecimalsAreRefused) {
  // Some of these sit just past a limit: 9223372036854775808 is 2^63, one more than a signed
  // 64-bit frame count holds, and 18446744073709551616 is 2^64, one more than the largest seed.
  // 1e400 is beyond the range of a double. A leading zero or a hexadecimal form is refused even
  // where the value would fit.
  for (const char* option : {"--seconds nan", "--seconds inf", "--seconds -1", "--seconds 1e400", "--dt nan", "--dt 0",
                             "--dt -0.1", "--dt 0x1p-4", "--frames 18446744073709551616", "--frames 9223372036854775808",
                             "--frames 010", "--frames -1", "--frames 0x10", "--frames 1.5", "--seed 010",
                             "--seed 18446744073709551616", "--screenshot-at nan"}) {
    const auto r = runSkidpad(common() + " --scene Tiny " + option);
    EXPECT_EQ(r.exitCode, 2) << option << "\n" << r.output;
  }
  // The accepted side of the same limits: a seed may be 0 or 2^64 - 1.
  EXPECT_EQ(runSkidpad(common() + " --scene Tiny --frames 10 --seed 0 --dt 0.5").exitCode, 0);
  EXPECT_EQ(runSkidpad(common() + " --scene Tiny --seconds 0.5 --seed 18446744073709551615").exitCode, 0);
}

TEST_F(HeadlessRunTest, AReportThatCannotBeWrittenExitsTwo) {
  // On Linux this device can be opened but every write to it fails for lack of space, so the
  // program has to check the write and not just the opening.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const auto r = runSkidpad(common() + " --scene Tiny --frames 2 --report /dev/full");
  EXPECT_EQ(r.exitCode, 2) << r.output;
  EXPECT_NE(r.output.find("cannot write the report"), std::string::npos) << r.output;
}

// Bytes that are not UTF-8: names given on the command line are refused; a
// path that reaches the log (here the assets directory) is reported with the
// bytes replaced.
TEST_F(HeadlessRunTest, BytesThatAreNotUtf8NeitherAbortNorPassUnchecked) {
  // The byte ff never occurs in UTF-8, and c3 must be followed by a continuation byte, which "("
  // is not.
  for (const char* option : {"--scene 'Ti\xffny'", "--watch 'Box/\xc3(.x'"}) {
    EXPECT_EQ(runSkidpad(common() + " --frames 1 " + option).exitCode, 2) << option;
  }
  // The link gives the same asset tree a name with a bad byte, so the broken scene is found
  // through it and its path ends up in the error text.
  const std::string odd = dir + "/odd\xff";
  std::filesystem::create_directory_symlink(dir, odd);
  const auto r = runSkidpad("--headless --quiet --assets '" + odd + "' --prefs '" + dir + "/prefs' --scene Broken --frames 2 --report '" +
                            dir + "/report.json'");
  EXPECT_EQ(r.exitCode, 1) << r.output;
  const auto report = nlohmann::json::parse(readFile(dir + "/report.json"));
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The parse above would already
  // have thrown on a raw ff byte in the report.
  EXPECT_NE(report["log"][0]["text"].get<std::string>().find("odd\xEF\xBF\xBD"), std::string::npos);
}

}  // namespace
}  // namespace skidpad::test
