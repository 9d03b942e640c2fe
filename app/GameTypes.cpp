/*
 * Runs the registration function of each engine and game module in one fixed sequence, engine
 * groups first.
 */
#include "app/GameTypes.h"

#include "ai/AiTypes.h"
#include "camera/CameraTypes.h"
#include "enemies/EnemyTypes.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/nav/NavTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTypes.h"
#include "fx/FxTypes.h"
#include "host/HostTypes.h"
#include "level/LevelTypes.h"
#include "player/PlayerCacheTypes.h"
#include "player/PlayerTypes.h"
#include "ui/ShellTypes.h"
#include "util/UtilTypes.h"
#include "weapons/WeaponTypes.h"

namespace app {

// GameSession's constructor calls this before it creates the world and attaches its first
// components. A new module's registration function has to be added here too, since its types are
// registered by this explicit call and not by merely linking the module.
void RegisterGameTypes() {
  engine::RegisterPhysicsTypes();
  engine::RegisterRenderTypes();
  engine::RegisterAnimTypes();
  engine::RegisterNavTypes();
  engine::RegisterUiTypes();
  engine::RegisterAudioTypes();
  engine::RegisterTweenTypes();
  RegisterUtilTypes();
  RegisterHostTypes();
  RegisterLevelTypes();
  RegisterFxTypes();
  RegisterEnemyTypes();
  RegisterWeaponTypes();
  RegisterPlayerTypes();
  RegisterPlayerCacheTypes();
  RegisterAiTypes();
  RegisterShellTypes();
  RegisterCameraTypes();
}

}  // namespace app
