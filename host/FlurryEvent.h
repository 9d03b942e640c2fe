/*
 * Holds the fixed texts passed as the first two arguments of an analytics event: titles in one
 * struct, event names in the other. Platform passes them on unchanged and DesktopHost writes them
 * into its JSON lines, so changing a value makes new events differ from those already logged.
 * Being static inline, the strings are shared by all source files without a definition in a .cpp
 * file.
 */
#pragma once
// Texts of the analytics events sent through Platform::FlurryLogEventMap (title, name, value).
// They are std::string so that names built from a prefix read naturally
// (FlurryEvent::LevelStart + std::to_string(bucket)) and a stray "+ int" does not compile.

#include <string>

// Upper and lower case count: Device is "Device" here but "device" among the event names, while
// Gun, Coin and Player read the same in both.
struct FlurryTitle {
  static inline const std::string Level = "Level";
  static inline const std::string AD = "Ads";
  static inline const std::string Device = "Device";
  static inline const std::string Supply = "Supply";
  static inline const std::string Gun = "Gun";
  static inline const std::string Coin = "Coin";
  static inline const std::string Player = "Player";
  static inline const std::string Use = "Use";
};

struct FlurryEvent {
  // A number is appended without a separator, so LevelStart + std::to_string(3) gives
  // "level_start3".
  static inline const std::string LevelStart = "level_start";
  static inline const std::string LevelWin = "level_win";
  static inline const std::string LevelFail = "level_fail";
  static inline const std::string LevelRevive = "level_revive";
  // Platform sends this name twice for an interstitial that is shown, with the value "show" and
  // then "success", so the value tells the two apart.
  static inline const std::string AdsInterstitial = "adsInterstitial";
  static inline const std::string AdShow = "Ads_Reward";
  static inline const std::string AdSuccess = "Ads_RewardSuccess";
  static inline const std::string AdButtonShow = "Ads_RewardButton";
  static inline const std::string VideoAds0 = "Ads_Reward_Revive";
  static inline const std::string VideoAds1 = "Ads_Reward_ShopCoin";
  static inline const std::string VideoAds2_0 = "Ads_Reward_Key1";
  static inline const std::string VideoAds2_1 = "Ads_Reward_Key2";
  static inline const std::string VideoAds3 = "Ads_Reward_Video";
  static inline const std::string VideoAds4_0 = "Ads_Reward_Coin_X5";
  static inline const std::string VideoAds4_1 = "Ads_Reward_BonusCoin_X5";
  static inline const std::string VideoAds5 = "Ads_Reward_ShopGun";
  static inline const std::string VideoAds6 = "Ads_Reward_GunUpgrade";
  static inline const std::string VideoAds7_0 = "Ads_Reward_Supply1";
  static inline const std::string VideoAds7_1 = "Ads_Reward_Supply2";
  static inline const std::string VideoAds8 = "Ads_Reward_Level";
  static inline const std::string VideoSum = "Ads_Reward_Sum";
  static inline const std::string Device = "device";
  static inline const std::string Supply_Appear = "Supply_Appear";
  static inline const std::string Supply_Select = "Supply_Select";
  static inline const std::string Gun = "Gun";
  static inline const std::string Coin = "Coin";
  static inline const std::string Player = "Player";
};
