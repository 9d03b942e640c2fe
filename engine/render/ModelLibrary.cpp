/*
 * Loads binary glTF files into meshes, skins and animations and keeps them for the life of the
 * process. Find and FindAnimation take the cache lock and call Load, which splits a "file#name"
 * reference and parses the file if it is not cached yet. Parse works out which skin each mesh
 * uses, reads its vertices and then the animations, mirroring x in all of them so that they agree.
 * Malformed input throws ModelError, and nothing of that file is cached.
 */
#include "engine/render/ModelLibrary.h"

#include <algorithm>
#include <cmath>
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

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/resources/ResourcePath.h"

namespace engine {
namespace {

// Shared by the whole process. The mutex guards both containers. Entries are added and never
// removed here, so references handed out stay valid after the lock is released. A mesh's position
// in `all` is its id.
struct Cache {
  std::mutex mutex;
  std::map<std::string, ModelFile, std::less<>> files;  // by resolved path
  std::vector<const ModelMesh*> all;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Marked noreturn so that callers need no return value or fallback after a failed check.
[[noreturn]] void Fail(const std::string& file, const std::string& why) { throw ModelError(file + ": " + why); }

// Reads element `i` of a float, normalised unsigned byte or normalised unsigned short accessor.
void ReadFloats(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, int n, float* out,
                const std::string& file) {
  // The indices are used unchecked, so the accessor must have come through AccessorOf; `out` must
  // have room for n floats.
  const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  // Vertex data may be interleaved, so the step between elements comes from the view, or from the
  // element size when the view gives none.
  const int stride = a.ByteStride(view);
  if (componentSize <= 0 || stride <= 0) Fail(file, "accessor with an unknown component type");
  // With a view at 100, an accessor at 12 and a stride of 24, element 2 starts at 160; three
  // floats from there need a buffer of at least 172 bytes.
  const size_t at = view.byteOffset + a.byteOffset + i * static_cast<size_t>(stride);
  if (at + static_cast<size_t>(componentSize * n) > buffer.data.size()) Fail(file, "accessor reads past its buffer");
  const unsigned char* p = buffer.data.data() + at;
  for (int k = 0; k < n; ++k) {
    switch (a.componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than cast, since file data need not be aligned for a float.
        std::memcpy(&f, p + k * 4, 4);
        out[k] = f;
        break;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        // Maps the full range onto 0 to 1: 255 gives 1 and 51 gives 0.2.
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

// Widens an index to 32 bits from any of the three sizes. Like ReadFloats it expects an accessor
// checked by AccessorOf. The result is relative to its own primitive, and the caller checks it
// against the vertex count.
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

// Reads element `i` of an unsigned byte or unsigned short accessor as whole numbers (joints).
void ReadUints(const tinygltf::Model& m, const tinygltf::Accessor& a, size_t i, int n, std::uint32_t* out,
               const std::string& file, const std::string& what) {
  const tinygltf::BufferView& view = m.bufferViews[static_cast<size_t>(a.bufferView)];
  const tinygltf::Buffer& buffer = m.buffers[static_cast<size_t>(view.buffer)];
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const int stride = a.ByteStride(view);
  // Only one-byte and two-byte types get past this test, so the loop below can treat every size
  // other than 1 as a short.
  if (stride <= 0 || (a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
                      a.componentType != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT))
    Fail(file, what + " must be unsigned bytes or shorts");
  const size_t at = view.byteOffset + a.byteOffset + i * static_cast<size_t>(stride);
  if (at + static_cast<size_t>(size * n) > buffer.data.size()) Fail(file, what + " reads past its buffer");
  const unsigned char* p = buffer.data.data() + at;
  for (int k = 0; k < n; ++k) {
    if (size == 1) {
      out[k] = p[k];
    } else {
      std::uint16_t v;
      std::memcpy(&v, p + k * 2, 2);
      out[k] = v;
    }
  }
}

const tinygltf::Accessor& AccessorOf(const tinygltf::Model& m, int index, int type, const std::string& file,
                                     const std::string& what) {
  // Callers pass -1 for an attribute that is absent, and it ends here. The returned reference
  // points into the model, so it is good only while the model lives.
  if (index < 0 || static_cast<size_t>(index) >= m.accessors.size()) Fail(file, what + " has no accessor");
  const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(index)];
  // A negative buffer number turns into a huge size_t, so the one comparison catches it too. The
  // readers rely on these checks and do not repeat them.
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= m.bufferViews.size() ||
      static_cast<size_t>(m.bufferViews[static_cast<size_t>(a.bufferView)].buffer) >= m.buffers.size())
    Fail(file, what + " has no data");
  // Type 0 accepts any element type; COLOR_0 uses it because it may be vec3 or vec4 and is checked
  // by the caller.
  if (type != 0 && a.type != type) Fail(file, what + " has the wrong element type");
  return a;
}

// A primitive's joints and weights are read only for a mesh a node skins (`joints` > 0).
void AppendPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& prim, ModelMesh& out, const std::string& file,
                     size_t joints) {
  // -1 means the file gave no mode, and glTF's default is triangles.
  if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) Fail(file, out.name + ": only triangles are drawn");
  const auto attr = [&](const char* name) {
    const auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? -1 : it->second;
  };
  const int pos = attr("POSITION"), nor = attr("NORMAL"), col = attr("COLOR_0");
  const int jnt = attr("JOINTS_0"), wgt = attr("WEIGHTS_0");
  if (pos < 0) Fail(file, out.name + " has no POSITION");
  if (nor < 0) Fail(file, out.name + " has no NORMAL");
  const tinygltf::Accessor& pa = AccessorOf(m, pos, TINYGLTF_TYPE_VEC3, file, out.name + " POSITION");
  const tinygltf::Accessor& na = AccessorOf(m, nor, TINYGLTF_TYPE_VEC3, file, out.name + " NORMAL");
  // One loop index reads all attributes, so their counts must match.
  if (na.count != pa.count) Fail(file, out.name + ": NORMAL and POSITION counts differ");
  const tinygltf::Accessor* ca = nullptr;
  if (col >= 0) {
    ca = &AccessorOf(m, col, 0, file, out.name + " COLOR_0");
    if ((ca->type != TINYGLTF_TYPE_VEC3 && ca->type != TINYGLTF_TYPE_VEC4) || ca->count != pa.count)
      Fail(file, out.name + ": COLOR_0 must be one vec3 or vec4 per vertex");
  }
  const tinygltf::Accessor *ja = nullptr, *wa = nullptr;
  if (joints > 0) {
    if (jnt < 0) Fail(file, "mesh '" + out.name + "' is skinned but has no JOINTS_0");
    if (wgt < 0) Fail(file, "mesh '" + out.name + "' is skinned but has no WEIGHTS_0");
    ja = &AccessorOf(m, jnt, TINYGLTF_TYPE_VEC4, file, "mesh '" + out.name + "' JOINTS_0");
    wa = &AccessorOf(m, wgt, TINYGLTF_TYPE_VEC4, file, "mesh '" + out.name + "' WEIGHTS_0");
    if (ja->count != pa.count || wa->count != pa.count)
      Fail(file, "mesh '" + out.name + "': JOINTS_0 and WEIGHTS_0 must have one entry per vertex");
  } else if (jnt >= 0 || wgt >= 0) {
    // Weights without a skin are refused, because there would be no joint list to check their
    // numbers against.
    Fail(file, "mesh '" + out.name + "' has joint weights but no node gives it a skin");
  }
  // Primitives of one mesh share a single vertex list, while their indices each start at 0. After
  // a first primitive of 24 vertices, index 5 of the second is stored as 29.
  const size_t base = out.vertices.size();
  for (size_t i = 0; i < pa.count; ++i) {
    ModelVertex v;
    // White and opaque unless COLOR_0 says otherwise. A vec3 colour fills only the first three, so
    // alpha stays 1.
    float p[3], n[3], c[4] = {1, 1, 1, 1};
    ReadFloats(m, pa, i, 3, p, file);
    ReadFloats(m, na, i, 3, n, file);
    if (ca) ReadFloats(m, *ca, i, ca->type == TINYGLTF_TYPE_VEC4 ? 4 : 3, c, file);
    // glTF's x axis points the other way from ours. Normals, skins and animation keys are mirrored
    // the same way, and must stay in step with this.
    v.position = {-p[0], p[1], p[2]};
    v.normal = {-n[0], n[1], n[2]};
    v.color = {c[0], c[1], c[2], c[3]};
    if (ja) {
      std::uint32_t j[4];
      float w[4];
      ReadUints(m, *ja, i, 4, j, file, "mesh '" + out.name + "' JOINTS_0");
      ReadFloats(m, *wa, i, 4, w, file);
      float sum = 0;
      for (int k = 0; k < 4; ++k) {
        // The finite test is needed besides the sign test, since NaN compares false with 0.
        if (w[k] < 0 || !std::isfinite(w[k]))
          Fail(file, "mesh '" + out.name + "': vertex " + std::to_string(i) + " has a negative weight");
        if (w[k] > 0 && j[k] >= joints)
          Fail(file, "mesh '" + out.name + "': vertex " + std::to_string(i) + " names joint " + std::to_string(j[k]) +
                         ", out of range (the skin has " + std::to_string(joints) + ")");
        sum += w[k];
      }
      // Ruled out before the division below.
      if (sum <= 0) Fail(file, "mesh '" + out.name + "': vertex " + std::to_string(i) + " has no weight");
      for (int k = 0; k < 4; ++k) {
        // A joint without weight may be any number; 0 keeps the shader's lookups in range.
        v.joints[static_cast<size_t>(k)] = w[k] > 0 ? static_cast<std::uint8_t>(j[k]) : 0;
        // Scaled to add up to 1: weights 0.5 and 0.25 become 2/3 and 1/3.
        v.weights[k] = w[k] / sum;
      }
    }
    // Tests the whole mesh's list before this vertex is added, so only the first vertex of the
    // first primitive starts the box; later primitives extend it.
    if (out.vertices.empty())
      out.bounds = {v.position, {0, 0, 0}};
    else
      out.bounds.Encapsulate(v.position);
    out.vertices.push_back(v);
  }
  if (prim.indices >= 0) {
    const tinygltf::Accessor& ia = AccessorOf(m, prim.indices, TINYGLTF_TYPE_SCALAR, file, out.name + " indices");
    // Whole triangles are required, because the corner swap below reads one index ahead. Indices
    // 7, 8, 9 are stored as 7, 9, 8.
    if (ia.count % 3 != 0) Fail(file, out.name + ": index count is not a multiple of three");
    for (size_t i = 0; i < ia.count; ++i) {
      // The mirror turns every triangle inside out; swapping two corners turns it back.
      const size_t corner = i % 3 == 1 ? i + 1 : i % 3 == 2 ? i - 1 : i;
      const std::uint32_t index = ReadIndex(m, ia, corner, file);
      if (index >= pa.count) Fail(file, out.name + ": index out of range");
      out.indices.push_back(static_cast<std::uint32_t>(base) + index);
    }
  } else {
    // Without indices the vertices are taken three at a time, with the same swap: six of them give
    // 0, 2, 1, 3, 5, 4 plus base.
    if (pa.count % 3 != 0) Fail(file, out.name + ": vertex count is not a multiple of three");
    for (size_t i = 0; i < pa.count; ++i) {
      const size_t corner = i % 3 == 1 ? i + 1 : i % 3 == 2 ? i - 1 : i;
      out.indices.push_back(static_cast<std::uint32_t>(base + corner));
    }
  }
}

// Each animated node's path: the names from the file's root node down, joined by '/'. A
// joint's path starts at the topmost joint above it: the armature holding the skeleton is
// not one of the template's bones.
std::string NodePath(const tinygltf::Model& m, int node, const std::vector<int>& parents,
                     const std::vector<bool>& isJoint) {
  // With Armature above the joints Hips and Spine, Spine's path is "Hips/Spine": at Hips the
  // parent is no joint, so the walk stops. A plain node Arm under Root gives "Root/Arm", and a
  // plain node Sword under Hips gives "Hips/Sword".
  std::string path = m.nodes[static_cast<size_t>(node)].name;
  for (int n = node, p = parents[static_cast<size_t>(node)]; p >= 0; n = p, p = parents[static_cast<size_t>(p)]) {
    if (isJoint[static_cast<size_t>(n)] && !isJoint[static_cast<size_t>(p)]) break;
    path = m.nodes[static_cast<size_t>(p)].name + "/" + path;
  }
  return path;
}

void ReadAnimations(const tinygltf::Model& m, std::string_view stem, const std::string& file, ModelFile& out) {
  // Joints of all skins count, so that NodePath can tell where a skeleton begins.
  std::vector<bool> isJoint(m.nodes.size(), false);
  for (const tinygltf::Skin& skin : m.skins)
    for (int j : skin.joints)
      if (j >= 0 && static_cast<size_t>(j) < m.nodes.size()) isJoint[static_cast<size_t>(j)] = true;
  // glTF lists children only, so the links upwards are built here; -1 marks a root. A child
  // claimed twice is refused, which leaves each node a single path.
  std::vector<int> parents(m.nodes.size(), -1);
  for (size_t n = 0; n < m.nodes.size(); ++n)
    for (int c : m.nodes[n].children) {
      if (c < 0 || static_cast<size_t>(c) >= m.nodes.size() || parents[static_cast<size_t>(c)] >= 0)
        Fail(file, "node " + std::to_string(n) + " has a bad child");
      parents[static_cast<size_t>(c)] = static_cast<int>(n);
    }
  for (const tinygltf::Animation& anim : m.animations) {
    auto a = std::make_unique<ModelAnimation>();
    a->name = std::string(stem) + "#" + anim.name;
    const std::string what = "animation '" + anim.name + "'";
    float start = 0;
    bool first = true;
    for (const tinygltf::AnimationChannel& ch : anim.channels) {
      if (ch.target_path != "rotation" && ch.target_path != "translation") continue;  // scale is not animated
      if (ch.sampler < 0 || static_cast<size_t>(ch.sampler) >= anim.samplers.size())
        Fail(file, what + " has a channel without a sampler");
      if (ch.target_node < 0 || static_cast<size_t>(ch.target_node) >= m.nodes.size())
        Fail(file, what + " animates a node that is not there");
      const tinygltf::AnimationSampler& sampler = anim.samplers[static_cast<size_t>(ch.sampler)];
      // An empty name stands for glTF's default, linear. Cubic splines store three values per key
      // and would not fit the one-to-one reading below.
      if (sampler.interpolation != "LINEAR" && sampler.interpolation != "STEP" && !sampler.interpolation.empty())
        Fail(file, what + ": only linear and step keys are read");
      const bool rotation = ch.target_path == "rotation";
      const auto& in = AccessorOf(m, sampler.input, TINYGLTF_TYPE_SCALAR, file, what + " times");
      const auto& values =
          AccessorOf(m, sampler.output, rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3, file, what + " values");
      // At least one key is guaranteed from here on, which the front() and back() calls below
      // depend on.
      if (in.count == 0 || values.count != in.count) Fail(file, what + ": times and values differ in number");
      ModelAnimation::Channel c;
      c.path = NodePath(m, ch.target_node, parents, isJoint);
      c.rotation = rotation;
      for (size_t i = 0; i < in.count; ++i) {
        float t = 0, v[4] = {0, 0, 0, 0};
        ReadFloats(m, in, i, 1, &t, file);
        ReadFloats(m, values, i, rotation ? 4 : 3, v, file);
        // Equal times are allowed; only a step backwards is refused, so times are sorted for
        // lookup.
        if (!c.times.empty() && t < c.times.back()) Fail(file, what + ": key times go backwards");
        c.times.push_back(t);
        // The mirror of x: positions flip x, rotations keep x and flip y and z.
        c.values.push_back(rotation ? Vector4{v[0], -v[1], -v[2], v[3]} : Vector4{-v[0], v[1], v[2], 0});
      }
      // Finds the earliest first key over all channels; the shift has to wait until every channel
      // is read.
      start = first ? c.times.front() : std::min(start, c.times.front());
      first = false;
      a->channels.push_back(std::move(c));
    }
    for (auto& c : a->channels) {
      // One shift for all channels keeps them in step. Keys at 1 to 3 and at 1.5 to 4 become 0 to
      // 2 and 0.5 to 3, and the length is 3.
      for (float& t : c.times) t -= start;
      a->length = std::max(a->length, c.times.back());
    }
    out.animations.push_back(std::move(a));
  }
}

ModelSkin ReadSkin(const tinygltf::Model& m, const tinygltf::Skin& skin, const std::string& mesh,
                   const std::string& file) {
  const std::string what = "mesh '" + mesh + "': its skin";
  if (skin.joints.empty()) Fail(file, what + " has no joints");
  if (skin.joints.size() > static_cast<size_t>(kMaxSkinJoints))
    Fail(file, what + " has " + std::to_string(skin.joints.size()) + " joints; at most " +
                   std::to_string(kMaxSkinJoints) + " are drawn");
  ModelSkin out;
  for (int j : skin.joints) {
    if (j < 0 || static_cast<size_t>(j) >= m.nodes.size()) Fail(file, what + " names a joint node that is not there");
    const std::string& name = m.nodes[static_cast<size_t>(j)].name;
    // Joints are kept by name rather than node number, so each name must be present and unique
    // within the skin. Their order is kept, since the vertices refer to joints by position in this
    // list.
    if (name.empty()) Fail(file, what + " has a joint without a name");
    if (std::find(out.joints.begin(), out.joints.end(), name) != out.joints.end())
      Fail(file, what + " names the joint '" + name + "' twice");
    out.joints.push_back(name);
  }
  // Our axes mirror glTF's x: a matrix M becomes S M S with S = diag(-1, 1, 1).
  const Matrix4 mirror = glm::scale(Matrix4(1), Vector3{-1, 1, 1});
  // Identity is glTF's meaning when the file gives no matrices.
  out.inverseBind.assign(out.joints.size(), Matrix4(1));
  if (skin.inverseBindMatrices >= 0) {
    const auto& a =
        AccessorOf(m, skin.inverseBindMatrices, TINYGLTF_TYPE_MAT4, file, what + "'s inverse bind matrices");
    if (a.count != out.joints.size()) Fail(file, what + " has not one inverse bind matrix per joint");
    for (size_t j = 0; j < a.count; ++j) {
      float v[16];
      ReadFloats(m, a, j, 16, v, file);
      Matrix4 ibm;
      std::memcpy(glm::value_ptr(ibm), v, sizeof v);  // both column-major
      // The vertices are mirrored already: the right-hand mirror undoes that, the matrix acts in
      // glTF's axes, and the left-hand one mirrors the result. A translation of (2, 3, 4) becomes
      // (-2, 3, 4).
      out.inverseBind[j] = mirror * ibm * mirror;
    }
  }
  // Zeros for now; MeasureReach fills them in once the vertices have been read.
  out.reach.assign(out.joints.size(), 0.0f);
  return out;
}

// How far each joint's vertices lie from it at rest, for bounds that follow the pose.
void MeasureReach(ModelMesh& mesh) {
  // The mesh must have a skin and all its vertices. A joint that moves no vertex keeps a reach of
  // 0.
  ModelSkin& skin = *mesh.skin;
  for (const ModelVertex& v : mesh.vertices)
    for (int k = 0; k < 4; ++k) {
      if (v.weights[k] <= 0) continue;
      const size_t j = v.joints[static_cast<size_t>(k)];
      // The inverse bind matrix takes the vertex into the joint's space, where the joint is the
      // origin, so the length is the distance. For a joint at height 1 and a vertex at height 1.5
      // straight above it, that is 0.5.
      const float d = glm::length(Vector3(skin.inverseBind[j] * Vector4(v.position, 1)));
      skin.reach[j] = std::max(skin.reach[j], d);
    }
}

}  // namespace

ModelFile ModelLibrary::Parse(const std::string& file, std::string_view stem, const std::string& bytes) {
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  // A binary glTF file opens with a 12-byte header whose first four bytes are "glTF".
  if (bytes.size() < 12 || bytes.compare(0, 4, "glTF") != 0) Fail(file, "not a binary glTF file");
  if (!loader.LoadBinaryFromMemory(&model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<unsigned int>(bytes.size())))
    Fail(file, error.empty() ? std::string("malformed glTF") : error);
  ModelFile out;
  // Which skin each mesh takes: the one of the node that draws it.
  std::vector<int> skinOf(model.meshes.size(), -1);
  for (const tinygltf::Node& node : model.nodes) {
    if (node.skin < 0) continue;
    if (static_cast<size_t>(node.skin) >= model.skins.size())
      Fail(file, "node '" + node.name + "' names a skin that is not there");
    if (node.mesh < 0 || static_cast<size_t>(node.mesh) >= model.meshes.size()) continue;
    int& skin = skinOf[static_cast<size_t>(node.mesh)];
    // In glTF a node picks the skin, but a ModelMesh holds just one. Several nodes may draw a mesh
    // as long as they agree on it.
    if (skin >= 0 && skin != node.skin)
      Fail(file, "mesh '" + model.meshes[static_cast<size_t>(node.mesh)].name + "' is drawn with two skins");
    skin = node.skin;
  }
  for (size_t mi = 0; mi < model.meshes.size(); ++mi) {
    const tinygltf::Mesh& mesh = model.meshes[mi];
    auto m = std::make_unique<ModelMesh>();
    m->name = std::string(stem) + "#" + mesh.name;
    // The skin comes first because AppendPrimitive checks joint numbers against its size; the
    // reach comes last because it needs the finished vertices.
    if (skinOf[mi] >= 0) m->skin = ReadSkin(model, model.skins[static_cast<size_t>(skinOf[mi])], mesh.name, file);
    const size_t joints = m->skin ? m->skin->joints.size() : 0;
    for (const tinygltf::Primitive& prim : mesh.primitives) AppendPrimitive(model, prim, *m, file, joints);
    if (m->skin) MeasureReach(*m);
    // Find looks meshes up by name, so a second mesh of the same name could never be reached.
    for (const auto& earlier : out.meshes)
      if (earlier->name == m->name) Fail(file, "two meshes are named '" + mesh.name + "'");
    out.meshes.push_back(std::move(m));
  }
  // A file of motions alone (a boss's clips keyed on its template's parts) needs no mesh.
  if (out.meshes.empty() && model.animations.empty()) Fail(file, "holds no mesh");
  ReadAnimations(model, stem, file, out);
  return out;
}

// The caller must hold the cache mutex, as Load does not lock. For "boss#body" it sets *hash to 4
// and reads "models/boss.glb". The first '#' splits the reference, and both "#body" and "boss#"
// are refused.
const ModelFile& ModelLibrary::Load(std::string_view reference, size_t* hash) {
  *hash = reference.find('#');
  if (*hash == std::string_view::npos || *hash == 0 || *hash + 1 == reference.size())
    throw ModelError("model reference '" + std::string(reference) + "' must read file#name");
  const std::string stem(reference.substr(0, *hash));
  const std::string relative = "models/" + stem + ".glb";
  const auto path = ResolveResourcePath(CurrentResourceRoot(), relative);
  if (!path) throw ModelError(relative + ": not a path inside the resources");
  const std::string key = path->string();
  Cache& cache = TheCache();
  auto it = cache.files.find(key);
  if (it == cache.files.end()) {
    std::ifstream in(*path, std::ios::binary);
    if (!in) throw ModelError(relative + ": no such model file");
    // Parsed in full before the cache is touched, so a failed file leaves no trace and is tried
    // again on the next request.
    ModelFile parsed = Parse(relative, stem, ReadRemaining(in));
    for (auto& m : parsed.meshes) {
      m->id = static_cast<int>(cache.all.size());
      // Meshes are allocated one by one on the heap, so these pointers survive the move of
      // `parsed` into the map.
      cache.all.push_back(m.get());
    }
    it = cache.files.emplace(key, std::move(parsed)).first;
  }
  return it->second;
}

const ModelMesh& ModelLibrary::Find(std::string_view reference) {
  std::lock_guard lock(TheCache().mutex);
  size_t hash = 0;
  const ModelFile& file = Load(reference, &hash);
  // Stored names also start with the stem and '#', so both sides are compared from just after the
  // '#'.
  for (const auto& m : file.meshes)
    if (std::string_view(m->name).substr(hash + 1) == reference.substr(hash + 1)) return *m;
  throw ModelError("models/" + std::string(reference.substr(0, hash)) + ".glb: no mesh named '" +
                   std::string(reference.substr(hash + 1)) + "'");
}

const ModelAnimation& ModelLibrary::FindAnimation(std::string_view reference) {
  std::lock_guard lock(TheCache().mutex);
  size_t hash = 0;
  const ModelFile& file = Load(reference, &hash);
  // If two animations share a name, the first one in the file is returned.
  for (const auto& a : file.animations)
    if (std::string_view(a->name).substr(hash + 1) == reference.substr(hash + 1)) return *a;
  throw ModelError("models/" + std::string(reference.substr(0, hash)) + ".glb: no animation named '" +
                   std::string(reference.substr(hash + 1)) + "'");
}

std::vector<const ModelMesh*> ModelLibrary::Loaded() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Returned as a copy, so the caller can walk it without the lock while other threads load more.
  return cache.all;
}

// As the list only grows, a count higher than an earlier one means new meshes have arrived, and
// this is found out without copying the list.
size_t ModelLibrary::LoadedCount() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  return cache.all.size();
}

}  // namespace engine
