// The rewarded video family: shown when loaded, the reward opens the member's
// level through the loading screen, an early close opens nothing, and the
// shared video object keeps no handler of a component that is gone.
#include "ads/ad_world.h"

namespace skidpad::test {
namespace {

// Follows a rewarded video from the request to the level it opens, and counts the handlers left on
// the shared video object. A component attaches three handlers when RequestRewardAd is called;
// they come off when the video closes or when the component is destroyed, whichever is first. The
// reward starts the scene load without waiting for the close, so a closed event can arrive after
// its component is gone. The viewer setting decides whether a script watches or skips; without it
// the video stays up until the test closes it.
TEST(RewardedTest, WatchingToTheRewardOpensTheMembersLevel) {
  const std::vector<std::pair<std::string, std::string>> members = {{"MyA2", "9"}, {"MyA3", "9TV"}, {"MyA4", "9"}};
  for (const auto& [type, level] : members) {
    SCOPED_TRACE(type);
    AdWorld w(adScene(type), testAdSettings({"viewer=watches"}));
    w.open();
    w.frames(2);
    EXPECT_TRUE(w.events.empty()) << "nothing is requested before the button";
    w.call("Ad", type, "RequestRewardAd");
    ASSERT_TRUE(w.runUntilScene(level));
    EXPECT_EQ(w.entered, (std::vector<std::string>{"Start", "LoadScreen", level}));
    EXPECT_EQ(w.events, (std::vector<std::string>{"request", "loaded", "opened", "rewarded", "closed"}));
  }
}

TEST(RewardedTest, ASceneCanNameAnotherLevel) {
  // NewLevel in the scene data replaces the member's own level, which is "9TV" for MyA3.
  AdWorld w(R"({"objects": [{"name": "Ad", "components": [{"type": "MyA3", "NewLevel": "12"}]}]})",
            testAdSettings({"viewer=watches"}));
  w.open();
  w.frames(1);
  w.call("Ad", "MyA3", "RequestRewardAd");
  EXPECT_TRUE(w.runUntilScene("12"));
}

TEST(RewardedTest, ClosedBeforeTheRewardOpensNothingAndCanBeAskedAgain) {
  AdWorld w(adScene("MyA2"), testAdSettings({"viewer=skips"}));
  w.open();
  w.frames(1);
  w.call("Ad", "MyA2", "RequestRewardAd");
  w.frames(30);
  EXPECT_EQ(w.events, (std::vector<std::string>{"request", "loaded", "opened", "closed"}));
  EXPECT_EQ(w.active(), "Start");
  EXPECT_EQ(w.rewardedHandlers(), 0u) << "the closed handler took all three off";
  w.call("Ad", "MyA2", "RequestRewardAd");
  w.frames(30);
  EXPECT_EQ(w.count("opened"), 2) << "a second press shows a new video";
  EXPECT_EQ(w.active(), "Start");
}

TEST(RewardedTest, ALateClosedEventReachesNoComponentOfTheOldScene) {
  AdWorld w(adScene("MyA2"));  // a person who has not closed the video yet
  w.open();
  w.frames(1);
  w.call("Ad", "MyA2", "RequestRewardAd");
  ASSERT_TRUE(w.runUntilScene("9"));
  EXPECT_TRUE(w.advertOnScreen()) << "the reward started the load with the video still up";
  // No closed event has arrived yet, so the closed handler cannot be what took them off.
  EXPECT_EQ(w.rewardedHandlers(), 0u) << "destruction detached the handlers";
  w.frames(1);
  w.clickClose();
  EXPECT_EQ(w.count("closed"), 1);
  EXPECT_EQ(w.active(), "9");
}

TEST(RewardedTest, NoHandlerStaysAfterAScene) {
  struct Case {
    const char* name;
    bool press;
  };
  for (const Case& k : {Case{"never pressed", false}, Case{"pressed, still loading", true}}) {
    SCOPED_TRACE(k.name);
    AdWorld w(adScene("MyA4"), testAdSettings({"offline=true"}));
    w.open();
    w.frames(1);
    if (k.press) w.call("Ad", "MyA4", "RequestRewardAd");
    // Both ways of leaving are covered: with nothing attached, and with three handlers waiting for
    // an answer.
    EXPECT_EQ(w.rewardedHandlers(), k.press ? 3u : 0u);
    ASSERT_TRUE(w->scenes().loadNow("levelMenuMo"));
    EXPECT_EQ(w.rewardedHandlers(), 0u);
    // Ten frames are 1 s, so the answer due after 0.5 s falls within them.
    w.frames(10);  // the failure arrives with nobody listening
    EXPECT_EQ(w.active(), "levelMenuMo");
  }
}

TEST(RewardedTest, WithoutANetworkNothingHappensAfterThePress) {
  AdWorld w(adScene("MyA2"), testAdSettings({"network=none"}));
  w.open();
  w.frames(1);
  w.call("Ad", "MyA2", "RequestRewardAd");
  w.frames(30);
  // The single request shows that a failed video is not requested again, unlike an interstitial.
  EXPECT_EQ(w.events, (std::vector<std::string>{"request", "failed"}));
  EXPECT_EQ(w.active(), "Start");
  EXPECT_EQ(w.rewardedHandlers(), 3u) << "a failure is not handled: the handlers stay";
}

}  // namespace
}  // namespace skidpad::test
