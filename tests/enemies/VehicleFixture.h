#pragma once
// Armed vehicles on the shipped game scene: handed out from the real pools with a route of
// their own, their gun swapped for one that notes when and where it fires.

#include <string>
#include <vector>

#include "ai/AIControl.h"
#include "ai/AiTarget.h"
#include "ai/FSMSystem.h"
#include "tests/enemies/EnemyFixture.h"
#include "weapons/WeaponBase.h"

namespace enemy_test {

// Notes each shot: the scene time and the point aimed at.
class NotingGun : public WeaponBase {
 public:
  const char* TypeName() const override { return "NotingGun"; }
  void Fire(const engine::Vector3& point) override {
    times.push_back(world().time().time);
    points.push_back(point);
  }
  std::vector<float> times;
  std::vector<engine::Vector3> points;
};

class VehicleFixture : public EnemyFixture {
 protected:
  // The vehicle `id` at `pos`, with route point 0 at `point` (none when null); the fight is on.
  Enemy* Vehicle(int id, const engine::Vector3& pos, const engine::Vector3* point = nullptr) {
    EnemyData* entry = Entry(id);
    if (point) {
      engine::GameObject* p = world.CreateObject("route" + std::to_string(id));
      p->transform().SetParent(&entry->transform(), false);
      p->transform().SetPosition(*point);
      entry->pointArry.push_back(&p->transform());
    }
    gm->isGameStart = true;
    engine::GameObject* obj = manager->Get(entry, pos);
    EXPECT_NE(obj, nullptr) << id;
    Enemy* e = obj ? obj->GetComponent<Enemy>() : nullptr;
    if (e) {
      gun = obj->AddComponent<NotingGun>();
      e->weapon = gun;
    }
    return e;
  }
  // Where the vehicle heads for: route point 0 as the scene places it in the current wave.
  engine::Vector3 Target(const Enemy& e) const {
    return gm->GetScenePoint(e.enemyData->pointArry[0]->gameObject(), gm->modeManager->waveNum);
  }
  StateID State(const Enemy& e) const { return e.control->fsm->CurrentStateID(); }
  template <class S>
  S* StateOf(const Enemy& e) const {
    return dynamic_cast<S*>(e.control->fsm->CurrentState());
  }
  engine::Vector3 LookPoint() { return AiTarget::Of(world).lookPoint(); }
  float Now() const { return world.time().time; }

  NotingGun* gun = nullptr;
};

}  // namespace enemy_test
