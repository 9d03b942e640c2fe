#include "host/Platform.h"

#include <ctime>
#include <string>
#include <utility>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/NoHost.h"

Platform* Platform::_instance = nullptr;
HostBridge* Platform::currentActivity = nullptr;
HostBridge* Platform::jc = nullptr;
float Platform::adTime = 0;
float Platform::showVideoTime = 0;
std::function<void()> Platform::_action;

namespace {

bool developmentBuild = false;
std::function<int()> localHourSource;
std::function<void(bool)> bannerBgHook;

int SystemLocalHour() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_hour;
}

// Without a host every call goes to this one, whose answers are the no-host results.
NoHost& Nobody() {
  static NoHost nobody;
  return nobody;
}

constexpr float kAdSpacing = 30.0f;  // seconds between interstitials, and of the shop's video hold

}  // namespace

// --- wiring ---

void Platform::InstallHost(HostBridge* host) { jc = host; }

void Platform::SetDevelopmentBuild(bool development) { developmentBuild = development; }

bool Platform::isDevelopmentBuild() { return developmentBuild; }

void Platform::SetCurrentActivity(HostBridge* host) {
  if (currentActivity && currentActivity != host) currentActivity->SetCallbackReceiver({});
  currentActivity = host;
  if (host) host->SetCallbackReceiver(&Platform::ReceiveHostCallback);
}

// Only forgets the host: it may already be gone (a test's local host), and a forgotten host
// that still calls back reaches nothing but the static callbacks.
void Platform::Reset() {
  currentActivity = nullptr;
  jc = nullptr;
  developmentBuild = false;
  adTime = 0;
  showVideoTime = 0;
  _action = nullptr;
  _instance = nullptr;
  localHourSource = nullptr;
  bannerBgHook = nullptr;
}

void Platform::SetLocalHourSource(std::function<int()> source) { localHourSource = std::move(source); }

void Platform::SetBannerBgHook(std::function<void(bool)> hook) { bannerBgHook = std::move(hook); }

float Platform::Now() {
  engine::World* world = engine::World::CurrentOrNull();
  return world ? static_cast<float>(world->time().realtimeSinceStartup) : 0.0f;
}

HostBridge* Platform::Host() { return currentActivity ? currentActivity : &Nobody(); }

// --- operations ---

void Platform::ShowVideoAds(std::function<void()> action) {
  _action = std::move(action);
  Host()->Call("internalShowVideoAds");
}

bool Platform::IsVideoAdsReady() { return Host()->CallBool("internalIsVideoAdsReady"); }

// The "show" line counts every chance of an interstitial past the spacing, the "success"
// line every one actually shown; the spacing restarts only when one is shown.
bool Platform::ShowAdsInterstitialCustom() {
  if (Now() < adTime) return false;
  FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdsInterstitial, "show");
  if (!Host()->CallBool("internalIsAdsInterstitialReady")) return false;
  adTime = Now() + kAdSpacing;
  Host()->Call("internalShowAdsInterstitial");
  FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdsInterstitial, "success");
  return true;
}

void Platform::ShowAdsBanner() {
  if (bannerBgHook) bannerBgHook(true);
  Host()->Call("internalShowAdsBanner");
}

void Platform::HideAdsBanner() {
  if (bannerBgHook) bannerBgHook(false);
  Host()->Call("internalHideAdsBanner");
}

void Platform::FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value) {
  // Events are sent from frames of play (a supply offer, a pick): the three texts go into
  // kept room rather than a new list each time.
  // An event sent while the host is still taking one (from its callback) gets its own list.
  static thread_local HostArgs args{std::string(), std::string(), std::string()};
  static thread_local bool sending = false;
  if (sending) {
    Host()->Call("flurryLogEventMap", {std::string(title), std::string(name), std::string(value)});
    return;
  }
  sending = true;
  std::get<std::string>(args[0]).assign(title);
  std::get<std::string>(args[1]).assign(name);
  std::get<std::string>(args[2]).assign(value);
  Host()->Call("flurryLogEventMap", args);
  sending = false;
}

void Platform::VibrateSmall() { Host()->Call("internalVibrateSmall"); }

void Platform::VibrateBig() { Host()->Call("internalVibrateBig"); }

void Platform::ToastLong(std::string_view text) { Host()->Call("showToastLong", {std::string(text)}); }

void Platform::ToastShort(std::string_view text) { Host()->Call("showToastShort", {std::string(text)}); }

// The rating prompt may be asked for before the bridge object exists (from a dialog of a
// fresh scene), so it makes sure there is one: the known instance, one in the scene, or a
// new persistent "Platform" object.
void Platform::Rating() {
  engine::Log::Info("Platform Rating >_<");
  if (!_instance) {
    if (engine::World* world = engine::World::CurrentOrNull()) {
      for (engine::GameObject* root : world->RootObjects()) {
        if (Platform* found = root->GetComponentInChildren<Platform>()) {
          _instance = found;
          break;
        }
      }
      if (!_instance) {
        engine::GameObject* object = world->CreateObject("Platform");
        Platform* created = object->AddComponent<Platform>();
        _instance = created;
        world->DontDestroyOnLoad(*object);
      }
    }
  }
  Host()->Call("internalRating");
}

void Platform::SetNotificationStatus(bool on) { Host()->Call("setNotificationStatus", {on}); }

bool Platform::IsNotificationOn() { return Host()->CallBool("isNotificationOn"); }

void Platform::HideFakeLoading() { Host()->Call("internalHideFakeLoading"); }

int Platform::GetABVersion7() {
  int answer = Host()->CallInt("GetABtest");
  return answer == 2 ? 0 : answer;
}

// --- host callbacks ---

void Platform::ReceiveHostCallback(std::string_view method, std::string_view arg) {
  if (method == "VideoAdsClosedCallBack") {
    VideoAdsClosedCallBack(arg);
  } else if (method == "VideoAdsReadyCallBack") {
    VideoAdsReadyCallBack(arg);
  } else if (method == "OnInterstitialAdClosed") {
    OnInterstitialAdClosed();
  } else {
    engine::Log::Warning("Platform: ignored unknown host callback '" + std::string(method) + "'");
  }
}

// The action is taken out before it runs, so a reward that asks for another video keeps
// that new request, and a second close report grants nothing.
void Platform::VideoAdsClosedCallBack(std::string_view /*adsType*/) {
  showVideoTime = Now() + kAdSpacing;
  if (_action) {
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    action();
  }
}

void Platform::VideoAdsReadyCallBack(std::string_view /*adsType*/) {}

void Platform::OnInterstitialAdClosed() {}

// --- component ---

void Platform::Awake() {
  if (!_instance) {
    _instance = this;
    world().DontDestroyOnLoad(gameObject());
  } else if (_instance != this) {
    engine::Destroy(&gameObject());
    return;
  }
  if (!developmentBuild && !currentActivity) SetCurrentActivity(jc);
  adTime = Now() + kAdSpacing;
}

void Platform::Update() {
  if (_instance == this && currentActivity) currentActivity->Update(world().time().realtimeSinceStartup);
}

void Platform::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

void Platform::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SetNotificationAlarm();
}

void Platform::OnApplicationQuit() {
  SetNotificationAlarm();
  engine::Destroy(&gameObject());
  if (_instance == this) _instance = nullptr;
}

void Platform::SetNotificationAlarm() {
  int hour = localHourSource ? localHourSource() : SystemLocalHour();
  Host()->Call("setNotificationAlarm", {hour >= 19});
}
