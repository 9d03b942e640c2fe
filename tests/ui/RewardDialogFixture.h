#pragma once
// The shipped game scene with its shell, for the reward, card and supply dialogs: the test
// platform switch, the state a win leaves, the dialog on top of the stack, and taps on a
// dialog's parts through the real pointer path.

#include <string_view>

#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tests/ui/ShellFixture.h"
#include "util/HelpUtil.h"

namespace shell_test {

inline constexpr const char* kVideoReady = "internalIsVideoAdsReady";
inline constexpr const char* kShowVideo = "internalShowVideoAds";

class RewardDialogFixture : public ShellFixture {
 protected:
  void TestPlatform(bool on) {
    world.Service<engine::DeviceInfo>().SetPlatform(on ? HelpUtil::TestPlatform : engine::RuntimePlatform::Android);
  }
  // The state the win handling leaves: the next level saved and the coins of `level` added.
  void WinLevel(int level, int moneyBefore) {
    SaveLevel(level + 1);
    LocalDataManager::SetLocalData(LocalDataType::Money,
                                   moneyBefore + _Scripts::CsvDataUtil::CsvUtils::GetGameLevel(level)->reward);
  }
  static int Saved(LocalDataType t, int def = 0) { return LocalDataManager::GetLocalData(t, def); }
  static bool Shown(engine::GameObject* o) { return o && o->activeInHierarchy(); }
  template <class T>
  T* Top() {
    const PopupStruct* p = BackKeyManager::Instance().PopFromStack();
    engine::GameObject* o = p ? world.FindObject(p->_obj) : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
  }
  void TapOn(engine::GameObject& o) { Tap(Centre(o)); }
};

}  // namespace shell_test
