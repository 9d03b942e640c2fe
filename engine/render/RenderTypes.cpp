/*
 * Ties each render component's template name to its class and to the static ReadFields that fills
 * it from a template. A component that gains a field needs a change in its own ReadFields only;
 * the list here stays as it is.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterRenderTypes() {
  ComponentRegistry::Register<MeshRenderer>("MeshRenderer", &MeshRenderer::ReadFields);
  ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer", &SkinnedMeshRenderer::ReadFields);
  ComponentRegistry::Register<ParticleSystem>("ParticleSystem", &ParticleSystem::ReadFields);
  ComponentRegistry::Register<LineRenderer>("LineRenderer", &LineRenderer::ReadFields);
  ComponentRegistry::Register<TrailRenderer>("TrailRenderer", &TrailRenderer::ReadFields);
  ComponentRegistry::Register<Camera>("Camera", &Camera::ReadFields);
}

}  // namespace engine
