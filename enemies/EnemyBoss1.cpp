/*
 * Builds the boss with two weapons, its stage effects and a loose copy of each cannon, so that
 * nothing has to be created in the middle of a fight. Each hit that leaves it alive compares its
 * health with two stages: the first drops the cannons, the second forces the collapse state. Two
 * flags make each stage fire once per life, and a reset clears them and restores the cannons.
 */
#include "enemies/EnemyBoss1.h"

#include "ai/AIControl.h"
#include "enemies/BossParts.h"
#include "enemies/FallingPart.h"
#include "enemies/InfantrySetup.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "util/HelpUtil.h"

using namespace boss_parts;

void EnemyBoss1::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  const int second = BulletOf(kBoss1Row, 1);
  weapon = AddWeapon(*this, "WeaponEnemy", E_ProjectileType::Boss1_0, BulletOf(kBoss1Row, 0), false);
  weaponSp = AddWeapon(*this, "WeaponBossRocket", E_ProjectileType::Boss1_1, second, true);
  blackBoard->bulletId1 = second;
  bornFxObj = Child(*this, "BornFx");
  expFxObj = Child(*this, "ExpFx");
  expFxObj1 = Child(*this, "ExpFx1");
  Boss2_paoL = Descendant(*this, "Boss2_paoL");
  Boss2_paoR = Descendant(*this, "Boss2_paoR");
  Show(bornFxObj, false);
  Show(expFxObj, false);
  Show(expFxObj1, false);
  // Has to follow the cannon lookups above, since a cannon that is still null gets no copy.
  MakeFallingCannons();
  leaveAction = [this] { LeaveAction(); };
}

void EnemyBoss1::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  SetHitBoxes(*this, true);  // switched off when it last fell
  firstDeath = false;
  secondDeath = false;
  // A body left from an earlier fight comes back whole.
  Show(expFxObj, false);
  Show(expFxObj1, false);
  Show(Boss2_paoL, true);
  Show(Boss2_paoR, true);
  for (FallingPart* part : fallingCannons)
    if (part) part->Stop();
  control->SetTransition(StateID::BossBirth);
}

void EnemyBoss1::OnHit() {
  const float health = HealthPercent();
  // The comparison is strict, so health exactly at the stage does not trigger it. One heavy hit
  // can pass both stages and run both blocks in the same call.
  if (!firstDeath && health < StageOf(kBoss1Row, 0)) {
    firstDeath = true;
    Show(expFxObj, true);
    // The drop comes before the cannons are hidden, because DropCannons skips a cannon that is no
    // longer active.
    DropCannons();
    Show(Boss2_paoL, false);
    Show(Boss2_paoR, false);
    Invoke(&EnemyBoss1::HideFx, kHideFxDelay);
  }
  if (!secondDeath && health < StageOf(kBoss1Row, 1)) {
    Show(expFxObj1, true);
    secondDeath = true;
    control->SetTransition(StateID::FakeDeath);
  }
}

void EnemyBoss1::LeaveAction() { control->SetTransition(HelpUtil::leaveTime, StateID::PointMove); }

void EnemyBoss1::MakeFallingCannons() {
  const std::array<engine::GameObject*, 2> cannons{Boss2_paoL, Boss2_paoR};
  for (size_t k = 0; k < cannons.size(); ++k) {
    if (!cannons[k] || fallingCannons[k]) continue;
    engine::GameObject* copy = engine::Instantiate(*cannons[k], &transform());
    if (!copy) continue;  // logged
    copy->SetName(cannons[k]->name() + "_falling");
    // The copy hangs directly under the boss, so its local scale is the cannon's world size
    // divided by the boss's own: size 3 under a boss of scale 2 gives 1.5, which shows as 3 again.
    const engine::Vector3 own = transform().lossyScale();
    const engine::Vector3 size = cannons[k]->transform().lossyScale();
    copy->transform().SetLocalScale({size.x / own.x, size.y / own.y, size.z / own.z});
    fallingCannons[k] = copy->AddComponent<FallingPart>();
    fallingCannons[k]->Stop();
  }
}

void EnemyBoss1::DropCannons() {
  const std::array<engine::GameObject*, 2> cannons{Boss2_paoL, Boss2_paoR};
  const engine::Vector3 right = transform().TransformDirection({1, 0, 0});
  const engine::Vector3 forward = transform().TransformDirection({0, 0, 1});
  // Measured from the boss's own height: standing at y = 4, its cannons come to rest with their
  // pivots at 4.3.
  const float ground = transform().position().y + kCannonRestHeight;
  for (size_t k = 0; k < cannons.size(); ++k) {
    if (!cannons[k] || !fallingCannons[k] || !cannons[k]->activeInHierarchy()) continue;
    // Index 0 is the left cannon: side -1 kicks it 2.5 m/s to the left with a spin of +220, while
    // the right one gets +2.5 and -220.
    const float side = k == 0 ? -1.0f : 1.0f;
    const engine::Vector3 kick = right * (side * kCannonKick) + engine::Vector3{0, 1.5f, 0} + forward * 0.5f;
    fallingCannons[k]->Drop(cannons[k]->transform(), ground, kick, forward, -side * kCannonSpin);
  }
}
