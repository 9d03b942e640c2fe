// Templates written to hurt: every one must end in a template error naming the file and the
// place, never in a crash, an abort or undefined behaviour (the sanitizer build checks that).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/storage/TempDir.h"

namespace {

// A component with one field for each kind of value the tests feed in: int, float, a list of each,
// and a vector. The range checks of each kind thus have a field to fail on.
struct Gauge : engine::Component {
  int count = 0;
  float speed = 0;
  std::vector<int> steps;
  std::vector<float> weights;
  engine::Vector3 offset{0};
};

// Each test gets its own temporary directory and a world that uses it as resource root. Tests
// write template files there with Write and load them through ErrorOf, which turns a template
// error into text to search.
class HostileTemplates : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // These keys are the names the templates use and the ones the errors must quote, so renaming
    // one means changing the cases below.
    engine::ComponentRegistry::Register<Gauge>("Gauge", [](Gauge& g, engine::FieldReader& r) {
      r.Read("count", g.count);
      r.Read("speed", g.speed);
      r.Read("steps", g.steps);
      r.Read("weights", g.weights);
      r.Read("offset", g.offset);
    });
  }

  // Takes a path as templates name it, without extension, and makes the folders it needs: "Loop/a"
  // becomes Loop/a.json under the root.
  void Write(const std::string& path, const std::string& text) {
    const auto file = dir.path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    storage_test::WriteFile(file, text);
  }

  // The error of loading `path`, or "" when it loaded.
  std::string ErrorOf(const std::string& path) {
    try {
      resources.LoadTemplate(path);
    } catch (const engine::TemplateError& e) {
      // Only TemplateError is turned into text. An exception of another type escapes and fails the
      // test, which is intended: bad input must end in a template error.
      return e.what();
    }
    return "";
  }

  // The order of these members matters. The world takes its root from `dir` and `resources` refers
  // into the world, so each must be built after the one before it; destruction runs backwards, so
  // the world is gone before its directory.
  storage_test::TempDir dir;
  engine::World world{engine::WorldConfig{1, dir.str()}};
  engine::Resources& resources = world.Service<engine::Resources>();
};

// The expected chain starts at the template that was loaded and ends with the name that closes the
// loop. For Deep/top it therefore begins outside the cycle: top, x, y, then x again.
TEST_F(HostileTemplates, IncludeCyclesAreReportedWithTheirChain) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string load;
    std::string chain;
  };
  const std::vector<Case> cases = {
      {"itself",
       {{"Loop/self", R"({"name": "A", "children": [{"template": "Loop/self"}]})"}},
       "Loop/self",
       "Loop/self -> Loop/self"},
      {"A -> B -> A",
       {{"Loop/a", R"({"name": "A", "children": [{"template": "Loop/b"}]})"},
        {"Loop/b", R"({"name": "B", "children": [{"template": "Loop/a"}]})"}},
       "Loop/a",
       "Loop/a -> Loop/b -> Loop/a"},
      {"a cycle below a sound template",
       {{"Deep/top", R"({"children": [{"template": "Deep/x"}]})"},
        {"Deep/x", R"({"children": [{"template": "Deep/y"}]})"},
        {"Deep/y", R"({"children": [{"template": "Deep/x"}]})"}},
       "Deep/top",
       "Deep/top -> Deep/x -> Deep/y -> Deep/x"},
  };
  for (const Case& c : cases) {
    for (const auto& [path, text] : c.files) Write(path, text);
    const std::string error = ErrorOf(c.load);
    EXPECT_NE(error.find("cycle"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.chain), std::string::npos) << c.what << ": " << error;
    // Nothing half-built is left, and the world still loads sound templates.
    EXPECT_TRUE(world.RootObjects().empty()) << c.what;
  }
  // Two siblings including the same leaf must load. Cycle detection may look only at the templates
  // currently being opened, not at all those seen so far.
  Write("Sound/leaf", R"({"name": "Leaf"})");
  Write("Sound/twice", R"({"children": [{"template": "Sound/leaf"}, {"template": "Sound/leaf"}]})");
  EXPECT_EQ(ErrorOf("Sound/twice"), "") << "including one template twice is no cycle";
}

TEST_F(HostileTemplates, BadValuesNameFilePlaceOrField) {
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> mentions;  // each must appear in the error
  };
  const std::vector<Case> cases = {
      {"number too large for a double", "{\n  \"name\": \"A\",\n  \"layer\": 1e400\n}", {"Bad/t.json:3:12", "1e400"}},
      {"huge number inside a component", R"({"components": [{"type": "Gauge", "speed": -1e999}]})", {"Bad/t.json:1:"}},
      {"name of the wrong type", R"({"name": 5})", {"Bad/t", "'name'"}},
      {"child name of the wrong type", R"({"children": [{"name": [1]}]})", {"Bad/t", "'name'"}},
      {"active of the wrong type", R"({"active": "yes"})", {"Bad/t", "'active'"}},
      {"tag of the wrong type", R"({"tag": 3})", {"Bad/t", "'tag'"}},
      {"transform of the wrong type", R"({"transform": 7})", {"Bad/t", "'transform'"}},
      {"position element not a number", R"({"transform": {"position": [1, "x", 3]}})", {"Bad/t", "'position'"}},
      {"position beyond a float", R"({"transform": {"position": [1, 1e300, 3]}})", {"Bad/t", "'position'"}},
      {"layer beyond an int", R"({"layer": 1e10})", {"Bad/t", "'layer'"}},
      {"layer beyond a mask", R"({"layer": 40})", {"Bad/t", "'layer'"}},
      {"negative layer", R"({"layer": -1})", {"Bad/t", "'layer'"}},
      {"int field beyond an int",
       R"({"components": [{"type": "Gauge", "count": 3000000000}]})",
       {"Bad/t", "'count'", "Gauge"}},
      {"int field far below an int", R"({"components": [{"type": "Gauge", "count": -1e12}]})", {"Bad/t", "'count'"}},
      {"float field beyond a float", R"({"components": [{"type": "Gauge", "speed": 1e39}]})", {"Bad/t", "'speed'"}},
      {"int list element beyond an int",
       R"({"components": [{"type": "Gauge", "steps": [1, 2, 9e18]}]})",
       {"Bad/t", "'steps'"}},
      {"float list element beyond a float",
       R"({"components": [{"type": "Gauge", "weights": [1e40]}]})",
       {"Bad/t", "'weights'"}},
      {"vector element beyond a float",
       R"({"components": [{"type": "Gauge", "offset": [0, 0, 1e100]}]})",
       {"Bad/t", "'offset'"}},
      {"included name of the wrong type",
       R"({"children": [{"template": "Good/leaf", "name": false}]})",
       {"Bad/t", "'name'"}},
  };
  // Must exist, so that the last row fails on its own bad name and not on a missing include.
  Write("Good/leaf", R"({"name": "Leaf"})");
  for (const Case& c : cases) {
    // The rows share one path, so the template is unloaded before its file is rewritten; otherwise
    // a load could be answered from an earlier row.
    resources.Unload("Bad/t");
    Write("Bad/t", c.text);
    const std::string error = ErrorOf("Bad/t");
    ASSERT_FALSE(error.empty()) << c.what << " loaded";
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(world.RootObjects().empty()) << c.what;
  }
}

// The counterpart of the bad values: limits must not be drawn too tight. The int minimum and
// maximum, layer 31 and floats just inside the range all load, and 1.9 in an int list is cut to 1,
// not rounded to 2.
TEST_F(HostileTemplates, NumbersAtTheEdgeOfTheirRangeStillLoad) {
  Write("Edge/t", R"({"layer": 31, "components": [{"type": "Gauge", "count": -2147483648, "speed": 3.4e38,
                      "steps": [2147483647, 1.9], "weights": [-3.4e38]}]})");
  ASSERT_EQ(ErrorOf("Edge/t"), "");
  engine::GameObject* t = resources.LoadTemplate("Edge/t");
  const Gauge* g = t->GetComponent<Gauge>();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(t->layer(), 31);
  // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
  // wider type.
  EXPECT_EQ(g->count, -2147483647 - 1);
  EXPECT_FLOAT_EQ(g->speed, 3.4e38f);
  EXPECT_EQ(g->steps, (std::vector<int>{2147483647, 1}));
}

TEST_F(HostileTemplates, ABrokenSceneFileIsReportedNotFatal) {
  engine::SceneManager& scenes = world.Service<engine::SceneManager>();
  engine::LogCapture log;
  // Three ways to fail: a field of the wrong type, a number the parser cannot hold, and a scene
  // that includes itself.
  const std::vector<std::string> texts = {R"({"name": 5})", R"({"name": "Game", "layer": 1e400})",
                                          R"({"children": [{"template": "Scenes/Game"}]})"};
  for (const std::string& text : texts) {
    resources.Unload("Scenes/Game");
    Write("Scenes/Game", text);
    // LoadScene answers false where LoadTemplate throws. No exception is caught here, so one that
    // got out would fail the test.
    EXPECT_FALSE(scenes.LoadScene(1)) << text;
    EXPECT_TRUE(log.ContainsSubstring("Scenes/Game")) << text;
    // Without this, the message about one text would satisfy the log check for the next.
    log.Clear();
  }
}

TEST(ResourcePaths, NulBytesAndClimbingAreRefused) {
  const std::filesystem::path root = "/srv/res";
  using namespace std::string_literals;
  // The s suffix keeps the bytes after a NUL. As a plain C string, "Enemy/\0../../etc/passwd"
  // would shrink to "Enemy/" and the climbing part would never be tested.
  for (const std::string& bad : {"..\0"s, "Enemy/\0../../etc/passwd"s, "\0"s, "a\0b"s, "../x"s, "/etc/passwd"s})
    EXPECT_FALSE(engine::ResolveResourcePath(root, bad).has_value()) << bad;
  // An ordinary relative path comes back joined to the root, which shows that the refusals above
  // are not a blanket no.
  EXPECT_EQ(engine::ResolveResourcePath(root, "Enemy/enemy0.json"), root / "Enemy/enemy0.json");
}

}  // namespace
