// Tests of the preference store: persistence across instances, survival of a
// writer killed mid-save, recovery from damaged files and failed saves.
#include "core/prefs/preference_store.h"

#include "core/log.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

namespace skidpad {
namespace {

namespace fs = std::filesystem;

// Runs the preference store against real files in a temporary directory made for each test. Most
// tests write through one instance and read through a second; what the second returns must have
// reached the disk. The helpers plant file contents, find files that were set aside and count
// logged errors. The log is shared by the whole process, so it is cleared around each test and
// again inside tests that loop over cases.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "skidpad-prefs-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer, and the pattern
    // holds the real name afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    // Only the root exists at this point. The store directory is left for the first save to
    // create, so a test that plants files there has to create it first.
    dir_ = root_ / "store";
    Log::clear();
  }
  void TearDown() override {
    std::error_code ec;
    // With an error code a failed removal does not throw out of the teardown.
    fs::remove_all(root_, ec);
    Log::clear();
  }

  static void writeText(const fs::path& path, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // a store opens it.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Files in the store's directory that were set aside as damaged.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    // The iterator throws when the directory is missing, so call this only once the store
    // directory exists.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }
  static int errorCount() {
    int n = 0;
    for (const LogLine& line : Log::lines()) n += line.level == LogLevel::Error;
    return n;
  }
  static bool logMentions(const std::string& text) {
    for (const LogLine& line : Log::lines()) {
      if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  fs::path root_;
  fs::path dir_;
};

TEST_F(PrefsStoreTest, ValuesSurviveIntoANewInstanceWithoutExplicitSave) {
  {
    PreferenceStore store(dir_);
    EXPECT_FALSE(store.hasKey("levelMenuMo"));
    EXPECT_EQ(store.getInt("optionvalu", 2), 2);
    store.setInt("levelMenuMo", 5);
    // Stores a zero where the caller's default is 2: after the reload the stored zero must win
    // over the default.
    store.setInt("optionvalu", 0);
    store.setInt("low", std::numeric_limits<int32_t>::min());
    store.setInt("high", std::numeric_limits<int32_t>::max());
    store.setInt("gone", 9);
    store.deleteKey("gone");
  }
  PreferenceStore reloaded(dir_);
  EXPECT_EQ(reloaded.getInt("levelMenuMo"), 5);
  EXPECT_TRUE(reloaded.hasKey("optionvalu"));
  EXPECT_EQ(reloaded.getInt("optionvalu", 2), 0);
  EXPECT_EQ(reloaded.getInt("low"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reloaded.getInt("high"), std::numeric_limits<int32_t>::max());
  EXPECT_FALSE(reloaded.hasKey("gone"));
  EXPECT_EQ(reloaded.getInt("gone", -1), -1);
  EXPECT_TRUE(reloaded.save());
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(PrefsStoreTest, BackupHoldsThePreviousSave) {
  PreferenceStore store(dir_);
  store.setInt("levelMenuMo", 3);
  // setInt saves at once, so this second call leaves 4 in the main file and 3 in the backup.
  store.setInt("levelMenuMo", 4);
  EXPECT_EQ(PreferenceStore(dir_).getInt("levelMenuMo"), 4);
  // With the main file gone, a new instance can only get its value from the backup.
  fs::remove(store.filePath());
  EXPECT_EQ(PreferenceStore(dir_).getInt("levelMenuMo"), 3);
}

// The writer is killed at random points of its save loop; whatever moment it
// dies, the next run must find the last value it finished saving (or the one
// it was about to report), never an empty or damaged store.
TEST_F(PrefsStoreTest, WriterKilledMidSaveLeavesAFullySavedValue) {
  // The fixed seed repeats the same delays on each run, though scheduling still varies where the
  // kill lands.
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int32_t previous = 0;
  for (int round = 0; round < 30; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(pipeFds[0]);
      PreferenceStore store(dir_);
      // The loop has no end condition: the child leaves it only by being killed or through _exit.
      // It resumes from the stored counter, so the values keep growing from round to round.
      for (int32_t v = store.getInt("counter");;) {
        store.setInt("counter", ++v);
        // _exit skips the exit handlers and buffered output that the child inherited from the test
        // process.
        if (!store.save()) ::_exit(2);
        // A value is reported only after its save has finished, so the reports can trail the disk
        // by one value but never lead it.
        if (::write(pipeFds[1], &v, sizeof v) != sizeof v) ::_exit(3);
      }
    }
    ::close(pipeFds[1]);
    int32_t reported = 0;
    // Blocks until the child has finished one save. Without this wait a short delay could kill it
    // before the counter exists.
    ASSERT_EQ(::read(pipeFds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ::kill(child, SIGKILL);
    // Drains reports that were still in the pipe when the child died. The loop ends because the
    // parent closed its own write end: with that end open, the last read would block forever.
    for (int32_t v; ::read(pipeFds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v);) reported = v;
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A normal exit means that the child gave up by itself, with status 2 for a failed save or 3
    // for a failed report.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended with status " << status;

    PreferenceStore fresh(dir_);
    ASSERT_TRUE(fresh.hasKey("counter"));
    const int32_t loaded = fresh.getInt("counter");
    // If the child dies between saving 42 and reporting it, the last report is 41 and the file
    // holds 42, which is reported + 1.
    EXPECT_TRUE(loaded == reported || loaded == reported + 1) << loaded << " after reported " << reported;
    EXPECT_GT(loaded, previous);
    previous = loaded;
    EXPECT_EQ(errorCount(), 0);
    EXPECT_TRUE(setAside().empty());
  }
}

TEST_F(PrefsStoreTest, DamagedMainFileFallsBackToBackupAndIsSetAside) {
  // The entries cover broken syntax, a top level that is not an object, values that are not
  // integers, and integers one past either end of int32. In the last one a good entry stands
  // beside a value in exponent form, and the whole file is still refused.
  const char* damaged[] = {
      "",
      "not json",
      "{\"levelMenuMo\": 4",
      "[4]",
      "4",
      "{\"levelMenuMo\": 4.5}",
      "{\"levelMenuMo\": \"4\"}",
      "{\"levelMenuMo\": true}",
      "{\"levelMenuMo\": null}",
      "{\"levelMenuMo\": {\"a\": 1}}",
      "{\"levelMenuMo\": 2147483648}",
      "{\"levelMenuMo\": -2147483649}",
      "{\"levelMenuMo\": 4, \"optionvalu\": 1e3}",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(testing::Message() << "file: " << text);
    // Starts each case without files, so that exactly one set-aside file can be expected below.
    fs::remove_all(dir_);
    Log::clear();
    {
      PreferenceStore store(dir_);
      // Two saves put 3 in the backup and 4 in the main file, so reading 3 later proves that the
      // backup was used.
      store.setInt("levelMenuMo", 3);
      store.setInt("levelMenuMo", 4);
    }
    writeText(dir_ / "prefs.json", text);

    PreferenceStore store(dir_);
    EXPECT_EQ(store.getInt("levelMenuMo"), 3);
    EXPECT_TRUE(logMentions("prefs.json"));
    const std::vector<fs::path> aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), text);
    // The damaged file was moved rather than copied, so its old name is free for the next save.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));

    // The next save writes a fresh main file and leaves the damaged one alone.
    store.setInt("levelMenuMo", 6);
    EXPECT_EQ(PreferenceStore(dir_).getInt("levelMenuMo"), 6);
    EXPECT_EQ(readText(aside[0]), text);
  }
}

TEST_F(PrefsStoreTest, ValidHandWrittenFileLoads) {
  fs::create_directories(dir_);
  // These are the two limits of int32 themselves, which must load, while one step beyond either
  // counts as damage.
  writeText(dir_ / "prefs.json", "{\"levelMenuMo\": 2147483647, \"optionvalu\": -2147483648, \"x\": 0}");
  PreferenceStore store(dir_);
  EXPECT_EQ(store.getInt("levelMenuMo"), 2147483647);
  EXPECT_EQ(store.getInt("optionvalu"), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(store.hasKey("x"));
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(PrefsStoreTest, DamagedMainAndBackupStartEmpty) {
  fs::create_directories(dir_);
  writeText(dir_ / "prefs.json", "{oops");
  // An empty array is valid JSON but not an object, so the backup is refused as well.
  writeText(dir_ / "prefs.json.bak", "[]");
  PreferenceStore store(dir_);
  EXPECT_FALSE(store.hasKey("levelMenuMo"));
  EXPECT_EQ(errorCount(), 2);
  EXPECT_EQ(setAside().size(), 2u);

  store.setInt("levelMenuMo", 2);
  EXPECT_EQ(PreferenceStore(dir_).getInt("levelMenuMo"), 2);
}

TEST_F(PrefsStoreTest, UnreadableMainFileIsReportedAndSetAside) {
  // A directory in the file's place cannot be read as a file, even by root.
  fs::create_directories(dir_ / "prefs.json");
  PreferenceStore store(dir_);
  EXPECT_FALSE(store.hasKey("levelMenuMo"));
  EXPECT_TRUE(logMentions("cannot read"));
  EXPECT_EQ(setAside().size(), 1u);
  // This save needs the directory to have been moved away, since a file cannot take its name while
  // it is there.
  store.setInt("levelMenuMo", 7);
  EXPECT_EQ(PreferenceStore(dir_).getInt("levelMenuMo"), 7);
}

TEST_F(PrefsStoreTest, MissingDirectoryIsCreatedOnSave) {
  const fs::path nested = root_ / "a" / "b" / "c";
  PreferenceStore store(nested);
  // Constructing a store on a missing directory creates nothing; the first write does.
  EXPECT_FALSE(fs::exists(nested));
  store.setInt("optionvalu", 1);
  EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));
  EXPECT_EQ(PreferenceStore(nested).getInt("optionvalu"), 1);
}

TEST_F(PrefsStoreTest, UnwritableDirectoryReportsFailureAndKeepsValues) {
  // A regular file where the directory should be fails for every user.
  writeText(root_ / "blocker", "");
  std::vector<fs::path> dirs = {root_ / "blocker" / "store"};
  // Root writes through permission bits, so a read-only directory only
  // fails for other users.
  const bool root = ::geteuid() == 0;
  if (!root) {
    fs::create_directories(root_ / "readonly");
    fs::permissions(root_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    dirs.push_back(root_ / "readonly");
  }
  for (const fs::path& dir : dirs) {
    SCOPED_TRACE(dir.string());
    Log::clear();
    PreferenceStore store(dir);
    store.setInt("levelMenuMo", 8);
    // setInt reports its own failed save, and the explicit save below adds the second error. The
    // value stays readable from memory in between.
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(store.getInt("levelMenuMo"), 8);
    EXPECT_FALSE(store.save());
    EXPECT_EQ(errorCount(), 2);
  }
  if (!root) fs::permissions(root_ / "readonly", fs::perms::owner_all);
}

TEST_F(PrefsStoreTest, DefaultDirectoryFollowsTheEnvironment) {
  struct Env {
    const char* name;
    // Stays empty for a variable that was not set, which the restore at the end must tell apart
    // from one set to an empty string.
    std::optional<std::string> saved;
  };
  Env env[] = {{"SKIDPAD_PREFS_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
  for (Env& e : env) {
    // Copies the text, because a later setenv or unsetenv may invalidate the pointer from getenv.
    if (const char* v = std::getenv(e.name)) e.saved = v;
  }
  struct Case {
    const char* prefsDir;
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  // The store's own variable wins, then the data home, then the home directory. An empty variable
  // counts as unset, and a relative data home is passed over.
  const Case cases[] = {
      {"/p/mine", "/x/data", "/h/me", "/p/mine"},
      {nullptr, "/x/data", "/h/me", "/x/data/skidpad"},
      {"", "/x/data", "/h/me", "/x/data/skidpad"},
      {nullptr, nullptr, "/h/me", "/h/me/.local/share/skidpad"},
      {nullptr, "relative/data", "/h/me", "/h/me/.local/share/skidpad"},
  };
  auto put = [](const char* name, const char* value) {
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  };
  for (const Case& c : cases) {
    put("SKIDPAD_PREFS_DIR", c.prefsDir);
    put("XDG_DATA_HOME", c.dataHome);
    put("HOME", c.home);
    EXPECT_EQ(PreferenceStore::defaultDirectory(), fs::path(c.expected));
  }
  // Puts the environment back, since it is shared with the tests that run later in this process.
  for (const Env& e : env) put(e.name, e.saved ? e.saved->c_str() : nullptr);
}

}  // namespace
}  // namespace skidpad
