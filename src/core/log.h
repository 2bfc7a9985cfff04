// Process-wide game log: information and error lines stamped with the frame
// number, kept in memory for the run report and optionally echoed to the console.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

enum class LogLevel { Info, Error };

struct LogLine {
  int64_t frame;
  LogLevel level;
  std::string text;
};

// One log for the whole process, used from engine threads only; lines carry
// the frame number of the engine that runs on the logging thread.
class Log {
 public:
  static void info(std::string_view text);
  static void error(std::string_view text);
  // The engine running on this thread points this at its frame number and
  // gets the previous one back; nullptr stamps lines with frame 0.
  static const int64_t* setFrameCounter(const int64_t* frame);
  static const int64_t* frameCounter();
  // Echo: info lines go to stdout as "[info] ...", error lines to stderr as
  // "[error] ...". Off until turned on.
  static void setEcho(bool echo);
  // Whether lines are kept for lines() (on by default). A windowed game, which
  // writes no report, turns it off so a long session does not grow the log.
  static void setKeep(bool keep);
  static const std::vector<LogLine>& lines();
  static void clear();
};

}  // namespace skidpad
