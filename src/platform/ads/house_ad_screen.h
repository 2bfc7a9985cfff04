// HouseAdScreen: the full-screen house advert of the local network, drawn over
// the game. An interstitial shows its close button after a few seconds; a
// rewarded video counts down to its reward and can be closed early without it.
// Pressing the picture follows the advert out of the game, which closes it.
// All timing is in real seconds (the game's pause does not stop an advert).
// A scripted viewer (AdViewer) can close or click it in headless runs.
#pragma once

#include "core/ads/ad_network.h"
#include "core/render/vec2.h"
#include "core/ui/rect.h"
#include "core/ui/screen_overlay.h"
#include "platform/ads/ad_network_settings.h"

#include <functional>
#include <optional>

namespace skidpad {

class HouseAdScreen : public ScreenOverlay {
 public:
  using Emit = std::function<void(AdNetworkEvent)>;
  // `screenSize` gives the screen in pixels; `emit` takes the viewer's events.
  HouseAdScreen(const AdNetworkSettings& settings, std::function<Vec2()> screenSize, Emit emit);

  // Puts advert `ticket` on the screen at `now` and emits its opening.
  void open(uint64_t ticket, AdFormat format, const HouseAdvert& advert, double now);
  // Moves time on: the reward falls due, a scripted viewer acts.
  void update(double now);

  bool covering() const override { return shown_.has_value(); }
  void draw(UiDrawList& out) const override;
  void pointer(Vec3 position, bool down, bool up) override;

  // Layout on the current screen.
  Rect closeButtonRect() const;
  Rect advertRect() const;
  bool closeButtonShown() const;

 private:
  struct Shown {
    uint64_t ticket;
    AdFormat format;
    HouseAdvert advert;
    double openedAt;
    bool rewarded = false;
  };
  enum class Pressed { None, Close, Advert };

  void close(bool leavingApplication);
  double secondsShown() const { return shown_ ? now_ - shown_->openedAt : 0; }

  const AdNetworkSettings& settings_;
  std::function<Vec2()> screenSize_;
  Emit emit_;
  std::optional<Shown> shown_;
  Pressed pressed_ = Pressed::None;
  double now_ = 0;
};

}  // namespace skidpad
