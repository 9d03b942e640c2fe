#include "ai/StateFactory.h"

#include <string>

#include "engine/core/Log.h"

// Each id is listed with the class that serves it. The infantry, vehicle and boss states
// are built with their enemies; until a class is in, its id is treated like an id without
// a class: the value is logged and nothing is returned.
std::unique_ptr<FSMState> StateFactory::Cretate(StateID state, Enemy* /*enemy*/) {
  switch (state) {
    case StateID::BossIdle:        // BossIdleState
    case StateID::Attack:          // AttackState
    case StateID::CarMove:         // CarMoveState
    case StateID::CarIdel:         // CarIdelState
    case StateID::CarGun:          // CarGunState
    case StateID::CopterMove:      // CopterMoveState
    case StateID::CopterGun:       // CopterGunState
    case StateID::Jeep:            // JeepState
    case StateID::SpawnMove:       // SpawnMoveState
    case StateID::PointMove:       // PointMoveState
    case StateID::NewAttack:       // NewAttackState
    case StateID::NewIdle:         // NewIdleState
    case StateID::NewMove:         // NewMoveState
    case StateID::Boss0:           // Boss0State
    case StateID::Boss1:           // Boss1State
    case StateID::Boss2:           // Boss2State
    case StateID::Death:           // DeathState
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
