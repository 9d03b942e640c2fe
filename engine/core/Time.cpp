/*
 * Forwards each static clock call to the TimeState of the current world, so a live world must
 * exist before game code reads or sets the time.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::time() { return World::Current().time().time; }
float Time::deltaTime() { return World::Current().time().deltaTime; }
float Time::unscaledTime() { return World::Current().time().unscaledTime; }
float Time::unscaledDeltaTime() { return World::Current().time().unscaledDeltaTime; }
float Time::realtimeSinceStartup() { return static_cast<float>(World::Current().time().realtimeSinceStartup); }
float Time::timeScale() { return World::Current().time().timeScale; }
// A negative scale is stored as 0, so scaled time can stop but not run backwards.
void Time::SetTimeScale(float scale) { World::Current().time().timeScale = scale < 0 ? 0 : scale; }
float Time::fixedDeltaTime() { return World::Current().time().fixedDeltaTime; }
long long Time::frameCount() { return World::Current().time().frameCount; }

}  // namespace engine
