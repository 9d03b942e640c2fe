// A key level whose waves hold nobody who can carry the key: wrong data, logged as such, but
// the level is still laid out and played; the set-up does not count as failed.

#include "tests/level/LevelFixture.h"

namespace level_test {
namespace {

class KeyLevelCarryOn : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    tables.Set("Global", {"6,1000,1500,8,1901,5,300,250,500$500$500,3,-20$15$-45$45,-20$12$-70$70,50,1,15,0.5,"
                          "0.3$0.1,60$30,10,0.2,1.2"});
    tables.Set("Scenes", {"1,segA,pointA"});
    tables.Set("Wave", {"1,1,wSnipers,0", "2,1,wSoldier,0"});
    tables.Load();
    // Written out rather than through PointsJson, which GCC's Release build warns about.
    Template("Point/pointA", R"({"name": "pointA", "children": [
      {"name": "attack", "children": [{"name": "0", "transform": {"position": [0, 0, 10]}}]},
      {"name": "coverAttack", "children": [{"name": "ca0"}]},
      {"name": "road", "children": [
        {"name": "0", "children": [{"name": "point", "transform": {"position": [0, 0, 3]}}]},
        {"name": "1_c", "transform": {"position": [4, 0, 20]}}]}]})");
    Template("Scene/segA", SegmentJson("segA"));
    Template("Wave/wSnipers", R"({"name": "wSnipers", "children": [
      {"name": "s0", "components": [{"type": "EnemyData", "id": 201}]}]})");
    Template("Wave/wSoldier", R"({"name": "wSoldier", "children": [
      {"name": "s0", "components": [{"type": "EnemyData", "id": 101}]}]})");
    MakeManager();
  }
  void LayOutLevel(std::vector<int> waves, int number) {
    _Scripts::CsvData::GameLevel row;
    row.id = number;
    row.sceneType = 1;
    row.type = 1;
    row.wave = std::move(waves);
    LayOut(row, number);
  }
};

TEST_F(KeyLevelCarryOn, NoCarrierIsADataErrorButNotAFailedSetUp) {
  LayOutLevel({2}, 3);  // a key level with a soldier
  ASSERT_TRUE(gm->isKeyLevel);
  EXPECT_FALSE(log.Contains("data error"));
  LayOutLevel({1}, 3);  // a key level with snipers only
  EXPECT_TRUE(log.Contains("data error"));
  EXPECT_FALSE(gm->setUpFailed()) << "the windowed game would quit, a headless run exit 1";
  EXPECT_TRUE(gm->isKeyLevel);
  EXPECT_EQ(gm->keyWave, 0);  // the previous key level's choice stays
  EXPECT_EQ(gm->keyEnemy, 0);
  EXPECT_EQ(gm->sceneNum, 1);  // the level is laid out all the same
  EXPECT_EQ(gm->waveAllNum[0], 1);
}

}  // namespace
}  // namespace level_test
