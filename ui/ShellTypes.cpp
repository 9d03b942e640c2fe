/*
 * Ties the shell's C++ types and handlers to the names that templates use for them. One function
 * fills two registries: component names, most with a function that loads their fields, and method
 * names with the member function to call. Registration for the shop and the dialogs is delegated
 * to their own functions, called from here, so a single call covers the whole shell. Templates can
 * be resolved only after that call has run.
 */
#include "ui/ShellTypes.h"

#include <array>

#include "engine/core/MethodRegistry.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/ChangeUI.h"
#include "ui/ControlStateController.h"
#include "ui/ShellManager.h"
#include "ui/ShellMenu.h"
#include "ui/SpringPosition.h"
#include "ui/UICenterOnChild.h"
#include "ui/UIDialog.h"
#include "ui/UIProximityScale.h"
#include "ui/UIUtils.h"
#include "ui/UIVTableItem.h"
#include "ui/menus/DamageItem.h"
#include "ui/menus/DialogSetUp.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/HeadShotItem.h"
#include "ui/menus/LevelItem.h"
#include "ui/menus/RewardDialogSetUp.h"
#include "ui/menus/ShopTypes.h"
#include "ui/menus/StartMenu.h"
#include "ui/menus/TopMenu.h"

// The array follows the numeric order of E_MenuType, so a new kind needs its entry at the same
// index and a new bound. GameMenu is 1 and gives "GameMenu"; Max is 4, fails the range test and
// gives "Max", as does a negative value.
std::string_view MenuTypeName(E_MenuType type) {
  static constexpr std::array<std::string_view, 4> kNames{"StartMenu", "GameMenu", "ShopMenu", "TopMenu"};
  const int i = static_cast<int>(type);
  return i >= 0 && i < 4 ? kNames[static_cast<size_t>(i)] : std::string_view{"Max"};
}

void RegisterShellTypes() {
  using engine::ComponentRegistry;
  using engine::MethodRegistry;
  ComponentRegistry::Register<ShellManager>("ShellManager", &ShellManager::ReadFields);
  ComponentRegistry::Register<UIUtils>("UIUtils");
  ComponentRegistry::Register<ControlStateController>("ControlStateController", &ControlStateController::ReadFields);
  ComponentRegistry::Register<UIDialog>("UIDialog", &UIDialog::ReadFields);
  ComponentRegistry::Register<ChangeUI>("ChangeUI", &ChangeUI::ReadFields);
  ComponentRegistry::Register<SpringPosition>("SpringPosition");
  ComponentRegistry::Register<UIProximityScale>("UIProximityScale", &UIProximityScale::ReadFields);
  ComponentRegistry::Register<UICenterOnChild>("UICenterOnChild", &UICenterOnChild::ReadFields);
  // The reader is written in place because these three fields are all that is loaded for this
  // type.
  ComponentRegistry::Register<UIVTableItem>("UIVTableItem", [](UIVTableItem& t, engine::FieldReader& r) {
    r.Read("Height", t.Height);
    r.Read("StickToTop", t.StickToTop);
    r.Read("StickToBottom", t.StickToBottom);
  });
  ComponentRegistry::Register<ShellMenu>("ShellMenu", &ShellMenu::ReadFields);
  ComponentRegistry::Register<StartMenu>("StartMenu", &StartMenu::ReadFields);
  ComponentRegistry::Register<TopMenu>("TopMenu", &TopMenu::ReadFields);
  ComponentRegistry::Register<GameMenu>("GameMenu", &GameMenu::ReadFields);
  RegisterShopTypes();
  ComponentRegistry::Register<LevelItem>("LevelItem", &LevelItem::ReadFields);
  ComponentRegistry::Register<DamageItem>("DamageItem");
  ComponentRegistry::Register<HeadShotItem>("HeadShotItem");

  // Button handlers named in the templates.
  MethodRegistry::Register("PlayAction", &StartMenu::PlayAction);
  // Methods are registered under the bare name, without their class. SpringPosition::Update calls
  // its callWhenFinished through this same registry, so such a name must be registered too.
  MethodRegistry::Register("ShopAction", &StartMenu::ShopAction);
  MethodRegistry::Register("BackAction", &TopMenu::BackAction);
  MethodRegistry::Register("SettingAction", &TopMenu::SettingAction);
  MethodRegistry::Register("PauseAction", &GameMenu::PauseAction);
  MethodRegistry::Register("TweenEnd", &LevelItem::TweenEnd);
  // CloseAction is virtual, and a call through a member pointer still dispatches to the override,
  // so a derived dialog's own close steps run.
  MethodRegistry::Register("CloseAction", &UIDialog::CloseAction);
  RegisterDialogTypes();
  RegisterRewardDialogTypes();
}
