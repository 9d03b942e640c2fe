/*
 * Adds up frame time against a random length and flips obj whenever it is passed, unless Start
 * found a low quality tier.
 */
#include "fx/MyShopFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "host/QualityManager.h"

float MyShopFx::NextLength() { return world().random().Range(3.0f, 5.0f); }

void MyShopFx::Start() {
  len = NextLength();
  if (QualityManager::CurrentQuality() <= Quality::Low) {
    // Without a parent nothing is hidden, yet isHide still stops the blinking.
    if (obj && obj->transform().parent()) obj->transform().parent()->gameObject().SetActive(false);
    isHide = true;
  }
}

void MyShopFx::Update() {
  if (isHide || !obj) return;
  time += world().time().deltaTime;
  if (time > len) {
    time = 0;
    obj->SetActive(!obj->activeSelf());
    len = NextLength();
  }
}
