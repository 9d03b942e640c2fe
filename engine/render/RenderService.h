#pragma once
// The world's list of things to draw: enabled renderers on active objects and the cameras,
// the static batches, and the screen size. The desktop renderer asks it for the draw list of
// a camera each frame; headless nothing asks and nothing is spent. Trails are sampled here
// after LateUpdate, when every object has reached its place for the frame.

#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class TrailRenderer;

struct DrawItem {
  Renderer* renderer = nullptr;
  Matrix4 localToWorld{1};
  PrimitiveMesh mesh = PrimitiveMesh::None;  // None for particles, lines, trails and modelled meshes
  const ModelMesh* model = nullptr;          // the modelled mesh, when the renderer draws one
  Material* material = nullptr;
  int staticBatch = -1;
};

// A merge made by StaticBatching::Combine: the objects whose meshes were combined and how
// many draws they take once merged (one per distinct material).
struct StaticBatch {
  int index = 0;
  ObjectId root = 0;
  std::vector<ObjectId> objects;
  int materialGroups = 0;
};

class RenderService : public WorldService {
 public:
  void PostLateUpdate() override;

  void Register(Renderer* renderer);
  void Unregister(Renderer* renderer);
  void Register(Camera* camera);
  void Unregister(Camera* camera);

  // In the order they were enabled.
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  // First enabled camera tagged "MainCamera", or null.
  Camera* mainCamera() const;

  // What `camera` sees: enabled renderers on active objects whose layer the camera's
  // culling mask takes and whose bounds meet its view. Clears `out` first.
  void CollectVisible(const Camera& camera, std::vector<DrawItem>& out) const;

  // Records a merge under a new index; merges whose root object is gone are dropped first.
  int AddStaticBatch(StaticBatch batch);
  // The merges made so far whose root still existed at the last AddStaticBatch.
  const std::vector<StaticBatch>& staticBatches() const { return batches_; }

  // Pixels: the world's DeviceInfo when there is one, else the set size (720 x 1280 by default).
  int screenWidth() const;
  int screenHeight() const;
  void SetScreenSize(int width, int height);

 private:
  std::vector<Renderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Camera*> cameras_;
  std::vector<StaticBatch> batches_;
  int nextBatchIndex_ = 0;
  int screenWidth_ = 720;
  int screenHeight_ = 1280;
  bool screenSet_ = false;
};

}  // namespace engine
