#pragma once
// One of the three supplies of the supply dialog: a gun, health, a helmet or armour, or
// coins, on a plate of its kind. The first pick of an offer is free, later ones cost a
// video. A picked gun flies onto the HUD slot it will fill; health and protection drop
// towards the player; coins fly into the counter. Taps are taken only while the dialog is
// not animating.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class DialogSupply;

class SupplyItem : public engine::Component {
 public:
  enum Kind { Gun = 1, Health = 2, Protection = 3, Coins = 4 };

  const char* TypeName() const override { return "SupplyItem"; }
  static void ReadFields(SupplyItem& s, engine::FieldReader& reader);

  engine::ui::RichText* label = nullptr;
  engine::ui::RichText* caption = nullptr;  // what the supply is, in words, under its picture
  engine::GameObject* button = nullptr;     // the video tag of a pick that costs a video
  engine::ui::Image* gunImg = nullptr;
  std::vector<engine::GameObject*> hpArry;   // small, middle, large health pack
  std::vector<engine::GameObject*> defArry;  // helmet, armour
  engine::GameObject* coinObj = nullptr;
  engine::ui::RichText* labelBullet = nullptr;
  engine::ui::Image* bgImage = nullptr;
  std::vector<std::string> bg;                // plates: gun, health, helmet, armour, coins
  std::vector<engine::GameObject*> coinArry;  // the 50, 75 and 100 coin piles
  engine::GameObject* infBulletObj = nullptr;
  int _id = 0;
  int supplyId = -1;  // the Supply row
  int type = 0;
  int content = 0;
  DialogSupply* dialog = nullptr;
  float punchTime = 0.3f;
  float downTime = 0.3f;

  void Set(int id, int supplyId);
  // At the level's set-up: the plate image's name gets the room of the longest plate name,
  // so showing an offer in play names its plate without allocating.
  void MakeRoom();
  // The item's tap.
  void Selet();
  void SelectAction();
  void AdAction();
  void AdDone();

 private:
  engine::Routine PickGun();
  engine::Routine PickDrop();
  engine::Routine PickCoins();
  void Punch();
  void Finish();
};
