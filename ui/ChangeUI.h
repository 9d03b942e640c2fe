#pragma once
// The screen transition between a finished level and the start menu: two panels slide in
// from opposite corners, the action runs while they cover the screen, and they slide out.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class FieldReader;
class Transform;
}  // namespace engine

class ChangeUI : public engine::Component {
 public:
  const char* TypeName() const override { return "ChangeUI"; }
  void Update() override;
  static void ReadFields(ChangeUI& c, engine::FieldReader& reader);

  std::function<void()> doneAction;  // runs while the screen is covered
  engine::Transform* bg01 = nullptr;
  engine::Transform* bg02 = nullptr;
  float fTime = 0;  // real time at which the panels are gone
  bool isHide = false;
  float len = 0.6f;

  void InitAnima(bool isDelay);

 private:
  engine::Routine Run(bool isDelay);
  void Park();
  void Play();
  void Covered();
  void Hide();
};
