// HouseAdScreen: layout, countdowns and the viewer's presses.
#include "platform/ads/house_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace skidpad {
namespace {

// Runs one advert at a time: open() fills shown_, update() and pointer() act on it, and close()
// empties it, with each step reported through emit_. Time enters only through open() and update(),
// so drawing and presses judge the countdowns by the last time given. Drawing and hit tests share
// the same rectangle functions, which keeps what is seen and what can be pressed in step.
constexpr float kCloseSize = 56;
constexpr float kMargin = 24;
constexpr float kHeadline = 96;  // room under the picture for the headline
const Rgba kBackdrop{0.02f, 0.02f, 0.03f, 0.94f};
const Rgba kAccent{1.0f, 0.76f, 0.17f, 1};
const Rgba kMuted{0.8f, 0.84f, 0.9f, 1};

// Rounds up, so 2.1 seconds left reads "3" and "0" appears only once the time has run out;
// negative times count as 0.
std::string wholeSeconds(double s) { return std::to_string(static_cast<int>(std::ceil(std::max(0.0, s)))); }

}  // namespace

HouseAdScreen::HouseAdScreen(const AdNetworkSettings& settings, std::function<Vec2()> screenSize, Emit emit)
    : settings_(settings), screenSize_(std::move(screenSize)), emit_(std::move(emit)) {}

void HouseAdScreen::open(uint64_t ticket, AdFormat format, const HouseAdvert& advert, double now) {
  now_ = now;
  shown_ = Shown{ticket, format, advert, now};
  // Forgets a press begun on an earlier advert, so its release cannot act on this one.
  pressed_ = Pressed::None;
  emit_({ticket, AdEventKind::Opening, {}, {}});
}

void HouseAdScreen::update(double now) {
  now_ = now;
  if (!shown_) return;
  // The rewarded flag makes the reward fire once. It is granted before the viewer acts, so a
  // viewer who closes in the same update still gets Rewarded ahead of Closed.
  if (shown_->format == AdFormat::RewardedVideo && !shown_->rewarded && secondsShown() >= settings_.rewardedLength) {
    shown_->rewarded = true;
    emit_({shown_->ticket, AdEventKind::Rewarded, {}, settings_.reward});
  }
  switch (settings_.viewer.value_or(AdViewer::Person)) {
    case AdViewer::Person: break;
    case AdViewer::Watches:
      // A rewarded video has its close button from the start, so the button alone would let this
      // viewer leave early; the second test makes it wait for the reward.
      if (closeButtonShown() && (shown_->format == AdFormat::Interstitial || shown_->rewarded)) close(false);
      break;
    case AdViewer::Skips:
      if (closeButtonShown()) close(false);
      break;
    case AdViewer::Clicks: close(true); break;
  }
}

bool HouseAdScreen::closeButtonShown() const {
  if (!shown_) return false;
  return shown_->format == AdFormat::RewardedVideo || secondsShown() >= settings_.closeButtonDelay;
}

Rect HouseAdScreen::closeButtonRect() const {
  Vec2 s = screenSize_();
  return {s.x - kMargin - kCloseSize, kMargin, kCloseSize, kCloseSize};
}

Rect HouseAdScreen::advertRect() const {
  // A 16:9 picture as large as fits below the top bar, with the headline under it.
  Vec2 s = screenSize_();
  const float top = kMargin + kCloseSize + 8;
  // The smaller of the width and height limits wins. On 1280x720, top is 88, the width limit is
  // 1075 and the height limit is (720 - 88 - 96 - 24) * 16 / 9 = 910, giving a picture of about
  // 910x512. The floor of 16 keeps the size positive on tiny screens.
  float w = std::max(16.0f, std::min(s.x * 0.84f, (s.y - top - kHeadline - kMargin) * 16.0f / 9.0f));
  float h = w * 9.0f / 16.0f;
  return {(s.x - w) / 2, top, w, h};
}

// Needs an advert on screen. The ticket is copied out before the reset destroys it, and the state
// is cleared before emitting, so a receiver already finds the screen uncovered.
void HouseAdScreen::close(bool leavingApplication) {
  const uint64_t ticket = shown_->ticket;
  shown_.reset();
  pressed_ = Pressed::None;
  if (leavingApplication) emit_({ticket, AdEventKind::LeavingApplication, {}, {}});
  emit_({ticket, AdEventKind::Closed, {}, {}});
}

void HouseAdScreen::pointer(Vec3 position, bool down, bool up) {
  if (!shown_) return;
  if (down) {
    // A press on the corner before the button shows is recorded as None, so holding it until the
    // button appears does not close the advert. Down and up may arrive in one call, and then both
    // are handled.
    pressed_ = closeButtonShown() && closeButtonRect().contains(position) ? Pressed::Close
               : advertRect().contains(position)                          ? Pressed::Advert
                                                                          : Pressed::None;
  }
  if (!up) return;
  // A press counts where it was released over the thing it went down on.
  if (pressed_ == Pressed::Close && closeButtonRect().contains(position))
    close(false);
  else if (pressed_ == Pressed::Advert && advertRect().contains(position))
    close(true);
  pressed_ = Pressed::None;
}

void HouseAdScreen::draw(UiDrawList& out) const {
  if (!shown_) return;
  Vec2 s = screenSize_();
  out.fillRect({0, 0, s.x, s.y}, kBackdrop);
  const Rect ad = advertRect();
  if (shown_->advert.image.empty())
    out.fillRect(ad, {0.13f, 0.15f, 0.2f, 1});
  else
    out.image(ad, shown_->advert.image, Rgba::white());
  out.outlineRect(ad, {1, 1, 1, 0.25f});
  out.text({ad.x, ad.bottom() + 26, ad.width, 40}, shown_->advert.title, 34, Rgba::white(), TextAnchor::MiddleLeft);
  out.text({ad.x, ad.bottom() + 64, ad.width, 28}, shown_->advert.text, 20, kMuted, TextAnchor::MiddleLeft);

  out.fillRect({kMargin, kMargin, 96, 28}, {1, 1, 1, 0.15f}, 6);
  out.text({kMargin, kMargin, 96, 28}, "Advert", 16, kMuted, TextAnchor::MiddleCenter);

  const Rect closeRect = closeButtonRect();
  if (closeButtonShown()) {
    out.fillCircle(closeRect, {1, 1, 1, pressed_ == Pressed::Close ? 0.5f : 0.85f});
    out.text(closeRect, "X", 28, {0.05f, 0.05f, 0.06f, 1}, TextAnchor::MiddleCenter);
  } else {
    // Reached only by interstitials. The box extends 160 pixels left of the button's place, and
    // the right-aligned text ends where the button will appear.
    out.text({closeRect.x - 160, closeRect.y, 160 + closeRect.width, closeRect.height},
             "Close in " + wholeSeconds(settings_.closeButtonDelay - secondsShown()), 20, kMuted,
             TextAnchor::MiddleRight);
  }
  if (shown_->format != AdFormat::RewardedVideo) return;

  // The rewarded video's countdown and progress.
  const double left = settings_.rewardedLength - secondsShown();
  const std::string status = shown_->rewarded ? "Reward earned! Close the video to go on"
                                              : "Reward in " + wholeSeconds(left) + " s  (closing now gives no reward)";
  out.text({0, kMargin, s.x, kCloseSize}, status, 24, shown_->rewarded ? kAccent : Rgba::white(),
           TextAnchor::MiddleCenter);
  // A length of 0 would divide by zero, so it counts as a full bar; 4 seconds of 10 fill 0.4 of
  // the width.
  const float done = settings_.rewardedLength > 0
                         ? static_cast<float>(std::clamp(secondsShown() / settings_.rewardedLength, 0.0, 1.0))
                         : 1.0f;
  out.fillRect({ad.x, ad.bottom() + 8, ad.width, 8}, {1, 1, 1, 0.2f}, 4);
  out.fillRect({ad.x, ad.bottom() + 8, ad.width * done, 8}, kAccent, 4);
}

}  // namespace skidpad
