#pragma once
// The supplies offered at the start of each segment and the player's four gun slots. It
// draws three offers from the supply table by weights that follow the player's health, with
// at most as many guns as there are free slots (two at most) and never two base guns; it
// applies each pick (a supply gun with limited bullets, health, a helmet or armour, coins);
// it recharges a spent supply gun once its cooling time has run; and it holds the level
// paused while the offer is open (SupplyManagerHooks says how the dialog drives it).
//
// Sections: slots, picks, recharge and the pause (SupplyManager.cpp) · drawing the offer
// (SupplyManagerOffer.cpp)

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "tables/CsvRecords.h"

namespace engine {
class Random;
}

// One candidate of an offer: a supply row, or a gun group standing for several rows.
struct SupplyNode {
  int id = 0;       // the Supply row
  int type = 0;     // its supply type
  int content = 0;  // its gun, percent or piece
  int prop = 0;     // its weight
};

class SupplyManager : public engine::Component {
 public:
  using Supply = _Scripts::CsvData::Supply;
  static constexpr int gunLen = 4;
  static constexpr int kOfferSize = 3;
  static constexpr int kNoSupply = -1;  // an offer place left empty
  static constexpr float kHideCrateDelay = 0.5f;

  const char* TypeName() const override { return "SupplyManager"; }
  // After the spawner: recharging comes last among the level managers.
  int ExecutionOrder() const override { return -10; }
  void Update() override;  // recharges empty supply guns

  // --- slots ---
  std::array<int, gunLen> gunArry{0, -1, -1, -1};  // slot 0 the base gun, 1 to 3 supply picks; -1 empty
  std::array<int, gunLen> bulletNum{};             // bullets left per slot (supply guns)
  std::array<float, gunLen> gunTime{};             // recharge time left of an empty supply gun
  int nowNum = 1;                                  // the next slot a picked gun fills

  // --- the current offer ---
  std::array<int, kOfferSize> ans{kNoSupply, kNoSupply, kNoSupply};  // Supply ids; kNoSupply = nothing there
  std::vector<SupplyNode> hash;                                      // the candidate pool, in the order added
  std::vector<SupplyNode> baseGunHash;                               // base guns behind their group entry
  std::vector<SupplyNode> levelGunHash;                              // supply guns behind theirs
  bool isOnePos = false;
  bool isTwoPos = false;
  bool isNoPos = false;
  bool isBaseGun = false;
  bool isLevelGun = false;

  // Resets the slots for a new level: the saved gun in slot 0, the rest empty.
  void Init();

  // The three supplies to offer now, drawn from the shipped table at the player's health.
  std::array<int, kOfferSize> GetSupply();
  // The same from the rows given, in their order, at health x percent. When the candidates
  // run out before three are drawn, the place gets a coin row of the rows given, and is left
  // empty (kNoSupply) only when there is none.
  std::array<int, kOfferSize> GetSupply(const std::vector<const Supply*>& rows, float x);
  // A row's weight at health x percent; with isSp the sum of it over every gun row of
  // `rows` that is a base gun exactly when this row's gun is.
  static int GetProp(const Supply& supply, bool isSp, const std::vector<const Supply*>& rows, float x);
  // The player's health in percent of the level's maximum (100 without a player).
  static float HealthPercentNow();

  // Applies one pick; the coins given (0 for other kinds). Unknown ids give nothing.
  int Selet(const Supply* supply);
  int Selet(int supplyId);

  // The coins of a coin supply for a draw r in 0 … 99 with `money` coins saved: mostly 100
  // while savings are small (up to 500), mostly 50 above that.
  static int CoinAmount(int r, int money);
  static int GetBulletNum(int gunId);
  bool CanAddGun(int gunId) const;

  // --- the pause while the offer is open ---
  // The player has reached the crate: the level waits while the dialog shows the offer.
  void OpenSupply();
  // The dialog has closed: the fight goes on, the crate goes away half a second later, a
  // held-back boss wave starts and the player's health bar shows again.
  void CloseSupply();
  bool IsSupplyOpen() const { return isSupplyOpen_; }

 private:
  static int PickIndex(const std::vector<SupplyNode>& nodes, engine::Random& random);
  void BuildPool(const std::vector<const Supply*>& rows, float x);
  void RemoveType(int type);
  void RemoveGuns(bool baseOnly);
  void HideCrate();

  bool isSupplyOpen_ = false;
  std::vector<const Supply*> offerRows_;  // the shipped table's rows, gathered for each offer
};
