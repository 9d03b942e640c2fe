/*
 * Show fixes the flight vector once, and Update then moves the case along it at constant velocity.
 */
#include "fx/BulletShell.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

void BulletShell::Show() {
  gameObject().SetActive(true);
  engine::Transform* from = gun ? gun : transform().parent();
  if (from) {
    const engine::Vector3 r = from->right();
    const float k = world().random().Range(0.2f, 0.6f);
    // Only x and z of the right vector count, so a tilted gun leaves the rise at 0.5.
    vect = engine::Vector3{r.x * k, 0.5f, r.z * k};
    transform().SetRotation(from->rotation());
  }
  Invoke(&BulletShell::Hide, kLifeSeconds);
}

void BulletShell::Hide() { gameObject().SetActive(false); }

void BulletShell::Update() {
  transform().SetPosition(transform().position() + vect * world().time().deltaTime * speed);
}
