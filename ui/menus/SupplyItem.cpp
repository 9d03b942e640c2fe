/*
 * Fills one supply card from its table row and carries a pick from the tap to the end of its
 * animation. Selet sends the tap either straight to SelectAction or through a video, whose AdDone
 * leads to the same SelectAction. That starts one of three coroutines by type; each tells the
 * dialog, has SupplyManager::Selet give the supply and ends in Finish. dialog->IsStart is the gate
 * they share: it must be true for a pick to begin, and the pick clears it.
 */
#include "ui/menus/SupplyItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "fx/FxMananger.h"
#include "fx/MyHelmet.h"
#include "host/FlurryEvent.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "level/SupplyManager.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/DialogSupply.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {
constexpr float kPunch = 0.5f;
// Counted from the start of the gun's move, so it should stay longer than downTime (0.3 s by
// default) for the gun to reach its slot before it is given.
constexpr float kGunSettle = 0.6f;
constexpr float kCoinShow = 1.0f;
constexpr float kCoinHold = 0.7f;
const engine::Vector3 kDropTo{0, -300, 0};
SupplyManager* Supplies() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->supplyManager : nullptr;
}
}  // namespace

void SupplyItem::ReadFields(SupplyItem& s, engine::FieldReader& r) {
  r.Read("_id", s._id);
  if (r.Has("label")) r.Ref("label", s.label);
  if (r.Has("caption")) r.Ref("caption", s.caption);
  if (r.Has("button")) r.Ref("button", s.button);
  if (r.Has("gunImg")) r.Ref("gunImg", s.gunImg);
  if (r.Has("hpArry")) r.RefList("hpArry", s.hpArry);
  if (r.Has("defArry")) r.RefList("defArry", s.defArry);
  if (r.Has("coinObj")) r.Ref("coinObj", s.coinObj);
  if (r.Has("labelBullet")) r.Ref("labelBullet", s.labelBullet);
  if (r.Has("bgImage")) r.Ref("bgImage", s.bgImage);
  r.Read("bg", s.bg);
  if (r.Has("coinArry")) r.RefList("coinArry", s.coinArry);
  if (r.Has("infBulletObj")) r.Ref("infBulletObj", s.infBulletObj);
  r.Read("punchTime", s.punchTime);
  r.Read("downTime", s.downTime);
}

void SupplyItem::MakeRoom() {
  if (!bgImage || bg.empty()) return;
  const auto longest = std::max_element(bg.begin(), bg.end(),
                                        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
  // Once the name has the room, later calls stop here.
  if (longest->size() <= bgImage->spriteName().capacity()) return;
  // This must be a copy, because the next call overwrites the image's own name.
  const std::string shown = bgImage->spriteName();
  bgImage->SetSpriteName(*longest);
  bgImage->SetSpriteName(shown);  // the same name as before, in the larger room
}

// An unknown row leaves type and content at 0, which falls into the default case and is shown as
// coins.
void SupplyItem::Set(int id, int supply) {
  _id = id;
  supplyId = supply;
  const auto* data = CsvUtils::GetSupply(supply);
  type = data ? data->type : 0;
  content = data ? data->content : 0;
  if (label) label->SetText(std::to_string(type) + " " + std::to_string(content));
  const auto plate = [this](size_t i) {
    if (bgImage && i < bg.size()) bgImage->SetSpriteName(bg[i]);
  };
  // Shows entry i and hides the rest; an index past the end hides them all.
  const auto show = [](std::vector<engine::GameObject*>& list, size_t i) {
    for (size_t k = 0; k < list.size(); ++k) DialogFlow::SetActive(list[k], k == i);
  };
  const auto say = [this](const std::string& t) {
    if (caption) caption->SetText(t);
  };
  switch (type) {
    case Gun: {
      say("");  // the bullets say it
      const bool base = HelpUtil::IsBaseGun(content);
      // A base gun shows the infinite-bullets object in place of a bullet count.
      DialogFlow::SetActive(infBulletObj, base);
      if (labelBullet) {
        labelBullet->gameObject().SetActive(!base);
        if (!base) labelBullet->SetText(std::to_string(SupplyManager::GetBulletNum(content)) + "<sprite=1>");
      }
      if (gunImg) {
        gunImg->SetSpriteName("gun" + std::to_string(content) + "_s");
        gunImg->gameObject().SetActive(true);
      }
      plate(0);
      break;
    }
    case Health:
      // 25 picks the small pack, 50 the middle one and any other amount the large one.
      show(hpArry, content == 25 ? 0 : content == 50 ? 1 : 2);
      say("+" + std::to_string(content) + "% HP");
      plate(1);
      break;
    case Protection:
      // content counts from 1 while the list counts from 0: 1 shows the helmet, 2 the armour. The
      // guard keeps 0 from turning into a huge index when cast to size_t.
      if (content >= 1) show(defArry, static_cast<size_t>(content - 1));
      say(content == 1 ? "HELMET" : "ARMOUR");
      plate(content == 1 ? 2 : 3);
      break;
    default:
      DialogFlow::SetActive(coinObj, true);
      say("COINS");
      plate(4);
      break;
  }
}

void SupplyItem::Selet() {
  if (!dialog || !dialog->IsStart) return;
  if (dialog->selectNum == 0)
    SelectAction();
  else
    AdAction();
}

void SupplyItem::SelectAction() {
  if (!dialog || !dialog->IsStart) return;
  Platform::FlurryLogEventMap(FlurryTitle::Supply, FlurryEvent::Supply_Select, "id:" + std::to_string(supplyId));
  // Cleared before the coroutine starts, so a tap on any card of this dialog during the animation
  // returns at the check above.
  dialog->IsStart = false;
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_supply1);
  switch (type) {
    case Gun:
      StartCoroutine(PickGun());
      break;
    case Health:
    case Protection:
      StartCoroutine(PickDrop());
      break;
    default:
      StartCoroutine(PickCoins());
      break;
  }
}

void SupplyItem::Punch() { engine::Tweens::PunchScale(transform(), engine::Vector3{kPunch}, punchTime, 1, 1); }

// With the default times the gun is given 0.9 s after the tap: 0.3 s of punch, then 0.6 s in which
// it flies to its slot.
engine::Routine SupplyItem::PickGun() {
  Punch();
  co_await engine::WaitForSeconds(punchTime);
  SupplyManager* supply = Supplies();
  // The slot is looked up before Selet gives the gun, while nowNum still has its value from before
  // the pick; without a SupplyManager slot 1 is used.
  if (engine::Transform* slot = dialog->HudSlot(supply ? supply->nowNum : 1))
    engine::Tweens::Move(transform(), slot->position(), downTime);
  dialog->ShowSupplyAnim(_id);
  co_await engine::WaitForSeconds(kGunSettle);
  dialog->Select(_id);
  if (supply) supply->Selet(supplyId);
  Finish();
}

engine::Routine SupplyItem::PickDrop() {
  Punch();
  co_await engine::WaitForSeconds(punchTime);
  engine::Tweens::LocalMove(transform(), kDropTo, downTime);
  co_await engine::WaitForSeconds(downTime);
  dialog->Select(_id);
  // The supply is given before the effects, the helmet and the health bar below, since those read
  // the player's state as the pick has left it.
  if (SupplyManager* supply = Supplies()) supply->Selet(supplyId);
  GameManager* gm = GameManager::Instance;
  Player* player = gm ? gm->player : nullptr;
  engine::GameObject* model = player ? player->modelObj : nullptr;
  if (gm && gm->fxManager && model) {
    const engine::Vector3 at = model->transform().position();
    const engine::Quaternion rot = model->transform().rotation();
    if (type == Health)
      gm->fxManager->ShowHp(at, rot, content);
    else
      gm->fxManager->ShowHelmet(at, rot);
  }
  if (type == Protection && gm && player) {
    // The shell now worn goes on the head; the other one comes off.
    const int worn = player->helmetIndex;
    // Index i is compared with the player's helmetIndex, so a value other than 0 or 1 hides both
    // shells.
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* obj = gm->helmetObj[static_cast<size_t>(i)];
      MyHelmet* helmet = obj ? obj->GetComponent<MyHelmet>() : nullptr;
      if (!helmet) continue;
      if (i == worn) {
        helmet->Show();
        obj->SetActive(true);
      } else {
        helmet->HideObj();
      }
    }
  }
  if (player) player->ShowHpProgress();
  Finish();
}

engine::Routine SupplyItem::PickCoins() {
  dialog->Select(_id);
  GameManager* gm = GameManager::Instance;
  // Read before Selet pays out, so ShowCoin gets the old total and the amount to add to it.
  const int before = gm ? gm->moneyNum : 0;
  SupplyManager* supply = Supplies();
  const int coins = supply ? supply->Selet(supplyId) : 0;
  if (coins > 0) dialog->ShowCoin(_id, before, coins);
  // 100 or more shows pile 2, 75 to 99 pile 1 and 1 to 74 pile 0, so 80 coins show pile 1. With no
  // coins given, -1 leaves coinObj as it is.
  const int pile = coins >= 100 ? 2 : coins >= 75 ? 1 : coins > 0 ? 0 : -1;
  if (pile >= 0) {
    DialogFlow::SetActive(coinObj, false);
    for (size_t k = 0; k < coinArry.size(); ++k) DialogFlow::SetActive(coinArry[k], static_cast<int>(k) == pile);
  }
  co_await engine::WaitForSeconds(kCoinShow);
  dialog->ShowSupplyAnim(_id);
  co_await engine::WaitForSeconds(kCoinHold);
  Finish();
}

// The card is hidden before the dialog hears of it; AdDone also reads that hidden state to turn
// down a late video.
void SupplyItem::Finish() {
  gameObject().SetActive(false);
  if (dialog) dialog->ItemDone();
}

void SupplyItem::AdAction() {
  if (!dialog) return;
  // The test platform gets the supply without a video, through the same AdDone.
  if (HelpUtil::IsTestPlatform()) {
    AdDone();
    return;
  }
  if (!Platform::IsVideoAdsReady()) {
    Platform::ToastLong("NO INTERNET CONNECTION");
    return;
  }
  // The second pick of an offer has its own event value and later ones share the other. Each video
  // is also logged under VideoSum, here and again on success.
  const std::string& value = dialog->selectNum == 1 ? FlurryEvent::VideoAds7_0 : FlurryEvent::VideoAds7_1;
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, value);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdShow, FlurryEvent::VideoSum);
  // The callback may come after the dialog has gone: it finds the item again by its id.
  engine::World* w = &world();
  const engine::ObjectId self = gameObject().id();
  // Only the world pointer and the id are captured, so the World has to outlive a pending video.
  Platform::ShowVideoAds([w, self] {
    if (engine::GameObject* o = w->FindObject(self))
      if (auto* item = o->GetComponent<SupplyItem>()) item->AdDone();
  });
}

void SupplyItem::AdDone() {
  // Checked again because things may have changed during the video: another pick may be animating,
  // or this card may already be finished. In those cases neither the success events nor the supply
  // follow.
  if (!dialog || !dialog->IsStart || !gameObject().activeSelf()) return;
  const std::string& value = dialog->selectNum == 1 ? FlurryEvent::VideoAds7_0 : FlurryEvent::VideoAds7_1;
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, value);
  Platform::FlurryLogEventMap(FlurryTitle::AD, FlurryEvent::AdSuccess, FlurryEvent::VideoSum);
  DialogFlow::SetActive(button, false);
  SelectAction();
}
