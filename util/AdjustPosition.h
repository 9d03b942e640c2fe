#pragma once
// Moves an object authored for the 720 x 1280 reference canvas out with a taller or wider
// canvas: on a canvas taller than 1280 its height follows, otherwise its width. Runs when the
// object starts.
//
// The canvas size is the UI shell's; the shell installs it with SetCanvasSizeSource. Without
// a source the reference size is used, which moves nothing.

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class AdjustPosition : public engine::Component {
 public:
  using CanvasSizeSource = std::function<engine::Vector2()>;  // (width, height)
  static void SetCanvasSizeSource(CanvasSizeSource source);
  static engine::Vector2 CanvasSize();

  const char* TypeName() const override { return "AdjustPosition"; }
  void Start() override;
};
