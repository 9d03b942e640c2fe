/*
 * Deals nine prizes into a fixed opening order and hands them out one by one as cards are tapped.
 * showNum counts the openings used and showAllNum those granted; nearly every decision compares
 * the two. Set deals and builds the grid, a tapped card calls CardShow, which saves the prize, and
 * about a second later calls ShowPrize, which only displays it. UpdateDown switches the lower part
 * between choosing and the video or continue buttons. AdDone raises showAllNum by three until it
 * reaches nine, which starts another round of choosing.
 */
#include "ui/menus/DialogOpenCard.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/ShellManager.h"
#include "ui/UIUtils.h"
#include "ui/menus/CardItem.h"
#include "ui/menus/DialogFlow.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {
constexpr int kShuffles = 20;
int Saved(LocalDataType t, int def) { return LocalDataManager::GetLocalData(t, def); }
}  // namespace

void DialogOpenCard::ReadFields(DialogOpenCard& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  if (r.Has("labelMoney")) r.Ref("labelMoney", d.labelMoney);
  if (r.Has("spriteMoney")) r.Ref("spriteMoney", d.spriteMoney);
  if (r.Has("cardRoot")) r.Ref("cardRoot", d.cardRoot);
  if (r.Has("cardTsRoot")) r.Ref("cardTsRoot", d.cardTsRoot);
  if (r.Has("buttonAd")) r.Ref("buttonAd", d.buttonAd);
  if (r.Has("buttonNoAd")) r.Ref("buttonNoAd", d.buttonNoAd);
  if (r.Has("buttonContinue")) r.Ref("buttonContinue", d.buttonContinue);
  if (r.Has("buttonFinalContinue")) r.Ref("buttonFinalContinue", d.buttonFinalContinue);
  if (r.Has("chooseObj")) r.Ref("chooseObj", d.chooseObj);
  if (r.Has("cardArry")) r.RefList("cardArry", d.cardArry);
  if (r.Has("roleImage")) r.Ref("roleImage", d.roleImage);
  if (r.Has("gunImage")) r.Ref("gunImage", d.gunImage);
  if (r.Has("coinObj")) r.Ref("coinObj", d.coinObj);
}

int DialogOpenCard::GrandPrizePosition(int cardShow, engine::Random& random) {
  // Positions count from 0: 1 is the second of the free openings, and 3 is the first opening that
  // a video pays for.
  if (cardShow == 1) return 1;
  if (cardShow == 2) return 3;
  // Out of 100 draws, 5 put the prize in the free openings, 5 in those of the first video and 90
  // in positions 6 to 8, which need both videos.
  const int c = random.Range(0, 100);
  if (c < 5) return random.Range(0, 3);
  if (c < 10) return random.Range(3, 6);
  return random.Range(6, 9);
}

void DialogOpenCard::Deal(std::array<int, kCards>& type, std::array<int, kCards>& num, int k, engine::Random& random) {
  // The grand prize arrives in the last slot and trades places with the prize at k: for k = 1 the
  // 50 coins there move to slot 8.
  std::swap(type[static_cast<size_t>(k)], type[kCards - 1]);
  std::swap(num[static_cast<size_t>(k)], num[kCards - 1]);
  for (int i = 0; i < kShuffles; ++i) {
    const int a = random.Range(0, kCards);
    const int b = random.Range(0, kCards);
    // A draw that touches k is dropped but still counts as one of the 20 rounds, so fewer swaps
    // may happen.
    if (a == k || b == k) continue;
    // Type and amount are swapped with the same pair of indices, since slot n of both arrays
    // describes one prize.
    std::swap(type[static_cast<size_t>(a)], type[static_cast<size_t>(b)]);
    std::swap(num[static_cast<size_t>(a)], num[static_cast<size_t>(b)]);
  }
}

void DialogOpenCard::Set() {
  showAllNum = kPerVideo;
  showNum = 0;
  if (labelMoney) labelMoney->SetText(std::to_string(Saved(LocalDataType::Money, 0)));
  rewardType.fill(0);
  rewardNum = kCoinOrder;
  // The order matters: this overwrites the last slot of the coin order just filled in, and it
  // loads cardShowNow, which the position below depends on. The cards are created only after the
  // deal.
  SetGrandPrize();
  grandIndex = GrandPrizePosition(cardShowNow, world().random());
  Deal(rewardType, rewardNum, grandIndex, world().random());
  CreateCards();
  UpdateDown();
}

void DialogOpenCard::SetGrandPrize() {
  // The saved number grows only at a dialog's first opening, so a dialog left without a tap offers
  // the same chest again.
  cardShowNow = Saved(LocalDataType::CardShow, 1);
  const int prize = CsvUtils::GetIndexByChest(cardShowNow);
  // An item counts only if the table names one (not -1) and the player does not own it yet;
  // otherwise the grand prize is 250 coins.
  const bool item = prize != -1 && !LocalDataManager::IsHaveRoleOrGun(prize);
  DialogFlow::SetActive(coinObj, !item);
  if (!item) {
    rewardType[kCards - 1] = 0;
    rewardNum[kCards - 1] = kGrandCoins;
    if (roleImage) roleImage->gameObject().SetActive(false);
    if (gunImage) gunImage->gameObject().SetActive(false);
    return;
  }
  rewardType[kCards - 1] = 1;
  rewardNum[kCards - 1] = prize;
  const bool gun = HelpUtil::IsGun(prize);
  if (gunImage) {
    gunImage->gameObject().SetActive(gun);
    if (gun) gunImage->SetSpriteName("gun" + std::to_string(prize) + "_s");
  }
  if (roleImage) {
    roleImage->gameObject().SetActive(!gun);
    if (!gun) roleImage->SetSpriteName("shop_icon_ren" + std::to_string(prize));
  }
}

void DialogOpenCard::CreateCards() {
  // A missing prefab or root leaves null entries in itemArry or tsArry, so code that reads these
  // arrays must check each one.
  auto& resources = world().Service<engine::Resources>();
  engine::GameObject* card =
      resources.Exists("UI/Item/cardItem") ? engine::Resources::Load("UI/Item/cardItem") : nullptr;
  engine::GameObject* anchor = resources.Exists("UI/Item/cardTs") ? engine::Resources::Load("UI/Item/cardTs") : nullptr;
  for (int i = 0; i < kCards; ++i) {
    // Three columns and three rows around the centre: cell 5 is column 2, row 1, so it lands at
    // (160, 0), and cell 0 at (-160, -180).
    const engine::Vector3 at{160.0f * static_cast<float>(i % 3) - 160, 180.0f * static_cast<float>(i / 3) - 180, 0};
    const auto place = [&at](engine::GameObject& o) {
      o.transform().SetLocalScale({1, 1, 1});
      o.transform().SetLocalPosition(at);
    };
    if (card && cardRoot) {
      if (engine::GameObject* c = engine::Instantiate(*card, cardRoot)) {
        place(*c);
        if (auto* item = c->GetComponent<CardItem>()) {
          item->dialog = this;
          item->Set(rewardType[static_cast<size_t>(i)], rewardNum[static_cast<size_t>(i)], i);
          itemArry[static_cast<size_t>(i)] = item;
        }
      }
    }
    if (anchor && cardTsRoot) {
      if (engine::GameObject* a = engine::Instantiate(*anchor, cardTsRoot)) {
        place(*a);
        // The anchors share the cards' grid spots under their own root; ShowPrize starts the coins
        // from them.
        tsArry[static_cast<size_t>(i)] = &a->transform();
      }
    }
  }
}

DialogOpenCard::Prize DialogOpenCard::CardShow(int index) {
  // Taken before the count goes up, so the first opening gets slot 0. The caller must have checked
  // CanShow: it keeps this below showAllNum, which stops at 9.
  const size_t n = static_cast<size_t>(showNum);
  Prize prize{rewardType[n], rewardNum[n], Saved(LocalDataType::Money, 0)};
  // Only the first opening moves the saved chest number on; cardShowNow itself stays the same
  // while this dialog lasts.
  if (showNum == 0) LocalDataManager::SetLocalData(LocalDataType::CardShow, cardShowNow + 1);
  ++showNum;
  const int keys = Saved(LocalDataType::CardNum, 0);
  if (keys > 0) LocalDataManager::SetLocalData(LocalDataType::CardNum, keys - 1);
  // The prize is kept the moment the card is chosen; the animation only shows it.
  if (prize.type == 1)
    LocalDataManager::SetRoleOrGun(prize.id, true);
  else
    LocalDataManager::SetLocalData(LocalDataType::Money, prize.moneyBefore + prize.id);
  // Kept per cell because a second card can be tapped before the first is revealed. With 100 coins
  // and prizes of 25 and 50, the first counts up from 100 and the second from 125.
  if (index >= 0 && index < kCards) moneyBefore_[static_cast<size_t>(index)] = prize.moneyBefore;
  UpdateDown();
  return prize;
}

void DialogOpenCard::ShowPrize(const CardItem& card) {
  // A reveal that comes after closing shows nothing, and no prize is lost, since CardShow has
  // already saved it.
  if (isClose) return;
  ShellManager* shell = ShellManager::Instance;
  if (card._type == 1) {
    if (shell) shell->ShowDialogRewardGet(3, card._id);
    return;
  }
  const size_t i = static_cast<size_t>(card._index);
  // Falls back to the card's own position when its cell has no anchor.
  engine::Transform* from = i < tsArry.size() && tsArry[i] ? tsArry[i] : &card.transform();
  if (shell && shell->utils) shell->utils->ShowCoin(*from, moneyBefore_[i], card._id, labelMoney, spriteMoney, true);
}

const std::string& DialogOpenCard::VideoValue() const {
  // While only the three free openings are granted, the first video is meant; after that, the
  // second.
  return showAllNum == kPerVideo ? FlurryEvent::VideoAds2_0 : FlurryEvent::VideoAds2_1;
}

void DialogOpenCard::UpdateDown() {
  const int left = showAllNum - showNum;
  if (left > 0) {
    DialogFlow::SetActive(chooseObj, true);
    for (engine::GameObject* b : {buttonAd, buttonNoAd, buttonContinue, buttonFinalContinue})
      DialogFlow::SetActive(b, false);
    // The icons show openings left in this dialog rather than the saved keys: with 2 left, icons 0
    // and 1 are on.
    for (size_t i = 0; i < cardArry.size(); ++i) DialogFlow::SetActive(cardArry[i], static_cast<int>(i) < left);
    return;
  }
  DialogFlow::SetActive(chooseObj, false);
  if (showAllNum < kCards) Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdButtonShow, VideoValue());
  // With all nine openings used and a video ready, the final button appears at once; otherwise the
  // button for continuing comes after the delay below.
  if (showAllNum >= kCards && DialogFlow::VideoReady()) {
    for (engine::GameObject* b : {buttonAd, buttonNoAd, buttonContinue}) DialogFlow::SetActive(b, false);
    DialogFlow::SetActive(buttonFinalContinue, true);
    return;
  }
  RefreshVideoButton();
  adTime = 0;
  // This part runs again each time a set of openings is used up, so a timer still pending from the
  // earlier set is dropped and the full delay starts over.
  CancelInvoke(&DialogOpenCard::ShowContinue);
  Invoke(&DialogOpenCard::ShowContinue, kContinueDelay);
}

void DialogOpenCard::RefreshVideoButton() {
  // After the second video no further one is offered: the no-video look at most.
  const bool ready = showAllNum < kCards && DialogFlow::VideoReady();
  DialogFlow::SetActive(buttonAd, ready);
  DialogFlow::SetActive(buttonNoAd, !ready);
}

void DialogOpenCard::ShowContinue() {
  // A video may have granted new openings while the timer ran; chooseObj is then active and the
  // button stays hidden.
  if (chooseObj && !chooseObj->activeSelf()) DialogFlow::SetActive(buttonContinue, true);
}

void DialogOpenCard::Update() {
  // Polling makes sense only when every granted opening is used and another video can still be
  // earned.
  if (isClose || showNum < showAllNum || showAllNum >= kCards) return;
  if (buttonContinue && buttonContinue->activeSelf() && !(buttonAd && buttonAd->activeSelf()) &&
      !(buttonNoAd && buttonNoAd->activeSelf()))
    return;  // the video was turned down: nothing left to refresh
  adTime += world().time().deltaTime;
  if (adTime < DialogFlow::kPollTime) return;
  adTime = 0;
  RefreshVideoButton();
}

void DialogOpenCard::AdAction() {
  if (isClose || showNum < showAllNum || showAllNum >= kCards) return;
  DialogFlow::Click();
  if (HelpUtil::IsTestPlatform()) {
    AdDone();
    return;
  }
  if (Platform::IsVideoAdsReady()) {
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, VideoValue());
    Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
    // The callback may run after this dialog is gone, so it keeps the object's id and looks it up
    // again instead of holding a pointer to the dialog.
    engine::World* w = &world();
    const engine::ObjectId self = gameObject().id();
    Platform::ShowVideoAds([w, self] {
      if (engine::GameObject* o = w->FindObject(self))
        if (auto* d = o->GetComponent<DialogOpenCard>()) d->AdDone();
    });
    return;
  }
  // With no video ready, the tap counts as turning the offer down: both looks go, continue
  // appears, and Update stops refreshing from then on.
  DialogFlow::SetActive(buttonAd, false);
  DialogFlow::SetActive(buttonNoAd, false);
  DialogFlow::SetActive(buttonContinue, true);
}

void DialogOpenCard::AdDone() {
  // A late or second video callback must not add openings twice.
  if (isClose || showNum < showAllNum || showAllNum >= kCards) return;
  DialogFlow::SetActive(buttonAd, false);
  DialogFlow::SetActive(buttonNoAd, false);
  DialogFlow::SetActive(buttonContinue, true);
  // Logged before showAllNum grows, because VideoValue tells the two videos apart by that number.
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, VideoValue());
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
  showAllNum += kPerVideo;
  // One key for each new opening, as CardShow spends one per card.
  LocalDataManager::SetLocalData(LocalDataType::CardNum, kPerVideo);
  UpdateDown();
}

void DialogOpenCard::CloseAction() {
  if (isClose) return;
  DialogFlow::Click();
  // Set before the transition starts, so that taps, polling and late video callbacks are refused
  // while the screen is being covered.
  isClose = true;
  // The cards vanish right away, while the dialog itself closes only when the transition runs the
  // action below.
  for (CardItem* c : itemArry)
    if (c) c->gameObject().SetActive(false);
  DialogFlow::CloseToMenu([this] {
    if (ShellManager* s = ShellManager::Instance) s->SetActiveMenu(E_MenuType::StartMenu);
    Close();
  });
}
