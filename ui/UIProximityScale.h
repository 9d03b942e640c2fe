#pragma once
// Scales its object by how close it is to another object along one axis: largest when the
// two coincide, smallest from `minScaleDistance` on.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class FieldReader;
class Transform;
}  // namespace engine

enum class ProximityAxis { X = 0, Y = 1 };

class UIProximityScale : public engine::Component {
 public:
  const char* TypeName() const override { return "UIProximityScale"; }
  void Awake() override {
    if (!targetObject) targetObject = &transform();
  }
  void Update() override;
  static void ReadFields(UIProximityScale& s, engine::FieldReader& reader);

  engine::Vector3 maxScale{1, 1, 1};
  engine::Vector3 minScale{1, 1, 1};
  float minScaleDistance = 1;
  ProximityAxis proximityAxis = ProximityAxis::Y;
  engine::Transform* proximityObject = nullptr;
  engine::Transform* targetObject = nullptr;
};
