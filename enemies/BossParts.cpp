/*
 * Turns boss table rows into plain numbers with fallbacks for short rows, and passes part lookup
 * and weapon set-up on to the vehicle helpers. Hit boxes are found by component type, not by name.
 */
#include "enemies/BossParts.h"

#include <vector>

#include "enemies/Enemy.h"
#include "enemies/VehicleParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

namespace boss_parts {

const _Scripts::CsvData::Boss* Record(int row) { return _Scripts::CsvDataUtil::CsvUtils::GetBoss(row); }

int BulletOf(int row, int index) {
  const auto* boss = Record(row);
  if (!boss || index < 0 || index >= static_cast<int>(boss->bullet.size())) return 0;
  return boss->bullet[static_cast<size_t>(index)];
}

float StageOf(int row, int index) {
  const auto* boss = Record(row);
  if (!boss || index < 0 || index >= static_cast<int>(boss->HP_AI.size())) return -1;
  // The column holds percentages: 70 gives 0.7, the scale of Enemy::HealthPercent, which never
  // drops below 0 and so never reaches the -1 fallback.
  return static_cast<float>(boss->HP_AI[static_cast<size_t>(index)]) / 100.0f;
}

engine::GameObject* Child(Enemy& boss, std::string_view name) { return vehicle_parts::Child(boss.gameObject(), name); }

engine::GameObject* Descendant(Enemy& boss, std::string_view name) {
  return HelpUtil::FindHideChildGameObject(&boss.gameObject(), name);
}

void Show(engine::GameObject* obj, bool on) { vehicle_parts::Show(obj, on); }

engine::BoxCollider* HitBox(Enemy& boss) { return boss.gameObject().GetComponentInChildren<engine::BoxCollider>(true); }

void SetHitBox(engine::BoxCollider* box, bool on) {
  if (box) box->SetEnabled(on);
}

void SetHitBoxes(Enemy& boss, bool on) {
  static thread_local std::vector<engine::BoxCollider*> boxes;  // kept for its room: bosses come back often
  boxes.clear();
  boss.gameObject().GetComponentsInChildren(boxes, true);
  for (engine::BoxCollider* box : boxes) box->SetEnabled(on);
  // The vector outlives the boss, so no box pointers may stay in it; clearing keeps the capacity.
  boxes.clear();
}

WeaponBase* AddWeapon(Enemy& boss, std::string_view className, E_ProjectileType kind, int bulletId, bool onChild) {
  // Null covers both cases, onChild off and no such child.
  engine::GameObject* host = onChild ? Child(boss, "weapon") : nullptr;
  return vehicle_parts::AddWeapon(host ? *host : boss.gameObject(), className, kind, bulletId);
}

}  // namespace boss_parts
