#pragma once
// The records the level set-up extracts from the point and wave templates: where enemies
// attack from and where the player runs, per scene segment, and the spawn list per wave.
// The objects are those of the (never instanced) templates, so their positions are local
// to the segment and must be carried into the world by the segment's transform.

#include <vector>

namespace engine {
class GameObject;
}
class EnemyData;

struct SceneData {
  std::vector<engine::GameObject*> attackPoint;       // entry n: the "attack" child numbered n
  std::vector<bool> IsCover;                          // entry i: i-th "attack" child ends in "_c"
  std::vector<engine::GameObject*> coverAttackPoint;  // "coverAttack" children in child order
  std::vector<engine::GameObject*> road;              // entry n: the "road" child numbered n
  int cornerNum = 0;                                  // number of the road point ending in "_c"
};

struct WaveData {
  std::vector<EnemyData*> enemyDatas;  // by ascending time
  bool isSquareWave = false;           // the template's name ends in "_f"
};
