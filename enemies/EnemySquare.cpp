/*
 * Builds the square soldier with agent and weapon and requests StateID::Square after the base
 * reset; no leaveAction is set here.
 */
#include "enemies/EnemySquare.h"

#include "ai/AIControl.h"
#include "enemies/InfantrySetup.h"

void EnemySquare::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  infantry_setup::AddWeaponByResource(*this);
}

void EnemySquare::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  control->SetTransition(StateID::Square);
}

void EnemySquare::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
