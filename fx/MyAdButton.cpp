/*
 * Awake builds the whole wiggle as one looping sequence, so no per-frame code is needed.
 */
#include "fx/MyAdButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void MyAdButton::Awake() {
  engine::Transform& t = transform();
  sequence = engine::Tweens::NewSequence(&gameObject());
  const bool special = gameObject().name().find("SpAd") != std::string::npos;
  if (!special) sequence->AppendInterval(1.0f);
  // The outer steps take half the time for half the swing: 5 degrees in 0.05 s, then 10 in 0.1 s.
  // The shake lasts 0.5 s.
  const struct {
    float angle, seconds;
  } steps[] = {{dis, 0.05f}, {-dis, 0.1f}, {dis, 0.1f}, {-dis, 0.1f}, {dis, 0.1f}, {0, 0.05f}};
  for (const auto& s : steps)
    sequence->Append(engine::Tweens::LocalRotate(t, {0, 0, s.angle}, s.seconds, engine::RotateMode::Fast));
  sequence->AppendInterval(special ? 1.0f : 1.5f);
  sequence->SetLoops(-1, engine::LoopType::Restart);
}
