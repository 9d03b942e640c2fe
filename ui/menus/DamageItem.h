#pragma once
// A floating damage number: "-N" thrown up and to one side, falling back as it goes, hidden
// after 0.8 s. It runs on unscaled time, so it keeps moving in slow motion and while paused,
// and it holds its place in the scene while the gun turns.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

class DamageItem : public engine::Component {
 public:
  static constexpr float kLife = 0.8f;
  static constexpr float kFall = 20;     // vertical speed lost per second
  static constexpr float kYawScale = 5;  // canvas units per degree the gun turned

  const char* TypeName() const override { return "DamageItem"; }
  void Awake() override { gameObject().SetActive(false); }
  void Update() override;
  void Show(int num, bool isHead);

  engine::Vector3 vel{0, 0, 0};  // canvas units per frame
  float defY = 0;
  float hideTime = 0;

 private:
  static float GunYaw();
  engine::Transform* Label();
};
