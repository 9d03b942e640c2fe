#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinBinding.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;
using engine::Matrix4;
using engine::ModelError;
using engine::ModelLibrary;
using engine::Vector3;

struct SkinBytes {
  std::uint8_t tipJoint = 1;  // the joint the top right corner names
  float firstWeight = 1;      // of the bottom left corner
};

// A binary glTF of one skinned mesh "limb": a quad two metres tall whose bottom corners go
// with joint "Root" and whose top corners go with "Tip" (the top left half-and-half,
// weighted 0.5 : 1.5 to show the weights are made to sum to one). The joints hang under an
// armature node "Rig"; "Tip" rests one metre up and one to glTF's +x (our -x). One animation
// "bend" turns "Tip". `mutate` edits the JSON before it is packed.
std::string SkinGlb(const std::function<void(nlohmann::json&)>& mutate = {}, SkinBytes bytes = {}) {
  const float positions[] = {0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 2, 0};
  const float normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  const std::uint8_t joints[] = {0, 0, 0, 0, 0, 0, 0, 0, bytes.tipJoint, 0, 0, 0, 0, 1, 0, 0};
  const float weights[] = {bytes.firstWeight, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 1.5f, 0, 0};
  const std::uint16_t indices[] = {0, 1, 2, 0, 2, 3};
  const float ibm[] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,  0,  0, 1,  // Root at the origin
                       1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1};
  const float times[] = {0, 1};
  const float rotations[] = {0, 0, 0, 1, 0, 0, 0.7071068f, 0.7071068f};
  std::string bin;
  nlohmann::json views = nlohmann::json::array();
  const auto put = [&](const void* p, size_t n) {
    views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", n}});
    bin.append(static_cast<const char*>(p), n);
    while (bin.size() % 4) bin += '\0';
  };
  put(positions, sizeof positions);
  put(normals, sizeof normals);
  put(joints, sizeof joints);
  put(weights, sizeof weights);
  put(indices, sizeof indices);
  put(ibm, sizeof ibm);
  put(times, sizeof times);
  put(rotations, sizeof rotations);
  nlohmann::json j = {
      {"asset", {{"version", "2.0"}}},
      {"buffers", {{{"byteLength", bin.size()}}}},
      {"bufferViews", views},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
        {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
        {{"bufferView", 2}, {"componentType", 5121}, {"count", 4}, {"type", "VEC4"}},
        {{"bufferView", 3}, {"componentType", 5126}, {"count", 4}, {"type", "VEC4"}},
        {{"bufferView", 4}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}},
        {{"bufferView", 5}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}},
        {{"bufferView", 6}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}},
        {{"bufferView", 7}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}}}},
      {"meshes",
       {{{"name", "limb"},
         {"primitives",
          {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"JOINTS_0", 2}, {"WEIGHTS_0", 3}}}, {"indices", 4}}}}}}},
      {"nodes",
       {{{"name", "Rig"}, {"children", {1, 3}}},
        {{"name", "Root"}, {"children", {2}}},
        {{"name", "Tip"}, {"translation", {1, 1, 0}}},
        {{"name", "limb"}, {"mesh", 0}, {"skin", 0}}}},
      {"skins", {{{"joints", {1, 2}}, {"inverseBindMatrices", 5}}}},
      {"animations",
       {{{"name", "bend"},
         {"samplers", {{{"input", 6}, {"output", 7}, {"interpolation", "LINEAR"}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "rotation"}}}}}}}}},
  };
  if (mutate) mutate(j);
  std::string text = j.dump();
  while (text.size() % 4) text += ' ';
  const auto u32 = [](std::uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  std::string out = "glTF" + u32(2) + u32(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
  out += u32(static_cast<std::uint32_t>(text.size())) + "JSON" + text;
  out += u32(static_cast<std::uint32_t>(bin.size())) + std::string("BIN\0", 4) + bin;
  return out;
}

void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
  EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ")";
}

Vector3 Moved(const Matrix4& m, const Vector3& p) { return Vector3(m * engine::Vector4(p, 1)); }

TEST(SkinLoaderTest, ReadsJointsBindMatricesAndWeightsInOurAxes) {
  const engine::ModelFile file = ModelLibrary::Parse("models/skin.glb", "skin", SkinGlb());
  ASSERT_EQ(file.meshes.size(), 1u);
  const engine::ModelMesh& m = *file.meshes[0];
  ASSERT_TRUE(m.skin.has_value());
  EXPECT_EQ(m.skin->joints, (std::vector<std::string>{"Root", "Tip"}));
  // "Tip" rests at glTF (1, 1, 0), our (-1, 1, 0): its inverse bind matrix takes it home.
  ExpectNear(Moved(m.skin->inverseBind[1], {-1, 1, 0}), {0, 0, 0}, "tip's bind");
  ASSERT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.vertices[2].joints[0], 1);
  EXPECT_FLOAT_EQ(m.vertices[2].weights.x, 1.0f);
  EXPECT_FLOAT_EQ(m.vertices[3].weights.x, 0.25f);
  EXPECT_FLOAT_EQ(m.vertices[3].weights.y, 0.75f);
  // The top corners lie sqrt(2) from the tip at rest, the half-weighted one 2 m from the
  // root: the bounds of a posed body reach that far round each joint.
  EXPECT_NEAR(m.skin->reach[1], std::sqrt(2.0f), 1e-4f);
  EXPECT_NEAR(m.skin->reach[0], 2.0f, 1e-4f);
  // The armature is not a bone of the template: the clip's path starts at the top joint.
  ASSERT_EQ(file.animations.size(), 1u);
  ASSERT_EQ(file.animations[0]->channels.size(), 1u);
  EXPECT_EQ(file.animations[0]->channels[0].path, "Root/Tip");
}

TEST(SkinLoaderTest, MalformedSkinsAreErrorsNamingTheFileAndTheMesh) {
  const auto attributes = [](nlohmann::json& j) -> nlohmann::json& {
    return j["meshes"][0]["primitives"][0]["attributes"];
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* says;
  } cases[] = {
      {"joint index out of range", SkinGlb({}, {.tipJoint = 2}), "out of range"},
      {"weights missing", SkinGlb([&](nlohmann::json& j) { attributes(j).erase("WEIGHTS_0"); }), "no WEIGHTS_0"},
      {"joints missing", SkinGlb([&](nlohmann::json& j) { attributes(j).erase("JOINTS_0"); }), "no JOINTS_0"},
      {"weights but no skin", SkinGlb([](nlohmann::json& j) { j["nodes"][3].erase("skin"); }), "no node gives it"},
      {"a vertex without weight", SkinGlb({}, {.firstWeight = 0}), "has no weight"},
      {"a negative weight", SkinGlb({}, {.firstWeight = -1}), "negative weight"},
      {"too many joints",
       SkinGlb([](nlohmann::json& j) { j["skins"][0]["joints"] = std::vector<int>(engine::kMaxSkinJoints + 1, 1); }),
       "at most"},
      {"a joint named twice", SkinGlb([](nlohmann::json& j) {
         j["skins"][0]["joints"] = {1, 1};
       }),
       "twice"},
      {"bind matrices short", SkinGlb([](nlohmann::json& j) { j["accessors"][5]["count"] = 1; }),
       "one inverse bind matrix per joint"},
      {"a skin that is not there", SkinGlb([](nlohmann::json& j) { j["nodes"][3]["skin"] = 4; }), "not there"},
  };
  for (const Case& c : cases) {
    std::string text;
    try {
      ModelLibrary::Parse("models/skin.glb", "skin", c.bytes);
    } catch (const ModelError& e) {
      text = e.what();
    }
    EXPECT_NE(text.find("models/skin.glb"), std::string::npos) << c.what << ": " << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << c.what << ": " << text;
    if (std::string_view(c.what) != "a skin that is not there") {
      EXPECT_NE(text.find("limb"), std::string::npos) << c.what << ": " << text;
    }
  }
}

// The binding through a template, as the soldiers' bodies are bound to their bones.
class SkinBindingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::RegisterRenderTypes(); }
  void SetUp() override {
    root = fs::temp_directory_path() / ("outpost-skins-" + std::to_string(::getpid()));
    fs::create_directories(root / "models");
    std::ofstream(root / "models" / "skin.glb", std::ios::binary) << SkinGlb();
    world = std::make_unique<engine::World>(engine::WorldConfig{1, root.string()});
  }
  void TearDown() override {
    world.reset();
    fs::remove_all(root);
  }
  std::string ErrorOf(const char* path, const char* text) {
    try {
      world->Service<engine::Resources>().LoadTemplateFromText(path, text);
    } catch (const engine::TemplateError& e) {
      return e.what();
    }
    return "";
  }
  // A man whose skeleton is Root > Tip, the skin on a node beside it (its own place does not matter).
  engine::SkinnedMeshRenderer* Man() {
    engine::GameObject* t = world->Service<engine::Resources>().LoadTemplateFromText("Props/man", R"({"name": "man",
        "children": [
          {"name": "model", "children": [{"name": "Root", "children": [
              {"name": "Tip", "transform": {"position": [-1, 1, 0]}}]}]},
          {"name": "body", "transform": {"position": [5, 5, 5]}, "components": [
              {"type": "SkinnedMeshRenderer", "model": "skin#limb", "rootBone": "model/Root"}]}]})");
    man = engine::Instantiate(*t, nullptr);
    return man->transform().Find("body")->gameObject().GetComponent<engine::SkinnedMeshRenderer>();
  }
  engine::Transform& Bone(const char* path) { return *man->transform().Find(path); }

  fs::path root;
  std::unique_ptr<engine::World> world;
  engine::GameObject* man = nullptr;
};

TEST_F(SkinBindingTest, JointMatricesFollowTheBonesTheAnimatorMoves) {
  engine::SkinnedMeshRenderer* r = Man();
  const engine::SkinBinding* skin = r->skin();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->jointCount(), 2u);
  EXPECT_EQ(skin->joint(1), &Bone("model/Root/Tip"));
  EXPECT_EQ(r->rootBone(), &Bone("model/Root"));
  std::vector<Matrix4> joints;
  skin->JointMatrices(joints);
  ASSERT_EQ(joints.size(), 2u);
  const Vector3 top{-1, 2, 0};  // a top corner, in our axes
  ExpectNear(Moved(joints[1], top), top, "at rest the skin stays put");

  // The man walks two metres forward and the tip turns a quarter about z.
  man->transform().SetPosition({0, 0, 2});
  Bone("model/Root/Tip").SetLocalRotation(engine::math::Euler(0, 0, 90));
  skin->JointMatrices(joints);
  ExpectNear(Moved(joints[0], {0, 0, 0}), {0, 0, 2}, "the root corner walks along");
  const Vector3 tip = Bone("model/Root/Tip").position();
  ExpectNear(Moved(joints[1], {-1, 1, 0}), tip, "the tip's rest place goes with the tip");
  ExpectNear(Moved(joints[1], top), tip + engine::math::Euler(0, 0, 90) * Vector3{0, 1, 0}, "and turns with it");
  // The bounds culling uses follow the pose, wherever the renderer's own node is.
  const engine::Bounds b = r->bounds();
  EXPECT_TRUE(b.Contains(Moved(joints[1], top))) << b.center.x << " " << b.center.y << " " << b.center.z;
  EXPECT_TRUE(b.Contains({0, 0, 2}));
  EXPECT_FALSE(b.Contains({5, 5, 5}));

  // A bone that is gone leaves its joint at rest rather than reading freed memory.
  world->DestroyImmediate(&Bone("model/Root/Tip").gameObject());
  skin->JointMatrices(joints);
  EXPECT_EQ(skin->joint(1), nullptr);
  ExpectNear(Moved(joints[1], top), top, "a gone bone's joint");
}

TEST_F(SkinBindingTest, AMissingJointOrRootBoneFailsTheTemplateNamingTheModel) {
  const std::string missing = ErrorOf("Props/noTip", R"({"name": "m", "children": [
      {"name": "Root"},
      {"name": "body", "components": [{"type": "SkinnedMeshRenderer", "model": "skin#limb", "rootBone": "Root"}]}]})");
  EXPECT_NE(missing.find("Props/noTip"), std::string::npos) << missing;
  EXPECT_NE(missing.find("models/skin.glb"), std::string::npos) << missing;
  EXPECT_NE(missing.find("mesh 'limb'"), std::string::npos) << missing;
  EXPECT_NE(missing.find("joint 'Tip'"), std::string::npos) << missing;

  const std::string noRoot = ErrorOf(
      "Props/noRoot", R"({"name": "m", "components": [{"type": "SkinnedMeshRenderer", "model": "skin#limb"}]})");
  EXPECT_NE(noRoot.find("Props/noRoot"), std::string::npos) << noRoot;
  EXPECT_NE(noRoot.find("rootBone"), std::string::npos) << noRoot;
  EXPECT_NE(noRoot.find("skin#limb"), std::string::npos) << noRoot;
}

// The shipped soldier's body: skinned to the bones the templates have, with weights that
// hold every vertex, and clips whose paths are the templates' (no armature in them).
TEST(ShippedSkinTest, TheSoldiersBodyIsSkinnedToTheTemplateBones) {
  engine::World world;
  const engine::ModelMesh& body = ModelLibrary::Find("soldier#body");
  ASSERT_TRUE(body.skin.has_value());
  std::vector<std::string> joints = body.skin->joints;
  std::sort(joints.begin(), joints.end());
  EXPECT_EQ(joints, (std::vector<std::string>{"Bip001", "Bip001 Head", "Bip001 L Thigh", "Bip001 L UpperArm",
                                              "Bip001 R Thigh", "Bip001 R UpperArm", "Bip001 Spine"}));
  for (const auto& v : body.vertices) ASSERT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-4f);
  // Feet on the ground and the head at a man's height, as the template's bones stand.
  EXPECT_NEAR(body.bounds.min().y, 0.0f, 0.06f);
  EXPECT_NEAR(body.bounds.max().y, 2.0f, 0.1f);
  for (const auto& c : ModelLibrary::FindAnimation("soldier#run").channels)
    EXPECT_EQ(c.path.rfind("Bip001", 0), 0u) << c.path;
}

}  // namespace
