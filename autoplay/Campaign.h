#pragma once
// One autoplay run: a world of its own (its progress kept in memory, so a player's save is
// never touched; a host that grants videos by a seeded rule), booted through the loading
// scene to the start menu, and the levels from first to last played back to back as a player
// would: Play tapped, the fight fought by the Fighter, the win and lose dialogs answered by
// tapping their buttons, coins spent in the shop by a fixed policy in between. With a tape to
// replay it feeds the recorded input instead and checks the world checksums as it goes.
//
// At a supply drop it takes one of the offered supplies, then closes: a novice by a seeded
// choice, the others by what the plates say (health when low, else the gun with the most
// bullets, armour, a helmet, coins). The first fall of a level always tries the revive video.
// The shop policy: when the start menu's notice dot says something can be done in the shop,
// go in, buy a character with the buy button if it is lit, then on the level-guns tab, from
// its first page to its last, tap each upgrade the purse covers (up to twelve a visit), and
// leave with the back key.
//
// Sections: set-up and the frame loop (Campaign.cpp) · menus, dialogs and the shop
// (CampaignScreens.cpp)

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

#include "autoplay/Fighter.h"
#include "autoplay/InputFeed.h"
#include "autoplay/LevelRecord.h"
#include "autoplay/Skill.h"
#include "autoplay/Tape.h"

namespace engine {
class GameObject;
class KeyValueStore;
class World;
}  // namespace engine

namespace autoplay {

class AutoplayHost;
class Eyes;

struct CampaignConfig {
  int firstLevel = 1, lastLevel = 90;
  Skill skill = Skill::Average;
  std::uint64_t seed = 1;
  float videoShare = 0.5f;      // share of offered videos the bot chooses to watch
  float grantShare = 0.8f;      // share of watched videos the host plays to the end
  float maxLevelSeconds = 900;  // a level still going after this long is given up
  bool verbose = false;         // pass the game's log lines through
};

// Where a replay first went its own way.
struct ReplayVerdict {
  bool exact = true;
  long long frame = -1;  // the first checked frame whose checksum differs
  std::uint64_t expected = 0, actual = 0;
};

class Campaign {
 public:
  explicit Campaign(const CampaignConfig& config);
  ~Campaign();
  Campaign(const Campaign&) = delete;
  Campaign& operator=(const Campaign&) = delete;

  // Called at each level's end and every few hundred frames.
  std::function<void(const RunResult&, int levelsPlanned)> onProgress;
  // Called as each level's row is written, back at the start menu (tests look at the world).
  std::function<void(engine::World&)> onLevelEnd;
  // Asked every frame; true ends the run early (a stop signal).
  std::function<bool()> stopRequested;

  // Plays the levels, recording into `record` when given.
  RunResult Play(Tape* record = nullptr);
  // Feeds `tape` and checks its checksums; stops at the first that differs.
  RunResult Replay(const Tape& tape, ReplayVerdict& verdict);

 private:
  enum class Screen { Boot, Menu, Shop, Fight, Win, Lose, Other, Quit, Done };

  void SetUp();
  void TearDown();
  void StepFrame();
  void Observe();
  void Decide();
  void BeginLevel();
  void EndLevel(LevelResult result);
  void ToScreen(Screen s);
  float Now() const;
  float Since() const { return Now() - screenSince_; }

  // CampaignScreens.cpp
  void OnMenu();
  void OnShop();
  void OnFight();
  void OnWin();
  void OnLose();
  void OnOther();
  void OnQuit();
  engine::GameObject* TopDialog() const;
  std::string TopDialogType() const;
  // A tap (down now, up on the next frame) at the centre of a shown object; false when it is
  // hidden, a finger is still down or the last tap came less than `spacing` seconds ago.
  bool Tap(engine::GameObject* target, float spacing = 0.3f);
  bool TapChild(engine::GameObject* root, const char* path, float spacing = 0.3f);
  bool TryVideo(engine::GameObject* dialog);
  void PressBack();
  bool StartMenuShown() const;

  CampaignConfig config_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<AutoplayHost> host_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<Eyes> eyes_;
  std::unique_ptr<InputFeed> feed_;
  std::unique_ptr<Fighter> fighter_;
  std::mt19937_64 choices_;  // the bot's own choices: videos
  RunResult run_;
  Tape* record_ = nullptr;
  long long frame_ = 0;

  Screen screen_ = Screen::Boot;
  float screenSince_ = 0;
  float lastTap_ = -10;
  int nextLevel_ = 0;  // the level the next tap on play starts
  bool shopVisited_ = false;
  int shopStep_ = 0;
  int shopUpgrades_ = 0;
  bool videoTried_ = false;
  bool wantVideo_ = false;
  bool supplyPicked_ = false;
  Screen returnTo_ = Screen::Menu;  // where a dialog of another kind hands back to
  bool gaveUp_ = false;
  bool upPending_ = false;  // a tap's finger lifts on the next frame
  engine::Vector2 upAt_{0, 0};
  int backPending_ = 0;  // the back key: released on the next frame

  // The level in play.
  std::optional<LevelRecord> current_;
  long long levelStart_ = 0;
  bool levelStarted_ = false;  // the fight of the level in play has begun
  bool LevelWon() const;
  void SkipLevel();
  int lastHp_ = -1;
  int lastMoney_ = 0;
  int spentBefore_ = 0;  // shop spending waiting for the level it came before
  const void* lastWeapon_ = nullptr;
  float lastBusy_ = 0;
  int hits_ = 0, headShots_ = 0;  // counted by the damage numbers' hook
  int hits0_ = 0, headShots0_ = 0, covers0_ = 0;
  bool damageHooked_ = false;
  std::function<void(engine::LogLevel, std::string_view)> previousSink_;
  int dataErrors_ = 0;
};

}  // namespace autoplay
