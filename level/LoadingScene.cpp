#include "level/LoadingScene.h"

#include "engine/resources/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "host/Platform.h"

namespace {
constexpr int kGameScene = 1;
constexpr float kHeldProgress = 0.9f;  // where a load with held activation stops
constexpr int kFinalStep = 3;          // percent per frame once the load is done
}  // namespace

void LoadingScene::ReadFields(LoadingScene& loading, engine::FieldReader& reader) {
  reader.Ref("filled_image", loading.filled_image);
}

void LoadingScene::Start() { StartCoroutine(LoadGameScene()); }

void LoadingScene::ShowProgress() {
  if (filled_image) filled_image->SetFillAmount(static_cast<float>(displayProgress) / 100.0f);
}

engine::Routine LoadingScene::LoadGameScene() {
  co_await engine::WaitForSeconds(0.5f);
  Platform::HideFakeLoading();
  co_await engine::WaitForSeconds(0.1f);

  op = &engine::SceneManager::Get().LoadSceneAsync(kGameScene);
  op->allowSceneActivation = false;
  displayProgress = toProgress = 0;
  while (op->progress() < kHeldProgress && !op->isDone()) {
    toProgress = static_cast<int>(op->progress() * 100);
    if (displayProgress >= toProgress) {
      // Nothing new to show: the load only advances between frames, so wait for one.
      co_await engine::EndOfFrame();
      continue;
    }
    while (displayProgress < toProgress) {
      ++displayProgress;
      ShowProgress();
      co_await engine::EndOfFrame();
    }
  }
  toProgress = 100;
  while (displayProgress < toProgress) {
    displayProgress += kFinalStep;
    ShowProgress();
    co_await engine::EndOfFrame();
  }
  op->allowSceneActivation = true;
}
