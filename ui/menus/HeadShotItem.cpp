#include "ui/menus/HeadShotItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void HeadShotItem::Show() {
  gameObject().SetActive(true);
  engine::Tweens::Kill(gameObject());
  transform().SetLocalScale(engine::Vector3{0.6f});
  engine::Tweens::Scale(transform(), 1.0f, 0.2f);
  CancelInvoke(&HeadShotItem::Hide);
  Invoke(&HeadShotItem::Hide, kLife);
}
