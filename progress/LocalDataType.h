#pragma once
// The keys of saved progress. The stored key is the member's name spelled exactly as the
// member ("Money"); per-item keys append the item id in plain decimal ("GunFlag101").

#include <string>
#include <string_view>

enum class LocalDataType : int {
  Music = 0,           // not used
  Sound = 1,           // bool, absent reads true
  Vibrating = 2,       // bool, absent reads true
  Rate = 3,            // 1 once the rating prompt has been offered
  IsFirst = 4,         // 0 = first run; set to 1 by first-run seeding
  Exp = 5,             // not used
  Money = 6,           // coins held
  RoleId = 7,          // equipped role
  GunId = 8,           // equipped base gun
  Level = 9,           // next level to play, from 1; written only on a win
  LevelStart = 10,     // not used
  CardNum = 11,        // keys held, 0 to 3
  CardShow = 12,       // chest-opening counter
  RoleFlag = 13,       // per role: 1 = owned
  GunFlag = 14,        // per gun: 1 = owned
  GunLevel = 15,       // per gun: upgrade level from 0
  SupplyGun = 16,      // last supply gun flagged as owned; nothing reads it
  SupplyGunFlag = 17,  // not used
};

// The member's name: the key under which its value is stored.
std::string_view ToString(LocalDataType type);

// The key of one item's entry: the member's name followed by the id ("RoleFlag3").
std::string ItemKey(LocalDataType type, int id);
