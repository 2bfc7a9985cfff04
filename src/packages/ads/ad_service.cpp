// AdService: requests to the network and the frame-end delivery of its events.
#include "packages/ads/ad_service.h"

#include "core/render/lazy_module.h"

namespace skidpad {
namespace {

// Gives each load a ticket number and maps it to a weak pointer to its advert. Requests go to the
// network at once, but answers wait until endFrame polls for them, looks up the ticket, tells the
// listeners and hands the event to the advert. A ticket leaves the table when it is released,
// fails or closes, and later events for it are skipped.
const char* eventName(AdEventKind kind) {
  switch (kind) {
    case AdEventKind::Loaded: return "loaded";
    case AdEventKind::FailedToLoad: return "failed";
    case AdEventKind::Opening: return "opened";
    case AdEventKind::Rewarded: return "rewarded";
    case AdEventKind::Closed: return "closed";
    case AdEventKind::LeavingApplication: return "left application";
  }
  return "?";
}

// After these a ticket hears nothing more.
bool endsTicket(AdEventKind kind) { return kind == AdEventKind::FailedToLoad || kind == AdEventKind::Closed; }

}  // namespace

AdService::AdService(Engine& engine) : engine_(engine), rewarded_(std::make_shared<RewardedVideoAd>(*this)) {}

AdService::~AdService() = default;

AdService& AdService::of(Engine& engine) { return lazyModule<AdService>(engine); }

void AdService::setNetwork(std::unique_ptr<AdNetwork> network) {
  network_ = std::move(network);
  // The app identifier is kept, so initialize and setNetwork may come in either order.
  if (network_ && !appId_.empty()) network_->initialize(appId_);
}

void AdService::initialize(std::string_view appId) {
  appId_ = std::string(appId);
  if (network_) network_->initialize(appId_);
}

std::shared_ptr<InterstitialAd> AdService::createInterstitial(std::string unitId) {
  return std::make_shared<InterstitialAd>(*this, std::move(unitId));
}

uint64_t AdService::load(AdObject& ad, const AdRequest& request) {
  // Numbers start at 1, so an advert's 0 can mean that it has no ticket.
  const uint64_t ticket = nextTicket_++;
  // The advert must be owned by a shared_ptr, or this pointer is empty and endFrame drops its
  // events.
  tickets_[ticket] = ad.weak_from_this();
  record(ad, "request");
  if (network_) network_->load(ticket, ad.format(), ad.unitId(), request);
  return ticket;
}

bool AdService::show(uint64_t ticket) { return network_ && network_->show(ticket); }

void AdService::release(uint64_t ticket) {
  tickets_.erase(ticket);
  if (network_) network_->release(ticket);
}

void AdService::record(const AdObject& ad, std::string event, std::string message) {
  if (listeners_.empty()) return;
  AdActivity a{engine_.clock().frameCount, std::move(event), ad.format(), ad.unitId(), std::move(message)};
  for (const ActivityListener& l : listeners_) l(a);
}

void AdService::endFrame() {
  if (!network_) return;
  due_.clear();
  network_->poll(engine_.clock().unscaledTime, due_);
  // A copy: a handler may start a load, which can make the network answer.
  const std::vector<AdNetworkEvent> events = due_;
  for (const AdNetworkEvent& e : events) {
    auto it = tickets_.find(e.ticket);
    if (it == tickets_.end()) continue;
    // The lock keeps the advert alive while its handlers run, even if one gives up the last other
    // reference.
    std::shared_ptr<AdObject> ad = it->second.lock();
    if (!ad) {
      release(e.ticket);
      continue;
    }
    // The advert still accepts this last event, since it compares its own ticket numbers and not
    // this table.
    if (endsTicket(e.kind)) tickets_.erase(it);
    // Recorded before the handlers run, so a re-request follows its failure.
    if (ad->acceptsEvent(e)) record(*ad, eventName(e.kind), e.message);
    ad->deliver(e);
  }
}

}  // namespace skidpad
