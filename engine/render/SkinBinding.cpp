#include "engine/render/SkinBinding.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"

namespace engine {
namespace {

// Breadth first, so a bone near the root wins over a like-named object deep in the kit.
Transform* FindByName(Transform& root, const std::string& name) {
  std::vector<Transform*> queue{&root};
  for (size_t i = 0; i < queue.size(); ++i) {
    Transform* t = queue[i];
    if (t->gameObject().name() == name) return t;
    for (int c = 0; c < t->childCount(); ++c) queue.push_back(t->GetChild(c));
  }
  return nullptr;
}

}  // namespace

bool SkinBinding::Bind(const ModelMesh& mesh, Transform& root, std::string* missing) {
  Clear();
  if (!mesh.skin) return false;
  std::vector<Transform*> joints;
  std::vector<ObjectId> ids;
  for (const std::string& name : mesh.skin->joints) {
    Transform* t = FindByName(root, name);
    if (!t) {
      if (missing) *missing = name;
      return false;
    }
    joints.push_back(t);
    ids.push_back(t->gameObject().id());
  }
  skin_ = &*mesh.skin;
  world_ = &root.gameObject().world();
  joints_ = std::move(joints);
  ids_ = std::move(ids);
  return true;
}

void SkinBinding::Clear() {
  skin_ = nullptr;
  world_ = nullptr;
  joints_.clear();
  ids_.clear();
}

Transform* SkinBinding::joint(size_t j) const {
  if (j >= joints_.size()) return nullptr;
  return world_->FindObject(ids_[j]) ? joints_[j] : nullptr;
}

void SkinBinding::JointMatrices(std::vector<Matrix4>& out) const {
  out.resize(joints_.size());
  for (size_t j = 0; j < joints_.size(); ++j) {
    // A gone bone: the object's memory may be reused, so only its id is trusted.
    out[j] = world_->FindObject(ids_[j]) ? joints_[j]->localToWorldMatrix() * skin_->inverseBind[j] : Matrix4(1);
  }
}

Bounds SkinBinding::WorldBounds() const {
  Bounds b;
  bool first = true;
  for (size_t j = 0; j < joints_.size(); ++j) {
    if (!world_->FindObject(ids_[j]) || skin_->reach[j] <= 0) continue;
    const Matrix4 m = joints_[j]->localToWorldMatrix();
    const Vector3 centre(m[3]);
    // The reach is measured at rest; a scaled bone stretches it by its largest axis.
    const float scale = std::max({glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
    const Vector3 r(skin_->reach[j] * scale);
    if (first) {
      b = {centre, r};
      first = false;
    } else {
      b.Encapsulate(centre - r);
      b.Encapsulate(centre + r);
    }
  }
  return b;
}

}  // namespace engine
