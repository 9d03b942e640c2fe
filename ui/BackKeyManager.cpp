/*
 * Tracks open dialogs by object id in a vector whose back is the newest, and on Escape resolves
 * that last id to a live object to close its dialog.
 */
#include "ui/BackKeyManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "ui/ShellManager.h"
#include "ui/UIDialog.h"

bool BackKeyManager::hasInit = false;

BackKeyManager& BackKeyManager::Instance() {
  static BackKeyManager instance;
  hasInit = true;
  return instance;
}

void BackKeyManager::AddToStack(engine::GameObject* obj) {
  if (!obj) return;
  const engine::ObjectId id = obj->id();
  // An object already listed keeps its place; adding it again does not move it to the top.
  if (std::any_of(_stack.begin(), _stack.end(), [id](const PopupStruct& p) { return p._obj == id; })) return;
  PopupStruct entry;
  entry._obj = id;
  if (const UIDialog* dialog = obj->GetComponent<UIDialog>()) entry._type = dialog->TypeName();
  // Taken before the push, so the third dialog gets depth 3; later removals leave it unchanged.
  entry._depth = static_cast<float>(_stack.size()) + 1;
  _stack.push_back(std::move(entry));
}

void BackKeyManager::RemoveFromStack(engine::GameObject* obj) {
  if (!obj) return;
  const engine::ObjectId id = obj->id();
  // Searches the whole stack, so a dialog beneath others can be removed too.
  auto it = std::find_if(_stack.begin(), _stack.end(), [id](const PopupStruct& p) { return p._obj == id; });
  if (it != _stack.end()) _stack.erase(it);
}

// The pointer goes into the vector, so use it before the stack changes.
const PopupStruct* BackKeyManager::PopFromStack() const { return _stack.empty() ? nullptr : &_stack.back(); }

void BackKeyManager::CheckBackKey(engine::World& world) {
  engine::InputService* input = world.GetService<engine::InputService>();
  if (!input || !input->GetKeyUp(engine::KeyCode::Escape)) return;
  if (isHasDialog())
    ProcessPopups(world);
  else if (ShellManager::Instance)
    ShellManager::Instance->BackPressed();
}

void BackKeyManager::ProcessPopups(engine::World& world) {
  const PopupStruct* top = PopFromStack();
  if (!top) return;
  engine::GameObject* obj = world.FindObject(top->_obj);
  UIDialog* dialog = obj ? obj->GetComponent<UIDialog>() : nullptr;
  // A noBack dialog uses up the key: the shell is not asked while the stack has entries.
  if (!dialog || dialog->noBack) return;
  dialog->CloseAction();
}
