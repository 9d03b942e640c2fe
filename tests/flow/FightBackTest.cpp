// Soldiers fight back: on the shipped game scene a player who stands up at his fighting
// position (through the view control) and never hits anyone is shot down by the real enemy
// fire, and losing the level writes nothing to the saved progress.

#include <set>
#include <string>

#include "ai/AIControl.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/FlurryEvent.h"
#include "level/GameMode.h"
#include "progress/LocalDataManager.h"
#include "tests/player/PlayerFixture.h"

namespace flow_test {
namespace {

// The saved progress, passed through to a memory store with a note of every key written.
class RecordingStore : public engine::KeyValueStore {
 public:
  int GetInt(std::string_view key, int d) const override { return inner->GetInt(key, d); }
  float GetFloat(std::string_view key, float d) const override { return inner->GetFloat(key, d); }
  std::string GetString(std::string_view key, std::string_view d) const override { return inner->GetString(key, d); }
  void SetInt(std::string_view key, int value) override {
    written.emplace(key);
    inner->SetInt(key, value);
  }
  void SetFloat(std::string_view key, float value) override {
    written.emplace(key);
    inner->SetFloat(key, value);
  }
  void SetString(std::string_view key, std::string_view value) override {
    written.emplace(key);
    inner->SetString(key, value);
  }
  bool HasKey(std::string_view key) const override { return inner->HasKey(key); }
  void DeleteKey(std::string_view key) override {
    written.emplace(key);
    inner->DeleteKey(key);
  }
  void DeleteAll() override {
    written.emplace("*");
    inner->DeleteAll();
  }

  std::unique_ptr<engine::KeyValueStore> inner = engine::MakeMemoryStore();
  std::set<std::string, std::less<>> written;
};

class FightBack : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    world.SetStore(&recording);
    LocalDataManager::SetStore(&recording);
  }

  int Dead() const {
    int n = 0;
    for (Enemy* e : gm->enemyManager->enemyList) n += e->blackBoard->isDeath ? 1 : 0;
    return n;
  }

  RecordingStore recording;
};

TEST_F(FightBack, APlayerWhoNeverHitsBackIsShotDownAndTheLossSavesNothing) {
  BootLevel(2);
  StartFight();
  const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 0);
  const int money = LocalDataManager::GetLocalData(LocalDataType::Money, 0);
  const int cards = LocalDataManager::GetLocalData(LocalDataType::CardNum, 0);
  recording.written.clear();

  // Stand up and turn the aim as far up as it goes, away from every enemy.
  engine::Vector2 cursor = ScreenCentre();
  Input().Down(cursor).Then();
  world.Step(kFrame);
  for (int i = 0; i < 30; ++i) {
    cursor.y += 40;
    Input().Move(cursor).Then();
    world.Step(kFrame);
  }
  ASSERT_EQ(player->State, E_PlayerState::Fps);
  const int full = player->hp;
  ASSERT_GT(full, 0);

  int kills = 0;
  float t = 0;
  bool hurt = false;
  while (player->State != E_PlayerState::Death && t < 240) {
    world.Step(kFrame);
    t += kFrame;
    kills = std::max(kills, Dead());
    hurt = hurt || player->hp < full;
  }
  EXPECT_TRUE(hurt) << "the soldiers' fire reaches him";
  ASSERT_EQ(player->State, E_PlayerState::Death) << "shot down within " << t << " s";
  EXPECT_EQ(kills, 0);
  EXPECT_LE(player->hp, 0);
  StepSeconds(3);  // the lose dialog comes 2 s later
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(wins, 0);
  auto* mode = dynamic_cast<GameMode*>(gm->modeManager->current);
  ASSERT_NE(mode, nullptr);
  EXPECT_TRUE(mode->isOver);
  bool failSent = false;
  for (const auto& call : host.CallsTo("flurryLogEventMap"))
    if (std::get<std::string>(call.args.at(1)).rfind(FlurryEvent::LevelFail, 0) == 0) failSent = true;
  EXPECT_TRUE(failSent);
  // Nothing saved: no level passed, no coins, no key.
  EXPECT_TRUE(recording.written.empty()) << *recording.written.begin();
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Level, 0), level);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::Money, 0), money);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::CardNum, 0), cards);
  // Idle while he lies dead: no enemy goes on counting towards an attack.
  for (Enemy* e : gm->enemyManager->enemyList)
    if (!e->blackBoard->isDeath && e->control->fsm->CurrentStateID() == StateID::NewIdle) {
      const StateID before = e->control->fsm->CurrentStateID();
      StepSeconds(10);
      EXPECT_EQ(e->control->fsm->CurrentStateID(), before);
      break;
    }
}

}  // namespace
}  // namespace flow_test
