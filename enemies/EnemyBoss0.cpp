/*
 * Builds the boss's agent, two weapons and hand props once in Init, then sends him into his
 * entrance state at each hand-out. The props change only through ShowObj and HideObj, and every
 * reset ends with both hidden.
 */
#include "enemies/EnemyBoss0.h"

#include "ai/AIControl.h"
#include "enemies/BossParts.h"
#include "enemies/InfantrySetup.h"
#include "util/HelpUtil.h"

using namespace boss_parts;

void EnemyBoss0::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  const int second = BulletOf(kBoss0Row, 1);
  weapon = AddWeapon(*this, "WeaponEnemy", E_ProjectileType::Boss0_0, BulletOf(kBoss0Row, 0), false);
  weaponSp = AddWeapon(*this, "WeaponBossGrenade", E_ProjectileType::Boss0_1, second, false);
  blackBoard->bulletId1 = second;
  bornFxObj = Child(*this, "BornFx");
  grenadeObj = Descendant(*this, "zhaYao_mod");
  fireObj = Descendant(*this, "ranShaoPin_mod");
  Show(bornFxObj, false);
  leaveAction = [this] { LeaveAction(); };
}

void EnemyBoss0::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  SetHitBoxes(*this, true);  // switched off when it last fell
  control->SetTransition(StateID::BossBirth);
  HideObj();
}

void EnemyBoss0::LeaveAction() { control->SetTransition(HelpUtil::leaveTime, StateID::PointMove); }

// Shows one prop without hiding the other: a call with 0 and then with 1 leaves both visible
// unless HideObj runs between them.
void EnemyBoss0::ShowObj(int type) { Show(type != 0 ? fireObj : grenadeObj, true); }

void EnemyBoss0::HideObj() {
  Show(grenadeObj, false);
  Show(fireObj, false);
}
