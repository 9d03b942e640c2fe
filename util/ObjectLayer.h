#pragma once
// The physics layers the game uses, looked up by name in the engine's layer table, and their
// ray-cast masks (1 shifted by the layer, modulo 32), so a mask and its layer always agree.

#include "engine/physics/Layers.h"

class ObjectLayer {
 public:
  static constexpr int Default = engine::LayerMask::NameToLayer("Default");
  static constexpr int IgnoreRayCast = engine::LayerMask::NameToLayer("Ignore Raycast");
  static constexpr int Enemy = engine::LayerMask::NameToLayer("Enemy");
  static constexpr int Obstacle = engine::LayerMask::NameToLayer("Obstacle");
  static constexpr int Player = engine::LayerMask::NameToLayer("Player");
  static constexpr int Interaction = engine::LayerMask::NameToLayer("Interaction");
  static constexpr int InteractionChild = engine::LayerMask::NameToLayer("InteractionChild");
  // The engine's UI layer, where the shop and reward previews put their 3D models.
  static constexpr int UI = engine::LayerMask::NameToLayer("UI");

  static_assert(Enemy >= 0 && Obstacle >= 0 && Player >= 0 && Interaction >= 0 && InteractionChild >= 0,
                "every game layer must be named in the engine's layer table");
};

class ObjectLayerMask {
 public:
  static constexpr int Default = engine::LayerMask::Of(ObjectLayer::Default);
  static constexpr int IgnoreRayCast = engine::LayerMask::Of(ObjectLayer::IgnoreRayCast);
  static constexpr int Enemy = engine::LayerMask::Of(ObjectLayer::Enemy);
  static constexpr int Obstacle = engine::LayerMask::Of(ObjectLayer::Obstacle);
  static constexpr int Player = engine::LayerMask::Of(ObjectLayer::Player);
  static constexpr int Interaction = engine::LayerMask::Of(ObjectLayer::Interaction);
  static constexpr int InteractionChild = engine::LayerMask::Of(ObjectLayer::InteractionChild);
};
