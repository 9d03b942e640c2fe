/*
 * Resolves the settings through whichever world is current when called.
 */
#include "engine/render/QualitySettings.h"

namespace engine {

QualitySettings& QualitySettings::Current() { return World::Current().Service<QualitySettings>(); }

}  // namespace engine
