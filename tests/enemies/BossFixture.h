#pragma once
// Bosses on the shipped game scene of a boss level with the fight on, in the level's boss
// arena (the last segment): spawn records with their own walking points, the in-game menu,
// camera shake and gun hooks counted, and guns that note their shots.

#include <string>
#include <vector>

#include "ai/AIControl.h"
#include "ai/FSMSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "tests/enemies/VehicleFixture.h"
#include "weapons/WeaponFeedback.h"

namespace enemy_test {

class BossFixture : public VehicleFixture {
 protected:
  // The boss level booted, the fight on in its last segment.
  GameManager& BootArena(int level) {
    GameManager& g = Boot(level);
    g.isGameStart = true;
    arena = static_cast<int>(g.sceneObj.size()) - 1;
    g.modeManager->waveNum = arena;
    PlayerHud& hud = PlayerHud::Of(world);
    hud.gameMenuHide = [this] { menuEvents.push_back({Now(), false}); };
    hud.gameMenuShow = [this] { menuEvents.push_back({Now(), true}); };
    WeaponFeedback::Of(world).startShakeDunk = [this] { shakes.push_back(Now()); };
    return g;
  }

  // Where a boss stands in the arena: a point of the arena segment.
  engine::Vector3 ArenaPoint(const engine::Vector3& local = {0, 0, 25}) const {
    return gm->sceneObj[arena]->transform().TransformPoint(local);
  }

  // The boss `id` handed out in the arena; it walks to points at `points` (arena-local).
  Enemy* Boss(int id, const std::vector<engine::Vector3>& points = {}) {
    EnemyData* entry = Entry(id);
    for (size_t k = 0; k < points.size(); ++k) {
      engine::GameObject* p = world.CreateObject("bosspoint" + std::to_string(k));
      p->transform().SetParent(&entry->transform(), false);
      p->transform().SetLocalPosition(points[k]);
      entry->pointArry.push_back(&p->transform());
    }
    engine::GameObject* obj = manager->Get(entry, ArenaPoint());
    EXPECT_NE(obj, nullptr) << id;
    return obj ? obj->GetComponent<Enemy>() : nullptr;
  }

  // Replaces the boss's main gun (or its second gun) with a noting one.
  NotingGun* NoteMain(Enemy& e) {
    auto* g = e.gameObject().AddComponent<NotingGun>();
    e.weapon = g;
    return g;
  }
  NotingGun* NoteSecond(Enemy& e) {
    auto* g = e.gameObject().AddComponent<NotingGun>();
    e.weaponSp = g;
    return g;
  }

  // Steps until `done` holds, at most `seconds`; whether it did.
  template <class F>
  bool StepUntil(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return true;
      world.Step(kFrame);
    }
    return done();
  }
  // Steps until the boss enters `state` anew (after leaving it, if it is in it now).
  bool NextEntry(const Enemy& e, StateID state, float seconds = 30) {
    StepUntil([&] { return State(e) != state; }, seconds);
    return StepUntil([&] { return State(e) == state; }, seconds);
  }

  // Hits the boss with player shots until its health is below `share` of full.
  void HurtBelow(Enemy& e, float share) {
    Projectile* shot = Player401();
    for (int i = 0; i < 1000 && !e.blackBoard->isDeath && e.HealthPercent() >= share; ++i)
      e.OnProjectileHit(shot, false);
  }

  static bool Active(const engine::GameObject* o) { return o && o->activeSelf(); }
  static std::string Anim(const Enemy& e) { return e.animator ? e.animator->currentStateName() : ""; }

  struct MenuEvent {
    float time;
    bool shown;
  };
  int arena = 0;
  std::vector<MenuEvent> menuEvents;
  std::vector<float> shakes;
};

}  // namespace enemy_test
