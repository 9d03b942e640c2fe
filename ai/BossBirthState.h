#pragma once
// A boss's staged entrance. Timed by the level's boss record: part way in the player's view
// turns to the boss (the in-game menu hides), later it turns back; the camera shakes when the
// boss lands, and in the snow arena the wall breaks open. When the entrance is over the boss
// starts walking (or flying). The hit box of the dog and of the flying boss is off meanwhile.
//
// An entrance cut short (the boss collapsed or died while the player watched it) gives the
// player his view and the menu back as it leaves; a player who fell or won meanwhile keeps
// the view he has.

#include "ai/FSMState.h"

class BossBirthState : public FSMState {
 public:
  explicit BossBirthState(Enemy* owner);
  void DoBeforeEntering() override;
  void DoBeforeLeaving() override;
  void Reason() override {}
  void Act() override;

  void ShowBoss1Fx();
  void SetBornFlag(bool flag);

  float len = 0;
  bool isIn = false;
  bool isOut = false;
  bool isFx = false;
  float inTime = 0;
  float outTime = 0;
  float fxTime = 0;
  bool isShake = false;
  float shakeTime = 0;
  float fTime = 0;

  static constexpr int kWallSceneType = 2;  // only this arena has a wall to break
  static constexpr float kWallCoverRange = 5.0f;

 private:
  void SetHitBox(bool on);
  void LookBack();
  bool looking_ = false;  // the player's view was turned to the boss and is not back yet
};
