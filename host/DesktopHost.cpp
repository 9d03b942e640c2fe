/*
 * Answers the game's host calls by name and plays out their effects against now_, a clock that
 * moves only when Update passes in the real time. Call turns an ad request into the single card_
 * and a toast request into an entry with an expiry. Update later ends both, and sends the card's
 * close back to the game through SendToGame. Calls between two updates therefore share one time,
 * and a card requested before the first Update counts from 0. Unknown names are logged as a
 * warning, and the two calls with results answer them with false or 0.
 */
#include "host/DesktopHost.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {

std::string ArgText(const HostArgs& args, size_t index) {
  return index < args.size() ? HostArgText(args[index]) : std::string();
}

// A missing argument counts as false and a number as true unless it is 0. A text must be exactly
// "true", so "1" or "True" gives false.
bool ArgFlag(const HostArgs& args, size_t index) {
  if (index >= args.size()) return false;
  if (const bool* flag = std::get_if<bool>(&args[index])) return *flag;
  if (const int* number = std::get_if<int>(&args[index])) return *number != 0;
  return std::get<std::string>(args[index]) == "true";
}

void Note(std::string_view what) { engine::Log::Info("DesktopHost: " + std::string(what)); }

void Unknown(std::string_view method) {
  engine::Log::Warning("DesktopHost: unknown host method '" + std::string(method) + "'");
}

}  // namespace

DesktopHost::DesktopHost(Options options) : options_(std::move(options)) {}

std::string DesktopHost::analyticsPath() const {
  if (options_.saveDirectory.empty()) return {};
  return (std::filesystem::path(options_.saveDirectory) / "analytics.jsonl").string();
}

float DesktopHost::cardSecondsLeft() const {
  if (!isShowingCard()) return 0;
  return static_cast<float>(std::max(0.0, card_.endsAt - now_));
}

void DesktopHost::Call(std::string_view method, const HostArgs& args) {
  if (method == "internalShowVideoAds") {
    StartCard(CardKind::RewardedVideo, options_.videoSeconds);
  } else if (method == "internalShowAdsInterstitial") {
    StartCard(CardKind::Interstitial, options_.interstitialSeconds);
  } else if (method == "internalShowAdsBanner") {
    bannerVisible_ = true;
    Note("banner shown");
  } else if (method == "internalHideAdsBanner") {
    bannerVisible_ = false;
    Note("banner hidden");
  } else if (method == "flurryLogEventMap") {
    AppendAnalytics(args);
  } else if (method == "internalVibrateSmall") {
    Note("vibrate small");
  } else if (method == "internalVibrateBig") {
    Note("vibrate big");
  } else if (method == "showToastLong") {
    AddToast(args, options_.toastLongSeconds);
  } else if (method == "showToastShort") {
    AddToast(args, options_.toastShortSeconds);
  } else if (method == "internalRating") {
    Note("rating requested");
  } else if (method == "setNotificationStatus") {
    notificationsOn_ = ArgFlag(args, 0);
    Note(notificationsOn_ ? "notifications on" : "notifications off");
  } else if (method == "setNotificationAlarm") {
    notificationAlarm_ = ArgFlag(args, 0);
    Note(notificationAlarm_ ? "notification alarm set" : "notification alarm cleared");
  } else if (method == "internalHideFakeLoading") {
    // The desktop has no start-up cover to hide.
  } else {
    Unknown(method);
  }
}

bool DesktopHost::CallBool(std::string_view method, const HostArgs& /*args*/) {
  // While a card is up the "device" is busy showing it, so nothing else is offered.
  if (method == "internalIsVideoAdsReady") return options_.videoAvailable && !isShowingCard();
  if (method == "internalIsAdsInterstitialReady") return options_.interstitialAvailable && !isShowingCard();
  if (method == "isNotificationOn") return notificationsOn_;
  Unknown(method);
  return false;
}

int DesktopHost::CallInt(std::string_view method, const HostArgs& /*args*/) {
  if (method == "GetABtest") return options_.abTest;
  Unknown(method);
  return 0;
}

// The card is cleared before its close is reported, so a reward that asks for another
// video at once gets a fresh card.
void DesktopHost::Update(double realTime) {
  now_ = realTime;
  if (isShowingCard() && now_ >= card_.endsAt) {
    // The kind has to be copied first, because resetting card_ turns it into None and the choice
    // of callback below depends on it.
    CardKind ended = card_.kind;
    card_ = Card{};
    if (ended == CardKind::RewardedVideo) {
      SendToGame("VideoAdsClosedCallBack", "reward");
    } else {
      SendToGame("OnInterstitialAdClosed");
    }
  }
  // Runs after the close report, so toasts that the callback added are checked too. A toast goes
  // in the update whose time reaches expiresAt: shown at 10 for 2 s, it is gone at 12.
  std::erase_if(toasts_, [this](const Toast& toast) { return toast.expiresAt <= now_; });
}

void DesktopHost::StartCard(CardKind kind, float seconds) {
  // A second request is dropped, not queued, so one card yields one close report.
  if (isShowingCard()) {
    Note("a card is already showing; request ignored");
    return;
  }
  // A negative length counts as 0. Even such a card stays up until the next Update, so the close
  // is not reported from inside the Call that started it.
  card_ = Card{kind, now_, now_ + std::max(0.0f, seconds)};
  Note(kind == CardKind::RewardedVideo ? "rewarded video started" : "interstitial started");
}

void DesktopHost::AddToast(const HostArgs& args, float seconds) {
  toasts_.push_back(Toast{ArgText(args, 0), now_, now_ + seconds});
}

void DesktopHost::ShowNotice(std::string text, float seconds) {
  toasts_.push_back(Toast{std::move(text), now_, now_ + seconds});
}

void DesktopHost::AppendAnalytics(const HostArgs& args) {
  std::string path = analyticsPath();
  if (path.empty()) return;
  // Arguments that were not passed become empty texts, and numbers are stored as texts. Only time
  // is a JSON number, in the seconds of now_.
  nlohmann::json line = {
      {"time", now_}, {"title", ArgText(args, 0)}, {"name", ArgText(args, 1)}, {"value", ArgText(args, 2)}};
  // Texts come from game data; a stray byte that is not UTF-8 must not lose the event.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

  // The error is dropped here because a directory that could not be made shows up as a failed open
  // just below.
  std::error_code ignored;
  std::filesystem::create_directories(options_.saveDirectory, ignored);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << text << '\n';
  // Tested after the write, so one check covers a failed open as well as a failed write.
  if (!out) {
    if (!analyticsFailed_) engine::Log::Warning("DesktopHost: cannot write analytics to " + path);
    analyticsFailed_ = true;
    return;
  }
  // A success arms the warning again, so a later run of failures is reported once more.
  analyticsFailed_ = false;
}
