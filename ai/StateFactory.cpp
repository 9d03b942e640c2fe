#include "ai/StateFactory.h"

#include <string>

#include "ai/CarGunState.h"
#include "ai/CarIdelState.h"
#include "ai/CarMoveState.h"
#include "ai/CopterGunState.h"
#include "ai/CopterMoveState.h"
#include "ai/DeathState.h"
#include "ai/JeepState.h"
#include "engine/core/Log.h"

// Each id is listed with the class that serves it. The states not built yet come with their
// enemies; until then such an id is treated like an id without a class: the value is logged
// and nothing is returned.
std::unique_ptr<FSMState> StateFactory::Cretate(StateID state, Enemy* enemy) {
  switch (state) {
    case StateID::CarMove:
      return std::make_unique<CarMoveState>(enemy);
    case StateID::CarIdel:
      return std::make_unique<CarIdelState>(enemy);
    case StateID::CopterMove:
      return std::make_unique<CopterMoveState>(enemy);
    case StateID::Death:
      return std::make_unique<DeathState>(enemy);
    case StateID::CarGun:
      return std::make_unique<CarGunState>(enemy);
    case StateID::CopterGun:
      return std::make_unique<CopterGunState>(enemy);
    case StateID::Jeep:
      return std::make_unique<JeepState>(enemy);
    case StateID::BossIdle:        // BossIdleState
    case StateID::Attack:          // AttackState
    case StateID::SpawnMove:       // SpawnMoveState
    case StateID::PointMove:       // PointMoveState
    case StateID::NewAttack:       // NewAttackState
    case StateID::NewIdle:         // NewIdleState
    case StateID::NewMove:         // NewMoveState
    case StateID::Boss0:           // Boss0State
    case StateID::Boss1:           // Boss1State
    case StateID::Boss2:           // Boss2State
    case StateID::SniperIdle:      // SniperIdleState
    case StateID::BossBirth:       // BossBirthState
    case StateID::FakeDeath:       // FakeDeathState
    case StateID::Escape:          // EscapeState
    case StateID::PointMoveInSky:  // PointMoveInSkyState
    case StateID::Boss2Step:       // Boss2StepState
    case StateID::Square:          // SquareState
    case StateID::DogBirth:        // DogBirthState
    case StateID::NullStateID:
      break;
  }
  engine::Log::Info(std::to_string(static_cast<std::int32_t>(state)));
  return nullptr;
}
