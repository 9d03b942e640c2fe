#pragma once
// Base of every enemy: its blackboard, state machine driver, health bar, and the shared rules
// for taking a hit, dying, the white hit flash, the attack warning and going back to the
// pool. The concrete infantry, vehicle and boss classes add their agent, weapon and states
// and override the hooks below; until they exist the factory gives every enemy this base.

#include <functional>
#include <memory>
#include <vector>

#include "enemies/BlackBoard.h"
#include "enemies/E_EnemyType.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class NavMeshAgent;
class SkinnedMeshRenderer;
}  // namespace engine

class AIControl;
class EnemyData;
class IArrowItem;
class IHpProgress;
class Projectile;
class WeaponBase;

class Enemy : public engine::Component {
 public:
  const char* TypeName() const override { return "Enemy"; }
  void Update() override;      // the white flash
  void LateUpdate() override;  // the health bar follows the enemy after everything moved

  // --- life ---
  // An enemy lives in two steps, so that handing one out of its pool allocates nothing:
  //
  // Init — the build, once per object, when EnemyManager fills the pool at level set-up.
  //   The object is switched on under an inactive holder: parts are found as in play, but
  //   no component has woken (no Awake, OnEnable or Start runs before the first hand-out),
  //   and nothing of the wave is known yet (the player may not exist). `data` is a stand-in
  //   record holding only `id`, the pool's base monster row; it is gone after the call, so
  //   do not keep it. Make here everything that allocates: components (the base adds AIControl and
  //   builds the state machine for the row's type), weapons, the agent, lambdas, lookups of
  //   parts. A subclass calls Enemy::Init first and may read blackBoard->monsterId, bulletId
  //   and monsterType, and `type`. (An object a pool makes later, when it runs dry, gets its
  //   Init at its first hand-out instead, with the wave's record.)
  // ResetEnemy — the bind, at every hand-out: binds the wave's record (`enemyData`, the
  //   level-scaled monster row, its bullet and health; ResetBullet runs when that row's
  //   bullet differs from the built one, and always for level-scaled rows) and puts the
  //   per-life state back. Allocate nothing here. A subclass calls Enemy::ResetEnemy first, then resets its own
  //   per-life fields and enters its first state (control->SetTransition). The state machine,
  //   its states and the blackboard are the same objects in every life; states must set what
  //   they rely on in DoBeforeEntering, not in their constructor. A class that brings on
  //   other monsters has their pools made in its Init (EnemyManager::PreparePool).
  virtual void Init(EnemyData* data);
  virtual void ResetEnemy(EnemyData* data);
  // A soldier dropped off by a vehicle: reset like a wave enemy, and told where to walk
  // first. The foot soldiers who walk off by themselves override it, resetting through the
  // base reset only, so that a drop-off is reset once.
  virtual void SpawnEnemy(EnemyData* data, const engine::Vector3& aimPoint, bool isCar);

  void OnProjectileHit(Projectile* projectile, bool isHead);
  void OnDeath(Projectile* projectile, bool isHead);
  void LeaveAttack();
  void UpdateAttack(float ratio);
  void HideAttack();
  float HealthPercent() const;
  float GetHeight() const;
  float GetKeyHeight() const { return GetHeight() + 2.5f; }
  void StartWhite();
  void StopWhite();
  void ShowHpProgress();
  void UpdateHpProgress_Value();
  void ChangeAIIndex();
  void ReturnObj();
  void DelayDestory();
  void AddKill();
  static int GetHp(int id);

  // --- hooks of the concrete classes ---
  // After a hit that did not kill (jeeps, armed vehicles, bosses 1 and 2), and for the
  // escort 141 after every hit.
  virtual void OnHit() {}
  // The wreck effect of armed vehicles and boss 2.
  virtual void ShowDeathFx() {}
  // False while an area blast must pass the enemy by (the boss dog between attacks).
  virtual bool IsAreaHittable() const { return true; }
  // The main weapon reloads another bullet row (level variants).
  virtual void ResetBullet(int /*bulletId*/) {}

  EnemyData* enemyData = nullptr;  // spawn record of the last reset; not owned
  E_EnemyType type = E_EnemyType::None;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* animator = nullptr;
  AIControl* control = nullptr;
  WeaponBase* weapon = nullptr;
  WeaponBase* weaponSp = nullptr;
  std::unique_ptr<BlackBoard> blackBoard;
  IHpProgress* hpProgress = nullptr;
  engine::GameObject* hpObj = nullptr;  // the bar's object, borrowed at each reset
  bool isInit = false;
  engine::GameObject* headBone = nullptr;
  int whiteNum = 0;
  std::function<void()> leaveAction;
  static constexpr float hpH[13] = {0, 0.8f, 0.8f, 0.8f, 1.0f, 2.5f, 2.0f, 2.0f, 1.5f, 2.0f, 1.8f, 2.3f, 0};
  engine::Vector3 spnierdir{0, 0, 0};
  IArrowItem* arrowItem = nullptr;
  engine::GameObject* arrowObj = nullptr;
  bool isReturn = false;
  bool isWhite = false;
  float whiteTime = 0;
  int whiteNumNow = 0;
  float whiteSpeed = 2.0f;
  std::vector<engine::MeshRenderer*> meshRender;
  engine::SkinnedMeshRenderer* skin = nullptr;

 private:
  void InitHpProgress();
  void SetDeathIndex(bool isHead);
  void SetWhite(float value);
};
