/*
 * Runs a card through two states split by isShow: waiting, when Update plays a wobble at random
 * intervals, and opened, when two timed calls play out the reveal. Show replaces the type and id
 * given to Set with the prize the dialog hands out, and Reveal draws from those fields before
 * passing the card back to the dialog.
 */
#include "ui/menus/CardItem.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/AudioManager.h"
#include "ui/menus/DialogFlow.h"
#include "ui/menus/DialogOpenCard.h"
#include "util/HelpUtil.h"

void CardItem::ReadFields(CardItem& c, engine::FieldReader& r) {
  if (r.Has("bg")) r.Ref("bg", c.bg);
  if (r.Has("gunImage")) r.Ref("gunImage", c.gunImage);
  if (r.Has("roleImage")) r.Ref("roleImage", c.roleImage);
  if (r.Has("coinObj")) r.Ref("coinObj", c.coinObj);
  if (r.Has("labelNum")) r.Ref("labelNum", c.labelNum);
  if (r.Has("fxObj")) r.Ref("fxObj", c.fxObj);
  if (r.Has("animator")) r.Ref("animator", c.animator);
}

void CardItem::Set(int type, int id, int index) {
  _type = type;
  _id = id;
  _index = index;
  fTime = 0;
  // Each card draws its own wait, so cards dealt together do not all wobble in step.
  len = world().random().Range(0.0f, kFirstIdleMax);
}

void CardItem::Update() {
  if (isShow) return;
  fTime += world().time().deltaTime;
  if (fTime < len) return;
  fTime = 0;
  len = world().random().Range(kIdleMin, kIdleMax);
  if (animator) animator->Play("idle1");
}

void CardItem::Show() {
  // isShow stops a second tap on this card; CanShow stops taps on the others once the openings are
  // spent, which also keeps CardShow inside its prize arrays.
  if (isShow || !dialog || !dialog->CanShow()) return;
  isShow = true;
  // The prize is the next of the order, and it is saved now, with the key it costs.
  const DialogOpenCard::Prize prize = dialog->CardShow(_index);
  _type = prize.type;
  _id = prize.id;
  if (animator) animator->Play("huangdong");
  Invoke(&CardItem::ShowFx, kFxDelay);
  // Both delays count from the tap, so the prize appears 0.4 s after the glow.
  Invoke(&CardItem::Reveal, kRevealDelay);
}

void CardItem::ShowFx() {
  DialogFlow::SetActive(fxObj, true);
  if (AudioManager* audio = AudioManager::Instance) audio->PlaySound(SoundIds::Ui_openbox);
}

void CardItem::Reveal() {
  if (bg) bg->SetSpriteName("best_reward_btm0");
  if (_type == 1) {
    const bool gun = HelpUtil::IsGun(_id);
    if (gun && gunImage) {
      gunImage->SetSpriteName("gun" + std::to_string(_id) + "_s");
      gunImage->gameObject().SetActive(true);
    } else if (!gun && roleImage) {
      roleImage->SetSpriteName("shop_icon_ren" + std::to_string(_id));
      roleImage->gameObject().SetActive(true);
    }
  } else {
    DialogFlow::SetActive(coinObj, true);
    if (labelNum) {
      // For a coin prize _id is the amount itself.
      labelNum->SetText(std::to_string(_id));
      labelNum->gameObject().SetActive(true);
    }
  }
  if (dialog) dialog->ShowPrize(*this);
}
