// Choosing and installing the advert network.
#include "platform/ads/ad_platform.h"

#include "core/render/screen.h"
#include "core/ui/ui_system.h"
#include "packages/ads/ad_service.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/null_ad_network.h"

#include <filesystem>

namespace skidpad {

// Works out a run's advert settings and builds the network they ask for: adSettingsFor supplies
// what installAds consumes. The clock and screen size are passed as callbacks that hold a
// reference to the engine, so the engine must outlive the network. The null network needs neither
// a viewer nor an overlay, so that branch returns early.
void installAds(Engine& engine, const AdNetworkSettings& settings) {
  auto clock = [&engine] { return engine.clock().unscaledTime; };
  AdService& service = AdService::of(engine);
  if (settings.network == "none") {
    service.setNetwork(std::make_unique<NullAdNetwork>(clock, settings.loadLatency));
    return;
  }
  auto screenSize = [&engine] {
    const Screen& s = Screen::of(engine);
    return Vec2(static_cast<float>(s.width), static_cast<float>(s.height));
  };
  AdNetworkSettings resolved = settings;
  if (!resolved.viewer) resolved.viewer = engine.config().headless ? AdViewer::Watches : AdViewer::Person;
  auto local = std::make_unique<LocalAdNetwork>(std::move(resolved), clock, screenSize, engine.config().seed);
  // The overlay is set before the move below, which leaves `local` null.
  UiSystem::of(engine).setOverlay(local->screen());
  service.setNetwork(std::move(local));
}

AdNetworkSettings adSettingsFor(const Engine& engine, const std::string& file, const std::vector<std::string>& overrides) {
  AdNetworkSettings settings;
  const std::string assetsFile = engine.config().assetsDir + "/ads.json";
  // Only the assets file is tested for existence; a named file goes straight to the loader.
  if (!file.empty())
    settings = loadAdNetworkSettings(file);
  else if (std::filesystem::exists(assetsFile))
    settings = loadAdNetworkSettings(assetsFile);
  for (const std::string& o : overrides) applyAdSetting(settings, o);
  return settings;
}

}  // namespace skidpad
