/*
 * Checks how JSON templates are read, cached, copied and built into a world, with a small
 * component as witness: the registered reader fills its fields and Awake records what it saw, so a
 * test can tell afterwards whether reading finished before waking. The tests reach fixture files
 * through a Resources service taken from a world that is fresh for each test. Malformed text is
 * fed in as parameterised cases, each expected to throw an error naming the template and what is
 * wrong, and to leave the world's object count unchanged. One test covers path resolution alone
 * and needs no world.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"

namespace {

struct Probe : engine::Component {
  int hp = 1;
  // Starts at -1 so that three outcomes differ: -1 means Awake never ran, 1 means it ran before
  // the fields were read, and 300 is what the truck tests expect it to have seen.
  int hpAtAwake = -1;
  bool targetSetAtAwake = false;
  int awakes = 0;
  std::vector<engine::GameObject*> points;
  Probe* target = nullptr;
  void Awake() override {
    ++awakes;
    hpAtAwake = hp;
    targetSetAtAwake = target != nullptr;
  }
};

class Templates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The names read here are the keys a Probe entry may carry; the 'hpp' cases below expect a key
    // outside them to be refused. BadTemplates inherits this function and GoogleTest runs it once
    // per suite, so a full run registers the same name twice.
    engine::ComponentRegistry::Register<Probe>("Probe", [](Probe& p, engine::FieldReader& r) {
      r.Read("hp", p.hp);
      r.RefList("points", p.points);
      r.Ref("target", p.target);
    });
  }
  // Has to be declared before resources: members are initialised in this order, and the reference
  // is taken from the world.
  engine::World world{engine::WorldConfig{1, FIXTURE_ROOT}};
  engine::Resources& resources = world.Service<engine::Resources>();

  // Turns the expected TemplateError into its message, copied before the exception object goes
  // away. An exception of another type is not caught here and fails the test.
  std::string ErrorOf(std::string_view name, std::string_view text) {
    try {
      resources.LoadTemplateFromText(name, text);
    } catch (const engine::TemplateError& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(Templates, LoadedTemplateIsReadableWithoutLifecycle) {
  engine::GameObject* t = resources.LoadTemplate("Misc/crate");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(resources.LoadTemplate("Misc/crate"), t);  // parsed once, cached
  auto* probe = t->GetComponent<Probe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->hp, 40);
  EXPECT_EQ(probe->awakes, 0);
  // Stops the test before points[1] is read from a list that is too short.
  ASSERT_EQ(probe->points.size(), 2u);
  EXPECT_EQ(probe->points[1]->name(), "Foot");
  EXPECT_EQ(t->layer(), 9);
  // Lid is found although it is inactive, so the lookup has to cover inactive children too.
  EXPECT_FALSE(t->transform().Find("Lid")->gameObject().activeSelf());
  EXPECT_TRUE(world.RootObjects().empty());  // templates are not in the scene
  // Three frames give a late Awake the chance to run; the count must still be 0 after them.
  world.StepFrames(3, 0.02f);
  EXPECT_EQ(probe->awakes, 0);
}

TEST_F(Templates, InstantiateReadsEveryFieldAndReferenceBeforeAwake) {
  engine::GameObject* parent = world.CreateObject("root");
  engine::GameObject* copy = engine::Instantiate(*resources.LoadTemplate("Misc/truck"), &parent->transform());
  ASSERT_NE(copy, nullptr);
  auto* probe = copy->GetComponent<Probe>();
  // No frame has been stepped since the copy was made, so Awake must have run inside Instantiate,
  // and exactly once.
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->hpAtAwake, 300);
  EXPECT_TRUE(probe->targetSetAtAwake);
  engine::Transform* cargo = copy->transform().Find("Cargo");
  ASSERT_NE(cargo, nullptr);
  // Compares addresses, so a target still pointing at the template's own Cargo would fail even if
  // its field values were equal.
  EXPECT_EQ(probe->target, cargo->gameObject().GetComponent<Probe>());
  EXPECT_FLOAT_EQ(cargo->localPosition().y, 2.0f);  // include override
  // References inside the included template point into this copy, not into the template.
  auto* cargoProbe = cargo->gameObject().GetComponent<Probe>();
  EXPECT_EQ(cargoProbe->points[0], &cargo->Find("Lid")->gameObject());
  EXPECT_EQ(cargoProbe->awakes, 1);
  EXPECT_EQ(cargo->Find("Base/Foot")->gameObject().GetComponent<Probe>()->awakes, 1);

  // A copy of a copy's subtree keeps references relative to that subtree.
  engine::GameObject* again = engine::Instantiate(cargo->gameObject());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponent<Probe>()->points[1], &again->transform().Find("Base/Foot")->gameObject());
}

// A file built straight into the world (a menu, made once) is what a copy of its template is:
// fields and references read before Awake, includes and their overrides, references inside an
// include pointing into this build; and no template of it stays behind.
TEST_F(Templates, BuildingOnceFromTheFileGivesWhatACopyOfTheTemplateGives) {
  engine::GameObject* parent = world.CreateObject("root");
  // As with Instantiate, Awake must have run by the time this returns: the checks below step no
  // frame.
  engine::GameObject* once = resources.InstantiateOnce("Misc/truck", &parent->transform());
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->transform().parent(), &parent->transform());
  EXPECT_TRUE(once->activeSelf());
  auto* probe = once->GetComponent<Probe>();
  EXPECT_EQ(probe->awakes, 1);
  EXPECT_EQ(probe->hpAtAwake, 300);
  EXPECT_TRUE(probe->targetSetAtAwake);
  engine::Transform* cargo = once->transform().Find("Cargo");
  ASSERT_NE(cargo, nullptr);
  EXPECT_EQ(probe->target, cargo->gameObject().GetComponent<Probe>());
  EXPECT_FLOAT_EQ(cargo->localPosition().y, 2.0f);
  EXPECT_EQ(cargo->gameObject().GetComponent<Probe>()->points[0], &cargo->Find("Lid")->gameObject());
  EXPECT_FALSE(cargo->Find("Lid")->gameObject().activeSelf());
  // Nothing of the file was kept as a template: loading it now builds the template anew, and
  // a copy of a part of the build still works.
  engine::GameObject* copy = engine::Instantiate(cargo->gameObject());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Probe>()->points[1], &copy->transform().Find("Base/Foot")->gameObject());
  engine::GameObject* t = resources.LoadTemplate("Misc/truck");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, once);
  // A count of 0 marks an unwoken template, where the object built above had already counted 1.
  EXPECT_EQ(t->GetComponent<Probe>()->awakes, 0);
}

TEST_F(Templates, BuildingOnceChecksTheFileAsLoadingItsTemplateDoes) {
  try {
    resources.InstantiateOnce("Misc/broken", nullptr);
    // Reached only when nothing was thrown; FAIL also leaves the test function, so the checks
    // further down are skipped.
    FAIL() << "expected an error";
  } catch (const engine::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("Misc/broken.json:3:"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(world.RootObjects().empty()) << "nothing half-built stays";
  try {
    // This file is refused for a field name, a different failure from the one above, so the empty
    // scene is checked again after it.
    resources.InstantiateOnce("Misc/typo", nullptr);
    FAIL() << "expected an error";
  } catch (const engine::TemplateError& e) {
    EXPECT_NE(std::string(e.what()).find("unknown field 'hpp'"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(world.RootObjects().empty());
  engine::LogCapture log;
  // A missing file is no exception: the call returns null and logs exactly one entry at warning
  // level or above.
  EXPECT_EQ(resources.InstantiateOnce("Misc/none", nullptr), nullptr);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
}

TEST_F(Templates, ObjectsBuiltInCodeCannotBeCopied) {
  engine::LogCapture log;
  // An object made by CreateObject did not come from a template, so copying it gives null and one
  // logged error. A part of an earlier copy, such as Cargo above, can be copied.
  EXPECT_EQ(engine::Instantiate(*world.CreateObject("plain")), nullptr);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Error), 1);
}

TEST_F(Templates, MissingTemplateGivesNothingAndWarns) {
  engine::LogCapture log;
  EXPECT_EQ(resources.LoadTemplate("Misc/none"), nullptr);
  EXPECT_EQ(log.CountAtLeast(engine::LogLevel::Warning), 1);
  EXPECT_FALSE(resources.Exists("Misc/none"));
  EXPECT_TRUE(resources.Exists("Misc/crate"));
}

TEST_F(Templates, MalformedFileNamesFileLineAndColumn) {
  try {
    resources.LoadTemplate("Misc/broken");
    FAIL() << "expected an error";
  } catch (const engine::TemplateError& e) {
    const std::string what = e.what();
    // The searched text ends in a colon after the 3, so something must follow the line number; the
    // column's value is not pinned.
    EXPECT_NE(what.find("Misc/broken.json:3:"), std::string::npos) << what;
  }
}

struct BadCase {
  const char* json;
  const char* expected;  // part of the message
};

// Templates already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class BadTemplates : public Templates, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplates, NameTheTemplateAndTheField) {
  // Counted after the fixture is set up, so the comparison at the end measures this one load.
  const size_t held = world.objectCount();
  // The JSON comes from the case and not from a file; the name passed here is what the message
  // must repeat.
  const std::string msg = ErrorOf("Test/bad", GetParam().json);
  EXPECT_NE(msg.find("Test/bad"), std::string::npos) << msg;
  EXPECT_NE(msg.find(GetParam().expected), std::string::npos) << msg;
  // A build that fails part way leaves none of the objects it had made (templates never join the
  // root list, so only the world's own count shows them).
  EXPECT_EQ(world.objectCount(), held);
}

// The last case puts its bad component in the second branch, below 'Bad', so a build in file order
// has already made 'Ok' and 'Deep' and has to remove them again.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadTemplates,
    ::testing::Values(BadCase{R"({"components": [{"type": "Nope"}]})", "unknown component type 'Nope'"},
                      BadCase{R"({"components": [{"type": "Probe", "hpp": 3}]})", "unknown field 'hpp'"},
                      BadCase{R"({"components": [{"type": "Probe", "hp": "x"}]})", "field 'hp'"},
                      BadCase{R"({"components": [{"type": "Probe", "target": "Gone"}]})", "'Gone' resolves to nothing"},
                      BadCase{R"({"colour": 1})", "unknown field 'colour'"},
                      BadCase{R"({"transform": {"position": [0, 1, 0], "rotation": [0, 90, 0]}})",
                              "unknown transform field 'rotation'"},
                      BadCase{R"({"children": [{"name": "Ok", "children": [{"name": "Deep"}]},
                                               {"name": "Bad", "children": [{"components": [{"type": "Nope"}]}]}]})",
                              "unknown component type 'Nope'"}));

TEST(ResourcePaths, AbsoluteAndClimbingPathsAreRefused) {
  const std::filesystem::path root = "/data/res";
  EXPECT_EQ(engine::ResolveResourcePath(root, "Enemy/enemy0.json"), root / "Enemy/enemy0.json");
  EXPECT_FALSE(engine::ResolveResourcePath(root, "/etc/passwd"));
  EXPECT_FALSE(engine::ResolveResourcePath(root, "../secret"));
  // The start of this path looks harmless, so the whole of it must be followed: Enemy goes down
  // one level, the two .. go up two, and the result would be /data/x, outside the root.
  EXPECT_FALSE(engine::ResolveResourcePath(root, "Enemy/../../x"));
  EXPECT_FALSE(engine::ResolveResourcePath(root, ""));
}

}  // namespace
