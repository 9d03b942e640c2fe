#pragma once
// Foot soldiers on the shipped game scene of level 2 with the fight on: spawn records with
// their own points, the segment's attack points in the world, and a frame stepper that says
// which states an enemy went through.

#include <string>
#include <vector>

#include "ai/AIControl.h"
#include "ai/AiTarget.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "level/SceneData.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemy_test {

class InfantryFixture : public EnemyFixture {
 protected:
  // Level 2 set up and fought: attack points free, the AI not held idle.
  GameManager& BootFight(int level = 2) {
    GameManager& g = Boot(level);
    g.ResetPointFlag(0);
    g.isGameStart = true;
    return g;
  }

  // A spawn record with points at these places (relative to the record) and a preset point.
  EnemyData* Record(int id, int pointNum = 0, const std::vector<engine::Vector3>& points = {}, int aiIndex1 = 1,
                    int aiIndex2 = 4) {
    EnemyData* e = Entry(id, aiIndex1, aiIndex2);
    e->pointNum = pointNum;
    for (size_t k = 0; k < points.size(); ++k) {
      engine::GameObject* p = world.CreateObject(e->gameObject().name() + "_p" + std::to_string(k));
      p->transform().SetParent(&e->transform(), false);
      p->transform().SetLocalPosition(points[k]);
      e->pointArry.push_back(&p->transform());
    }
    return e;
  }

  Enemy* SpawnRecord(EnemyData* record, const engine::Vector3& pos = {0, 0, 20}) {
    engine::GameObject* obj = manager->Get(record, pos);
    EXPECT_NE(obj, nullptr) << record->id;
    return obj ? obj->GetComponent<Enemy>() : nullptr;
  }

  // Where a point of a record lies in the world (segment 0).
  engine::Vector3 WorldPoint(const EnemyData* record, int index) const {
    return gm->GetScenePoint(record->pointArry[index]->gameObject(), 0);
  }
  engine::Vector3 AttackPointAt(int index) const { return gm->GetScenePoint(*gm->sceneData[0].attackPoint[index], 0); }
  int AttackPoints() const { return static_cast<int>(gm->sceneData[0].attackPoint.size()); }

  static StateID State(const Enemy* e) { return e->control->fsm->CurrentStateID(); }

  // Steps frames until the enemy is in `state` (or the time runs out); the seconds it took,
  // or -1.
  float RunUntil(Enemy* e, StateID state, float maxSeconds = 30, float frame = kFrame) {
    float t = 0;
    while (t < maxSeconds) {
      if (State(e) == state) return t;
      world.Step(frame);
      t += frame;
    }
    return State(e) == state ? t : -1;
  }

  // The states the enemy passes through over `seconds`, each change once.
  std::vector<StateID> Trace(Enemy* e, float seconds, float frame = kFrame) {
    std::vector<StateID> seen{State(e)};
    for (float t = 0; t < seconds; t += frame) {
      world.Step(frame);
      if (State(e) != seen.back()) seen.push_back(State(e));
    }
    return seen;
  }
};

}  // namespace enemy_test
