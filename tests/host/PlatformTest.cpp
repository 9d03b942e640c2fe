/*
 * Checks the static Platform calls and the bridge component against a ScriptedHost, which records
 * each call and returns the answers a test has set. Requests travel from Platform to the host as a
 * method name with arguments, and reports come back through Fire. Two real-time limits run through
 * the tests: adTime spaces the interstitials, and showVideoTime holds them and the shop's videos
 * back after a video closes. Platform's state is static, so HostFixture resets it around each
 * test. Where a bridge object is needed, the host is installed before the object is created.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "host/NoHost.h"
#include "tests/host/HostFixture.h"

namespace {

using host_test::HostFixture;
using host_test::Texts;

class PlatformTest : public HostFixture {};

// --- no host ---

// The development build never takes a host, and a build without one behaves the same: the
// answers below are what every caller has to cope with.
TEST_F(PlatformTest, WithoutAHostEveryOperationGivesItsNoHostResult) {
  NoHost noHost;
  for (HostBridge* bridge : std::vector<HostBridge*>{nullptr, &noHost}) {
    SCOPED_TRACE(bridge ? "NoHost" : "no activity");
    // The second pass must not inherit the reward that the first one left pending.
    Platform::Reset();
    Platform::SetCurrentActivity(bridge);
    // The world clock carries on between the two passes, so the wait is measured from now. With
    // the spacing over, the refusal below comes from the lack of a host and not from the timer.
    RunUntil(world.time().realtimeSinceStartup + 31);  // past any interstitial spacing

    EXPECT_FALSE(Platform::IsVideoAdsReady());
    EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
    EXPECT_TRUE(Platform::IsNotificationOn());
    EXPECT_EQ(Platform::GetABVersion7(), 1);

    int granted = 0;
    Platform::ShowVideoAds([&] { ++granted; });
    EXPECT_EQ(granted, 0);
    EXPECT_TRUE(static_cast<bool>(Platform::_action));  // kept for a close that never comes

    // The rest simply do nothing.
    Platform::ShowAdsBanner();
    Platform::HideAdsBanner();
    Platform::FlurryLogEventMap("Level", "level_start0", "1");
    Platform::VibrateSmall();
    Platform::VibrateBig();
    Platform::ToastLong("NO INTERNET CONNECTION");
    Platform::ToastShort("x");
    Platform::SetNotificationStatus(false);
    Platform::HideFakeLoading();
    // The earlier SetNotificationStatus(false) left no trace: with no host to keep the setting,
    // the answer stays on.
    EXPECT_TRUE(Platform::IsNotificationOn());
  }
  Platform::SetCurrentActivity(nullptr);  // before noHost goes
}

// Each call is described to a debug log that keeps it; with only the default sink (which
// prints warnings and errors) or a raised level, nothing wants the line, so none is built.
TEST_F(PlatformTest, NoHostDescribesItsCallsOnlyToALogThatKeepsThem) {
  NoHost noHost;
  // The level now admits debug lines, so the refusal on the next line comes from the sink alone.
  engine::Log::SetMinLevel(engine::LogLevel::Debug);
  EXPECT_FALSE(engine::Log::Wants(engine::LogLevel::Debug));  // the default sink
  EXPECT_TRUE(engine::Log::Wants(engine::LogLevel::Warning));
  {
    engine::LogCapture log;
    EXPECT_TRUE(engine::Log::Wants(engine::LogLevel::Debug));
    // Arguments follow the method name in the description, separated by spaces, whether they are
    // text or numbers.
    noHost.Call("showBanner", {std::string("top"), 3});
    EXPECT_EQ(noHost.CallInt("GetABtest"), 1);
    EXPECT_TRUE(log.Contains("NoHost: showBanner top 3")) << (log.lines().empty() ? "" : log.lines()[0].text);
    EXPECT_TRUE(log.Contains("NoHost: GetABtest"));
    // The capture is still attached here, so this shows the other condition: a raised level alone
    // is enough to keep the line from being built.
    engine::Log::SetMinLevel(engine::LogLevel::Info);
    EXPECT_FALSE(engine::Log::Wants(engine::LogLevel::Debug));
    log.Clear();
    noHost.Call("showBanner");
    EXPECT_TRUE(log.lines().empty());
    // The level goes back to Debug before the capture ends, so the last check can only be false
    // because the capturing sink is gone.
    engine::Log::SetMinLevel(engine::LogLevel::Debug);
  }
  EXPECT_FALSE(engine::Log::Wants(engine::LogLevel::Debug));  // the default sink is back
}

TEST_F(PlatformTest, DevelopmentBuildIgnoresTheInstalledHost) {
  // The flag has to be set before the bridge is created, since that is when the installed host
  // would be taken up.
  Platform::SetDevelopmentBuild(true);
  CreateBridge();
  EXPECT_EQ(Platform::currentActivity, nullptr);

  // At 40 s the start-up wait is over, so the interstitial is refused for want of a host and not
  // because it is too early.
  RunUntil(40);
  EXPECT_EQ(Platform::GetABVersion7(), 1);
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  EXPECT_TRUE(host.calls().empty());
}

// --- the bridge component ---

TEST_F(PlatformTest, FirstBridgeTakesTheHostAndPersistsASecondOneRemovesItself) {
  // Starting at 5 s tells the two possible origins of the wait apart: adTime must be about 35,
  // counted from the bridge's creation, and not 30, counted from the start of the world.
  RunUntil(5);
  Platform* first = CreateBridge();
  EXPECT_EQ(Platform::_instance, first);
  EXPECT_EQ(Platform::currentActivity, &host);
  EXPECT_FLOAT_EQ(Platform::adTime, Platform::Now() + 30);

  engine::GameObject* second = world.CreateObject("Platform");
  // The id is taken while the object certainly exists. After the step its pointer may no longer be
  // used, but IsAlive can still be asked about the id.
  const engine::ObjectId secondId = second->id();
  second->AddComponent<Platform>();
  world.Step(host_test::kFrame);
  EXPECT_EQ(Platform::_instance, first);
  EXPECT_FALSE(world.IsAlive(secondId));
  EXPECT_TRUE(world.IsAlive(first->gameObject().id()));
}

// --- interstitials ---

TEST_F(PlatformTest, InterstitialsKeepThirtySecondsApartAndLogShowAndSuccess) {
  CreateBridge();  // at start-up: no interstitial in the first 30 s
  host.AnswerBool("internalIsAdsInterstitialReady", true);

  RunUntil(29.5);
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  EXPECT_TRUE(host.calls().empty()) << "too early: not even the \"show\" event";

  RunUntil(30.5);
  EXPECT_TRUE(Platform::ShowAdsInterstitialCustom());
  // The order matters: "show" is logged before the host is asked whether an ad is ready, and
  // "success" only after the ad has been requested.
  EXPECT_EQ(host.MethodNames(), (std::vector<std::string>{"flurryLogEventMap", "internalIsAdsInterstitialReady",
                                                          "internalShowAdsInterstitial", "flurryLogEventMap"}));
  auto events = host.CallsTo("flurryLogEventMap");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].args, Texts({"Ads", "adsInterstitial", "show"}));
  EXPECT_EQ(events[1].args, Texts({"Ads", "adsInterstitial", "success"}));
  // The ad was shown at about 30.5 s, so the next one may come at about 60.5 s. The checks at 60.0
  // and 61.0 sit on either side of that.
  EXPECT_FLOAT_EQ(Platform::adTime, Platform::Now() + 30);

  host.ClearCalls();
  RunUntil(60.0);  // 29.5 s after the one shown
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  EXPECT_TRUE(host.calls().empty());

  RunUntil(61.0);
  EXPECT_TRUE(Platform::ShowAdsInterstitialCustom());
}

// A paused game (the pause menu, a dialog) still lets the ad spacing and the shop's video hold
// run out: both count real seconds, not game time.
TEST_F(PlatformTest, AdSpacingAndTheVideoHoldRunOutWhileTheWorldIsPaused) {
  CreateBridge();
  host.AnswerBool("internalIsAdsInterstitialReady", true);
  // With the time scale at 0 the game clock stands still, so a limit measured in game time would
  // never run out.
  world.time().timeScale = 0;
  RunUntil(29.5);
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  RunUntil(30.5);
  EXPECT_TRUE(Platform::ShowAdsInterstitialCustom());

  // The report arrives at about 30.5 s, so the video hold ends at about 60.5 s, the same moment as
  // the interstitial spacing. One pair of checks, at 60.0 and 61.0, therefore covers both.
  host.Fire("VideoAdsClosedCallBack", "1");
  const float heldUntil = Platform::showVideoTime;
  RunUntil(60.0);
  EXPECT_LT(Platform::Now(), heldUntil);
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  RunUntil(61.0);
  EXPECT_GT(Platform::Now(), heldUntil);
  EXPECT_TRUE(Platform::ShowAdsInterstitialCustom());
  EXPECT_EQ(world.time().time, 0.0f);  // the game clock never moved
}

TEST_F(PlatformTest, InterstitialNotReadyLogsOnlyShowAndKeepsTheChanceOpen) {
  CreateBridge();
  // The wait is over, and no readiness answer has been set, so the refusal has to come from the
  // host's reply.
  RunUntil(31);
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  EXPECT_EQ(host.MethodNames(), (std::vector<std::string>{"flurryLogEventMap", "internalIsAdsInterstitialReady"}));
  EXPECT_EQ(host.calls()[0].args, Texts({"Ads", "adsInterstitial", "show"}));

  // Nothing was shown, so the spacing did not restart: a ready ad a moment later is shown.
  host.AnswerBool("internalIsAdsInterstitialReady", true);
  RunUntil(32);
  EXPECT_TRUE(Platform::ShowAdsInterstitialCustom());
}

// --- rewarded videos ---

TEST_F(PlatformTest, VideoClosedRunsTheRewardOnceAndHoldsShopVideosForThirtySeconds) {
  CreateBridge();
  RunUntil(12);
  int granted = 0;
  Platform::ShowVideoAds([&] { ++granted; });
  EXPECT_EQ(host.CountCalls("internalShowVideoAds"), 1);
  EXPECT_EQ(granted, 0) << "the reward waits for the host's close report";

  RunUntil(20);
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_EQ(granted, 1);
  // Closed at 20 s, the video holds others back until 50 s.
  EXPECT_FLOAT_EQ(Platform::showVideoTime, Platform::Now() + 30);
  EXPECT_FALSE(static_cast<bool>(Platform::_action));

  // A second close report (hosts do repeat themselves) grants nothing more but re-arms.
  RunUntil(25);
  // At 25 s the repeated report moves the end of the hold from 50 s to 55 s.
  host.Fire("VideoAdsClosedCallBack", "1");
  EXPECT_EQ(granted, 1);
  EXPECT_FLOAT_EQ(Platform::showVideoTime, Platform::Now() + 30);
}

// The first reward stores a new request while it is itself being run. Platform therefore has to
// empty its slot before it calls the reward; emptying it afterwards would wipe out "second", and
// the second close report would find nothing to run.
TEST_F(PlatformTest, RewardThatAsksForAnotherVideoKeepsTheNewRequest) {
  CreateBridge();
  std::vector<std::string> order;
  Platform::ShowVideoAds([&] {
    order.push_back("first");
    Platform::ShowVideoAds([&] { order.push_back("second"); });
  });
  host.Fire("VideoAdsClosedCallBack");
  host.Fire("VideoAdsClosedCallBack");
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PlatformTest, OnlyTheVideoClosedCallbackActsAndUnknownCallbacksAreLogged) {
  CreateBridge();
  int granted = 0;
  Platform::ShowVideoAds([&] { ++granted; });
  engine::LogCapture log;

  // These two are known callbacks, so they pass without a warning even though they grant nothing.
  host.Fire("VideoAdsReadyCallBack", "1");
  host.Fire("OnInterstitialAdClosed");
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 0);

  host.Fire("videoAdsClosedCallBack", "1");  // wrong case: not one of ours
  host.Fire("GrantEverything");
  EXPECT_EQ(granted, 0);
  // The time is still at its reset value, so none of the four callbacks started a video hold
  // either.
  EXPECT_FLOAT_EQ(Platform::showVideoTime, 0);
  EXPECT_TRUE(log.Contains("Platform: ignored unknown host callback 'videoAdsClosedCallBack'"));
  EXPECT_TRUE(log.Contains("Platform: ignored unknown host callback 'GrantEverything'"));
}

TEST_F(PlatformTest, AReplacedHostNoLongerReachesTheGame) {
  CreateBridge();
  int granted = 0;
  Platform::ShowVideoAds([&] { ++granted; });
  ScriptedHost other;
  // The pending reward is kept by Platform and not by a host, so it survives the switch and is
  // released by the new host's report.
  Platform::SetCurrentActivity(&other);
  host.Fire("VideoAdsClosedCallBack");
  EXPECT_EQ(granted, 0);
  other.Fire("VideoAdsClosedCallBack");
  EXPECT_EQ(granted, 1);
}

// --- experiment flag and plain calls ---

TEST_F(PlatformTest, ExperimentGroupTwoMeansTheDefaultTables) {
  Platform::SetCurrentActivity(&host);
  // Only the answer 2 is changed, to 0; the other answers pass through as they are.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 0}, {3, 3}};
  for (auto [answer, expected] : cases) {
    host.AnswerInt("GetABtest", answer);
    EXPECT_EQ(Platform::GetABVersion7(), expected) << "host answered " << answer;
  }
  // The call must be recorded as an integer query, or the numbers set with AnswerInt would not be
  // what is returned.
  EXPECT_EQ(host.CallsTo("GetABtest").back().result, ScriptedHost::ResultKind::Int);
}

TEST_F(PlatformTest, EachOperationCallsItsHostMethodWithItsArguments) {
  // The host is attached directly, without a bridge object, so nothing but the operation under
  // test adds to the recorded calls.
  Platform::SetCurrentActivity(&host);
  struct Case {
    const char* what;
    std::function<void()> call;
    const char* method;
    HostArgs args;
  };
  const Case cases[] = {
      {"ShowAdsBanner", [] { Platform::ShowAdsBanner(); }, "internalShowAdsBanner", {}},
      {"HideAdsBanner", [] { Platform::HideAdsBanner(); }, "internalHideAdsBanner", {}},
      {"FlurryLogEventMap", [] { Platform::FlurryLogEventMap("Player", "Player3", "Unlock"); }, "flurryLogEventMap",
       Texts({"Player", "Player3", "Unlock"})},
      {"VibrateSmall", [] { Platform::VibrateSmall(); }, "internalVibrateSmall", {}},
      {"VibrateBig", [] { Platform::VibrateBig(); }, "internalVibrateBig", {}},
      {"ToastLong", [] { Platform::ToastLong("NO INTERNET CONNECTION"); }, "showToastLong",
       Texts({"NO INTERNET CONNECTION"})},
      {"ToastShort", [] { Platform::ToastShort("hi"); }, "showToastShort", Texts({"hi"})},
      {"SetNotificationStatus", [] { Platform::SetNotificationStatus(false); }, "setNotificationStatus", {false}},
      {"HideFakeLoading", [] { Platform::HideFakeLoading(); }, "internalHideFakeLoading", {}},
      {"IsVideoAdsReady", [] { Platform::IsVideoAdsReady(); }, "internalIsVideoAdsReady", {}},
      {"IsNotificationOn", [] { Platform::IsNotificationOn(); }, "isNotificationOn", {}},
  };
  for (const Case& c : cases) {
    // Clearing before each case lets the size check insist on exactly one host call, which would
    // also catch an extra event being logged.
    host.ClearCalls();
    c.call();
    ASSERT_EQ(host.calls().size(), 1u) << c.what;
    EXPECT_EQ(host.calls()[0].method, c.method) << c.what;
    EXPECT_EQ(host.calls()[0].args, c.args) << c.what;
  }

  // The loop looked only at what was sent. These two answers are the opposite of the no-host
  // results, so the values returned can only have come from the host.
  host.AnswerBool("internalIsVideoAdsReady", true);
  host.AnswerBool("isNotificationOn", false);
  EXPECT_TRUE(Platform::IsVideoAdsReady());
  EXPECT_FALSE(Platform::IsNotificationOn());
}

TEST_F(PlatformTest, BannerBackdropFollowsTheBannerEvenWithoutAHost) {
  std::vector<std::string> order;
  Platform::SetBannerBgHook([&](bool shown) { order.push_back(shown ? "bg shown" : "bg hidden"); });
  Platform::ShowAdsBanner();  // no host yet
  Platform::SetCurrentActivity(&host);
  Platform::HideAdsBanner();
  EXPECT_EQ(order, (std::vector<std::string>{"bg shown", "bg hidden"}));
  // Only the hide reaches the host. The show was made before the host was attached and is not
  // replayed to it, while the backdrop hook saw both.
  EXPECT_EQ(host.MethodNames(), (std::vector<std::string>{"internalHideAdsBanner"}));
}

// --- rating and application events ---

TEST_F(PlatformTest, RatingMakesSureABridgeObjectExists) {
  // The host is installed but no bridge object is created, so Rating has to make one before its
  // call can reach the host.
  Platform::InstallHost(&host);
  engine::LogCapture log;
  Platform::Rating();
  EXPECT_TRUE(log.Contains("Platform Rating >_<"));
  ASSERT_NE(Platform::_instance, nullptr);
  EXPECT_EQ(Platform::_instance->gameObject().name(), "Platform");
  EXPECT_EQ(host.CountCalls("internalRating"), 1);

  Platform* instance = Platform::_instance;
  Platform::Rating();
  EXPECT_EQ(Platform::_instance, instance) << "no second bridge object";
  EXPECT_EQ(host.CountCalls("internalRating"), 2);
}

TEST_F(PlatformTest, RatingAdoptsABridgeFoundInTheScene) {
  Platform* existing = CreateBridge();
  Platform::_instance = nullptr;  // as after a scene reload lost track of it
  const size_t objects = world.objectCount();
  Platform::Rating();
  // An unchanged object count proves that the bridge already in the world was found and reused,
  // not replaced by a new one.
  EXPECT_EQ(Platform::_instance, existing);
  EXPECT_EQ(world.objectCount(), objects);
}

TEST_F(PlatformTest, LeavingTheGameSetsTheEveningNotificationAlarm) {
  Platform* bridge = CreateBridge();
  // The alarm flag turns on between 18 and 19 and is still on at 23. The hours 18 and 19 pin the
  // boundary itself.
  const std::pair<int, bool> cases[] = {{0, false}, {18, false}, {19, true}, {23, true}};
  for (auto [hour, alarm] : cases) {
    // The hour is copied into the lambda under its own name because C++17 does not let a lambda
    // capture a structured binding directly, and because Platform keeps the source after this pass
    // of the loop has ended.
    Platform::SetLocalHourSource([hour = hour] { return hour; });
    host.ClearCalls();
    bridge->OnApplicationFocus(false);
    ASSERT_EQ(host.calls().size(), 1u) << "hour " << hour;
    EXPECT_EQ(host.calls()[0].method, "setNotificationAlarm");
    EXPECT_EQ(host.calls()[0].args, HostArgs{alarm}) << "hour " << hour;
  }

  // Coming back to the game sends nothing; only losing focus or quitting sets the alarm.
  host.ClearCalls();
  bridge->OnApplicationFocus(true);
  EXPECT_TRUE(host.calls().empty());

  bridge->OnApplicationQuit();
  EXPECT_EQ(host.CountCalls("setNotificationAlarm"), 1);
  EXPECT_EQ(Platform::_instance, nullptr);
  // Quitting clears _instance at once, but the object stays until the next frame, so its id can
  // still be read here and must be read before the step.
  const engine::ObjectId id = bridge->gameObject().id();
  world.Step(host_test::kFrame);
  EXPECT_FALSE(world.IsAlive(id));
}

}  // namespace
