#include "enemies/EnemyBoss1.h"

#include "ai/AIControl.h"
#include "enemies/BossParts.h"
#include "enemies/InfantrySetup.h"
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
  control->SetTransition(StateID::BossBirth);
}

void EnemyBoss1::OnHit() {
  const float health = HealthPercent();
  if (!firstDeath && health < StageOf(kBoss1Row, 0)) {
    firstDeath = true;
    Show(expFxObj, true);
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
