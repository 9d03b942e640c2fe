#pragma once
// The head-shot banner: pops in, stays a moment and hides itself.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HeadShotItem : public engine::Component {
 public:
  static constexpr float kLife = 1;
  const char* TypeName() const override { return "HeadShotItem"; }
  void Awake() override { gameObject().SetActive(false); }
  void Show();
  void Hide() { gameObject().SetActive(false); }
};
