#include "engine/render/ModelLibrary.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

#include "engine/resources/ResourcePath.h"

namespace engine {
namespace {

struct Cache {
  std::mutex mutex;
  std::map<std::string, std::vector<std::unique_ptr<ModelMesh>>, std::less<>> files;  // by resolved path
  std::vector<const ModelMesh*> all;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

[[noreturn]] void Fail(const std::string& file, const std::string& why) { throw ModelError(file + ": " + why); }

// Reads element `i` of a float, normalised unsigned byte or normalised unsigned short accessor.
void ReadFloats(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, int n, float* out,
                const std::string& file) {
  const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int stride = a.ByteStride(view);
  if (componentSize <= 0 || stride <= 0) Fail(file, "accessor with an unknown component type");
  const size_t at = view.byteOffset + a.byteOffset + i * static_cast<size_t>(stride);
  if (at + static_cast<size_t>(componentSize * n) > buffer.data.size()) Fail(file, "accessor reads past its buffer");
  const unsigned char* p = buffer.data.data() + at;
  for (int k = 0; k < n; ++k) {
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        std::memcpy(&f, p + k * 4, 4);
        out[k] = f;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        out[k] = static_cast<float>(p[k]) / 255.0f;
        break;
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        std::uint16_t s;
        std::memcpy(&s, p + k * 2, 2);
        out[k] = static_cast<float>(s) / 65535.0f;
        break;
      }
      default:
        Fail(file, "vertex data must be float, unsigned byte or unsigned short");
    }
  }
}

std::uint32_t ReadIndex(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, const std::string& file) {
  const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int stride = a.ByteStride(view);
  if (size <= 0 || stride <= 0) Fail(file, "index accessor with an unknown component type");
  const size_t at = view.byteOffset + a.byteOffset + i * static_cast<size_t>(stride);
  if (at + static_cast<size_t>(size) > buffer.data.size()) Fail(file, "index accessor reads past its buffer");
  const unsigned char* p = buffer.data.data() + at;
  switch (a.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      std::uint16_t s;
      std::memcpy(&s, p, 2);
      return s;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      std::uint32_t u;
      std::memcpy(&u, p, 4);
      return u;
    }
    default:
      Fail(file, "indices must be unsigned byte, short or int");
  }
}

const tinygltf::Accessor& AccessorOf(const tinygltf::Model& m, int index, int type, const std::string& file,
                                     const std::string& what) {
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) Fail(file, what + " has no accessor");
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size() ||
      static_cast<size_t>(m.bufferViews[static_cast<size_t>(a.bufferView)].buffer) >= m.buffers.size())
    Fail(file, what + " has no data");
  if (type != 0 && a.type != type) Fail(file, what + " has the wrong element type");
  return a;
}

void AppendPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, ModelMesh& out,
                     const std::string& file) {
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) Fail(file, out.name + ": only triangles are drawn");
  const auto attr = [&](const char* name) {
    const auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  const int pos = attr("POSITION"), nor = attr("NORMAL"), col = attr("COLOR_0");
  if (pos < 0) Fail(file, out.name + " has no POSITION");
  if (nor < 0) Fail(file, out.name + " has no NORMAL");
  const tinygltf::Accessor& pa = AccessorOf(m, pos, TINYGLTF_TYPE_VEC3, file, out.name + " POSITION");
  const tinygltf::Accessor& na = AccessorOf(m, nor, TINYGLTF_TYPE_VEC3, file, out.name + " NORMAL");
  if (na.count != pa.count) Fail(file, out.name + ": NORMAL and POSITION counts differ");
  const tinygltf::Accessor* ca = nullptr;
  if (col >= 0) {
    ca = &AccessorOf(m, col, 0, file, out.name + " COLOR_0");
    if ((ca->type != TINYGLTF_TYPE_VEC3 && ca->type != TINYGLTF_TYPE_VEC4) || ca->count != pa.count)
      Fail(file, out.name + ": COLOR_0 must be one vec3 or vec4 per vertex");
  }
  const size_t base = out.vertices.size();
  for (size_t i = 0; i < pa.count; ++i) {
    ModelVertex v;
    float p[3], n[3], c[4] = {1, 1, 1, 1};
    ReadFloats(m, pa, i, 3, p, file);
    ReadFloats(m, na, i, 3, n, file);
    if (ca) ReadFloats(m, *ca, i, ca->type == TINYGLTF_TYPE_VEC4 ? 4 : 3, c, file);
    v.position = {-p[0], p[1], p[2]};
    v.normal = {-n[0], n[1], n[2]};
    v.color = {c[0], c[1], c[2], c[3]};
    if (out.vertices.empty())
      out.bounds = {v.position, {0, 0, 0}};
    else
      out.bounds.Encapsulate(v.position);
    out.vertices.push_back(v);
  }
  if (prim.indices >= 0) {
    const tinygltf::Accessor& ia = AccessorOf(m, prim.indices, TINYGLTF_TYPE_SCALAR, file, out.name + " indices");
    if (ia.count % 3 != 0) Fail(file, out.name + ": index count is not a multiple of three");
    for (size_t i = 0; i < ia.count; ++i) {
      // The mirror turns every triangle inside out; swapping two corners turns it back.
      const size_t corner = i % 3 == 1 ? i + 1 : i % 3 == 2 ? i - 1 : i;
      const std::uint32_t index = ReadIndex(m, ia, corner, file);
      if (index >= pa.count) Fail(file, out.name + ": index out of range");
      out.indices.push_back(static_cast<std::uint32_t>(base) + index);
    }
  } else {
    if (pa.count % 3 != 0) Fail(file, out.name + ": vertex count is not a multiple of three");
    for (size_t i = 0; i < pa.count; ++i) {
      const size_t corner = i % 3 == 1 ? i + 1 : i % 3 == 2 ? i - 1 : i;
      out.indices.push_back(static_cast<std::uint32_t>(base + corner));
    }
  }
}

}  // namespace

std::vector<std::unique_ptr<ModelMesh>> ModelLibrary::Parse(const std::string& file, std::string_view stem,
                                                            const std::string& bytes) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  if (bytes.size() < 12 || bytes.compare(0, 4, "glTF") != 0) Fail(file, "not a binary glTF file");
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size())))
    Fail(file, error.empty() ? std::string("malformed glTF") : error);
  std::vector<std::unique_ptr<ModelMesh>> meshes;
  for (const tinygltf::Mesh& mesh : model.meshes) {
    auto out = std::make_unique<ModelMesh>();
    out->name = std::string(stem) + "#" + mesh.name;
    for (const tinygltf::Primitive& prim : mesh.primitives) AppendPrimitive(model, prim, *out, file);
    for (const auto& earlier : meshes)
      if (earlier->name == out->name) Fail(file, "two meshes are named '" + mesh.name + "'");
    meshes.push_back(std::move(out));
  }
  if (meshes.empty()) Fail(file, "holds no mesh");
  return meshes;
}

const ModelMesh& ModelLibrary::Find(std::string_view reference) {
  const size_t hash = reference.find('#');
  if (hash == std::string_view::npos || hash == 0 || hash + 1 == reference.size())
    throw ModelError("model reference '" + std::string(reference) + "' must read file#mesh");
  const std::string stem(reference.substr(0, hash));
  const std::string relative = "models/" + stem + ".glb";
  const auto path = ResolveResourcePath(CurrentResourceRoot(), relative);
  if (!path) throw ModelError(relative + ": not a path inside the resources");
  const std::string key = path->string();

  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  auto it = cache.files.find(key);
  if (it == cache.files.end()) {
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw ModelError(relative + ": no such model file");
    auto meshes = Parse(relative, stem, ReadRemaining(in));
    for (auto& m : meshes) {
      m->id = static_cast<int>(cache.all.size());
      cache.all.push_back(m.get());
    }
    it = cache.files.emplace(key, std::move(meshes)).first;
  }
  for (const auto& m : it->second)
    if (std::string_view(m->name).substr(hash + 1) == reference.substr(hash + 1)) return *m;
  throw ModelError(relative + ": no mesh named '" + std::string(reference.substr(hash + 1)) + "'");
}

std::vector<const ModelMesh*> ModelLibrary::Loaded() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.all;
}

size_t ModelLibrary::LoadedCount() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.all.size();
}

}  // namespace engine
