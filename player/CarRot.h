#pragma once
// Spinners for moving parts of a model: car wheels, helicopter rotors, rotating gun barrels.
// Each turns its object by `dir` degrees per second about its own axes, every frame. Wheels
// spin only while the car drives (its AI switches `isMove`).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class FieldReader;
}

class CarRot : public engine::Component {
 public:
  const char* TypeName() const override { return "CarRot"; }
  void Update() override;

  bool isMove = false;
  engine::Vector3 dir{100, 0, 0};

  static void ReadFields(CarRot& rot, engine::FieldReader& reader);
};

class FlyRot : public engine::Component {
 public:
  const char* TypeName() const override { return "FlyRot"; }
  void Update() override;

  engine::Vector3 dir{0, 1000, 0};

  static void ReadFields(FlyRot& rot, engine::FieldReader& reader);
};

class GunRot : public engine::Component {
 public:
  const char* TypeName() const override { return "GunRot"; }
  void Update() override;

  engine::Vector3 dir{0, 100, 0};

  static void ReadFields(GunRot& rot, engine::FieldReader& reader);
};
