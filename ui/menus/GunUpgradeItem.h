#pragma once
// The upgrade panel of a level gun: its magazine size, the next level's gain and price, and
// the buttons to pay for it in coins (or once in a while with a video). In the shop the plain
// buttons serve the gun shown in the preview and the "New" buttons every other gun; the HUD's
// weapon slots use the plain ones.

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class RichText;
}
}  // namespace engine

class GunUpgradeItem : public engine::Component {
 public:
  static constexpr float kFxTime = 0.8f;

  const char* TypeName() const override { return "GunUpgradeItem"; }
  void Update() override;
  static void ReadFields(GunUpgradeItem& g, engine::FieldReader& reader);

  engine::ui::RichText* labelBullet = nullptr;
  engine::ui::RichText* labelInfo = nullptr;  // "MAX LEVEL"
  engine::GameObject* bulletUpgrade = nullptr;
  engine::ui::RichText* labelBulletUpgrade = nullptr;
  engine::GameObject* buttonUpgrade = nullptr;
  engine::ui::RichText* labelPrice = nullptr;
  engine::GameObject* buttonNoMoney = nullptr;
  engine::ui::RichText* labelNoMoneyPrice = nullptr;
  engine::GameObject* buttonAd = nullptr;
  engine::GameObject* buttonUpgradeNew = nullptr;
  engine::ui::RichText* labelPriceNew = nullptr;
  engine::GameObject* buttonNoMoneyNew = nullptr;
  engine::ui::RichText* labelNoMoneyPriceNew = nullptr;
  engine::GameObject* buttonAdNew = nullptr;
  engine::GameObject* bulletObj = nullptr;
  engine::GameObject* fxObj = nullptr;
  int _gudId = 0;
  bool isInShop = false;
  bool isInit = false;
  float fxTime = 0;

  // id -1 = in the shop; otherwise the HUD slot whose bullets are shown.
  void Init(int gunId, int id);
  void UpdateUpgradeButton();
  void AdUpdate();  // the free-upgrade-by-video offer
  bool CanUpgrade() const;
  bool IsAdShown() const;
  void UpgadeAction();
  void AdAction();

 private:
  bool IsShownGun() const;  // in the shop: the gun of the preview
  void ShowBullets();
  void LevelUp(bool paid);
  void HideAll();
};
