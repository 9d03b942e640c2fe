#pragma once
// The enemy jeep gunner: takes its seat on the level's jeep facing the player, then waits
// and fires bursts. The first wait is two seconds longer than the others; a burst lasts the
// monster's burst length with one shot per bullet interval, the first shot at once. Nothing
// is fired while the player is down or the level is not running. The gunner does not turn
// after taking its seat.

#include <cstdint>

#include "ai/FSMState.h"
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class JeepState : public FSMState {
 public:
  enum class E_State : std::int32_t { Fire = 0, Attack = 1, Idle = 2 };

  explicit JeepState(Enemy* owner);
  void DoBeforeEntering() override;
  void Reason() override {}
  void Act() override;

  void SetAttack();
  void SetFire();
  void SetIdle();

  float allfireTime = 0;
  float nowfireTime = 0;
  E_State type = E_State::Idle;
  float standTime = 0;
  float attackDelta = 0;
  float shotDelta = 0;
  float attackParameter = 0;
  float idleTime = 0;
  bool isFirst = true;

  static constexpr float kFirstWaitExtra = 2.0f;
  static constexpr float kFirstShotAtOnce = 10.0f;  // any value above a bullet interval

 private:
  // The jeep put together, under the gunner, facing `target`, shown.
  void Seat(engine::GameObject& jeep, const engine::Vector3& target);
  static void MountEnemyGun(engine::Transform& gun, int index);
};
