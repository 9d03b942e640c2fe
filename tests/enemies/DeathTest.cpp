// How enemies fall: soldiers are set upright keeping their heading and play a fall chosen by
// how they were hit; one shot in the air sinks to the ground; bosses play their own fall;
// vehicles are left as they are.

#include <set>

#include "ai/AIControl.h"
#include "ai/DeathState.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

class Deaths : public EnemyFixture {
 protected:
  void Kill(Enemy* e, bool head = false) {
    for (int i = 0; i < 100 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), head);
  }
};

TEST_F(Deaths, ASoldierStandsUprightOnItsHeadingAndPlaysTheFallOfItsHit) {
  Boot();
  struct Case {
    int deathIndex;
    std::set<std::string> falls;
  };
  const Case cases[] = {{0, {"die01"}},
                        {1, {"die01"}},
                        {2, {"die01", "die02", "die03"}},
                        {3, {"die01", "die02", "die03"}},
                        {4, {"die01", "die02", "die03"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("deathIndex " + std::to_string(c.deathIndex));
    std::set<std::string> seen;
    for (int round = 0; round < 40; ++round) {
      Enemy* soldier = Spawn(101);
      ASSERT_NE(soldier->animator, nullptr);
      soldier->transform().SetLocalRotation(engine::math::Euler(30, 70, 10));  // knocked over
      soldier->blackBoard->deathIndex = c.deathIndex;
      // Straight into the state, so the index set above is the one it reads.
      soldier->control->fsm->PerformTransition(StateID::Death);
      seen.insert(soldier->animator->currentStateName());
      const engine::Vector3 e = engine::math::EulerAngles(soldier->transform().localRotation());
      EXPECT_NEAR(e.x, 0, 1e-2f);
      EXPECT_NEAR(e.y, 70, 1e-2f);
      EXPECT_NEAR(e.z, 10, 1e-2f);
      soldier->ReturnObj();
    }
    EXPECT_EQ(seen, c.falls);
  }
}

TEST_F(Deaths, ASoldierShotInTheAirSinksToTheGroundAndOneOnTheGroundStays) {
  Boot();
  Enemy* flyer = Spawn(101, {0, 3, 20});
  Enemy* walker = Spawn(101, {4, 0.1f, 20});
  // Held where they were put: their walk would set them on the navigation mesh.
  for (Enemy* e : {flyer, walker}) e->agent->SetEnabled(false);
  flyer->transform().SetPosition({0, 3, 20});
  walker->transform().SetPosition({4, 0.1f, 20});
  Kill(flyer);
  Kill(walker);
  auto* state = dynamic_cast<DeathState*>(flyer->control->fsm->CurrentState());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(state->isFly);
  StepSeconds(0.2f);
  const float midway = flyer->transform().position().y;
  EXPECT_LT(midway, 3.0f);
  EXPECT_GT(midway, 0.1f);
  StepSeconds(1.5f);
  EXPECT_NEAR(flyer->transform().position().y, 0, 0.01f);
  EXPECT_NEAR(flyer->transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(walker->transform().position().y, 0.1f, 1e-4f);
}

TEST_F(Deaths, BossesPlayTheirFallAndVehiclesAreLeftAsTheyWere) {
  Boot();
  Enemy* boss = Spawn(1201, {0, 0, 30});
  Kill(boss);
  ASSERT_NE(boss->animator, nullptr);
  EXPECT_EQ(boss->animator->currentStateName(), "die");

  Enemy* gunship = Spawn(901, {0, 12, 40});
  gunship->transform().SetLocalRotation(engine::math::Euler(10, 45, 0));
  const engine::Quaternion before = gunship->transform().localRotation();
  Kill(gunship);
  EXPECT_EQ(gunship->control->fsm->CurrentStateID(), StateID::Death);
  EXPECT_LT(engine::math::Angle(gunship->transform().localRotation(), before), 1e-3f);
  StepSeconds(0.5f);
  EXPECT_NEAR(gunship->transform().position().y, 12, 1e-3f);
}

}  // namespace
}  // namespace enemy_test
