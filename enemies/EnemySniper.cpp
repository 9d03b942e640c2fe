/*
 * Builds the sniper from the shared infantry steps and sends him walking after a reset, with
 * moveIndex filled in before NewMove is requested.
 */
#include "enemies/EnemySniper.h"

#include "ai/AIControl.h"
#include "enemies/InfantrySetup.h"
#include "level/EnemyData.h"

void EnemySniper::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  infantry_setup::AddWeaponByResource(*this);
  leaveAction = [this] { LeaveAction(); };
}

void EnemySniper::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  blackBoard->moveIndex = data->pointNum;
  control->SetTransition(StateID::NewMove);
}

void EnemySniper::SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) {
  // The last argument, false, keeps ResetForDropOff from writing data->pointNum into moveIndex,
  // which ResetEnemy does.
  infantry_setup::ResetForDropOff(*this, data, aimPoint, isCar, false);
}

void EnemySniper::LeaveAction() { infantry_setup::MoveOrIdleAfterAttack(*this); }

void EnemySniper::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
