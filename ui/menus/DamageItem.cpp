/*
 * Moves a damage number in two layers: the label inside is thrown by vel, while this object's own
 * position shifts against the gun's turn. Show resets both layers and the clock, so one object can
 * be shown again and again.
 */
#include "ui/menus/DamageItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/RichText.h"
#include "level/GameManager.h"
#include "player/Player.h"

float DamageItem::GunYaw() {
  const GameManager* gm = GameManager::Instance;
  const Player* player = gm ? gm->player : nullptr;
  if (!player || !player->nowGunObj) return 0;
  const float y = player->nowGunObj->transform().localEulerAngles().y;
  // Angles from 270 up become negative, so a turn across zero stays small: from 5 to 350 degrees
  // counts as 5 - (-10) = 15, not -345.
  return y >= 270 ? y - 360 : y;
}

engine::Transform* DamageItem::Label() {
  auto* label = gameObject().GetComponentInChildren<engine::ui::RichText>(true);
  return label ? &label->transform() : nullptr;
}

void DamageItem::Show(int num, bool isHead) {
  if (auto* label = gameObject().GetComponentInChildren<engine::ui::RichText>(true)) {
    label->transform().SetLocalPosition({0, 0, 0});
    label->SetText("-" + std::to_string(num));
    label->SetAlpha(1);
  }
  gameObject().SetActive(true);
  engine::Random& random = world().random();
  const float side = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
  // With 20 lost per second, a head hit stops rising after 0.6 s and a body hit after 0.5 s.
  vel = {side * random.Range(2.0f, 5.0f), isHead ? 12.0f : 10.0f, 0};
  hideTime = 0;
  defY = GunYaw();
  transform().SetLocalPosition({0, 0, 0});
}

void DamageItem::Update() {
  const float dt = world().time().unscaledDeltaTime;
  hideTime += dt;
  if (hideTime > kLife) {
    gameObject().SetActive(false);
    return;
  }
  vel.y -= kFall * dt;
  if (engine::Transform* label = Label()) label->SetLocalPosition(label->localPosition() + vel);
  // A gun turned from 10 to 14 degrees since Show gives (10 - 14) * 5, so the number sits 20 units
  // to the left.
  transform().SetLocalPosition({(defY - GunYaw()) * kYawScale, 0, 0});
}
