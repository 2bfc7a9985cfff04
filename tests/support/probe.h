// Probe: a test component that records every engine call it receives, so
// tests can check the order of the frame.
#pragma once

#include "core/engine/engine.h"
#include "core/registry/type_registry.h"

#include <string>
#include <vector>

namespace skidpad::test {

// Calls as "NAME:hook", in the order they happened, across all probes.
std::vector<std::string>& probeCalls();

class Probe : public Component {
 public:
  std::string label = "probe";
  float speed = 1;
  int count = 0;
  bool flag = false;
  Vec3 offset;
  Ref<Object> target;
  Ref<Probe> peer;
  std::vector<Ref<Object>> items;

  static void describe(TypeBuilder<Probe>& b);
  struct Shared {
    int total = 0;
  };

  void onCreate() override { note("create"); }
  void onEnable() override { note("enable"); }
  void beforeFirstFrame() override { note("start"); }
  void onPhysicsStep() override { note("physics"); }
  void onTriggerEnter(Collider&) override { note("enter"); }
  void onTriggerExit(Collider&) override { note("exit"); }
  void onFrame() override { note("frame"); }
  void onIkPass(int) override { note("ik"); }
  void afterFrame() override { note("after"); }
  void onGui() override { note("gui"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void bump() { ++count; }
  std::string checkSettings() const { return count < 0 ? "count must not be negative" : ""; }
  void setLabel(std::string s) { label = std::move(s); }

 private:
  void note(const char* hook) { probeCalls().push_back(label + ":" + hook); }
  float secret = 7;
};

// An engine for tests: no platform modules, the probe registered, preferences
// in memory, and an assets directory of fixtures.
struct TestEngine {
  explicit TestEngine(std::string assetsDir = "");
  std::unique_ptr<Engine> engine;
  Engine* operator->() { return engine.get(); }
  Engine& operator*() { return *engine; }
};

// Writes files under a fresh temporary directory and returns its path.
std::string writeTree(const std::vector<std::pair<std::string, std::string>>& files);

}  // namespace skidpad::test
