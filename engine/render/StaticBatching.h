#pragma once
// Merging the still scenery of a subtree into fewer draws. Combine records which renderers
// were merged (the desktop renderer draws a batch per material instead of per object);
// nothing changes on screen, and merged objects are expected to stay where they are.

#include "engine/core/GameObject.h"

namespace engine {

class StaticBatching {
 public:
  // Merges the enabled mesh renderers of active objects under `root` (root included) that
  // are not merged yet. Returns the batch index, or -1 when there was nothing to merge.
  static int Combine(GameObject& root);
};

}  // namespace engine
