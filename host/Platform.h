#pragma once
// The game's only door to the host application: ads, analytics, vibration, toasts, rating,
// notifications and the experiment flag. Every operation is static and works with or without
// a host; without one (the development build never takes one) each returns its "no host"
// answer. The one Platform component lives on a persistent object named "Platform" and takes
// the installed host when it is created.
//
// Wiring: the program installs its host with Platform::InstallHost (DesktopHost for ./play,
// nothing for --dev with Platform::SetDevelopmentBuild(true)), then creates the "Platform"
// object. Tests may skip the component and call Platform::SetCurrentActivity directly.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "host/FlurryEvent.h"
#include "host/HostBridge.h"

class Platform : public engine::Component {
 public:
  // --- static state ---
  static Platform* _instance;            // the one bridge component; persists across scenes
  static HostBridge* currentActivity;    // the host in use; null = no host
  static HostBridge* jc;                 // the host the program installed, read once on creation
  static float adTime;                   // real time of the earliest next interstitial
  static float showVideoTime;            // real time until which the shop holds video prices
  static std::function<void()> _action;  // completion of the last rewarded-video request

  // --- wiring (program and tests) ---
  // The host the component will take when created (null: none).
  static void InstallHost(HostBridge* host);
  // A development build never takes a host, even an installed one.
  static void SetDevelopmentBuild(bool development);
  static bool isDevelopmentBuild();
  // Uses this host at once (null = no host) and routes its callbacks here.
  static void SetCurrentActivity(HostBridge* host);
  // Forgets every static value (host, times, pending action, instance) without touching the
  // host itself; tests start clean.
  static void Reset();
  // The local clock hour (0-23) used for the notification alarm; tests pin it.
  static void SetLocalHourSource(std::function<int()> source);
  // Called by the UI shell so the banner's backdrop follows the banner (true = shown).
  static void SetBannerBgHook(std::function<void(bool shown)> hook);

  // --- operations ---
  static void ShowVideoAds(std::function<void()> action);
  static bool IsVideoAdsReady();
  // Shows an interstitial when 30 s have passed since the last one; true if shown.
  static bool ShowAdsInterstitialCustom();
  static void ShowAdsBanner();
  static void HideAdsBanner();
  static void FlurryLogEventMap(std::string_view title, std::string_view name, std::string_view value);
  static void VibrateSmall();
  static void VibrateBig();
  static void ToastLong(std::string_view text);
  static void ToastShort(std::string_view text);
  static void Rating();
  static void SetNotificationStatus(bool on);
  static bool IsNotificationOn();
  static void HideFakeLoading();
  // The experiment flag: non-zero selects the alternative tables.
  static int GetABVersion7();

  // --- host callbacks ---
  // Entry point of every callback the host makes; only the three below are accepted.
  static void ReceiveHostCallback(std::string_view method, std::string_view arg);
  static void VideoAdsClosedCallBack(std::string_view adsType);
  static void VideoAdsReadyCallBack(std::string_view adsType);
  static void OnInterstitialAdClosed();

  // --- component ---
  const char* TypeName() const override { return "Platform"; }
  void Awake() override;
  void Update() override;  // lets a host that works in game time advance
  void OnDestroy() override;
  // The program forwards these two application events.
  void OnApplicationFocus(bool hasFocus);
  void OnApplicationQuit();

  // Real seconds since start-up of the running world (0 without one): the clock of adTime and
  // showVideoTime.
  static float Now();

 private:
  static void SetNotificationAlarm();
  static HostBridge* Host();  // the host to talk to, or null
};
