/*
 * Builds the default gradient sky with its three colours, so a new world has a skybox at once, and
 * finds the current world's settings.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

RenderSettings::RenderSettings() : skybox_(std::make_shared<Material>("Default-Skybox", Shaders::kSkyboxGradient)) {
  skybox_->SetColor("_SkyColor", {0.37f, 0.52f, 0.73f, 1});
  skybox_->SetColor("_HorizonColor", {0.89f, 0.86f, 0.80f, 1});
  skybox_->SetColor("_GroundColor", {0.37f, 0.35f, 0.33f, 1});
}

RenderSettings& RenderSettings::Current() { return World::Current().Service<RenderSettings>(); }

}  // namespace engine
