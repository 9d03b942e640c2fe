#include "fx/MyKeyObj.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void MyKeyObj::Awake() {
  // One turn a second about its own vertical axis, for ever, with the library's default ease.
  engine::Tweens::LocalRotate(transform(), {0, 360, 0}, 1.0f, engine::RotateMode::LocalAxisAdd)
      ->SetLoops(-1, engine::LoopType::Restart);
}

void MyKeyObj::Update() {
  if (enemy_) Place();
}

void MyKeyObj::Place() {
  if (!enemy_ || !keyHeight_) return;
  transform().SetLocalPosition({0, keyHeight_(enemy_), 0});
}
