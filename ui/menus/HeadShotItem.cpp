/*
 * Plays the banner's first tween and times its return and its hiding.
 */
#include "ui/menus/HeadShotItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenAnimation.h"

void HeadShotItem::Awake() {
  engine::TweenAnimation::Collect(gameObject(), tweens);
  gameObject().SetActive(false);
}

void HeadShotItem::Show() {
  gameObject().SetActive(true);
  if (!tweens.empty()) tweens[0]->PlayForward();
  // A repeated head shot restarts both timers, so an earlier call cannot hide the banner too soon.
  CancelInvoke(&HeadShotItem::PlayBack);
  CancelInvoke(&HeadShotItem::Hide);
  Invoke(&HeadShotItem::PlayBack, kBack);
  Invoke(&HeadShotItem::Hide, kLife);
}

void HeadShotItem::PlayBack() {
  if (!tweens.empty()) tweens[0]->PlayBackwards();
}
