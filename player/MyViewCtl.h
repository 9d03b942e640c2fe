#pragma once
// The full-screen view control of the game canvas: pressing it raises the soldier into the
// aiming view, releasing ducks him back, dragging turns the aim. The desktop mouse reaches
// it through the same pointer events as a finger.

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldReader;
}

class MyViewCtl : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IInitializePotentialDragHandler {
 public:
  // The last drag movement in screen pixels, read and cleared by the aim step.
  static engine::Vector2 dragDeta;

  const char* TypeName() const override { return "MyViewCtl"; }
  static void ReadFields(MyViewCtl& ctl, engine::FieldReader& reader);
  // Offers its own plain aim mark to the aiming controller unless the HUD brought one.
  void Start() override;
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnPointerUp(engine::ui::PointerEventData& eventData) override;
  void OnDrag(engine::ui::PointerEventData& eventData) override;
  // Aiming turns from the first pixel of movement, not after a drag threshold.
  void OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) override;
  void OnDestroy() override;

  static void OnPress(bool flag);

  engine::GameObject* aimMark = nullptr;  // plain aim mark at the screen centre; may be absent

 private:
  bool ownsAimHooks_ = false;
};
