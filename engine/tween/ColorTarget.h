#pragma once
// What a component implements to be coloured or filled by tweens and tween animations
// (UI images, labels, renderers). The names are distinct from a class's own colour accessors
// so a class can keep its usual spelling next to these.

#include "engine/math/Math.h"

namespace engine {

class ColorTweenTarget {
 public:
  virtual ~ColorTweenTarget() = default;
  virtual Color GetTweenColor() const = 0;
  virtual void SetTweenColor(const Color& color) = 0;
};

// Radial or linear fill amount in [0, 1].
class FillTweenTarget {
 public:
  virtual ~FillTweenTarget() = default;
  virtual float GetTweenFill() const = 0;
  virtual void SetTweenFill(float amount) = 0;
};

}  // namespace engine
