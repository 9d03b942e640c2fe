/*
 * Multiplies one axis of the authored scale by how far the screen departs from 9:16.
 */
#include "util/FitScaleBg.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"

void FitScaleBg::Awake() {
  const engine::DeviceInfo& device = world().Service<engine::DeviceInfo>();
  const float w = static_cast<float>(device.screenWidth());
  const float h = static_cast<float>(device.screenHeight());
  if (w <= 0 || h <= 0) return;  // no screen yet: leave the authored scale
  engine::Vector3 scale = transform().localScale();
  // At 1080 x 2400 the ratio 2.22 exceeds 1.78, so y grows by 0.5625 * 2400 / 1080 = 1.25.
  if (h / w > 16.0f / 9.0f) {
    scale.y *= 0.5625f * h / w;
  } else {
    scale.x *= w / (0.5625f * h);
  }
  scale.z = 1;
  transform().SetLocalScale(scale);
}
