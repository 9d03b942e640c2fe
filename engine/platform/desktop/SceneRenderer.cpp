/*
 * Draws a world through its active cameras with OpenGL. Render packs primitives and loaded models
 * into one vertex and one index buffer, sorts the cameras by depth and hands them in turn to
 * RenderCamera, which first lets PrepareShadows render a depth map along the light. Classify then
 * sorts visible items into opaque buckets, skinned meshes, blended meshes and effect vertices, and
 * the passes draw them in that order, with the sky after the opaque ones. The shadow pass and the
 * camera pass share the upload list, the instance buffer and the joint rows, so their order
 * matters. Init has to succeed before Render is called.
 */
#include "engine/platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/desktop/PrimitiveMeshes.h"
#include "engine/platform/desktop/SceneShaders.h"
#include "engine/platform/desktop/SkyShader.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinBinding.h"
#include "engine/render/SkyLook.h"

namespace engine::platform {
namespace {

constexpr Color kLightColor{1.0f, 0.956f, 0.839f, 1};
constexpr float kShadowCasterReach = 100;        // metres up-light of the shadowed area still casting into it
constexpr long long kLightSearchInterval = 120;  // frames between looks for a light object
// When this many stops are remembered, AddEffect drops the oldest entry to make room for a new
// one.
constexpr size_t kMaxRememberedStops = 256;

// What the mesh buffer holds per vertex: the primitives' and models' vertex, with the
// joints and weights of skinned models (zero elsewhere).
struct GpuVertex {
  // Position has to stay the first field: Init gives its attribute the literal offset 0, while the
  // other fields go through offsetof.
  Vector3 position;
  Vector3 normal;
  Color color;
  std::uint8_t joints[4];
  float weights[4];
};

// A joint takes three vec4 rows, hence the division. The assertion below matters to DrawSkinned,
// which puts at least one whole skin in a draw even if the division there comes out as zero.
constexpr size_t kSkinJointsPerDraw = static_cast<size_t>(shaders::kMaxJointRows / 3);
static_assert(kSkinJointsPerDraw >= static_cast<size_t>(kMaxSkinJoints), "a whole skin fits one draw");

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }
// Searching backwards from position 0 can match only at index 0, so a long name is not scanned to
// its end.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

void Vec3Uniform(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }

int ShadowMapSize(ShadowResolution r) {
  switch (r) {
    case ShadowResolution::Low:
      return 512;
    case ShadowResolution::Medium:
      return 1024;
    case ShadowResolution::High:
    case ShadowResolution::VeryHigh:
      return 2048;  // more costs a software renderer dearly for little
  }
  // Reached only by a value outside the enumerators, since the cases above return for the named
  // ones.
  return 1024;
}

}  // namespace

// --- set-up ---

Vector3 SceneRenderer::DefaultLightDirection() { return math::Euler(50, -30, 0) * math::kForward; }

// Needs the GL context to be current. Names that are still zero are skipped, so a renderer whose
// Init stopped early can be destroyed too.
SceneRenderer::~SceneRenderer() {
  const GLuint buffers[] = {meshVbo_, meshIbo_, instanceVbo_, effectVbo_};
  for (GLuint b : buffers)
    if (b) glDeleteBuffers(1, &b);
  const GLuint arrays[] = {meshVao_, skyVao_, effectVao_};
  for (GLuint a : arrays)
    if (a) glDeleteVertexArrays(1, &a);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

// Stops at the first program that fails to build and returns false before creating buffers or
// vertex arrays. The uniform locations are looked up after that, because they exist only in a
// linked program.
bool SceneRenderer::Init(std::string* error) {
  if (!meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment, error) ||
      !shadowProgram_.Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment, error) ||
      !skyProgram_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment, error) ||
      !effectProgram_.Build("effect", shaders::kEffectVertex, shaders::kEffectFragment, error))
    return false;
  whiteId_ = Material::PropertyToID("_White");

  const GLuint p = meshProgram_.id();
  // The locations are filled in by position, so this list must follow the order in which the
  // struct declares its fields. A swapped pair would still compile and send values to the wrong
  // uniforms. The same goes for sky_ below.
  u_ = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uEye"),
        glGetUniformLocation(p, "uLightDir"),       glGetUniformLocation(p, "uLightColor"),
        glGetUniformLocation(p, "uAmbientSky"),     glGetUniformLocation(p, "uAmbientEquator"),
        glGetUniformLocation(p, "uAmbientGround"),  glGetUniformLocation(p, "uFogMode"),
        glGetUniformLocation(p, "uFogColor"),       glGetUniformLocation(p, "uFogParams"),
        glGetUniformLocation(p, "uShadowMatrix"),   glGetUniformLocation(p, "uShadowOn"),
        glGetUniformLocation(p, "uShadowSoft"),     glGetUniformLocation(p, "uShadowFade"),
        glGetUniformLocation(p, "uShadowTexel")};
  // glUniform writes to the program in use, so the program is selected before its sampler and
  // joint count are set. The sampler reads texture unit 1, which is where RenderCamera binds the
  // shadow map.
  meshProgram_.Use();
  glUniform1i(meshProgram_.Uniform("uShadowMap"), 1);
  uMeshJointCount_ = meshProgram_.Uniform("uJointCount");
  uMeshJoints_ = meshProgram_.Uniform("uJoints");
  // Zero is the resting value of the joint count. DrawSkinned puts it back after its draws, so
  // that rigid meshes drawn later do not pick up the joints of an earlier skin. The shadow program
  // follows the same rule.
  glUniform1i(uMeshJointCount_, 0);
  uShadowViewProjection_ = shadowProgram_.Uniform("uViewProjection");
  uShadowJointCount_ = shadowProgram_.Uniform("uJointCount");
  uShadowJoints_ = shadowProgram_.Uniform("uJoints");
  shadowProgram_.Use();
  glUniform1i(uShadowJointCount_, 0);
  uEffectViewProjection_ = effectProgram_.Uniform("uViewProjection");
  sky_ = {skyProgram_.Uniform("uInverseViewProjection"),
          skyProgram_.Uniform("uTop"),
          skyProgram_.Uniform("uHorizon"),
          skyProgram_.Uniform("uBottom"),
          skyProgram_.Uniform("uSunDir"),
          skyProgram_.Uniform("uSunColor"),
          skyProgram_.Uniform("uSun"),
          skyProgram_.Uniform("uHaze"),
          skyProgram_.Uniform("uCloud"),
          skyProgram_.Uniform("uCloudMove")};

  glGenVertexArrays(1, &meshVao_);
  glBindVertexArray(meshVao_);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &meshIbo_);
  // An attribute pointer captures the buffer bound to GL_ARRAY_BUFFER at the time of the call, so
  // the mesh buffer must be bound here and the instance buffer further down, before their own
  // pointers are set.
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
  glEnableVertexAttribArray(11);
  glVertexAttribPointer(11, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, color)));
  glEnableVertexAttribArray(12);
  glVertexAttribIPointer(12, 4, GL_UNSIGNED_BYTE, sizeof(GpuVertex),
                         reinterpret_cast<void*>(offsetof(GpuVertex, joints)));
  glEnableVertexAttribArray(13);
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, sizeof(GpuVertex),
                        reinterpret_cast<void*>(offsetof(GpuVertex, weights)));
  // The index buffer binding belongs to the vertex array, so it is made while meshVao_ is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  glGenBuffers(1, &instanceVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  // Locations 2 to 10 come from the instance buffer: 2 to 5 are the model matrix columns, 6 to 8
  // the normal matrix columns, 9 the colour and 10 the parameters. A divisor of 1 moves them on
  // once per instance instead of once per vertex.
  for (GLuint loc = 2; loc <= 10; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  SetInstanceAttributes(0);
  glBindVertexArray(0);

  // The sky has no vertex attributes, but a core profile still demands a bound vertex array for a
  // draw, so it gets an empty one.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &effectVao_);
  glBindVertexArray(effectVao_);
  glGenBuffers(1, &effectVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(EffectVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(EffectVertex),
                        reinterpret_cast<void*>(offsetof(EffectVertex, color)));
  glBindVertexArray(0);

  EnsureGeometry();
  // These are starting capacities that spare the first frames some reallocations, not limits; the
  // vectors still grow past them.
  items_.reserve(1024);
  cameras_.reserve(8);
  transparent_.reserve(256);
  upload_.reserve(2048);
  alphaEffects_.reserve(8192);
  additiveEffects_.reserve(8192);
  stopped_.reserve(kMaxRememberedStops);
  points_.reserve(256);
  return true;
}

// Rebuilds both buffers from scratch when the number of loaded models differs from that of the
// last upload, and otherwise returns at once, which keeps the call in every frame cheap. Existing
// slots keep their numbers as long as model ids stay the same.
void SceneRenderer::EnsureGeometry() {
  const std::vector<const ModelMesh*> models = ModelLibrary::Loaded();
  if (models.size() == uploadedModels_) return;
  uploadedModels_ = models.size();
  // Primitives (full, then coarse) and modelled meshes in one vertex and one index buffer.
  std::vector<GpuVertex> vertices;
  std::vector<std::uint32_t> indices;
  // Primitives take the first kMeshKinds slots, indexed by their enum value, and a model takes
  // kMeshKinds plus its id. SlotOf computes the same numbers, so the two must change together.
  const size_t slots = static_cast<size_t>(kMeshKinds) + models.size();
  ranges_.assign(slots, MeshRange{});
  coarseRanges_.assign(slots, MeshRange{});
  // Appends one mesh and notes where it landed. Its indices stay relative to its own first vertex,
  // and the draw adds baseVertex. The full box comes first with 24 vertices and 36 indices, so it
  // gets base 0 and first index 0, and the cylinder after it gets base 24 and first index 36.
  const auto add = [&](MeshRange& r, const std::vector<GpuVertex>& v, const std::vector<std::uint32_t>& i) {
    r.baseVertex = static_cast<GLint>(vertices.size());
    r.firstIndex = static_cast<GLsizei>(indices.size());
    r.indexCount = static_cast<GLsizei>(i.size());
    vertices.insert(vertices.end(), v.begin(), v.end());
    indices.insert(indices.end(), i.begin(), i.end());
  };
  std::vector<GpuVertex> converted;
  for (MeshDetail detail : {MeshDetail::Full, MeshDetail::Coarse})
    for (PrimitiveMesh kind : kAllPrimitiveMeshes) {
      const MeshData m = BuildPrimitiveMesh(kind, detail);
      converted.clear();
      for (const MeshVertex& v : m.vertices) converted.push_back(GpuVertex{v.position, v.normal, v.color, {}, {}});
      add((detail == MeshDetail::Full ? ranges_ : coarseRanges_)[static_cast<size_t>(kind)], converted, m.indices);
    }
  for (const ModelMesh* m : models) {
    converted.clear();
    for (const ModelVertex& v : m->vertices)
      converted.push_back(GpuVertex{v.position,
                                    v.normal,
                                    v.color,
                                    {v.joints[0], v.joints[1], v.joints[2], v.joints[3]},
                                    {v.weights.x, v.weights.y, v.weights.z, v.weights.w}});
    const size_t slot = static_cast<size_t>(kMeshKinds + m->id);
    add(ranges_[slot], converted, m->indices);
    coarseRanges_[slot] = ranges_[slot];  // low-poly already: shadows use the same mesh
  }
  // The vertex array is bound first so that binding the index buffer below is recorded in it and
  // does not alter another one.
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  // Two buckets per slot: slot * 2 for plain instances and slot * 2 + 1 for mirrored ones, which
  // need the opposite winding. Slot 3 thus owns buckets 6 and 7, and the draw loops get the slot
  // back as b / 2 and the handedness as b % 2.
  opaque_.resize(slots * 2);
  casters_.resize(slots * 2);
}

// A model takes precedence over a primitive. The result is -1 when there is nothing to draw, so
// callers must test it before using it as an index.
int SceneRenderer::SlotOf(PrimitiveMesh mesh, const ModelMesh* model) {
  if (model) return kMeshKinds + model->id;
  return mesh == PrimitiveMesh::None ? -1 : static_cast<int>(mesh);
}

// --- frame ---

Vector3 SceneRenderer::FindLightDirection(World& world) {
  // Remembers the light by object id rather than by pointer, and looks it up again on each call,
  // so a destroyed light simply is not found. A missing or inactive light is forgotten.
  if (lightObject_) {
    if (GameObject* o = world.FindObject(lightObject_); o && o->activeInHierarchy()) return o->transform().forward();
    lightObject_ = 0;
  }
  const long long frame = world.time().frameCount;
  // The search by name runs at most once per interval. If it fails at frame 240, the default
  // direction serves until frame 360. Forgetting a light does not reset this clock, so its
  // replacement may also be noticed only at the next search.
  if (frame - lightSearchFrame_ >= kLightSearchInterval) {
    lightSearchFrame_ = frame;
    if (GameObject* o = world.FindByName("Directional Light")) {
      lightObject_ = o->id();
      return o->transform().forward();
    }
  }
  return DefaultLightDirection();
}

void SceneRenderer::Render(World& world, const FrameRect& frame) {
  stats_ = {};
  EnsureGeometry();
  // Selects the window's framebuffer, which the clear for a world without cameras relies on.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  cameras_.clear();
  for (Camera* c : world.Service<RenderService>().cameras())
    if (c->isActiveAndEnabled()) cameras_.push_back(c);
  // Few cameras: an insertion sort keeps equal depths in the order they were enabled.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth() < cameras_[j - 1]->depth(); --j)
      std::swap(cameras_[j], cameras_[j - 1]);
  if (cameras_.empty()) {
    glViewport(frame.x, frame.y, frame.width, frame.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  // Only the camera lowest in depth order is told that it is first. It clears the colour and may
  // draw the sky; the others draw over what is already there.
  for (size_t i = 0; i < cameras_.size(); ++i) RenderCamera(world, *cameras_[i], frame, i == 0);
}

void SceneRenderer::RenderCamera(World& world, Camera& camera, const FrameRect& frame, bool first) {
  const Vector4 r = camera.rect();
  const int width = frame.width, height = frame.height;
  // The camera rect is given in fractions of the frame. With a 1280 x 720 frame, a rect of (0.5,
  // 0, 0.5, 1) gives a viewport 640 wide and 720 high that starts 640 pixels from the frame's left
  // edge. A rect that rounds to no pixels is skipped just below.
  const int vx = frame.x + static_cast<int>(std::lround(r.x * static_cast<float>(width)));
  const int vy = frame.y + static_cast<int>(std::lround(r.y * static_cast<float>(height)));
  const int vw = static_cast<int>(std::lround(r.z * static_cast<float>(width)));
  const int vh = static_cast<int>(std::lround(r.w * static_cast<float>(height)));
  if (vw <= 0 || vh <= 0) return;

  const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
  const Vector3 eye = camera.transform().position();
  const Vector3 right = camera.transform().right(), up = camera.transform().up();
  const Vector3 lightDir = glm::normalize(FindLightDirection(world));
  RenderSettings& settings = world.Service<RenderSettings>();

  // Emptied once per camera, because the shadow pass and Classify both append to it. Skinned
  // entries store only their starting row, so the rows must stay in place from AddJointRows until
  // the draw that uses them.
  jointRows_.clear();
  // Has to come before the camera's own set-up: it changes the framebuffer and viewport, and it
  // fills the same upload list and instance buffer that the passes below fill again.
  shadowsOn_ = PrepareShadows(world, camera, lightDir);

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(vx, vy, vw, vh);
  // glClear ignores the viewport but obeys the scissor box, so without it a camera covering part
  // of the frame would wipe the whole frame.
  glEnable(GL_SCISSOR_TEST);
  glScissor(vx, vy, vw, vh);
  glDepthMask(GL_TRUE);
  if (first) {
    const Color& bg = camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours of the earlier cameras but drops their depths, so this camera's picture
    // lies on top of theirs.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  // Left on, the scissor box would also cut the next camera's clear of the shadow map, which
  // happens before that camera sets its own box.
  glDisable(GL_SCISSOR_TEST);

  // Sort what the camera sees into the passes.
  world.Service<RenderService>().CollectVisible(camera, items_);
  // Clearing keeps the vectors' capacity, so a steady scene stops allocating after a few frames.
  for (Bucket& b : opaque_) {
    b.instances.clear();
    b.nearFirst.clear();
  }
  transparent_.clear();
  skinned_.clear();
  alphaEffects_.clear();
  additiveEffects_.clear();
  for (const DrawItem& item : items_) Classify(item, eye, right, up);
  std::sort(transparent_.begin(), transparent_.end(),
            [](const Pending& a, const Pending& b) { return a.distance > b.distance; });

  upload_.clear();
  // Near things first, so the depth test spares the shading of what they hide.
  for (Bucket& b : opaque_) {
    // Sorts small pairs of distance and index instead of the much larger instances, which are then
    // copied once in the right order.
    std::sort(b.nearFirst.begin(), b.nearFirst.end());
    for (const auto& [distance, index] : b.nearFirst) upload_.push_back(b.instances[index]);
  }
  // Brings instances that can share a draw next to each other, since DrawSkinned merges only
  // neighbours.
  std::stable_sort(skinned_.begin(), skinned_.end(), [](const Skinned& a, const Skinned& b) {
    return a.mesh != b.mesh ? a.mesh < b.mesh : a.mirrored < b.mirrored;
  });
  // The upload holds the opaque buckets, then the skinned meshes, then the blended ones, and the
  // draws find their instances by counting along in that order. With 10 opaque, 3 skinned and 2
  // blended instances, the skinned ones start at 10 and the blended ones at 13.
  const size_t skinnedFirst = upload_.size();
  for (const Skinned& k : skinned_) upload_.push_back(k.instance);
  for (const Pending& p : transparent_) upload_.push_back(p.instance);
  UploadInstances(upload_);

  // Opaque meshes, one draw per mesh and handedness.
  meshProgram_.Use();
  glUniformMatrix4fv(u_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3f(u_.eye, eye.x, eye.y, eye.z);
  glUniform3f(u_.lightDir, lightDir.x, lightDir.y, lightDir.z);
  Vec3Uniform(u_.lightColor, kLightColor);
  // Flat ambient light is the three-colour kind with the same colour sent to sky, equator and
  // ground, so the shader needs no separate mode for it.
  if (settings.ambientMode() == AmbientMode::Flat) {
    for (GLint loc : {u_.ambientSky, u_.ambientEquator, u_.ambientGround}) Vec3Uniform(loc, settings.ambientLight());
  } else {
    Vec3Uniform(u_.ambientSky, settings.ambientSkyColor());
    Vec3Uniform(u_.ambientEquator, settings.ambientEquatorColor());
    Vec3Uniform(u_.ambientGround, settings.ambientGroundColor());
  }
  const int fogMode = !settings.fog()                              ? 0
                      : settings.fogMode() == FogMode::Linear      ? 1
                      : settings.fogMode() == FogMode::Exponential ? 2
                                                                   : 3;
  glUniform1i(u_.fogMode, fogMode);
  Vec3Uniform(u_.fogColor, settings.fogColor());
  glUniform3f(u_.fogParams, settings.fogStartDistance(), settings.fogEndDistance(), settings.fogDensity());
  glUniform1i(u_.shadowOn, shadowsOn_ ? 1 : 0);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  size_t offset = 0;
  for (size_t b = 0; b < opaque_.size(); ++b) {
    const size_t n = opaque_[b].instances.size();
    if (n) DrawInstanced(offset, n, static_cast<int>(b / 2), (b % 2) == 1);
    stats_.meshes += static_cast<int>(n);
    offset += n;
  }
  DrawSkinned(skinned_, skinnedFirst, uMeshJointCount_, uMeshJoints_, false);
  stats_.meshes += static_cast<int>(skinned_.size());
  offset += skinned_.size();
  // The sky last of the opaque things: only the pixels nothing covers pay for it.
  if (first && settings.skybox()) DrawSky(camera, viewProjection, lightDir);

  // See-through meshes back to front, neighbours of one kind in one draw.
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  for (size_t i = 0; i < transparent_.size();) {
    size_t j = i + 1;
    const Pending& p = transparent_[i];
    // Only neighbours in the sorted list are merged, as gathering matching meshes from further
    // along would break the back-to-front order. Distances sorted as A A B A therefore give three
    // draws. A skinned mesh is never merged, because its joints are its own.
    while (p.joints == 0 && j < transparent_.size() && transparent_[j].mesh == p.mesh &&
           transparent_[j].mirrored == p.mirrored && transparent_[j].blend == p.blend && transparent_[j].joints == 0)
      ++j;
    glBlendFunc(GL_SRC_ALPHA, p.blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (p.joints > 0) {
      glUniform1i(uMeshJointCount_, p.joints);
      glUniform4fv(uMeshJoints_, p.joints * 3, glm::value_ptr(jointRows_[p.jointRow]));
    }
    DrawInstanced(offset + i, j - i, p.mesh, p.mirrored);
    if (p.joints > 0) glUniform1i(uMeshJointCount_, 0);
    stats_.meshes += static_cast<int>(j - i);
    i = j;
  }

  // Particles, lines and trails.
  glDisable(GL_CULL_FACE);
  effectProgram_.Use();
  glUniformMatrix4fv(uEffectViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
  DrawEffects(alphaEffects_, Blend::Alpha);
  DrawEffects(additiveEffects_, Blend::Additive);

  // Returns these switches to GL's initial values for whatever draws next. The depth mask matters
  // to the next camera as well, because glClear leaves the depth buffer alone while writing is
  // off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

// --- instances ---

float SceneRenderer::WhiteOf(const Material* material) const { return material ? material->GetFloat(whiteId_) : 0; }

void SceneRenderer::FillInstance(Instance& out, const Matrix4& model, const Material* material, float white, bool lit,
                                 bool receiveShadows) {
  std::copy_n(glm::value_ptr(model), 16, out.model);
  // The inverse transpose keeps normals at right angles to the surface under uneven scale: a scale
  // of (2, 1, 1) halves a normal's x instead of doubling it. The matrix must be invertible, so
  // callers drop flattened objects first or pass the identity.
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
  // Each column is padded to four floats, because the instance attributes read the normal matrix
  // as three vec4 columns.
  for (int c = 0; c < 3; ++c) {
    out.normal[c * 4 + 0] = n[c].x;
    out.normal[c * 4 + 1] = n[c].y;
    out.normal[c * 4 + 2] = n[c].z;
    out.normal[c * 4 + 3] = 0;
  }
  const Color color = material ? material->color() : Color::White();
  out.color[0] = color.r;
  out.color[1] = color.g;
  out.color[2] = color.b;
  out.color[3] = color.a;
  out.params[0] = white;
  out.params[1] = lit ? 1.0f : 0.0f;
  out.params[2] = receiveShadows ? 1.0f : 0.0f;
  out.params[3] = 0;
}

// Turns one visible item into work for a pass. Effects become vertices at once, while meshes
// become instances in an opaque bucket, the skinned list or the blended list.
void SceneRenderer::Classify(const DrawItem& item, const Vector3& eye, const Vector3& right, const Vector3& up) {
  Renderer& renderer = *item.renderer;
  const RendererKind kind = renderer.kind();
  if (kind == RendererKind::Particles || kind == RendererKind::Line || kind == RendererKind::Trail) {
    AddEffect(renderer, item.material, eye, right, up);
    return;
  }
  const int mesh = SlotOf(item.mesh, item.model);
  // The upper bound catches a model that was loaded after EnsureGeometry ran and has no range in
  // the buffers yet.
  if (mesh < 0 || static_cast<size_t>(mesh) >= ranges_.size()) return;
  const glm::mat3 linear(item.localToWorld);
  // The sign tells mirroring and the size tells collapse. A scale of (-1, 1, 1) gives -1, which is
  // mirrored; (0, 1, 1) gives 0 and is dropped. An even scale below 0.0001 falls under the limit
  // as well.
  const float det = glm::determinant(linear);
  if (std::fabs(det) < 1e-12f) return;  // scaled flat to nothing

  const Material* material = item.material;
  static const std::string kDefaultShader = Shaders::kStandard;
  const std::string& shader = material ? material->shader() : kDefaultShader;
  // The first match wins: a shader name containing "Additive" stays additive whatever its alpha.
  // Otherwise an alpha of 0.5 makes even a standard material blend, while 0.9995 still counts as
  // opaque.
  const Blend blend = Contains(shader, "Additive")                                                    ? Blend::Additive
                      : Contains(shader, "Transparent") || (material && material->color().a < 0.999f) ? Blend::Alpha
                                                                                                      : Blend::Opaque;
  const bool lit = blend != Blend::Additive && !StartsWith(shader, "Unlit") && !StartsWith(shader, "Particles");
  bool mirrored = det < 0;
  int joints = 0;
  size_t jointRow = 0;
  // AddJointRows replaces the mirrored flag with the one from the joint matrices. If the renderer
  // has no joints it returns false with the values above untouched, and the item carries on as a
  // rigid mesh.
  if (kind == RendererKind::SkinnedMesh &&
      AddJointRows(static_cast<const SkinnedMeshRenderer&>(renderer), &joints, &jointRow, &mirrored)) {
    // The joint matrices carry the mesh into the world; the instance adds nothing.
    if (blend == Blend::Opaque) {
      Skinned& k = skinned_.emplace_back();
      k.mesh = mesh;
      k.mirrored = mirrored;
      k.joints = joints;
      k.jointRow = jointRow;
      FillInstance(k.instance, Matrix4(1), material, WhiteOf(material), lit, renderer.receiveShadows());
      return;
    }
    Pending& p = transparent_.emplace_back();
    // Measured to the centre of the bounds, because the order of blended meshes shows in the
    // picture. For opaque meshes the order only saves shading, so the object's origin serves
    // there.
    p.distance = glm::length(renderer.bounds().center - eye);
    p.mesh = mesh;
    p.mirrored = mirrored;
    p.blend = blend;
    p.joints = joints;
    p.jointRow = jointRow;
    FillInstance(p.instance, Matrix4(1), material, WhiteOf(material), lit, renderer.receiveShadows());
    return;
  }
  if (blend == Blend::Opaque) {
    Bucket& bucket = opaque_[static_cast<size_t>(mesh * 2 + (mirrored ? 1 : 0))];
    // The size is read before the instance is added, so it is the index that the new instance is
    // about to get. The two statements must keep this order.
    bucket.nearFirst.emplace_back(glm::length(Vector3(item.localToWorld[3]) - eye),
                                  static_cast<std::uint32_t>(bucket.instances.size()));
    Instance& inst = bucket.instances.emplace_back();
    FillInstance(inst, item.localToWorld, material, WhiteOf(material), lit, renderer.receiveShadows());
    return;
  }
  Pending& p = transparent_.emplace_back();
  p.distance = glm::length(renderer.bounds().center - eye);
  p.mesh = mesh;
  p.mirrored = mirrored;
  p.blend = blend;
  FillInstance(p.instance, item.localToWorld, material, WhiteOf(material), lit, renderer.receiveShadows());
}

void SceneRenderer::AddEffect(Renderer& renderer, Material* material, const Vector3& eye, const Vector3& right,
                              const Vector3& up) {
  const bool additive = material && Contains(material->shader(), "Additive");
  std::vector<EffectVertex>& out = additive ? additiveEffects_ : alphaEffects_;
  const Color tint = material ? material->color() : Color::White();
  // Remembered so that the vertices added by this one effect can be counted at the end.
  const size_t before = out.size();

  if (renderer.kind() == RendererKind::Particles) {
    const auto& ps = static_cast<const ParticleSystem&>(renderer);
    const auto stop = std::find_if(stopped_.begin(), stopped_.end(), [&](const Stopped& s) { return s.system == &ps; });
    ParticleFrame frame;
    frame.time = ps.time();
    // A system reports only whether it is emitting now, so the time at which it was first seen
    // stopped is kept here. Seen stopped at 3.2 and drawn again at 4.0, it still gets 3.2 as its
    // last emission. Emitting again removes the entry. For a system without looping, with a delay
    // of 1 and a duration of 5, a stop noticed at 6.4 is pulled back to 6.
    if (ps.isEmitting()) {
      if (stop != stopped_.end()) stopped_.erase(stop);
      frame.lastEmission = frame.time;
    } else if (stop != stopped_.end()) {
      frame.lastEmission = stop->at;
    } else {
      if (stopped_.size() >= kMaxRememberedStops) stopped_.erase(stopped_.begin());
      stopped_.push_back(Stopped{&ps, frame.time});
      frame.lastEmission = frame.time;
    }
    // A system that is not looping stops emitting exactly at the end of its duration.
    if (!ps.main().loop) frame.lastEmission = std::min(frame.lastEmission, ps.main().startDelay + ps.main().duration);
    // Comes after the bookkeeping above, so the stop of a system that is no longer alive is
    // recorded too.
    if (!ps.IsAlive()) return;
    frame.origin = ps.transform().position();
    frame.rotation = ps.transform().rotation();
    frame.count = ps.particleCount();
    frame.seed = ps.gameObject().id();
    frame.tint = tint;
    stats_.particles += AppendParticles(ps.main(), frame, right, up, out);
  } else if (renderer.kind() == RendererKind::Line) {
    const auto& line = static_cast<const LineRenderer&>(renderer);
    const int n = line.positionCount();
    // One point makes no segment. This returns before anything is added, so the count at the end
    // loses nothing.
    if (n < 2) return;
    points_.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) points_[static_cast<size_t>(i)] = line.WorldPosition(i);
    const auto mul = [&](const Color& c) { return Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; };
    AppendRibbon(points_.data(), n, line.loop(), line.startWidth(), line.endWidth(), mul(line.startColor()),
                 mul(line.endColor()), eye, out);
  } else {
    const auto& trail = static_cast<const TrailRenderer&>(renderer);
    const int n = trail.positionCount();
    if (n < 2) return;
    points_.resize(static_cast<size_t>(n));
    // Newest point first: the trail is full width and colour at the object and fades behind it.
    for (int i = 0; i < n; ++i) points_[static_cast<size_t>(i)] = trail.GetPosition(n - 1 - i);
    AppendRibbon(points_.data(), n, false, trail.startWidth(), trail.endWidth(), tint, Color{tint.r, tint.g, tint.b, 0},
                 eye, out);
  }
  stats_.effectVertices += static_cast<int>(out.size() - before);
}

// --- shadows ---

bool SceneRenderer::PrepareShadows(World& world, Camera& camera, const Vector3& lightDir) {
  // Fits a box along the light round the shadowed part of the view, gathers the casters that can
  // reach it, draws their depths and hands the matrix and settings to the mesh program. On false,
  // the caller switches shadows off in the shader.
  const QualitySettings& quality = world.Service<QualitySettings>();
  if (!quality.shadowsOn()) return false;
  const int size = ShadowMapSize(quality.shadowResolution());
  // The texture is reallocated only when the quality setting asks for another size.
  if (size != shadowSize_) {
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes a texture lookup return the result of a depth comparison instead of the depth itself,
    // as a shadow sampler in the shader requires.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // The framebuffer has depth only. Older GL versions call it incomplete unless the colour
    // buffers for drawing and reading are switched off.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) return false;
    // Recorded only after the completeness check, so a set-up that failed is tried again at the
    // next call that asks for this size.
    shadowSize_ = size;
  }

  // A sphere round the part of the view that gets shadows, seen along the light.
  const float distance = std::min(quality.shadowDistance(), camera.farClipPlane());
  const float nearZ = camera.nearClipPlane();
  const float aspect = camera.aspect();
  Vector3 corners[8];
  // The bits of i choose the corner: 1 for right, 2 for top, 4 for far. Corner 5 is thus right,
  // bottom, far. In perspective the half height grows with depth: a 60 degree view is about 28.9
  // high on each side of the axis at 50 metres.
  for (int i = 0; i < 8; ++i) {
    const float z = (i & 4) ? distance : nearZ;
    const float h =
        camera.orthographic() ? camera.orthographicSize() : z * std::tan(glm::radians(camera.fieldOfView()) * 0.5f);
    const Vector3 local{(i & 1) ? h * aspect : -h * aspect, (i & 2) ? h : -h, z};
    corners[i] = camera.transform().position() + camera.transform().rotation() * local;
  }
  Vector3 centre{0, 0, 0};
  for (const Vector3& c : corners) centre += c / 8.0f;
  float radius = 0;
  for (const Vector3& c : corners) radius = std::max(radius, glm::length(c - centre));
  // Rounding up hides the small changes that floating-point error brings to the radius as the
  // camera turns. Without it the texel size would change from frame to frame, and snapping to
  // texels would not hold the shadows still.
  radius = std::ceil(radius);

  const Vector3 f = lightDir;
  // With the light almost vertical, its cross product with the y axis would be close to zero and
  // could not be normalised reliably, so z stands in as the reference.
  const Vector3 upRef = std::fabs(f.y) > 0.99f ? Vector3{0, 0, 1} : Vector3{0, 1, 0};
  const Vector3 r = glm::normalize(glm::cross(upRef, f)), u = glm::cross(f, r);
  // Whole texels only, so the shadows do not crawl when the camera moves.
  const float texel = 2 * radius / static_cast<float>(size);
  // The centre in the light's own axes. Only the sideways parts are snapped: with a texel of 0.05,
  // 1.23 becomes 1.20. Depth along the light does not move the texel grid and stays exact.
  Vector3 lc{glm::dot(centre, r), glm::dot(centre, u), glm::dot(centre, f)};
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  Matrix4 view(1);
  // The light's axes become the rows of the view matrix; the first index is the column in glm.
  for (int c = 0; c < 3; ++c) {
    view[c][0] = r[c];
    view[c][1] = u[c];
    view[c][2] = f[c];
  }
  // Puts the near plane one radius plus the caster reach up-light of the centre. For a radius of
  // 43 the centre lies at depth 143 and the far plane at 186, so the sphere fits with 100 metres
  // in front of it for casters.
  view[3] = Vector4{-lc.x, -lc.y, -(lc.z - radius - kShadowCasterReach), 1};
  const Matrix4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, 2 * radius + kShadowCasterReach);
  const Matrix4 lightViewProjection = projection * view;
  // Maps the clip range of -1 to 1 onto the 0 to 1 of texture coordinates and depth, so the shader
  // can use the result directly for the lookup.
  const Matrix4 bias = glm::translate(Matrix4(1), Vector3{0.5f}) * glm::scale(Matrix4(1), Vector3{0.5f});
  shadowMatrix_ = bias * lightViewProjection;

  // Casters: lit opaque meshes whose bounds reach the shadowed column.
  for (Bucket& b : casters_) b.instances.clear();
  skinnedCasters_.clear();
  const int mask = camera.cullingMask();
  for (Renderer* rd : world.Service<RenderService>().renderers()) {
    if (!rd->castShadows() || !rd->isActiveAndEnabled()) continue;
    const RendererKind kind = rd->kind();
    if (kind != RendererKind::Mesh && kind != RendererKind::SkinnedMesh) continue;
    const int layer = rd->gameObject().layer();
    // The range test comes before the shift, which is not defined for a negative or too large
    // layer.
    if (layer < 0 || layer > 31 || !(mask & (1 << layer))) continue;
    const int mesh = kind == RendererKind::Mesh
                         ? SlotOf(static_cast<MeshRenderer*>(rd)->mesh(), static_cast<MeshRenderer*>(rd)->model())
                         : SlotOf(static_cast<SkinnedMeshRenderer*>(rd)->sharedMesh(),
                                  static_cast<SkinnedMeshRenderer*>(rd)->model());
    if (mesh < 0 || static_cast<size_t>(mesh) >= ranges_.size()) continue;
    const Material* m = rd->sharedMaterial().get();
    // These tests parallel the blend and lighting choices in Classify, so a new kind of shader
    // name has to be added in both places. An opaque unlit mesh is still drawn but casts no
    // shadow.
    if (m && (m->color().a < 0.999f || StartsWith(m->shader(), "Unlit") || StartsWith(m->shader(), "Particles") ||
              Contains(m->shader(), "Additive") || Contains(m->shader(), "Transparent")))
      continue;
    const Bounds b = rd->bounds();
    // Treats the bounds as a sphere and adds the radius of the shadowed area. With radii of 2 and
    // 43, a caster 50 metres to the side is skipped, while one 50 metres up-light stays, since its
    // shadow can still fall into the area. That is why the test along the light checks one side
    // only.
    const float reach = glm::length(b.extents) + radius;
    const Vector3 d = b.center - centre;
    if (std::fabs(glm::dot(d, r)) > reach || std::fabs(glm::dot(d, u)) > reach) continue;
    if (glm::dot(d, f) > reach) continue;  // wholly beyond the shadowed area along the light
    const Matrix4 model = rd->transform().localToWorldMatrix();
    if (std::fabs(glm::determinant(glm::mat3(model))) < 1e-12f) continue;
    int joints = 0;
    size_t jointRow = 0;
    bool mirrored = false;
    if (kind == RendererKind::SkinnedMesh &&
        AddJointRows(*static_cast<SkinnedMeshRenderer*>(rd), &joints, &jointRow, &mirrored)) {
      Skinned& k = skinnedCasters_.emplace_back();
      k.mesh = mesh;
      k.mirrored = false;  // the shadow pass draws both faces
      k.joints = joints;
      k.jointRow = jointRow;
      FillInstance(k.instance, Matrix4(1), nullptr, 0, false, false);
      continue;
    }
    // Only the even buckets are used, because a pass that draws both faces need not separate
    // mirrored meshes. Just the model matrix is filled in; the normal matrix would be wasted work
    // here.
    Instance& inst = casters_[static_cast<size_t>(mesh * 2)].instances.emplace_back();
    std::copy_n(glm::value_ptr(model), 16, inst.model);
  }
  upload_.clear();
  for (const Bucket& b : casters_) upload_.insert(upload_.end(), b.instances.begin(), b.instances.end());
  std::stable_sort(skinnedCasters_.begin(), skinnedCasters_.end(),
                   [](const Skinned& a, const Skinned& b) { return a.mesh < b.mesh; });
  const size_t skinnedFirst = upload_.size();
  for (const Skinned& k : skinnedCasters_) upload_.push_back(k.instance);
  stats_.shadowCasters += static_cast<int>(upload_.size());

  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // With no casters the freshly cleared map still serves: it holds the farthest depth everywhere,
  // so nothing is in shadow.
  if (!upload_.empty()) {
    UploadInstances(upload_);
    shadowProgram_.Use();
    glUniformMatrix4fv(uShadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // planes and quads have one side and must still cast
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths a little away from the light, partly in proportion to slope, so
    // that lit surfaces do not shadow themselves in speckles.
    glPolygonOffset(2.0f, 4.0f);
    size_t offset = 0;
    for (size_t b = 0; b < casters_.size(); ++b) {
      const size_t n = casters_[b].instances.size();
      if (n) DrawInstanced(offset, n, static_cast<int>(b / 2), false, true);
      offset += n;
    }
    DrawSkinned(skinnedCasters_, skinnedFirst, uShadowJointCount_, uShadowJoints_, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  // Uniform values stay with their program, so these can be set now and still hold when
  // RenderCamera selects the mesh program for its draws.
  meshProgram_.Use();
  glUniformMatrix4fv(u_.shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
  glUniform1i(u_.shadowSoft, quality.shadows() == ShadowQuality::All ? 1 : 0);
  // Shadows fade over the last fifth of their range: for a distance of 50, between 40 and 50.
  glUniform2f(u_.shadowFade, distance * 0.8f, distance);
  glUniform1f(u_.shadowTexel, texel);
  // One texel in texture coordinates, 1/2048 for the largest map, whereas uShadowTexel above is
  // the width of a texel in world units.
  glUniform1f(meshProgram_.Uniform("uShadowStep"), 1.0f / static_cast<float>(size));
  return true;
}

// --- passes ---

void SceneRenderer::DrawSky(const Camera& camera, const Matrix4& viewProjection, const Vector3& lightDir) {
  World& world = camera.world();
  // Dereferences the skybox without a test, so the caller must have checked that there is one.
  const SkyLook look = SkyLook::Of(*world.Service<RenderSettings>().skybox());
  // Behind everything: the triangle lies on the far plane, where the cleared depth still is.
  glEnable(GL_DEPTH_TEST);
  // The sky's depth equals the cleared depth, so a strict less-than test would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  skyProgram_.Use();
  glUniformMatrix4fv(sky_.inverse, 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
  Vec3Uniform(sky_.top, look.top);
  Vec3Uniform(sky_.horizon, look.horizon);
  Vec3Uniform(sky_.bottom, look.bottom);
  // The light direction points the way the light travels, so the sun stands in the opposite
  // direction.
  glUniform3f(sky_.sunDir, -lightDir.x, -lightDir.y, -lightDir.z);
  Vec3Uniform(sky_.sunColor, look.sun);
  // A disk of zero size draws nothing: its soft edge closes onto the centre.
  const float radius = glm::radians(look.sunSize);
  // Sends the cosines of the disk's edge and of the end of its soft rim. A size of 2 degrees gives
  // a rim ending at about 2.53 degrees. The added 0.0005 keeps the two values apart when the size
  // is zero.
  glUniform3f(sky_.sun, std::cos(radius), std::cos(radius * 1.25f + 0.0005f), look.sunGlow);
  glUniform4f(sky_.haze, look.haze.r, look.haze.g, look.haze.b, look.hazeAmount);
  glUniform4f(sky_.cloud, look.cloud.r, look.cloud.g, look.cloud.b, look.cloudCover);
  // Drift in cloud-layer units (the layer sits at one unit per scale step, about a kilometre).
  const float drift = world.time().time * look.cloudSpeed * 0.001f * look.cloudScale;
  // The second drift is 0.35 of the first, so the clouds move at a slant. Time 100, speed 5 and
  // scale 1 give 0.5 and 0.175.
  glUniform3f(sky_.cloudMove, look.cloudScale * 2.0f, drift, drift * 0.35f);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

// Starts the instance attributes at the given instance by moving their byte offsets, so the draw
// call itself needs no base instance. Both meshVao_ and instanceVbo_ must be bound, or the
// pointers end up in another array or buffer.
void SceneRenderer::SetInstanceAttributes(size_t firstInstance) {
  const size_t base = firstInstance * sizeof(Instance);
  const auto at = [&](size_t offset) { return reinterpret_cast<void*>(base + offset); };
  const GLsizei stride = sizeof(Instance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, model) + c * 16));
  for (GLuint c = 0; c < 3; ++c)
    glVertexAttribPointer(6 + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, normal) + c * 16));
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
  glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, params)));
}

// Replaces the whole content of the instance buffer, so instances of an earlier upload can no
// longer be drawn after this. Draws already issued keep the old storage.
void SceneRenderer::UploadInstances(const std::vector<Instance>& instances) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  if (instances.size() > instanceCapacity_) {
    // Grows to at least double: from 100, a need for 120 gives 200 and a need for 300 gives 300.
    // The capacity never shrinks.
    instanceCapacity_ = std::max<size_t>(instances.size(), instanceCapacity_ * 2);
  }
  // Orphan the old storage so the driver need not wait for draws still reading it.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(std::max<size_t>(instanceCapacity_, 1) * sizeof(Instance)),
               nullptr, GL_STREAM_DRAW);
  if (!instances.empty())
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data());
}

void SceneRenderer::DrawInstanced(size_t first, size_t count, int mesh, bool mirrored, bool coarse) {
  const MeshRange& range = (coarse ? coarseRanges_ : ranges_)[static_cast<size_t>(mesh)];
  // An empty slot is skipped here, before it can count as a draw call.
  if (range.indexCount == 0 || count == 0) return;
  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  SetInstanceAttributes(first);
  // Our meshes wind clockwise seen from outside; a mirroring scale turns that round.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  // The index offset is in bytes, hence the factor for four-byte indices, while baseVertex is
  // counted in vertices and added to each index by GL.
  glDrawElementsInstancedBaseVertex(
      GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<size_t>(range.firstIndex) * sizeof(std::uint32_t)),
      static_cast<GLsizei>(count), range.baseVertex);
  ++stats_.drawCalls;
  (coarse ? stats_.shadowTriangles : stats_.triangles) += range.indexCount / 3 * static_cast<int>(count);
}

// Appends the renderer's joint matrices to jointRows_ and reports their number, their first row
// and whether they mirror. Handedness is taken from the first joint alone. On false the outputs
// are left as they were, which Classify relies on.
bool SceneRenderer::AddJointRows(const SkinnedMeshRenderer& renderer, int* joints, size_t* row, bool* mirrored) {
  const SkinBinding* skin = renderer.skin();
  if (!skin || skin->jointCount() == 0) return false;
  skin->JointMatrices(jointScratch_);
  *joints = static_cast<int>(jointScratch_.size());
  *row = jointRows_.size();
  *mirrored = glm::determinant(glm::mat3(jointScratch_.front())) < 0;
  for (const Matrix4& m : jointScratch_) {
    // The last row of an affine matrix is 0 0 0 1 and need not be sent. glm indexes columns, so
    // transposing makes t[0] to t[2] the first three rows; a skin of 20 joints takes 60 entries
    // instead of 80.
    const Matrix4 t = glm::transpose(m);  // rows of the affine part
    jointRows_.push_back(t[0]);
    jointRows_.push_back(t[1]);
    jointRows_.push_back(t[2]);
  }
  return true;
}

// The list must be in the order in which its instances were uploaded from firstInstance on,
// because entry i is drawn as instance firstInstance + i. The matching program has to be in use,
// as the uniforms go to the current one.
void SceneRenderer::DrawSkinned(const std::vector<Skinned>& list, size_t firstInstance, GLint jointCount,
                                GLint jointsAt, bool coarse) {
  for (size_t i = 0; i < list.size();) {
    const Skinned& k = list[i];
    // Instances of one mesh, as many as the uniforms hold, their rows laid end to end.
    const size_t fit = std::max<size_t>(1, kSkinJointsPerDraw / static_cast<size_t>(k.joints));
    size_t j = i + 1;
    // Skins sharing a draw need the same joint count, since one count is sent for all of them. If
    // the uniforms held 100 joints, seven skins of 30 would go out as draws of 3, 3 and 1.
    while (j < list.size() && j - i < fit && list[j].mesh == k.mesh && list[j].mirrored == k.mirrored &&
           list[j].joints == k.joints)
      ++j;
    jointUpload_.clear();
    for (size_t n = i; n < j; ++n)
      jointUpload_.insert(jointUpload_.end(), jointRows_.begin() + static_cast<std::ptrdiff_t>(list[n].jointRow),
                          jointRows_.begin() + static_cast<std::ptrdiff_t>(list[n].jointRow) + list[n].joints * 3);
    glUniform1i(jointCount, k.joints);
    glUniform4fv(jointsAt, static_cast<GLsizei>(jointUpload_.size()), glm::value_ptr(jointUpload_.front()));
    DrawInstanced(firstInstance + i, j - i, k.mesh, k.mirrored, coarse);
    i = j;
  }
  // Back to the resting value, so that rigid meshes drawn next with this program are not skinned.
  glUniform1i(jointCount, 0);
}

void SceneRenderer::DrawEffects(std::vector<EffectVertex>& vertices, Blend blend) {
  if (vertices.empty()) return;
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  // Doubles like the instance buffer, and the storage is likewise renewed before the copy, so the
  // additive batch need not wait for the alpha batch just drawn from the same buffer.
  if (vertices.size() > effectCapacity_) effectCapacity_ = std::max(vertices.size(), effectCapacity_ * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(effectCapacity_ * sizeof(EffectVertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(EffectVertex)), vertices.data());
  glEnable(GL_BLEND);
  // Both modes scale the source by its alpha; additive then keeps the full background, while alpha
  // dims it by the share covered. Depth writing is left to the caller, which has it off here.
  glBlendFunc(GL_SRC_ALPHA, blend == Blend::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  ++stats_.drawCalls;
}

}  // namespace engine::platform
