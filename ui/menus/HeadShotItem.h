#pragma once
// The head-shot banner: its first animation plays forward as it comes up and backwards
// 0.6 s later; the banner hides 2 s after it came up.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class TweenAnimation;
}

class HeadShotItem : public engine::Component {
 public:
  static constexpr float kBack = 0.6f;
  static constexpr float kLife = 2;
  const char* TypeName() const override { return "HeadShotItem"; }
  void Awake() override;
  void Show();
  void Hide() { gameObject().SetActive(false); }

  std::vector<engine::TweenAnimation*> tweens;  // of the banner and its descendants

 private:
  void PlayBack();
};
