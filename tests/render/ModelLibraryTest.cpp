/*
 * Tests loading of binary glTF models, from raw bytes up to templates and animation clips.
 * TriangleGlb builds a tiny valid file in memory, which the parser tests read directly, edit or
 * corrupt, and which ModelFilesTest writes to a temporary directory that serves as the world's
 * root. The last tests load the shipped soldier instead, checking its winding, triangle count and
 * clip angles. FaceCross supplies the winding check for both the made-up triangle and the shipped
 * parts.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::ModelError;
using engine::ModelLibrary;

// A binary glTF with one mesh "tri": one triangle facing +z (glTF's counter-clockwise front)
// at x = 1, with a colour per corner; `mutate` edits the JSON before it is packed.
std::string TriangleGlb(const std::function<void(nlohmann::json&)>& mutate = {}) {
  // The four arrays are packed back to back, and the buffer views below repeat their sizes by
  // hand: positions take bytes 0 to 35, normals 36 to 71, colours 72 to 119 and indices start at
  // 120. Changing an array means changing those offsets and lengths too.
  const float positions[] = {1, 0, 0, 2, 0, 0, 1, 1, 0};
  const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
  const float colours[] = {1, 0, 0, 1, 0, 1, 0, 0.5f, 0, 0, 1, 0};
  const std::uint16_t indices[] = {0, 1, 2, 0};  // padded to four bytes
  std::string bin;
  const auto put = [&](const void* p, size_t n) { bin.append(static_cast<const char*>(p), n); };
  put(positions, sizeof positions);
  put(normals, sizeof normals);
  put(colours, sizeof colours);
  put(indices, sizeof indices);
  nlohmann::json j = {
      {"asset", {{"version", "2.0"}}},
      {"buffers", {{{"byteLength", bin.size()}}}},
      {"bufferViews",
       {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
        {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 36}},
        {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 48}},
        {{"buffer", 0}, {"byteOffset", 120}, {"byteLength", 6}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", 5126}, {"count", 3}, {"type", "VEC4"}},
        {{"bufferView", 3}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
      {"meshes",
       {{{"name", "tri"},
         {"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"COLOR_0", 2}}}, {"indices", 3}}}}}}},
  };
  // The edit comes before the JSON is dumped, so the chunk lengths still fit the changed text. The
  // binary part stays as it is, which lets a case make the two disagree.
  if (mutate) mutate(j);
  // GLB chunks must end on a four-byte boundary, and a JSON chunk is padded with spaces so that it
  // still parses.
  std::string text = j.dump();
  while (text.size() % 4) text += ' ';
  // Copies the integer's bytes as they lie in memory, which gives the little-endian order GLB asks
  // for only on a little-endian machine.
  const auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  // The total counts the 12-byte file header and an 8-byte header for each of the two chunks. With
  // the 128-byte binary part it comes to 156 plus the padded JSON.
  std::string out = "glTF" + u32(2) + u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  out += u32(static_cast<std::uint32_t>(text.size())) + "JSON" + text;
  // The length of 4 is given because the tag ends in a zero byte, at which a plain string
  // conversion would stop after three characters.
  out += u32(static_cast<std::uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
  return out;
}

// The result points to the side from which the corners wind as a front face, and its length is
// twice the triangle's area, so it is near zero for a degenerate triangle. The caller must pass a
// triangle index below a third of the index count.
engine::Vector3 FaceCross(const engine::ModelMesh& m, size_t triangle) {
  const auto& a = m.vertices[m.indices[triangle * 3]].position;
  const auto& b = m.vertices[m.indices[triangle * 3 + 1]].position;
  const auto& c = m.vertices[m.indices[triangle * 3 + 2]].position;
  return glm::cross(b - a, c - a);
}

// Negating x alone would turn the triangle inside out: the edges (1, 0, 0) and (0, 1, 0) have the
// cross product (0, 0, 1), but with the first edge mirrored to (-1, 0, 0) it becomes (0, 0, -1),
// against the normal. The winding has to be reversed along with the mirror for the dot product
// below to be positive.
TEST(ModelLibraryTest, MirrorsIntoOurAxesAndKeepsFrontFacesOutward) {
  const auto meshes = std::move(ModelLibrary::Parse("models/t.glb", "t", TriangleGlb()).meshes);
  ASSERT_EQ(meshes.size(), 1u);
  const engine::ModelMesh& m = *meshes[0];
  EXPECT_EQ(m.name, "t#tri");
  ASSERT_EQ(m.vertices.size(), 3u);
  EXPECT_EQ(m.vertices[1].position, engine::Vector3(-2, 0, 0));  // glTF +x is the model's left
  EXPECT_EQ(m.vertices[1].color, engine::Color(0, 1, 0, 0.5f));
  EXPECT_EQ(m.triangles(), 1);
  // Our front faces: cross(b - a, c - a) points out, along the normal.
  EXPECT_GT(glm::dot(FaceCross(m, 0), m.vertices[0].normal), 0);
  // The mirror swaps the ends of the x range: 1 to 2 becomes -2 to -1, so the box must be taken
  // from the mirrored positions.
  EXPECT_EQ(m.bounds.min(), engine::Vector3(-2, 0, 0));
  EXPECT_EQ(m.bounds.max(), engine::Vector3(-1, 1, 0));
}

TEST(ModelLibraryTest, MalformedFilesAreErrorsNamingTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  };
  // Each case breaks one thing in an otherwise valid file, apart from the plain text. Cutting at
  // 60 bytes leaves 40 bytes of JSON after the two headers, and 3000 positions of 12 bytes would
  // need 36000 bytes from a 36-byte view. Where `says` is just the file name, the wording of the
  // error is left open.
  const Case cases[] = {
      {"not glTF at all", "hello, world", "not a binary glTF"},
      {"cut short", TriangleGlb().substr(0, 60), "models/bad.glb"},
      {"no normals",
       TriangleGlb([](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL"); }),
       "no NORMAL"},
      {"index past the vertices", TriangleGlb([](nlohmann::json& j) { j["accessors"][3]["count"] = 2; }),
       "multiple of three"},
      {"accessor past its buffer", TriangleGlb([](nlohmann::json& j) { j["accessors"][0]["count"] = 3000; }),
       "models/bad.glb"},
      {"lines, not triangles", TriangleGlb([](nlohmann::json& j) { j["meshes"][0]["primitives"][0]["mode"] = 1; }),
       "only triangles"},
      {"no mesh", TriangleGlb([](nlohmann::json& j) { j.erase("meshes"); }), "holds no mesh"},
  };
  for (const Case& c : cases) {
    try {
      ModelLibrary::Parse("models/bad.glb", "bad", c.bytes);
      // A non-fatal failure, so the remaining cases still run. An exception of another type than
      // ModelError is not caught here and fails the test.
      ADD_FAILURE() << c.what << ": parsed";
    } catch (const ModelError& e) {
      const std::string text = e.what();
      EXPECT_NE(text.find("models/bad.glb"), std::string::npos) << c.what << ": " << text;
      EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
    }
  }
}

TEST(ModelLibraryTest, GarbageNeverCrashesTheLoader) {
  const std::string good = TriangleGlb();
  // The fixed seed makes the same 300 corruptions on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int i = 0; i < 300; ++i) {
    // Each round starts again from the valid file and overwrites at most four bytes, so much of
    // the structure survives and the damage can get past the first checks. Either a ModelError or
    // a model whose indices all stay below its vertex count is a pass.
    std::string bytes = good;
    for (int k = 0; k < 4; ++k) bytes[random() % bytes.size()] = static_cast<char>(random());
    try {
      for (const auto& m : ModelLibrary::Parse("models/x.glb", "x", bytes).meshes)
        for (std::uint32_t index : m->indices) ASSERT_LT(index, m->vertices.size());
    } catch (const ModelError&) {
    }
  }
}

class ModelFilesTest : public ::testing::Test {
 protected:
  // The template test names renderer components by type in its JSON, so the render types are
  // registered before any template is loaded.
  static void SetUpTestSuite() { engine::RegisterRenderTypes(); }
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's files.
    // Tests within one process share the name, so TearDown has to remove the directory.
    root = fs::temp_directory_path() / ("outpost-models-" + std::to_string(::getpid()));
    fs::create_directories(root / "models");
    std::ofstream(root / "models" / "crate.glb", std::ios::binary) << TriangleGlb();
    // Begins with the four letters of a real file, so looking at those alone would not reject it.
    std::ofstream(root / "models" / "broken.glb", std::ios::binary) << "glTF but not really";
    world = std::make_unique<engine::World>(engine::WorldConfig{1, root.string()});
  }
  void TearDown() override {
    // The world goes first, so that it is never left running on a root directory that has been
    // deleted.
    world.reset();
    fs::remove_all(root);
  }
  // Gives the message of the ModelError, or an empty string when the mesh was found. An unexpected
  // success therefore fails the comparisons in the test, since no expected text occurs in an empty
  // string.
  std::string ErrorOf(std::string_view reference) {
    try {
      ModelLibrary::Find(reference);
    } catch (const ModelError& e) {
      return e.what();
    }
    return "";
  }
  fs::path root;
  std::unique_ptr<engine::World> world;
};

TEST_F(ModelFilesTest, FindLoadsEachFileOnceAndNamesWhatIsWrong) {
  const engine::ModelMesh& tri = ModelLibrary::Find("crate#tri");
  // The same address, not just an equal mesh: a second lookup must return the stored one.
  EXPECT_EQ(&ModelLibrary::Find("crate#tri"), &tri);
  const auto loaded = ModelLibrary::Loaded();
  // A mesh's id is its position in the list of loaded meshes. The size is asserted first because
  // the next line indexes with that id.
  ASSERT_LT(static_cast<size_t>(tri.id), loaded.size());
  EXPECT_EQ(loaded[static_cast<size_t>(tri.id)], &tri);

  // The part before '#' becomes models/<part>.glb in the message, and the part after it is the
  // mesh name.
  EXPECT_EQ(ErrorOf("missing#tri"), "models/missing.glb: no such model file");
  EXPECT_EQ(ErrorOf("crate#lid"), "models/crate.glb: no mesh named 'lid'");
  EXPECT_NE(ErrorOf("broken#tri").find("models/broken.glb"), std::string::npos);
  EXPECT_NE(ErrorOf("crate").find("file#name"), std::string::npos);
  EXPECT_NE(ErrorOf("../escape#tri").find("not a path inside"), std::string::npos);
}

TEST_F(ModelFilesTest, TemplatesDrawModelledMeshesAndFailNamingBothFiles) {
  auto& resources = world->Service<engine::Resources>();
  engine::GameObject* t = resources.LoadTemplateFromText("Props/crate", R"({"name": "crate", "children": [
      {"name": "lid", "components": [{"type": "MeshRenderer", "model": "crate#tri", "color": [1, 0, 0]}]},
      {"name": "skin", "components": [{"type": "SkinnedMeshRenderer", "model": "crate#tri"}]}]})");
  ASSERT_NE(t, nullptr);
  auto* lid = t->transform().Find("lid")->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_NE(lid->model(), nullptr);
  EXPECT_EQ(lid->model()->name, "crate#tri");
  // A renderer draws either a model or a primitive, so naming a model leaves the primitive at
  // None.
  EXPECT_EQ(lid->mesh(), engine::PrimitiveMesh::None);
  EXPECT_NE(t->transform().Find("skin")->gameObject().GetComponent<engine::SkinnedMeshRenderer>()->model(), nullptr);

  // Catches only TemplateError: a ModelError that got through the template loader unwrapped would
  // fail the test. The wrapped message has to name both the template and the model file, so that
  // whoever reads it can find the bad reference.
  const auto errorOf = [&](const char* path, const char* text) -> std::string {
    try {
      resources.LoadTemplateFromText(path, text);
    } catch (const engine::TemplateError& e) {
      return e.what();
    }
    return "";
  };
  const std::string missing =
      errorOf("Props/a", R"({"name": "a", "components": [{"type": "MeshRenderer", "model": "gone#tri"}]})");
  EXPECT_NE(missing.find("Props/a"), std::string::npos) << missing;
  EXPECT_NE(missing.find("models/gone.glb"), std::string::npos) << missing;
  const std::string both = errorOf(
      "Props/b", R"({"name": "b", "components": [{"type": "MeshRenderer", "mesh": "box", "model": "crate#tri"}]})");
  EXPECT_NE(both.find("not both"), std::string::npos) << both;
}

// The shipped soldier: every mesh the templates name is there, closed the right way out, and
// small enough that a screen full of soldiers stays inside the triangle budget.
TEST(ShippedModelsTest, SoldierPartsFaceOutwardAndStayLowPoly) {
  engine::World world;
  const char* parts[] = {"body",     "helmet", "cap",    "boonie",     "gasmask",  "rifle",  "sniper_rifle",
                         "launcher", "rocket", "flamer", "fuel_tanks", "backpack", "ghillie"};
  // Summed over all the parts, so the limit of 3000 is for the whole set and not for each mesh.
  int triangles = 0;
  for (const char* part : parts) {
    const engine::ModelMesh& m = ModelLibrary::Find(std::string("soldier#") + part);
    triangles += m.triangles();
    for (size_t t = 0; t < m.indices.size() / 3; ++t) {
      const engine::Vector3 cross = FaceCross(m, t);
      // A sliver with almost no area has no dependable direction, so its winding is not judged.
      if (glm::length(cross) < 1e-7f) continue;
      ASSERT_GT(glm::dot(cross, m.vertices[m.indices[t * 3]].normal), 0) << part << " triangle " << t;
    }
    // Compared exactly, so a blended alpha such as 0.5 fails.
    for (const auto& v : m.vertices) ASSERT_TRUE(v.color.a == 0 || v.color.a == 1) << part;
  }
  EXPECT_LT(triangles, 3000);
  // The size the templates' bones were laid out for: the body stands on the ground (its
  // bones and weights are checked with the skins).
  EXPECT_NEAR(ModelLibrary::Find("soldier#body").bounds.min().y, 0.0f, 0.06f);
}

}  // namespace

namespace {

// The soldier's clips through a controller: the run's first key has the left thigh forward
// and the right one back by the angles the modelling script gives, so the axes survive the
// trip through Blender, glTF and the mirror on loading.
TEST(ModelClipsTest, ControllerClipsComeFromTheModelWithTheirAnglesAndEvents) {
  engine::World world;
  auto& library = world.Service<engine::AnimationLibrary>();
  std::string error;
  // The run clip states no length and gets 0.6 s from the model's animation, while stand asks for
  // 2.0 s and must have just that.
  auto controller = library.LoadFromText("Anim/test", R"({"name": "test", "clips": [
      {"name": "run01", "model": "soldier#run", "loop": true, "events": [{"time": 0.3, "function": "Step"}]},
      {"name": "stand", "model": "soldier#stand", "length": 2.0}]})",
                                         &error);
  ASSERT_NE(controller, nullptr) << error;
  const engine::AnimatorState* run = controller->FindState("run01");
  ASSERT_NE(run, nullptr);
  EXPECT_NEAR(run->clip->length(), 0.6f, 1e-4f);
  EXPECT_TRUE(run->clip->isLooping());
  ASSERT_EQ(run->clip->events().size(), 1u);
  // Looks the track up by its full bone path. A missing track is reported and yields 0, which also
  // misses the expected 35 degrees either way.
  const auto angleX = [&](const char* path, float t) {
    for (const auto& track : run->clip->tracks())
      if (track.path == path) return engine::math::EulerAngles(track.EvaluateRotation(t)).x;
    ADD_FAILURE() << "no track " << path;
    return 0.0f;
  };
  // Brings angles above 180 into the negative range so they can be compared with signed ones: 325
  // becomes -35.
  const auto wrap = [](float a) { return a > 180 ? a - 360 : a; };
  EXPECT_NEAR(wrap(angleX("Bip001/Bip001 L Thigh", 0)), 35, 0.5);
  EXPECT_NEAR(wrap(angleX("Bip001/Bip001 R Thigh", 0)), -35, 0.5);
  // Half-way through the 0.6 s cycle the left thigh has swung to where the right one began.
  EXPECT_NEAR(wrap(angleX("Bip001/Bip001 L Thigh", 0.3f)), -35, 0.5);
  EXPECT_NEAR(controller->FindState("stand")->clip->length(), 2.0f, 1e-6f);

  // An unknown animation gives a null controller and a message in `error`, not an exception.
  EXPECT_EQ(
      library.LoadFromText("Anim/bad", R"({"name": "bad", "clips": [{"name": "x", "model": "soldier#fly"}]})", &error),
      nullptr);
  EXPECT_NE(error.find("models/soldier.glb: no animation named 'fly'"), std::string::npos) << error;
}

}  // namespace
