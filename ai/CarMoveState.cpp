/*
 * Drives a transport car through Move, Spawn and End, with Act running the current phase each
 * frame and Move(index) starting each leg. Entering collects the passenger records and the wave
 * number before Move(0), since the route lookup needs the wave. The phases share fTime as their
 * clock and num as the next record to drop. _index tells the two arrivals apart: 0 opens the door,
 * 1 ends the run through CarIdel. The flag raised by SetCarGen on entering is lowered in
 * DoBeforeLeaving, so a run cut short by another transition lowers it too.
 */
#include "ai/CarMoveState.h"

#include "ai/AIControl.h"
#include "ai/TransportRoute.h"
#include "enemies/BlackBoard.h"
#include "enemies/EnemyCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "level/EnemyData.h"
#include "player/CarRot.h"
#include "tables/CsvUtils.h"

using engine::Vector3;

CarMoveState::CarMoveState(Enemy* owner)
    : FSMState(owner, owner ? &owner->transform() : nullptr), enemyCar(dynamic_cast<EnemyCar*>(owner)) {
  stateID = StateID::CarMove;
  enemyDatas.reserve(transport::kRecordRoom);
}

void CarMoveState::DoBeforeEntering() {
  transport::SetCarGen(true);
  engine::Transform* point = enemy->transform().Find("Point");
  genTs = point ? point : &enemy->transform();
  // Dropping starts at record 1 and passes over record 0: with three records, 1 and 2 are dropped.
  num = 1;
  transport::CollectRecords(*enemy, enemyDatas);
  waveNum = transport::CurrentWave();
  Move(0);
}

void CarMoveState::DoBeforeLeaving() { transport::SetCarGen(false); }

void CarMoveState::SetRot(bool flag) {
  if (!enemyCar) return;
  for (CarRot* wheel : enemyCar->carRots) wheel->isMove = flag;
}

void CarMoveState::Move(int index) {
  SetRot(true);
  type = E_State::Move;
  _index = index;
  noRoute_ = !transport::RoutePoint(*enemy, index, waveNum, aimPoint);
  if (noRoute_) return;
  if (engine::NavMeshAgent* agent = enemy->agent) {
    const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(enemy->blackBoard->monsterId);
    agent->SetSpeed(monster ? monster->moveSpeed : 0);
    agent->SetDestination(aimPoint);
  }
}

void CarMoveState::Act() {
  // Without its route the car can neither unload nor leave: it goes back at its first frame
  // (not while it is being handed out, which would register an enemy already returned).
  if (noRoute_) {
    enemy->control->SetTransition(StateID::CarIdel);
    return;
  }
  const float dt = enemy->world().time().deltaTime;
  switch (type) {
    case E_State::Move: {
      if (glm::distance(enemy->transform().position(), aimPoint) >= kArriveDistance) return;
      if (enemy->agent) enemy->agent->SetSpeed(0);
      if (_index != 0) {
        type = E_State::End;
        enemy->control->SetTransition(StateID::CarIdel);
        return;
      }
      SetRot(false);
      type = E_State::Spawn;
      const engine::Transform* door = enemyCar && enemyCar->doorRoot ? enemyCar->doorRoot : &enemy->transform();
      // The offset is negative, so passengers are sent behind the door: a door at z 10 facing +z
      // gives z 8.5, then y is set to 0.
      spawnPoint = door->position() + door->forward() * kDoorBackOffset;
      spawnPoint.y = 0;
      if (enemyCar) enemyCar->OpenDoor(true);
      fTime = -kFirstDropDelay;
      // A car without passengers has nothing to unload: it waits and leaves.
      if (num >= static_cast<int>(enemyDatas.size())) {
        type = E_State::End;
        fTime = 0;
      }
      return;
    }
    case E_State::Spawn:
      fTime += dt;
      if (fTime <= kDropInterval) return;
      fTime = 0;
      transport::DropPassenger(enemyDatas[num], genTs->position(), engine::Quaternion{1, 0, 0, 0}, spawnPoint);
      num += 1;
      if (num >= static_cast<int>(enemyDatas.size())) type = E_State::End;
      return;
    case E_State::End:
      fTime += dt;
      if (fTime <= kLeaveDelay) return;
      if (enemyCar) enemyCar->OpenDoor(false);
      // Move sets type back to Move, so this branch runs once and the next arrival sees _index 1.
      Move(1);
      return;
  }
}
