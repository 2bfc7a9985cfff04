// Tests of the preference store on disk: typed values across instances,
// coalesced writes, writers killed mid-save or running side by side, recovery
// from damaged, hostile and leftover files, and failed saves.
#include "core/prefs/preference_store.h"

#include "core/log.h"
#include "core/prefs/memory_storage.h"
#include "platform/prefs/posix_storage.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <thread>

namespace skidpad {
namespace {

namespace fs = std::filesystem;

// Drives a preference store through its public calls, then checks the raw files it leaves in a
// scratch directory and the error lines in the process-wide Log. SetUp makes a unique root and
// empties the log, but the store's own directory below it is only named, so a test that plants
// files there has to create it first. A store writes on flush(), when flushIfDue() finds a write
// due, or when it is destroyed, so tests flush or close one store before a second instance reads
// the disk. Loops that check errors clear the log each round.
class PrefsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X's in place, so it needs this string's own writable buffer, and
    // root_ can be taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "skidpad-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    dir_ = root_ / "store";
    Log::clear();
  }
  void TearDown() override {
    // The error_code overload keeps a failed cleanup from throwing. TearDown also runs when SetUp
    // failed, with root_ still empty.
    std::error_code ec;
    fs::remove_all(root_, ec);
    Log::clear();
  }

  static void writeText(const fs::path& path, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed by the end of this statement.
    // The parent directory must already exist.
    std::ofstream(path, std::ios::binary) << text;
  }
  // A missing file and an empty one both read as "", so check existence separately where it
  // matters.
  static std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Files in the store's directory that were set aside as damaged.
  std::vector<fs::path> setAside() const {
    std::vector<fs::path> found;
    // directory_iterator throws when dir_ does not exist, so something must have created it before
    // this is called.
    for (const auto& entry : fs::directory_iterator(dir_)) {
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(entry.path());
    }
    return found;
  }
  static int errorCount() {
    int n = 0;
    // The comparison adds 0 or 1, counting only Error lines since the log was last cleared.
    for (const LogLine& line : Log::lines()) n += line.level == LogLevel::Error;
    return n;
  }
  static bool logMentions(const std::string& text) {
    for (const LogLine& line : Log::lines()) {
      if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Each call builds its own PosixStorage, so two stores made this way have no storage object in
  // common and meet at the files.
  std::shared_ptr<PosixStorage> storage(const fs::path& dir) const { return std::make_shared<PosixStorage>(dir); }
  // A store on the test directory; `open().getInt(...)` reads what is on disk now.
  std::unique_ptr<PreferenceStore> open() const { return std::make_unique<PreferenceStore>(storage(dir_)); }

  fs::path root_;
  fs::path dir_;
};

TEST_F(PrefsStoreTest, TypedValuesSurviveIntoANewInstance) {
  {
    // The inner scope matters: leaving it destroys the store, and that is what writes the file
    // read back below.
    auto store = open();
    EXPECT_FALSE(store->hasKey("levelMenuMo"));
    EXPECT_EQ(store->getInt("optionvalu", 2), 2);
    store->setInt("levelMenuMo", 5);
    store->setInt("low", std::numeric_limits<int32_t>::min());
    store->setInt("high", std::numeric_limits<int32_t>::max());
    store->setFloat("volume", 0.1f);
    store->setFloat("whole", 3.0f);
    // The smallest subnormal and the largest negative float catch a text conversion that rounds to
    // zero or overflows.
    store->setFloat("tiny", std::numeric_limits<float>::denorm_min());
    store->setFloat("huge", -std::numeric_limits<float>::max());
    store->setBool("mute", true);
    // A two-byte UTF-8 letter, quotes and a newline, the last two of which JSON must escape.
    store->setString("name", "Zo\xC3\xAB \"quoted\"\n");
    store->setInt("gone", 9);
    store->deleteKey("gone");
    // Nothing is written until a write is due or the store closes.
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));
  }
  auto reloaded = open();
  EXPECT_EQ(reloaded->getInt("levelMenuMo"), 5);
  EXPECT_EQ(reloaded->getInt("low"), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(reloaded->getInt("high"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(reloaded->getFloat("volume"), 0.1f);
  EXPECT_EQ(reloaded->getFloat("whole"), 3.0f);
  EXPECT_EQ(reloaded->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(reloaded->getFloat("huge"), -std::numeric_limits<float>::max());
  EXPECT_TRUE(reloaded->getBool("mute"));
  EXPECT_EQ(reloaded->getString("name"), "Zo\xC3\xAB \"quoted\"\n");
  EXPECT_FALSE(reloaded->hasKey("gone"));
  // Another type's getter gives the fallback; a float getter reads integers.
  EXPECT_EQ(reloaded->getInt("volume", -1), -1);
  EXPECT_EQ(reloaded->getString("levelMenuMo", "none"), "none");
  EXPECT_FALSE(reloaded->getBool("name"));
  EXPECT_EQ(reloaded->getFloat("levelMenuMo"), 5.0f);
  // The comma pins the end of the number: 0.1f widened to double would print as
  // 0.10000000149011612 and not match.
  EXPECT_NE(readText(dir_ / "prefs.json").find("\"volume\": 0.1,"), std::string::npos);
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(PrefsStoreTest, ValuesTheFileCannotHoldAreRefused) {
  auto store = open();
  store->setFloat("a", std::nanf(""));
  store->setFloat("b", std::numeric_limits<float>::infinity());
  // 0xFF never occurs in UTF-8. The key below is bad too: 0xC3 opens a two-byte sequence, but "("
  // is no continuation byte.
  store->setString("c", "bad \xFF byte");
  store->setInt("\xC3(", 1);
  EXPECT_EQ(errorCount(), 4);
  // A refused value must not mark the store as changed, and a flush with nothing to write counts
  // as success.
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(store->flush());
}

TEST_F(PrefsStoreTest, WritesAreCoalescedButReachTheStorageWithinHalfASecond) {
  auto memory = std::make_shared<MemoryStorage>();
  PreferenceStore store(memory);
  // A slider dragged for two seconds at 60 frames a second.
  double now = 0;
  for (int frame = 0; frame < 120; ++frame, now += 1.0 / 60) {
    store.setFloat("volume", static_cast<float>(frame) / 120);
    store.flushIfDue(now);
  }
  // Frames run from 0 to about 1.98 s. Writing at once and then every half second gives saves near
  // 0, 0.5, 1.0 and 1.5, so four; the fifth is slack.
  EXPECT_LE(memory->writes("prefs.json"), 5);
  EXPECT_GE(memory->writes("prefs.json"), 4);
  // The last value reaches the storage within half a second of idle frames.
  for (; store.dirty(); now += 1.0 / 60) store.flushIfDue(now);
  // The loop steps now once more after the flush that cleans the store, so the two extra frames
  // cover that step and the wait for a frame to fall on or after the due time.
  EXPECT_LE(now, 2.0 + PreferenceStore::kFlushInterval + 1.0 / 30);
  // A second store on the same storage proves the value was really written, not just held by the
  // first store.
  EXPECT_EQ(PreferenceStore(memory).getFloat("volume"), 119.0f / 120);
  // A change after a quiet spell is written in the same frame.
  now += 5;
  store.setInt("levelMenuMo", 3);
  store.flushIfDue(now);
  EXPECT_FALSE(store.dirty());
}

TEST_F(PrefsStoreTest, BackupHoldsThePreviousSave) {
  auto store = open();
  store->setInt("levelMenuMo", 3);
  ASSERT_TRUE(store->flush());
  store->setInt("levelMenuMo", 4);
  ASSERT_TRUE(store->flush());
  EXPECT_EQ(open()->getInt("levelMenuMo"), 4);
  // After two flushes the main file holds 4 and the backup 3, so without the main file the older
  // value must appear.
  fs::remove(dir_ / "prefs.json");
  EXPECT_EQ(open()->getInt("levelMenuMo"), 3);
}

// The kill loop tool with a few rounds; tools/prefs_kill_loop runs it long.
TEST_F(PrefsStoreTest, WriterKilledMidSaveLeavesAFullySavedValue) {
  const std::string command = std::string(SKIDPAD_KILL_LOOP) + " --kills 40 --dir " + dir_.string();
  // std::system returns a wait status, so zero means the tool was found, ran and exited with 0.
  EXPECT_EQ(std::system(command.c_str()), 0);
}

// Two games saving at the same time: every save lands whole, the last wins.
TEST_F(PrefsStoreTest, ConcurrentWritersNeverLoseASave) {
  // Both threads add to this, so it has to be atomic.
  std::atomic<int> failures{0};
  auto writer = [&](const std::string& name) {
    PreferenceStore store(storage(dir_));
    for (int i = 1; i <= 100; ++i) {
      store.setString("last", name);
      // Both keys go into the same flush, so whichever name is in "last" must come with that
      // writer's own count.
      store.setInt(name, i);
      failures += !store.flush();
    }
  };
  std::thread a(writer, "a");
  std::thread b(writer, "b");
  a.join();
  b.join();
  EXPECT_EQ(failures, 0);
  auto store = open();
  const std::string last = store->getString("last");
  ASSERT_TRUE(last == "a" || last == "b");
  // Each writer saves in order, so the save that lands last is its writer's hundredth. Nothing is
  // asserted about the other writer's count.
  EXPECT_EQ(store->getInt(last), 100);
  EXPECT_EQ(errorCount(), 0);
  // A writer that caught the other's file half written would have set it aside as damaged.
  EXPECT_TRUE(setAside().empty());
}

TEST_F(PrefsStoreTest, LeftoverTemporaryFilesAreRemovedAtStart) {
  fs::create_directories(dir_);
  // pid_max is at most 2^22, so this writer cannot be running.
  writeText(dir_ / "prefs.json.tmp-999999999-AbCdEf", "{\"levelMenuMo\": 9");
  writeText(dir_ / "prefs.json.tmp", "{");
  writeText(dir_ / "prefs.json.bak.tmp-999999999-XyZ123", "");
  // This process's own id stands for a writer that is still alive, whose temporary file must be
  // left alone.
  const fs::path running = dir_ / ("prefs.json.tmp-" + std::to_string(::getpid()) + "-QwErTy");
  writeText(running, "{");
  open();
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp-999999999-AbCdEf"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.tmp"));
  EXPECT_FALSE(fs::exists(dir_ / "prefs.json.bak.tmp-999999999-XyZ123"));
  EXPECT_TRUE(fs::exists(running));
}

TEST_F(PrefsStoreTest, DamagedMainFileFallsBackToBackupAndIsSetAside) {
  // Some of these are valid JSON that the store still refuses: a top level that is no object, null
  // or nested values, and a repeated key even with equal values. The integers lie one past each
  // end of int32_t, 1e39 fits a double but not a float (about 3.4e38), and 1e400 fits neither. The
  // last holds a lone low surrogate, which is no character.
  const char* damaged[] = {
      "",
      "not json",
      "{\"levelMenuMo\": 4",
      "[4]",
      "4",
      "{\"levelMenuMo\": null}",
      "{\"levelMenuMo\": [4]}",
      "{\"levelMenuMo\": {\"a\": 1}}",
      "{\"levelMenuMo\": 2147483648}",
      "{\"levelMenuMo\": -2147483649}",
      "{\"levelMenuMo\": 1e39}",
      "{\"levelMenuMo\": 1e400}",
      "{\"levelMenuMo\": 4, \"levelMenuMo\": 4}",
      "{\"a\":[[1]],\"a\":[]}",
      "{\"levelMenuMo\": \"\\udc00\"}",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(testing::Message() << "file: " << text);
    // Files set aside in an earlier round would break the count of one below.
    fs::remove_all(dir_);
    Log::clear();
    {
      auto store = open();
      store->setInt("levelMenuMo", 3);
      // This flush makes 3 the main file; closing the store saves 4 and moves 3 to the backup. The
      // test then overwrites the 4, so 3 is the value to recover.
      store->flush();
      store->setInt("levelMenuMo", 4);
    }
    writeText(dir_ / "prefs.json", text);

    auto store = open();
    EXPECT_EQ(store->getInt("levelMenuMo"), 3);
    EXPECT_TRUE(logMentions("prefs.json"));
    const std::vector<fs::path> aside = setAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readText(aside[0]), text);
    EXPECT_FALSE(fs::exists(dir_ / "prefs.json"));

    // The next save writes a fresh main file and leaves the damaged one alone.
    store->setInt("levelMenuMo", 6);
    store->flush();
    EXPECT_EQ(open()->getInt("levelMenuMo"), 6);
    EXPECT_EQ(readText(aside[0]), text);
  }
}

TEST_F(PrefsStoreTest, OldIntegerFileLoadsUnchanged) {
  fs::create_directories(dir_);
  // Both ends of the int32_t range are accepted, where one step further counts as damage. The zero
  // shows that hasKey reports presence, not a nonzero value.
  writeText(dir_ / "prefs.json", "{\"levelMenuMo\": 2147483647, \"optionvalu\": -2147483648, \"x\": 0}");
  auto store = open();
  EXPECT_EQ(store->getInt("levelMenuMo"), 2147483647);
  EXPECT_EQ(store->getInt("optionvalu"), std::numeric_limits<int32_t>::min());
  EXPECT_TRUE(store->hasKey("x"));
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(PrefsStoreTest, DamagedMainAndBackupStartEmpty) {
  fs::create_directories(dir_);
  writeText(dir_ / "prefs.json", "{oops");
  // Valid JSON, but an array, so the backup is refused as well. Each file gives one error and one
  // set-aside copy.
  writeText(dir_ / "prefs.json.bak", "[]");
  auto store = open();
  EXPECT_FALSE(store->hasKey("levelMenuMo"));
  EXPECT_EQ(errorCount(), 2);
  EXPECT_EQ(setAside().size(), 2u);

  store->setInt("levelMenuMo", 2);
  store->flush();
  EXPECT_EQ(open()->getInt("levelMenuMo"), 2);
}

// Things in the file's place that must not be read: they are reported and set
// aside at once, without hanging or reading without end.
TEST_F(PrefsStoreTest, FilesThatAreNotSmallRegularFilesAreSetAside) {
  struct Case {
    const char* what;
    // Returns void because ASSERT_EQ, used in the FIFO case, needs a function that returns
    // nothing.
    std::function<void(const fs::path&)> make;
  };
  // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends. The
  // oversized file is well-formed JSON, 9 bytes over the limit because of the text around the x's,
  // so only its size rules it out.
  const Case cases[] = {
      {"a directory", [](const fs::path& p) { fs::create_directories(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"an oversized file",
       [](const fs::path& p) { writeText(p, "{\"a\": \"" + std::string(PreferenceStore::kMaxFileBytes, 'x') + "\"}"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    Log::clear();
    c.make(dir_ / "prefs.json");
    auto store = open();
    EXPECT_FALSE(store->hasKey("levelMenuMo"));
    EXPECT_TRUE(logMentions("cannot read"));
    EXPECT_EQ(setAside().size(), 1u);
    store->setInt("levelMenuMo", 7);
    store->flush();
    EXPECT_EQ(open()->getInt("levelMenuMo"), 7);
  }
}

TEST_F(PrefsStoreTest, MissingDirectoryIsCreatedOnSave) {
  const fs::path nested = root_ / "a" / "b" / "c";
  PreferenceStore store(storage(nested));
  // Building a store must leave the disk untouched; the three missing levels appear with the first
  // save.
  EXPECT_FALSE(fs::exists(nested));
  store.setInt("optionvalu", 1);
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(fs::is_regular_file(nested / "prefs.json"));
  EXPECT_EQ(PreferenceStore(storage(nested)).getInt("optionvalu"), 1);
}

TEST_F(PrefsStoreTest, UnwritableDirectoryReportsFailureOnceAndKeepsValues) {
  // A regular file where the directory should be fails for every user.
  writeText(root_ / "blocker", "");
  std::vector<fs::path> dirs = {root_ / "blocker" / "store"};
  // Root writes through permission bits, so a read-only directory only
  // fails for other users.
  const bool root = ::geteuid() == 0;
  if (!root) {
    fs::create_directories(root_ / "readonly");
    // Replaces the mode with read and search for the owner only, so the directory can be entered
    // but no file created in it.
    fs::permissions(root_ / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    dirs.push_back(root_ / "readonly");
  }
  for (const fs::path& dir : dirs) {
    SCOPED_TRACE(dir.string());
    Log::clear();
    {
      PreferenceStore store(storage(dir));
      store.setInt("levelMenuMo", 8);
      EXPECT_FALSE(store.flush());
      EXPECT_EQ(errorCount(), 1);
      EXPECT_EQ(store.getInt("levelMenuMo"), 8);
      EXPECT_FALSE(store.flush());
      // A failed flush leaves the store dirty, so the change stays pending for a later attempt.
      EXPECT_TRUE(store.dirty());
    }
    // Closing tries once more, without repeating the same error.
    EXPECT_EQ(errorCount(), 1);
  }
  // Without write permission TearDown could not delete anything inside this directory.
  if (!root) fs::permissions(root_ / "readonly", fs::perms::owner_all);
}

TEST_F(PrefsStoreTest, DefaultDirectoryFollowsTheEnvironment) {
  struct Env {
    const char* name;
    // Empty optional means the variable was unset, which differs from set to "" and must be
    // restored as such.
    std::optional<std::string> saved;
  };
  Env env[] = {{"SKIDPAD_PREFS_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
  for (Env& e : env) {
    // Copied into a string because the pointer from getenv may not survive the setenv calls below.
    if (const char* v = std::getenv(e.name)) e.saved = v;
  }
  struct Case {
    const char* prefsDir;
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  // The first variable wins and is used as it stands; the other two get a suffix. An empty first
  // variable counts as unset, and a relative XDG_DATA_HOME is passed over for HOME.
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
    // EXPECT rather than ASSERT, so a mismatch still reaches the restore below; the environment is
    // shared with later tests in this process.
    EXPECT_EQ(PosixStorage::defaultDirectory(), fs::path(c.expected));
  }
  for (const Env& e : env) put(e.name, e.saved ? e.saved->c_str() : nullptr);
}

}  // namespace
}  // namespace skidpad
