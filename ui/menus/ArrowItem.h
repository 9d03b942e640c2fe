#pragma once
// The attack warning at the screen edge for an enemy off screen: an arrow on the side it is
// on, with a ring that fills as its attack comes.

#include "enemies/EnemyHud.h"
#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class ArrowItem : public engine::Component, public IArrowItem {
 public:
  static constexpr float kEdge = 55;

  const char* TypeName() const override { return "ArrowItem"; }
  static void ReadFields(ArrowItem& a, engine::FieldReader& reader);

  engine::ui::Image* shotImage = nullptr;
  engine::GameObject* arrowObj = nullptr;

  // Side 0 left, 1 right, 3 up, anything else down.
  void Show(int index, float ratio) override;
};
