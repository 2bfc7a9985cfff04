// OpeningInterstitial: request, show at once when loaded, re-request on failure.
#include "ads/opening_interstitial.h"

#include "core/log.h"
#include "core/registry/type_registry.h"
#include "packages/ads/ad_field_codecs.h"
#include "packages/ads/ad_service.h"

namespace skidpad {

// Takes one interstitial from request to display through the advert's own events: the first frame
// initialises the service and makes the request, the loaded handler shows the advert, and the
// failure handler makes a new request. The methods share interstitialAd, which is null until the
// first request, so an enable before then attaches nothing and RequestInterstitial has to attach
// the handlers itself. The handlers for opening, closing and leaving only log.
void OpeningInterstitial::onEnable() { HandleInterstitialADEvents(true); }

void OpeningInterstitial::onDisable() { HandleInterstitialADEvents(false); }

void OpeningInterstitial::beforeFirstFrame() {
  AdService::of(engine()).initialize(APP_ID);
  RequestInterstitial();
}

void OpeningInterstitial::RequestInterstitial() {
  // The previous advert, if any, is simply released.
  interstitialAd = AdService::of(engine()).createInterstitial(interstitialUnitId());
  // The advert just created carries none of this component's handlers, and an already enabled
  // component gets no further onEnable for it. They go on before load() so that no event of this
  // request is missed. A disabled component leaves them to its next onEnable.
  if (isActiveAndEnabled()) HandleInterstitialADEvents(true);
  interstitialAd->load(AdRequest{});
}

void OpeningInterstitial::ShowInterstitial() {
  // This is also a registered operation, so a call can come before the first request, when the
  // pointer is null, or while a load is still pending.
  if (interstitialAd && interstitialAd->isLoaded()) interstitialAd->show();
}

void OpeningInterstitial::HandleOnAdLoaded(AdObject&, const AdArgs&) { ShowInterstitial(); }

void OpeningInterstitial::HandleOnAdFailedToLoad(AdObject&, const AdFailedToLoadArgs&) { RequestInterstitial(); }

void OpeningInterstitial::HandleOnAdOpened(AdObject&, const AdArgs&) { Log::info("HandleAdOpened event received"); }

void OpeningInterstitial::HandleOnAdClosed(AdObject&, const AdArgs&) { Log::info("HandleAdClosed event received"); }

void OpeningInterstitial::HandleOnAdLeavingApplication(AdObject&, const AdArgs&) {
  Log::info("HandleAdLeavingApplication event received");
}

void OpeningInterstitial::HandleInterstitialADEvents(bool subscribe) {
  if (!interstitialAd) return;
  InterstitialAd& ad = *interstitialAd;
  if (subscribe) {
    ad.loaded.attach(*this, &OpeningInterstitial::HandleOnAdLoaded);
    ad.failedToLoad.attach(*this, &OpeningInterstitial::HandleOnAdFailedToLoad);
    ad.opening.attach(*this, &OpeningInterstitial::HandleOnAdOpened);
    ad.closed.attach(*this, &OpeningInterstitial::HandleOnAdClosed);
    ad.leavingApplication.attach(*this, &OpeningInterstitial::HandleOnAdLeavingApplication);
  } else {
    // Mirrors the attach list above: a handler added to only one of the two lists would either
    // stay attached after a disable or never be called.
    ad.loaded.detach(*this, &OpeningInterstitial::HandleOnAdLoaded);
    ad.failedToLoad.detach(*this, &OpeningInterstitial::HandleOnAdFailedToLoad);
    ad.opening.detach(*this, &OpeningInterstitial::HandleOnAdOpened);
    ad.closed.detach(*this, &OpeningInterstitial::HandleOnAdClosed);
    ad.leavingApplication.detach(*this, &OpeningInterstitial::HandleOnAdLeavingApplication);
  }
}

void OpeningInterstitial::describe(TypeBuilder<OpeningInterstitial>& b) {
  b.state("APP_ID", &OpeningInterstitial::APP_ID);
  b.state("interstitialAd", &OpeningInterstitial::interstitialAd);
  b.operation("ShowInterstitial", &OpeningInterstitial::ShowInterstitial);
}

}  // namespace skidpad
