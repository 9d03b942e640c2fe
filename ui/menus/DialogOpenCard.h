#pragma once
// The key chest: with three keys held after a win, the player opens three of nine face-down
// cards; a video grants three more openings, twice at most. The prizes are dealt in a
// prepared order (25, 50, 50, 50, 100 … coins, the grand prize swapped in at a position
// chosen by how many card dialogs came before), so the n-th opening gets the n-th prize
// whichever card is tapped. Each opening spends a key and saves its prize at once.

#include <array>
#include <string>
#include <vector>

#include "ui/UIDialog.h"

namespace engine {
class FieldReader;
class GameObject;
class Random;
class Transform;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine
class CardItem;

class DialogOpenCard : public UIDialog {
 public:
  static constexpr int kCards = 9;
  static constexpr int kPerVideo = 3;      // openings per key set and per video
  static constexpr int kGrandCoins = 250;  // the grand prize when no item is left to win
  static constexpr float kContinueDelay = 3;
  static constexpr std::array<int, kCards> kCoinOrder{25, 50, 50, 50, 100, 100, 100, 100, 100};

  struct Prize {
    int type = 0;         // 0 coins, 1 character or gun
    int id = 0;           // coins, or the id
    int moneyBefore = 0;  // saved coins before this prize
  };

  const char* TypeName() const override { return "DialogOpenCard"; }
  static void ReadFields(DialogOpenCard& d, engine::FieldReader& reader);
  void Update() override;

  engine::ui::RichText* labelMoney = nullptr;
  engine::ui::Image* spriteMoney = nullptr;
  engine::Transform* cardRoot = nullptr;
  engine::Transform* cardTsRoot = nullptr;
  engine::GameObject *buttonAd = nullptr, *buttonNoAd = nullptr, *buttonContinue = nullptr,
                     *buttonFinalContinue = nullptr;
  engine::GameObject* chooseObj = nullptr;
  std::vector<engine::GameObject*> cardArry;  // key icons: openings left
  engine::ui::Image* roleImage = nullptr;     // grand-prize preview
  engine::ui::Image* gunImage = nullptr;
  engine::GameObject* coinObj = nullptr;

  std::array<int, kCards> rewardType{};
  std::array<int, kCards> rewardNum{};
  int showNum = 0;
  int showAllNum = kPerVideo;
  std::array<CardItem*, kCards> itemArry{};
  std::array<engine::Transform*, kCards> tsArry{};
  int cardShowNow = 1;
  int grandIndex = 0;  // where the shuffle left the grand prize (it never moves it)
  float adTime = 0;
  bool isClose = false;

  void Set();
  bool CanShow() const { return !isClose && showNum < showAllNum; }
  // Hands out (and saves) the next prize of the order for the card in cell `index`.
  Prize CardShow(int index);
  // A second after its tap: the card's coins fly into the counter, or its item is shown.
  void ShowPrize(const CardItem& card);
  void AdAction();
  void AdDone();
  void CloseAction() override;

  // Where the grand prize goes in the order for the `cardShow`-th card dialog.
  static int GrandPrizePosition(int cardShow, engine::Random& random);
  // Prizes in opening order: the coin order with the grand prize at `k`, shuffled 20 times
  // by swaps that leave `k` alone.
  static void Deal(std::array<int, kCards>& type, std::array<int, kCards>& num, int k, engine::Random& random);

 private:
  void SetGrandPrize();
  void CreateCards();
  void UpdateDown();
  void RefreshVideoButton();
  void ShowContinue();
  const std::string& VideoValue() const;
  std::array<int, kCards> moneyBefore_{};
};
