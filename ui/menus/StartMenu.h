#pragma once
// The menu between levels: the level banner, the play and shop buttons, and a red notice dot
// when something in the shop can be done (a character affordable, an upgrade affordable, a
// gun to unlock with a video). Both buttons ignore taps for a second after each entry, and
// play is taken once per visit.

#include "ui/ShellMenu.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

class StartMenu : public ShellMenu {
 public:
  static constexpr float kLockTime = 1;

  const char* TypeName() const override { return "StartMenu"; }
  static void ReadFields(StartMenu& m, engine::FieldReader& reader);

  engine::GameObject* redPoint = nullptr;
  engine::GameObject* fx = nullptr;  // sparkle shown with the dot
  bool isFirst = false;              // the first entry after start-up has happened
  float lockTime = 0;                // real time before which the buttons do nothing
  bool isClickPlay = false;

  void OnEnter() override;
  static bool IsShowRed();
  void PlayAction();
  void ShopAction();

 private:
  float RealTime() const;
};
