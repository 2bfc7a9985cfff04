// LocalAdNetwork: the advert network the game ships. It fills requests with
// house adverts (pictures of our own), after the load latency, as often as
// the fill rate says; in offline mode or on a network error it fails them
// after the same latency. A shown advert covers the screen (HouseAdScreen)
// until the viewer closes it. The fill and failure draws use their own seeded
// random numbers, so a run is the same every time.
#pragma once

#include "core/random.h"
#include "platform/ads/ad_answer_queue.h"
#include "platform/ads/ad_network_settings.h"
#include "platform/ads/house_ad_screen.h"

#include <functional>
#include <map>
#include <memory>

namespace skidpad {

class LocalAdNetwork : public AdNetwork {
 public:
  // `clock` gives the seconds of real run time, `screenSize` the screen in pixels.
  LocalAdNetwork(AdNetworkSettings settings, std::function<double()> clock, std::function<Vec2()> screenSize,
                 uint64_t seed);
  // Its screen reports back to it, so it stays where it was made.
  LocalAdNetwork(const LocalAdNetwork&) = delete;
  LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

  void initialize(const std::string& appId) override { appId_ = appId; }
  void load(uint64_t ticket, AdFormat format, const std::string& unitId, const AdRequest& request) override;
  bool show(uint64_t ticket) override;
  void release(uint64_t ticket) override;
  void poll(double now, std::vector<AdNetworkEvent>& out) override;

  // The full-screen advert, to be drawn over the game and take its pointer.
  const std::shared_ptr<HouseAdScreen>& screen() const { return screen_; }
  const AdNetworkSettings& settings() const { return settings_; }

 private:
  // Why a request fails, or an empty string when it fills.
  std::string failureOf();

  AdNetworkSettings settings_;
  std::function<double()> clock_;
  Random random_;
  std::string appId_;
  AdAnswerQueue answers_;
  // Filled requests waiting to be shown, with their format.
  std::map<uint64_t, AdFormat> filled_;
  // Requests that will fill, until their answer is out.
  std::map<uint64_t, AdFormat> pending_;
  std::shared_ptr<HouseAdScreen> screen_;
  std::size_t nextAdvert_ = 0;
};

}  // namespace skidpad
