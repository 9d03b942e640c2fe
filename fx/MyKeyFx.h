#pragma once
// A marker that sits on a moving target (the sparkle following the flying key).

#include "engine/core/Component.h"

class MyKeyFx : public engine::Component {
 public:
  const char* TypeName() const override { return "MyKeyFx"; }
  void Update() override;

  engine::Transform* target = nullptr;
};
