#pragma once
// Base of the four full-screen menus (start menu, in-game HUD, shop, top bar). A menu brings
// itself in and out through its controller, animated unless `dontSlide`.

#include "engine/core/Component.h"
#include "ui/ShellTypes.h"

namespace engine {
class FieldReader;
}
class ControlStateController;
class ShellHeader;

class ShellMenu : public engine::Component {
 public:
  const char* TypeName() const override { return "ShellMenu"; }
  static void ReadFields(ShellMenu& m, engine::FieldReader& reader);

  E_HeaderType headerType = E_HeaderType::None;
  ShellHeader* header = nullptr;
  int headerIndex = 0;
  bool dontSlide = false;
  ControlStateController* mainController = nullptr;
  E_HeaderType subHeaderType = E_HeaderType::None;
  ShellHeader* subHeader = nullptr;
  int subHeaderIndex = 0;
  int State = 0;  // free for the menu's own use

  virtual void Init() {}
  virtual bool OnBack() { return false; }
  virtual void OnEnter();
  virtual void OnExit();
  virtual void Refresh() {}
  virtual void SetupMiscVariables() {}
  virtual bool IsShowRedPoint(int /*index*/) { return false; }
  ControlStateController* Controller() const { return mainController; }
};
