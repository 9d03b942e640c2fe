#pragma once
// A helicopter's rotor wash: pinned to the ground (height 0) under the flying helicopter.

#include "engine/core/Component.h"

class MyCopterFx : public engine::Component {
 public:
  const char* TypeName() const override { return "MyCopterFx"; }
  void Update() override;
};
