// The identifiers come from the build (see src/CMakeLists.txt).
#include "ads/ad_identifiers.h"

namespace skidpad {

const std::string& adAppId() {
  static const std::string id = SKIDPAD_AD_APP_ID;
  return id;
}

const std::string& interstitialUnitId() {
  static const std::string id = SKIDPAD_AD_INTERSTITIAL_UNIT;
  return id;
}

const std::string& rewardedVideoUnitId() {
  static const std::string id = SKIDPAD_AD_REWARDED_UNIT;
  return id;
}

}  // namespace skidpad
