/*
 * Sets up a sniper without an agent who returns to SniperIdle after a reset and, once
 * HelpUtil::leaveTime has passed, after an attack.
 */
#include "enemies/EnemySniperNew.h"

#include "ai/AIControl.h"
#include "enemies/InfantrySetup.h"
#include "util/HelpUtil.h"

void EnemySniperNew::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddWeaponByResource(*this);
  // The callback holds a bare this, so it must not be called after this object is gone.
  leaveAction = [this] { LeaveAction(); };
}

void EnemySniperNew::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  control->SetTransition(StateID::SniperIdle);
}

void EnemySniperNew::LeaveAction() { control->SetTransition(HelpUtil::leaveTime, StateID::SniperIdle); }

void EnemySniperNew::SetRogdoll() { infantry_setup::ThrowRagdoll(*this); }

void EnemySniperNew::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
