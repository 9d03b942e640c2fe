#include "enemies/Cover.h"

#include "engine/core/GameObject.h"

void Cover::StartBoom() {
  if (isBoom) return;
  isBoom = true;
  Invoke(&Cover::Hide, 2.0f);
}

void Cover::Hide() { gameObject().SetActive(false); }
