/*
 * Keeps ready-made template copies as pairs of path and object id. Prepare fills the list, and
 * Take removes an entry and hands its object to the caller. Take and Waiting first drop entries
 * whose object the world no longer finds, so destroyed copies are neither returned nor counted.
 */
#include "ui/DialogSpares.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"

void DialogSpares::Prepare(engine::World& world, engine::Transform& holder, std::string_view templatePath, int count) {
  world_ = &world;
  auto& resources = world.Service<engine::Resources>();
  if (!resources.Exists(templatePath)) return;
  engine::GameObject* t = resources.LoadTemplate(templatePath);
  if (!t) return;
  // Only the shortfall is made: with 2 waiting, a count of 3 adds one copy and a count of 1 adds
  // and removes none.
  for (int n = Waiting(templatePath); n < count; ++n) {
    engine::GameObject* copy = engine::Instantiate(*t, &holder);
    if (!copy) return;
    spares_.push_back({std::string(templatePath), copy->id()});
  }
}

void DialogSpares::DropGone() {
  if (!world_) return;
  std::erase_if(spares_, [&](const Spare& s) { return !world_->FindObject(s.id); });
}

engine::GameObject* DialogSpares::Take(std::string_view templatePath) {
  DropGone();  // erasing only shrinks the vector: nothing is allocated here
  auto it =
      std::find_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return s.templatePath == templatePath; });
  // Before the first Prepare world_ is null, but the list is empty too, so this returns before the
  // world is used.
  if (it == spares_.end()) return nullptr;
  engine::GameObject* copy = world_->FindObject(it->id);
  spares_.erase(it);
  return copy;
}

int DialogSpares::Waiting(std::string_view templatePath) {
  DropGone();
  return static_cast<int>(
      std::count_if(spares_.begin(), spares_.end(), [&](const Spare& s) { return s.templatePath == templatePath; }));
}
