#pragma once
// Plays the player character's clips by their base names ("shooting", "run"), picking the
// variant made for the type of the gun in hand ("shooting05" with a rocket launcher).

#include <string>
#include <string_view>

namespace engine {
class Animator;
}

class AnimatorController {
 public:
  // Takes the character's animator and gives its object the footstep handler.
  void Init(engine::Animator* anim0);
  void PlayAnimation(std::string_view animName, float _AnimationSpeed);
  void CrossFade(std::string_view animName, float time);

  // The clip for the game manager's current gun: the in-car, win and entrance clips are
  // used as they are; "die" and "run" take the gun type's second number, the rest its first.
  static std::string GetAnimName(std::string_view str);
  // The same for a given gun id.
  static std::string GetAnimName(std::string_view str, int gunId);

  engine::Animator* animator = nullptr;
};
