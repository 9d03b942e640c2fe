#pragma once
// A small scene holding one of everything the desktop renderer draws: a grid of lit
// primitives on a ground plane under a gradient sky with fog and shadows, some spinning and
// some flashing white, a particle fountain, an aim line and a trail; and a UI of sliced
// panels, a bar, a radial fill, a button and labels with colour tags, wrapping and inline
// sprites. The smoke test photographs it, the benchmark times it, and a developer looks at
// it when changing the renderer. It uses only engine components, no game code.

#include "engine/core/World.h"

namespace engine::platform {

struct DemoSceneOptions {
  bool ui = true;       // the UI canvas
  bool world3d = true;  // camera, sky, primitives and effects
  int primitives = 300;
  bool shadows = true;
};

void BuildDemoScene(World& world, const DemoSceneOptions& options);

}  // namespace engine::platform
