#pragma once
// The shop: three tabs (characters, base guns, level guns) of paged items, a 3-D preview of
// the character or gun selected, and the buttons around it: coins for a video (left), a
// random locked character of the page for coins (right), the shown gun unlocked by a video
// (middle). Money, ownership, the equipped character and gun, and gun levels are saved the
// moment they change.
//
// Sections: set-up, tabs, pages and previews (ShopMenu.cpp) · the three buttons and the
// random unlock (ShopMenuButtons.cpp) · the frame loop (ShopMenuLoop.cpp)

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "engine/math/Math.h"
#include "ui/ShellMenu.h"

namespace engine {
class FieldReader;
class GameObject;
class Transform;
namespace ui {
class Image;
}
}  // namespace engine
class GroupItem;
class ShopItem;
class UICenterOnChild;

class ShopMenu : public ShellMenu {
 public:
  static constexpr float kHighlightStep = 0.1f;
  static constexpr float kShowTime = 6;

  const char* TypeName() const override { return "ShopMenu"; }
  static void ReadFields(ShopMenu& m, engine::FieldReader& reader);
  void Update() override;

  // Called with true on entry and false on exit: where the camera rig turns to the shop's
  // stage (its shop view) and back, so the 3-D previews are seen. The shell binds it to
  // CameraStageView.
  static inline std::function<void(bool entered)> stageViewHook;
  // The rig's shop view on entry, its start-menu view on exit.
  static void CameraStageView(bool entered);
  static constexpr const char* kStageTemplate = "UI/Stage/ShopStage";

  // --- set in the template ---
  engine::GameObject* boxObj = nullptr;
  std::array<std::vector<GroupItem*>, 3> groupArry;  // the pages of each tab
  // One per tab (references are resolved after the whole template exists, into these lists).
  std::vector<engine::GameObject*> scrollObj, tab, untab, point;
  engine::GameObject* leftObj = nullptr;
  engine::GameObject* rightObj = nullptr;
  // Parents of the 3-D previews; unset, they are the stage's own (see LoadStage).
  engine::Transform* roleRoot = nullptr;
  engine::Transform* gunRoot = nullptr;
  // Flat pictures in the preview window, one child per character or gun id: shown for an
  // id with no model.
  engine::Transform* pictureRoot = nullptr;
  engine::GameObject* buttonWhiteLeft = nullptr;
  engine::GameObject* buttonGrayLeft = nullptr;
  engine::GameObject* buttonWhiteRight = nullptr;
  engine::GameObject* buttonGrayRight = nullptr;
  engine::GameObject* buttonWhiteMid = nullptr;
  engine::GameObject* buttonGrayMid = nullptr;
  engine::GameObject* fx = nullptr;
  engine::GameObject* fxHongyang = nullptr;
  std::vector<engine::GameObject*> fxArry;  // two decorative bursts

  // --- made at set-up ---
  engine::Vector3 addMoneyPos{0, 0, 0};
  std::array<std::vector<engine::ui::Image*>, 3> pointArry;
  std::array<UICenterOnChild*, 3> center{};
  bool IsInit = false;
  std::vector<engine::GameObject*> roleArry;  // by character id - 1
  std::vector<engine::GameObject*> gunArry;   // in catalogue order
  engine::GameObject* stageObj = nullptr;     // the 3-D stage, shown while the shop is
  std::vector<int> gunIndex, roleIndex;

  // --- state ---
  int currentIndex = 0;
  GroupItem* nowGroupItem = nullptr;
  std::vector<int> indexList;
  engine::GameObject* nowRole = nullptr;
  int nowRoleNum = 0;
  int gunId = 0;
  bool isShow = false;
  int nowGunIndex = 0;
  std::vector<int> unlockList, resetIndexList;
  bool isRandom = false;
  static constexpr std::array<int, 7> rdNum{0, 0, 4, 3, 2, 2, 2};
  float fTime = 0, showTime = 0, updateEquipTime = 0, updateButtonTime = 0, fxArryTime = 0, itemTime = 0;
  float hongyangTime = -1;  // counts to the special effect of character 9, then its end
  float adOfferTime = 0;    // real time of the last video-upgrade offer
  int page = 0;             // page last reported by the paged list

  void Init() override;
  void OnEnter() override;
  void OnExit() override;

  void Tab0Click() { TabClick(0); }
  void Tab1Click() { TabClick(1); }
  void Tab2Click() { TabClick(2); }
  void LeftAction();
  void RightAction();
  void AdAction();
  void UnlockRandom();
  void AdActionUnlock();
  void Change(int newPage);
  int GetNowShowGunId() const { return gunId; }

  void SetFlag(int index);
  void ShowGroup(GroupItem* group);
  void ShowRole(int roleId);
  void ShowGun(int id);
  void SelectRole(int index, int id);
  void SelectGun(int index, int id, bool equip);
  void UpdateArrows();
  void UpdateLeftButton();
  void UpdateRightButton();
  void UpdateMidButton();
  int CurrentPage() const;
  bool PageHasLockedRole() const;
  // The video-upgrade offer on tab 2: one owned, upgradable gun of the page, chosen at random.
  void OfferVideoUpgrade();

 private:
  void TabClick(int index);
  void GiveVideoCoins();
  void UnlockShownGun();
  void FinishRandom(int k);
  void StepRandom(float dt);
  void LoadStage();
  void LoadPreviews();
  bool HasModel(int id) const;
  void ShowBurst(engine::GameObject* burst);
  void PlayRoleAnim(int type);
  void ShowPicture(int id);
  void FrameLoop(float dt);
  ShopItem* ItemAt(int index) const;
  static engine::GameObject* At(const std::vector<engine::GameObject*>& v, size_t i) {
    return i < v.size() ? v[i] : nullptr;
  }
  std::deque<int> highlights_;  // item indices still to highlight, one per step
  float highlightTime_ = 0;
  int randomPick_ = -1;
  float stopMoneyTime_ = -1;  // real seconds until the top bar counts again
};
