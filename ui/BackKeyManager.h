#pragma once
// The stack of open dialogs in the order they were opened, and the device back key: the
// newest dialog gets the key; with none open, the shell does. A plain process-wide object
// made on first use; objects are kept by id, so an entry whose object is gone is harmless.

#include <vector>

#include "ui/PopupStruct.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class BackKeyManager {
 public:
  static BackKeyManager& Instance();
  static bool hasInit;

  void AddToStack(engine::GameObject* obj);
  void RemoveFromStack(engine::GameObject* obj);
  // The top entry without removing it; null when the stack is empty.
  const PopupStruct* PopFromStack() const;
  void PopAllFromStack() { _stack.clear(); }
  bool isHasDialog() const { return !_stack.empty(); }
  // Every frame: the back key (Escape) released this frame goes to the newest dialog or the shell.
  void CheckBackKey(engine::World& world);
  void ProcessPopups(engine::World& world);
  const std::vector<PopupStruct>& stack() const { return _stack; }

 private:
  BackKeyManager() { _stack.reserve(16); }  // room for dialogs over dialogs: opening one allocates nothing

  std::vector<PopupStruct> _stack;
};
