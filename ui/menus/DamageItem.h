#pragma once
// A floating damage number: shown with the amount, it rises and fades, then hides itself.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class DamageItem : public engine::Component {
 public:
  static constexpr float kLife = 0.8f;
  const char* TypeName() const override { return "DamageItem"; }
  void Awake() override { gameObject().SetActive(false); }
  void Show(int num, bool isHead);

 private:
  void Hide() { gameObject().SetActive(false); }
};
