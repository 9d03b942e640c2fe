/*
 * Gives the enemy projectiles access to the level, the player, the sound and the camera that
 * tolerates their absence. The player is read from GameManager::Instance on every call and not
 * kept here, so a changed player is picked up at once.
 */
#include "weapons/EnemyProjectileRules.h"

#include "camera/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "weapons/Projectile.h"

namespace enemy_projectile {

Player* ThePlayer() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->player : nullptr;
}

engine::Vector3 LookPoint() {
  const Player* player = ThePlayer();
  return player ? player->lookPoint : engine::Vector3{0, 0, 0};
}

bool PlayerAiming() {
  const Player* player = ThePlayer();
  return player && player->State == E_PlayerState::Fps;
}

bool IsJeepLevel() {
  const GameManager* gm = GameManager::Instance;
  return gm && gm->isJeepLevel;
}

void HitPlayer(Projectile* projectile, bool isSp) {
  if (Player* player = ThePlayer()) player->OnHit(projectile, isSp);
}

// The two checks are separate, so the shake still runs without an audio manager.
void Boom() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_bomb);
  if (GameCamera::Instance) GameCamera::Instance->StartShakeDunk();
}

// The first direct child with the name wins; deeper descendants are not searched.
engine::GameObject* Child(Projectile& projectile, std::string_view name) {
  for (engine::Transform* child : projectile.transform().children())
    if (child->gameObject().name() == name) return &child->gameObject();
  return nullptr;
}

// A "box" child without a BoxCollider does not end the search; the projectile's own object is
// tried next.
engine::BoxCollider* ShootableBox(Projectile& projectile) {
  if (engine::GameObject* box = Child(projectile, "box"))
    if (auto* collider = box->GetComponent<engine::BoxCollider>()) return collider;
  return projectile.gameObject().GetComponent<engine::BoxCollider>();
}

// Accepts null, so the result of Child can be passed straight in.
void SetActive(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

}  // namespace enemy_projectile
