#include "ui/menus/DamageItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"

void DamageItem::Show(int num, bool /*isHead*/) {
  gameObject().SetActive(true);
  engine::Transform& t = transform();
  engine::Tweens::Kill(gameObject());
  t.SetLocalPosition({0, 0, 0});
  if (auto* label = gameObject().GetComponentInChildren<engine::ui::RichText>()) {
    label->SetText("-" + std::to_string(num));
    label->SetAlpha(1);
    engine::Tweens::Fade(*label, label->gameObject(), 0, kLife);
  }
  engine::Tweens::LocalMoveY(t, 120, kLife);
  CancelInvoke(&DamageItem::Hide);
  Invoke(&DamageItem::Hide, kLife);
}
