// prefs_kill_loop: kills a process that saves preferences in a tight loop at
// random moments, many times over, and checks after every kill that the next
// start finds the last value the writer finished saving (or the one it was
// about to report): never an older value, an empty store or a damaged file.
//
//   prefs_kill_loop --dir DIR [--kills N] [--seed S]
#include "core/log.h"
#include "core/prefs/preference_store.h"
#include "platform/prefs/posix_storage.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace skidpad;
namespace fs = std::filesystem;

// The writer: counts up, saving every step, and reports each finished save.
[[noreturn]] void runWriter(const fs::path& dir, int reportFd) {
  PreferenceStore store(std::make_shared<PosixStorage>(dir));
  for (int32_t v = store.getInt("counter");;) {
    ++v;
    store.setInt("counter", v);
    store.setFloat("fraction", static_cast<float>(v) / 7);
    store.setString("label", "save " + std::to_string(v));
    if (!store.flush()) ::_exit(2);
    if (::write(reportFd, &v, sizeof v) != sizeof v) ::_exit(3);
  }
}

int fail(int round, const std::string& what) {
  std::fprintf(stderr, "prefs_kill_loop: kill %d: %s\n", round, what.c_str());
  return 1;
}

int errorLines() {
  int n = 0;
  for (const LogLine& line : Log::lines()) n += line.level == LogLevel::Error;
  return n;
}

// Files in `dir` that a sound store never leaves: damaged files set aside and
// temporary files of writers no longer running.
std::string strayFile(const fs::path& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name != "prefs.json" && name != "prefs.json.bak") return name;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path dir;
  int kills = 1000;
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--dir") dir = argv[i + 1];
    else if (option == "--kills") kills = std::atoi(argv[i + 1]);
    else if (option == "--seed") seed = static_cast<unsigned>(std::atoi(argv[i + 1]));
  }
  if (dir.empty() || kills <= 0) {
    std::fprintf(stderr, "usage: prefs_kill_loop --dir DIR [--kills N] [--seed S]\n");
    return 2;
  }
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int32_t previous = 0;
  for (int round = 1; round <= kills; ++round) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return fail(round, "no pipe");
    const pid_t child = ::fork();
    if (child < 0) return fail(round, "cannot fork");
    if (child == 0) {
      ::close(pipeFds[0]);
      runWriter(dir, pipeFds[1]);
    }
    ::close(pipeFds[1]);
    int32_t reported = 0;
    if (::read(pipeFds[0], &reported, sizeof reported) != static_cast<ssize_t>(sizeof reported)) {
      return fail(round, "the writer saved nothing");
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    for (int32_t v; ::read(pipeFds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) reported = v;
    ::close(pipeFds[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      return fail(round, "the writer ended on its own with status " + std::to_string(status));
    }

    Log::clear();
    PreferenceStore fresh(std::make_shared<PosixStorage>(dir));
    const int32_t loaded = fresh.getInt("counter", -1);
    if (loaded != reported && loaded != reported + 1) {
      return fail(round, "found " + std::to_string(loaded) + " after a save of " + std::to_string(reported));
    }
    if (loaded < previous) return fail(round, "went back from " + std::to_string(previous));
    if (fresh.getString("label") != "save " + std::to_string(loaded)) return fail(round, "values of two saves mixed");
    if (errorLines() != 0) return fail(round, Log::lines().front().text);
    if (const std::string stray = strayFile(dir); !stray.empty()) return fail(round, "left " + stray);
    previous = loaded;
  }
  std::printf("prefs_kill_loop: %d kills mid-save, %d saves, none lost\n", kills, previous);
  return 0;
}
