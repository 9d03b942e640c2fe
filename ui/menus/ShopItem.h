#pragma once
// One item of a shop page: a character or a gun in its owned, locked or unlock-by-video look,
// with its selection frame, equipped mark and, for a level gun, its upgrade panel.

#include "engine/core/Component.h"
#include "ui/menus/ShopTypes.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class GunUpgradeItem;
class ShopMenu;

class ShopItem : public engine::Component {
 public:
  const char* TypeName() const override { return "ShopItem"; }
  static void ReadFields(ShopItem& s, engine::FieldReader& reader);

  E_ShopItemType Type = E_ShopItemType::Role;
  engine::GameObject* selectObj = nullptr;
  engine::GameObject* equipObj = nullptr;
  engine::GameObject* buttonObj = nullptr;
  engine::Transform* buttonTs = nullptr;
  engine::ui::Image* buttonImage = nullptr;
  engine::GameObject* unlockObj = nullptr;
  engine::ui::Image* unlockImage = nullptr;
  engine::ui::RichText* labelInfo = nullptr;
  engine::GameObject* buttonAd = nullptr;
  engine::ui::Image* adImage = nullptr;
  GunUpgradeItem* upgradeItem = nullptr;
  int itemId = 0;
  ShopMenu* menu = nullptr;
  int _index = 0;

  void SetItem(int index, int id, int now);
  void Refresh() { SetItem(_index, itemId, -2); }
  void ClickAction();
  void AdAction();
  // Shows or hides the selection frame, moved under `parent` when given.
  void ShowSelect(bool shown, engine::Transform* parent = nullptr);
  engine::Transform* OwnedParent() const;

 private:
  static void Show(engine::GameObject* obj, bool shown);
};
