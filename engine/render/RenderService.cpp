/*
 * Keeps the lists that drawing starts from and turns them into a draw list per camera. Renderers
 * add and remove themselves as they are enabled and disabled; the service holds plain pointers and
 * owns none of them. CollectVisible filters by activity, layer and view, in that order.
 */
#include "engine/render/RenderService.h"

#include <algorithm>

#include "engine/input/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

namespace engine {

// A second registration is ignored, so nothing is drawn twice. Trails also go in a list of their
// own, which spares PostLateUpdate a type check on each renderer.
void RenderService::Register(Renderer* renderer) {
  if (std::find(renderers_.begin(), renderers_.end(), renderer) != renderers_.end()) return;
  renderers_.push_back(renderer);
  if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) trails_.push_back(trail);
}

void RenderService::Unregister(Renderer* renderer) {
  std::erase(renderers_, renderer);
  if (auto* trail = dynamic_cast<TrailRenderer*>(renderer)) std::erase(trails_, trail);
}

void RenderService::Register(Camera* camera) {
  if (std::find(cameras_.begin(), cameras_.end(), camera) == cameras_.end()) cameras_.push_back(camera);
}

void RenderService::Unregister(Camera* camera) { std::erase(cameras_, camera); }

Camera* RenderService::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled() && c->gameObject().tag() == "MainCamera") return c;
  return nullptr;
}

void RenderService::PostLateUpdate() {
  const float now = world_->time().time;
  for (TrailRenderer* t : trails_)
    if (t->isActiveAndEnabled()) t->Sample(now);
}

void RenderService::CollectVisible(const Camera& camera, std::vector<DrawItem>& out) const {
  out.clear();
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled()) continue;
    const int layer = r->gameObject().layer();
    // The range check comes first because shifting by a negative or too large layer is undefined.
    // Layer 8 tests bit 256 of the mask.
    if (layer < 0 || layer > 31 || !(camera.cullingMask() & (1 << layer))) continue;
    if (!camera.CanSee(r->bounds())) continue;
    DrawItem item;
    item.renderer = r;
    item.localToWorld = r->transform().localToWorldMatrix();
    if (auto* m = dynamic_cast<MeshRenderer*>(r)) {
      item.mesh = m->mesh();
      item.model = m->model();
    } else if (auto* s = dynamic_cast<SkinnedMeshRenderer*>(r)) {
      item.mesh = s->sharedMesh();
      item.model = s->model();
    }
    // The item borrows the material, so it must not outlive the renderer's hold on it.
    item.material = r->sharedMaterial().get();
    item.staticBatch = r->staticBatchIndex();
    out.push_back(item);
  }
}

int RenderService::AddStaticBatch(StaticBatch batch) {
  // Segments come and go with every level: forget the merges whose root is gone, or a long
  // session keeps one entry per segment ever built. Indexes are never reused, so a renderer
  // still holding an old one cannot be mistaken for a member of a new merge.
  std::erase_if(batches_, [this](const StaticBatch& b) { return world_->FindObject(b.root) == nullptr; });
  // An index is not a position in batches_: after 0 and 1, with 0 dropped, the next merge is 2 and
  // sits at position 1.
  batch.index = nextBatchIndex_++;
  batches_.push_back(std::move(batch));
  return batches_.back().index;
}

int RenderService::screenWidth() const {
  // A size given to SetScreenSize wins over the device's.
  if (!screenSet_)
    if (const auto* d = world_->GetService<DeviceInfo>()) return d->screenWidth();
  return screenWidth_;
}

int RenderService::screenHeight() const {
  if (!screenSet_)
    if (const auto* d = world_->GetService<DeviceInfo>()) return d->screenHeight();
  return screenHeight_;
}

void RenderService::SetScreenSize(int width, int height) {
  // At least one pixel each way, so a ratio of the stored sizes never divides by zero.
  screenWidth_ = std::max(1, width);
  screenHeight_ = std::max(1, height);
  screenSet_ = true;
}

}  // namespace engine
