/*
 * Throws a jeep's rigid bodies apart and later restores them from a recorded pose. Local positions
 * and rotations are kept in lists parallel to the body list, so one index serves all three. The
 * stored routine id marks a burst in progress.
 */
#include "player/JeepCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

void JeepCar::Collect() {
  // Recording again in mid-burst would save the scattered parts as the built pose.
  if (collected_) return;
  collected_ = true;
  engine::Transform* fx = transform().Find("FX_Death");
  fxObj = fx ? &fx->gameObject() : nullptr;
  if (fxObj) fxObj->SetActive(false);
  rigidbodys.clear();
  gameObject().GetComponentsInChildren(rigidbodys, true);
  pos.clear();
  rot.clear();
  for (engine::Rigidbody* b : rigidbodys) {
    pos.push_back(b->transform().localPosition());
    rot.push_back(b->transform().localRotation());
  }
}

void JeepCar::OnDisable() {
  if (!routine_) return;
  routine_ = 0;
  ResetPos();
}

void JeepCar::StartBoom() {
  Collect();
  if (fxObj) fxObj->SetActive(true);
  engine::Random& random = world().random();
  const engine::Vector3 centre = transform().position();
  const engine::Vector3 forward = transform().forward();
  for (engine::Rigidbody* b : rigidbodys) {
    // Kinematic bodies ignore forces, so each part is freed before the blast.
    b->SetIsKinematic(false);
    b->AddExplosionForce(kForce, centre + forward * random.Range(-1.0f, 1.0f), 0);
  }
  // A second blast while the first still lies only restarts the wait.
  if (routine_) StopCoroutine(routine_);
  routine_ = gameObject().activeInHierarchy() ? StartCoroutine(HideLater()) : 0;
  // An inactive object gets no wait, so the jeep is put away at once.
  if (!routine_) Hide();
}

void JeepCar::Hide() {
  gameObject().SetActive(false);
  ResetPos();
}

void JeepCar::ResetPos() {
  Collect();
  if (fxObj) fxObj->SetActive(false);
  for (size_t i = 0; i < rigidbodys.size(); ++i) {
    engine::Rigidbody* b = rigidbodys[i];
    b->transform().SetLocalPosition(pos[i]);
    b->transform().SetLocalRotation(rot[i]);
    // Motion is stopped here so that none is left over when the next blast frees the part.
    b->SetVelocity(engine::Vector3{0, 0, 0});
    b->SetAngularVelocity(engine::Vector3{0, 0, 0});
    b->SetIsKinematic(true);
  }
}

engine::Routine JeepCar::HideLater() {
  co_await engine::WaitForSeconds(kLieSeconds);
  // Cleared before Hide, because deactivating the object can bring OnDisable, which would take the
  // burst as still running and reset the parts an extra time.
  routine_ = 0;
  Hide();
}
