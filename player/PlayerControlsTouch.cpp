/*
 * Turns screen drag into yaw and pitch increments. The constructor picks the speeds from the
 * device's density and platform; each Update then scales the shared MyViewCtl::dragDeta by them
 * and hands the result to the view state.
 */
#include "player/PlayerControlsTouch.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "player/MyViewCtl.h"
#include "player/PlayerControlStates.h"

namespace {
constexpr float kEditorSpeedX = 0.2f, kEditorSpeedY = 0.1f;
constexpr float kDegreesPerInchX = 45, kDegreesPerInchY = 35;
constexpr float kMinSpeedX = 0.04f, kMaxSpeedX = 0.12f;
constexpr float kMinSpeedY = 0.01f, kMaxSpeedY = 0.1f;
}  // namespace

PlayerControlsTouch::PlayerControlsTouch(PlayerControlStates* inStates) : States(inStates) { InitSpeed(); }

engine::Vector2 PlayerControlsTouch::SpeedFor(float dpi, bool editor) {
  if (editor) return {kEditorSpeedX, kEditorSpeedY};
  // A screen that reports no density divides to infinity and takes the upper bounds.
  if (!(dpi > 0)) return {kMaxSpeedX, kMaxSpeedY};
  // At 450 dpi this gives 45 / 450 = 0.1 sideways and 35 / 450, about 0.078, vertically; at 200
  // dpi the quotients 0.225 and 0.175 are capped at 0.12 and 0.1.
  return {std::clamp(kDegreesPerInchX / dpi, kMinSpeedX, kMaxSpeedX),
          std::clamp(kDegreesPerInchY / dpi, kMinSpeedY, kMaxSpeedY)};
}

void PlayerControlsTouch::InitSpeed() {
  engine::World* world = engine::World::CurrentOrNull();
  const engine::DeviceInfo* device = world ? &world->Service<engine::DeviceInfo>() : nullptr;
  // Without a current world the density is 0, which SpeedFor answers with the upper bounds.
  const float dpi = device ? device->dpi() : 0;
  const bool editor = device && device->platform() == engine::RuntimePlatform::DesktopEditor;
  const engine::Vector2 speed = SpeedFor(dpi, editor);
  speedX = speed.x;
  speedY = speed.y;
}

void PlayerControlsTouch::Update() {
  if (!States || !States->View.Enabled) return;
  States->View.SetNewRotation(MyViewCtl::dragDeta.x * speedX, -(MyViewCtl::dragDeta.y * speedY));
}
