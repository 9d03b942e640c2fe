#include "player/Player.h"

void Player::Init(engine::GameObject* obj, int gunId, int role) {
  modelObj = obj;
  gunBaseId = gunId;
  roleId = role;
  State = E_PlayerState::Start;
}

void Player::ResetInit() { State = E_PlayerState::Start; }

// The entry run and the jeep start are placeholders until the player's movement exists.
void Player::StartSpawnMove() {}

void Player::SwitchSpawn() {}

void Player::SwitchJeepLevel() {}
