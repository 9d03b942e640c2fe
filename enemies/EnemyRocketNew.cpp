/*
 * Sets up a rocket man without an agent, whose resets and finished attacks both lead to
 * SniperIdle, the latter after HelpUtil::leaveTime.
 */
#include "enemies/EnemyRocketNew.h"

#include "ai/AIControl.h"
#include "enemies/InfantrySetup.h"
#include "util/HelpUtil.h"

void EnemyRocketNew::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddWeaponByResource(*this);
  infantry_setup::ShowRocketOnLauncher(*this);
  leaveAction = [this] { LeaveAction(); };
}

void EnemyRocketNew::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  // Requested after the base reset, so this is the state he starts from.
  control->SetTransition(StateID::SniperIdle);
}

void EnemyRocketNew::LeaveAction() { control->SetTransition(HelpUtil::leaveTime, StateID::SniperIdle); }

void EnemyRocketNew::SetRogdoll() { infantry_setup::ThrowRagdoll(*this); }

void EnemyRocketNew::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
