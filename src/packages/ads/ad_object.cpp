// Advert objects: their load state and the events they raise.
#include "packages/ads/ad_object.h"

#include "packages/ads/ad_service.h"

namespace skidpad {

// Tracks an advert by two service tickets, one for its latest load and one for the advert last
// shown. Loading and showing go out through the service; network events come back through deliver,
// which drops those for a superseded ticket. A new load can therefore start while the earlier
// advert is still on screen.
AdObject::AdObject(AdService& service, AdFormat format, std::string unitId)
    : service_(service), format_(format), unitId_(std::move(unitId)) {}

void AdObject::startLoad(const AdRequest& request, std::string unitId) {
  // A ticket on screen is kept, since its reward or closing may still come.
  if (loadTicket_ && loadTicket_ != shownTicket_) service_.release(loadTicket_);
  unitId_ = std::move(unitId);
  state_ = State::Loading;
  loadTicket_ = service_.load(*this, request);
}

void AdObject::startShow() {
  if (!isLoaded() || !service_.show(loadTicket_)) return;
  state_ = State::Shown;
  shownTicket_ = loadTicket_;
}

bool AdObject::acceptsEvent(const AdNetworkEvent& e) const {
  // With ticket 3 on screen and 4 loading, a close for 3 passes while a late load result for 2 is
  // dropped.
  if (e.kind == AdEventKind::Loaded || e.kind == AdEventKind::FailedToLoad)
    return e.ticket == loadTicket_ && state_ == State::Loading;
  return e.ticket == shownTicket_;
}

void AdObject::deliver(const AdNetworkEvent& e) {
  if (!acceptsEvent(e)) return;
  switch (e.kind) {
    case AdEventKind::Loaded:
      // Set before the handlers run, so one of them can call show at once and find isLoaded true.
      state_ = State::Loaded;
      loaded.raise(*this, {});
      break;
    case AdEventKind::FailedToLoad:
      state_ = State::Failed;
      failedToLoad.raise(*this, {e.message});
      break;
    case AdEventKind::Opening: opening.raise(*this, {}); break;
    case AdEventKind::Rewarded: raiseRewarded(e.reward); break;
    case AdEventKind::Closed: closed.raise(*this, {}); break;
    case AdEventKind::LeavingApplication: leavingApplication.raise(*this, {}); break;
  }
}

InterstitialAd::InterstitialAd(AdService& service, std::string unitId)
    : AdObject(service, AdFormat::Interstitial, std::move(unitId)) {}

RewardedVideoAd::RewardedVideoAd(AdService& service) : AdObject(service, AdFormat::RewardedVideo, {}) {}

const char* adFormatName(AdFormat format) {
  return format == AdFormat::Interstitial ? "interstitial" : "rewarded video";
}

}  // namespace skidpad
