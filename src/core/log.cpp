// Storage and console echo behind the process-wide log.
#include "core/log.h"

#include <cstdio>

namespace skidpad {

namespace {

struct LogState {
  std::vector<LogLine> lines;
  const int64_t* frame = nullptr;
  bool echo = false;
  bool keep = true;
};

LogState& state() {
  static LogState s;
  return s;
}

void append(LogLevel level, std::string_view text) {
  LogState& s = state();
  if (s.keep) s.lines.push_back(LogLine{s.frame ? *s.frame : 0, level, std::string(text)});
  if (!s.echo) return;
  std::FILE* out = level == LogLevel::Info ? stdout : stderr;
  std::fprintf(out, "%s%.*s\n", level == LogLevel::Info ? "[info] " : "[error] ", static_cast<int>(text.size()),
               text.data());
  std::fflush(out);
}

}  // namespace

void Log::info(std::string_view text) { append(LogLevel::Info, text); }

void Log::error(std::string_view text) { append(LogLevel::Error, text); }

void Log::setFrameCounter(const int64_t* frame) { state().frame = frame; }

void Log::setEcho(bool echo) { state().echo = echo; }

void Log::setKeep(bool keep) { state().keep = keep; }

const std::vector<LogLine>& Log::lines() { return state().lines; }

void Log::clear() { state().lines.clear(); }

}  // namespace skidpad
