#pragma once
// The helmet or armour shell on the player's head. While it holds it sits on the head bone;
// when it breaks it drops off with its break animation and disappears 2 s later.

#include "engine/core/Component.h"

namespace engine {
class Animator;
}

class MyHelmet : public engine::Component {
 public:
  static constexpr float kBreakSeconds = 2.0f;

  const char* TypeName() const override { return "MyHelmet"; }
  void Awake() override;

  // Puts the shell on the player's head bone ("Bip001 Head"); its activity is left as it is.
  void Show();
  // The shell breaks off: unparented, turned like the player's model, shown, playing "anim01".
  void Hide();
  void HideObj();
  void Hit() {}

 private:
  engine::Transform* self_ = nullptr;
  engine::Animator* animator_ = nullptr;  // the first animator among the children
};
