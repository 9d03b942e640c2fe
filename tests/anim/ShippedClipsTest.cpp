// The shipped animator controllers against the shipped models and templates: every clip a
// controller lists loads (a model clip from its model file), fills the length the controller
// gives it, moves only parts the templates that play it have, and keys every part any of its
// controller's clips moves, so no pose is left over from the clip before. The soldier's falls
// end lying on the ground and hold there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "engine/render/ModelLibrary.h"
#include "engine/resources/ResourcePath.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

json ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return json::parse(in, nullptr, /*allow_exceptions=*/false);
}

std::string Relative(const fs::path& file) {
  std::string rel = fs::relative(file, engine::DefaultResourceRoot()).generic_string();
  return rel.substr(0, rel.size() - 5);  // without ".json"
}

// Every controller file (a folder named Anim) by resource path.
std::map<std::string, json> Controllers() {
  std::map<std::string, json> out;
  for (const auto& entry : fs::recursive_directory_iterator(engine::DefaultResourceRoot()))
    if (entry.path().extension() == ".json" && entry.path().parent_path().filename() == "Anim")
      out[Relative(entry.path())] = ReadJson(entry.path());
  return out;
}

// The parts below each animator of every template, by the controller it plays: the paths
// ("Bip001/Bip001 Spine") its clips' tracks may name, per template.
using PartSets = std::map<std::string, std::map<std::string, std::set<std::string>>>;

void CollectPaths(const json& node, const std::string& prefix, std::set<std::string>& out) {
  const auto children = node.find("children");
  if (children == node.end()) return;
  for (const json& c : *children) {
    const std::string path = prefix.empty() ? c.value("name", "") : prefix + "/" + c.value("name", "");
    out.insert(path);
    CollectPaths(c, path, out);
  }
}

void FindAnimators(const json& node, const std::string& file, PartSets& out) {
  if (!node.is_object()) return;
  if (const auto comps = node.find("components"); comps != node.end() && comps->is_array())
    for (const json& c : *comps)
      if (c.value("type", "") == "Animator" && c.contains("controller")) {
        std::set<std::string>& parts = out[c["controller"].get<std::string>()][file];
        parts.insert("");
        CollectPaths(node, "", parts);
      }
  if (const auto children = node.find("children"); children != node.end() && children->is_array())
    for (const json& c : *children) FindAnimators(c, file, out);
}

const PartSets& TemplateParts() {
  static const PartSets parts = [] {
    PartSets out;
    for (const auto& entry : fs::recursive_directory_iterator(engine::DefaultResourceRoot()))
      if (entry.path().extension() == ".json" && entry.path().parent_path().filename() != "Anim")
        FindAnimators(ReadJson(entry.path()), Relative(entry.path()), out);
    return out;
  }();
  return parts;
}

TEST(ShippedClips, EveryControllerLoadsAndItsClipsFitTheTemplatesThatPlayThem) {
  const auto controllers = Controllers();
  ASSERT_GE(controllers.size(), 5u);
  for (const auto& [path, doc] : controllers) {
    SCOPED_TRACE(path);
    engine::World world;
    std::string error;
    const auto controller = world.Service<engine::AnimationLibrary>().Load(path, &error);
    ASSERT_NE(controller, nullptr) << error;
    const auto clips = controller->animationClips();

    // The parts any clip moves, by what it moves; every clip must key all of them.
    std::set<std::pair<std::string, char>> moved;
    for (const auto& clip : clips)
      for (const auto& t : clip->tracks()) {
        if (t.hasPosition()) moved.insert({t.path, 'p'});
        if (t.hasRotation()) moved.insert({t.path, 'r'});
      }
    const auto templates = TemplateParts().find(path);
    for (const auto& clip : clips) {
      SCOPED_TRACE(clip->name());
      for (const auto& entry : moved) {
        const std::string& part = entry.first;
        const char what = entry.second;
        const bool keyed = std::any_of(clip->tracks().begin(), clip->tracks().end(), [&](const auto& t) {
          return t.path == part && (what == 'p' ? t.hasPosition() : t.hasRotation());
        });
        // The soldiers and the bosses play nothing but model clips, each keying all of its parts.
        static const std::set<std::string> keyAll = {"infantry", "soldier", "boss0", "boss0dog", "boss1", "bossFly"};
        if (keyAll.count(controller->name())) {
          EXPECT_TRUE(keyed) << "leaves " << part << (what == 'p' ? " where it was" : " turned as it was");
        }
      }
      if (templates == TemplateParts().end()) continue;
      for (const auto& [file, parts] : templates->second)
        for (const auto& t : clip->tracks()) EXPECT_TRUE(parts.count(t.path)) << file << " has no part " << t.path;
    }

    // Model clips: the model's motion fills the length the controller gives the clip.
    for (const json& entry : doc.value("clips", json::array())) {
      if (!entry.contains("model")) continue;
      const std::string name = entry["name"].get<std::string>();
      const engine::ModelAnimation& motion = engine::ModelLibrary::FindAnimation(entry["model"].get<std::string>());
      ASSERT_TRUE(entry.contains("length")) << name;
      EXPECT_NEAR(motion.length, entry["length"].get<float>(), 1.0f / 60) << name << " plays " << motion.name;
      const auto state = controller->FindState(name);
      ASSERT_NE(state, nullptr) << name;
      EXPECT_FLOAT_EQ(state->clip->length(), entry["length"].get<float>()) << name;
      EXPECT_EQ(state->clip->isLooping(), entry.value("loop", false)) << name;
      // Keys close enough that the blend between two, which takes the shorter way, is the turn the
      // motion means: well short of half a turn, where the shorter way flips to the other side.
      for (const auto& t : state->clip->tracks())
        for (size_t i = 1; i < t.rotationKeys.size(); ++i)
          EXPECT_LT(engine::math::Angle(t.rotationKeys[i - 1].value, t.rotationKeys[i].value), 150.0f)
              << name << " " << t.path << " key " << i;
    }
  }
}

// The soldiers play nothing but the model's motions; which clip names each must carry is in
// the game's own tables (the enemy states, the player's gun suffixes).
TEST(ShippedClips, TheSoldiersClipsAllComeFromTheSoldierModel) {
  struct Case {
    const char* controller;
    std::vector<std::string> states;
  };
  std::vector<std::string> player = {"win01", "stand_che", "shooting_che", "idlepose", "chuchang"};
  for (const char* kind : {"run", "stand", "dun", "die", "shooting", "hit"})
    for (const char* suffix : {"", "01", "03", "04", "05", "06"}) player.push_back(std::string(kind) + suffix);
  for (int i = 1; i <= 6; ++i) player.push_back("UIidle0" + std::to_string(i));
  const Case cases[] = {
      {"Enemy/Anim/infantry",
       {"stand", "run", "shooting", "shoot_stand", "hiding", "hit", "hit01", "die", "die01", "die02", "die03", "die04",
        "shengjiang", "stand_che", "touzhi", "birth"}},
      {"Player/Anim/soldier", player},
  };
  const auto controllers = Controllers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    const json& doc = controllers.at(c.controller);
    std::set<std::string> listed;
    for (const json& entry : doc["clips"]) {
      listed.insert(entry["name"].get<std::string>());
      EXPECT_EQ(entry.value("model", "").rfind("soldier#", 0), 0u) << entry["name"] << " is not the model's";
    }
    for (const std::string& s : c.states) EXPECT_TRUE(listed.count(s)) << "no clip " << s;
  }
}

// A soldier built from a template's bones (names and rest offsets), playing a controller.
class SoldierPose : public ::testing::Test {
 protected:
  void Build(const std::string& templ, const std::string& controller) {
    const json doc = ReadJson(engine::DefaultResourceRoot() / (templ + ".json"));
    const json& modelNode = doc["children"][0];
    model = world.CreateObject(modelNode.value("name", "model"));
    AddChildren(modelNode, model->transform());
    animator = model->AddComponent<engine::Animator>();
    std::string error;
    auto c = world.Service<engine::AnimationLibrary>().Load(controller, &error);
    ASSERT_NE(c, nullptr) << error;
    animator->SetRuntimeAnimatorController(c);
  }
  void AddChildren(const json& node, engine::Transform& parent) {
    for (const json& c : node.value("children", json::array())) {
      const std::string name = c.value("name", "");
      if (name.rfind("Bip001", 0) != 0) continue;
      engine::GameObject* o = world.CreateObject(name, &parent);
      const json t = c.value("transform", json::object());
      if (t.contains("position")) {
        const auto& p = t["position"];
        o->transform().SetLocalPosition({p[0].get<float>(), p[1].get<float>(), p[2].get<float>()});
      }
      bones[name] = &o->transform();
      AddChildren(c, o->transform());
    }
  }
  struct Pose {
    std::map<std::string, engine::Vector3> at;
    std::map<std::string, engine::Quaternion> turn;
  };
  Pose Now() const {
    Pose p;
    for (const auto& [name, t] : bones) {
      p.at[name] = t->position();
      p.turn[name] = t->rotation();
    }
    return p;
  }

  engine::World world;
  engine::GameObject* model = nullptr;
  engine::Animator* animator = nullptr;
  std::map<std::string, engine::Transform*> bones;
};

// Each fall ends lying: the hips and the head a hand's breadth or two off the ground, the
// chest turned well away from upright, no bone under the ground; it holds that pose after
// its end; and the next clip stands him up again.
TEST_F(SoldierPose, TheFallsEndLyingOnTheGroundAndTheNextClipStandsHimUp) {
  struct Case {
    const char* templ;
    const char* controller;
    std::vector<const char*> deaths;
    const char* next;
  };
  const Case cases[] = {
      {"Enemy/enemy0", "Enemy/Anim/infantry", {"die", "die01", "die02", "die03", "die04"}, "stand"},
      {"Player/player1", "Player/Anim/soldier", {"die", "die01", "die03", "die04", "die05", "die06"}, "dun01"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    bones.clear();
    Build(c.templ, c.controller);
    ASSERT_EQ(bones.size(), 7u);
    const Pose standing = Now();
    std::vector<engine::Vector3> heads;
    for (const char* death : c.deaths) {
      SCOPED_TRACE(death);
      animator->Play(death);
      EXPECT_FALSE(animator->runtimeAnimatorController()->FindState(death)->clip->isLooping());
      for (int i = 0; i < 24; ++i) animator->Evaluate(1 / 30.f);  // 0.8 s, the clip's length
      const Pose lying = Now();
      EXPECT_LT(lying.at.at("Bip001").y, 0.35f);
      EXPECT_LT(lying.at.at("Bip001 Head").y, 0.45f);
      for (const auto& [name, at] : lying.at) EXPECT_GT(at.y, 0.04f) << name << " is under the ground";
      const engine::Vector3 up = engine::math::Rotate(lying.turn.at("Bip001 Spine"), engine::Vector3{0, 1, 0});
      EXPECT_LT(up.y, 0.55f) << "the chest is still upright";
      heads.push_back(lying.at.at("Bip001 Head"));

      animator->Evaluate(1.5f);
      const Pose later = Now();
      for (const auto& [name, at] : lying.at) {
        EXPECT_NEAR(engine::math::Distance(at, later.at.at(name)), 0, 1e-4f) << name << " moves after the fall";
        EXPECT_NEAR(engine::math::Angle(lying.turn.at(name), later.turn.at(name)), 0, 0.2f) << name;
      }

      animator->Play(c.next);
      animator->Evaluate(0);
      const Pose up_again = Now();
      EXPECT_GT(up_again.at.at("Bip001 Head").y, standing.at.at("Bip001 Head").y - 0.5f);
      EXPECT_NEAR(engine::math::Angle(up_again.turn.at("Bip001"), standing.turn.at("Bip001")), 0, 1.0f);
    }
    // The falls differ: not every one ends with the head in the same place.
    float spread = 0;
    for (const auto& h : heads) spread = std::max(spread, engine::math::Distance(h, heads.front()));
    EXPECT_GT(spread, 0.5f) << "every fall lands the same way";
  }
}

// The infantry's falls go different ways: back (die02), forward (die03), and the head
// shot's crumple (die01) drops where he stood.
TEST_F(SoldierPose, TheInfantryFallsBackForwardOrWhereHeStood) {
  Build("Enemy/enemy0", "Enemy/Anim/infantry");
  const auto headAtEnd = [&](const char* death) {
    animator->Play(death);
    animator->Evaluate(0.8f);
    return bones.at("Bip001 Head")->position();
  };
  // The soldier faces +z.
  EXPECT_LT(headAtEnd("die02").z, -0.8f);
  EXPECT_GT(headAtEnd("die03").z, 0.8f);
  const engine::Vector3 crumple = headAtEnd("die01");
  EXPECT_LT(std::abs(crumple.z), 0.8f);
}

// The jeep rider sits: his thighs forward along the seat, both hands forward on the gun.
TEST_F(SoldierPose, TheRiderSitsWithBothHandsForwardOnTheGun) {
  Build("Player/player1", "Player/Anim/soldier");
  for (const char* state : {"stand_che", "shooting_che"}) {
    SCOPED_TRACE(state);
    animator->Play(state);
    animator->Evaluate(0.1f);
    for (const char* leg : {"Bip001 L Thigh", "Bip001 R Thigh"}) {
      const engine::Vector3 along = engine::math::Rotate(bones.at(leg)->rotation(), engine::Vector3{0, -1, 0});
      EXPECT_GT(along.z, 0.9f) << leg << " is not along the seat";
    }
    for (const char* arm : {"Bip001 L UpperArm", "Bip001 R UpperArm"}) {
      const engine::Vector3 along = engine::math::Rotate(bones.at(arm)->rotation(), engine::Vector3{0, -1, 0});
      EXPECT_GT(along.z, 0.6f) << arm << " is not reaching forward";
    }
  }
}

// Each boss plays its own model's motions, one per boss state.
TEST(ShippedClips, TheBossesClipsComeFromTheirOwnModels) {
  const std::vector<std::string> states = {"birth",    "stand",    "stand02", "tiaoxin", "touzhi", "shooting", "run",
                                           "attack01", "attack02", "idle01",  "idle02",  "hit01",  "hit02",    "die"};
  const std::pair<const char*, const char*> cases[] = {{"Enemy/Anim/boss0", "boss0_clips#"},
                                                       {"Enemy/Anim/boss0dog", "dog_clips#"},
                                                       {"Enemy/Anim/boss1", "mech_clips#"},
                                                       {"Enemy/Anim/bossFly", "gunship_clips#"}};
  const auto controllers = Controllers();
  for (const auto& [controller, file] : cases) {
    SCOPED_TRACE(controller);
    ASSERT_TRUE(controllers.count(controller));
    std::set<std::string> listed;
    for (const json& entry : controllers.at(controller)["clips"]) {
      listed.insert(entry["name"].get<std::string>());
      EXPECT_EQ(entry.value("model", ""), file + entry["name"].get<std::string>());
    }
    for (const std::string& s : states) EXPECT_TRUE(listed.count(s)) << "no clip " << s;
  }
}

// A whole boss template's parts (names, places, turns and scales), playing its controller.
class BossPose : public ::testing::Test {
 protected:
  void Build(const std::string& templ) {
    const json doc = ReadJson(engine::DefaultResourceRoot() / (templ + ".json"));
    root = world.CreateObject(doc.value("name", "boss"));
    AddChildren(doc, root->transform(), "");
    ASSERT_NE(model, nullptr) << templ << " has no animator";
    animator = model->AddComponent<engine::Animator>();
    std::string error;
    auto c = world.Service<engine::AnimationLibrary>().Load(controller, &error);
    ASSERT_NE(c, nullptr) << error;
    animator->SetRuntimeAnimatorController(c);
  }
  static engine::Vector3 Vec(const json& v) { return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()}; }
  void AddChildren(const json& node, engine::Transform& parent, const std::string& prefix) {
    for (const json& c : node.value("children", json::array())) {
      const std::string name = c.value("name", "");
      engine::GameObject* o = world.CreateObject(name, &parent);
      const json t = c.value("transform", json::object());
      if (t.contains("position")) o->transform().SetLocalPosition(Vec(t["position"]));
      if (t.contains("euler")) o->transform().SetLocalEulerAngles(Vec(t["euler"]));
      if (t.contains("scale")) o->transform().SetLocalScale(Vec(t["scale"]));
      const std::string path = prefix.empty() ? name : prefix + "/" + name;
      for (const json& comp : c.value("components", json::array())) {
        if (comp.value("type", "").find("Collider") != std::string::npos) read.insert(path);
        if (comp.value("type", "") == "Animator") {
          model = o;
          controller = comp["controller"].get<std::string>();
        }
      }
      static const std::set<std::string> looked = {
          "Shoot",  "FireRoot",    "weapon",       "BornFx",     "ExpFx",      "ExpFx1",     "DeathFx",
          "BallFx", "Bip001 Head", "Boss02_JiJia", "Boss2_paoL", "Boss2_paoR", "zhaYao_mod", "ranShaoPin_mod"};
      if (looked.count(name)) read.insert(path);
      parts[path] = &o->transform();
      AddChildren(c, o->transform(), path);
    }
  }
  std::map<std::string, engine::Vector3> Places() const {
    std::map<std::string, engine::Vector3> out;
    for (const auto& [path, t] : parts) out[path] = t->position();
    return out;
  }
  void PlayToEnd(const char* clip) {
    animator->Play(clip);
    const float length = animator->runtimeAnimatorController()->FindState(clip)->clip->length();
    for (float t = 0; t < length + 0.1f; t += 1 / 30.f) animator->Evaluate(1 / 30.f);
  }

  engine::World world;
  engine::GameObject* root = nullptr;
  engine::GameObject* model = nullptr;
  std::string controller;
  engine::Animator* animator = nullptr;
  std::map<std::string, engine::Transform*> parts;
  std::set<std::string> read;  // the hit boxes and the parts the boss classes look up
};

// The boss states read parts (hit boxes, muzzles, effects, the named parts) where the template
// puts them: a boss standing or idling has each of them within a hand's breadth of its rest.
TEST_F(BossPose, StandingBossesKeepTheirPartsAtRest) {
  for (const char* templ : {"Enemy/boss0", "Enemy/boss0dog", "Enemy/boss1", "Enemy/boss2", "Enemy/boss2_small"}) {
    SCOPED_TRACE(templ);
    parts.clear();
    read.clear();
    model = nullptr;
    Build(templ);
    const auto rest = Places();
    for (const char* clip : {"stand", "idle01"}) {
      animator->Play(clip);
      animator->Evaluate(0);
      ASSERT_FALSE(read.empty());
      const auto now = Places();
      for (const std::string& path : read)
        EXPECT_LT(engine::math::Distance(now.at(path), rest.at(path)), 0.12f) << clip << " moves " << path;
    }
  }
}

// The falls that matter: the walking machine ends on its knees, hull low; the dog lies on its
// side; the heavy falls on his back. Nothing goes under the ground, and the pose holds.
TEST_F(BossPose, TheBossesFallAsTheyShould) {
  struct Case {
    const char* templ;
    const char* low;  // the part that must end low
    float lowAtMost;
  };
  const Case cases[] = {{"Enemy/boss1", "model/body/Boss02_JiJia", 2.3f},
                        {"Enemy/boss0dog", "model/body/torso", 0.55f},
                        {"Enemy/boss0", "model/body/Bip001 Head", 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    parts.clear();
    model = nullptr;
    Build(c.templ);
    const auto rest = Places();
    PlayToEnd("die");
    const auto fallen = Places();
    EXPECT_LT(fallen.at(c.low).y, c.lowAtMost);
    EXPECT_LT(fallen.at(c.low).y, rest.at(c.low).y - 0.3f);
    // Origins the template puts on the ground (the boss's own, its body's) may stay there.
    for (const auto& [path, at] : fallen)
      EXPECT_GT(at.y, std::min(0.02f, rest.at(path).y - 0.005f)) << path << " is under the ground";
    animator->Evaluate(1.0f);
    for (const auto& [path, at] : Places()) EXPECT_NEAR(engine::math::Distance(at, fallen.at(path)), 0, 1e-3f) << path;
  }
  // The machine's legs buckle: each leg's lower end stays above the ground and its feet with it.
  parts.clear();
  model = nullptr;
  Build("Enemy/boss1");
  PlayToEnd("die");
  for (const char* leg : {"model/body/legL", "model/body/legR"})
    EXPECT_GT(parts.at(leg)->TransformPoint({0, -1.2f, 0}).y, -0.02f) << leg << " goes into the ground";
  // The dog is on its side: its back's up now points sideways.
  parts.clear();
  model = nullptr;
  Build("Enemy/boss0dog");
  PlayToEnd("die");
  EXPECT_LT(std::abs(engine::math::Rotate(parts.at("model/body")->rotation(), engine::Vector3{0, 1, 0}).y), 0.4f);
  // The heavy falls back, away from the way he faces (+z).
  parts.clear();
  model = nullptr;
  Build("Enemy/boss0");
  PlayToEnd("die");
  EXPECT_LT(parts.at("model/body/Bip001 Head")->position().z, -1.2f);
}

}  // namespace
