// The local advert network on its own clock: every load is answered once,
// after the latency, filled or failed as the settings say; only a filled,
// unshown advert can be shown, one at a time.
#include "platform/ads/local_ad_network.h"
#include "platform/ads/null_ad_network.h"

#include <gtest/gtest.h>

namespace skidpad::test {
namespace {

// Runs the advert networks on a clock set by hand, so no test waits for real time. A test assigns
// now, and poll passes that time to the network and returns the events that have fallen due in a
// fresh list. The networks also read the clock through a callback that holds a reference to this
// object, so it is declared before the network and has to outlive it.
struct Clocked {
  double now = 0;
  std::vector<AdNetworkEvent> poll(AdNetwork& n) {
    std::vector<AdNetworkEvent> out;
    n.poll(now, out);
    return out;
  }
};

// Applies the overrides on top of the default settings before the network is built from them, and
// initializes it so that the caller can load at once.
std::unique_ptr<LocalAdNetwork> makeNetwork(Clocked& c, std::vector<std::string> overrides) {
  AdNetworkSettings s;
  for (const std::string& o : overrides) applyAdSetting(s, o);
  auto n = std::make_unique<LocalAdNetwork>(s, [&c] { return c.now; }, [] { return Vec2(1280, 720); }, 7);
  n->initialize("app");
  return n;
}

TEST(LocalAdNetworkTest, AnswersEachLoadOnceAfterTheLatency) {
  struct Case {
    std::vector<std::string> settings;
    AdEventKind kind;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, AdEventKind::Loaded, ""},
      {{"offline=true"}, AdEventKind::FailedToLoad, "Offline"},
      {{"fillRate=0"}, AdEventKind::FailedToLoad, "No fill"},
      {{"failureRate=1"}, AdEventKind::FailedToLoad, "Network error"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    Clocked c;
    auto owned = makeNetwork(c, k.settings);
    LocalAdNetwork& n = *owned;
    n.load(1, AdFormat::Interstitial, "unit", {});
    c.now = 0.99;
    EXPECT_TRUE(c.poll(n).empty()) << "not before the latency";
    // The bound is inclusive: a load made at 0 with a latency of 1 s is answered at exactly 1.0.
    c.now = 1.0;
    auto events = c.poll(n);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, k.kind);
    EXPECT_EQ(events[0].message, k.message);
    c.now = 10;
    EXPECT_TRUE(c.poll(n).empty()) << "exactly one answer";
  }
}

TEST(LocalAdNetworkTest, AFillRateFillsAboutThatShare) {
  Clocked c;
  auto owned = makeNetwork(c, {"fillRate=0.25"});
  LocalAdNetwork& n = *owned;
  for (uint64_t t = 1; t <= 400; ++t) n.load(t, AdFormat::Interstitial, "unit", {});
  c.now = 2;
  int filled = 0;
  for (const AdNetworkEvent& e : c.poll(n)) filled += e.kind == AdEventKind::Loaded;
  // The expected count is 400 * 0.25 = 100 with a standard deviation of about 8.7, so a margin of
  // 40 leaves room for chance but still catches a wrong rate.
  EXPECT_GT(filled, 60);
  EXPECT_LT(filled, 140);
}

TEST(LocalAdNetworkTest, ShowsOnlyAFilledUnshownAdvertOneAtATime) {
  Clocked c;
  auto owned = makeNetwork(c, {"viewer=watches", "closeButtonDelay=1"});
  LocalAdNetwork& n = *owned;
  n.load(1, AdFormat::Interstitial, "unit", {});
  n.load(2, AdFormat::Interstitial, "unit", {});
  EXPECT_FALSE(n.show(1)) << "still loading";
  c.now = 1;
  c.poll(n);
  EXPECT_TRUE(n.show(1));
  EXPECT_FALSE(n.show(2)) << "another advert is on screen";
  EXPECT_EQ(c.poll(n).front().kind, AdEventKind::Opening);
  // Shown at 1 with a closeButtonDelay of 1, the advert may be closed from 2 on.
  c.now = 2;
  auto events = c.poll(n);  // the scripted viewer closes it once it may
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, AdEventKind::Closed);
  EXPECT_FALSE(n.show(1)) << "an advert is shown once";
  // The earlier refusal did not use up advert 2; it can be shown once the screen is free.
  EXPECT_TRUE(n.show(2));
}

TEST(LocalAdNetworkTest, AReleasedLoadIsNeverAnswered) {
  Clocked c;
  auto owned = makeNetwork(c, {});
  LocalAdNetwork& n = *owned;
  n.load(1, AdFormat::RewardedVideo, "unit", {});
  n.release(1);
  // This is far past the 1 s latency, so an empty poll means the load was dropped and is not
  // merely late.
  c.now = 5;
  EXPECT_TRUE(c.poll(n).empty());
  EXPECT_FALSE(n.show(1));
}

TEST(NullAdNetworkTest, FailsEveryLoadAfterTheLatencyAndShowsNothing) {
  Clocked c;
  NullAdNetwork n([&c] { return c.now; }, 2);
  n.load(1, AdFormat::Interstitial, "unit", {});
  c.now = 1.5;
  EXPECT_TRUE(c.poll(n).empty());
  c.now = 2;
  auto events = c.poll(n);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, AdEventKind::FailedToLoad);
  EXPECT_FALSE(n.show(1));
}

}  // namespace
}  // namespace skidpad::test
