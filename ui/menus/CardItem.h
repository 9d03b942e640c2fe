#pragma once
// One of the nine face-down cards of the card dialog. It wobbles now and then while it waits;
// a tap asks the dialog for the next prize of its prepared order (so the prize does not
// depend on which card is tapped), shakes and turns over, and shows the prize a second after
// the tap: coins fly into the dialog's counter, a character or gun opens the prize dialog.

#include "engine/core/Component.h"

namespace engine {
class Animator;
class FieldReader;
class GameObject;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class DialogOpenCard;

class CardItem : public engine::Component {
 public:
  static constexpr float kFxDelay = 0.6f;      // the glow after the tap
  static constexpr float kRevealDelay = 1.0f;  // the prize after the tap
  static constexpr float kFirstIdleMax = 8;    // the first wobble comes within this
  static constexpr float kIdleMin = 5, kIdleMax = 15;

  const char* TypeName() const override { return "CardItem"; }
  static void ReadFields(CardItem& c, engine::FieldReader& reader);
  void Update() override;

  engine::ui::Image* bg = nullptr;
  engine::ui::Image* gunImage = nullptr;
  engine::ui::Image* roleImage = nullptr;
  engine::GameObject* coinObj = nullptr;
  engine::ui::RichText* labelNum = nullptr;
  engine::GameObject* fxObj = nullptr;
  engine::Animator* animator = nullptr;
  bool isShow = false;  // opened
  float fTime = 0;
  float len = 0;
  int _id = 0;     // the prize: coins, or a character or gun id
  int _type = 0;   // 0 coins, 1 character or gun
  int _index = 0;  // grid cell 0–8
  DialogOpenCard* dialog = nullptr;

  void Set(int type, int id, int index);
  // The card's tap.
  void Show();

 private:
  void ShowFx();
  void Reveal();
};
