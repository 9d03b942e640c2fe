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

#include <cstdint>
#include <memory>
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
};

struct ModelMesh {
  std::string name;  // "soldier#torso"
  std::vector<ModelVertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle
  Bounds bounds;                       // in the mesh's own space
  int id = 0;                          // 0, 1, 2 ... in the order meshes were loaded in this process
  int triangles() const { return static_cast<int>(indices.size() / 3); }
};

class ModelLibrary {
 public:
  // The mesh a reference names, loading its file from the current resource root on first use.
  // Throws ModelError naming the file (missing, malformed, no such mesh) or the bad reference.
  static const ModelMesh& Find(std::string_view reference);
  // Every mesh loaded so far, indexed by ModelMesh::id (the list only grows).
  static std::vector<const ModelMesh*> Loaded();
  static size_t LoadedCount();

  // Parses one binary glTF file held in memory; `file` names it in errors. Meshes are
  // named "<stem>#<mesh name>". Exposed for tests; Find caches what this returns.
  static std::vector<std::unique_ptr<ModelMesh>> Parse(const std::string& file, std::string_view stem,
                                                       const std::string& bytes);
};

}  // namespace engine
