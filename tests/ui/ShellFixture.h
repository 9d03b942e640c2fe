#pragma once
// The shipped game scene booted headless with its UI shell, plus helpers to tap what is on
// screen, press the back key and add stand-in dialog templates.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameSceneFixture.h"
#include "ui/BackKeyManager.h"
#include "ui/ShellManager.h"
#include "ui/ShellMenu.h"
#include "ui/menus/DialogSupply.h"
#include "ui/menus/SupplyItem.h"

namespace shell_test {

// A dialog template: a panel with a fade group 2 in / group 1 out through its controller, or
// with no controller at all.
inline std::string DialogJson(std::string_view name, bool withController, bool withDialog = true, bool noBack = false) {
  std::string components = R"({"type": "RectTransform"})";
  if (withDialog) components += std::string(R"(, {"type": "UIDialog", "noBack": )") + (noBack ? "true" : "false") + "}";
  if (withController)
    components += R"(, {"type": "CanvasGroup"},
      {"type": "TweenAnimation", "id": 2, "animation": "fade", "toFloat": 0, "from": true, "duration": 0.25, "autoPlay": false},
      {"type": "TweenAnimation", "id": 1, "animation": "fade", "toFloat": 0, "duration": 0.2, "autoPlay": false},
      {"type": "ControlStateController"})";
  return std::string(R"({"name": ")") + std::string(name) + R"(", "active": false, "components": [)" + components +
         "]}";
}

class ShellFixture : public game_test::GameSceneFixture {
 protected:
  ShellManager& BootShell() {
    Boot();
    EXPECT_NE(ShellManager::Instance, nullptr);
    return *ShellManager::Instance;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f)); }
  void AddDialog(std::string_view path, const std::string& json) {
    world.Service<engine::Resources>().LoadTemplateFromText(path, json);
  }
  void Back() {
    world.Service<engine::InputService>().scripted().PressKey(engine::KeyCode::Escape);
    Frames(2);  // down, then the release the back key acts on
  }
  // The screen centre of an object's rectangle.
  engine::Vector2 Centre(engine::GameObject& obj) {
    engine::Vector3 c[4];
    obj.GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Tap(engine::Vector2 at) {
    world.Service<engine::InputService>().scripted().Tap(at);
    Frames(2);
  }
  size_t OpenDialogs() const { return BackKeyManager::Instance().stack().size(); }
  // Plays on until the entry run has reached the crate, takes the first supply and closes the
  // supply dialog, as a player would, so the fight is on.
  void DealWithCrate() {
    DialogSupply* d = nullptr;
    for (int f = 0; f < 60 * 20 && !d; ++f) {
      const PopupStruct* p = BackKeyManager::Instance().PopFromStack();
      engine::GameObject* o = p ? world.FindObject(p->_obj) : nullptr;
      d = o ? o->GetComponent<DialogSupply>() : nullptr;
      if (!d) Frames(1);
    }
    ASSERT_NE(d, nullptr) << "no supply dialog at the crate";
    Seconds(1);
    d->items[0]->Selet();
    Seconds(2);
    d->CloseAction();
    Seconds(0.5f);
  }
  template <class T>
  T* Menu(E_MenuType type) {
    return dynamic_cast<T*>(ShellManager::Instance->GetMenu(type));
  }
};

}  // namespace shell_test
