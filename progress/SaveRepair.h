#pragma once
// Start-up check of saved progress for values no play could have written (a Level of 0, an
// equipped gun the tables do not know, a number stored as text). Each such value is put back
// to its default with one log line naming the key and the old value; every other key is kept,
// so a damaged value never locks the player out of the game.
//
// The rules come from the tables (which ids are roles and guns), so progress does not depend
// on them; the game manager builds the rules once the tables are loaded.

#include <functional>
#include <vector>

class SaveRepair {
 public:
  // The highest level a save may hold: far beyond any real play, and low enough that the
  // win's "level + 1" and the level rules never overflow.
  static constexpr int kMaxLevel = 100000000;

  struct Rules {
    std::vector<int> roleIds;                  // every role of the tables
    std::vector<int> gunIds;                   // every gun of the tables
    std::function<bool(int)> isEquippableGun;  // may be the equipped base gun
    std::function<int(int)> maxGunLevel;       // upgrade steps of a gun; empty: unchecked
    int defaultRole = 1;                       // what first-run seeding equips
    int defaultGun = 0;                        // 0: none known; the key is removed
  };

  // Repairs what the rules call bad; returns how many keys were repaired.
  static int Run(const Rules& rules);
};
