#pragma once
// Base of every enemy AI state. A state decides on transitions in Reason and does its work
// in Act, both once per frame; it names the next state by id, there is no transition table.
// Entering a state turns its facing target towards the player (InitRot).

#include "ai/StateID.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}
class Enemy;

class FSMState {
 public:
  virtual ~FSMState() = default;
  FSMState(const FSMState&) = delete;
  FSMState& operator=(const FSMState&) = delete;

  StateID ID() const { return stateID; }

  // Entering runs InitRot; states that override it call this first where they need to.
  virtual void DoBeforeEntering();
  virtual void DoBeforeLeaving() {}
  virtual void Reason() = 0;
  virtual void Act() = 0;

  // rot = facing along the flattened direction to the player's look point.
  void InitRot();
  // Turns the enemy towards rot unless it is already within 5 degrees.
  void LookAtTarget();

  Enemy* enemy;                            // owner of the machine; not owned
  engine::Quaternion rot{1, 0, 0, 0};      // facing LookAtTarget turns towards
  StateID stateID = StateID::NullStateID;  // set by each concrete class's constructor
  engine::Vector3 dir{0, 0, 0};            // flattened direction to the player (not re-normalised)

 protected:
  // body is the enemy's own transform (the one turned); the enemy classes pass theirs.
  FSMState(Enemy* owner, engine::Transform* body) : enemy(owner), body_(body) {}
  engine::Transform* body() const { return body_; }

 private:
  engine::Transform* body_;
};
