#pragma once
// The footstep handler the run clips' events call by name ("HandleClip").

#include "engine/core/Component.h"

class GetAnimationEvent : public engine::Component {
 public:
  const char* TypeName() const override { return "GetAnimationEvent"; }
  void HandleClip();

  // Binds "HandleClip" in the named-method registry (once per process is enough).
  static void RegisterMethods();
};
