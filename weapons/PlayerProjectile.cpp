/*
 * Turns the ray of one step into game effects: the cast fills a shared hit buffer, the loop copies
 * each usable entry into one current-hit member, and the layer of the object hit picks the virtual
 * reaction. Subclasses read that member instead of a parameter, so it holds the right hit only
 * while their reaction runs. Effects and area damage go through global managers and are skipped
 * when those are absent.
 */
#include "weapons/PlayerProjectile.h"

#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"
#include "fx/FxMananger.h"
#include "level/GameManager.h"
#include "tables/CsvUtils.h"
#include "util/ObjectLayer.h"
#include "weapons/WeaponFeedback.h"

void PlayerProjectile::CastAndReact(float length) {
  const engine::Transform& t = transform();
  ReactTo(CastStep(t.position(), t.forward(), length, array));
}

void PlayerProjectile::ReactTo(int count) {
  for (int i = 0; i < count; ++i) {
    hit = array[i];
    engine::GameObject* obj = hit.gameObject();
    // A hit without an object has no layer to sort by and nothing to send a message to; the
    // reactions dereference the object unchecked and rely on this test.
    if (!obj) continue;
    const int layer = obj->layer();
    if (layer == ObjectLayer::Enemy) {
      if (LivingEnemy(hit)) OnEnemyHit();
    } else if (layer == ObjectLayer::Interaction) {
      OnInteractionHit();
    } else if (layer == ObjectLayer::Obstacle) {
      OnObstacleHit();
    }
  }
}

void PlayerProjectile::StraightStep() {
  const float dt = StepTime();
  Timer += dt;
  // Each world-space read walks the parent chain: read the position once a step, and the
  // facing not at all (a straight flight keeps the heading it was started with).
  engine::Transform& t = transform();
  const engine::Vector3 from = t.position();
  const engine::Vector3& facing = heading;
  // The ray starts at the old position and spans the coming move, 1 unit at Speed 50 and a 0.02 s
  // step. Moving first would leave that stretch untested.
  ReactTo(CastStep(from, facing, Speed * dt, array));
  t.SetPosition(from + facing * Speed * dt);
}

Enemy* PlayerProjectile::LivingEnemy(const engine::RaycastHit& h) {
  engine::GameObject* obj = h.gameObject();
  // The collider that was hit may sit on a child of the enemy, so the search climbs the parents.
  Enemy* enemy = obj ? obj->GetComponentInParent<Enemy>() : nullptr;
  if (!enemy || !enemy->blackBoard || enemy->blackBoard->isDeath) return nullptr;
  return enemy;
}

void PlayerProjectile::ShowHole(const engine::Vector3& pos) const {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->fxManager) gm->fxManager->ShowHole(pos, BulletId);
}

void PlayerProjectile::PlaySound(SoundIds sound) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(sound);
}

void PlayerProjectile::StartShakeDunk() {
  if (engine::World* world = engine::World::CurrentOrNull()) WeaponFeedback::Of(*world).StartShakeDunk();
}

void PlayerProjectile::Explode(const engine::Vector3& pos, float range) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  gm->CheckCover(pos, range);
  if (gm->enemyManager) gm->enemyManager->CheckEnemy(this, pos, range);
}

float PlayerProjectile::BulletRange() const {
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(BulletId);
  return bullet ? bullet->range : 0.0f;
}
