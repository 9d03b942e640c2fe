#pragma once
// A breakable cover of a scene segment (crates, sandbags): player fire wears it down and
// makes it flash; at zero health, or when a blast reaches it, it breaks once: it may drop
// coins, breaks its child covers with it, throws its pieces apart and hides 2 s later.
// Shown again (the segment is used once more), it stands whole with its pieces back in place.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "weapons/Projectile.h"

namespace engine {
class BoxCollider;
class FieldReader;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

class Cover : public engine::Component, public IProjectileHit {
 public:
  static constexpr int kHp = 20;
  static constexpr float kBoomForce = 450;
  static constexpr float kHideDelay = 2;

  const char* TypeName() const override { return "Cover"; }
  static void ReadFields(Cover& c, engine::FieldReader& reader);
  void Awake() override;
  void OnEnable() override;
  void Update() override;  // the white flash

  void OnProjectileHit(Projectile* projectile) override;
  // Breaks the cover (explosions reach it through GameManager::CheckCover).
  void StartBoom();
  void StartWhite();
  void StopWhite();
  void Hide();
  // Whole again: health, colliders, flash and every piece back where it stood, at rest.
  void ResetCover();

  std::vector<engine::Rigidbody*> rigidbodys;  // the pieces
  int hp = kHp;
  std::vector<Cover*> childCovers;  // scene data: covers that break with this one
  std::vector<engine::BoxCollider*> box;
  std::vector<engine::MeshRenderer*> meshRender;
  bool isBoom = false;  // broken; a cover breaks once
  int whiteNum = 0;
  bool isWhite = false;
  float whiteTime = 0;
  int whiteNumNow = 0;
  float whiteSpeed = 2.0f;

 private:
  struct Rest {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };
  void SetWhite(float value);
  void DropCoins();

  std::vector<Rest> rest_;  // each piece's local pose when the cover was made
};
