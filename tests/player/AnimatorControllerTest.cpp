// The player's clip names by the gun in hand, and the footstep event of the run clips.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/MethodRegistry.h"
#include "fx/AudioManager.h"
#include "player/AnimatorController.h"
#include "player/GetAnimationEvent.h"
#include "tests/fx/GameFixture.h"

namespace fx_test {
namespace {

using Anim = GameFixture;

// The suffix depends on the clip as well as the gun: 701 gives shooting05 but run01, and 801 gives
// stand06 but die01. Names such as win01, chuchang and stand_che are expected back unchanged.
TEST_F(Anim, ClipNamesFollowTheTypeOfTheGunInHand) {
  struct Case {
    int gunId;  // its table type in the comment
    const char* name;
    const char* clip;
  };
  const Case cases[] = {
      {103, "shooting", "shooting04"},
      {103, "run", "run04"},  // 1 pistol
      {101, "dun", "dun01"},
      {101, "die", "die01"},  // 2 rifle
      {503, "shooting", "shooting03"},
      {503, "run", "run03"},  // 5 machine gun
      {601, "stand", "stand03"},
      {601, "die", "die03"},  // 6 shotgun
      {701, "shooting", "shooting05"},
      {701, "run", "run01"},  // 7 rocket launcher
      {801, "stand", "stand06"},
      {801, "die", "die01"},        // 8 grenade
      {901, "hiding", "hiding01"},  // 9 jeep gun
      {801, "shooting_che", "shooting_che"},
      {103, "stand_che", "stand_che"},
      {701, "win01", "win01"},
      {503, "chuchang", "chuchang"},
  };
  for (const Case& c : cases) {
    // GetAnimName is given the clip name alone, so the gun has to be set on gm before each call.
    gm->gunId = c.gunId;
    EXPECT_EQ(AnimatorController::GetAnimName(c.name), c.clip) << c.gunId << " " << c.name;
  }
}

TEST_F(Anim, PlayAndCrossFadeUseTheGunsClip) {
  // stand01 sits beside stand06 so that a choice ignoring the gun in hand would still land on a
  // real state and be caught by the name check.
  auto controller = std::make_shared<engine::AnimatorController>("soldier");
  for (const char* name : {"stand01", "stand06", "run01"})
    controller->AddState(name, std::make_shared<engine::AnimationClip>(name, 1.0f, true));
  auto* model = world.CreateObject("model");
  auto* animator = model->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  AnimatorController anim;
  anim.Init(animator);
  EXPECT_NE(model->GetComponent<GetAnimationEvent>(), nullptr);

  gm->gunId = 801;
  anim.PlayAnimation("stand", 1.5f);
  EXPECT_EQ(animator->currentStateName(), "stand06");
  EXPECT_EQ(animator->speed(), 1.5f);
  anim.CrossFade("run", 0.2f);
  // The new state's name is expected at once, while the blend is still running, as no frame has
  // been stepped since CrossFade.
  EXPECT_EQ(animator->currentStateName(), "run01");
  EXPECT_TRUE(animator->IsInTransition());
}

TEST_F(Anim, TheRunClipsFootstepEventPlaysTheWalkSound) {
  SpawnAudioManager();
  auto* model = world.CreateObject("model");
  auto* animator = model->AddComponent<engine::Animator>();
  AnimatorController anim;
  anim.Init(animator);
  // Calling the event by name stands in for a playing clip, so no states are set up; Init has put
  // the receiver on the model.
  EXPECT_EQ(engine::MethodRegistry::Call(*model, "HandleClip"), 1);
  EXPECT_EQ(audio().PlayCount("Audio/Sound/Game_walk"), 1);
}

}  // namespace
}  // namespace fx_test
