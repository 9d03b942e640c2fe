#pragma once
// The level's registry of live enemies and the owner of the enemy and health-bar pools.
// Enemies enter the registry when handed out (Get, EnemySpwan) and leave it when returned;
// dead enemies stay registered until then. Level variants of a monster share the pool of
// their base row.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "enemies/E_EnemyType.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
}
class Enemy;
class EnemyData;
class Projectile;
class ResourceCache;
struct WaveData;

class EnemyManager : public engine::Component {
 public:
  EnemyManager();
  ~EnemyManager() override;
  const char* TypeName() const override { return "EnemyManager"; }

  // Makes the health-bar pools and forgets the enemy pools; once, at start-up. Enemy pools
  // are made per monster as levels need them (PrepareLevel, PreparePool) and kept.
  void Init();
  // The pools of every monster the level's waves hold and of the passengers their vehicles
  // carry, made at level set-up so that play never fills a pool.
  void PrepareLevel(const std::vector<WaveData>& waves);
  // The pool serving a monster id (its base row's), made now with its enemies built (see
  // Enemy::Init) unless it exists. Null for an id no pool serves. Code that brings on
  // monsters of its own (a boss calling in others) prepares their pools when it is built.
  ResourceCache* PreparePool(int monsterId);

  // A wave enemy at pos (local to the enemy root), reset and registered.
  engine::GameObject* Get(EnemyData* data, const engine::Vector3& pos);
  // A soldier dropped off by a vehicle.
  void EnemySpwan(EnemyData* data, const engine::Vector3& pos, const engine::Quaternion& rot,
                  const engine::Vector3& aimPoint, bool isCar);
  void Return(int id, engine::GameObject* obj);
  // Every registered enemy back to its pool, the last registered first.
  void ReturnAll();

  engine::GameObject* GetHp(int monsterId);
  void ReturnHp(engine::GameObject* obj, int monsterId);
  engine::GameObject* GetPlayerHp();
  void ReturnPlayerHp(engine::GameObject* obj);

  void ChangeAllAIIndex();
  // Area damage: every living enemy within dis of pos takes the projectile's full damage,
  // never as a head shot. Transport vehicles are not hit.
  void CheckEnemy(Projectile* bullet, const engine::Vector3& pos, float dis);

  // --- aim-target selection ---
  engine::Vector3 GetAttackEnemy(E_EnemyType& type);
  void ChangeAttackEnemy(bool isLeft);
  engine::Vector3 GetEnemyPos(const Enemy* enemy) const;

  // The pool serving a monster id (its base row's), or null.
  ResourceCache* CacheFor(int monsterId) const;

  std::map<int, std::unique_ptr<ResourceCache>> enemyCache;  // by base monster id
  std::unique_ptr<ResourceCache> hpCache;
  std::unique_ptr<ResourceCache> bossHpCache;
  std::unique_ptr<ResourceCache> playerCache;
  std::vector<Enemy*> enemyList;  // registration order
  std::set<int> bossHash;         // monsters with the boss health bar
  Enemy* preEnemy = nullptr;      // current aim target; may be empty
  float timeMark = 0;             // level time until which preEnemy stays chosen
  float timeLen = 5.0f;

 private:
  engine::GameObject* TakeEnemy(EnemyData* data);
  bool IsAlive(const Enemy* enemy) const;
  // Living enemies that may be picked besides the current target.
  void CollectCandidates(std::vector<Enemy*>& out) const;
  float Now() const;
};
