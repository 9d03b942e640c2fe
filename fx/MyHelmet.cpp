/*
 * Show attaches the shell to the head bone, and Hide detaches it and starts the break. Both use
 * the pointers cached in Awake, so Awake must have run first.
 */
#include "fx/MyHelmet.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "util/HelpUtil.h"

void MyHelmet::Awake() {
  self_ = &transform();
  animator_ = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void MyHelmet::Show() {
  GameManager* gm = GameManager::Instance;
  engine::GameObject* head = gm ? HelpUtil::FindHideChildGameObject(gm->playerObj, "Bip001 Head") : nullptr;
  // Without a manager or head bone the shell stays where it is.
  if (!head) return;
  self_->SetParent(&head->transform(), false);
  self_->SetLocalPosition({-0.6f, -0.2f, -0.02f});
  self_->SetLocalEulerAngles({4, -3.5f, -2.9f});
}

void MyHelmet::Hide() {
  // Leaving the head first keeps the shell from moving with it during the break animation.
  self_->SetParent(nullptr, true);
  GameManager* gm = GameManager::Instance;
  if (gm && gm->player && gm->player->modelObj) self_->SetRotation(gm->player->modelObj->transform().rotation());
  gameObject().SetActive(true);
  if (animator_) {
    animator_->SetSpeed(0.5f);
    animator_->Play("anim01");
  }
  Invoke(&MyHelmet::HideObj, kBreakSeconds);
}

void MyHelmet::HideObj() { gameObject().SetActive(false); }
