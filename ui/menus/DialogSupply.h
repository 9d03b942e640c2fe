#pragma once
// The supply drop: three supplies offered at the start of a segment while the level waits.
// The first pick is free, each further one costs a video; three picks (or every supply the
// offer holds) or the close button, which appears after the first pick, end the pause and
// the fight goes on. The back key leaves it open. While nothing animates, the items take
// turns to shine every three seconds.

#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "level/SupplyManager.h"
#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class MyLightSupply;
class SupplyItem;

class DialogSupply : public UIDialog {
 public:
  static constexpr float kIdleHighlight = 3;  // seconds between two idle shines

  const char* TypeName() const override { return "DialogSupply"; }
  static void ReadFields(DialogSupply& d, engine::FieldReader& reader);
  void Update() override;

  std::vector<SupplyItem*> items;
  std::vector<MyLightSupply*> lights;
  engine::ui::RichText* labelMoney = nullptr;
  engine::ui::Image* image = nullptr;  // the coin icon the coins fly to
  std::vector<engine::Transform*> tsArry;
  engine::Transform* bg = nullptr;
  std::array<int, SupplyManager::kOfferSize> ans{SupplyManager::kNoSupply, SupplyManager::kNoSupply,
                                                 SupplyManager::kNoSupply};
  int selectNum = 0;
  int offerNum = 0;  // supplies really offered (a place the table could not fill is left out)
  bool IsStart = false;
  engine::GameObject* buttonClose = nullptr;
  engine::ui::RichText* hint = nullptr;  // what a pick costs
  int nowIndex = 2;
  float fTime = 0;
  float animTime = 0.2f;
  bool isClose = false;

  void Set();
  // Counts a pick; on the first, the other supplies show that they cost a video.
  void Select(int id);
  void ShowSupplyAnim(int index);
  void ShowCoin(int id, int money, int coin);
  // An item has finished its pick animation.
  void ItemDone();
  // The HUD weapon slot a picked gun fills.
  engine::Transform* HudSlot(int slot) const;
  void CloseAction() override;

 private:
  engine::Routine Enter();
  engine::Routine Highlight(int index);
  bool ItemShown(int index) const;
};
