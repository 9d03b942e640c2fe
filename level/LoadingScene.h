#pragma once
// The loading scene's one behaviour: hides the host's start-up cover, loads the game scene in
// the background and shows the progress on a fill bar that never runs ahead of the load.

#include "engine/core/Component.h"

namespace engine {
class AsyncOperation;
class FieldReader;
namespace ui {
class Image;
}
}  // namespace engine

class LoadingScene : public engine::Component {
 public:
  const char* TypeName() const override { return "LoadingScene"; }
  void Start() override;
  static void ReadFields(LoadingScene& loading, engine::FieldReader& reader);

  engine::ui::Image* filled_image = nullptr;  // fill amount 0..1 shows the progress
  engine::AsyncOperation* op = nullptr;       // the load of the game scene
  int displayProgress = 0;                    // percent shown
  int toProgress = 0;                         // percent to reach

 private:
  engine::Routine LoadGameScene();
  void ShowProgress();
};
