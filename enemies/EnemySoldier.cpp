/*
 * Runs the common soldier and, under one monster id, the gunman who flees. Init picks the gun and
 * sets isBoss from that id, and OnHit later relies on isBoss to decide whether low health means
 * escape.
 */
#include "enemies/EnemySoldier.h"

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/InfantrySetup.h"
#include "level/EnemyData.h"
#include "tables/GlobalCsv.h"
#include "util/HelpUtil.h"

void EnemySoldier::Init(EnemyData* data) {
  Enemy::Init(data);
  infantry_setup::AddAgent(*this, kAgentRadius);
  if (blackBoard->monsterId == HelpUtil::Boss1ManIndex)
    infantry_setup::AddBossManWeapon(*this);
  else
    infantry_setup::AddRifle(*this);
  leaveAction = [this] { LeaveAction(); };
  isBoss = blackBoard->monsterId == HelpUtil::Boss1ManIndex;
}

void EnemySoldier::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  blackBoard->moveIndex = data->pointNum;
  control->SetTransition(StateID::NewMove);
}

void EnemySoldier::SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar) {
  infantry_setup::ResetForDropOff(*this, data, aimPoint, isCar, true);
}

void EnemySoldier::LeaveAction() {
  const int t = infantry::AiType(*this);
  // Unlike MoveOrIdleAfterAttack, type 3 idles here too; other types get no transition.
  if (t == 1 || t == 2 || t == 3) control->SetTransition(StateID::NewIdle);
}

void EnemySoldier::OnHit() {
  // The table holds a percentage and HealthPercent() is a fraction: 30 becomes 0.3, and health of
  // exactly 0.3 does not yet trigger the escape.
  const float share = static_cast<float>(_Scripts::CsvDataUtil::GlobalCsv::Get().boss1_maxHP_AI) / 100.0f;
  if (isBoss && HealthPercent() < share) control->SetTransition(StateID::Escape);
}

void EnemySoldier::ResetBullet(int bulletId) { infantry_setup::ResetBullet(*this, bulletId); }
