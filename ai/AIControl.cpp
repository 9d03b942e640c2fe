/*
 * Picks the states an enemy gets, builds its machine from them and steps that machine each frame.
 * MakeFSM turns the id list of StateIdsFor into state objects, and the states then ask for their
 * successors through SetTransition. An immediate change passes through Reset first. The two
 * delayed forms share one countdown, fTime, which Update runs down after the states have acted.
 */
#include "ai/AIControl.h"

#include "ai/StateFactory.h"
#include "engine/core/World.h"
#include "util/HelpUtil.h"

namespace {

// E_EnemyType values the machine set depends on.
enum EnemyTypeValue {
  kSoldier = 1,
  kSniper = 2,
  kFire = 3,
  kRocket = 4,
  kJeep = 5,
  kCar = 6,
  kCarWithGun = 7,
  kCopter = 8,
  kCopterWithGun = 9,
  kBoss0 = 10,
  kBoss1 = 11,
  kBoss2 = 12,
};

}  // namespace

// A type without a case gets Death alone. The longest lists hold six ids, so the array of eight
// has room for two more; add writes at count unchecked, so a longer list needs a larger array
// first.
AIControl::StateList AIControl::StateIdsFor(int enemyType, int monsterId) {
  StateList list;
  auto add = [&list](StateID id) { list.ids[list.count++] = id; };
  add(StateID::Death);
  switch (enemyType) {
    case kSoldier:
    case kFire:
      if (HelpUtil::IsSquareAI(monsterId)) {
        add(StateID::Square);
      } else {
        if (monsterId == HelpUtil::Boss1ManIndex) add(StateID::Escape);
        add(StateID::SpawnMove);
        add(StateID::NewAttack);
        add(StateID::NewIdle);
        add(StateID::NewMove);
      }
      break;
    case kSniper:
    case kRocket:
      // Square AI is tested before new AI.
      if (HelpUtil::IsSquareAI(monsterId)) {
        add(StateID::Square);
      } else if (HelpUtil::IsNewAI(monsterId)) {
        add(StateID::Attack);
        add(StateID::SniperIdle);
      } else {
        add(StateID::SpawnMove);
        add(StateID::NewAttack);
        add(StateID::NewIdle);
        add(StateID::NewMove);
      }
      break;
    case kJeep:
      add(StateID::Jeep);
      break;
    case kCar:
      add(StateID::CarMove);
      add(StateID::CarIdel);
      break;
    case kCarWithGun:
      add(StateID::CarGun);
      break;
    case kCopter:
      add(StateID::CopterMove);
      add(StateID::CarIdel);  // the helicopter idles like a car
      break;
    case kCopterWithGun:
      add(StateID::CopterGun);
      break;
    case kBoss0:
      add(StateID::BossBirth);
      add(StateID::PointMove);
      add(StateID::BossIdle);
      add(StateID::Boss0);
      break;
    case kBoss1:
      add(StateID::BossBirth);
      add(StateID::PointMove);
      add(StateID::BossIdle);
      add(StateID::Boss1);
      add(StateID::FakeDeath);
      break;
    case kBoss2:
      add(StateID::BossBirth);
      add(StateID::PointMoveInSky);
      add(StateID::BossIdle);
      add(StateID::Boss2);
      add(StateID::Boss2Step);
      break;
    default:
      break;
  }
  return list;
}

void AIControl::MakeFSM(Enemy* enemy, int enemyType, int monsterId) {
  fsm = std::make_unique<FSMSystem>();
  for (StateID id : StateIdsFor(enemyType, monsterId)) fsm->AddState(StateFactory::Cretate(id, enemy));
}

void AIControl::Update() {
  if (!fsm) return;
  if (FSMState* state = fsm->CurrentState()) state->Reason();
  // Fetched again: a transition made in Reason takes effect in this same frame.
  if (FSMState* state = fsm->CurrentState()) state->Act();

  if (fTime > 0) {
    // With 0.02 s left and a frame of 0.03 s the rest is -0.01, so the delay fires now. Below zero
    // the outer test fails until a new delay is set.
    fTime -= world().time().deltaTime;
    // A remainder of exactly 0 stops the countdown without firing.
    if (fTime < 0 && fsm->CurrentStateID() != StateID::Death) {
      if (delayStateID != StateID::NullStateID) {
        SetTransition(delayStateID);
      } else if (delayAction) {
        delayAction();
      }
    }
  }
}

void AIControl::SetTransition(StateID stateID) {
  // Must come before the transition: a delay set while PerformTransition runs is then kept instead
  // of being wiped.
  Reset();
  if (fsm) fsm->PerformTransition(stateID);
}

void AIControl::SetTransition(float time, StateID tran) {
  fTime = time;
  delayStateID = tran;
}

void AIControl::SetTransition(float time, std::function<void()> action) {
  delayAction = std::move(action);
  // The timer is shared, so an id waiting with 0.5 s left is pushed back to 2 s when a callback is
  // set for 2 s.
  fTime = time;
}

void AIControl::Reset() {
  fTime = -1;
  delayStateID = StateID::NullStateID;
  delayAction = nullptr;
}
