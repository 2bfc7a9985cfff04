// RewardedLevelAd: a rewarded video that opens a level (MyA2, MyA3, MyA4: one
// class registered under each name with its row; the members differ only in
// the default of `NewLevel`, which the row gives when the component is made). A UI
// button calls RequestRewardAd(); the video is shown as soon as it has loaded,
// and the reward loads `NewLevel` through the loading screen. The rewarded
// video object is shared by the whole game and outlives the scene, so the
// handlers come off it when the video closes and when the component goes.
#pragma once

#include "ads/ad_identifiers.h"
#include "core/object/component.h"
#include "packages/ads/ad_object.h"

#include <array>
#include <string>

namespace skidpad {

class RewardedLevelAd : public Component {
 public:
  struct Row {
    const char* type;
    const char* newLevel;
  };

  explicit RewardedLevelAd(const Row& row) : NewLevel(row.newLevel) {}

  // Scene loaded when the reward is granted.
  std::string NewLevel;

  // Loads the shared rewarded video and attaches the three handlers.
  void RequestRewardAd();
  // Shows the video if it has loaded; otherwise does nothing.
  void ShowRewardAd();

  void HandleOnRewardedAdLoaded(AdObject& sender, const AdArgs& args);
  void HandleOnAdRewarded(AdObject& sender, const AdReward& args);
  void HandleOnRewardedAdClosed(AdObject& sender, const AdArgs& args);

  void beforeFirstFrame() override;
  void onDestroy() override;

  static void describe(TypeBuilder<RewardedLevelAd>& b);

 private:
  AdRequest AdRequestBuild() const { return AdRequest{}; }
  void detachHandlers();

  RewardedVideoAd* adReward = nullptr;
  std::string idApp;
  std::string idReward;
};

inline constexpr std::array<RewardedLevelAd::Row, 3> kRewardedLevelAds{{
    {"MyA2", "9"},
    {"MyA3", "9TV"},
    {"MyA4", "9"},
}};

}  // namespace skidpad
