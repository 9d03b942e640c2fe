#pragma once
// Every short sound and loop the game plays by id. The audio manager's scene object pairs
// each id with the source that plays it.

#include <string_view>

enum class SoundIds : int {
  Bgm_menu = 0,             // menu music (starts only when not already playing)
  Bgm_game = 1,             // not played
  Ui_button = 2,            // every dialog and menu button
  Ui_buy = 3,               // random role unlock
  Ui_upgrade = 4,           // gun upgrade
  Game_win = 5,             // level won
  Game_lose = 6,            // level lost
  Ui_gold = 7,              // coin display
  Ui_number = 8,            // counting numbers
  Game_walk = 9,            // footsteps from the run clips' events
  Ui_supplybox = 10,        // supply dialog opens
  Ui_supply = 11,           // not played
  Game_gunhit = 12,         // player bullets hitting
  Game_bomb = 13,           // explosions of grenades, rockets, barrels, walls
  Game_carbomb = 14,        // vehicle destroyed
  Game_copterbomb = 15,     // armed helicopter destroyed
  Game_copter = 16,         // helicopter loop
  Game_copterwithgun = 17,  // armed-helicopter loop
  Ui_supply1 = 18,          // supply chosen
  Ui_openbox = 19,          // card or reward box opened
  Game_HeadShot = 20,       // enemy killed by a head shot
  Game_bombsp = 21,         // special bullet blast
};

inline constexpr int kSoundIdsCount = 22;

// The member's name ("Game_bomb"); "" for values outside the enumeration.
std::string_view SoundIdsName(SoundIds id);
