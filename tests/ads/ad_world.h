// AdWorld: the navigation test build with the advert types and a local advert
// network on the engine's clock, for the advert component tests.
#pragma once

#include "ads/ad_types.h"
#include "navigation/navigation_world.h"
#include "packages/ads/ad_service.h"
#include "platform/ads/ad_platform.h"
#include "platform/ads/local_ad_network.h"

#include <string>
#include <vector>

namespace skidpad::test {

// Settings for tests: answers after half a second, a person as the viewer.
inline AdNetworkSettings testAdSettings(std::vector<std::string> overrides = {}) {
  AdNetworkSettings s;
  s.loadLatency = 0.5;
  s.closeButtonDelay = 1;
  s.rewardedLength = 2;
  s.viewer = AdViewer::Person;
  for (const std::string& o : overrides) applyAdSetting(s, o);
  return s;
}

class AdWorld : public NavigationWorld {
 public:
  explicit AdWorld(const std::string& start, AdNetworkSettings settings = testAdSettings())
      : NavigationWorld(start) {
    registerAdTypes(engine->types());
    installAds(*engine, settings);
    ads().onActivity([this](const AdActivity& a) { events.push_back(a.event); });
  }

  AdService& ads() { return AdService::of(*engine); }
  LocalAdNetwork& network() { return static_cast<LocalAdNetwork&>(*ads().network()); }
  HouseAdScreen& screen() { return *network().screen(); }
  bool advertOnScreen() { return screen().covering(); }
  // Presses and releases the mouse at a screen point over two frames.
  void click(Vec3 at) {
    engine->input().setPointer(at);
    engine->input().setPointerButton(0, true);
    frames(1);
    engine->input().setPointerButton(0, false);
    frames(1);
  }
  void clickClose() {
    Rect r = screen().closeButtonRect();
    click({r.x + r.width / 2, r.y + r.height / 2, 0});
  }
  int count(const std::string& event) const {
    int n = 0;
    for (const std::string& e : events) n += e == event;
    return n;
  }
  // Handlers attached to the shared rewarded video, over its events.
  std::size_t rewardedHandlers() {
    RewardedVideoAd& r = ads().rewardedVideo();
    return r.loaded.handlerCount() + r.failedToLoad.handlerCount() + r.opening.handlerCount() +
           r.rewarded.handlerCount() + r.closed.handlerCount() + r.leavingApplication.handlerCount();
  }

  std::vector<std::string> events;
};

// A start scene with one component of `type` on "Ad" and a button on "Button"
// bound to its `operation`.
inline std::string adScene(const std::string& type, const std::string& operation = "") {
  std::string button;
  if (!operation.empty())
    button = R"(, {"name": "Button", "components": [{"type": "UiButton", "x": 10, "y": 300, "width": 100, "height": 60,
        "onClick": [{"object": "Ad", "component": ")" + type + R"(", "operation": ")" + operation + R"("}]}]})";
  return R"({"objects": [{"name": "Ad", "components": [{"type": ")" + type + R"("}]})" + button + "]}";
}

}  // namespace skidpad::test
