#pragma once
// The level's key spinning over the enemy that carries it. The key sits under that enemy
// and follows its current key height every frame.

#include "engine/core/Component.h"

class MyKeyObj : public engine::Component {
 public:
  const char* TypeName() const override { return "MyKeyObj"; }
  void Awake() override;
  void Update() override;

  // Hands the key to an enemy (anything with GetKeyHeight()).
  template <class E>
  void SetEnemy(E* enemy) {
    enemy_ = enemy;
    keyHeight_ = [](const void* e) { return static_cast<const E*>(e)->GetKeyHeight(); };
    Place();
  }
  const void* enemy() const { return enemy_; }

 private:
  void Place();

  const void* enemy_ = nullptr;
  float (*keyHeight_)(const void*) = nullptr;
};
