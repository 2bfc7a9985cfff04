// Advert objects of the advertising client: an interstitial advert (one per
// request, made by the service for a unit) and the rewarded video advert (one
// object shared by the whole game, which outlives scene loads). Each raises
// its events on the main thread between frames, in this order of kinds:
// loaded, failed to load, opening, (rewarded), closed, leaving the application.
// A load ends in exactly one of loaded or failed; an advert that has been shown
// no longer reports loaded.
#pragma once

#include "core/ads/ad_network.h"
#include "packages/ads/ad_event.h"

#include <memory>
#include <string>

namespace skidpad {

class AdService;

class AdObject : public std::enable_shared_from_this<AdObject> {
 public:
  enum class State { Idle, Loading, Loaded, Failed, Shown };

  AdObject(AdService& service, AdFormat format, std::string unitId);
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  AdFormat format() const { return format_; }
  // The unit of the latest load.
  const std::string& unitId() const { return unitId_; }
  State state() const { return state_; }
  // True once the latest load has finished and the advert has not been shown.
  bool isLoaded() const { return state_ == State::Loaded; }

  AdEvent<AdArgs> loaded;
  AdEvent<AdFailedToLoadArgs> failedToLoad;
  AdEvent<AdArgs> opening;
  AdEvent<AdArgs> closed;
  AdEvent<AdArgs> leavingApplication;

 protected:
  // Starts a load of `unitId` with `request`; a load still pending is dropped.
  void startLoad(const AdRequest& request, std::string unitId);
  // Shows the loaded advert; does nothing when it is not loaded.
  void startShow();
  virtual void raiseRewarded(const AdReward&) {}

 private:
  friend class AdService;
  // Whether a network event is for this object's current load or shown advert.
  bool acceptsEvent(const AdNetworkEvent& event) const;
  // Takes an event it accepts and raises the matching event.
  void deliver(const AdNetworkEvent& event);

  AdService& service_;
  AdFormat format_;
  std::string unitId_;
  State state_ = State::Idle;
  uint64_t loadTicket_ = 0;
  uint64_t shownTicket_ = 0;
};

class InterstitialAd : public AdObject {
 public:
  InterstitialAd(AdService& service, std::string unitId);
  void load(const AdRequest& request) { startLoad(request, unitId()); }
  void show() { startShow(); }
};

class RewardedVideoAd : public AdObject {
 public:
  explicit RewardedVideoAd(AdService& service);
  void load(const AdRequest& request, std::string unitId) { startLoad(request, std::move(unitId)); }
  void show() { startShow(); }

  // The viewer has watched far enough to earn the reward.
  AdEvent<AdReward> rewarded;

 private:
  void raiseRewarded(const AdReward& reward) override { rewarded.raise(*this, reward); }
};

// Short name of an advert format for logs and reports.
const char* adFormatName(AdFormat format);

}  // namespace skidpad
