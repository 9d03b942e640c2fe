/*
 * Flies a transport helicopter to the drop point, unloads it by the rope and flies it to the exit.
 * Act steps through Move, Spawn and End on the shared clock fTime, and _index separates arrival at
 * the drop point (0) from arrival at the exit (1). Entering must fill the records and waveNum
 * before Move(0), which looks the route point up by wave. A failed lookup is only noted in
 * noRoute_, and the next Act sends the helicopter to CarIdel. The flag raised by SetCarGen on
 * entering is lowered in DoBeforeLeaving.
 */
#include "ai/CopterMoveState.h"

#include <algorithm>

#include "ai/AIControl.h"
#include "ai/TransportRoute.h"
#include "enemies/BlackBoard.h"
#include "enemies/EnemyCopter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/AudioManager.h"
#include "level/EnemyData.h"
#include "player/Rope.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"

using engine::Vector3;

CopterMoveState::CopterMoveState(Enemy* owner)
    : FSMState(owner, owner ? &owner->transform() : nullptr), copter(dynamic_cast<EnemyCopter*>(owner)) {
  stateID = StateID::CopterMove;
  enemyDatas.reserve(transport::kRecordRoom);
}

void CopterMoveState::DoBeforeEntering() {
  spawnTime = _Scripts::CsvDataUtil::GlobalCsv::Get().copter_Interval;
  transport::SetCarGen(true);
  FSMState::DoBeforeEntering();
  engine::Transform* point = enemy->transform().Find("Point");
  genTs = point ? point : &enemy->transform();
  // Index 0 is passed over, so a list of four records drops three passengers.
  num = 1;
  transport::CollectRecords(*enemy, enemyDatas);
  waveNum = transport::CurrentWave();
  Move(0);
}

void CopterMoveState::DoBeforeLeaving() {
  transport::SetCarGen(false);
  // Shot down, the helicopter is gone: its engine loop must not go on playing.
  if (enemy->blackBoard && enemy->blackBoard->isDeath && AudioManager::Instance)
    AudioManager::Instance->StopSound(SoundIds::Game_copter);
}

void CopterMoveState::Move(int index) {
  type = E_State::Move;
  _index = index;
  noRoute_ = !transport::RoutePoint(*enemy, index, waveNum, aimPoint);
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(enemy->blackBoard->monsterId);
  speed = monster ? monster->moveSpeed : 0;
}

void CopterMoveState::UpdatePosition() {
  engine::Transform& t = enemy->transform();
  const float dt = enemy->world().time().deltaTime;
  // This dir is the class's own field and hides FSMState::dir, which InitRot fills with the
  // direction to the player.
  dir = engine::math::Normalized(aimPoint - t.position());
  t.SetPosition(t.position() + dir * speed * dt);
  const Vector3 flat{dir.x, 0, dir.z};
  // A purely vertical step gives no heading, so the rotation is then left alone.
  if (glm::length(flat) > 0)
    t.SetRotation(engine::math::Lerp(t.rotation(), engine::math::LookRotation(flat), std::min(1.0f, kTurnRate * dt)));
}

void CopterMoveState::Act() {
  if (noRoute_) {
    enemy->control->SetTransition(StateID::CarIdel);
    return;
  }
  const float dt = enemy->world().time().deltaTime;
  switch (type) {
    case E_State::Move:
      UpdatePosition();
      if (glm::distance(enemy->transform().position(), aimPoint) >= kArriveDistance) return;
      if (_index != 0) {
        type = E_State::End;
        enemy->control->SetTransition(StateID::CarIdel);
        if (AudioManager::Instance) AudioManager::Instance->StopSound(SoundIds::Game_copter);
        return;
      }
      movePoint = genTs->position();
      // Passengers start at genTs and are sent to the point directly below it at height 0.
      movePoint.y = 0;
      type = E_State::Spawn;
      fTime = -kFirstDropDelay;
      if (copter && copter->rope) copter->rope->StartGen();
      if (num >= static_cast<int>(enemyDatas.size())) {  // nobody aboard: wait and leave
        type = E_State::End;
        fTime = 0;
      }
      return;
    case E_State::Spawn: {
      fTime += dt;
      if (fTime <= spawnTime) return;
      fTime = 0;
      const float turn = enemy->blackBoard->monsterId == kLeftHandedCopter ? -90.0f : 90.0f;
      // Multiplying on the right turns about the helicopter's own up axis: in level flight heading
      // 30 gives 120, or -60 for monster 801.
      const engine::Quaternion rot = enemy->transform().rotation() * engine::math::Euler(0, turn, 0);
      transport::DropPassenger(enemyDatas[num], genTs->position(), rot, movePoint);
      num += 1;
      if (num >= static_cast<int>(enemyDatas.size())) type = E_State::End;
      return;
    }
    case E_State::End:
      fTime += dt;
      if (fTime <= kLeaveDelay) return;
      if (copter && copter->rope) copter->rope->ResetHingeJoint();
      Move(1);
      return;
  }
}
