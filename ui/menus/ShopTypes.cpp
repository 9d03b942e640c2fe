/*
 * Ties the names used in templates to the shop's C++ types and click handlers. Components are
 * registered with the ReadFields function that fills them, and handlers as member function
 * pointers. Anything that looks up one of these names needs RegisterShopTypes to have run first.
 */
#include "ui/menus/ShopTypes.h"

#include "engine/core/MethodRegistry.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/menus/GroupItem.h"
#include "ui/menus/GunUpgradeItem.h"
#include "ui/menus/ShopItem.h"
#include "ui/menus/ShopMenu.h"
#include "ui/menus/ShopPress.h"

void RegisterShopTypes() {
  using engine::ComponentRegistry;
  using engine::MethodRegistry;
  ComponentRegistry::Register<ShopMenu>("ShopMenu", &ShopMenu::ReadFields);
  ComponentRegistry::Register<GroupItem>("GroupItem", &GroupItem::ReadFields);
  ComponentRegistry::Register<ShopItem>("ShopItem", &ShopItem::ReadFields);
  ComponentRegistry::Register<GunUpgradeItem>("GunUpgradeItem", &GunUpgradeItem::ReadFields);
  // Registered by name alone, as ShopPress has no fields to read.
  ComponentRegistry::Register<ShopPress>("ShopPress");

  MethodRegistry::Register("Tab0Click", &ShopMenu::Tab0Click);
  MethodRegistry::Register("Tab1Click", &ShopMenu::Tab1Click);
  MethodRegistry::Register("Tab2Click", &ShopMenu::Tab2Click);
  MethodRegistry::Register("LeftAction", &ShopMenu::LeftAction);
  MethodRegistry::Register("RightAction", &ShopMenu::RightAction);
  // The name AdAction is registered for three classes, so only the class of the member pointer
  // tells the entries apart.
  MethodRegistry::Register("AdAction", &ShopMenu::AdAction);
  MethodRegistry::Register("UnlockRandom", &ShopMenu::UnlockRandom);
  MethodRegistry::Register("AdActionUnlock", &ShopMenu::AdActionUnlock);
  MethodRegistry::Register("ClickAction", &ShopItem::ClickAction);
  MethodRegistry::Register("AdAction", &ShopItem::AdAction);
  // The string is the lookup key, so its spelling must stay equal to the one used by whoever looks
  // it up.
  MethodRegistry::Register("UpgadeAction", &GunUpgradeItem::UpgadeAction);
  MethodRegistry::Register("AdAction", &GunUpgradeItem::AdAction);
}
