#include "ui/ShellManager.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "level/ModeStateHooks.h"
#include "player/ResourceCache.h"
#include "ui/BackKeyManager.h"
#include "ui/ChangeUI.h"
#include "ui/ShellMenu.h"
#include "ui/UIUtils.h"
#include "ui/menus/DialogSetUp.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/HudHooks.h"
#include "ui/menus/LevelItem.h"
#include "ui/menus/RewardDialogSetUp.h"
#include "ui/menus/ShopMenu.h"

using engine::GameObject;
using engine::Transform;

ShellManager* ShellManager::Instance = nullptr;

ShellManager::ShellManager() = default;
ShellManager::~ShellManager() = default;

namespace {
constexpr int kArrowCacheSize = 20;
// The shop is the largest template by far and no player sees it before tapping SHOP, so it
// is read and built on its first opening instead of delaying the start menu; the other menus
// are needed at once (the HUD's overlays, the top bar over the start menu).
bool IsDeferredMenu(E_MenuType type) { return type == E_MenuType::ShopMenu; }
}  // namespace

void ShellManager::ReadFields(ShellManager& s, engine::FieldReader& r) {
  if (r.Has("UI3DRoot")) r.Ref("UI3DRoot", s.UI3DRoot);
  if (r.Has("changeUI")) r.Ref("changeUI", s.changeUI);
  if (r.Has("tween")) r.Ref("tween", s.tween);
  if (r.Has("bannerBg")) r.Ref("bannerBg", s.bannerBg);
  if (r.Has("spBg")) r.Ref("spBg", s.spBg);
  if (r.Has("aimBg")) r.Ref("aimBg", s.aimBg);
  if (r.Has("aimSp")) r.Ref("aimSp", s.aimSp);
  if (r.Has("aimSpImage")) r.Ref("aimSpImage", s.aimSpImage);
  if (r.Has("damageRoot")) r.Ref("damageRoot", s.damageRoot);
  if (r.Has("FxObj")) r.Ref("FxObj", s.FxObj);
  if (r.Has("levelItem")) r.Ref("levelItem", s.levelItem);
  if (r.Has("infoRoot")) r.Ref("infoRoot", s.infoRoot);
  if (r.Has("infoTween")) r.Ref("infoTween", s.infoTween);
  r.Read("MinumumClickDelay", s.MinumumClickDelay);
}

// ---------------------------------------------------------------- start-up

void ShellManager::Awake() {
  Instance = this;
  popupsRoot = transform().Find("popup");
  BackKeyManager::Instance().PopAllFromStack();
  utils = gameObject().GetComponent<UIUtils>();
  InstallDialogSetUps(*this);
  InstallRewardDialogSetUps(*this);
  CreatePools();
}

void ShellManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  ModeStateHooks* hooks = world().GetService<ModeStateHooks>();
  if (hooks) {
    hooks->refreshMenu = nullptr;
    hooks->gameMenuHide = nullptr;
    hooks->showResultDelay = nullptr;
    hooks->showLoseDelay = nullptr;
    hooks->prepareLevel = nullptr;
  }
  spares_.Clear();
  RemoveHudHooks(*this);
  RemoveRewardDialogHooks(*this);
}

void ShellManager::CreatePools() {
  Transform* parent = damageRoot ? damageRoot : &transform();
  const auto fill = [&](std::array<GameObject*, kPoolSize>& pool, std::string_view path) {
    auto& resources = world().Service<engine::Resources>();
    if (!resources.Exists(path)) return;  // the in-game overlays come with the HUD's art
    GameObject* t = resources.LoadTemplate(path);
    if (!t) return;
    for (GameObject*& slot : pool) {
      slot = engine::Instantiate(*t, parent);
      if (!slot) continue;
      slot->transform().SetLocalPosition({0, 0, 0});
      slot->transform().SetLocalScale({1, 1, 1});
    }
  };
  fill(damageItems, "UI/Item/DamageItem");
  fill(damageHeadShotItems, "UI/Item/DamageHeadShotItem");
  fill(headshotItems, "UI/Item/HeadShotItem");
  world().Service<CacheRoots>().damageRoot = parent;
  if (UI3DRoot) world().Service<CacheRoots>().UI3DRoot = UI3DRoot;
  if (world().Service<engine::Resources>().Exists("UI/Item/ArrowItem"))
    arrowCache = std::make_unique<ResourceCache>("UI/Item/ArrowItem", kArrowCacheSize, ResourceCache::kDamage);
}

void ShellManager::Start() {
  if (auto* rt = gameObject().GetComponent<engine::ui::RectTransform>()) {
    nowWidth = rt->offsetMax().x * 2;
    nowHeight = rt->offsetMax().y * 2;
  }
  InstallHooks();
  Init();
}

void ShellManager::InstallHooks() {
  ModeStateHooks& hooks = ModeStateHooks::Of(world());
  hooks.refreshMenu = [this] {
    if (activeMenu) activeMenu->Refresh();
  };
  hooks.gameMenuHide = [this] { GameMenuHide(); };
  hooks.showResultDelay = [this] { ShowResultDelay(); };
  hooks.showLoseDelay = [this](std::function<void()> revive) { ShowLoseDelay(std::move(revive)); };
  hooks.prepareLevel = [this] { PrepareLevelDialogs(); };
  InstallHudHooks(*this);
}

void ShellManager::PlaceUnder(GameObject& obj, Transform& parent, bool stretch) const {
  obj.transform().SetParent(&parent, false);
  if (auto* rt = obj.GetComponent<engine::ui::RectTransform>()) {
    if (stretch) {
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({1, 1});
    }
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 0});
  }
  obj.transform().SetLocalPosition({0, 0, 0});
  obj.transform().SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  obj.transform().SetLocalScale({1, 1, 1});
}

void ShellManager::Init() {
  // What the scene put under the shell (banner, overlays, popups, transition) lies over the menus.
  const std::vector<Transform*> overlays = transform().children();
  for (int i = 0; i < static_cast<int>(E_MenuType::Max); ++i) {
    const auto type = static_cast<E_MenuType>(i);
    if (IsDeferredMenu(type) &&
        world().Service<engine::Resources>().Exists("UI/Menu/" + std::string(MenuTypeName(type)))) {
      deferred_[static_cast<size_t>(i)] = true;
      continue;
    }
    BuildMenu(type);
  }
  for (Transform* t : overlays) t->SetAsLastSibling();
  // The aiming surface covers the whole screen: it stays under every menu and dialog, so their
  // buttons take the taps and only the open field aims.
  if (Transform* view = transform().Find("ViewCtl")) view->SetSiblingIndex(0);
  for (auto& [type, menu] : menuMap) menu->Init();
  SetActiveMenu(E_MenuType::StartMenu);
}

ShellMenu* ShellManager::BuildMenu(E_MenuType type) {
  const std::string name(MenuTypeName(type));
  // Each menu is made once: built straight from its file, with no template kept beside it.
  GameObject* copy = world().Service<engine::Resources>().InstantiateOnce("UI/Menu/" + name, &transform());
  if (!copy) return nullptr;
  PlaceUnder(*copy, transform(), false);
  copy->SetName(name);
  ShellMenu* menu = copy->GetComponent<ShellMenu>();
  if (!menu) return nullptr;
  menuMap[type] = menu;
  // No header kind exists besides None, so nothing is ever attached here.
  return menu;
}

// ---------------------------------------------------------------- menus

ShellMenu* ShellManager::FindMenu(E_MenuType type) const {
  auto it = menuMap.find(type);
  return it == menuMap.end() ? nullptr : it->second;
}

ShellMenu* ShellManager::GetMenu(E_MenuType type) {
  if (ShellMenu* menu = FindMenu(type)) return menu;
  const auto index = static_cast<size_t>(type);
  if (index >= deferred_.size() || !deferred_[index]) return nullptr;
  deferred_[index] = false;  // one attempt: a broken template is reported once, not per tap
  ShellMenu* menu = nullptr;
  try {
    menu = BuildMenu(type);
  } catch (const std::exception& e) {
    // Bad data found this late cannot stop the start; the message names the file and place,
    // and the player stays where he is.
    engine::Log::Error(std::string("UI: ") + e.what());
    engine::Log::Error("data error");
    return nullptr;
  }
  if (!menu) return nullptr;
  // Where it would have been built at start: among the menus, under the top bar that lies over
  // them and under the overlays.
  if (ShellMenu* top = FindMenu(E_MenuType::TopMenu))
    menu->transform().SetSiblingIndex(top->transform().GetSiblingIndex());
  menu->Init();
  return menu;
}

void ShellManager::SetActiveMenu(E_MenuType type) {
  ShellMenu* cur = GetMenu(type);
  if (!cur) return;
  ShellMenu* pre = activeMenu;
  activeMenu = cur;
  if (cur != pre && pre) pre->OnExit();
  cur->OnEnter();
  // Headers: every menu's kind is None, so there is never an old or a new one to switch.
  if (ShellMenu* top = FindMenu(E_MenuType::TopMenu); top && top != cur) {
    if (type == E_MenuType::GameMenu)
      top->OnExit();
    else
      top->OnEnter();
  }
}

void ShellManager::MenuPassed(E_MenuType type) {
  if (ProposeClick(static_cast<GameObject*>(nullptr))) SetActiveMenu(type);
}

void ShellManager::BackPressed() {
  if (!activeMenu) return;
  if (activeMenu == FindMenu(E_MenuType::GameMenu)) {
    if (auto* hud = dynamic_cast<GameMenu*>(activeMenu)) hud->PauseAction();
  } else if (activeMenu == FindMenu(E_MenuType::StartMenu)) {
    ShowDialogExit();
  } else if (activeMenu == FindMenu(E_MenuType::ShopMenu)) {
    auto* shop = dynamic_cast<ShopMenu*>(activeMenu);
    if (!shop || !shop->isRandom) SetActiveMenu(E_MenuType::StartMenu);
  }
}

// ---------------------------------------------------------------- click throttle

float ShellManager::RealTime() const { return static_cast<float>(world().time().realtimeSinceStartup); }

bool ShellManager::ProposeClick(GameObject* collider) {
  const float now = RealTime();
  const bool sameTarget = collider && collider == lastClickCollider;
  if (lastClickTime != -1 && now < lastClickTime + MinumumClickDelay && !sameTarget) {
    engine::Log::Info("This click was too fast, skipping...");
    return false;
  }
  lastClickCollider = collider;
  lastClickTime = now;
  return true;
}

bool ShellManager::ProposeClick(float time) {
  const float now = RealTime();
  if (lastClickTime != -1 && now < lastClickTime + time) {
    engine::Log::Info("This click was too fast, skipping...");
    return false;
  }
  lastClickCollider = nullptr;
  lastClickTime = now;
  return true;
}

// ---------------------------------------------------------------- every frame

void ShellManager::Update() {
  BackKeyManager::Instance().CheckBackKey(world());
  if (auto* input = world().GetService<engine::InputService>(); input && input->GetKeyDown(engine::KeyCode::X))
    ShowDialogWin();
}
