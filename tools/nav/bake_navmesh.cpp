// Bakes the navigation mesh of every level of the cycle into resources/nav, one file per
// distinct set of walkable pieces (levels sharing a layout share a file). Run it after a
// change to a segment template or to the build settings; the level tests check that every
// level finds its bake and that the bake is what a build makes now.
//
//   build/tools/nav/bake_navmesh [--levels N]   (default 90: the whole cycle)

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "app/GameTypes.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/Navigation.h"
#include "engine/resources/ResourcePath.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/KeyValueStore.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"

int main(int argc, char** argv) {
  int levels = 90;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--levels" && i + 1 < argc) {
      levels = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bake_navmesh [--levels N]\n");
      return 2;
    }
  }
  namespace fs = std::filesystem;
  const fs::path dir = engine::DefaultResourceRoot() / "nav";
  fs::create_directories(dir);
  // Nothing stale stays behind: every file left is one a level of the cycle reads.
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().extension() == ".navmesh") fs::remove(entry.path());

  app::RegisterGameTypes();
  auto store = engine::MakeMemoryStore();
  int failures = 0;
  std::set<std::uint64_t> keys;
  {
    engine::World world(engine::WorldConfig{1, ""});
    world.SetStore(store.get());
    LocalDataManager::SetStore(store.get());
    engine::GameObject* bridge = world.CreateObject("Platform");
    bridge->AddComponent<Platform>();
    world.DontDestroyOnLoad(*bridge);
    engine::Navigation::SetBakeDirectory(dir);
    if (!world.Service<engine::SceneManager>().LoadScene(1)) return 1;
    world.Step(1.0f / 60.0f);  // the game manager starts and sets up the saved level (1)
    GameManager* gm = GameManager::Instance;
    if (!gm) return 1;
    for (int level = 1; level <= levels; ++level) {
      LocalDataManager::SetLocalData(LocalDataType::Level, level);
      gm->InitGame(false);
      const auto sources = gm->NavSources();
      if (sources.empty() || !world.Service<engine::Navigation>().hasMesh()) {
        std::fprintf(stderr, "bake_navmesh: level %d has no navigation mesh\n", level);
        ++failures;
        continue;
      }
      keys.insert(engine::NavBake::Key(sources, GameManager::NavSettings()));
    }
    engine::Navigation::SetBakeDirectory({});
    LocalDataManager::SetStore(nullptr);
  }
  Platform::Reset();
  std::printf("bake_navmesh: %d levels, %zu meshes in %s\n", levels, keys.size(), dir.c_str());
  return failures ? 1 : 0;
}
