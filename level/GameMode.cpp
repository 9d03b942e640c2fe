/*
 * Runs a level as a cycle: Init zeroes the counters and asks for the first wave, IsWaveOver
 * compares kills with the total, and WaveEnd moves on to the next wave, a new segment or the win.
 * The counters live in ModeStateManager and the layout in GameManager, so the level must be laid
 * out before Init. Screens and projectiles are reached through optional hooks, and an unset one is
 * skipped.
 */
#include "level/GameMode.h"

#include <string>

#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "level/SpawnManager.h"
#include "level/StatusManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {

constexpr int kEventLevelLimit = 500;  // level events stop here
constexpr int kEventBucket = 50;       // levels per event name
constexpr int kBossLevelType = 3;

ModeStateHooks& Hooks(ModeStateManager* manager) { return ModeStateHooks::Of(manager->world()); }

}  // namespace

GameManager* GameMode::Game() { return GameManager::Instance; }

// Gives 0 for a wave outside the layout, so callers can compare neighbours without range checks.
int GameMode::SceneIdOf(int wave) const {
  GameManager* gm = Game();
  if (!gm || wave < 0 || wave >= static_cast<int>(gm->sceneIndex.size())) return 0;
  return gm->sceneIndex[wave];
}

void GameMode::SendLevelEvent(const char* kind) const {
  if (level >= kEventLevelLimit) return;
  // Integer division groups levels by fifty: level 123 goes out under the kind followed by 2, with
  // "123" as the value.
  Platform::FlurryLogEventMap(FlurryTitle::Level, std::string(kind) + std::to_string(level / kEventBucket),
                              std::to_string(level));
}

void GameMode::Init() {
  level = LocalDataManager::GetLocalData(LocalDataType::Level, 1);
  SendLevelEvent(FlurryEvent::LevelStart.c_str());
  Platform::FlurryLogEventMap(FlurryTitle::Use, FlurryEvent::Gun,
                              "Gun" + std::to_string(LocalDataManager::GetLocalData(LocalDataType::GunId, 1)));
  Platform::FlurryLogEventMap(FlurryTitle::Use, FlurryEvent::Player,
                              "Player" + std::to_string(LocalDataManager::GetLocalData(LocalDataType::RoleId, 1)));

  GameManager* gm = Game();
  // Wave ends save the coins shown during play; they start from the saved coins so that a
  // level played without the HUD in front cannot save a zero over them.
  if (gm) gm->moneyNum = LocalDataManager::GetLocalData(LocalDataType::Money, 0);

  ModeStateManager& m = *manager;
  m.waveNum = m.realWaveNum = m.killNum = m.killMaxNum = 0;
  m.waveMaxNum = gm && gm->data ? static_cast<int>(gm->data->wave.size()) : 0;
  // GetRemain reads waveNum and waveMaxNum, so both must be set by now.
  m.resetNum = GetRemain();
  m.realWaveMaxNum = 0;
  // Counts runs of equal sceneIds: 5, 5, 7 gives 2.
  for (int i = 0; i < m.waveMaxNum; ++i)
    if (i == 0 || SceneIdOf(i) != SceneIdOf(i - 1)) ++m.realWaveMaxNum;

  sceneId = SceneIdOf(0);
  isOver = false;
  // The flags are sized for the first segment before any enemy is asked for.
  if (gm) gm->ResetPointFlag(0);
  GenEnemy();
}

// Survivors may carry over only into a wave of the same segment. The last wave of a segment, or of
// the level, gives 0 and must be cleared completely.
int GameMode::GetRemain() const {
  const ModeStateManager& m = *manager;
  if (m.waveNum >= m.waveMaxNum - 1) return 0;
  if (SceneIdOf(m.waveNum + 1) != SceneIdOf(m.waveNum)) return 0;
  GameManager* gm = Game();
  const auto* wave = gm && gm->data ? CsvUtils::GetWave(gm->data->wave[m.waveNum]) : nullptr;
  return wave ? wave->remainingEnemy : 0;
}

void GameMode::GenEnemy() {
  GameManager* gm = Game();
  if (!gm) return;
  ModeStateManager& m = *manager;
  if (gm->data && gm->data->type == kBossLevelType && m.waveNum == m.waveMaxNum - 1) {
    // The boss wave waits for the supply dialog to close (EndSupply).
    m.HoldBossWave();
    return;
  }
  if (gm->spawnManager) gm->spawnManager->GenEnemy(m.waveNum);
}

bool GameMode::IsWaveOver() {
  GameManager* gm = Game();
  // While enemies or a vehicle are still arriving the wave cannot end, even if those already out
  // are dead.
  if (!gm || gm->isGenEnemy || gm->isCarGen) return false;
  // A level that failed to lay out has no waves: it must not count as won.
  if (manager->waveMaxNum == 0) return false;
  // With killMaxNum 12 and resetNum 2 the wave is over at the tenth kill.
  return manager->killNum >= manager->killMaxNum - manager->resetNum;
}

// The order matters: waveNum goes up first, since GetRemain, HideCollsion and the player hook all
// work from the new number.
void GameMode::WaveEnd() {
  if (isOver) return;
  ModeStateManager& m = *manager;
  GameManager* gm = Game();
  m.waveNum += 1;
  if (gm) {
    gm->isChangeAIIndex = false;
    // Saved before the last-wave test, so the final wave's coins are kept too.
    LocalDataManager::SetLocalData(LocalDataType::Money, gm->moneyNum);
  }
  if (m.waveNum >= m.waveMaxNum) {
    EndGame();
    return;
  }
  m.resetNum = GetRemain();
  const int nextScene = SceneIdOf(m.waveNum);
  if (nextScene != sceneId) {
    HideCollsion();
    m.realWaveNum += 1;
    if (auto& hook = Hooks(manager).setPlayer) hook(m.waveNum);
    // Flags are reset only on a segment change; within a segment, survivors of the last wave may
    // still hold their points.
    if (gm) gm->ResetPointFlag(m.waveNum);
  }
  GenEnemy();
  sceneId = nextScene;
}

void GameMode::HideCollsion() {
  GameManager* gm = Game();
  // Called after waveNum has gone up, so the segment just left is one wave back.
  const int previous = manager->waveNum - 1;
  if (!gm || previous < 0 || previous >= static_cast<int>(gm->sceneObj.size())) return;
  if (engine::GameObject* wall = HelpUtil::FindHideChildGameObject(gm->sceneObj[previous], "cangKuPenZhuang_1"))
    wall->SetActive(false);
}

void GameMode::EndGame() {
  SendLevelEvent(FlurryEvent::LevelWin.c_str());
  // From here WaveEnd returns at once, so the win cannot be run twice through it.
  isOver = true;
  if (AudioManager* audio = AudioManager::Instance) {
    audio->StopBg();
    audio->PlaySound(SoundIds::Game_win);
  }
  ModeStateHooks& hooks = Hooks(manager);
  if (hooks.resetProjectiles) hooks.resetProjectiles();
  if (hooks.switchWin) hooks.switchWin();
  GameManager* gm = Game();
  if (gm && gm->statusManager) gm->statusManager->StatusWin();
  if (hooks.gameMenuHide) hooks.gameMenuHide();
  if (hooks.showResultDelay) hooks.showResultDelay();
}

void GameMode::LoseGame() {
  SendLevelEvent(FlurryEvent::LevelFail.c_str());
  isOver = true;
  if (AudioManager* audio = AudioManager::Instance) {
    audio->StopBg();
    audio->PlaySound(SoundIds::Game_lose);
  }
  ModeStateHooks& hooks = Hooks(manager);
  if (hooks.gameMenuHide) hooks.gameMenuHide();
  // The callback holds this object, so the mode must outlive the lose dialog. Calling it clears
  // isOver and lets waves end again.
  if (hooks.showLoseDelay) hooks.showLoseDelay([this] { ReStart(); });
}

void GameMode::ReStart() {
  isOver = false;
  if (AudioManager::Instance) AudioManager::Instance->PlayBg();
}
