/*
 * Looks up the helicopter's parts once in Init; ResetEnemy then shows one of the two rotor washes
 * to suit the level's scene type and starts the CopterMove state. The wash can only show once Init
 * has found its objects.
 */
#include "enemies/EnemyCopter.h"

#include "ai/AIControl.h"
#include "engine/core/GameObject.h"
#include "fx/AudioManager.h"
#include "level/GameManager.h"
#include "player/CarRot.h"
#include "player/Rope.h"
#include "tables/CsvRecords.h"
#include "util/HelpUtil.h"

namespace {
engine::GameObject* Child(engine::GameObject& owner, std::string_view name) {
  engine::Transform* t = owner.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}
// A part that was not found is skipped, so a model lacking one of the effects still resets.
void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

void EnemyCopter::Init(EnemyData* data) {
  Enemy::Init(data);
  rope = gameObject().GetComponentInChildren<Rope>(true);
  if (engine::GameObject* rotor = HelpUtil::FindHideChildGameObject(&gameObject(), "FeiJi01_part02"))
    rotor->AddComponent<FlyRot>();
  fxObj0 = Child(gameObject(), "fx_feijichui");
  fxObj1 = Child(gameObject(), "fx_feijichui_xue");
  Show(fxObj0, false);
  Show(fxObj1, false);
}

void EnemyCopter::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  const GameManager* gm = GameManager::Instance;
  // Without a game manager or level data this is false and the ordinary wash shows.
  const bool snow = gm && gm->data && gm->data->sceneType == kSnowSceneType;
  Show(fxObj1, snow);
  Show(fxObj0, !snow);
  control->SetTransition(StateID::CopterMove);
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_copter);
}
