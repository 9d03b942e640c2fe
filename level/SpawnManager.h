#pragma once
// Brings the enemies of one wave into the scene, entry after entry at their times, and
// raises the wave's share of the level's kill target. A later entry comes early when every
// enemy the wave has spawned so far is gone. It also hands the key to the key enemy and
// times the camera shake of a boss wave whose boss comes late.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

class EnemyData;
struct WaveData;

class SpawnManager : public engine::Component {
 public:
  const char* TypeName() const override { return "SpawnManager"; }
  // After the mode manager has ended a wave, before the supply manager.
  int ExecutionOrder() const override { return -20; }

  // Starts spawning wave `wave`; a routine still spawning an earlier wave stops.
  void GenEnemy(int wave);
  // Ends a wave still spawning when its level is left (lost or quit): its entries belong to
  // that level's waves, which the next level's set-up lets go.
  void StopSpawning();
  // At the level's set-up: room for the longest of its waves, so starting a wave in play
  // copies its entries without allocating.
  void PrepareLevel(const std::vector<WaveData>& waves);

  int waveNum = 0;
  std::vector<EnemyData*> enemyDatas;  // by time
  bool isSquareWave = false;           // every entry at once
  int startKillNum = 0;                // kills when the wave began
  bool isBossShake = false;            // true: no (further) boss shake
  float bossTime = 0;
  float bossLen = 0;
  engine::Vector3 bornPos{0, 0, 0};

 private:
  engine::Routine Spawn();
  void SpawnEntry(int i);

  engine::RoutineId routine_ = 0;
  int missed_ = 0;  // entries of this wave the enemy pool could not hand out
};
