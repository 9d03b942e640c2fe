#pragma once
// Plays the way out of the game as a player does, one call per frame: on the start menu the
// back key opens the exit question, and a tap on its "yes" button answers it.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/RectTransform.h"
#include "ui/BackKeyManager.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogQuery.h"

namespace app_test {

class ExitQuestion {
 public:
  explicit ExitQuestion(engine::World& world) : world_(world) {}

  int frames = 0;         // frames seen
  bool asked = false;     // the back key was pressed on the start menu
  bool answered = false;  // "yes" was tapped
  int answeredAt = -1;    // the frame of the tap

  void operator()() {
    ++frames;
    ShellManager* shell = ShellManager::Instance;
    if (!shell || answered) return;
    engine::ScriptedInput& input = world_.Service<engine::InputService>().scripted();
    if (!asked) {
      // Past the start menu's bring-in and its one-second tap lock.
      if (!shell->IsActive(E_MenuType::StartMenu) || ++onMenu_ < 90) return;
      input.PressKey(engine::KeyCode::Escape);
      asked = true;
      return;
    }
    DialogQuery* query = OpenExitQuestion();
    if (!query || ++shown_ < 30) return;  // let it come in
    engine::Transform* yes = query->transform().Find("yes");
    if (!yes) return;
    engine::Vector3 c[4];
    yes->gameObject().GetComponent<engine::ui::RectTransform>()->GetWorldCorners(c);
    input.Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
    answered = true;
    answeredAt = frames;
  }

 private:
  DialogQuery* OpenExitQuestion() const {
    for (const auto& entry : BackKeyManager::Instance().stack())
      if (engine::GameObject* obj = world_.FindObject(entry._obj))
        if (auto* q = obj->GetComponent<DialogQuery>(); q && q->type == E_QuertyType::Exit) return q;
    return nullptr;
  }
  engine::World& world_;
  int onMenu_ = 0;
  int shown_ = 0;
};

}  // namespace app_test
