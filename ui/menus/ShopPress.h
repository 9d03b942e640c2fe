#pragma once
// Press feedback of a shop button: a short elastic punch of its scale on each press.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

class ShopPress : public engine::Component, public engine::ui::IPointerDownHandler {
 public:
  const char* TypeName() const override { return "ShopPress"; }
  void OnPointerDown(engine::ui::PointerEventData& eventData) override;
  void OnDestroy() override;

 private:
  engine::TweenPtr tween_;
};
