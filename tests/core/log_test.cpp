// Tests of the process-wide log: frame stamps, levels, clearing and console echo.
#include "core/log.h"

#include <gtest/gtest.h>

namespace skidpad {
namespace {

// Exercises a log whose settings and lines are shared by the whole process. Since one test's state
// would reach the next, the fixture restores quiet, keeping and empty before and after a test.
class LogTest : public ::testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  static void reset() {
    Log::clear();
    // The log holds a pointer to the counter, which can be a test's local variable, so it must be
    // let go before that variable is gone.
    Log::setFrameCounter(nullptr);
    Log::setEcho(false);
    Log::setKeep(true);
  }
};

TEST_F(LogTest, LinesCarryLevelTextAndCurrentFrame) {
  Log::info("before the engine runs");
  int64_t frame = 41;
  Log::setFrameCounter(&frame);
  Log::error("first");
  // The counter is read when a line is written. Changing the variable is enough, with no second
  // call to the log.
  frame = 42;
  Log::info("second");

  const auto& lines = Log::lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].frame, 0);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[1].frame, 41);
  EXPECT_EQ(lines[1].level, LogLevel::Error);
  EXPECT_EQ(lines[1].text, "first");
  EXPECT_EQ(lines[2].frame, 42);
  EXPECT_EQ(lines[2].text, "second");

  Log::setFrameCounter(nullptr);
  Log::info("detached");
  EXPECT_EQ(Log::lines().back().frame, 0);
}

TEST_F(LogTest, LinesAreNotKeptWhenTurnedOff) {
  Log::setKeep(false);
  Log::error("only echoed");
  EXPECT_TRUE(Log::lines().empty());
  // Turning keeping on again does not bring back the line logged meanwhile.
  Log::setKeep(true);
  Log::info("kept");
  EXPECT_EQ(Log::lines().size(), 1u);
}

TEST_F(LogTest, ClearEmptiesTheLines) {
  Log::info("a");
  Log::error("b");
  Log::clear();
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(LogTest, EchoSendsInfoToStdoutAndErrorsToStderr) {
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Log::info("quiet");
  Log::setEcho(true);
  Log::info("speed 12");
  Log::error("no wheel");
  Log::setEcho(false);
  Log::error("quiet again");
  // Only the line logged while echo was on appears.
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "[info] speed 12\n");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[error] no wheel\n");
  // Echo does not affect keeping, so the quiet lines count too.
  EXPECT_EQ(Log::lines().size(), 4u);
}

}  // namespace
}  // namespace skidpad
