#pragma once
// The wall a boss entrance breaks. Placeholder: breaking it hides it 1 s later; the flying
// pieces come with the destructible scenery.

#include "engine/core/Component.h"

class Wall : public engine::Component {
 public:
  const char* TypeName() const override { return "Wall"; }

  void StartBoom();
  void Hide();
};
