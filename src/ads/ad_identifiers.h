// The advertising identifiers of this build: one app identifier for the whole
// game, one unit for the interstitial adverts, one for the rewarded video.
// They are build settings (CMake cache variables SKIDPAD_AD_APP_ID,
// SKIDPAD_AD_INTERSTITIAL_UNIT, SKIDPAD_AD_REWARDED_UNIT).
#pragma once

#include <string>

namespace skidpad {

const std::string& adAppId();
const std::string& interstitialUnitId();
const std::string& rewardedVideoUnitId();

}  // namespace skidpad
