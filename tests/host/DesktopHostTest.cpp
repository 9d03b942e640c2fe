/*
 * Drives DesktopHost mostly through the static Platform calls and checks what the player would see
 * and what lands on disk. Start installs the host before it creates the bridge object, then steps
 * one frame. From there RunUntil moves real time forward so that cards, toasts and ad spacing run
 * out. The analytics tests write below a temporary directory, and the overlay test reads the same
 * host state back as displayed text.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "host/DesktopHost.h"
#include "host/DesktopHostOverlay.h"
#include "tests/host/HostFixture.h"

namespace {

using host_test::HostFixture;

// A fresh directory per test, removed with everything in it afterwards.
class TempDir {
 public:
  TempDir() {
    // mkdtemp needs the six trailing X characters and rewrites them in place, which is why it gets
    // the string's own buffer. If it fails, path_ stays empty.
    std::string pattern = (std::filesystem::temp_directory_path() / "outpost-host-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    // The overload taking an error code keeps remove_all from throwing inside a destructor when
    // something cannot be deleted.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

DesktopHost::Options SavingTo(const std::filesystem::path& dir) {
  DesktopHost::Options options;
  options.saveDirectory = dir.string();
  return options;
}

std::vector<nlohmann::json> ReadJsonLines(const std::filesystem::path& path) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(path);
  // Parsing throws on a line that is not complete JSON, so an unescaped newline inside an event's
  // text would fail the test here rather than pass as two records.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// The desktop host behind the real bridge component, in a running world.
class DesktopHostTest : public HostFixture {
 protected:
  DesktopHost& Start(DesktopHost::Options options = {}) {
    desktop = std::make_unique<DesktopHost>(std::move(options));
    Platform::InstallHost(desktop.get());
    world.CreateObject("Platform")->AddComponent<Platform>();
    world.Step(host_test::kFrame);
    return *desktop;
  }
  // Platform is given only a raw pointer, so the fixture owns the host and keeps it alive past the
  // Platform::Reset in TearDown.
  std::unique_ptr<DesktopHost> desktop;
};

TEST_F(DesktopHostTest, RewardedVideoIsACountdownCardThatGrantsTheRewardWhenItEnds) {
  DesktopHost::Options options;
  options.videoSeconds = 3;
  DesktopHost& host = Start(options);
  ASSERT_TRUE(Platform::IsVideoAdsReady());
  int granted = 0;
  Platform::ShowVideoAds([&] { ++granted; });

  ASSERT_EQ(host.card().kind, DesktopHost::CardKind::RewardedVideo);
  EXPECT_FALSE(Platform::IsVideoAdsReady()) << "one video at a time";
  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom());
  const double started = world.time().realtimeSinceStartup;

  RunUntil(started + 1.0);
  // One of the three seconds has gone, which leaves 2.0. The tolerance is just over one 0.1 s
  // frame.
  EXPECT_NEAR(host.cardSecondsLeft(), 2.0f, 0.11f);
  RunUntil(started + 2.8);
  EXPECT_EQ(granted, 0);
  EXPECT_TRUE(host.isShowingCard());

  RunUntil(started + 3.2);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(host.isShowingCard());
  EXPECT_EQ(host.cardSecondsLeft(), 0);
  // The card ended near 3.0 s and set a hold of 30 s from then. At 3.2 s about 29.8 s of it are
  // left, so the check asks for more than 29.
  EXPECT_GT(Platform::showVideoTime, Platform::Now() + 29);
  EXPECT_TRUE(Platform::IsVideoAdsReady());

  // Running on well past the end shows that a finished card does not grant its reward again.
  RunUntil(started + 10);
  EXPECT_EQ(granted, 1);
}

TEST_F(DesktopHostTest, InterstitialCardEndsWithItsClosedCallbackAndSpacing) {
  DesktopHost::Options options;
  options.interstitialSeconds = 2;
  DesktopHost& host = Start(options);
  std::vector<std::string> callbacks;
  host.SetCallbackReceiver([&](std::string_view method, std::string_view) { callbacks.emplace_back(method); });

  // The bridge allows no interstitial in its first 30 s, so 31 s is just past that wait.
  RunUntil(31);
  ASSERT_TRUE(Platform::ShowAdsInterstitialCustom());
  EXPECT_EQ(host.card().kind, DesktopHost::CardKind::Interstitial);
  // Shown at 31 s for 2 s, the card is gone by 33 s.
  RunUntil(34);
  EXPECT_FALSE(host.isShowingCard());
  EXPECT_EQ(callbacks, (std::vector<std::string>{"OnInterstitialAdClosed"}));

  EXPECT_FALSE(Platform::ShowAdsInterstitialCustom()) << "30 s apart even though the card is gone";
  // The spacing counts from the showing at 31 s, not from the close, so the next chance comes at
  // about 61 s.
  RunUntil(62);
  EXPECT_TRUE(Platform::ShowAdsInterstitialCustom());
}

TEST_F(DesktopHostTest, ToastsStayOnScreenUntilTheyExpire) {
  DesktopHost::Options options;
  options.toastLongSeconds = 3.5f;
  options.toastShortSeconds = 2;
  DesktopHost& host = Start(options);
  Platform::ToastLong("NO INTERNET CONNECTION");
  Platform::ToastShort("saved");
  ASSERT_EQ(host.toasts().size(), 2u);
  EXPECT_EQ(host.toasts()[0].text, "NO INTERNET CONNECTION");

  const double shown = host.toasts()[0].shownAt;
  // Both toasts went up together. After 2.5 s the 2 s one has expired and the 3.5 s one remains;
  // after 4 s both are gone.
  RunUntil(shown + 2.5);
  ASSERT_EQ(host.toasts().size(), 1u);
  EXPECT_EQ(host.toasts()[0].text, "NO INTERNET CONNECTION");
  RunUntil(shown + 4);
  EXPECT_TRUE(host.toasts().empty());
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLinesThatSurviveAnyText) {
  TempDir dir;
  const std::filesystem::path saveDir = dir.path() / "save";  // not there yet
  DesktopHost& host = Start(SavingTo(saveDir));
  EXPECT_EQ(host.analyticsPath(), (saveDir / "analytics.jsonl").string());

  Platform::FlurryLogEventMap("Level", "level_start0", "1");
  // The quote, newline and backslash must be escaped to stay within one JSON line, and the byte
  // 0xff is never valid in UTF-8, so the host has to cope with it before writing.
  Platform::FlurryLogEventMap("Use", "say \"hi\"\n\\", "bad \xff byte");
  Platform::FlurryLogEventMap("Ads", "adsInterstitial", "show");

  std::vector<nlohmann::json> lines = ReadJsonLines(host.analyticsPath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["title"], "Level");
  EXPECT_EQ(lines[0]["name"], "level_start0");
  EXPECT_EQ(lines[0]["value"], "1");
  EXPECT_TRUE(lines[0]["time"].is_number());
  EXPECT_EQ(lines[1]["name"], "say \"hi\"\n\\");
  // Only the text ahead of the invalid byte is compared, which leaves open what the host writes in
  // its place.
  EXPECT_EQ(lines[1]["value"].get<std::string>().substr(0, 4), "bad ");
  EXPECT_EQ(lines[2]["value"], "show");

  // A second run appends to the same file.
  DesktopHost again(SavingTo(saveDir));
  again.Call("flurryLogEventMap", host_test::Texts({"Coin", "Coin", "250"}));
  EXPECT_EQ(ReadJsonLines(host.analyticsPath()).size(), 4u);
}

TEST_F(DesktopHostTest, AnUnwritableAnalyticsFileIsReportedOnceAndPlayGoesOn) {
  TempDir dir;
  const std::filesystem::path blocker = dir.path() / "file";
  // A regular file in the place of a parent directory makes creating "save" impossible whatever
  // the user's permissions are.
  std::ofstream(blocker) << "not a directory";
  DesktopHost host(SavingTo(blocker / "save"));
  engine::LogCapture log;
  host.Call("flurryLogEventMap", host_test::Texts({"Level", "level_win0", "3"}));
  host.Call("flurryLogEventMap", host_test::Texts({"Level", "level_win0", "4"}));
  // Two events were logged but only one warning may appear, so a bad disk does not flood the log.
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.ContainsSubstring("cannot write analytics"));
}

TEST_F(DesktopHostTest, SettingsAndUnknownMethods) {
  DesktopHost& host = Start();
  engine::LogCapture log;
  EXPECT_TRUE(Platform::IsNotificationOn());
  Platform::SetNotificationStatus(false);
  EXPECT_FALSE(Platform::IsNotificationOn());
  Platform::ShowAdsBanner();
  EXPECT_TRUE(host.bannerVisible());
  Platform::HideAdsBanner();
  EXPECT_FALSE(host.bannerVisible());
  Platform::VibrateBig();
  Platform::Rating();
  EXPECT_TRUE(log.Contains("DesktopHost: vibrate big"));
  EXPECT_TRUE(log.Contains("DesktopHost: rating requested"));
  // This host answers 0, unlike the no-host result, which is 1.
  EXPECT_EQ(Platform::GetABVersion7(), 0);

  host.Call("launchMissiles");
  // An unknown query still returns a value, false, besides being logged.
  EXPECT_FALSE(host.CallBool("isEverythingFine"));
  EXPECT_TRUE(log.Contains("DesktopHost: unknown host method 'launchMissiles'"));
  EXPECT_TRUE(log.Contains("DesktopHost: unknown host method 'isEverythingFine'"));
}

}  // namespace

namespace {

// The overlay puts the host's card and toasts on screen as an ordinary UI canvas.
TEST_F(DesktopHostTest, TheOverlayShowsTheCountdownCardAndTheToasts) {
  DesktopHost::Options options;
  options.videoSeconds = 3;
  DesktopHost& host = Start(options);
  auto* overlay = world.CreateObject("HostOverlay")->AddComponent<DesktopHostOverlay>();
  overlay->SetHost(&host);
  world.Step(host_test::kFrame);
  EXPECT_FALSE(overlay->cardShown());

  Platform::ShowVideoAds([] {});
  Platform::ToastLong("NO INTERNET CONNECTION");
  const double started = world.time().realtimeSinceStartup;
  // The card rounds the remaining time up: 2.5 s left reads as 3 here, and 1.5 s left reads as 2
  // below.
  RunUntil(started + 0.5);
  EXPECT_TRUE(overlay->cardShown());
  EXPECT_EQ(overlay->cardText(), "Rewarded video\n3");
  EXPECT_EQ(overlay->toastText(), "NO INTERNET CONNECTION");
  EXPECT_TRUE(overlay->toastShown());
  RunUntil(started + 1.5);
  EXPECT_EQ(overlay->cardText(), "Rewarded video\n2");

  RunUntil(started + 5);
  EXPECT_FALSE(overlay->cardShown());
  EXPECT_EQ(overlay->toastText(), "");
  EXPECT_FALSE(overlay->toastShown()) << "no empty band once the toast is gone";
}

}  // namespace
