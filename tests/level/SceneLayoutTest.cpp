// The scene layout of a level: segment chaining and turns, the point and wave records, kill
// counts per segment, attack points, attackers and blasts.

#include <gtest/gtest.h>

#include "enemies/Cover.h"
#include "enemies/Explorer.h"
#include "engine/render/Renderer.h"
#include "level/EnemyData.h"
#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

using engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class SceneLayout : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    QualityManager::hasInit = true;
    QualityManager::currentQuality = Quality::High;
    tables.Set("Scenes", {"1,segA,pointA", "2,segB,pointB", "3,segC,pointC", "4,segD,pointD", "5,segE,pointE"});
    tables.Set("Wave", {"1,1,wSoldiers,0", "2,1,wSoldiers,0", "3,1,wFire,0", "4,2,wCar,0", "5,2,wSquare_f,0",
                        "6,3,wSnipers,0", "7,4,wSoldiers,0", "8,5,wSoldiers,0", "9,1,wSnipers,0"});
    tables.Load();
    // A ends to the right of its start, B to the left, C straight ahead; D and E like A.
    Template("Point/pointA", PointsJson("pointA", {"2", "0", "1_c"}, {{0, 0, 0}, {0, 0, 10}, {4, 0, 20}}, 1));
    Template("Point/pointB", PointsJson("pointB", {"0_c", "1"}, {{0, 0, 0}, {-4, 0, 20}}, 0));
    Template("Point/pointC", PointsJson("pointC", {"0"}, {{0, 0, 0}, {0, 0, 30}}, 1));
    Template("Point/pointD", PointsJson("pointD", {"0"}, {{0, 0, 0}, {4, 0, 20}}, 1));
    Template("Point/pointE", PointsJson("pointE", {"0"}, {{0, 0, 0}, {4, 0, 20}}, 1));
    for (const char* seg : {"segA", "segB", "segC", "segD", "segE"})
      Template(std::string("Scene/") + seg, SegmentJson(seg));
    Template("Wave/wSoldiers", R"({"name": "wSoldiers", "transform": {"position": [5, 0, 5]}, "children": [
      {"name": "late", "components": [{"type": "EnemyData", "id": 101, "time": 5, "pointNum": 0}]},
      {"name": "first", "components": [{"type": "EnemyData", "id": 101, "time": 0, "pointNum": 1}]},
      {"name": "middle", "components": [{"type": "EnemyData", "id": 101, "time": 2, "pointNum": 2}]}]})");
    Template("Wave/wFire", R"({"name": "wFire", "children": [
      {"name": "flamer", "components": [{"type": "EnemyData", "id": 301, "time": 1}]}]})");
    Template("Wave/wSnipers", R"({"name": "wSnipers", "children": [
      {"name": "s0", "components": [{"type": "EnemyData", "id": 201}]},
      {"name": "s1", "components": [{"type": "EnemyData", "id": 201, "time": 3}]}]})");
    Template("Wave/wCar", R"({"name": "wCar", "children": [
      {"name": "car", "components": [{"type": "EnemyData", "id": 601, "time": 2, "pointArry": ["car/path0"]}],
       "children": [
        {"name": "path0", "transform": {"position": [0, 0, 30]}},
        {"name": "p0", "components": [{"type": "EnemyData", "id": 101}]},
        {"name": "p1", "components": [{"type": "EnemyData", "id": 301}]}]},
      {"name": "soldier", "components": [{"type": "EnemyData", "id": 101, "time": 0}]}]})");
    Template("Wave/wSquare_f", R"({"name": "wSquare_f", "children": [
      {"name": "copter", "components": [{"type": "EnemyData", "id": 801}], "children": [
        {"name": "p0", "components": [{"type": "EnemyData", "id": 101}]},
        {"name": "seat", "children": [{"name": "p1", "components": [{"type": "EnemyData", "id": 101}]}]}]},
      {"name": "soldier", "components": [{"type": "EnemyData", "id": 201}]}]})");
    MakeManager();
  }

  void LayOutWaves(std::vector<int> waves, int levelNumber = 2) {
    _Scripts::CsvData::GameLevel row;
    row.id = levelNumber;
    row.sceneType = 1;
    row.type = 1;
    row.wave = std::move(waves);
    LayOut(row, levelNumber);
  }
};

TEST_F(SceneLayout, ConsecutiveWavesOfOneSegmentShareOneInstance) {
  LayOutWaves({1, 2, 3, 4});  // A A A B
  EXPECT_FALSE(log.Contains("data error"));
  ASSERT_EQ(gm->sceneNum, 2);
  EXPECT_EQ(gm->sceneObj[0], gm->sceneRoot[0]);
  EXPECT_EQ(gm->sceneObj[1], gm->sceneObj[0]);
  EXPECT_EQ(gm->sceneObj[2], gm->sceneObj[0]);
  EXPECT_EQ(gm->sceneObj[3], gm->sceneRoot[1]);
  EXPECT_NE(gm->sceneRoot[1], gm->sceneRoot[0]);
  EXPECT_EQ(gm->sceneCover[2], gm->sceneCover[0]);
  EXPECT_EQ(gm->sceneData[2].road, gm->sceneData[0].road);
  // Three soldiers, three soldiers, one flamer; then a car with two riders and a soldier.
  EXPECT_EQ(gm->waveAllNum, (std::array<int, 4>{7, 3, 0, 0}));
}

TEST_F(SceneLayout, ASegmentComingBackIsANewInstancePlacedAfterTheOneBefore) {
  LayOutWaves({1, 4, 2});  // A B A
  ASSERT_EQ(gm->sceneNum, 3);
  engine::Transform& a = gm->sceneRoot[0]->transform();
  engine::Transform& b = gm->sceneRoot[1]->transform();
  engine::Transform& a2 = gm->sceneRoot[2]->transform();
  EXPECT_NE(gm->sceneRoot[2], gm->sceneRoot[0]);
  EXPECT_EQ(gm->sceneObj[2], gm->sceneRoot[2]);
  ExpectNear(a.position(), {0, 0, 0});
  // A's road ends at (4, 0, 20), to its right: B starts there, heading right.
  ExpectNear(b.position(), {4, 0, 20});
  ExpectNear(b.forward(), {1, 0, 0});
  // B's road ends to its left at (-4, 0, 20): the second A starts there and heads back to +z.
  ExpectNear(a2.position(), b.TransformPoint({-4, 0, 20}));
  ExpectNear(a2.position(), {24, 0, 24});
  ExpectNear(a2.forward(), {0, 0, 1});
  EXPECT_EQ(gm->waveAllNum, (std::array<int, 4>{3, 3, 3, 0}));
}

TEST_F(SceneLayout, TheLastRoadPointDecidesTheTurn) {
  struct Case {
    int firstScene;  // wave whose segment ends the way the case needs
    Vector3 nextForward;
  };
  const Case cases[] = {
      {1, {1, 0, 0}},   // A: x = 4 > 0 turns +90°, to the right
      {4, {-1, 0, 0}},  // B: x = -4 turns -90°
      {6, {-1, 0, 0}},  // C: x = 0 is not > 0, so it turns -90° too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstScene);
    LayOutWaves({c.firstScene, c.firstScene == 1 ? 4 : 1});
    ASSERT_EQ(gm->sceneNum, 2);
    ExpectNear(gm->sceneRoot[1]->transform().forward(), c.nextForward);
  }
}

TEST_F(SceneLayout, TransportsCountTheirPassengersNotThemselves) {
  LayOutWaves({1, 4, 5});
  EXPECT_EQ(gm->GetWaveNum(0), 3);  // three soldiers
  EXPECT_EQ(gm->GetWaveNum(1), 3);  // car with two passengers (the path point is no rider) + soldier
  EXPECT_EQ(gm->GetWaveNum(2), 3);  // copter with two riders, one nested deeper, + sniper
  EXPECT_EQ(gm->GetWaveNum(7), 0);  // no such wave
}

TEST_F(SceneLayout, WaveRecordsAreSortedByTimeAndSquareWavesAreMarked) {
  LayOutWaves({1, 5});
  const WaveData& soldiers = gm->waveData[0];
  ASSERT_EQ(soldiers.enemyDatas.size(), 3u);
  EXPECT_EQ(soldiers.enemyDatas[0]->gameObject().name(), "first");
  EXPECT_EQ(soldiers.enemyDatas[1]->gameObject().name(), "middle");
  EXPECT_EQ(soldiers.enemyDatas[2]->gameObject().name(), "late");
  EXPECT_EQ(soldiers.enemyDatas[0]->aiIndex1, 1);  // default AI rows
  EXPECT_FALSE(soldiers.isSquareWave);
  EXPECT_TRUE(gm->waveData[1].isSquareWave);
  // The template root is moved to the origin when read.
  ExpectNear(engine::Resources::Load("Wave/wSoldiers")->transform().position(), {0, 0, 0});
}

TEST_F(SceneLayout, PointRecordsFollowTheNumbersInTheNames) {
  LayOutWaves({1});
  const SceneData& d = gm->sceneData[0];
  ASSERT_EQ(d.attackPoint.size(), 3u);
  EXPECT_EQ(d.attackPoint[0]->name(), "0");
  EXPECT_EQ(d.attackPoint[1]->name(), "1_c");
  EXPECT_EQ(d.attackPoint[2]->name(), "2");
  EXPECT_EQ(d.IsCover, (std::vector<bool>{false, false, true}));  // child order: "2", "0", "1_c"
  ASSERT_EQ(d.coverAttackPoint.size(), 2u);
  EXPECT_EQ(d.coverAttackPoint[1]->name(), "ca1");
  ASSERT_EQ(d.road.size(), 3u);
  EXPECT_EQ(d.road[1]->name(), "1_c");
  EXPECT_EQ(d.cornerNum, 1);
}

TEST_F(SceneLayout, MisnumberedPointsAreADataError) {
  Template("Point/pointA", PointsJson("pointA", {"0", "0"}, {{0, 0, 0}, {4, 0, 20}}, 1));
  LayOutWaves({1});
  EXPECT_TRUE(log.Contains("data error"));
}

TEST_F(SceneLayout, ProgressAndEnemiesLeftAreCountedPerSegment) {
  LayOutWaves({1, 2, 3, 4});  // segment sizes 7 and 3
  mode->realWaveNum = 0;
  mode->killNum = 0;
  EXPECT_EQ(gm->GetEnemy(), 7);
  EXPECT_FLOAT_EQ(gm->GetProgress(), 0.0f);
  mode->realWaveNum = 1;
  mode->killNum = 8;  // 7 in the first segment, 1 in the second
  EXPECT_EQ(gm->GetEnemy(), 2);
  EXPECT_FLOAT_EQ(gm->GetProgress(), 1.0f / 3.0f);
  mode->killNum = 12;  // escaped enemies can push the count past the segment's size
  EXPECT_EQ(gm->GetEnemy(), 0);
  mode->killNum = 10;
  EXPECT_EQ(gm->GetEnemy(), 0);
  mode->realWaveNum = 2;  // a segment without enemies reports no progress rather than dividing by zero
  EXPECT_FLOAT_EQ(gm->GetProgress(), 0.0f);
  EXPECT_EQ(gm->GetEnemy(), 0);
}

TEST_F(SceneLayout, AttackPointsAreDrawnFromTheFreeOnes) {
  LayOutWaves({1});
  gm->ResetPointFlag(0);
  ASSERT_EQ(gm->pointFlag.size(), 3u);
  gm->pointFlag[0] = true;
  gm->pointFlag[2] = true;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(gm->GetSceneAttackPoint(3), 1);
  EXPECT_FALSE(log.Contains("data is error!"));
  gm->pointFlag[1] = true;
  for (int i = 0; i < 20; ++i) {
    const int index = gm->GetSceneAttackPoint(3);
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 3);
  }
  EXPECT_EQ(log.Count("data is error!"), 20);
  gm->ResetPointFlag(0);
  EXPECT_EQ(gm->pointFlag, (std::vector<bool>{false, false, false}));
}

TEST_F(SceneLayout, AttackersAreCountedPerKind) {
  EXPECT_FALSE(gm->IsAttack(2));
  gm->DeleteAttack(2);  // an absent kind stays absent
  EXPECT_EQ(gm->enemyMap.count(2), 0u);
  gm->AddAttack(2);
  gm->AddAttack(2);
  EXPECT_TRUE(gm->IsAttack(2));
  gm->DeleteAttack(2);
  gm->DeleteAttack(2);
  EXPECT_FALSE(gm->IsAttack(2));
  gm->DeleteAttack(2);  // no lower bound once present
  EXPECT_EQ(gm->enemyMap[2], -1);
  gm->AddAttack(2);
  EXPECT_FALSE(gm->IsAttack(2));
}

TEST_F(SceneLayout, KeyLevelsPickASoldierOrFlamerAndComplainWithoutOne) {
  tables.Set("Global", {"6,1000,1500,8,1901,5,300,250,500$500$500,2$3,-20$15$-45$45,-20$12$-70$70,50,1,15,0.5,"
                        "0.3$0.1,60$30,10,0.2,1.2"});
  tables.Load();
  LayOutWaves({9, 3, 4}, 2);  // snipers, one flamer, a car with riders and a soldier
  ASSERT_TRUE(gm->isKeyLevel);
  for (int i = 0; i < 10; ++i) {
    LayOutWaves({9, 3, 4}, 2);
    const EnemyData* entry = gm->waveData[gm->keyWave].enemyDatas[gm->keyEnemy];
    EXPECT_TRUE(entry->id == 301 || entry->id == 101) << entry->id;  // never a sniper or the car
  }
  EXPECT_FALSE(log.Contains("data error"));
  const int wave = gm->keyWave, enemy = gm->keyEnemy;
  LayOutWaves({9}, 3);  // snipers only
  EXPECT_TRUE(log.Contains("data error"));
  EXPECT_TRUE(gm->isKeyLevel);
  EXPECT_EQ(gm->keyWave, wave);
  EXPECT_EQ(gm->keyEnemy, enemy);
  LayOutWaves({1}, 4);
  EXPECT_FALSE(gm->isKeyLevel);
}

TEST_F(SceneLayout, FourSegmentsHideTheFourthAndAFifthIsADataError) {
  LayOutWaves({1, 4, 6, 7});
  EXPECT_FALSE(log.Contains("data error"));
  ASSERT_EQ(gm->sceneNum, 4);
  EXPECT_TRUE(gm->sceneRoot[2]->activeSelf());
  EXPECT_FALSE(gm->sceneRoot[3]->activeSelf());
  LayOutWaves({1, 4, 6, 7, 8});
  EXPECT_TRUE(log.Contains("data error"));
  EXPECT_TRUE(gm->setUpFailed());
}

TEST_F(SceneLayout, ANewLevelDestroysThePreviousSegments) {
  LayOutWaves({1, 4});
  const engine::ObjectId first = gm->sceneRoot[0]->id(), second = gm->sceneRoot[1]->id();
  LayOutWaves({6});
  world.Step(1.0f / 60);
  EXPECT_FALSE(world.IsAlive(first));
  EXPECT_FALSE(world.IsAlive(second));
  EXPECT_EQ(gm->sceneNum, 1);
  EXPECT_EQ(gm->sceneRoot[1], nullptr);
}

TEST_F(SceneLayout, DetailIsBatchedOnStrongDevicesAndDroppedOnWeakOnes) {
  LayOutWaves({1});
  engine::Transform& seg = gm->sceneRoot[0]->transform();
  engine::Transform* xiao = seg.Find("Jing/Xiao");
  ASSERT_NE(xiao, nullptr);
  EXPECT_TRUE(xiao->gameObject().activeSelf());
  EXPECT_TRUE(xiao->Find("stone")->gameObject().GetComponent<engine::MeshRenderer>()->isPartOfStaticBatch());
  EXPECT_TRUE(seg.Find("Jing/ground")->gameObject().GetComponent<engine::MeshRenderer>()->isPartOfStaticBatch());

  QualityManager::currentQuality = Quality::Low;
  LayOutWaves({1});
  engine::Transform& weak = gm->sceneRoot[0]->transform();
  EXPECT_FALSE(weak.Find("Details/Xiao")->gameObject().activeSelf());
  EXPECT_FALSE(weak.Find("Details/TeXiao_smoke")->gameObject().activeSelf());
  EXPECT_TRUE(weak.Find("Details/TeXiao_sparks")->gameObject().activeSelf());
  EXPECT_FALSE(weak.Find("Jing/ground")->gameObject().GetComponent<engine::MeshRenderer>()->isPartOfStaticBatch());
}

TEST_F(SceneLayout, BlastsBreakCoversAndBarrelsOfTheCurrentWaveInRange) {
  LayOutWaves({1, 4});
  ASSERT_EQ(gm->sceneCover[0].size(), 1u);
  ASSERT_EQ(gm->sceneExplore[0].size(), 1u);
  Cover* crate = gm->sceneCover[0][0];        // at (2, 0, 5) of segment A
  Explorer* barrel = gm->sceneExplore[0][0];  // at (-2, 0, 5)
  Cover* otherCrate = gm->sceneCover[1][0];   // segment B's crate

  mode->waveNum = 0;
  gm->CheckCover({0, 0, 5}, 2.0f);  // both exactly 2 away: not below the distance
  EXPECT_FALSE(crate->isBoom);
  world.Step(1.0f / 60);
  EXPECT_TRUE(barrel->gameObject().activeSelf());

  gm->CheckCover({0, 0, 5}, 2.5f);
  EXPECT_TRUE(crate->isBoom);
  EXPECT_FALSE(otherCrate->isBoom);
  world.Step(1.0f / 60);
  EXPECT_FALSE(barrel->gameObject().activeSelf());

  mode->waveNum = 2;  // past the last wave: nothing happens
  gm->CheckCover(otherCrate->transform().position(), 10.0f);
  EXPECT_FALSE(otherCrate->isBoom);
  mode->waveNum = 1;
  gm->CheckCover(otherCrate->transform().position(), 0.5f);
  EXPECT_TRUE(otherCrate->isBoom);
}

}  // namespace
}  // namespace level_test
