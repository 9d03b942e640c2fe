#pragma once
// Static view of the running world's input, the spelling game code uses:
//   if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) ...
// Without an InputService in the world every query answers "nothing pressed".

#include "engine/input/InputService.h"

namespace engine {

class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);  // pressed in this frame
  static bool GetKeyUp(KeyCode key);    // released in this frame
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  static int touchCount();
  static Touch GetTouch(int index);  // a default touch when index is out of range

 private:
  static const InputService* Service();
};

}  // namespace engine
