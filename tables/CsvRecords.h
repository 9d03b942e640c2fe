#pragma once
// One record class per data table. Fields carry the column names and keep the file's
// column order; the first field is the table's key.

#include <string>
#include <vector>

namespace _Scripts::CsvData {

// A boss's entrance timings and camera (looked up by the boss index - 1).
struct Boss {
  int id = 0;
  std::string resources;               // object template name
  std::vector<float> Camera_control;   // indexed by E_BossPropType: all, in, out, in speed, out speed, wave, in-plane
  std::vector<float> Camera_position;  // two positions of three coordinates
  std::vector<int> bullet;             // main weapon, second weapon
  std::vector<int> HP_AI;              // health percentages where behaviour changes
  float effect = 0;                    // when the entrance breaks the wall
};

struct Bullet {
  int id = 0;
  int attack = 0;  // damage
  float speed = 0;
  float interval = 0;  // time between shots
  float range = 0;     // blast or reach radius
};

struct GameLevel {
  int id = 0;             // level within the 90-level cycle, plus row 91
  int sceneType = 0;      // sky, background, jeep, boss and music of the level
  int type = 0;           // 2 = jeep level, 3 = ends with a boss wave
  int reward = 0;         // coins for winning
  std::vector<int> wave;  // wave ids in order
};

// Global tuning; only the first row is used.
struct Global {
  float role_moveSpeed = 0;
  int role_MaxHP = 0;
  int roleCar_MaxHP = 0;
  float roleCar_moveSpeed = 0;
  int roleCar_bullet = 0;
  float explosiveBarrel_range = 0;
  float explosiveBarrel_damage = 0;
  int shopVideo_money = 0;
  std::vector<int> shopPlayer_unlock;
  std::vector<int> key_level;           // levels that award a key
  std::vector<float> camera_range;      // first-person view limits
  std::vector<float> jeepCamera_range;  // the same in jeep levels
  int boss1_maxHP_AI = 0;
  float copter_Interval = 0;
  int boss0_burn_damage = 0;
  float boss0_burn_interval = 0;
  std::vector<float> obstacle_reward;
  std::vector<int> vehicle_maxHP_AI;
  int monster_HP_times = 0;   // cap on the number of health steps
  float monster_HP_rate = 0;  // health added per step
  float gun_AimTime = 0;      // aiming time of the special-sight guns
};

struct Gun {
  int id = 0;
  int type = 0;       // weapon kind; 9 = jeep gun, left out of the shop grid
  int bullet = 0;     // bullet id
  int bulletNum = 0;  // bullets at upgrade level 0
  std::vector<int> upgradeCost;
  std::vector<int> addBulletNum;
  int coolingTime = 0;
  int shopTag = 0;      // shop group
  int shopTagSort = 0;  // position within the group
};

struct Monster {
  int id = 0;
  std::string resources;  // object template name
  int type = 0;           // E_EnemyType
  int AIType = 0;         // 1 common, 2 new, 3 square
  int bullet = 0;
  int maxHP = 0;
  float moveSpeed = 0;
  float standbyTime = 0;
  float readyAttackTime = 0;
  int attackType = 0;
  int attackTypeParameter = 0;
  int kind = 0;  // family used for level scaling
  int min = 0;   // level range within the cycle that this row serves
  int max = 0;
};

struct MonsterAI {
  int id = 0;
  int type = 0;
  float standbyTime1 = 0;
  float readyAttackTime = 0;
  int attackTimes = 0;
  float attackIntervalTime = 0;
  float standbyTime2 = 0;
  float standbyTime3 = 0;
  int kind = 0;
  int min = 0;
  int max = 0;
};

// A character the player can own (not the player character itself).
struct Player {
  int id = 0;
  std::string resources;  // model template name
  int shopTag = 0;
  int shopTagSort = 0;
  float shopScale = 0;
};

struct Scenes {
  int id = 0;
  std::string resources;        // scene-segment template name
  std::string pointPrefabName;  // template of its running and fighting points
};

struct Supply {
  int id = 0;
  int type = 0;     // 1 gun, 2 health, 3 helmet or armour, 4 coins
  int content = 0;  // gun id, health percent or protection piece
  int HP1 = 0;      // offer weights by the player's health band
  int HP2 = 0;
  int HP3 = 0;
  int HP4 = 0;
  int HP5 = 0;
};

struct UnlockChest {
  int unlockChest = 0;  // chest-opening number
  int reward = 0;       // role or gun id given
};

struct UnlockLevel {
  int level = 0;
  int reward = 0;  // role or gun id given on reaching the level
};

struct UnlockVideo {
  int level = 0;
  int reward = 0;  // role or gun id offered for a video; 0 = none
};

struct Wave {
  int id = 0;
  int sceneId = 0;  // Scenes row of the segment
  std::string wavePrefabName;
  int remainingEnemy = 0;  // enemies that may live on when the next wave shares the segment
};

}  // namespace _Scripts::CsvData
