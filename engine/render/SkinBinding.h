#pragma once
// The joints of a skinned model mesh bound to a template's bone objects by name: the joint
// "Bip001 Head" of the file is the object "Bip001 Head" under the renderer's root bone. The
// animator moves those objects, so the skin follows whatever moves them (clips, code, physics).
//
// Joint matrices are the bones' world matrices times the inverse bind matrices: a vertex of
// the mesh at rest goes where its bones carry it. Only the desktop renderer asks for them;
// headless nothing draws and nothing is spent.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

struct ModelMesh;
struct ModelSkin;
class World;

class SkinBinding {
 public:
  // Finds every joint of `mesh`'s skin among `root` and its descendants. On a missing name
  // returns false with that name in `missing` and binds nothing.
  bool Bind(const ModelMesh& mesh, Transform& root, std::string* missing);
  void Clear();
  bool bound() const { return skin_ != nullptr; }
  size_t jointCount() const { return joints_.size(); }
  // The bone object bound to joint `j`; null once that object is gone.
  Transform* joint(size_t j) const;

  // World matrix of each joint times its inverse bind matrix; a joint whose bone is gone
  // keeps its rest place. `out` is resized to jointCount().
  void JointMatrices(std::vector<Matrix4>& out) const;
  // World bounds of the posed mesh: every joint's vertices lie within their reach of it.
  Bounds WorldBounds() const;

 private:
  const ModelSkin* skin_ = nullptr;
  World* world_ = nullptr;
  std::vector<Transform*> joints_;
  std::vector<ObjectId> ids_;
};

}  // namespace engine
