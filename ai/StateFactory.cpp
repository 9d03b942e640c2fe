/*
 * Maps a state id to a newly allocated state object through one switch, handing the enemy pointer
 * to the constructor of the chosen class. Nothing is cached, so two calls with the same id give
 * two separate objects, each owned by whoever receives it. The tail after the switch logs the
 * number and returns null, so a caller has to be ready for an empty pointer.
 */
#include "ai/StateFactory.h"

#include <string>

#include "ai/AttackState.h"
#include "ai/Boss0State.h"
#include "ai/Boss1State.h"
#include "ai/Boss2State.h"
#include "ai/Boss2StepState.h"
#include "ai/BossBirthState.h"
#include "ai/BossIdleState.h"
#include "ai/CarGunState.h"
#include "ai/CarIdelState.h"
#include "ai/CarMoveState.h"
#include "ai/CopterGunState.h"
#include "ai/CopterMoveState.h"
#include "ai/DeathState.h"
#include "ai/DogBirthState.h"
#include "ai/EscapeState.h"
#include "ai/FakeDeathState.h"
#include "ai/JeepState.h"
#include "ai/NewAttackState.h"
#include "ai/NewIdleState.h"
#include "ai/NewMoveState.h"
#include "ai/PointMoveInSkyState.h"
#include "ai/PointMoveState.h"
#include "ai/SniperIdleState.h"
#include "ai/SpawnMoveState.h"
#include "ai/SquareState.h"
#include "engine/core/Log.h"

// Each id is listed with the class that serves it; an id without a class has its value
// logged and gets nothing.
std::unique_ptr<FSMState> StateFactory::Cretate(StateID state, Enemy* enemy) {
  // Without a default label, a compiler that warns about unhandled enumerators can point out an id
  // added to StateID but not here. At run time such an id would reach the log line below.
  switch (state) {
    case StateID::CarMove:
      return std::make_unique<CarMoveState>(enemy);
    case StateID::CarIdel:
      return std::make_unique<CarIdelState>(enemy);
    case StateID::CopterMove:
      return std::make_unique<CopterMoveState>(enemy);
    case StateID::Death:
      return std::make_unique<DeathState>(enemy);
    case StateID::Attack:
      return std::make_unique<AttackState>(enemy);
    case StateID::SpawnMove:
      return std::make_unique<SpawnMoveState>(enemy);
    case StateID::PointMove:
      return std::make_unique<PointMoveState>(enemy);
    case StateID::NewAttack:
      return std::make_unique<NewAttackState>(enemy);
    case StateID::NewIdle:
      return std::make_unique<NewIdleState>(enemy);
    case StateID::NewMove:
      return std::make_unique<NewMoveState>(enemy);
    case StateID::SniperIdle:
      return std::make_unique<SniperIdleState>(enemy);
    case StateID::FakeDeath:
      return std::make_unique<FakeDeathState>(enemy);
    case StateID::Escape:
      return std::make_unique<EscapeState>(enemy);
    case StateID::PointMoveInSky:
      return std::make_unique<PointMoveInSkyState>(enemy);
    case StateID::Square:
      // Id 24 ends here: the pointer to SquareState converts to a unique_ptr of FSMState, which
      // later deletes the object through the base, so FSMState needs a virtual destructor.
      return std::make_unique<SquareState>(enemy);
    case StateID::DogBirth:
      return std::make_unique<DogBirthState>(enemy);
    case StateID::CarGun:
      return std::make_unique<CarGunState>(enemy);
    case StateID::CopterGun:
      return std::make_unique<CopterGunState>(enemy);
    case StateID::Jeep:
      return std::make_unique<JeepState>(enemy);
    case StateID::BossIdle:
      return std::make_unique<BossIdleState>(enemy);
    case StateID::Boss0:
      return std::make_unique<Boss0State>(enemy);
    case StateID::Boss1:
      return std::make_unique<Boss1State>(enemy);
    case StateID::Boss2:
      return std::make_unique<Boss2State>(enemy);
    case StateID::BossBirth:
      return std::make_unique<BossBirthState>(enemy);
    case StateID::Boss2Step:
      return std::make_unique<Boss2StepState>(enemy);
    // Leaves the switch for the tail that numbers outside the enumeration also reach, so asking
    // for this id logs "0".
    case StateID::NullStateID:
      break;
  }
  // std::to_string accepts no scoped enum, hence the cast to the underlying type.
  engine::Log::Info(std::to_string(static_cast<std::int32_t>(state)));
  return nullptr;
}
