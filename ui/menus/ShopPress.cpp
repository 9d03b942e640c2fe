/*
 * Each press finishes the punch still running, resets the scale and starts a new one, so quick
 * taps don't add up.
 */
#include "ui/menus/ShopPress.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void ShopPress::OnPointerDown(engine::ui::PointerEventData&) {
  if (tween_ && !tween_->IsComplete()) tween_->Complete();
  transform().SetLocalScale({1, 1, 1});
  tween_ = engine::Tweens::PunchScale(transform(), {0.1f, 0.1f, 0.1f}, 0.5f, 1, 0.1f);
  if (tween_) tween_->SetTag("shoppress");
}

void ShopPress::OnDestroy() {
  if (tween_) tween_->Kill();
  tween_ = nullptr;
}
