/*
 * Turns a base clip name and a gun id into the name of the clip to play and hands that to the
 * engine's animator. Init has to come first: until it supplies an animator, playing and fading do
 * nothing. The name lookup is static and needs no animator.
 */
#include "player/AnimatorController.h"

#include "engine/anim/Animator.h"
#include "fx/MyAnimName.h"
#include "level/GameManager.h"
#include "player/GetAnimationEvent.h"
#include "util/HelpUtil.h"

void AnimatorController::Init(engine::Animator* anim0) {
  animator = anim0;
  // The check keeps a repeated Init on the same object from adding a second handler.
  if (animator && !animator->gameObject().GetComponent<GetAnimationEvent>())
    animator->gameObject().AddComponent<GetAnimationEvent>();
}

void AnimatorController::PlayAnimation(std::string_view animName, float _AnimationSpeed) {
  if (!animator) return;
  animator->SetSpeed(_AnimationSpeed);
  animator->Play(GetAnimName(animName));
}

void AnimatorController::CrossFade(std::string_view animName, float time) {
  if (animator) animator->CrossFade(GetAnimName(animName), time);
}

std::string AnimatorController::GetAnimName(std::string_view str) {
  // With no game manager the name is looked up for gun id 0.
  return GetAnimName(str, GameManager::Instance ? GameManager::Instance->gunId : 0);
}

std::string AnimatorController::GetAnimName(std::string_view str, int gunId) {
  if (str == MyAnimName::IdelInCar || str == MyAnimName::PlayerShotInCar || str == MyAnimName::Win ||
      str == MyAnimName::Start)
    return std::string(str);
  if (str == MyAnimName::Die || str == MyAnimName::Run) return HelpUtil::GetAnimNameSp(gunId, str);
  return HelpUtil::GetAnimName(gunId, str);
}
