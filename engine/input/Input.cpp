/*
 * Forwards each input query to the InputService of the current world, looking it up again on every
 * call so that the answers follow a change of world.
 */
#include "engine/input/Input.h"

namespace engine {

// Uses GetService, not World::Service, so a query never adds the service to a world.
const InputService* Input::Service() {
  World* w = World::CurrentOrNull();
  return w ? w->GetService<InputService>() : nullptr;
}

bool Input::GetKey(KeyCode key) {
  const InputService* s = Service();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputService* s = Service();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputService* s = Service();
  return s && s->GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
  const InputService* s = Service();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  const InputService* s = Service();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  const InputService* s = Service();
  return s && s->GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
  const InputService* s = Service();
  return s ? s->mousePosition() : Vector2{0, 0};
}
int Input::touchCount() {
  const InputService* s = Service();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  const InputService* s = Service();
  // Checked here because InputService::GetTouch indexes with vector::at, which throws when the
  // index is out of range.
  if (!s || index < 0 || index >= s->touchCount()) return Touch{};
  return s->GetTouch(index);
}

}  // namespace engine
