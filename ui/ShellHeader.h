#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}
class ControlStateController;

// A header bar over a menu, with tabs. No menu has one, so this only keeps the shape.
class ShellHeader : public engine::Component {
 public:
  const char* TypeName() const override { return "ShellHeader"; }
  ControlStateController* mainController = nullptr;
  std::vector<engine::GameObject*> TabForegrounds;
  std::vector<engine::GameObject*> TabInactiveStates;

  virtual void Init() {}
  virtual void OnEnter();
  virtual void RefreshRedPoint() {}
  virtual void OnExit();
  virtual void SetActiveTabIndex(int index);
  ControlStateController* Controller() const { return mainController; }
};
