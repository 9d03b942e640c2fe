#pragma once
// Enemy weapons fired directly on the shipped game scene: guns built on plain objects with a
// muzzle and a flash, the player standing at a fighting position with a hit box of his own,
// and counts of what the projectile pool has in flight.

#include <algorithm>

#include "engine/physics/Collider.h"
#include "player/Player.h"
#include "player/PlayerBump.h"
#include "tests/enemies/InfantryFixture.h"
#include "util/ObjectLayer.h"
#include "weapons/ProjectileManager.h"
#include "weapons/WeaponBase.h"

namespace weapons_test {

class EnemyWeaponFixture : public enemy_test::InfantryFixture {
 protected:
  // A gun of class W on a new object at `at` facing +z, muzzle "Shoot" 0.5 ahead and the
  // flash "FireRoot" beside it.
  template <class W>
  W* Gun(E_ProjectileType kind, int bulletId, const engine::Vector3& at = {0, 1, 30}) {
    engine::GameObject* o = world.CreateObject("gun");
    o->transform().SetPosition(at);
    o->transform().SetRotation(engine::math::LookRotation({0, 0, -1}));
    engine::GameObject* shoot = world.CreateObject("Shoot", &o->transform());
    shoot->transform().SetLocalPosition({0, 0, 0.5f});
    world.CreateObject("FireRoot", &o->transform());
    auto* w = o->AddComponent<W>();
    w->Initialize(kind, bulletId);
    return w;
  }

  ProjectileManager& Pool() { return *gm->projectileManager; }
  int InFlight(E_ProjectileType kind) {
    return static_cast<int>(std::count_if(Pool().ActiveProjectiles.begin(), Pool().ActiveProjectiles.end(),
                                          [kind](Projectile* p) { return p->ProjectileType() == kind; }));
  }
  template <class P>
  P* LastInFlight() {
    for (auto it = Pool().ActiveProjectiles.rbegin(); it != Pool().ActiveProjectiles.rend(); ++it)
      if (auto* p = dynamic_cast<P*>(*it)) return p;
    return nullptr;
  }

  // The player at his fighting position: looking from `at`, in `state`, with no helmet, and
  // (unless `withBox` is false) a hit box there on the player's layer.
  Player& PlayerAt(const engine::Vector3& at, E_PlayerState state = E_PlayerState::Fps, bool withBox = true,
                   bool withRelay = true) {
    Player& p = *gm->player;
    p.lookPoint = at;
    p.State = state;
    p.hp = 1000;
    p.helmetNum = {0, 0};
    if (withBox) {
      hitBox = world.CreateObject("playerBox");
      hitBox->SetLayer(ObjectLayer::Player);
      hitBox->transform().SetPosition(at);
      hitBox->AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
      if (withRelay) hitBox->AddComponent<PlayerBump>();
    }
    return p;
  }

  engine::GameObject* hitBox = nullptr;
};

}  // namespace weapons_test
