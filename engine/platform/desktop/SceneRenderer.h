#pragma once
// Draws the 3-D scene of a world through each enabled camera, lowest depth first.
//
// Per camera: the opaque meshes instanced one draw per primitive mesh — the material's
// colour and "_White" flash travel with each instance, so every material of a mesh shares
// the draw — then the sky where they left the view empty (the level's procedural sky, see
// engine/render/SkyLook.h, over the camera's background colour), then see-through meshes
// back to front, then particles, lines and trails as
// camera-facing geometry. Lit shaders get lambert light from one directional light (an
// object named "Directional Light" when the scene has one) plus the scene's ambient light,
// shadows from a shadow map when the quality settings switch them on, and fog.
// Skinned meshes bound to their bones are skinned on the GPU: their instances are drawn in
// groups, each group's joint matrices in a uniform array, in the colour pass and the shadow
// pass alike.
// Buffers keep the size of the largest frame seen, so a steady frame allocates nothing.
//
// Internal to the desktop platform: this header pulls in OpenGL.
//
// Sections: set-up · frame · instances · shadows · passes

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/World.h"
#include "engine/platform/desktop/EffectGeometry.h"
#include "engine/platform/desktop/GameFrame.h"
#include "engine/platform/desktop/GlProgram.h"
#include "engine/render/RenderService.h"

namespace engine {
struct ModelMesh;
class SkinnedMeshRenderer;
class Camera;
class Material;
class ParticleSystem;
}  // namespace engine

namespace engine::platform {

struct SceneStats {
  int drawCalls = 0;
  int triangles = 0;  // drawn through the cameras (the shadow pass not counted)
  int shadowTriangles = 0;
  int meshes = 0;  // mesh renderers drawn
  int shadowCasters = 0;
  int particles = 0;
  int effectVertices = 0;
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // --- set-up ---
  bool Init(std::string* error);

  // --- frame ---
  // Draws every enabled camera of the world into the current framebuffer (width x height
  // pixels); clears to black when there is no camera.
  // Draws into `frame` of the default framebuffer (the game's part of the window).
  void Render(World& world, const FrameRect& frame);
  const SceneStats& stats() const { return stats_; }
  // The direction the light shines along, when no scene object names it.
  static Vector3 DefaultLightDirection();

 private:
  static constexpr int kMeshKinds = 7;  // PrimitiveMesh values; modelled meshes follow them
  enum class Blend : unsigned char { Opaque, Alpha, Additive };

  struct Instance {
    float model[16];
    float normal[12];  // inverse-transpose of the model's 3x3, three columns padded to vec4
    float color[4];
    float params[4];  // "_White", lit (1) or unlit (0), receives shadows, unused
  };
  struct MeshRange {
    GLint baseVertex = 0;
    GLsizei firstIndex = 0, indexCount = 0;
  };
  struct Pending {  // a see-through mesh waiting for the back-to-front sort
    float distance;
    int mesh;
    bool mirrored;
    Blend blend;
    Instance instance;
    int joints = 0;  // skinned: joint matrices in jointRows_ from jointRow
    size_t jointRow = 0;
  };
  struct Skinned {  // an opaque skinned mesh (or shadow caster) with its joint matrices
    int mesh;
    bool mirrored;
    int joints;
    size_t jointRow;  // first of its rows in jointRows_
    Instance instance;
  };
  struct Bucket {  // opaque instances of one mesh (and handedness)
    std::vector<Instance> instances;
    std::vector<std::pair<float, std::uint32_t>> nearFirst;  // distance from the eye, instance index
  };

  void RenderCamera(World& world, Camera& camera, const FrameRect& frame, bool first);
  // Uploads the primitives and every modelled mesh loaded so far, again when more have loaded.
  void EnsureGeometry();
  static int SlotOf(PrimitiveMesh mesh, const ModelMesh* model);
  Vector3 FindLightDirection(World& world);

  // --- instances ---
  void Classify(const DrawItem& item, const Vector3& eye, const Vector3& right, const Vector3& up);
  void AddEffect(Renderer& renderer, Material* material, const Vector3& eye, const Vector3& right, const Vector3& up);
  static void FillInstance(Instance& out, const Matrix4& model, const Material* material, float white, bool lit,
                           bool receiveShadows);
  float WhiteOf(const Material* material) const;

  // --- shadows ---
  bool PrepareShadows(World& world, Camera& camera, const Vector3& lightDir);

  // --- passes ---
  // The procedural sky where nothing opaque was drawn; `lightDir` places its sun.
  void DrawSky(const Camera& camera, const Matrix4& viewProjection, const Vector3& lightDir);
  // Instances [first, first + count) of the uploaded buffer; `coarse` draws the shadow meshes.
  void DrawInstanced(size_t first, size_t count, int mesh, bool mirrored, bool coarse = false);
  void UploadInstances(const std::vector<Instance>& instances);
  void DrawEffects(std::vector<EffectVertex>& vertices, Blend blend);
  void SetInstanceAttributes(size_t firstInstance);
  // Appends the joint rows of a bound skin to jointRows_; false when it has none to give.
  bool AddJointRows(const SkinnedMeshRenderer& renderer, int* joints, size_t* row, bool* mirrored);
  // Draws `list` (sorted by mesh) in groups that fit the joint uniforms; its instances sit
  // from `firstInstance` on in the uploaded buffer. `jointCount` and `jointsAt` are the
  // program's uniforms.
  void DrawSkinned(const std::vector<Skinned>& list, size_t firstInstance, GLint jointCount, GLint jointsAt,
                   bool coarse);

  GlProgram meshProgram_, shadowProgram_, skyProgram_, effectProgram_;
  GLuint meshVao_ = 0, meshVbo_ = 0, meshIbo_ = 0, instanceVbo_ = 0;
  size_t instanceCapacity_ = 0;
  std::vector<MeshRange> ranges_;        // per slot: primitives, then modelled meshes by id
  std::vector<MeshRange> coarseRanges_;  // the low-detail meshes the shadow pass draws
  size_t uploadedModels_ = static_cast<size_t>(-1);
  GLuint skyVao_ = 0;
  GLuint effectVao_ = 0, effectVbo_ = 0;
  size_t effectCapacity_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  int shadowSize_ = 0;

  // Uniform locations of the mesh program.
  struct {
    GLint viewProjection, eye, lightDir, lightColor, ambientSky, ambientEquator, ambientGround, fogMode, fogColor,
        fogParams, shadowMatrix, shadowOn, shadowSoft, shadowFade, shadowTexel;
  } u_{};
  GLint uMeshJointCount_ = -1, uMeshJoints_ = -1, uShadowJointCount_ = -1, uShadowJoints_ = -1;
  GLint uShadowViewProjection_ = -1;
  GLint uEffectViewProjection_ = -1;
  // Uniform locations of the sky program.
  struct {
    GLint inverse, top, horizon, bottom, sunDir, sunColor, sun, haze, cloud, cloudMove;
  } sky_{};

  // Frame scratch, kept between frames.
  std::vector<DrawItem> items_;
  std::vector<Camera*> cameras_;
  std::vector<Bucket> opaque_;  // per slot and handedness
  std::vector<Bucket> casters_;
  std::vector<Pending> transparent_;
  std::vector<Skinned> skinned_, skinnedCasters_;
  std::vector<Vector4> jointRows_;    // three rows of an affine joint matrix each
  std::vector<Vector4> jointUpload_;  // the rows of one skinned draw
  std::vector<Matrix4> jointScratch_;
  std::vector<Instance> upload_;
  std::vector<EffectVertex> alphaEffects_, additiveEffects_;
  std::vector<Vector3> points_;  // of the line or trail being built
  struct Stopped {               // when a particle system stopped emitting (it does not say)
    const ParticleSystem* system;
    float at;
  };
  std::vector<Stopped> stopped_;
  Matrix4 shadowMatrix_{1};
  bool shadowsOn_ = false;
  ObjectId lightObject_ = 0;
  long long lightSearchFrame_ = -1000;
  int whiteId_ = 0;
  SceneStats stats_;
};

}  // namespace engine::platform
