// AdAnswerQueue: network events waiting for their time (a load's answer after
// the latency, an advert's opening at once), handed out in time order and,
// for equal times, in the order they were queued.
#pragma once

#include "core/ads/ad_network.h"

#include <algorithm>
#include <vector>

namespace skidpad {

class AdAnswerQueue {
 public:
  void push(double due, AdNetworkEvent event) {
    // Stable: a later push with the same due time goes after the earlier ones.
    auto at = std::upper_bound(items_.begin(), items_.end(), due, [](double d, const Item& i) { return d < i.due; });
    items_.insert(at, {due, std::move(event)});
  }
  // Drops everything queued for `ticket`.
  void drop(uint64_t ticket) {
    std::erase_if(items_, [&](const Item& i) { return i.event.ticket == ticket; });
  }
  // Moves the events due by `now` to `out`.
  void takeDue(double now, std::vector<AdNetworkEvent>& out) {
    auto end = std::find_if(items_.begin(), items_.end(), [&](const Item& i) { return i.due > now; });
    for (auto it = items_.begin(); it != end; ++it) out.push_back(std::move(it->event));
    items_.erase(items_.begin(), end);
  }
  bool empty() const { return items_.empty(); }

 private:
  struct Item {
    double due;
    AdNetworkEvent event;
  };
  std::vector<Item> items_;
};

}  // namespace skidpad
