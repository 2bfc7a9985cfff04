// LocalAdNetwork: fill decisions, answers after the latency, showing house adverts.
#include "platform/ads/local_ad_network.h"

namespace skidpad {

// Decides each request's outcome when it is loaded but holds the answer in a queue until poll()
// finds it due. A ticket that will fill waits in pending_, moves to filled_ as its Loaded event
// goes out, and leaves when shown or released. The screen's events enter the same queue, so poll()
// is the single way out.
LocalAdNetwork::LocalAdNetwork(AdNetworkSettings settings, std::function<double()> clock,
                               std::function<Vec2()> screenSize, uint64_t seed)
    : settings_(std::move(settings)), clock_(std::move(clock)), random_(seed) {
  // The screen keeps a reference to the settings, so it gets the member; the parameter has already
  // been moved from.
  screen_ = std::make_shared<HouseAdScreen>(settings_, std::move(screenSize),
                                            [this](AdNetworkEvent e) { answers_.push(clock_(), std::move(e)); });
}

std::string LocalAdNetwork::failureOf() {
  if (settings_.offline) return "Offline";
  if (appId_.empty()) return "The advertising service is not initialised";
  // The fill draw is made only for requests that pass the failure draw: rates of 0.2 and 0.5 fill
  // about 0.8 * 0.5 = 40%. Rates of 0 and 1 respectively use up no random number.
  if (settings_.failureRate > 0 && random_.value() < settings_.failureRate) return "Network error";
  if (settings_.fillRate < 1 && random_.value() >= settings_.fillRate) return "No fill";
  return {};
}

void LocalAdNetwork::load(uint64_t ticket, AdFormat format, const std::string&, const AdRequest&) {
  std::string failure = failureOf();
  const double due = clock_() + settings_.loadLatency;
  if (!failure.empty()) {
    answers_.push(due, {ticket, AdEventKind::FailedToLoad, std::move(failure), {}});
    return;
  }
  pending_[ticket] = format;
  answers_.push(due, {ticket, AdEventKind::Loaded, {}, {}});
}

bool LocalAdNetwork::show(uint64_t ticket) {
  auto it = filled_.find(ticket);
  // A refusal because another advert covers the screen leaves the ticket in filled_, so it can be
  // shown later.
  if (it == filled_.end() || screen_->covering()) return false;
  const AdFormat format = it->second;
  filled_.erase(it);
  HouseAdvert advert{"", "Skidpad", "Drive every level"};
  // Takes the adverts in turn: with three, the indexes run 0, 1, 2, 0.
  if (!settings_.house.empty()) advert = settings_.house[nextAdvert_++ % settings_.house.size()];
  screen_->open(ticket, format, advert, clock_());
  return true;
}

void LocalAdNetwork::release(uint64_t ticket) {
  answers_.drop(ticket);
  pending_.erase(ticket);
  filled_.erase(ticket);
}

void LocalAdNetwork::poll(double now, std::vector<AdNetworkEvent>& out) {
  // The screen is updated first so that events it emits now can leave in this same poll.
  screen_->update(now);
  const std::size_t first = out.size();
  answers_.takeDue(now, out);
  for (std::size_t i = first; i < out.size(); ++i) {
    auto it = pending_.find(out[i].ticket);
    if (out[i].kind != AdEventKind::Loaded || it == pending_.end()) continue;
    filled_[it->first] = it->second;
    pending_.erase(it);
  }
}

}  // namespace skidpad
