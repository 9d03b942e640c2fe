/*
 * Adds an agent and a weapon through the shared infantry_setup helpers, then drives the state
 * machine: NewMove on reset, NewIdle when leaveAction is called.
 */
#include "enemies/EnemyFire.h"

#include "ai/AIControl.h"
#include "enemies/InfantrySetup.h"
#include "level/EnemyData.h"

void EnemyFire::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  infantry_setup::AddWeaponByResource(*this);
  leaveAction = [this] { LeaveAction(); };
}

void EnemyFire::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  // Written before the transition, so NewMove starts with this life's point number.
  blackBoard->moveIndex = data->pointNum;
  control->SetTransition(StateID::NewMove);
}

void EnemyFire::SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) {
  infantry_setup::ResetForDropOff(*this, data, aimPoint, isCar, true);
}

void EnemyFire::LeaveAction() { control->SetTransition(StateID::NewIdle); }

void EnemyFire::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
