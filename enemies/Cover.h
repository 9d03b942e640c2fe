#pragma once
// A breakable cover of a scene segment (crates, sandbags). Placeholder: it knows whether it
// has broken and hides itself 2 s after breaking; damage, flashing, flying pieces and coin
// drops come with the destructible scenery.

#include "engine/core/Component.h"

class Cover : public engine::Component {
 public:
  const char* TypeName() const override { return "Cover"; }

  int hp = 20;
  bool isBoom = false;  // broken; a cover breaks once

  // Breaks the cover (explosions reach it through GameManager::CheckCover).
  void StartBoom();
  void Hide();
};
