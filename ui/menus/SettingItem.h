#pragma once
// The switch panel of the pause and setting dialogs: sound, vibration and notifications,
// each with an on and an off look. Sound and vibration are saved with the progress, so they
// hold across restarts; notifications live with the host.

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

class SettingItem : public engine::Component {
 public:
  const char* TypeName() const override { return "SettingItem"; }
  static void ReadFields(SettingItem& s, engine::FieldReader& reader);

  engine::GameObject *sound0 = nullptr, *sound1 = nullptr;
  engine::GameObject *vibrate0 = nullptr, *vibrate1 = nullptr;
  engine::GameObject *notification0 = nullptr, *notification1 = nullptr;

  void Set();
  void SoundAction();
  void UnSoundAction();
  void VibrateAction();
  void UnVibrateAction();
  void NotiAction();
  void UnNotiAction();

 private:
  static void Show(engine::GameObject* on, engine::GameObject* off, bool isOn);
};
