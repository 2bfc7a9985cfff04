// AdNetworkSettings: how the game's advert network behaves, so every advert
// path can be played and tested: which network, how long a request takes,
// how often it fills or fails, offline mode, the house adverts it shows, and
// an optional scripted viewer for headless runs. Read from a JSON settings
// file (assets/ads.json) and from KEY=VALUE overrides on the command line.
#pragma once

#include "core/ads/ad_network.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace skidpad {

// A settings file or override that does not fit; the message says where and why.
class AdSettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One house advert: a picture of our own with its headline.
struct HouseAdvert {
  std::string image;  // texture path in the assets
  std::string title;
  std::string text;
};

// What a scripted viewer does with an advert on screen (headless runs).
enum class AdViewer {
  Person,   // nobody scripted: a player closes it
  Watches,  // closes it once allowed; watches a rewarded video to its reward first
  Skips,    // closes it as soon as allowed; a rewarded video before its reward
  Clicks,   // follows the advert out of the game, which closes it
};

struct AdNetworkSettings {
  // "local": the house adverts; "none": the null network, where every request fails.
  std::string network = "local";
  // Seconds of real time before a request is answered, loaded or failed.
  double loadLatency = 1.0;
  // Share of requests that get an advert, 0..1 (the rest fail with "No fill").
  double fillRate = 1.0;
  // Share of requests that fail with a network error, 0..1.
  double failureRate = 0.0;
  // Every request fails after the latency with "Offline".
  bool offline = false;
  // Seconds an interstitial stays up before its close button shows.
  double closeButtonDelay = 3.0;
  // Seconds a rewarded video plays before it grants the reward.
  double rewardedLength = 10.0;
  AdReward reward{"level", 1};
  // Unset: a person in a window; in a headless run, where nobody could close
  // an advert, a viewer who watches it and closes it once allowed.
  std::optional<AdViewer> viewer;
  std::vector<HouseAdvert> house;
};

// Reads a settings file; a key it does not name keeps its default.
AdNetworkSettings loadAdNetworkSettings(const std::string& path);
// Applies one "KEY=VALUE" override (network, loadLatency, fillRate,
// failureRate, offline, closeButtonDelay, rewardedLength, viewer).
void applyAdSetting(AdNetworkSettings& settings, std::string_view keyValue);

}  // namespace skidpad
