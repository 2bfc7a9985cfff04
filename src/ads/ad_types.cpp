// Registration of the advert component types, each member under its own name.
#include "ads/ad_types.h"

#include "ads/opening_interstitial.h"
#include "ads/rewarded_level_ad.h"
#include "core/registry/type_registry.h"

namespace skidpad {

void registerAdTypes(TypeRegistry& registry) {
  constexpr auto byType = [](const auto& row) { return row.type; };
  addFamily<OpeningInterstitial>(registry, kOpeningInterstitials, byType);
  addFamily<RewardedLevelAd>(registry, kRewardedLevelAds, byType);
}

}  // namespace skidpad
