// A recorded autoplay replays exactly from its file, and a replay whose input was changed
// reports the first checked frame after the change.

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "autoplay/Campaign.h"

namespace autoplay {
namespace {

class Replay : public ::testing::Test {
 protected:
  void SetUp() override {
    path = std::filesystem::temp_directory_path() / ("outpost-replay-" + std::to_string(::getpid()) + ".txt");
    CampaignConfig config;
    config.firstLevel = 1;
    config.lastLevel = 1;
    config.seed = 21;
    Campaign campaign(config);
    recorded = campaign.Play(&tape);
    std::string error;
    ASSERT_TRUE(tape.Save(path.string(), error)) << error;
  }
  void TearDown() override { std::filesystem::remove(path); }

  RunResult Play(const Tape& t, ReplayVerdict& verdict) {
    Campaign campaign{CampaignConfig{}};
    return campaign.Replay(t, verdict);
  }

  std::filesystem::path path;
  Tape tape;
  RunResult recorded;
};

TEST_F(Replay, ARecordedGameReplaysExactlyFromItsFile) {
  ASSERT_EQ(recorded.levels.size(), 1u);
  ASSERT_FALSE(tape.events.empty());
  EXPECT_EQ(tape.frames, recorded.frames);
  std::string error;
  const std::optional<Tape> loaded = Tape::Load(path.string(), error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(loaded->events, tape.events) << "positions survive the text exactly";
  ReplayVerdict verdict;
  const RunResult replayed = Play(*loaded, verdict);
  EXPECT_TRUE(verdict.exact) << "differs at frame " << verdict.frame;
  EXPECT_EQ(replayed.frames, tape.frames);
  EXPECT_EQ(replayed.Checksum(), recorded.Checksum());
}

// Across levels, with the shop visited in between: the bot only looks at the menus it finds,
// so the shop is built when the game opens it, in the recording as in the replay.
TEST(ReplayAcrossLevels, AShopVisitBetweenLevelsReplaysExactly) {
  CampaignConfig config;
  config.firstLevel = 2;
  config.lastLevel = 3;
  config.seed = 1;
  Tape tape;
  const RunResult recorded = Campaign(config).Play(&tape);
  ASSERT_EQ(recorded.levels.size(), 2u);
  ASSERT_GT(recorded.levels[1].coinsSpent, 0) << "the bot shops before level 3";
  ReplayVerdict verdict;
  const RunResult replayed = Campaign(CampaignConfig{}).Replay(tape, verdict);
  EXPECT_TRUE(verdict.exact) << "differs at frame " << verdict.frame;
  EXPECT_EQ(replayed.frames, tape.frames);
  EXPECT_EQ(replayed.Checksum(), recorded.Checksum());
}

TEST_F(Replay, OneChangedDragIsFoundAtTheFirstCheckAfterIt) {
  // A drag of the aiming thumb well inside a check window, so its effect lands in that window.
  size_t pick = tape.events.size();
  bool down = false;
  int seen = 0;
  for (size_t i = 0; i < tape.events.size(); ++i) {
    const TapeEvent& e = tape.events[i];
    if (e.id != 0 || e.kind == 'K' || e.kind == 'L') continue;
    if (e.kind == 'D') down = true;
    if (e.kind == 'U') down = false;
    if (e.kind == 'M' && down && e.frame % kCheckEvery > 5 && e.frame % kCheckEvery < 50 && ++seen == 20) {
      pick = i;
      break;
    }
  }
  ASSERT_LT(pick, tape.events.size()) << "the recording has aiming drags";
  Tape changed = tape;
  changed.events[pick].x += 150;  // the thumb slips sideways
  const long long fed = changed.events[pick].frame;
  // Fed before the step that makes frame fed + 1; the first check at or after that frame.
  const long long expected = (fed + 1 + kCheckEvery - 1) / kCheckEvery * kCheckEvery;
  ReplayVerdict verdict;
  const RunResult replayed = Play(changed, verdict);
  EXPECT_FALSE(verdict.exact);
  EXPECT_EQ(verdict.frame, expected) << "drag fed on frame " << fed;
  EXPECT_NE(verdict.actual, verdict.expected);
  EXPECT_EQ(replayed.frames, expected) << "the replay stops at the first difference";
}

}  // namespace
}  // namespace autoplay
