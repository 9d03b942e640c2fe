#pragma once
// Stretches a background made for a 9:16 screen to cover the actual screen: taller screens
// stretch it vertically, wider ones horizontally. Runs once, when the object is created.

#include "engine/core/Component.h"

class FitScaleBg : public engine::Component {
 public:
  const char* TypeName() const override { return "FitScaleBg"; }
  void Awake() override;
};
