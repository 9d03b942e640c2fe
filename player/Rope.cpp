/*
 * Animates a rope by moving its child transforms. CollectSegments caches the children, StartGen
 * gathers them at the top, and the Unroll coroutine shifts them frame by frame. routine_ holds the
 * running coroutine, so a new StartGen can stop the old one before both move the same segments.
 */
#include "player/Rope.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"

using engine::Vector3;

void Rope::Awake() { CollectSegments(); }

void Rope::CollectSegments() {
  ts.clear();
  const engine::Transform& self = transform();
  for (int i = 0; i < self.childCount(); ++i) ts.push_back(self.GetChild(i));
  childcount = static_cast<int>(ts.size());
  RBody = gameObject().GetComponent<engine::Rigidbody>();
}

void Rope::StartGen() {
  // A rope that starts hidden has not woken yet; its segments are gathered here then.
  if (ts.empty()) CollectSegments();
  gameObject().SetActive(true);
  for (engine::Transform* t : ts) t->SetLocalPosition(Vector3{0, 0, 0});
  if (routine_) StopCoroutine(routine_);
  routine_ = StartCoroutine(Unroll());
}

engine::Routine Rope::Unroll() {
  float time = 0;
  while (time < kStep * static_cast<float>(childcount)) {
    time += world().time().deltaTime;
    for (int k = 1; k < childcount; ++k) {
      // With 4 children, segment 3 starts at 0.2 s and segment 1 at 0.6 s. At 0.8 s they have
      // moved 3 × h and 1 × h.
      const float d = time - kStep * static_cast<float>(childcount - k);
      if (d > 0) ts[k]->SetLocalPosition(Vector3{0, d / kStep * h, 0});
    }
    co_await engine::NextFrame();
  }
  routine_ = 0;
}

void Rope::ResetHingeJoint() { gameObject().SetActive(false); }

void Rope::ReadFields(Rope& rope, engine::FieldReader& reader) { reader.Read("h", rope.h); }
