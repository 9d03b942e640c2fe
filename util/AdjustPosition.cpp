/*
 * Moves an object once, at Start, from its place in a 720 by 1280 layout to the real canvas.
 */
#include "util/AdjustPosition.h"

#include <utility>

#include "engine/core/Transform.h"

namespace {

AdjustPosition::CanvasSizeSource canvasSizeSource;

}  // namespace

void AdjustPosition::SetCanvasSizeSource(CanvasSizeSource source) { canvasSizeSource = std::move(source); }

engine::Vector2 AdjustPosition::CanvasSize() {
  // Without a source the layout size itself is used, which leaves positions unchanged.
  return canvasSizeSource ? canvasSizeSource() : engine::Vector2{720, 1280};
}

void AdjustPosition::Start() {
  const engine::Vector2 canvas = CanvasSize();
  const float width = canvas.x, height = canvas.y;
  engine::Vector3 position = transform().localPosition();
  // Only one axis is scaled: on a canvas 1440 high a y of 80 becomes 90, while at 1280 or less x
  // follows the width.
  if (height > 1280) {
    position.y *= height / 1280;
  } else {
    position.x *= width / 720;
  }
  transform().SetLocalPosition(position);
}
