// NullAdNetwork: the network of a build without adverts. Every request fails
// after the latency; nothing is ever shown.
#pragma once

#include "platform/ads/ad_answer_queue.h"

#include <functional>

namespace skidpad {

class NullAdNetwork : public AdNetwork {
 public:
  // `clock` gives the seconds of real run time.
  NullAdNetwork(std::function<double()> clock, double latency) : clock_(std::move(clock)), latency_(latency) {}

  void initialize(const std::string&) override {}
  void load(uint64_t ticket, AdFormat, const std::string&, const AdRequest&) override {
    answers_.push(clock_() + latency_, {ticket, AdEventKind::FailedToLoad, "No ad network", {}});
  }
  bool show(uint64_t) override { return false; }
  void release(uint64_t ticket) override { answers_.drop(ticket); }
  void poll(double now, std::vector<AdNetworkEvent>& out) override { answers_.takeDue(now, out); }

 private:
  std::function<double()> clock_;
  double latency_;
  AdAnswerQueue answers_;
};

}  // namespace skidpad
