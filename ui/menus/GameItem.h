#pragma once
// A weapon slot of the HUD: the gun's picture and its ammunition through the slot's upgrade
// panel (a base gun never runs dry; a supply gun shows its bullets left and, once they are
// spent, the reload ring). Tapping the slot changes to its gun.

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class GunUpgradeItem;

class GameItem : public engine::Component {
 public:
  const char* TypeName() const override { return "GameItem"; }
  static void ReadFields(GameItem& g, engine::FieldReader& reader);
  void Update() override;

  engine::ui::RichText* label = nullptr;  // the gun's id
  GunUpgradeItem* upgradeItem = nullptr;  // its bullet label shows the ammunition
  engine::GameObject *bgNormal = nullptr, *bgSelect = nullptr;
  engine::ui::Image* gunImg = nullptr;
  engine::GameObject *NoObj = nullptr, *YesObj = nullptr;
  engine::ui::Image* coolBg = nullptr;  // reload ring of a spent supply gun
  int _id = 0;
  bool isNormalGun = true;
  float coolMax = 1;
  int _gudId = -1;

  void Set(int id) { _id = id; }
  void Show(int gunId);
  void ShowNoObj();
  void ShowNormal();
  void ShowSelet();
  void Select();
  bool IsSelected() const;
};
