#pragma once
// Names of the animation states other parts of the game play. Some names repeat on
// purpose: DieInCar is the in-car idle, Run3RD and PlayerShotIdel are Run and Idel.

#include <string_view>

struct MyAnimName {
  static constexpr std::string_view Idel = "stand";
  static constexpr std::string_view Run = "run";
  static constexpr std::string_view FlyIdel = "shengjiang";
  static constexpr std::string_view Shot = "shooting";
  static constexpr std::string_view DownIdel = "hiding";
  static constexpr std::string_view Hit = "hit";
  static constexpr std::string_view ShotIdel = "shoot_stand";
  static constexpr std::string_view Birth = "birth";
  static constexpr std::string_view Throw = "touzhi";
  static constexpr std::string_view Idel3RD = "dun";
  static constexpr std::string_view Run3RD = "run";
  static constexpr std::string_view Die = "die";
  static constexpr std::string_view PlayerShotIdel = "stand";
  static constexpr std::string_view PlayerShotInCar = "shooting_che";
  static constexpr std::string_view IdelPose = "idlepose";
  static constexpr std::string_view IdelInCar = "stand_che";
  static constexpr std::string_view Win = "win01";
  static constexpr std::string_view UIIdel1 = "UIidle01";
  static constexpr std::string_view UIIdel2 = "UIidle02";
  static constexpr std::string_view Start = "chuchang";
  static constexpr std::string_view DieInCar = "stand_che";
};
