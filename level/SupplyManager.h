#pragma once
// The supplies offered at the start of each segment and the supply guns' slots.
// So far only the slots exist (the player spends and the level set-up resets them); the
// offers and the recharge of empty supply guns come with the supply drops themselves.

#include <array>

#include "engine/core/Component.h"

class SupplyManager : public engine::Component {
 public:
  const char* TypeName() const override { return "SupplyManager"; }
  // After the spawner: recharging comes last among the level managers.
  int ExecutionOrder() const override { return -10; }

  static constexpr int gunLen = 4;
  std::array<int, gunLen> gunArry{0, -1, -1, -1};  // slot 0 the base gun, 1 to 3 supply picks; -1 empty
  std::array<int, gunLen> bulletNum{};             // bullets left per slot (supply guns)
  std::array<float, gunLen> gunTime{};             // recharge time left of an empty supply gun

  // Resets the slots for a new level: the saved gun in slot 0, the rest empty.
  void Init();
};
