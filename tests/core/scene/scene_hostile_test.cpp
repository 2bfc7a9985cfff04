// Hostile scene, prefab and build-list files: each ends in a located error
// (file and line) with the running scene kept, never in a crash or a hang.
#include "support/probe.h"

#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "core/serial/located_json.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace skidpad::test {
namespace {

namespace fs = std::filesystem;

// Writes hostile files to a directory, runs an engine on it and checks what the loader reports.
// The build list has to be loaded before a scene can be loaded by name. A bad scene makes loadNow
// return false and log the reason, whereas a bad build list throws a JsonError. The text for deep
// nesting is built in loops, so making it needs no deep recursion here.
std::string nestedChildren(int levels) {
  std::string text = "{\"objects\": [";
  // Each level opens an object and an array. 200 levels thus nest 402 deep with the outer pair,
  // under the JSON limit of 512, and meet the limit of 128 nested objects instead; 40,000 levels
  // already fail at the JSON limit.
  for (int i = 0; i < levels; ++i) text += "{\"name\": \"n\", \"children\": [";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text + "]}";
}

struct HostileCase {
  const char* what;
  std::string scene;
  std::string message;  // expected after "scenes/bad.json"
  // Makes what plain text cannot: a link, a FIFO or a huge file. It runs once the tree is written
  // and before the engine starts, and stays empty for most cases.
  std::function<void(const fs::path& dir)> prepare = {};
};

TEST(SceneHostileTest, HostileFilesEndInALocatedErrorAndKeepTheRunningScene) {
  // 300 characters exceed the 255-byte file name limit usual on Linux, so opening the file fails
  // differently from a missing one, yet the message must still be "no prefab".
  const std::string longName(300, 'p');
  const std::vector<HostileCase> cases = {
      {"a repeated key", "{\"objects\": [\n{\"name\": \"A\", \"name\": \"B\"}]}", ":2: repeated key \"name\""},
      {"a repeated key before an error", "{\"objects\": [{\"a\":[[1]],\n\"a\":[]}]}", ":2: repeated key \"a\""},
      {"a number beyond a double", "{\"objects\": [{\"name\": \"A\",\n \"position\": [1e400, 0, 0]}]}",
       ":2: bad JSON: number overflow"},
      {"40,000 levels of children", nestedChildren(40000), ":1: nested deeper than 512 levels"},
      {"200 levels of children", nestedChildren(200), ":1: objects nest more than 128 levels deep"},
      {"a position beyond a float", "{\"objects\": [{\"name\": \"A\",\n \"position\": [1e39, 0, 0]}]}",
       ":2: \"position\" is too large for a float"},
      {"a position far out", "{\"objects\": [{\"name\": \"A\",\n \"position\": [0, 1e30, 0]}]}",
       ":2: \"position\" lies beyond"},
      {"a rotation beyond a float", "{\"objects\": [{\"name\": \"A\",\n \"rotation\": [0, 0, 1e39]}]}",
       ":2: \"rotation\" is too large for a float"},
      {"a quaternion of zero", "{\"objects\": [{\"name\": \"A\",\n \"rotation\": [0, 0, 0, 0]}]}",
       ":2: \"rotation\" quaternion has no direction"},
      {"a scale of zero", "{\"objects\": [{\"name\": \"A\",\n \"scale\": [1, 0, 1]}]}",
       ":2: \"scale\" cannot be zero"},
      {"a field beyond a float",
       "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"Probe\",\n \"offset\": [0, -1e39, 0]}]}]}",
       ":2: \"offset\" of Probe is too large for a float"},
      {"a prefab name too long", "{\"objects\": [\n{\"prefab\": \"" + longName + "\"}]}",
       ":2: no prefab \"" + longName + "\""},
      {"a prefab that is a link loop", "{\"objects\": [\n{\"prefab\": \"loop\"}]}", ":2: no prefab \"loop\"",
       [](const fs::path& dir) { fs::create_symlink(dir / "prefabs/loop.json", dir / "prefabs/loop.json"); }},
      {"a scene that is a FIFO", "", ":1: cannot read the file: not a regular file",
       [](const fs::path& dir) {
         // mkfifo fails on a path that exists, so the written file goes first. Opening a FIFO to
         // read normally blocks until a writer comes, which is why the loader has to look at the
         // file type rather than just open it.
         fs::remove(dir / "scenes/bad.json");
         ASSERT_EQ(::mkfifo((dir / "scenes/bad.json").c_str(), 0644), 0);
       }},
      {"a scene above the size cap", "", ":1: cannot read the file: larger than 64 MB",
       [](const fs::path& dir) { fs::resize_file(dir / "scenes/bad.json", LocatedJson::kMaxFileBytes + 1); }},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The keep prefab is there so that the prefabs directory exists when the link loop is made in
    // it.
    const std::string dir = writeTree({{"build.json", R"({"scenes": [{"name": "Good", "file": "scenes/good.json"},
                                                        {"name": "Bad", "file": "scenes/bad.json"}]})"},
                                       {"scenes/good.json", R"({"objects": [{"name": "Car"}]})"},
                                       {"scenes/bad.json", c.scene},
                                       {"prefabs/keep.json", "{}"}});
    if (c.prepare) c.prepare(dir);
    TestEngine e(dir);
    e->scenes().loadBuildList();
    // A good scene has to be running first, or there would be nothing to keep. The log is cleared
    // after it, so the last line can only come from the bad load.
    ASSERT_TRUE(e->scenes().loadNow("Good"));
    Log::clear();
    EXPECT_FALSE(e->scenes().loadNow("Bad"));
    ASSERT_FALSE(Log::lines().empty());
    const std::string& text = Log::lines().back().text;
    EXPECT_NE(text.find("scenes/bad.json" + c.message), std::string::npos) << text;
    EXPECT_NE(e->find("Car"), nullptr);
  }
}

// Eleven small prefabs that each hold the next four times would make 1.4
// million objects; the scene's object limit stops the load first.
TEST(SceneHostileTest, PrefabFanOutStopsAtTheObjectLimit) {
  std::vector<std::pair<std::string, std::string>> files = {
      {"build.json", R"({"scenes": [{"name": "Fan", "file": "scenes/fan.json"}]})"},
      {"scenes/fan.json", "{\"objects\": [\n{\"prefab\": \"p0\"}]}"}};
  // The chain is just 11 prefabs deep, far below the 128 nested objects allowed, so the object
  // count is the limit that stops it. The count would be 1 + 4 + 16 and so on up to 4^10, which is
  // 1,398,101.
  for (int i = 0; i < 11; ++i) {
    const std::string next = "{\"prefab\": \"p" + std::to_string(i + 1) + "\"}";
    // The last prefab, p10, is an empty object, which ends the chain; the name p11 built for it
    // goes unused.
    files.emplace_back("prefabs/p" + std::to_string(i) + ".json",
                       i == 10 ? "{}" : "{\"children\": [" + next + "," + next + "," + next + "," + next + "]}");
  }
  TestEngine e(writeTree(files));
  e->scenes().loadBuildList();
  Log::clear();
  EXPECT_FALSE(e->scenes().loadNow("Fan"));
  ASSERT_FALSE(Log::lines().empty());
  EXPECT_NE(Log::lines().back().text.find("the scene has more than 200000 objects"), std::string::npos)
      << Log::lines().back().text;
}

TEST(SceneHostileTest, LinesOfValuesDeepInAFileAreExact) {
  const std::string text = "{\"a\": [1,\n 2, {\"b\": [\n\n {\"c\": 3}, \"x\"]},\n [4]],\n \"d\": {\"e\": 5}}";
  const LocatedJson doc = parseLocatedJson(text, "t.json");
  EXPECT_EQ(doc.line(doc.value["a"][0]), 1);
  EXPECT_EQ(doc.line(doc.value["a"][2]["b"][0]["c"]), 4);
  EXPECT_EQ(doc.line(doc.value["a"][2]["b"][1]), 4);
  EXPECT_EQ(doc.line(doc.value["a"][3]), 5);
  EXPECT_EQ(doc.line(doc.value["d"]["e"]), 6);
  // A value that is not part of the document has no line of its own and gets 1.
  const nlohmann::json elsewhere = 1;
  EXPECT_EQ(doc.line(elsewhere), 1);
}

TEST(SceneHostileTest, BrokenBuildListsGiveLocatedErrors) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"{\"scenes\": [],\n \"scenes\": []}", "build.json:2: repeated key \"scenes\""},
      {"{\"scenes\": [{\"name\": \"A\", \"file\": \"a\",\n \"x\": 1e999}]}", "build.json:2: bad JSON: number overflow"},
  };
  for (const Case& c : cases) {
    TestEngine e(writeTree({{"build.json", c.text}}));
    try {
      e->scenes().loadBuildList();
      // loadBuildList has to throw; coming back normally is the failure.
      ADD_FAILURE() << c.text;
    } catch (const JsonError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace skidpad::test
