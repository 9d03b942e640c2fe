#pragma once
// The shop of the shipped game scene, entered from the shell with a chosen purse and
// progress, plus readers of what its items and buttons show.

#include <string>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/ui/RichText.h"
#include "progress/LocalDataManager.h"
#include "tests/ui/ShellFixture.h"
#include "ui/menus/GroupItem.h"
#include "ui/menus/GunUpgradeItem.h"
#include "ui/menus/ShopItem.h"
#include "ui/menus/ShopMenu.h"

namespace shell_test {

class ShopFixture : public ShellFixture {
 protected:
  static int Money() { return LocalDataManager::GetLocalData(LocalDataType::Money, 0); }
  static void SetMoney(int m) { LocalDataManager::SetLocalData(LocalDataType::Money, m); }
  static int SavedRole() { return LocalDataManager::GetLocalData(LocalDataType::RoleId, 0); }
  static int SavedGun() { return LocalDataManager::GetLocalData(LocalDataType::GunId, 0); }
  static bool Shown(const engine::GameObject* o) { return o && o->activeSelf(); }
  static std::string Text(const engine::ui::RichText* t) { return t ? t->text() : std::string("<none>"); }

  ShopMenu& EnterShop() {
    BootShell();
    ShellManager::Instance->SetActiveMenu(E_MenuType::ShopMenu);
    Frames(2);
    shop = Menu<ShopMenu>(E_MenuType::ShopMenu);
    EXPECT_NE(shop, nullptr);
    return *shop;
  }
  // Tab `t`, page `p`, with the list moved there as the arrows would.
  GroupItem& Page(int t, int p) {
    shop->SetFlag(t);
    while (shop->CurrentPage() < p) shop->RightAction();
    while (shop->CurrentPage() > p) shop->LeftAction();
    Frames(1);
    EXPECT_EQ(shop->nowGroupItem, shop->groupArry[static_cast<size_t>(t)][static_cast<size_t>(p)]);
    return *shop->nowGroupItem;
  }
  ShopItem& Item(int index) { return *shop->nowGroupItem->shopArry[static_cast<size_t>(index)]; }
  // The item of the page shown whose selection frame is up, or -1.
  int Lit() const {
    const auto& items = shop->nowGroupItem->shopArry;
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i]->selectObj && items[i]->selectObj->activeInHierarchy()) return static_cast<int>(i);
    return -1;
  }
  int Calls(const std::string& method, const std::string& arg = "") const {
    int n = 0;
    for (const auto& c : host.calls())
      if (c.method == method && (arg.empty() || (!c.args.empty() && std::holds_alternative<std::string>(c.args[0]) &&
                                                 std::get<std::string>(c.args[0]) == arg)))
        ++n;
    return n;
  }

  ShopMenu* shop = nullptr;
};

}  // namespace shell_test
