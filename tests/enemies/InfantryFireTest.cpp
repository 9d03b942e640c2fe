// When foot soldiers fire: the common-AI attack's wind-up, shots and leave, with its warning
// during the wind-up only; the new-AI attack's counted shots and timed bursts; all aimed at
// the player's look point, and an attack under way going on while the player lies dead.

#include <vector>

#include "ai/AttackState.h"
#include "enemies/EnemyHud.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "player/Player.h"
#include "tests/enemies/InfantryFixture.h"
#include "weapons/WeaponBase.h"

namespace enemy_test {
namespace {

using engine::Vector3;

// Notes when and where the state machine fires.
class CountingWeapon : public WeaponBase {
 public:
  const char* TypeName() const override { return "CountingWeapon"; }
  void Fire(const Vector3& point) override {
    times.push_back(SceneTime());
    points.push_back(point);
  }
  std::vector<float> times;
  std::vector<Vector3> points;
};

// The health bar's part the attack states drive: its radial warning.
class WarningBar : public engine::Component, public IHpProgress {
 public:
  bool IsSliderShowing() const override { return false; }
  void ShowEnemyBar() override {}
  void Hide() override {}
  void UpdateValue(float) override {}
  void UpdatePosition(const Vector3&) override {}
  engine::ui::Image* shotImage() const override { return image; }
  engine::ui::Image* image = nullptr;
};

class InfantryFire : public InfantryFixture {
 protected:
  CountingWeapon* Count(Enemy* e) {
    auto* w = e->gameObject().AddComponent<CountingWeapon>();
    e->weapon = w;
    return w;
  }
  static float Now() { return engine::Time::time(); }
};

TEST_F(InfantryFire, ACommonAttackWindsUpThenFiresItsShotsAndLeavesWithTheWarningOnlyBeforeTheFirst) {
  BootFight();
  gm->player->lookPoint = {0.5f, 1.5f, 4};
  struct Case {
    const char* name;
    bool playerDead;  // an attack under way goes on all the same
  };
  for (const Case& c : {Case{"player up", false}, Case{"player down", true}}) {
    SCOPED_TRACE(c.name);
    gm->ResetPointFlag(0);
    Enemy* e = SpawnRecord(Record(101, 0, {}, 1));
    CountingWeapon* gun = Count(e);
    ASSERT_GE(RunUntil(e, StateID::NewIdle), 0);
    // AI row 2 (a later level's): wind-up 1 s, 3 shots 0.5 s apart.
    e->blackBoard->aiIndex = 2;
    e->control->SetTransition(StateID::NewAttack);
    gm->player->State = c.playerDead ? E_PlayerState::Death : E_PlayerState::Fps;
    const float start = Now();
    ASSERT_NE(e->hpObj, nullptr);
    engine::Transform* shot = e->hpObj->transform().Find("shot/shotImage");
    ASSERT_NE(shot, nullptr);
    auto* bar = e->hpObj->AddComponent<WarningBar>();
    bar->image = shot->gameObject().GetComponent<engine::ui::Image>();
    e->hpProgress = bar;
    engine::ui::Image* warning = bar->image;
    ASSERT_NE(warning, nullptr);
    engine::GameObject* warningObj = &warning->transform().parent()->gameObject();
    float lastFill = 2;
    float left = -1;
    while (Now() - start < 4 && left < 0) {
      world.Step(kFrame);
      const float t = Now() - start;
      if (gun->times.empty() && t < 0.98f) {
        EXPECT_TRUE(warningObj->activeSelf()) << t;
        EXPECT_LT(warning->fillAmount(), lastFill);
        EXPECT_NEAR(warning->fillAmount(), 1 - t, 0.03f);
        lastFill = warning->fillAmount();
      } else if (!gun->times.empty()) {
        EXPECT_FALSE(warningObj->activeSelf()) << t;
      }
      if (State(e) != StateID::NewAttack) left = t;
    }
    ASSERT_EQ(gun->times.size(), 3u);
    const float expected[] = {1.0f, 1.5f, 2.0f};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(gun->times[i] - start, expected[i], 2 * kFrame) << "shot " << i;
      EXPECT_EQ(gun->points[i], gm->player->lookPoint);
    }
    EXPECT_NEAR(left - (gun->times[2] - start), 0.3f, 2 * kFrame);
    EXPECT_EQ(State(e), StateID::NewIdle);  // a holder idles after his attack
    gm->player->State = E_PlayerState::Fps;
    e->ReturnObj();
  }
}

TEST_F(InfantryFire, ANewAIBurstFiresEveryBulletIntervalForItsSecondsAfterTheWindUp) {
  BootFight();
  Enemy* e = SpawnRecord(Record(211));
  CountingWeapon* gun = Count(e);
  e->control->SetTransition(StateID::Attack);
  auto* attack = dynamic_cast<AttackState*>(e->control->fsm->CurrentState());
  ASSERT_NE(attack, nullptr);
  // A timed burst: after 1 s, a shot every 0.2 s for 2 s.
  attack->attackType = 2;
  attack->standReady = 1;
  attack->shotDelta = 0.2f;
  attack->attackTypePara = 2;
  EXPECT_EQ(gm->enemyMap[e->blackBoard->monsterType], 1);  // counted among the attackers
  const float start = Now();
  StepSeconds(3.5f);
  ASSERT_GE(gun->times.size(), 8u);
  EXPECT_LE(gun->times.size(), 10u);
  EXPECT_GT(gun->times.front() - start, 1.0f + 0.2f - kFrame);
  EXPECT_LT(gun->times.back() - start, 3.0f + kFrame);
  for (size_t i = 1; i < gun->times.size(); ++i)
    EXPECT_NEAR(gun->times[i] - gun->times[i - 1], 0.2f, kFrame + 1e-3f) << "gap " << i;
  EXPECT_TRUE(attack->isStartAttack);
  // Over, and back in its idle a fifth of a second later, no longer counted.
  EXPECT_EQ(State(e), StateID::SniperIdle);
  EXPECT_EQ(gm->enemyMap[e->blackBoard->monsterType], 0);
  EXPECT_FALSE(e->blackBoard->isAttack);
}

TEST_F(InfantryFire, ANewAISniperWaitsHisIdleThenFiresHisCountedShotsAfterTheBulletInterval) {
  BootFight();
  // Monster 211: idle 3 s, one counted shot; bullet 2211's interval between shots.
  const auto* monster = _Scripts::CsvDataUtil::CsvUtils::GetMonster(211);
  const auto* bullet = _Scripts::CsvDataUtil::CsvUtils::GetBullet(monster->bullet);
  ASSERT_EQ(monster->attackType, 1);
  Enemy* e = SpawnRecord(Record(211));
  CountingWeapon* gun = Count(e);
  const float start = Now();
  ASSERT_GE(RunUntil(e, StateID::Attack), 0);
  EXPECT_NEAR(Now() - start, monster->standbyTime, 2 * kFrame);
  const float attackStart = Now();
  ASSERT_GE(RunUntil(e, StateID::SniperIdle, 10), 0);
  ASSERT_EQ(static_cast<int>(gun->times.size()), monster->attackTypeParameter);
  EXPECT_NEAR(gun->times[0] - attackStart, bullet->interval, 2 * kFrame);
  EXPECT_NEAR(Now() - gun->times.back(), 0.2f, 2 * kFrame);
}

}  // namespace
}  // namespace enemy_test
