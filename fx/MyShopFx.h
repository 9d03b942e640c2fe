#pragma once
// Random blinking of a shop decoration: every 3 to 5 s it switches obj on or off. On the two
// lowest quality tiers the decoration (obj's parent) is hidden for good instead.

#include "engine/core/Component.h"

class MyShopFx : public engine::Component {
 public:
  const char* TypeName() const override { return "MyShopFx"; }
  void Start() override;
  void Update() override;

  engine::GameObject* obj = nullptr;
  float len = 0;  // seconds until the next switch
  float time = 0;
  bool isHide = false;

 private:
  float NextLength();
};
