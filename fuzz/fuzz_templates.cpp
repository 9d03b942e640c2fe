// The template loader on hostile bytes, with every component type of the game registered and
// the shipped templates reachable through includes. A template error is the one accepted
// failure; an escaping exception, a crash, a stack overflow or undefined behaviour is a fault.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/GameTypes.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static engine::World* world = [] {
    fuzz::SilenceLog();
    app::RegisterGameTypes();
    return new engine::World();  // kept for the whole run: its caches hold the includes
  }();
  engine::Resources& resources = world->Service<engine::Resources>();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    resources.LoadTemplateFromText("Fuzz/input", text);
  } catch (const engine::TemplateError&) {
  }
  resources.Unload("Fuzz/input");
  return 0;
}
