/*
 * Puts the rocket man together from the shared infantry steps. Init gives him agent, weapon and
 * end-of-attack callback, and a reset runs the base reset before his first state is requested.
 */
#include "enemies/EnemyRocket.h"

#include "ai/AIControl.h"
#include "enemies/InfantrySetup.h"
#include "level/EnemyData.h"

void EnemyRocket::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  infantry_setup::AddWeaponByResource(*this);
  // Needs the weapon from the line before: it reads enemy.weapon and does nothing unless that is a
  // WeaponRocket.
  infantry_setup::ShowRocketOnLauncher(*this);
  leaveAction = [this] { LeaveAction(); };
}

void EnemyRocket::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  blackBoard->moveIndex = data->pointNum;
  control->SetTransition(StateID::NewMove);
}

void EnemyRocket::SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) {
  infantry_setup::ResetForDropOff(*this, data, aimPoint, isCar, true);
}

void EnemyRocket::LeaveAction() { infantry_setup::MoveOrIdleAfterAttack(*this); }

void EnemyRocket::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
