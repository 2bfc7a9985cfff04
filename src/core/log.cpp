// Storage and console echo behind the process-wide log.
#include "core/log.h"

#include <cstdio>
#include <utility>

namespace skidpad {

namespace {

struct LogState {
  std::vector<LogLine> lines;
  bool echo = false;
  bool keep = true;
};

// The frame number of the engine running on this thread: each engine points
// it at its own clock while it runs, so engines on other threads never stamp
// each other's lines.
thread_local const int64_t* currentFrame = nullptr;

LogState& state() {
  static LogState s;
  return s;
}

void append(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.keep) s.lines.push_back(LogLine{currentFrame ? *currentFrame : 0, level, std::string(text)});
  if (!s.echo) return;
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  std::fprintf(out, "%s%.*s\n", level == LogLevel::Info ? "[info] " : "[error] ", static_cast<int>(text.size()),
               text.data());
  std::fflush(out);
}

}  // namespace

void Log::info(std::string_view text) { append(LogLevel::Info, text); }

void Log::error(std::string_view text) { append(LogLevel::Error, text); }

const int64_t* Log::setFrameCounter(const int64_t* frame) { return std::exchange(currentFrame, frame); }

const int64_t* Log::frameCounter() { return currentFrame; }

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::setKeep(bool keep) { state().keep = keep; }

const std::vector<LogLine>& Log::lines() { return state().lines; }

void Log::clear() { state().lines.clear(); }

}  // namespace skidpad
