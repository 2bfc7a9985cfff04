// Runs the game binary as a child process and captures its exit code and output.
#pragma once

#include <string>

namespace skidpad::test {

struct RunResult {
  int exitCode = -1;
  std::string output;  // stdout and stderr together
};

// Runs `skidpad ARGS` through the shell; ARGS are passed as written.
RunResult runSkidpad(const std::string& args);
std::string readFile(const std::string& path);

}  // namespace skidpad::test
