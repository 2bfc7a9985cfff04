// OpeningInterstitial: the interstitial advert a scene shows when it opens
// (MyA1, MyA1LL, MyA2LL: one class registered under each name; the members
// are identical, so a row holds only the name). Before the
// first frame it initialises the advertising service, requests an interstitial
// and shows it the moment it has loaded; a failed request is replaced at once
// by a new one (the network answers only after its latency, so this never
// spins). Its handlers are attached while it is enabled.
#pragma once

#include "ads/ad_identifiers.h"
#include "core/object/component.h"
#include "packages/ads/ad_object.h"

#include <array>
#include <memory>
#include <string>

namespace skidpad {

class OpeningInterstitial : public Component {
 public:
  struct Row {
    const char* type;
  };

  // Shows the advert if it has loaded; otherwise does nothing.
  void ShowInterstitial();

  void HandleOnAdLoaded(AdObject& sender, const AdArgs& args);
  void HandleOnAdFailedToLoad(AdObject& sender, const AdFailedToLoadArgs& args);
  void HandleOnAdOpened(AdObject& sender, const AdArgs& args);
  void HandleOnAdClosed(AdObject& sender, const AdArgs& args);
  void HandleOnAdLeavingApplication(AdObject& sender, const AdArgs& args);

  void onEnable() override;
  void beforeFirstFrame() override;
  void onDisable() override;

  static void describe(TypeBuilder<OpeningInterstitial>& b);

 private:
  void RequestInterstitial();
  void HandleInterstitialADEvents(bool subscribe);

  std::string APP_ID = adAppId();
  std::shared_ptr<InterstitialAd> interstitialAd;
};

inline constexpr std::array<OpeningInterstitial::Row, 3> kOpeningInterstitials{{{"MyA1"}, {"MyA1LL"}, {"MyA2LL"}}};

}  // namespace skidpad
