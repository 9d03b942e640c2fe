/*
 * Gives the infantry classes their common building blocks as free functions that work on an Enemy
 * from outside. The Add functions run during Init and fill enemy.agent and enemy.weapon, which the
 * later steps read. The rest serve resets, the end of an attack and the ragdoll fall, mostly by
 * writing the blackboard and requesting a state from enemy.control.
 */
#include "enemies/InfantrySetup.h"

#include <string>
#include <string_view>

#include "ai/AIControl.h"
#include "ai/InfantryRules.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "player/RagdollManager.h"
#include "util/HelpUtil.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponEnemy.h"
#include "weapons/WeaponEnemyBossMan.h"
#include "weapons/WeaponFactory.h"
#include "weapons/WeaponRocket.h"

namespace infantry_setup {

namespace {
constexpr int kMinPush = 100;
constexpr int kMaxPush = 130;  // exclusive
}  // namespace

void AddAgent(Enemy& enemy, float radius) {
  enemy.agent = enemy.gameObject().AddComponent<engine::NavMeshAgent>(radius);
}

namespace {
// The view points at the monster row's own text without a copy, so it must not outlive that row.
// It is empty when the enemy has no row.
std::string_view Resources(const Enemy& enemy) {
  const auto* monster = infantry::MonsterOf(enemy);
  return monster ? std::string_view(monster->resources) : std::string_view();
}
}  // namespace

void AddRifle(Enemy& enemy) {
  auto* weapon = enemy.gameObject().AddComponent<WeaponEnemy>();
  weapon->Initialize(Projectile::GetProjectileTypeByRes(Resources(enemy)), enemy.blackBoard->bulletId);
  enemy.weapon = weapon;
}

void AddBossManWeapon(Enemy& enemy) {
  auto* weapon = enemy.gameObject().AddComponent<WeaponEnemyBossMan>();
  // The projectile kind is fixed here, so the monster's resources text plays no part.
  weapon->Initialize(E_ProjectileType::Boss1_small, enemy.blackBoard->bulletId);
  enemy.weapon = weapon;
}

void AddWeaponByResource(Enemy& enemy) {
  const std::string_view res = Resources(enemy);
  WeaponBase* weapon = WeaponFactory::AddEnemyWeapon(&enemy.gameObject(), res);
  // On failure enemy.weapon is left as it was. ShowRocketOnLauncher and ResetBullet both cope with
  // a null weapon.
  if (!weapon) {
    // The tables name a template without a weapon: the enemy stands and never fires.
    engine::Log::Error("data error: monster " + std::to_string(enemy.blackBoard->monsterId) + " has no weapon for \"" +
                       std::string(res) + "\"");
    return;
  }
  weapon->Initialize(Projectile::GetProjectileTypeByRes(res), enemy.blackBoard->bulletId);
  enemy.weapon = weapon;
}

void ShowRocketOnLauncher(Enemy& enemy) {
  // The cast yields null for a missing weapon as well as for another kind, so one test covers
  // both.
  if (auto* rocket = dynamic_cast<WeaponRocket*>(enemy.weapon))
    rocket->fakeBullet = HelpUtil::FindHideChildGameObject(&enemy.gameObject(), "low_HuoJianBing_HuoJianDan_mod");
}

void ResetBullet(Enemy& enemy, int bulletId) {
  if (enemy.weapon) enemy.weapon->ResetBullet(bulletId);
}

void ResetForDropOff(Enemy& enemy, EnemyData* data, const engine::Vector3& aimPoint, bool isCar, bool presetPoint) {
  engine::Transform& t = enemy.transform();
  // Saved before the base reset, which can move him, and written back further down.
  const engine::Vector3 pos = t.localPosition();
  const engine::Quaternion rot = t.localRotation();
  // The qualified name bypasses virtual dispatch, so an override such as EnemySoldier::ResetEnemy
  // does not run and request NewMove.
  enemy.Enemy::ResetEnemy(data);
  // The agent added at his first reset set him on the ground; he starts at the door or up
  // the rope instead.
  if (enemy.agent) enemy.agent->SetEnabled(false);
  // The pose goes back only after the agent is disabled; the other way round the agent could still
  // put him on the ground.
  t.SetLocalPosition(pos);
  t.SetLocalRotation(rot);
  BlackBoard& bb = *enemy.blackBoard;
  if (presetPoint) bb.moveIndex = data->pointNum;
  bb.spawnPoint = aimPoint;
  bb.isCar = isCar;
  // Requested last, when the drop point, the isCar flag and, if preset, the move index are already
  // on the blackboard.
  enemy.control->SetTransition(StateID::SpawnMove);
}

void MoveOrIdleAfterAttack(Enemy& enemy) {
  const int t = infantry::AiType(enemy);
  if (t == 3)
    enemy.control->SetTransition(StateID::NewMove);
  else if (t == 1 || t == 2)
    enemy.control->SetTransition(StateID::NewIdle);
}

void ThrowRagdoll(Enemy& enemy) {
  // Comes before the checks, so the enemy disappears even when no ragdoll can be had. His
  // transform is still read below for the ragdoll's pose.
  enemy.gameObject().SetActive(false);
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->ragdollManager || !enemy.blackBoard) return;
  engine::GameObject* ragdoll = gm->ragdollManager->Get(enemy.blackBoard->monsterId);
  if (!ragdoll) return;
  engine::Transform& t = ragdoll->transform();
  t.SetPosition(enemy.transform().position());
  t.SetRotation(enemy.transform().rotation());
  auto* body = ragdoll->GetComponentInChildren<engine::Rigidbody>(true);
  if (!body) return;
  body->MovePosition(t.position());
  const engine::GameObject* model = gm->player ? gm->player->modelObj : nullptr;
  // Normalized, so the distance to the player does not change the push. Without a player model the
  // direction is zero and the ragdoll just drops.
  const engine::Vector3 towards =
      model ? engine::math::Normalized(model->transform().position() - enemy.transform().position())
            : engine::Vector3{0, 0, 0};
  // The strength scales a unit vector: a draw of 120 with direction (0, 0, 1) gives an impulse of
  // (0, 0, 120).
  const int strength = enemy.world().random().Range(kMinPush, kMaxPush);
  body->AddForce(towards * static_cast<float>(strength), engine::ForceMode::Impulse);
}

}  // namespace infantry_setup
