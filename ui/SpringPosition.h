#pragma once
// Moves its object to a target position with a spring motion and stops there: the position
// approaches the target exponentially (rate `strength`), snaps onto it once the remaining
// squared distance falls to a small share of the starting one, tells its listeners, and
// disables itself.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}

class SpringPosition : public engine::Component {
 public:
  const char* TypeName() const override { return "SpringPosition"; }
  void Start() override { mStarted = false; }
  void Update() override;

  engine::Vector3 target{0, 0, 0};
  float strength = 10;
  bool worldSpace = false;
  bool ignoreTimeScale = false;
  std::function<void()> onFinished;
  engine::GameObject* eventReceiver = nullptr;
  std::string callWhenFinished;  // named method called on eventReceiver
  float mThreshold = 0;

  static SpringPosition* BeginLocalPosition(engine::GameObject& go, const engine::Vector3& pos, float strength);
  static SpringPosition* Begin(engine::GameObject& go, const engine::Vector3& pos, float strength);

 private:
  static SpringPosition* Begin(engine::GameObject& go, const engine::Vector3& pos, float strength, bool world);
  engine::Vector3 Position() const;
  void SetPosition(const engine::Vector3& p);
  bool mStarted = false;
};
