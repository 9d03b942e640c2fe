/*
 * Builds the dog's agent, its two weapons and its charge effect once, and at each hand-out turns
 * the hit box back on before starting the entrance state. The hit box collider also decides
 * whether area blasts count.
 */
#include "enemies/EnemyBoss0Dog.h"

#include "ai/AIControl.h"
#include "enemies/BossParts.h"
#include "enemies/InfantrySetup.h"
#include "engine/physics/Collider.h"
#include "util/HelpUtil.h"

using namespace boss_parts;

void EnemyBoss0Dog::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  weapon = AddWeapon(*this, "WeaponEnemy", E_ProjectileType::Boss0_small0, BulletOf(kDogRow, 0), false);
  weaponSp = AddWeapon(*this, "WeaponEnemy", E_ProjectileType::Boss0_small1, BulletOf(kDogRow, 1), true);
  ballFx = Child(*this, "BallFx");
  boxCollider = HitBox(*this);
  Show(ballFx, false);
  leaveAction = [this] { LeaveAction(); };
}

void EnemyBoss0Dog::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  SetHitBoxes(*this, true);  // switched off when it last fell
  control->SetTransition(StateID::BossBirth);
  Show(ballFx, false);
}

// A dog with no hit box found counts as hittable, so blasts can still reach it.
bool EnemyBoss0Dog::IsAreaHittable() const { return !boxCollider || boxCollider->enabled(); }

void EnemyBoss0Dog::LeaveAction() { control->SetTransition(HelpUtil::leaveTime, StateID::PointMove); }
