// Child-process runs of the game binary for end-to-end tests.
#include "support/run_binary.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace skidpad::test {

// Runs the game through a shell and drains its merged output before closing the pipe; a pipe that
// cannot be opened, or a status that is not a normal exit, gives -1.
RunResult runSkidpad(const std::string& args) {
  RunResult r;
  std::string command = std::string("'") + SKIDPAD_BINARY + "' " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf{};
  std::size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
  int status = pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace skidpad::test
