// The interstitial family: shown as soon as it loads, re-requested on failure
// (never faster than the network answers), ShowInterstitial only for a loaded
// advert, handlers attached only while enabled, one log line per viewer event.
#include "ads/ad_world.h"

#include "ads/ad_identifiers.h"
#include "core/log.h"
#include "core/ui/ui_button.h"

namespace skidpad::test {
namespace {

// Steps the interstitial components through an advert world in 0.1 s frames and checks the
// reported events, the screen and the log. A test builds an AdWorld from a scene, opens it and
// runs frames; the request is out after frame 1, the answer comes in frame 6, and the world
// gathers the event names in w.events. The frame counts below rest on that timing, so a change of
// latency or frame length shifts them. The log outlives a world, so it has to be cleared before
// its lines are compared.
std::vector<std::string> logTexts() {
  std::vector<std::string> out;
  for (const LogLine& l : Log::lines()) out.push_back(l.text);
  return out;
}

TEST(InterstitialTest, EachMemberShowsItsAdvertAsSoonAsItLoads) {
  for (const char* type : {"MyA1", "MyA1LL", "MyA2LL"}) {
    SCOPED_TRACE(type);
    AdWorld w(adScene(type));
    w.open();
    w.frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"request"}));
    ASSERT_TRUE(w.runUntil([&] { return w.count("loaded") == 1; }));
    // The request is out after frame 1, and 0.5 s is five more frames of 0.1 s: 1 + 5 = 6.
    EXPECT_EQ(w->clock().frameCount, 6) << "answered after the 0.5 s latency";
    EXPECT_TRUE(w.advertOnScreen()) << "shown from the loaded handler, with no further condition";
    w.frames(1);
    EXPECT_EQ(w.events, (std::vector<std::string>{"request", "loaded", "opened"}));
    auto* c = w.component("Ad", type);
    EXPECT_EQ(c->type()->field("interstitialAd")->read(*c)["state"], "shown");
    EXPECT_EQ(c->type()->field("APP_ID")->read(*c), adAppId());
  }
}

TEST(InterstitialTest, OfflineRequestsAgainOncePerFailureAndNoFaster) {
  AdWorld w(adScene("MyA1"), testAdSettings({"offline=true"}));
  w.open();
  std::vector<int64_t> requestFrames;
  w.ads().onActivity([&](const AdActivity& a) {
    if (a.event == "request") requestFrames.push_back(a.frame);
    EXPECT_NE(a.event, "loaded");
  });
  w.frames(100);  // 10 s of 0.1 s frames, 0.5 s latency
  // One round of request and failure takes 5 or 6 frames, so 100 frames hold between 100 / 6 = 16
  // and 100 / 5 = 20 failures.
  EXPECT_GE(w.count("failed"), 16);
  EXPECT_LE(w.count("failed"), 20);
  // The extra request is the one still waiting for its answer.
  EXPECT_EQ(w.count("request"), w.count("failed") + 1) << "one new advert object per failure";
  for (std::size_t i = 1; i < requestFrames.size(); ++i) {
    EXPECT_GE(requestFrames[i] - requestFrames[i - 1], 5) << "never before the latency has passed";
    EXPECT_LE(requestFrames[i] - requestFrames[i - 1], 6);
  }
  EXPECT_FALSE(w.advertOnScreen());
}

TEST(InterstitialTest, ShowBeforeLoadAndAfterCloseDoesNothing) {
  AdWorld w(adScene("MyA1", "ShowInterstitial"));
  w.open();
  w.frames(1);
  w->find("Button")->getComponent<UiButton>()->click();
  w.frames(1);
  EXPECT_FALSE(w.advertOnScreen()) << "not loaded yet";
  // Two frames have run, so these five end at frame 7, just past the answer in frame 6.
  w.frames(5);
  EXPECT_TRUE(w.advertOnScreen()) << "still shown when it loads";
  w.frames(10);
  ASSERT_TRUE(w.screen().closeButtonShown());
  w.clickClose();
  EXPECT_FALSE(w.advertOnScreen());
  EXPECT_EQ(w.count("closed"), 1);
  w->find("Button")->getComponent<UiButton>()->click();
  // Twenty frames are 2 s, four times the latency, so an advert requested on closing would have
  // loaded and shown itself by now.
  w.frames(20);
  EXPECT_FALSE(w.advertOnScreen()) << "a shown advert no longer reports loaded";
  EXPECT_EQ(w.count("request"), 1) << "closing requests nothing";
}

TEST(InterstitialTest, DisabledDuringTheLoadShowsNothingUntilAsked) {
  AdWorld w(adScene("MyA1", "ShowInterstitial"));
  w.open();
  w.frames(1);
  auto* c = w.component("Ad", "MyA1");
  // Disabling detaches the handlers but leaves the pending load alone. Enabling again does not
  // replay the missed event, so the loaded advert waits for the button.
  c->setEnabled(false);
  w.frames(10);
  EXPECT_EQ(w.count("loaded"), 1) << "the load went on";
  EXPECT_FALSE(w.advertOnScreen()) << "its loaded event reached no handler";
  c->setEnabled(true);
  w.frames(5);
  EXPECT_FALSE(w.advertOnScreen());
  w->find("Button")->getComponent<UiButton>()->click();
  w.frames(1);
  EXPECT_TRUE(w.advertOnScreen());
}

TEST(InterstitialTest, OpeningClosingAndLeavingEachWriteOneLine) {
  struct Case {
    const char* viewer;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"viewer=watches", {"HandleAdOpened event received", "HandleAdClosed event received"}},
      {"viewer=clicks",
       {"HandleAdOpened event received", "HandleAdLeavingApplication event received", "HandleAdClosed event received"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.viewer);
    Log::clear();
    AdWorld w(adScene("MyA1LL"), testAdSettings({k.viewer}));
    w.open();
    w.frames(30);
    // The whole log is compared, so an extra line from loading or from opening the scene fails the
    // case too.
    EXPECT_EQ(logTexts(), k.lines);
  }
}

TEST(InterstitialTest, TheAdvertTakesThePointerFromTheGameUnderIt) {
  AdWorld w(adScene("MyA2LL", "ShowInterstitial"));
  int clicks = 0;
  w.open();
  w->find("Button")->getComponent<UiButton>()->onClick.addListener([&] { ++clicks; });
  w.frames(7);
  ASSERT_TRUE(w.advertOnScreen());
  w.click({50, 320, 0});  // on the button, under the backdrop beside the picture
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(w.advertOnScreen()) << "the close button is not up yet";
  w.clickClose();
  EXPECT_TRUE(w.advertOnScreen()) << "no close button before the delay";
  w.frames(10);
  w.clickClose();
  EXPECT_FALSE(w.advertOnScreen());
  // The same point now reaches the button, which shows that the first click was stopped by the
  // advert and not by wrong coordinates.
  w.click({50, 320, 0});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace skidpad::test
