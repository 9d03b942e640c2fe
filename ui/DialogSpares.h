#pragma once
// Fresh, never-woken copies of the dialogs a level may open while it is played (the crate's
// supply offer, the win and lose results), made when the level is set up so that no frame of
// play parses a template or instances one. A spare waits under an inactive holder; the shell
// takes it instead of instancing the template, moves it under the popups and it wakes there,
// exactly as a copy made at that moment would. A used dialog still destroys itself when it
// closes; the next set-up tops the spares up again. With no spare left the shell instances
// the template as before.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class DialogSpares {
 public:
  // Makes copies of `templatePath` until `count` wait. `holder` must be inactive, so the
  // copies do not wake; a missing template leaves none.
  void Prepare(engine::World& world, engine::Transform& holder, std::string_view templatePath, int count);
  // A waiting copy of the template, or null when none is left; the caller reparents it.
  engine::GameObject* Take(std::string_view templatePath);
  int Waiting(std::string_view templatePath);
  // Forgets every copy (their holder is going with the shell).
  void Clear() { spares_.clear(); }

 private:
  void DropGone();
  // Held by id: a copy destroyed behind the shell's back (a scene torn down) is skipped.
  struct Spare {
    std::string templatePath;
    std::uint64_t id;
  };
  engine::World* world_ = nullptr;
  std::vector<Spare> spares_;
};
