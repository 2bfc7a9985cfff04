// AdService: the advertising client. One per engine, made on first use and
// living as long as the engine, so it and its shared rewarded video object
// survive every scene load. It passes requests to the installed AdNetwork and,
// at the end of each frame, delivers the network's due events to the advert
// objects, on the main thread, between frames. Without a network, requests
// are recorded and never answered.
//
// Every request and delivered event is also told to the activity listeners
// (the headless run report lists them).
#pragma once

#include "core/ads/ad_network.h"
#include "core/engine/engine.h"
#include "packages/ads/ad_object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

struct AdActivity {
  int64_t frame = 0;
  // "request", "loaded", "failed", "opened", "rewarded", "closed", "left application"
  std::string event;
  AdFormat format = AdFormat::Interstitial;
  std::string unitId;
  std::string message;  // failed: the network's reason
};

class AdService : public EngineModule {
 public:
  explicit AdService(Engine& engine);
  ~AdService() override;

  // The engine's advertising client, added on first use.
  static AdService& of(Engine& engine);

  void setNetwork(std::unique_ptr<AdNetwork> network);
  AdNetwork* network() const { return network_.get(); }

  // Initialises the network with the app identifier; repeated calls are harmless.
  void initialize(std::string_view appId);
  const std::string& appId() const { return appId_; }
  // A new, independent interstitial advert object for `unitId`.
  std::shared_ptr<InterstitialAd> createInterstitial(std::string unitId);
  // The one rewarded video object of the game (the same on every call).
  RewardedVideoAd& rewardedVideo() { return *rewarded_; }

  using ActivityListener = std::function<void(const AdActivity&)>;
  void onActivity(ActivityListener listener) { listeners_.push_back(std::move(listener)); }

  void endFrame() override;

 private:
  friend class AdObject;
  uint64_t load(AdObject& ad, const AdRequest& request);
  bool show(uint64_t ticket);
  void release(uint64_t ticket);
  void record(const AdObject& ad, std::string event, std::string message = {});

  Engine& engine_;
  std::unique_ptr<AdNetwork> network_;
  std::string appId_;
  std::shared_ptr<RewardedVideoAd> rewarded_;
  // Who listens to each ticket still in play.
  std::map<uint64_t, std::weak_ptr<AdObject>> tickets_;
  uint64_t nextTicket_ = 1;
  std::vector<AdNetworkEvent> due_;
  std::vector<ActivityListener> listeners_;
};

}  // namespace skidpad
