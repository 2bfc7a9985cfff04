// AdNetwork: what the advertising client talks to. A network loads adverts
// for unit identifiers, shows loaded ones over the game and answers with
// events, which the client collects once per frame (poll) and delivers on the
// main thread. Each load is one ticket; a network answers a ticket's load
// with exactly one of loaded or failed, never at once but after its latency,
// so a client that re-requests on failure cannot spin.
#pragma once

#include "core/ads/ad_request.h"

#include <cstdint>
#include <string>
#include <vector>

namespace skidpad {

enum class AdFormat { Interstitial, RewardedVideo };

enum class AdEventKind { Loaded, FailedToLoad, Opening, Rewarded, Closed, LeavingApplication };

struct AdReward {
  std::string type;
  double amount = 0;
};

struct AdNetworkEvent {
  uint64_t ticket = 0;
  AdEventKind kind = AdEventKind::Loaded;
  std::string message;  // FailedToLoad: why
  AdReward reward;      // Rewarded: what was earned
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  // The app's identifier with the network; called before requests, possibly often.
  virtual void initialize(const std::string& appId) = 0;
  // Starts loading advert `ticket` (a number the client picked, never reused).
  virtual void load(uint64_t ticket, AdFormat format, const std::string& unitId, const AdRequest& request) = 0;
  // Shows the loaded advert `ticket` over the game; false when it cannot be
  // shown (not loaded, already shown, another advert on screen).
  virtual bool show(uint64_t ticket) = 0;
  // The client no longer listens to `ticket`: a pending load is dropped.
  virtual void release(uint64_t ticket) = 0;
  // Appends the events due by `now` (seconds of real run time), in order.
  virtual void poll(double now, std::vector<AdNetworkEvent>& out) = 0;
};

}  // namespace skidpad
