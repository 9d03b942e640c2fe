#pragma once
// The player's soldier: one component on the object "Player" the game manager builds for
// each role and gun, with the character model below it.
// Placeholder: it keeps the model, the role, the gun and the state so the level set-up can
// build and reset it; running, aiming, firing and health come with the player itself.

#include "engine/core/Component.h"

enum class E_PlayerState : int { Start = 0, Third = 1, Move = 2, Fps = 3, Death = 4, Win = 5, LookBoss = 6 };

class Player : public engine::Component {
 public:
  const char* TypeName() const override { return "Player"; }

  engine::GameObject* modelObj = nullptr;  // the character model, "Player/player" + role id
  E_PlayerState State = E_PlayerState::Start;
  int roleId = 0;
  int gunBaseId = 0;  // the gun the player brought (saved choice)

  // Once per player object, with its freshly made model.
  void Init(engine::GameObject* obj, int gunId, int roleId);
  // At every level set-up: back to the start state.
  void ResetInit();
  // Level start on foot: the entry run.
  void StartSpawnMove();
  void SwitchSpawn();
  // Level start in a jeep.
  void SwitchJeepLevel();
};
