// The advert network of a run: the local house-ad network or the null
// network, as the settings say, plugged into the engine's advertising client.
#pragma once

#include "core/engine/engine.h"
#include "platform/ads/ad_network_settings.h"

namespace skidpad {

// Gives the engine's AdService the network `settings` names; a local network
// also becomes the UI's full-screen overlay. Without a viewer in the settings,
// a headless engine gets one who closes each advert once allowed.
void installAds(Engine& engine, const AdNetworkSettings& settings);

// The settings of a run: `file` (or, when empty, the assets' ads.json if
// there is one, else the defaults), then each KEY=VALUE override in turn.
// Throws AdSettingsError.
AdNetworkSettings adSettingsFor(const Engine& engine, const std::string& file, const std::vector<std::string>& overrides);

}  // namespace skidpad
