/*
 * Eases the shown health towards the target each frame and writes it to the fill. Show must come
 * first, since Update does nothing until then; it resets both values to full and restores a boss
 * bar's layers. For a boss, ShownValue turns total health into the fill of the current layer and
 * drops layers as they run out.
 */
#include "ui/menus/HPProgress.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "level/GameManager.h"

namespace {
constexpr float kEpsilon = 0.01f;
}

void HPProgress::ReadFields(HPProgress& h, engine::FieldReader& r) {
  if (r.Has("shotImage")) r.Ref("shotImage", h.shotImageRef);
  if (r.Has("uiSlider")) r.Ref("uiSlider", h.uiSlider);
  if (r.Has("slider")) r.Ref("slider", h.sliderObj);
  r.Read("Y", h.Y);
  r.Read("isBoss", h.isBoss);
  if (r.Has("imageBg")) r.RefList("imageBg", h.imageBg);
  r.Read("speed", h.speed);
}

// Keeps the fill's own colour before ChangeLayer overwrites it, so that Show can restore it.
void HPProgress::Awake() {
  if (!imageBg.empty() && imageBg[0]) initColor = imageBg[0]->color();
}

void HPProgress::Show(bool isPlayer) {
  isShow = true;
  aimHp = nowHp = 1;
  if (isBoss && !imageBg.empty()) {
    num = static_cast<int>(imageBg.size());
    ratio = 1.0f / static_cast<float>(num);
    if (imageBg[0]) imageBg[0]->SetColor(initColor);
    for (size_t i = 1; i < imageBg.size(); ++i)
      if (imageBg[i]) imageBg[i]->gameObject().SetActive(true);
  }
  if (sliderObj) sliderObj->SetActive(true);
  if (uiSlider) uiSlider->SetFillAmount(1);
  if (isPlayer && sliderObj) {
    const bool jeep = GameManager::Instance && GameManager::Instance->isJeepLevel;
    sliderObj->transform().SetLocalPosition(jeep ? engine::Vector3{1.1f, -0.8f, -33.4f} : engine::Vector3{0, 0, 0});
    sliderObj->transform().SetLocalScale(engine::Vector3{jeep ? 0.5f : 1.0f});
  }
}

bool HPProgress::IsSliderShowing() const { return isShow && sliderObj && sliderObj->activeSelf(); }

void HPProgress::Hide() {
  isShow = false;
  if (sliderObj) sliderObj->SetActive(false);
  if (shotImageRef) {
    if (engine::Transform* p = shotImageRef->transform().parent()) p->gameObject().SetActive(false);
  }
}

void HPProgress::UpdatePosition(const engine::Vector3& pot) {
  transform().SetPosition(pot + engine::Vector3{0, Y, 0});
  if (engine::Camera* cam = engine::Camera::main()) transform().SetRotation(cam->transform().rotation());
}

// With three layers, ratio is 1/3. At 0.8 the floor is 0.667, so the bar shows 0.4. At 0.6 the
// layer is dropped and this frame shows a full bar; the next uses floor 0.333 and shows 0.8. One
// call drops at most one layer.
float HPProgress::ShownValue() {
  if (!isBoss || imageBg.empty()) return nowHp;
  const float floor = ratio * static_cast<float>(num - 1);
  if (nowHp >= floor) return (nowHp - floor) / ratio;
  num -= 1;
  ChangeLayer();
  return 1;
}

void HPProgress::ChangeLayer() {
  // After the drop, num 2 means image 1 was uncovered and num 1 means image 2.
  const size_t layer = num == 2 ? 1 : (num == 1 ? 2 : 0);
  if (layer == 0 || layer >= imageBg.size() || !imageBg[layer]) return;
  imageBg[layer]->gameObject().SetActive(false);
  if (imageBg[0]) imageBg[0]->SetColor(imageBg[layer]->color());
}

void HPProgress::Update() {
  if (!isShow) return;
  if (std::abs(nowHp - aimHp) > kEpsilon) {
    // Capped at 1 so a long frame cannot overshoot: at speed 10, 0.2 s would give 2.
    const float t = std::min(1.0f, world().time().deltaTime * speed);
    nowHp += (aimHp - nowHp) * t;
  }
  if (uiSlider) uiSlider->SetFillAmount(ShownValue());
}
