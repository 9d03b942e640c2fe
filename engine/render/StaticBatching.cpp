/*
 * Gathers a subtree's mesh renderers into one batch registered with the RenderService, then stamps
 * each with the batch index, which keeps later calls from merging it again.
 */
#include "engine/render/StaticBatching.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/render/Renderer.h"

namespace engine {

int StaticBatching::Combine(GameObject& root) {
  std::vector<MeshRenderer*> found;
  root.GetComponentsInChildren<MeshRenderer>(found);
  StaticBatch batch;
  batch.root = root.id();
  std::vector<const Material*> materials;
  std::vector<MeshRenderer*> merged;
  for (MeshRenderer* r : found) {
    if (!r->enabled() || r->isPartOfStaticBatch()) continue;
    merged.push_back(r);
    batch.objects.push_back(r->gameObject().id());
    // Compared by pointer, so a null material forms a group too; materials A, B, A count as 2.
    // material() would make an own copy for each renderer and split the groups.
    const Material* m = r->sharedMaterial().get();
    if (std::find(materials.begin(), materials.end(), m) == materials.end()) materials.push_back(m);
  }
  if (merged.empty()) return -1;
  batch.materialGroups = static_cast<int>(materials.size());
  const int index = root.world().Service<RenderService>().AddStaticBatch(std::move(batch));
  for (MeshRenderer* r : merged) r->staticBatchIndex_ = index;
  return index;
}

}  // namespace engine
