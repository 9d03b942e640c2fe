#pragma once
// The game scene's single UI shell. It owns the four full-screen menus and switches between
// them, makes every dialog from its template over the menus, runs the screen transition and
// the black flash, keeps the pooled overlays gameplay fires from anywhere (damage numbers,
// head-shot banners, attack arrows, hit marker, aim overlays), the click throttle, and the
// back key with no dialog open.
//
// Sections: start-up and menus (ShellManager.cpp) · dialogs, end of level, overlays
// (ShellManagerOverlays.cpp)

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "ui/DialogSpares.h"
#include "ui/ShellTypes.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine
class ChangeUI;
class LevelItem;
class ResourceCache;
class ShellHeader;
class ShellMenu;
class UIDialog;
class UIUtils;

class ShellManager : public engine::Component {
 public:
  static ShellManager* Instance;
  ShellManager();
  ~ShellManager() override;

  const char* TypeName() const override { return "ShellManager"; }
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void ReadFields(ShellManager& s, engine::FieldReader& reader);

  // --- set in the scene ---
  engine::Transform* UI3DRoot = nullptr;  // 3-D objects shown in the UI
  ChangeUI* changeUI = nullptr;           // the screen transition
  engine::ui::Image* tween = nullptr;     // full-screen black overlay of the short flash
  engine::GameObject* bannerBg = nullptr;
  engine::GameObject* spBg = nullptr;
  engine::GameObject* aimBg = nullptr;
  engine::GameObject* aimSp = nullptr;
  engine::ui::Image* aimSpImage = nullptr;
  engine::Transform* damageRoot = nullptr;
  engine::GameObject* FxObj = nullptr;
  LevelItem* levelItem = nullptr;
  engine::GameObject* infoRoot = nullptr;
  engine::ui::Image* infoTween = nullptr;

  // --- made at start ---
  engine::Transform* popupsRoot = nullptr;  // the child "popup": parent of every dialog
  ShellMenu* activeMenu = nullptr;
  UIUtils* utils = nullptr;
  static constexpr int kPoolSize = 10;
  std::array<engine::GameObject*, kPoolSize> damageItems{};
  std::array<engine::GameObject*, kPoolSize> damageHeadShotItems{};
  std::array<engine::GameObject*, kPoolSize> headshotItems{};
  std::unique_ptr<ResourceCache> arrowCache;
  UIDialog* dialogWin = nullptr;
  bool stopUpdateMoney = false;
  float nowWidth = 0, nowHeight = 0;
  engine::GameObject* lastClickCollider = nullptr;
  float lastClickTime = -1;
  float MinumumClickDelay = 0.2f;
  bool IsInitBanner = false;
  std::function<void()> loseAction;
  std::map<E_MenuType, ShellMenu*> menuMap;
  std::map<E_HeaderType, ShellHeader*> headerMap;  // stays empty: no header kind exists
  int damageNum = 0, damageHeadNum = 0, headShotNum = 0;
  engine::Vector2 localPoint{0, 0};

  // --- menus ---
  void Init();
  void SetActiveMenu(E_MenuType type);
  void MenuPassed(E_MenuType type);
  void BackPressed();
  // The menu registered under `type`; the shop is built here on its first use (see Init).
  ShellMenu* GetMenu(E_MenuType type);
  // The menu only if it exists already: asking never builds one.
  ShellMenu* FindMenu(E_MenuType type) const;
  bool IsActive(E_MenuType type) const { return activeMenu && activeMenu == FindMenu(type); }

  // --- click throttle: false (and the log line) when a click comes too soon after the last ---
  bool ProposeClick(engine::GameObject* collider);
  bool ProposeClick(float time);

  // --- dialogs; each returns the dialog component, or null when the copy has none ---
  UIDialog* ShowDialog(std::string_view templatePath);
  UIDialog* ShowDialogWin();
  UIDialog* ShowDialogReward();
  UIDialog* ShowDialogRewardGet(int index, int rewardNum);
  int rewardGetIndex = 1, rewardGetNum = -1;  // what the next reward-get dialog shows
  UIDialog* ShowDialogLose();
  UIDialog* ShowDialogPause();
  UIDialog* ShowDialogSetting();
  UIDialog* ShowDialogSupply();
  UIDialog* ShowDialogOpenCard();
  UIDialog* ShowDialogRate();
  UIDialog* ShowDialogExit();
  UIDialog* ShowDialogLikeGame();
  UIDialog* ShowDialogThanks();
  // Makes the copies of the dialogs a level may open while it is played (supply, win, lose)
  // before its first frame, so that showing them instances nothing; run when a level starts.
  void PrepareLevelDialogs();
  // Set-up hooks of the dialog classes built elsewhere, keyed by template name ("DialogWin").
  std::map<std::string, std::function<void(UIDialog&)>, std::less<>> dialogSetUp;

  // --- end of a level ---
  void ShowResultDelay();
  void ShowResult();
  void ShowLoseDelay(std::function<void()> action);
  void ShowLose();

  // --- screen transition and flashes ---
  void PlayBlack(std::function<void()> action);
  void PlayBlackDelay(std::function<void()> action);
  void PlayBlack();

  // --- HUD relays: act only while the in-game HUD is the active menu ---
  void GameMenuHide();
  void GameMenuShow();
  void ShowHelmet();
  void ShowGameItem(int index, int gunId);

  // --- overlays ---
  void ShowDamage(int num, bool isHead);
  void ShowHeadShot();
  engine::GameObject* GetArrowObj();
  void ReturnArrowObj(engine::GameObject* obj);
  void ReturnAllArrow();
  void ShowHitInfo(const engine::Vector3& view);
  void ShowAim();
  void HideAim();
  void ShowAimAnim();
  void StopAimAnim();
  void StopUpdateMoney();
  void ShowBannerBg();
  void HideBannerBg();

 private:
  void CreatePools();
  void InstallHooks();
  void PlaceUnder(engine::GameObject& obj, engine::Transform& parent, bool stretch) const;
  ShellMenu* BuildMenu(E_MenuType type);
  // Menus whose template is read when first shown rather than at start.
  std::array<bool, static_cast<size_t>(E_MenuType::Max)> deferred_{};
  float RealTime() const;
  void ClearStopUpdateMoney() { stopUpdateMoney = false; }
  void HideBlack();
  void StartBlackDelayed();
  std::function<void()> pendingBlack_;
  engine::Transform* spareRoot_ = nullptr;  // inactive holder of the waiting dialog copies
  DialogSpares spares_;
};
