#pragma once
// An explosive barrel of a scene segment. Placeholder: a blast only deactivates the barrel
// at the end of the frame; the explosion effect, shake, sound and blast projectile come with
// the destructible scenery.

#include "engine/core/Component.h"

class Explorer : public engine::Component {
 public:
  const char* TypeName() const override { return "Explorer"; }

  void StartBoom();

 private:
  engine::Routine Boom();
};
