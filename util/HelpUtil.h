#pragma once
// The game's id-range rules, a few tuning constants several systems share, and small helpers
// for names, randomness and the scene graph.
//
// Two rules read the data tables (a monster's AI family, a gun's type). The tables build on
// the saved progress, which builds on these rules, so the tables are reached through lookups
// installed once they are loaded (SetMonsterAITypeLookup, SetGunTypeLookup); until then every
// id reads as type 0.

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/DeviceInfo.h"
#include "engine/math/Math.h"

class HelpUtil {
 public:
  // --- constants ---
  // On this platform rewarded videos count as available and watched at once.
  static constexpr engine::RuntimePlatform TestPlatform = engine::RuntimePlatform::DesktopEditor;
  static constexpr int jeepMonsterIndex = 501;  // the jeep enemy
  static constexpr int jeepIndex = 901;         // first jeep gun
  static constexpr int Boss1ManIndex = 141;
  static constexpr int Boss0ManIndex = 441;
  static constexpr int Boss0ManIndexNew = 1002;
  static constexpr int TutorEnemyIndex = 100;
  static constexpr int CarTypeIndex = 6;     // enemy type of cars
  static constexpr int CopterTypeIndex = 8;  // enemy type of helicopters
  static constexpr int coinNum = 250;        // coins of the reward dialog
  static constexpr int HitMax = 10;          // ray-hit buffer of projectiles
  static constexpr int addCoinNum = 250;     // coins for a shop video
  static constexpr int rolePrice = 500;      // price of a random role unlock
  static constexpr float shotGunAngle = 20;
  static constexpr float leaveTime = 0.2f;  // seconds before bosses and new-AI enemies leave
  static constexpr engine::Vector3 lookPoint{0, 1.5f, 0};
  static constexpr std::array<engine::Vector3, 3> deepDelta{
      engine::Vector3{0, 2.025f, -0.4f}, engine::Vector3{0, 1.36f, 0}, engine::Vector3{0, 0.765f, 0.34f}};

  // True when the running world's device is on TestPlatform (false without a world).
  static bool IsTestPlatform();

  // --- id rules (table ids) ---
  static bool IsRole(int id) { return id < 100; }
  static bool IsGun(int id) { return id >= 100; }
  static bool IsBaseGun(int id) { return id < 300; }  // 300 and above are supply guns
  static bool IsCommonAI(int id) { return MonsterAIType(id) == 1; }
  static bool IsNewAI(int id) { return MonsterAIType(id) == 2; }
  static bool IsSquareAI(int id) { return MonsterAIType(id) == 3; }
  static bool isBoss(int id) { return id == 1001 || id == 1101 || id == 1201; }
  // Only these enemies are swapped for their level-scaled row.
  static bool isChangeEnemy(int id) { return id != Boss1ManIndex && id != Boss0ManIndex && id <= 500; }
  // Hundreds digit 3: fire bullets (305, 1305; not 405).
  static bool IsFireBulletId(int id) { return (id / 100) % 10 == 3; }
  static bool isCanRate(int level) { return level == 3; }

  // --- other helpers ---
  // A uniform random int in [st, len) other than preIndex (-1: any), from the running
  // world's generator.
  static int GetRdNum(int len, int preIndex, int st);
  // True when dirB points to the right of dirA (y-up, seen from above).
  static bool isRight(const engine::Vector3& dirA, const engine::Vector3& dirB);
  // The digits of a name read as a number ("Scene12" -> 12); 0 when there are none.
  static int GetStrNum(std::string_view str);
  // Depth-first, pre-order search of parent and its descendants for childName; an object
  // that is inactive itself is neither matched nor searched below.
  static engine::GameObject* FindHideChildGameObject(engine::GameObject* parent, std::string_view childName);
  // Puts obj under ts at its origin, unrotated.
  static void SetParentRoot(engine::GameObject* obj, engine::Transform* ts);
  // Sets the layer of every descendant of t (t itself keeps its own).
  static void SetChildLayer(engine::Transform* t, int layer);
  // The shop idle clip of a role; type 0 the first of its pair, any other the second.
  static std::string GetRoleAnimName(int roleId, int type);
  // str followed by the two-digit clip number of the gun's type.
  static std::string GetAnimName(int gunId, std::string_view str);
  static std::string GetAnimNameSp(int gunId, std::string_view str);
  // On the two lowest quality tiers, gives the shared material of every mesh and skinned mesh
  // renderer under obj (hidden parts included) the plain shader of the quality settings.
  static void ChangeShader(engine::GameObject* obj);

  // --- lookups installed by the systems that own the data ---
  using TypeLookup = std::function<int(int id)>;
  static void SetMonsterAITypeLookup(TypeLookup lookup);  // monster id -> AIType
  static void SetGunTypeLookup(TypeLookup lookup);        // gun id -> type
  static int MonsterAIType(int id);
  static int GunType(int gunId);
};
