#pragma once
// Template names of the render components: "MeshRenderer", "SkinnedMeshRenderer",
// "ParticleSystem", "LineRenderer", "TrailRenderer", "Camera".

namespace engine {
void RegisterRenderTypes();
}
