// The bot plays the first levels of the shipped game from the start menu, and two runs with
// the same seed play the same game.

#include <gtest/gtest.h>

#include "autoplay/Campaign.h"
#include "autoplay/Report.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "level/GameManager.h"
#include "level/SpawnManager.h"
#include "weapons/TrajectoryManager.h"

namespace autoplay {
namespace {

RunResult PlayLevels(int first, int last, Skill skill, std::uint64_t seed) {
  CampaignConfig config;
  config.firstLevel = first;
  config.lastLevel = last;
  config.skill = skill;
  config.seed = seed;
  Campaign campaign(config);
  return campaign.Play();
}

TEST(Campaign, AnAverageBotWinsTheFirstThreeLevelsThroughTheScreen) {
  const RunResult run = PlayLevels(1, 3, Skill::Average, 1);
  ASSERT_EQ(run.levels.size(), 3u);
  EXPECT_EQ(run.dataErrors, 0);
  for (size_t i = 0; i < run.levels.size(); ++i) {
    const LevelRecord& r = run.levels[i];
    SCOPED_TRACE("level " + std::to_string(r.level));
    EXPECT_EQ(r.level, static_cast<int>(i) + 1);
    EXPECT_EQ(r.result, LevelResult::Won);
    EXPECT_EQ(r.deaths, 0);
    EXPECT_GT(r.shots, 0);
    EXPECT_GT(r.hits, 0) << "hits are counted from the damage numbers";
    EXPECT_LE(r.hits, r.shots * 8) << "a shotgun's pellets may hit more than once a shot, never without limit";
    EXPECT_GT(r.coinsEarned, 0) << "the win pays";
    EXPECT_GT(r.frames, 60 * 5) << "a level takes simulated time";
    EXPECT_NE(r.gun, 0);
    EXPECT_NE(r.role, 0);
  }
  // Checksums every 60 frames over the whole run, menus included; without a tape recording
  // them none is kept.
  EXPECT_EQ(run.checkCount, run.frames / kCheckEvery);
  EXPECT_TRUE(run.checks.empty());
}

// Back at the start menu after a win the game's fight flag is still up; a tap on Play that had
// not yet taken once read as a level started and lost in three seconds, and took with it the
// coins the shop visit before it had spent.
TEST(Campaign, EachLevelIsOneRowAndTheShopsSpendingGoesToTheLevelAfterIt) {
  const RunResult run = PlayLevels(3, 6, Skill::Average, 1);
  ASSERT_EQ(run.levels.size(), 4u);
  int spent = 0;
  for (size_t i = 0; i < run.levels.size(); ++i) {
    const LevelRecord& r = run.levels[i];
    SCOPED_TRACE("level " + std::to_string(r.level));
    EXPECT_EQ(r.level, static_cast<int>(i) + 3);
    EXPECT_EQ(r.result, LevelResult::Won);
    spent += r.coinsSpent;
  }
  EXPECT_EQ(spent, 1300) << "the two shop visits of this run, 500 and 800 coins";
}

// A jeep level from the start menu's Play to its win, through the screen: the jeep carries the
// soldier to the second segment and he fights from his seat there.
TEST(Campaign, AnExpertBotWinsAJeepLevelThroughTheScreen) {
  const RunResult run = PlayLevels(7, 7, Skill::Expert, 1);
  ASSERT_EQ(run.levels.size(), 1u);
  EXPECT_EQ(run.levels[0].result, LevelResult::Won);
  EXPECT_GT(run.levels[0].hits, 0);
}

TEST(Campaign, TheSameSeedPlaysTheSameGameAndWritesTheSameReport) {
  const RunResult a = PlayLevels(1, 2, Skill::Novice, 7);
  const RunResult b = PlayLevels(1, 2, Skill::Novice, 7);
  ASSERT_GT(a.checkCount, 0);
  EXPECT_EQ(a.Checksum(), b.Checksum());
  EXPECT_EQ(a.frames, b.frames);
  const ReportFacts facts{"content", 1, 2};
  EXPECT_EQ(LevelsCsv({a}), LevelsCsv({b}));
  EXPECT_EQ(SummaryJson({a}, facts), SummaryJson({b}, facts));
  EXPECT_EQ(ReportMarkdown({a}, facts), ReportMarkdown({b}, facts));
}

// The skills of --skill all play one after another in one process: a run must not inherit
// what the game's statics kept from the run before it (a boss's curved shots take turns
// between three heights).
TEST(Campaign, ARunPlaysTheSameAfterAnotherRunInTheSameProcess) {
  const RunResult first = PlayLevels(20, 20, Skill::Average, 1);
  for (int left : {1, 2}) {
    SCOPED_TRACE("left at " + std::to_string(left));
    TrajectoryManager::spNum = left;  // as an earlier run may leave it
    const RunResult again = PlayLevels(20, 20, Skill::Average, 1);
    EXPECT_EQ(first.Checksum(), again.Checksum());
    EXPECT_EQ(LevelsCsv({first}), LevelsCsv({again}));
  }
}

TEST(Campaign, TheSkillChangesHowTheBotPlays) {
  const RunResult novice = PlayLevels(1, 1, Skill::Novice, 3);
  const RunResult expert = PlayLevels(1, 1, Skill::Expert, 3);
  ASSERT_EQ(novice.levels.size(), 1u);
  ASSERT_EQ(expert.levels.size(), 1u);
  EXPECT_NE(novice.Checksum(), expert.Checksum());
  // A slower thumb with a wider stray takes longer over the same level.
  EXPECT_GT(novice.levels[0].frames, expert.levels[0].frames);
}

// A late level where the enemies hit hard: the bots that know to duck go into cover when a hit
// leaves them low, and hold out longer for it; the novice never does.
TEST(Campaign, ABotThatKnowsCoverDucksWhenItsHealthRunsLow) {
  const RunResult novice = PlayLevels(43, 43, Skill::Novice, 1);
  const RunResult average = PlayLevels(43, 43, Skill::Average, 1);
  const RunResult expert = PlayLevels(43, 43, Skill::Expert, 1);
  ASSERT_EQ(novice.levels.size(), 1u);
  ASSERT_EQ(average.levels.size(), 1u);
  ASSERT_EQ(expert.levels.size(), 1u);
  EXPECT_GT(novice.levels[0].damageTaken, 0);
  EXPECT_EQ(novice.levels[0].covers, 0);
  EXPECT_GT(average.levels[0].covers, 0);
  EXPECT_GT(expert.levels[0].covers, 0);
  EXPECT_GT(expert.levels[0].frames, novice.levels[0].frames);
}

// A player who falls for the first time in a level takes the revive video the lose dialog
// offers; a bot that gave up at once would lose levels it can win.
TEST(Campaign, TheFirstFallOfALevelTriesTheReviveVideo) {
  for (int level : {43, 47}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const RunResult run = PlayLevels(level, level, level == 43 ? Skill::Novice : Skill::Expert, 1);
    ASSERT_EQ(run.levels.size(), 1u);
    const LevelRecord& r = run.levels[0];
    ASSERT_GT(r.deaths, 0) << "the level must make the bot fall";
    EXPECT_GE(run.videosShown, 1) << "the revive video was never asked for";
    EXPECT_EQ(r.revives, std::min(run.videosGranted, r.deaths));
  }
}

// What a level leaves behind must not pile up over the levels after it. Levels given up in the
// middle of a wave (a short time limit) and levels won: as each ends, only the waves of the
// level laid out next are cached, no wave of the level left goes on spawning, and the silent
// sound backend remembers a handful of sounds, not every one of the run.
TEST(Campaign, NothingALevelLeavesBehindPilesUpOverTheLevelsAfterIt) {
  CampaignConfig config;
  config.firstLevel = 11;
  config.lastLevel = 16;
  config.maxLevelSeconds = 25;
  Campaign campaign(config);
  struct Seen {
    size_t waves = 0, wavesLaidOut = 0, sounds = 0, spawning = 0;
    bool genEnemy = false;
  };
  std::vector<Seen> seen;
  campaign.onLevelEnd = [&](engine::World& world) {
    Seen s;
    s.waves = world.Service<engine::Resources>().CachedCount("Wave/");
    if (GameManager* gm = GameManager::Instance) {
      s.wavesLaidOut = gm->waveData.size();
      s.genEnemy = gm->isGenEnemy;
      if (gm->spawnManager) s.spawning = gm->spawnManager->enemyDatas.size();
    }
    if (engine::NullAudioBackend* silent = world.Service<engine::Audio>().nullBackend())
      s.sounds = silent->plays().size();
    seen.push_back(s);
  };
  const RunResult run = campaign.Play();
  ASSERT_EQ(run.levels.size(), 6u);
  ASSERT_EQ(seen.size(), 6u);
  int givenUp = 0;
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(run.levels[i].level));
    givenUp += run.levels[i].result == LevelResult::TimedOut ? 1 : 0;
    EXPECT_GT(seen[i].wavesLaidOut, 0u);
    EXPECT_LE(seen[i].waves, seen[i].wavesLaidOut) << "the waves of the levels before stay cached";
    EXPECT_FALSE(seen[i].genEnemy) << "a wave of the level left goes on spawning";
    EXPECT_EQ(seen[i].spawning, 0u);
    EXPECT_LE(seen[i].sounds, 256u) << "every sound of the run is remembered";
  }
  EXPECT_GT(givenUp, 0) << "some levels must end in the middle of a wave";
}

}  // namespace
}  // namespace autoplay
