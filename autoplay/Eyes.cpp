/*
 * Turns the live game state into what the bot acts on: enemy positions on screen, the health
 * share, the HUD's item slots and whether the soldier can fight. Managers, menus and the camera
 * are looked up afresh on each call, so a missing one gives an empty or fallback answer. Enemy
 * sightings share one buffer, and aiming at a chest starts from the world position stored in a
 * sighting.
 */
#include "autoplay/Eyes.h"

#include <charconv>
#include <string>

#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "ui/ShellManager.h"
#include "ui/menus/GameItem.h"
#include "ui/menus/GameMenu.h"

namespace autoplay {

// The midpoint of two opposite corners. Without a RectTransform it gives {0, 0}, which a caller
// can't tell from a real point.
engine::Vector2 CentreOf(const engine::GameObject& ui) {
  const auto* rt = ui.GetComponent<engine::ui::RectTransform>();
  if (!rt) return {0, 0};
  engine::Vector3 c[4];
  rt->GetWorldCorners(c);
  return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
}

engine::Vector2 Eyes::ScreenSize() const {
  const auto& d = world_.Service<engine::DeviceInfo>();
  return {static_cast<float>(d.screenWidth()), static_cast<float>(d.screenHeight())};
}

// Refills the shared buffer, so the next call overwrites the list an earlier reference points to.
const std::vector<SeenEnemy>& Eyes::Enemies() const {
  seen_.clear();
  GameManager* gm = GameManager::Instance;
  engine::Camera* camera = engine::Camera::main();
  if (!gm || !gm->enemyManager || !camera) return seen_;
  const engine::Vector2 size = ScreenSize();
  for (Enemy* e : gm->enemyManager->enemyList) {
    if (!e->blackBoard || e->blackBoard->isDeath || !e->gameObject().activeInHierarchy()) continue;
    // The head shows over the cover an enemy may stand behind.
    const engine::Vector3 head =
        e->headBone ? e->headBone->transform().position() : e->transform().position() + engine::Vector3{0, 1.5f, 0};
    const engine::Vector3 s = camera->WorldToScreenPoint(head);
    SeenEnemy one;
    one.who = e;
    one.head = {s.x, s.y};
    one.headInWorld = head;
    one.depth = s.z;
    // Depth must be positive because a point behind the camera can still project inside the
    // screen's bounds.
    one.onScreen = s.z > 0 && s.x >= 0 && s.y >= 0 && s.x <= size.x && s.y <= size.y;
    seen_.push_back(one);
  }
  return seen_;
}

// The drop is taken in world units before projecting, so on screen it shrinks with distance.
engine::Vector2 Eyes::Chest(const SeenEnemy& enemy) const {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return enemy.head;
  const engine::Vector3 chest = camera->WorldToScreenPoint(enemy.headInWorld - engine::Vector3{0, 0.45f, 0});
  return {chest.x, chest.y};
}

// No value means the health can't be read, which differs from zero: 30 of 120 gives 0.25, while a
// negative count gives none.
std::optional<float> Eyes::HealthShare() const {
  ShellManager* shell = ShellManager::Instance;
  GameManager* gm = GameManager::Instance;
  if (!shell || !gm || gm->hpMax <= 0) return std::nullopt;
  auto* hud = dynamic_cast<GameMenu*>(shell->FindMenu(E_MenuType::GameMenu));
  if (!hud || hud->hp < 0) return std::nullopt;
  return static_cast<float>(hud->hp) / static_cast<float>(gm->hpMax);
}

std::vector<HudSlot> Eyes::Slots() const {
  std::vector<HudSlot> slots;
  ShellManager* shell = ShellManager::Instance;
  auto* hud = shell ? dynamic_cast<GameMenu*>(shell->FindMenu(E_MenuType::GameMenu)) : nullptr;
  if (!hud) return slots;
  for (GameItem* item : hud->items) {
    if (!item || !item->gameObject().activeInHierarchy()) continue;
    HudSlot slot;
    slot.item = item;
    slot.centre = CentreOf(item->gameObject());
    slot.selected = item->IsSelected();
    if (item->label && item->label->gameObject().activeInHierarchy()) {
      const std::string& text = item->label->text();
      int n = 0;
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
      // The whole label must be a number: "30" sets 30, but "30/90" stops at the slash and leaves
      // the default.
      if (ec == std::errc() && p == text.data() + text.size()) slot.bullets = n;
    }
    slots.push_back(slot);
  }
  return slots;
}

bool Eyes::CanFight() const {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->isGameStart || !gm->player) return false;
  const E_PlayerState s = gm->player->State;
  return s == E_PlayerState::Third || s == E_PlayerState::Fps;
}

}  // namespace autoplay
