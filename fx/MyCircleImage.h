#pragma once
// A radial ring that fills clockwise along its curve over len0 seconds, then empties
// counter-clockwise over len1, and again.

#include "engine/core/Component.h"
#include "engine/math/AnimationCurve.h"

namespace engine::ui {
class Image;
}

class MyCircleImage : public engine::Component {
 public:
  const char* TypeName() const override { return "MyCircleImage"; }
  void Awake() override;
  void Update() override;

  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  engine::ui::Image* image = nullptr;  // its own object's image when not set
  bool isStart = false;                // emptying phase
  float fTime = 0;
  float len0 = 1;     // filling time
  float len1 = 0.5f;  // emptying time
};
