#pragma once
// The bar over the start menu and the shop: the saved money, refreshed every half second
// unless a coin fly is counting it, and a settings button on the start menu or a back button
// elsewhere.

#include "ui/ShellMenu.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine

class TopMenu : public ShellMenu {
 public:
  static constexpr float kRefresh = 0.5f;

  const char* TypeName() const override { return "TopMenu"; }
  void Awake() override { ShowMoney(); }
  void Update() override;
  static void ReadFields(TopMenu& m, engine::FieldReader& reader);

  engine::ui::RichText* label = nullptr;
  engine::ui::Image* coinImage = nullptr;  // where the shop's coin fly lands
  engine::GameObject* back = nullptr;
  engine::GameObject* settting = nullptr;
  float time = 0;

  void OnEnter() override;
  void BackAction();
  void SettingAction();

 private:
  void ShowMoney();
};
