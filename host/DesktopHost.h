#pragma once
// The host of the desktop game. It plays what the phone's host application does, in the
// game's real time so it also works headless:
// - rewarded videos are always on offer and "play" as a short full-screen countdown card,
//   after which the video is reported closed (the reward follows);
// - interstitials are the same card, reported closed when it ends;
// - toasts are kept as on-screen messages until they expire;
// - analytics events are appended as JSON lines to analytics.jsonl in the save directory;
// - vibration, rating, banners and notification settings are logged (and remembered).
// The desktop renderer draws card() and toasts(); the program may pause the game while a
// card is up, as the phone does while its ad is in front.

#include <string>
#include <vector>

#include "host/HostBridge.h"

class DesktopHost : public HostBridge {
 public:
  struct Options {
    std::string saveDirectory;         // analytics.jsonl goes here; empty: no analytics file
    float videoSeconds = 3.0f;         // length of the rewarded-video card
    float interstitialSeconds = 2.0f;  // length of the interstitial card
    float toastLongSeconds = 3.5f;
    float toastShortSeconds = 2.0f;
    bool videoAvailable = true;         // what "internalIsVideoAdsReady" answers while no card is up
    bool interstitialAvailable = true;  // what "internalIsAdsInterstitialReady" answers likewise
    int abTest = 0;                     // the experiment group "GetABtest" answers
  };

  enum class CardKind { None, RewardedVideo, Interstitial };
  struct Card {
    CardKind kind = CardKind::None;
    double startedAt = 0;  // real seconds
    double endsAt = 0;
  };
  struct Toast {
    std::string text;
    double shownAt = 0;
    double expiresAt = 0;
  };

  DesktopHost() : DesktopHost(Options{}) {}
  explicit DesktopHost(Options options);

  void Call(std::string_view method, const HostArgs& args = {}) override;
  bool CallBool(std::string_view method, const HostArgs& args = {}) override;
  int CallInt(std::string_view method, const HostArgs& args = {}) override;
  // A message of the desktop itself (not the game's), shown like a toast for `seconds`.
  void ShowNotice(std::string text, float seconds);
  // Ends a card whose time is up (reporting it closed) and drops expired toasts.
  void Update(double realTime) override;

  // --- what the renderer draws ---
  const Card& card() const { return card_; }
  bool isShowingCard() const { return card_.kind != CardKind::None; }
  // Seconds left on the card, counted down from its length (0 with no card).
  float cardSecondsLeft() const;
  const std::vector<Toast>& toasts() const { return toasts_; }
  bool bannerVisible() const { return bannerVisible_; }
  bool notificationsOn() const { return notificationsOn_; }
  bool notificationAlarm() const { return notificationAlarm_; }

  double now() const { return now_; }
  const Options& options() const { return options_; }
  // Empty when there is no save directory.
  std::string analyticsPath() const;

 private:
  void StartCard(CardKind kind, float seconds);
  void AddToast(const HostArgs& args, float seconds);
  void AppendAnalytics(const HostArgs& args);

  Options options_;
  double now_ = 0;
  Card card_;
  std::vector<Toast> toasts_;
  bool bannerVisible_ = false;
  bool notificationsOn_ = true;
  bool notificationAlarm_ = false;
  bool analyticsFailed_ = false;  // reported once, then quiet
};
