#pragma once
// The player's input state: the view control's drag turned into yaw and pitch increments
// for this frame, read once by the aiming controller and then cleared.

#include <memory>

class PlayerControlsTouch;

class PlayerControlStates {
 public:
  class ViewState {
   public:
    bool Enabled = true;
    float YawAdd = 0;    // degrees this frame
    float PitchAdd = 0;  // degrees this frame

    // A mostly sideways movement does not tilt the aim.
    void SetNewRotation(float Yaw, float Pitch);
    void ZeroInput() { YawAdd = PitchAdd = 0; }
  };

  PlayerControlStates();
  ~PlayerControlStates();
  PlayerControlStates(const PlayerControlStates&) = delete;
  PlayerControlStates& operator=(const PlayerControlStates&) = delete;

  // Makes the touch controls (once, when the player is created).
  void Start();
  // Turns this frame's drag into the view increments (called by the aim step).
  void Update();

  ViewState View;
  std::unique_ptr<PlayerControlsTouch> TouchControls;
};
