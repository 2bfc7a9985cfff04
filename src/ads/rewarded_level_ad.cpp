// RewardedLevelAd: request on demand, show when loaded, a level for the reward.
#include "ads/rewarded_level_ad.h"

#include "core/registry/type_registry.h"
#include "navigation/loading_screen_request.h"
#include "packages/ads/ad_field_codecs.h"
#include "packages/ads/ad_service.h"

namespace skidpad {

// Carries the shared rewarded video through its events: RequestRewardAd starts the load and
// attaches three handlers, the loaded event leads to ShowRewardAd, the rewarded event to the level
// change, and the closed event takes all three handlers off. This method has to run first, because
// it sets the unit id and the adReward pointer that the other methods test for null.
void RewardedLevelAd::beforeFirstFrame() {
  idApp = adAppId();
  idReward = rewardedVideoUnitId();
  AdService& service = AdService::of(engine());
  adReward = &service.rewardedVideo();
  service.initialize(idApp);
}

void RewardedLevelAd::RequestRewardAd() {
  if (!adReward) return;  // pressed before the first frame: nothing set up yet
  AdRequest request = AdRequestBuild();
  adReward->load(request, idReward);
  adReward->loaded.attach(*this, &RewardedLevelAd::HandleOnRewardedAdLoaded);
  adReward->rewarded.attach(*this, &RewardedLevelAd::HandleOnAdRewarded);
  adReward->closed.attach(*this, &RewardedLevelAd::HandleOnRewardedAdClosed);
}

void RewardedLevelAd::ShowRewardAd() {
  if (adReward && adReward->isLoaded()) adReward->show();
}

void RewardedLevelAd::HandleOnRewardedAdLoaded(AdObject&, const AdArgs&) { ShowRewardAd(); }

// The level change hangs on the reward and not on the closing, so a video closed without a reward
// leaves the player in the current scene.
void RewardedLevelAd::HandleOnAdRewarded(AdObject&, const AdReward&) { loadThroughLoadingScreen(engine(), NewLevel); }

void RewardedLevelAd::HandleOnRewardedAdClosed(AdObject&, const AdArgs&) { detachHandlers(); }

void RewardedLevelAd::onDestroy() { detachHandlers(); }

void RewardedLevelAd::detachHandlers() {
  // Null when the component is destroyed before its first frame; nothing can have been attached
  // then, since RequestRewardAd returns early on the same test.
  if (!adReward) return;
  adReward->loaded.detach(*this, &RewardedLevelAd::HandleOnRewardedAdLoaded);
  adReward->rewarded.detach(*this, &RewardedLevelAd::HandleOnAdRewarded);
  adReward->closed.detach(*this, &RewardedLevelAd::HandleOnRewardedAdClosed);
}

void RewardedLevelAd::describe(TypeBuilder<RewardedLevelAd>& b) {
  b.field("NewLevel", &RewardedLevelAd::NewLevel);
  b.state("adReward", &RewardedLevelAd::adReward);
  b.state("idApp", &RewardedLevelAd::idApp);
  b.state("idReward", &RewardedLevelAd::idReward);
  b.operation("RequestRewardAd", &RewardedLevelAd::RequestRewardAd);
  b.operation("ShowRewardAd", &RewardedLevelAd::ShowRewardAd);
}

}  // namespace skidpad
