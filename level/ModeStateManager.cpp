#include "level/ModeStateManager.h"

#include "level/GameManager.h"
#include "level/GameMode.h"
#include "level/ModeStateHooks.h"
#include "level/SpawnManager.h"

ModeStateManager::ModeStateManager() = default;
ModeStateManager::~ModeStateManager() = default;

// Made when the component wakes rather than on its first frame, so a StartGame in the same
// frame as the scene load already finds the mode.
void ModeStateManager::Awake() { MakeModes(); }

void ModeStateManager::MakeModes() {
  if (modeMap.empty()) modeMap[E_ModeStateType::Game] = std::make_unique<GameMode>(this);
}

void ModeStateManager::Update() {
  if (current && current->IsWaveOver()) current->WaveEnd();
}

void ModeStateManager::Init() {
  MakeModes();
  current = modeMap[E_ModeStateType::Game].get();
  isBoss = false;
  bossWaveHeld_ = false;
  current->Init();
}

void ModeStateManager::LoseGame() {
  if (current) current->LoseGame();
}

void ModeStateManager::AddKill() {
  killNum += 1;
  auto& hooks = ModeStateHooks::Of(world());
  if (hooks.refreshMenu) hooks.refreshMenu();
}

void ModeStateManager::HoldBossWave() {
  isBoss = true;
  bossWaveHeld_ = true;
  GameManager* gm = GameManager::Instance;
  if (gm) gm->isGenEnemy = true;
}

void ModeStateManager::EndSupply() {
  if (!isBoss || !bossWaveHeld_) return;
  bossWaveHeld_ = false;
  GameManager* gm = GameManager::Instance;
  if (gm) gm->isGenEnemy = false;
  if (gm && gm->spawnManager) gm->spawnManager->GenEnemy(waveNum);
}
