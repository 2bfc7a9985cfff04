// Small scenes for the level-rule tests: an engine with the level, UI and
// animation types registered and a build list of the given scenes, first
// scene at build index 0.
#pragma once

#include "core/animation/animation_module.h"
#include "core/engine/engine.h"
#include "core/log.h"
#include "core/scene/scene_manager.h"
#include "core/ui/ui_types.h"
#include "level/level_types.h"
#include "level/sum_pause2.h"
#include "support/probe.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace skidpad::test {

struct LevelScenes {
  // Scenes by name with their objects' JSON (the inside of "objects": [...]).
  explicit LevelScenes(const std::vector<std::pair<std::string, std::string>>& scenes) {
    std::string build = R"({"scenes": [)";
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
      const std::string file = "scenes/s" + std::to_string(i) + ".json";
      build += (i ? ", " : "") + std::string(R"({"name": ")") + scenes[i].first + R"(", "file": ")" + file + "\"}";
      files.emplace_back(file, R"({"objects": [)" + scenes[i].second + "]}");
    }
    files.emplace_back("build.json", build + "]}");
    engine = std::make_unique<TestEngine>(writeTree(files));
    registerLevelTypes(e().types());
    registerUiTypes(e().types());
    registerAnimationTypes(e().types());
    installAnimation(e());
    e().scenes().loadBuildList();
    e().scenes().onSceneEntered([this](const Scene&) { ++scenesEntered; });
    // Class-wide pause state is process-wide: every test starts running.
    SumPause2::setStatus(e(), false);
    Log::clear();
  }

  Engine& e() { return **engine; }
  void load(const std::string& name) { ASSERT_TRUE(e().scenes().loadNow(name)) << lastLog(); }
  void run(int frames, float dt) {
    for (int i = 0; i < frames; ++i) e().runFrame(dt);
  }
  // An object of the active scene by path, active or not; throws (failing the test) when missing.
  Object& find(const std::string& path) {
    Object* o = e().scenes().activeScene()->find(path);
    if (!o) throw std::runtime_error("no object \"" + path + "\"");
    return *o;
  }
  static std::string lastLog() { return Log::lines().empty() ? "" : Log::lines().back().text; }

  std::unique_ptr<TestEngine> engine;
  int scenesEntered = 0;
};

}  // namespace skidpad::test
