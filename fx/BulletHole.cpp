/*
 * Activates the object, then lets a timer deactivate it through Hide.
 */
#include "fx/BulletHole.h"

#include "engine/core/GameObject.h"

void BulletHole::Show() {
  gameObject().SetActive(true);
  Invoke(&BulletHole::Hide, kShowSeconds);
}

void BulletHole::Hide() { gameObject().SetActive(false); }
