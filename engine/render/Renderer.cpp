/*
 * Holds what drawable components share: registration with the RenderService, materials, world
 * bounds and the reading of template fields. A mesh comes either from a built-in primitive or from
 * a ModelLibrary model, and setting a model clears the primitive. Skinned renderers add a
 * SkinBinding, which must be bound to a skeleton after the model is set and is cleared whenever
 * the mesh changes.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderService.h"
#include "engine/render/SkinBinding.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

// Names match exactly, case included; an unknown one gives nullopt, which differs from the valid
// name "none".
std::optional<PrimitiveMesh> ParsePrimitiveMesh(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, PrimitiveMesh>, 7> kNames{{
      {"none", PrimitiveMesh::None},
      {"box", PrimitiveMesh::Box},
      {"cylinder", PrimitiveMesh::Cylinder},
      {"sphere", PrimitiveMesh::Sphere},
      {"capsule", PrimitiveMesh::Capsule},
      {"plane", PrimitiveMesh::Plane},
      {"quad", PrimitiveMesh::Quad},
  }};
  for (const auto& [n, mesh] : kNames)
    if (n == name) return mesh;
  return std::nullopt;
}

bool Bounds::Contains(const Vector3& p) const {
  const Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// Grows the box just enough to take in p. A box from -0.5 to 0.5 given x = 2 spans -0.5 to 2, so
// its centre moves to 0.75 and its extent becomes 1.25.
void Bounds::Encapsulate(const Vector3& p) {
  const Vector3 lo = glm::min(min(), p), hi = glm::max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

// Extents are half sizes: a cylinder or capsule is 2 tall and 1 wide, a plane 10 by 10 with no
// thickness.
Bounds PrimitiveBounds(PrimitiveMesh mesh) {
  switch (mesh) {
    case PrimitiveMesh::None:
      return {};
    case PrimitiveMesh::Box:
    case PrimitiveMesh::Sphere:
      return {{0, 0, 0}, {0.5f, 0.5f, 0.5f}};
    case PrimitiveMesh::Cylinder:
    case PrimitiveMesh::Capsule:
      return {{0, 0, 0}, {0.5f, 1.0f, 0.5f}};
    case PrimitiveMesh::Plane:
      return {{0, 0, 0}, {5.0f, 0.0f, 5.0f}};
    case PrimitiveMesh::Quad:
      return {{0, 0, 0}, {0.5f, 0.5f, 0.0f}};
  }
  return {};
}

void Renderer::OnEnable() {
  if (!registered_) {
    world().Service<RenderService>().Register(this);
    registered_ = true;
  }
}

void Renderer::OnDisable() {
  if (!registered_) return;
  // GetService may give null, when there is no list left to be removed from; registered_ is
  // lowered either way.
  if (auto* service = world().GetService<RenderService>()) service->Unregister(this);
  registered_ = false;
}

// The call is virtual, so a subclass's own OnDisable runs too. If the renderer was already
// disabled, registered_ makes the base part do nothing.
void Renderer::OnDestroy() { OnDisable(); }

// Replaces the first slot only; any further materials stay. Lowering instanced_ makes the next
// materials() call clone again, so the newly shared material is not edited by mistake.
void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
  instanced_ = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialPtr> materials) {
  materials_ = std::move(materials);
  instanced_ = false;
}

MaterialPtr Renderer::material() { return materials().empty() ? nullptr : materials_.front(); }

// The first call swaps each shared material for a private copy, so edits through the result touch
// this renderer alone. Later calls return the same copies until a shared material is set. An empty
// list or a null slot gets a fresh default material, so callers find at least one entry and no
// nulls.
const std::vector<MaterialPtr>& Renderer::materials() {
  if (!instanced_) {
    if (materials_.empty()) materials_.push_back(std::make_shared<Material>());
    for (MaterialPtr& m : materials_) m = m ? m->Clone(m->name() + " (Instance)") : std::make_shared<Material>();
    instanced_ = true;
  }
  return materials_;
}

// Transforms all eight corners and boxes them, since a rotated box reaches further along the axes:
// a unit box turned 45 degrees about y has extents of about 0.707 in x and z. The result starts at
// the transformed centre; starting from an empty Bounds would pull in the world origin.
Bounds Renderer::bounds() const {
  const Bounds local = localBounds();
  const Matrix4 m = transform().localToWorldMatrix();
  Bounds world{Vector3(m * Vector4(local.center, 1)), {0, 0, 0}};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs: 5 is binary 101, so +x, -y, +z.
    const Vector3 corner = local.center + Vector3((i & 1) ? local.extents.x : -local.extents.x,
                                                  (i & 2) ? local.extents.y : -local.extents.y,
                                                  (i & 4) ? local.extents.z : -local.extents.z);
    world.Encapsulate(Vector3(m * Vector4(corner, 1)));
  }
  return world;
}

// The look comes either from a named library material or from inline values; giving both is an
// error, so neither silently overrides the other.
void Renderer::ReadRendererFields(Renderer& r, FieldReader& reader, const char* defaultShader) {
  World& world = reader.object().world();
  if (reader.Has("material")) {
    if (reader.Has("color") || reader.Has("shader") || reader.Has("floats"))
      reader.Fail("material", "give a library material or inline color/shader/floats, not both");
    std::string name;
    reader.Read("material", name);
    r.SetSharedMaterial(world.Service<MaterialLibrary>().Get(name));
  } else {
    std::string shader = defaultShader;
    Color color = Color::White();
    std::vector<std::pair<std::string, float>> floats;
    reader.Read("shader", shader);
    reader.Read("color", color);
    // Read as raw JSON because the property names are free; each value is checked so that the
    // error can name the property.
    if (const nlohmann::json* f = reader.Raw("floats")) {
      if (!f->is_object()) reader.Fail("floats", "must map property names to numbers");
      for (const auto& [name, value] : f->items()) {
        if (!value.is_number()) reader.Fail("floats", "'" + name + "' must be a number");
        floats.emplace_back(name, value.get<float>());
      }
    }
    r.SetSharedMaterial(world.Service<MaterialLibrary>().Inline(shader, color, floats));
  }
  reader.Read("castShadows", r.castShadows_);
  reader.Read("receiveShadows", r.receiveShadows_);
  reader.Read("sortingOrder", r.sortingOrder_);
}

namespace {
PrimitiveMesh ReadMesh(FieldReader& reader, const char* field, PrimitiveMesh fallback) {
  if (!reader.Has(field)) return fallback;
  std::string name;
  reader.Read(field, name);
  const auto mesh = ParsePrimitiveMesh(name);
  if (!mesh) reader.Fail(field, "unknown mesh '" + name + "' (box, cylinder, sphere, capsule, plane, quad)");
  return *mesh;
}

// The "model" field: null when absent; a missing or broken model file fails the template.
const ModelMesh* ReadModel(FieldReader& reader) {
  if (!reader.Has("model")) return nullptr;
  if (reader.Has("mesh")) reader.Fail("model", "give a primitive \"mesh\" or a \"model\", not both");
  std::string reference;
  reader.Read("model", reference);
  try {
    return &ModelLibrary::Find(reference);
  } catch (const ModelError& e) {
    // Turns a model error into a failure of this template field. No return follows, so the
    // function relies on Fail not returning.
    reader.Fail("model", e.what());
  }
}

Bounds ModelOrPrimitiveBounds(const ModelMesh* model, PrimitiveMesh mesh) {
  return model ? model->bounds : PrimitiveBounds(mesh);
}
}  // namespace

// Null removes the model but does not bring back a primitive: after a model was set,
// SetModel(nullptr) leaves nothing to draw until a mesh is chosen.
void MeshRenderer::SetModel(const ModelMesh* model) {
  model_ = model;
  if (model) mesh_ = PrimitiveMesh::None;
}

Bounds MeshRenderer::localBounds() const { return ModelOrPrimitiveBounds(model_, mesh_); }

void MeshRenderer::ReadFields(MeshRenderer& r, FieldReader& reader) {
  r.mesh_ = ReadMesh(reader, "mesh", r.mesh_);
  if (const ModelMesh* model = ReadModel(reader)) r.SetModel(model);
  ReadRendererFields(r, reader);
}

// The binding exists from the start, so the methods below use skin_ without a null check; bound()
// tells whether it is in use.
SkinnedMeshRenderer::SkinnedMeshRenderer() : skin_(std::make_unique<SkinBinding>()) {}
SkinnedMeshRenderer::~SkinnedMeshRenderer() = default;

void SkinnedMeshRenderer::SetSharedMesh(PrimitiveMesh mesh) {
  mesh_ = mesh;
  model_ = nullptr;
  // The binding was made for the old model's joints and must not outlive it.
  skin_->Clear();
}

void SkinnedMeshRenderer::SetModel(const ModelMesh* model) {
  model_ = model;
  if (model) mesh_ = PrimitiveMesh::None;
  skin_->Clear();
}

// False has two meanings, told apart by `missing`: it is emptied when the model has no skin, and
// left to Bind when binding fails. rootBone_ changes only on success.
bool SkinnedMeshRenderer::BindSkin(Transform& root, std::string* missing) {
  if (!model_ || !model_->skin) {
    skin_->Clear();
    if (missing) missing->clear();
    return false;
  }
  if (!skin_->Bind(*model_, root, missing)) return false;
  rootBone_ = &root;
  return true;
}

const SkinBinding* SkinnedMeshRenderer::skin() const { return skin_->bound() ? skin_.get() : nullptr; }

// A bound mesh follows its bones rather than this object's transform, so its bounds come from the
// binding.
Bounds SkinnedMeshRenderer::bounds() const { return skin_->bound() ? skin_->WorldBounds() : Renderer::bounds(); }

Bounds SkinnedMeshRenderer::localBounds() const { return ModelOrPrimitiveBounds(model_, mesh_); }

void SkinnedMeshRenderer::ReadFields(SkinnedMeshRenderer& r, FieldReader& reader) {
  r.mesh_ = ReadMesh(reader, "mesh", r.mesh_);
  if (const ModelMesh* model = ReadModel(reader)) r.SetModel(model);
  // Runs after SetModel, which may just have supplied the skin that makes a root bone compulsory.
  if (r.model_ && r.model_->skin) {
    // The joints are bound once the whole template exists; a joint the skeleton lacks is an
    // error naming the model file and the mesh.
    if (!reader.Has("rootBone"))
      reader.Fail("rootBone", "the skinned mesh '" + r.model_->name + "' needs its skeleton's root bone");
    reader.RefWith("rootBone", [&r](GameObject* root) {
      std::string missing;
      if (!r.BindSkin(root->transform(), &missing)) {
        const std::string& name = r.model_->name;
        // Splits "soldier#torso" at 7, so the error reads "models/soldier.glb: mesh 'torso'".
        const size_t hash = name.find('#');
        throw ModelError("models/" + name.substr(0, hash) + ".glb: mesh '" + name.substr(hash + 1) + "': joint '" +
                         missing + "' is not a bone under '" + root->name() + "'");
      }
    });
  } else {
    // Without a skin there are no joints to bind, so the root bone is only stored.
    reader.Ref("rootBone", r.rootBone_);
  }
  reader.RefList("bones", r.bones_);
  ReadRendererFields(r, reader);
}

}  // namespace engine
