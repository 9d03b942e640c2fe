#include "enemies/Explorer.h"

#include "engine/core/GameObject.h"

void Explorer::StartBoom() { StartCoroutine(Boom()); }

engine::Routine Explorer::Boom() {
  co_await engine::EndOfFrame();
  gameObject().SetActive(false);
}
