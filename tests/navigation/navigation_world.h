// NavigationWorld: a small build for the level-navigation tests. Every scene
// the navigation components name is listed (most of them empty); the test
// gives the scene it starts in and, if it needs one, the loading scene. The
// engine keeps its preference directory, so a second world can share it.
#pragma once

#include "core/engine/engine.h"
#include "core/audio/audio_system.h"
#include "core/audio/audio_types.h"
#include "core/render/screen.h"
#include "core/ui/ui_system.h"
#include "core/ui/ui_types.h"
#include "navigation/button_settings.h"
#include "navigation/navigation_types.h"
#include "packages/loading/loading_screen.h"
#include "platform/prefs/posix_storage.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace skidpad::test {

// A loading scene with a bar that fills exactly over 0..100.
inline const char* kLoadScreenWithBar = R"({"objects": [
  {"name": "Bar", "components": [{"type": "UiSlider", "maxValue": 100}, {"type": "ProgressBar"}]}]})";

class NavigationWorld {
 public:
  explicit NavigationWorld(const std::string& start, const std::string& loadScreen = kLoadScreenWithBar,
                           std::string prefsDir = writeTree({}))
      : prefsDir(std::move(prefsDir)) {
    const std::vector<std::string> names = {
        "Start", "LoadScreen", "levelMenuMo", "levelMenuB", "Win", "Button1", "OK", "OK1", "Game Over",
        "9TV", "13TV", "14TV", "16TV", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
        "13", "14", "15", "16"};
    std::string build = R"({"scenes": [)";
    for (std::size_t i = 0; i < names.size(); ++i) {
      std::string file = names[i] == "Start" ? "start" : names[i] == "LoadScreen" ? "load" : "empty";
      build += (i ? ", " : "") + std::string(R"({"name": ")") + names[i] + R"(", "file": "scenes/)" + file + R"(.json"})";
    }
    build += "]}";
    dir = writeTree({{"build.json", build},
                     {"scenes/start.json", start},
                     {"scenes/load.json", loadScreen},
                     {"scenes/empty.json", R"({"objects": []})"}});
    EngineConfig config;
    config.assetsDir = dir;
    config.prefsStorage = std::make_shared<PosixStorage>(this->prefsDir);
    engine = std::make_unique<Engine>(config);
    registerUiTypes(engine->types());
    registerAudioTypes(engine->types());
    registerNavigationTypes(engine->types());
    engine->scenes().loadBuildList();
    // The engine adds its services on first use; make them before the first
    // frame, so none is added while the engine walks its module list.
    UiSystem::of(*engine);
    AudioSystem::of(*engine);
    Screen::of(*engine);
    LoadingScreen::of(*engine);
    engine->scenes().onSceneEntered([this](const Scene& s) { entered.push_back(s.name()); });
  }

  Engine& operator*() { return *engine; }
  Engine* operator->() { return engine.get(); }

  // Opens the start scene at once.
  void open() { ASSERT_TRUE(engine->scenes().loadNow("Start")); }

  std::string active() const {
    Scene* s = engine->scenes().activeScene();
    return s ? s->name() : std::string();
  }
  LoadingScreen& service() { return LoadingScreen::of(*engine); }

  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine->runFrame(dt);
  }
  // Runs frames until `done` holds, giving the loading worker time between
  // them; false if it never does within a generous number of frames.
  bool runUntil(const std::function<bool()>& done, float dt = 0.1f) {
    for (int i = 0; i < 20000; ++i) {
      if (done()) return true;
      engine->runFrame(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }
  bool runUntilScene(const std::string& name) {
    return runUntil([&] { return active() == name && !service().loading(); });
  }

  // The component of the registered type `type` on the object at `path`.
  Component* component(const std::string& path, const std::string& type) {
    Object* o = engine->find(path);
    return o ? o->getComponent(type) : nullptr;
  }
  // Calls a public operation of that component as a UI button would.
  void call(const std::string& path, const std::string& type, const std::string& operation, OperationArg arg = {}) {
    Component* c = component(path, type);
    ASSERT_NE(c, nullptr) << path << " has no " << type;
    const OperationInfo* op = c->type()->operation(operation);
    ASSERT_NE(op, nullptr) << type << " has no " << operation;
    op->call(*c, arg);
  }

  std::string dir;
  std::string prefsDir;
  std::unique_ptr<Engine> engine;
  std::vector<std::string> entered;
};

}  // namespace skidpad::test
