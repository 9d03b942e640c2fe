/*
 * Plays the walking sound when the registered handler is called, and stays silent without an audio
 * manager.
 */
#include "player/GetAnimationEvent.h"

#include "engine/core/MethodRegistry.h"
#include "fx/AudioManager.h"

void GetAnimationEvent::HandleClip() {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_walk);
}

void GetAnimationEvent::RegisterMethods() {
  engine::MethodRegistry::Register("HandleClip", &GetAnimationEvent::HandleClip);
}
