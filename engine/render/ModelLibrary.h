#pragma once
// Meshes made in the modelling tools, shipped as binary glTF under resources/models/. A
// template names one as "file#mesh" ("soldier#torso" is the mesh "torso" of
// resources/models/soldier.glb). Each file is read once per process, on the first template
// that names it, and kept: the vertex data is small and the desktop renderer uploads it once.
//
// glTF is right-handed with +x to a model's left; our world is left-handed with +x right, so
// loading mirrors x and swaps two corners of every triangle, keeping cross(b - a, c - a)
// pointing out of the surface as our renderer expects. Vertex colours are kept per vertex; their alpha says how much
// the renderer's material colour tints the vertex (1: cloth that takes a role's colour,
// 0: skin, metal and rubber that keep theirs). A mesh without colours is white, fully tinted.
//
// Skinned meshes (a node gives the mesh a glTF skin) keep their skin: the joints by name
// (a SkinnedMeshRenderer finds the template's bone objects of those names), the inverse bind
// matrices, and per vertex up to four joint indices with weights summing to one. A skin
// whose joints are under an armature node that is not a joint itself (Blender's armature
// object) leaves that node out of the animation paths, so a clip's bones read "Bip001/..."
// as the template's do.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// A model file is missing, malformed or lacks the named mesh; what() names the file.
class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ModelVertex {
  Vector3 position;
  Vector3 normal;
  Color color{1, 1, 1, 1};
  std::array<std::uint8_t, 4> joints{};  // indexes ModelSkin::joints; a rigid mesh's are 0
  Vector4 weights{0, 0, 0, 0};           // sum to one on a skinned mesh
};

// The most joints one skinned mesh may have (what the desktop renderer's shader holds).
inline constexpr int kMaxSkinJoints = 64;

struct ModelSkin {
  std::vector<std::string> joints;   // bone names, "Bip001 Head"
  std::vector<Matrix4> inverseBind;  // per joint: the mesh's space into the joint's, at rest
  std::vector<float> reach;          // per joint: how far from it its vertices lie at rest
};

struct ModelMesh {
  std::string name;  // "soldier#torso"
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Bounds bounds;                       // in the mesh's own space
  int id = 0;                          // 0, 1, 2 ... in the order meshes were loaded in this process
  std::optional<ModelSkin> skin;       // set on a skinned mesh
  int triangles() const { return static_cast<int>(indices.size() / 3); }
};

// A motion made in the modelling tool: per animated node (its path of names from the file's
// root node down, "Bip001/Bip001 Spine", as an animator's tracks name parts) linear keys of
// its local position or rotation, already in our axes.
struct ModelAnimation {
  struct Channel {
    std::string path;
    bool rotation = false;        // else position
    std::vector<float> times;     // seconds from the animation's first key
    std::vector<Vector4> values;  // position (x, y, z, 0) or rotation quaternion (x, y, z, w)
  };
  std::string name;  // "soldier#run"
  float length = 0;
  std::vector<Channel> channels;
};

struct ModelFile {
  std::vector<std::unique_ptr<ModelMesh>> meshes;
  std::vector<std::unique_ptr<ModelAnimation>> animations;
};

class ModelLibrary {
 public:
  // The mesh a reference names, loading its file from the current resource root on first use.
  // Throws ModelError naming the file (missing, malformed, no such mesh) or the bad reference.
  static const ModelMesh& Find(std::string_view reference);
  // Every mesh loaded so far, indexed by ModelMesh::id (the list only grows).
  static std::vector<const ModelMesh*> Loaded();
  // The animation a reference ("soldier#run") names; throws ModelError like Find.
  static const ModelAnimation& FindAnimation(std::string_view reference);
  static size_t LoadedCount();

  // Parses one binary glTF file held in memory; `file` names it in errors. Meshes and
  // animations are named "<stem>#<name>". Exposed for tests; Find caches what this returns.
  static ModelFile Parse(const std::string& file, std::string_view stem, const std::string& bytes);

 private:
  static const ModelFile& Load(std::string_view reference, size_t* hash);
};

}  // namespace engine
