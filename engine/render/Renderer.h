#pragma once
// Things that draw. A Renderer holds shared materials (see Material.h for shared versus
// instance materials) and world bounds; MeshRenderer and SkinnedMeshRenderer draw one of
// the primitive meshes or a modelled mesh from resources/models/ (ModelLibrary.h). Enabled renderers on active objects
// are listed by the RenderService, which the desktop renderer reads; headless nothing draws.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace engine {

class FieldReader;
class RenderService;
struct ModelMesh;

enum class PrimitiveMesh { None, Box, Cylinder, Sphere, Capsule, Plane, Quad };
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name);

enum class RendererKind { Mesh, SkinnedMesh, Particles, Line, Trail };

// An axis-aligned box.
struct Bounds {
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};  // half sizes
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(const Vector3& p) const;
  void Encapsulate(const Vector3& p);
};

// Bounds of a primitive in its own space (a unit box, a 1 x 2 x 1 cylinder, a 10 x 10 plane).
Bounds PrimitiveBounds(PrimitiveMesh mesh);

class Renderer : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual RendererKind kind() const = 0;

  // The first material; what every renderer drawing the same asset shares.
  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials);
  // This renderer's own copy of its first material, made on first use (a renderer with no
  // material gets a fresh default one). Afterwards sharedMaterial() is that copy too.
  MaterialPtr material();
  // Own copies of all materials.
  const std::vector<MaterialPtr>& materials();
  bool hasInstancedMaterials() const { return instanced_; }

  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool cast) { castShadows_ = cast; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool receive) { receiveShadows_ = receive; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // World-space bounds (what culling tests).
  virtual Bounds bounds() const;
  // Set by StaticBatching::Combine; -1 when not merged.
  int staticBatchIndex() const { return staticBatchIndex_; }
  bool isPartOfStaticBatch() const { return staticBatchIndex_ >= 0; }

  // Template fields shared by all renderers: "material" (library name) or an inline
  // "color"/"shader"/"floats", "castShadows", "receiveShadows", "sortingOrder".
  static void ReadRendererFields(Renderer& r, FieldReader& reader, const char* defaultShader = Shaders::kStandard);

 protected:
  // Bounds in the object's own space.
  virtual Bounds localBounds() const { return {}; }

 private:
  friend class StaticBatching;
  std::vector<MaterialPtr> materials_;
  bool instanced_ = false;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  int sortingOrder_ = 0;
  int staticBatchIndex_ = -1;
  bool registered_ = false;
};

class MeshRenderer : public Renderer {
 public:
  const char* TypeName() const override { return "MeshRenderer"; }
  RendererKind kind() const override { return RendererKind::Mesh; }
  PrimitiveMesh mesh() const { return mesh_; }
  void SetMesh(PrimitiveMesh mesh) {
    mesh_ = mesh;
    model_ = nullptr;
  }
  // A modelled mesh drawn instead of the primitive (mesh() is then None); null for none.
  const ModelMesh* model() const { return model_; }
  void SetModel(const ModelMesh* model);
  // Template fields: "mesh" (a primitive) or "model" ("file#mesh"), and the renderer fields.
  static void ReadFields(MeshRenderer& r, FieldReader& reader);

 protected:
  Bounds localBounds() const override;

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::Box;
  const ModelMesh* model_ = nullptr;
};

// A renderer whose mesh follows a skeleton. A skinned model mesh (one with a glTF skin) is
// bound at load to the bone objects named as its joints, found under "rootBone" (which the
// template must then give): the desktop renderer skins it on the GPU from those bones'
// matrices, and its bounds follow the pose. A primitive or rigid model is drawn at the
// renderer's own transform; "bones" only lists parts for the game's own use.
class SkinBinding;
class SkinnedMeshRenderer : public Renderer {
 public:
  const char* TypeName() const override { return "SkinnedMeshRenderer"; }
  RendererKind kind() const override { return RendererKind::SkinnedMesh; }
  PrimitiveMesh sharedMesh() const { return mesh_; }
  void SetSharedMesh(PrimitiveMesh mesh);
  const ModelMesh* model() const { return model_; }
  void SetModel(const ModelMesh* model);
  Transform* rootBone() const { return rootBone_; }
  void SetRootBone(Transform* bone) { rootBone_ = bone; }
  const std::vector<Transform*>& bones() const { return bones_; }
  void SetBones(std::vector<Transform*> bones) { bones_ = std::move(bones); }
  // Binds a skinned model's joints to the bones of those names under `root` (itself
  // included) and makes it the root bone; false, binding nothing, names the first missing
  // joint in `missing`. SetModel and SetSharedMesh drop the binding.
  bool BindSkin(Transform& root, std::string* missing);
  // The bound joints, when the model is skinned and bound; null otherwise.
  const SkinBinding* skin() const;
  Bounds bounds() const override;
  static void ReadFields(SkinnedMeshRenderer& r, FieldReader& reader);

  SkinnedMeshRenderer();
  ~SkinnedMeshRenderer() override;

 protected:
  Bounds localBounds() const override;

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::Capsule;
  const ModelMesh* model_ = nullptr;
  Transform* rootBone_ = nullptr;
  std::vector<Transform*> bones_;
  std::unique_ptr<SkinBinding> skin_;
};

}  // namespace engine
