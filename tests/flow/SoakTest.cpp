// Long play in one process: a hundred levels won back to back, each next level set up by
// InitGame(false) on the same game scene, as the start menu does. Pools may grow while they meet new enemies and
// effects; once every level of a round has been seen, a new round must not leave one object, routine, timed call,
// static batch or animation event more behind.

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/RenderService.h"
#include "engine/resources/Resources.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

class Soak : public FlowFixture {
 protected:
  // Plays the set-up level to its win, one shot doing for every hit, and waits for the
  // result dialog's call.
  bool WinLevel() {
    gm->StartGame();
    const int before = results;
    supplyClosed = false;
    for (int frame = 0; frame < 60 * 600 && !(game() && game()->isOver); ++frame) {
      if (mode->isBoss && gm->isGenEnemy && Living() == 0 && !supplyClosed) {
        supplyClosed = true;
        mode->EndSupply();
      }
      for (Enemy* e : std::vector<Enemy*>(manager->enemyList))
        for (int i = 0; i < 100 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(shot, false);
      world.Step(kFrame);
    }
    for (int frame = 0; frame < 600 && results == before; ++frame) world.Step(kFrame);
    return results > before;
  }

  // "HandleClip" events on every run clip of the role models.
  int FootstepEvents() {
    int n = 0;
    for (const char* role : {"Player/player1", "Player/player2", "Player/player3"}) {
      engine::GameObject* model = world.Service<engine::Resources>().LoadTemplate(role);
      if (!model || model->transform().childCount() == 0) continue;
      auto* animator = model->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
      if (!animator || !animator->runtimeAnimatorController()) continue;
      for (const auto& clip : animator->runtimeAnimatorController()->animationClips())
        for (const auto& e : clip->events()) n += e.functionName == "HandleClip";
    }
    return n;
  }

  struct Census {
    size_t objects, routines, invokes, batches;
    int footsteps;
    bool operator==(const Census&) const = default;
  };
  Census Count() {
    return {world.objectCount(), world.routineCount(), world.pendingInvokeCount(),
            world.Service<engine::RenderService>().staticBatches().size(), FootstepEvents()};
  }

  Projectile* shot = nullptr;
};

TEST_F(Soak, AHundredLevelsInOneProcessLeaveNothingBehind) {
  // Levels of every kind (plain, key, jeep, boss) played in rounds.
  const std::vector<int> round = {2, 5, 7, 10, 12};
  constexpr int kRounds = 20;
  BootWithHooks(round[0]);
  shot = Player401();
  std::vector<Census> atRoundStart;
  for (int r = 0; r < kRounds; ++r) {
    for (size_t i = 0; i < round.size(); ++i) {
      if (r > 0 || i > 0) {
        // Straight to the next level, without the start menu's clearing of the battlefield:
        // the set-up must leave nothing of the last level behind on its own.
        SaveLevel(round[i]);
        gm->InitGame(false);
        world.StepFrames(2, kFrame);  // the old segments go at the end of the frame
      }
      ASSERT_FALSE(gm->setUpFailed());
      if (i == 0) atRoundStart.push_back(Count());
      ASSERT_TRUE(WinLevel()) << "round " << r << " level " << round[i];
    }
  }
  for (int r = 2; r < kRounds; ++r) EXPECT_EQ(atRoundStart[r], atRoundStart[1]) << "round " << r;
  EXPECT_GT(atRoundStart[1].footsteps, 0);
}

TEST_F(Soak, LoadingTheGameSceneAgainAddsNoSecondFootstepEvent) {
  Boot(2);
  const int once = FootstepEvents();
  ASSERT_GT(once, 0);
  for (int load = 0; load < 5; ++load) {
    ASSERT_TRUE(world.Service<engine::SceneManager>().LoadScene(1));
    world.Step(kFrame);
    ASSERT_NE(GameManager::Instance, nullptr);
  }
  EXPECT_EQ(FootstepEvents(), once);
}

}  // namespace
}  // namespace flow_test
