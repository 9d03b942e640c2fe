#include "enemies/Wall.h"

#include "engine/core/GameObject.h"

void Wall::StartBoom() { Invoke(&Wall::Hide, 1.0f); }

void Wall::Hide() { gameObject().SetActive(false); }
