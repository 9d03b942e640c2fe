// Transport vehicles on the shipped game scene: the car and the helicopter drive or fly to
// their drop point, let their passengers out on time (each one raising the wave's kill
// target), hold the wave open meanwhile and leave through their exit without a kill.

#include <optional>

#include "ai/AIControl.h"
#include "ai/CarMoveState.h"
#include "ai/CopterMoveState.h"
#include "enemies/EnemyCar.h"
#include "enemies/EnemyCopter.h"
#include "fx/AudioManager.h"
#include "player/CarRot.h"
#include "player/Rope.h"
#include "tables/GlobalCsv.h"
#include "tests/flow/FlowFixture.h"

namespace flow_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// Segment-local places of the shipped vehicle routes.
const Vector3 kCarSpawn{-16, 0, 46};
const std::vector<Vector3> kCarRoute{{-4, 0, 30}, {16, 0, 46}};
const Vector3 kCopterSpawn{0, 18, 70};
const std::vector<Vector3> kCopterRoute{{0, 9, 30}, {30, 18, 70}};

class Transports : public FlowFixture {
 protected:
  // Wave 0 rebuilt the way the wave templates hold it: under one root, the vehicle's record
  // at its spawn place with its route points and its passengers' records below it, then
  // any other entries (all due at time 0).
  EnemyData* TransportWave(int vehicleId, int passengers, const Vector3& spawn, const std::vector<Vector3>& route,
                           int soldiers = 0) {
    GameObject* root = world.CreateObject("wave");
    root->SetActive(false);
    EnemyData* vehicle = Record(root, "vehicle", vehicleId, spawn);
    for (size_t k = 0; k < route.size(); ++k) {
      GameObject* p = world.CreateObject("path" + std::to_string(k));
      p->transform().SetParent(&vehicle->transform(), false);
      p->transform().SetLocalPosition(route[k] - spawn);
      vehicle->pointArry.push_back(&p->transform());
    }
    for (int k = 0; k < passengers; ++k)
      Record(&vehicle->gameObject(), std::string("p").append(std::to_string(k)), 101, {-1.0f + k, 0, 0});
    WaveData wave;
    wave.enemyDatas.push_back(vehicle);
    for (int k = 0; k < soldiers; ++k)
      wave.enemyDatas.push_back(Record(root, std::string("s").append(std::to_string(k)), 101, {0, 0, 20}));
    gm->waveData[0] = wave;
    return vehicle;
  }

  EnemyData* Record(GameObject* parent, const std::string& name, int id, const Vector3& local) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetParent(&parent->transform(), false);
    o->transform().SetLocalPosition(local);
    auto* e = o->AddComponent<EnemyData>();
    e->id = id;
    return e;
  }

  Enemy* Vehicle() const {
    for (Enemy* e : manager->enemyList)
      if (e->type == E_EnemyType::Car || e->type == E_EnemyType::Copter) return e;
    return nullptr;
  }
  int Passengers() const {
    int n = 0;
    for (Enemy* e : manager->enemyList)
      if (e->type == E_EnemyType::Soldier && e->enemyData && e->enemyData->gameObject().name()[0] == 'p') ++n;
    return n;
  }
  Vector3 Segment(const Vector3& local) const { return gm->sceneObj[0]->transform().TransformPoint(local); }

  // Steps until `done` holds (at most `seconds`); the time it took, or nothing.
  template <class F>
  std::optional<float> StepUntil(F done, float seconds = 30) {
    const float start = world.time().time;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      if (done()) return world.time().time - start;
      world.Step(kFrame);
    }
    return std::nullopt;
  }

  // Every drop while stepping, as (seconds after `from`, killMaxNum right after it).
  std::vector<std::pair<float, int>> WatchDrops(float from, int count, float seconds = 10) {
    std::vector<std::pair<float, int>> drops;
    int seen = Passengers();
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && static_cast<int>(drops.size()) < count; ++i) {
      world.Step(kFrame);
      if (Passengers() > seen) {
        seen = Passengers();
        drops.emplace_back(world.time().time - from, mode->killMaxNum);
      }
    }
    return drops;
  }
};

TEST_F(Transports, ACarUnloadsOnTimeRaisesTheTargetPerPassengerAndLeavesWithoutAKill) {
  BootWithHooks(2);
  TransportWave(601, 3, kCarSpawn, kCarRoute, 1);
  gm->StartGame();
  EXPECT_EQ(mode->killMaxNum, 1);  // the soldier only
  auto* car = dynamic_cast<EnemyCar*>(Vehicle());
  ASSERT_NE(car, nullptr);
  auto* state = dynamic_cast<CarMoveState*>(car->control->fsm->CurrentState());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(gm->isCarGen);
  ASSERT_EQ(car->carRots.size(), 4u);
  ASSERT_NE(car->doorRoot, nullptr);
  EXPECT_TRUE(car->carRots[0]->isMove);

  // Driving in: the wave stays open even with the field otherwise clear.
  ASSERT_TRUE(StepUntil([&] { return Living() == 2; }, 1));
  for (Enemy* e : std::vector<Enemy*>(manager->enemyList))
    if (e != car) e->OnProjectileHit(Player401(), false);
  const auto arrived = StepUntil([&] { return state->type == CarMoveState::E_State::Spawn; });
  ASSERT_TRUE(arrived) << "the car never reached its drop point";
  EXPECT_GE(mode->killNum, 1);
  EXPECT_EQ(mode->waveNum, 0);
  EXPECT_LT(glm::distance(car->transform().position(), Segment(kCarRoute[0])), 1.0f);
  EXPECT_FALSE(car->carRots[0]->isMove);
  const float stopped = world.time().time;

  const auto drops = WatchDrops(stopped, 3);
  ASSERT_EQ(drops.size(), 3u);
  const float expected[] = {1.4f, 1.8f, 2.2f};
  for (int k = 0; k < 3; ++k) {
    // Each wait ends on the first frame past it, so every drop may come a frame later.
    EXPECT_NEAR(drops[k].first, expected[k], static_cast<float>(k + 2) * kFrame) << "passenger " << k;
    EXPECT_EQ(drops[k].second, 2 + k) << "passenger " << k;
  }
  // Out of the door (open by now) at the car's "Point", heading for the ground behind the door.
  EXPECT_LT(engine::math::Angle(car->doorRoot->localRotation(), engine::math::Euler(-120, 0, 0)), 1.0f);
  Enemy* last = manager->enemyList.back();
  EXPECT_EQ(last->enemyData, state->enemyDatas[3]);
  EXPECT_EQ(state->spawnPoint.y, 0.0f);
  EXPECT_EQ(state->type, CarMoveState::E_State::End);

  // The door shuts a second after the last one, and the car drives to its exit.
  ASSERT_TRUE(StepUntil([&] { return state->type == CarMoveState::E_State::Move; }, 2));
  EXPECT_NEAR(world.time().time - stopped, 2.2f + 1.0f, 5 * kFrame);
  EXPECT_TRUE(car->carRots[0]->isMove);
  ASSERT_TRUE(StepUntil([&] { return !car->gameObject().activeSelf(); }));
  EXPECT_LT(engine::math::Angle(car->doorRoot->localRotation(), engine::Quaternion{1, 0, 0, 0}), 1.0f);
  EXPECT_FALSE(gm->isCarGen);
  EXPECT_EQ(std::count(manager->enemyList.begin(), manager->enemyList.end(), car), 0);
  const int kills = mode->killNum;
  StepSeconds(3);
  EXPECT_EQ(mode->killNum, kills);  // leaving is not a kill
  EXPECT_EQ(mode->killMaxNum, 4);

  // The passengers are what is left of the wave.
  EXPECT_EQ(mode->waveNum, 0);
  KillAll();
  StepSeconds(1.5f);
  EXPECT_EQ(mode->waveNum, 1);
}

struct CopterCase {
  int id;
  float turn;  // of each passenger from the helicopter's heading, about the vertical
};
class CopterDrops : public Transports, public ::testing::WithParamInterface<CopterCase> {};

TEST_P(CopterDrops, RopeDownPassengersTurnedAQuarterOnePerIntervalThenOff) {
  const CopterCase c = GetParam();
  BootWithHooks(2);
  const float interval = _Scripts::CsvDataUtil::GlobalCsv::Get().copter_Interval;
  ASSERT_GT(interval, 0.0f);
  TransportWave(c.id, 3, kCopterSpawn, kCopterRoute);
  gm->StartGame();
  EXPECT_EQ(mode->killMaxNum, 0);
  auto* copter = dynamic_cast<EnemyCopter*>(Vehicle());
  ASSERT_NE(copter, nullptr);
  ASSERT_NE(copter->rope, nullptr);
  auto* state = dynamic_cast<CopterMoveState*>(copter->control->fsm->CurrentState());
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(AudioManager::Instance->isCopter);
  EXPECT_FALSE(copter->rope->gameObject().activeSelf());

  ASSERT_TRUE(StepUntil([&] { return state->type == CopterMoveState::E_State::Spawn; }));
  EXPECT_LT(glm::distance(copter->transform().position(), Segment(kCopterRoute[0])), 1.0f);
  EXPECT_TRUE(copter->rope->gameObject().activeSelf());
  EXPECT_TRUE(copter->rope->isUnrolling());
  EXPECT_TRUE(gm->isCarGen);
  EXPECT_EQ(state->movePoint.y, 0.0f);
  const float stopped = world.time().time;

  const auto drops = WatchDrops(stopped, 3);
  ASSERT_EQ(drops.size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // Each wait ends on the first frame past it, so every drop may come a frame later.
    EXPECT_NEAR(drops[k].first, 1 + interval * static_cast<float>(k + 1), static_cast<float>(k + 2) * kFrame)
        << "passenger " << k;
    EXPECT_EQ(drops[k].second, 1 + k) << "passenger " << k;
  }
  Enemy* last = manager->enemyList.back();
  const engine::Quaternion expected = copter->transform().rotation() * engine::math::Euler(0, c.turn, 0);
  EXPECT_LT(engine::math::Angle(last->transform().rotation(), expected), 0.5f);
  EXPECT_LT(glm::distance(last->transform().position(), state->genTs->position()), 1e-3f);

  // Two seconds after the last one the rope goes and the helicopter leaves.
  ASSERT_TRUE(StepUntil([&] { return state->type == CopterMoveState::E_State::Move; }, 3));
  EXPECT_NEAR(world.time().time - stopped, 1 + 3 * interval + 2, 5 * kFrame);
  EXPECT_FALSE(copter->rope->gameObject().activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !copter->gameObject().activeSelf(); }));
  EXPECT_FALSE(gm->isCarGen);
  EXPECT_FALSE(AudioManager::Instance->isCopter);
  EXPECT_EQ(mode->killNum, 0);
  EXPECT_EQ(mode->killMaxNum, 3);
}

INSTANTIATE_TEST_SUITE_P(Helicopters, CopterDrops, ::testing::Values(CopterCase{801, -90}, CopterCase{802, 90}),
                         [](const auto& info) { return "Monster" + std::to_string(info.param.id); });

class RotorWash : public Transports, public ::testing::WithParamInterface<int> {};

TEST_P(RotorWash, SuitsTheLevelsGround) {
  const int sceneType = GetParam();
  BootWithHooks(2);
  _Scripts::CsvData::GameLevel row = *gm->data;
  row.sceneType = sceneType;
  const auto* shipped = gm->data;
  gm->data = &row;
  TransportWave(801, 1, kCopterSpawn, kCopterRoute);
  gm->StartGame();
  gm->data = shipped;
  auto* copter = dynamic_cast<EnemyCopter*>(Vehicle());
  ASSERT_NE(copter, nullptr);
  ASSERT_TRUE(copter->fxObj0 && copter->fxObj1);
  EXPECT_EQ(copter->fxObj0->activeSelf(), sceneType != 2);
  EXPECT_EQ(copter->fxObj1->activeSelf(), sceneType == 2);
}

INSTANTIATE_TEST_SUITE_P(SceneTypes, RotorWash, ::testing::Values(0, 1, 2));

struct RouteCase {
  int id;
  Vector3 spawn;
  std::vector<Vector3> route;
};
class ShotDown : public Transports, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(ShotDown, DropsNobodyMoreAndTheWaveWaitsForThePassengerItDropped) {
  const RouteCase c = GetParam();
  BootWithHooks(2);
  TransportWave(c.id, 3, c.spawn, c.route);
  gm->StartGame();
  Enemy* vehicle = Vehicle();
  ASSERT_NE(vehicle, nullptr);
  // Shot down just after the first passenger is out.
  ASSERT_TRUE(StepUntil([&] { return Passengers() == 1; }));
  EXPECT_EQ(mode->killMaxNum, 1);
  for (int i = 0; i < 100 && !vehicle->blackBoard->isDeath; ++i) vehicle->OnProjectileHit(Player401(), false);
  EXPECT_FALSE(gm->isCarGen);
  EXPECT_FALSE(AudioManager::Instance->isCopter);  // a wreck makes no engine noise
  // The wreck is not a kill (the vehicle was never in the target): the wave waits for the one
  // passenger it dropped, who is still about.
  StepSeconds(3);
  EXPECT_EQ(Passengers(), 1);
  EXPECT_EQ(mode->killNum, 0);
  EXPECT_EQ(mode->waveNum, 0);
  EXPECT_FALSE(vehicle->gameObject().activeSelf());
  Enemy* passenger = nullptr;
  for (Enemy* e : manager->enemyList)
    if (e->type == E_EnemyType::Soldier && e->gameObject().activeSelf() && !e->blackBoard->isDeath) passenger = e;
  ASSERT_NE(passenger, nullptr);
  for (int i = 0; i < 100 && !passenger->blackBoard->isDeath; ++i) passenger->OnProjectileHit(Player401(), false);
  StepSeconds(1.1f);
  EXPECT_EQ(mode->killNum, 1);
  EXPECT_EQ(mode->waveNum, 1);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, ShotDown,
                         ::testing::Values(RouteCase{601, kCarSpawn, kCarRoute},
                                           RouteCase{801, kCopterSpawn, kCopterRoute}),
                         [](const auto& info) { return "Monster" + std::to_string(info.param.id); });

TEST_F(Transports, AnEmptyCarStopsWaitsASecondAndLeaves) {
  BootWithHooks(2);
  TransportWave(601, 0, kCarSpawn, kCarRoute);
  gm->StartGame();
  Enemy* car = Vehicle();
  ASSERT_NE(car, nullptr);
  auto* state = dynamic_cast<CarMoveState*>(car->control->fsm->CurrentState());
  ASSERT_NE(state, nullptr);
  ASSERT_TRUE(StepUntil([&] { return state->type == CarMoveState::E_State::End; }));
  const float stopped = world.time().time;
  ASSERT_TRUE(StepUntil([&] { return state->type == CarMoveState::E_State::Move; }, 2));
  EXPECT_NEAR(world.time().time - stopped, 1.0f, 2 * kFrame);
  ASSERT_TRUE(StepUntil([&] { return !car->gameObject().activeSelf(); }));
  EXPECT_EQ(mode->killMaxNum, 0);
  EXPECT_FALSE(gm->isCarGen);
}

class MissingRoute : public Transports, public ::testing::WithParamInterface<int> {};

TEST_P(MissingRoute, IsLoggedAndTheVehicleGoesBackSoTheWaveCanEnd) {
  const int points = GetParam();
  BootWithHooks(2);
  engine::LogCapture log;
  TransportWave(801, 2, kCopterSpawn, std::vector<Vector3>(kCopterRoute.begin(), kCopterRoute.begin() + points));
  gm->StartGame();
  Enemy* copter = Vehicle();
  ASSERT_NE(copter, nullptr);
  ASSERT_TRUE(StepUntil([&] { return !copter->gameObject().activeSelf(); }, 20));
  EXPECT_FALSE(gm->isCarGen);
  EXPECT_EQ(log.Count("data error: monster 801 has no route point " + std::to_string(points)), 1);
  EXPECT_EQ(mode->killMaxNum, points == 0 ? 0 : 2);  // with a drop point it still unloaded
  EXPECT_EQ(mode->killNum, 0);
  KillAll();
  StepSeconds(1.5f);
  EXPECT_EQ(mode->waveNum, 1);
}

INSTANTIATE_TEST_SUITE_P(RoutePoints, MissingRoute, ::testing::Values(0, 1));

}  // namespace
}  // namespace flow_test
