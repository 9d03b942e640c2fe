#pragma once
// A handler bound by name in a template ("onClick": ["PauseAction"]): the named operation
// of the named-method registry, run on a target object. Without a target, the call goes to
// the nearest object, from the caller's own upwards, with a component that registered the
// name (a button inside a menu reaches the menu).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"

namespace engine {
class FieldReader;
}

namespace engine::ui {

struct PersistentCall {
  std::string method;
  MethodArg arg;
  ObjectId target = 0;  // 0: search upwards from the caller
};

class PersistentCallList {
 public:
  void Add(std::string method, GameObject* target = nullptr, MethodArg arg = {});
  const std::vector<PersistentCall>& calls() const { return calls_; }
  bool empty() const { return calls_.empty(); }
  void Clear() { calls_.clear(); }
  // Runs every call; a call nobody takes logs a warning naming the caller and the method.
  void Invoke(GameObject& caller) const;

  // Template form: `field` is an array of method names or {"method", "int", "float",
  // "string"} objects; `field` + "Targets" an optional array of object paths, one per entry
  // ("" for the template root).
  void Read(FieldReader& reader, const std::string& field);
  // Template references arrive before the copy wakes; they are turned into ids then.
  void ResolveTargets();

 private:
  std::vector<PersistentCall> calls_;
  std::vector<GameObject*> pendingTargets_;
};

}  // namespace engine::ui
