/*
 * Builds the shop once, then keeps the tab, the page, the preview and the surrounding buttons in
 * step. OnEnter runs Init, which loads the stage and the preview models, and then SetFlag, which
 * picks a tab and passes its page to ShowGroup. ShowGroup fills the items, shows the matching
 * preview and records the page's ids in indexList, which the button updates read. Taps come back
 * from the items through SelectRole and SelectGun, and page turns through Change. Those calls
 * share currentIndex, nowGroupItem and gunId, so these must be set before the buttons are
 * refreshed.
 */
#include "ui/menus/ShopMenu.h"

#include <algorithm>
#include <string>

#include "camera/CameraBehaviour.h"
#include "camera/CameraStateShop.h"
#include "camera/GameCamera.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "fx/BulletHole.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "ui/ShellManager.h"
#include "ui/UICenterOnChild.h"
#include "ui/menus/GroupItem.h"
#include "ui/menus/GunUpgradeItem.h"
#include "ui/menus/LevelItem.h"
#include "ui/menus/ShopItem.h"
#include "util/HelpUtil.h"

using _Scripts::CsvDataUtil::CsvUtils;

namespace {
void Show(engine::GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}
}  // namespace

void ShopMenu::ReadFields(ShopMenu& m, engine::FieldReader& r) {
  ShellMenu::ReadFields(m, r);
  if (r.Has("boxObj")) r.Ref("boxObj", m.boxObj);
  // The pages of the three tabs are separate template lists named groupArry0, groupArry1 and
  // groupArry2, matching the tab numbers used in currentIndex.
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    if (r.Has("groupArry" + n)) r.RefList("groupArry" + n, m.groupArry[static_cast<size_t>(i)]);
  }
  for (auto [name, out] : {std::pair{"scrollObj", &m.scrollObj}, std::pair{"tab", &m.tab}, std::pair{"untab", &m.untab},
                           std::pair{"point", &m.point}, std::pair{"fxArry", &m.fxArry}})
    if (r.Has(name)) r.RefList(name, *out);
  if (r.Has("leftObj")) r.Ref("leftObj", m.leftObj);
  if (r.Has("rightObj")) r.Ref("rightObj", m.rightObj);
  if (r.Has("roleRoot")) r.Ref("roleRoot", m.roleRoot);
  if (r.Has("gunRoot")) r.Ref("gunRoot", m.gunRoot);
  if (r.Has("pictureRoot")) r.Ref("pictureRoot", m.pictureRoot);
  if (r.Has("buttonWhiteLeft")) r.Ref("buttonWhiteLeft", m.buttonWhiteLeft);
  if (r.Has("buttonGrayLeft")) r.Ref("buttonGrayLeft", m.buttonGrayLeft);
  if (r.Has("buttonWhiteRight")) r.Ref("buttonWhiteRight", m.buttonWhiteRight);
  if (r.Has("buttonGrayRight")) r.Ref("buttonGrayRight", m.buttonGrayRight);
  if (r.Has("buttonWhiteMid")) r.Ref("buttonWhiteMid", m.buttonWhiteMid);
  if (r.Has("buttonGrayMid")) r.Ref("buttonGrayMid", m.buttonGrayMid);
  if (r.Has("fx")) r.Ref("fx", m.fx);
  if (r.Has("fxHongyang")) r.Ref("fxHongyang", m.fxHongyang);
}

// ---------------------------------------------------------------- set-up

void ShopMenu::Init() {
  // OnEnter calls this on every visit; the flag keeps the stage and the models from being created
  // again.
  if (IsInit) return;
  IsInit = true;
  for (size_t t = 0; t < 3; ++t) {
    pointArry[t].clear();
    if (engine::GameObject* row = At(point, t)) {
      // The child count is only an upper limit for the names tried, point0, point1 and so on; a
      // name that is not found is skipped. A dot without an Image is stored as null, which Change
      // checks for.
      const int n = static_cast<int>(row->transform().children().size());
      for (int i = 0; i < n; ++i)
        if (engine::Transform* dot = row->transform().Find("point" + std::to_string(i)))
          pointArry[t].push_back(dot->gameObject().GetComponent<engine::ui::Image>());
    }
    center[t] = At(scrollObj, t) ? At(scrollObj, t)->GetComponent<UICenterOnChild>() : nullptr;
    if (center[t]) center[t]->shopMenu = this;
  }
  // The order matters: LoadPreviews sizes its arrays from these two lists and hangs the models
  // under the roots that LoadStage may supply.
  roleIndex = CsvUtils::GetRoleIndex();
  gunIndex = CsvUtils::GetGunIndex();
  LoadStage();
  LoadPreviews();
  // Visits tabs 0 and 2 only. The base guns of tab 1 get just their menu pointer below, and their
  // ids when ShowGroup fills the page. Level guns start at group 2 of the catalogue because group
  // 1 holds the base guns: page index 0, second item, asks for GetGunId(2, 2). The -1 leaves every
  // item here without a selection frame.
  for (size_t t = 0; t < 3; t += 2)
    for (GroupItem* g : groupArry[t]) {
      if (!g) continue;
      for (size_t i = 0; i < g->shopArry.size(); ++i) {
        const int item = static_cast<int>(i) + 1;
        const int id = t == 0 ? CsvUtils::GetPlayerId(g->index + 1, item) : CsvUtils::GetGunId(g->index + 2, item);
        if (ShopItem* s = g->shopArry[i]) {
          s->menu = this;
          s->SetItem(static_cast<int>(i), id, -1);
        }
      }
    }
  for (GroupItem* g : groupArry[1])
    if (g)
      for (ShopItem* s : g->shopArry)
        if (s) s->menu = this;
  // Taken before the first UpdateLeftButton, which moves this button on other tabs. Read later, it
  // could hold the moved position instead of the template's.
  if (buttonWhiteLeft) addMoneyPos = buttonWhiteLeft->transform().localPosition();
}

// The previews stand on a 3-D stage of their own in the game scene, which the shop camera
// frames through the window the shop leaves open. A template that places the previews itself
// (roleRoot, gunRoot) needs no stage.
void ShopMenu::LoadStage() {
  if (roleRoot && gunRoot) return;
  engine::Resources& resources = world().Service<engine::Resources>();
  if (!resources.Exists(kStageTemplate)) return;
  const engine::GameObject* t = engine::Resources::Load(kStageTemplate);
  if (!t) return;
  stageObj = engine::Instantiate(*t, nullptr);
  stageObj->SetName(CameraStateShop::kStageName);
  // Stays hidden until OnEnter shows it, so loading the stage does not put it into the game scene
  // early.
  stageObj->SetActive(false);
  // A root already set by the template wins; the stage fills in only what is unset.
  if (!roleRoot) roleRoot = stageObj->transform().Find("roleRoot");
  if (!gunRoot) gunRoot = stageObj->transform().Find("gunRoot");
  if (!fxHongyang)
    if (engine::Transform* fx = stageObj->transform().Find("fxHongyang")) fxHongyang = &fx->gameObject();
}

// Without a camera or its behaviour the call does nothing, so the shop still opens, only without
// the change of view.
void ShopMenu::CameraStageView(bool entered) {
  GameCamera* camera = GameCamera::Instance;
  if (!camera || !camera->CameraBehaviour) return;
  if (entered)
    camera->CameraBehaviour->SwitchShop();
  else
    camera->CameraBehaviour->SwitchReady();
}

// Characters are found by position, id 1 at slot 0, and guns by searching gunIndex. The character
// range is tested first. An id in neither, such as the -1 OnExit passes through ShowGun, has no
// model.
bool ShopMenu::HasModel(int id) const {
  if (id >= 1 && id <= static_cast<int>(roleArry.size())) return roleArry[static_cast<size_t>(id - 1)] != nullptr;
  for (size_t j = 0; j < gunIndex.size() && j < gunArry.size(); ++j)
    if (gunIndex[j] == id) return gunArry[j] != nullptr;
  return false;
}

void ShopMenu::LoadPreviews() {
  // Each preview stands on its own stage; a missing model leaves its place empty.
  roleArry.assign(roleIndex.size(), nullptr);
  // The id comes from the position, not from the list's value, because ShowRole and HasModel look
  // characters up as id - 1. An entry without a model stays null, so later ones keep their places.
  for (size_t j = 0; j < roleIndex.size() && roleRoot; ++j) {
    const int id = static_cast<int>(j) + 1;
    const engine::GameObject* t = engine::Resources::Load("Player/player" + std::to_string(id));
    if (!t) continue;
    engine::GameObject* obj = engine::Instantiate(*t, roleRoot);
    obj->transform().SetLocalPosition({0, 0, 0});
    obj->transform().SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
    const auto* row = CsvUtils::GetPlayer(id);
    // A missing table row, or a scale of zero or less, falls back to 1 so that the model cannot
    // vanish or turn inside out.
    const float s = row && row->shopScale > 0 ? row->shopScale : 1;
    obj->transform().SetLocalScale({s, s, s});
    HelpUtil::ChangeShader(obj);
    HelpUtil::SetChildLayer(&obj->transform(), 5);
    roleArry[j] = obj;
    // The effect object is hung on a bone of this character, so it moves with the animation. The
    // bone is looked up by name; if it is not found, the effect stays where it was.
    if (id == 9 && fxHongyang)
      if (engine::GameObject* bone = HelpUtil::FindHideChildGameObject(obj, "Bone002")) {
        fxHongyang->transform().SetParent(&bone->transform(), false);
        fxHongyang->transform().SetLocalPosition({-0.1f, 0, 0});
        fxHongyang->transform().SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
      }
    obj->SetActive(false);
  }
  // Kept parallel to gunIndex, one slot for each entry even when no model is loaded, because
  // ShowGun uses the same position in both.
  gunArry.assign(gunIndex.size(), nullptr);
  for (size_t j = 0; j < gunIndex.size() && gunRoot; ++j) {
    const std::string id = std::to_string(gunIndex[j]);
    engine::Transform* stage = gunRoot->Find(id);
    // Guns the shop does not sell have no stage; a gun without a model shows its picture.
    if (!stage || !world().Service<engine::Resources>().Exists("Gun/gun" + id)) continue;
    const engine::GameObject* t = engine::Resources::Load("Gun/gun" + id);
    if (!t) continue;
    engine::GameObject* obj = engine::Instantiate(*t, stage);
    obj->transform().SetLocalPosition({0, 0, 0});
    obj->transform().SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
    obj->transform().SetLocalScale({1, 1, 1});
    HelpUtil::ChangeShader(obj);
    HelpUtil::SetChildLayer(&obj->transform(), 5);
    obj->SetActive(false);
    gunArry[j] = obj;
  }
}

// Init must come before SetFlag, which needs the page lists, the dots and the previews. The saved
// gun is read before both, so a visit starts from the equipped gun and not from one merely looked
// at last time.
void ShopMenu::OnEnter() {
  ShellMenu::OnEnter();
  itemTime = 1000;  // the video-upgrade offer comes on the first frame
  if (ShellManager* shell = ShellManager::Instance) {
    shell->stopUpdateMoney = false;
    // The start menu's level banner would sit over the stage; the start menu brings it back.
    if (shell->levelItem) {
      shell->levelItem->gameObject().SetActive(false);
      shell->levelItem->isShow = false;
    }
  }
  gunId = LocalDataManager::GetLocalData(LocalDataType::GunId, 0);
  isShow = true;
  Init();
  SetFlag(0);
  UpdateArrows();
  Show(fxHongyang, false);
  showTime = kShowTime;
  fTime = 0;
  Show(stageObj, true);
  if (stageViewHook) stageViewHook(true);
}

void ShopMenu::OnExit() {
  ShellMenu::OnExit();
  isShow = false;
  if (ShellManager::Instance) ShellManager::Instance->stopUpdateMoney = false;
  // No gun carries the id -1, so this hides the guns, and ShowGun hides the characters in any
  // case.
  ShowGun(-1);  // the stage empties behind the start menu
  Show(stageObj, false);
  if (stageViewHook) stageViewHook(false);
}

// ---------------------------------------------------------------- tabs and pages

void ShopMenu::TabClick(int index) {
  // A tab change during the random unlock would replace nowGroupItem and indexList while the run
  // still holds item positions of the old page.
  if (isRandom) return;
  SetFlag(index);
}

// Index values outside 0 to 2 are clamped, so 5 opens tab 2. ShowGroup is called directly because
// Change skips a page that is already nowGroupItem, and a return to the same page must still
// reread the saved data. Change then sets the dots without filling the page twice.
void ShopMenu::SetFlag(int index) {
  currentIndex = std::clamp(index, 0, 2);
  for (size_t t = 0; t < 3; ++t) {
    const bool on = static_cast<int>(t) == currentIndex;
    Show(At(tab, t), on);
    Show(At(point, t), on);
    Show(At(scrollObj, t), on);
    Show(At(untab, t), !on);
  }
  UpdateArrows();
  const auto& pages = groupArry[static_cast<size_t>(currentIndex)];
  const int p = CurrentPage();
  if (p >= 0 && p < static_cast<int>(pages.size())) ShowGroup(pages[static_cast<size_t>(p)]);
  Change(p);
}

// A tab without a paged list counts as standing on its first page.
int ShopMenu::CurrentPage() const {
  const UICenterOnChild* c = center[static_cast<size_t>(currentIndex)];
  return c ? c->currentPage : 0;
}

void ShopMenu::UpdateArrows() {
  const auto& pages = groupArry[static_cast<size_t>(currentIndex)];
  const int p = CurrentPage();
  // Tab 1 has no page arrows. On the other tabs, with three pages, page 0 shows only the right
  // arrow, page 1 both and page 2 only the left one.
  const bool arrows = currentIndex != 1;
  Show(leftObj, arrows && p > 0);
  Show(rightObj, arrows && p + 1 < static_cast<int>(pages.size()));
}

// Updates the dots and arrows on each call but refills the items only when the page really
// differs. A refill on tab 0 or 1 would put the preview back to the saved choice.
void ShopMenu::Change(int newPage) {
  page = newPage;
  auto& dots = pointArry[static_cast<size_t>(currentIndex)];
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->SetSpriteName(static_cast<int>(i) == newPage ? "shop_yuan1" : "shop_yuan0");
  UpdateArrows();
  const auto& pages = groupArry[static_cast<size_t>(currentIndex)];
  if (newPage >= 0 && newPage < static_cast<int>(pages.size()) && pages[static_cast<size_t>(newPage)] != nowGroupItem)
    ShowGroup(pages[static_cast<size_t>(newPage)]);
}

// Fills a page and chooses its preview. Tab 0 shows the saved character and tab 1 goes back to the
// equipped gun, while tab 2 keeps gunId, so a gun being looked at survives a page turn. A null
// group leaves indexList empty and the buttons untouched.
void ShopMenu::ShowGroup(GroupItem* group) {
  nowGroupItem = group;
  indexList.clear();
  if (!group) return;
  const int saved = LocalDataManager::GetLocalData(LocalDataType::GunId, 0);
  const int role = LocalDataManager::GetLocalData(LocalDataType::RoleId, 1);
  const E_ShopItemType type = static_cast<E_ShopItemType>(currentIndex);
  if (type == E_ShopItemType::BaseGun) {
    gunId = saved;
    ShowGun(gunId);
  } else if (type == E_ShopItemType::LevelGun) {
    ShowGun(gunId);
  } else {
    ShowRole(role);
  }
  for (size_t i = 0; i < group->shopArry.size(); ++i) {
    const int item = static_cast<int>(i) + 1;
    int id = 0, now = 0;
    switch (type) {
      case E_ShopItemType::BaseGun:
        id = CsvUtils::GetGunId(1, item), now = gunId;
        break;
      case E_ShopItemType::LevelGun:
        // Page index 1, third item, gives GetGunId(3, 3).
        id = CsvUtils::GetGunId(group->index + 2, item), now = gunId;
        break;
      case E_ShopItemType::Role:
        id = CsvUtils::GetPlayerId(group->index + 1, item), now = role;
        break;
    }
    if (ShopItem* s = group->shopArry[i]) {
      s->menu = this;
      s->SetItem(static_cast<int>(i), id, now);
    }
    // Added even when the item pointer is null, so a position in indexList is also a position in
    // shopArry; UnlockRandom relies on that.
    indexList.push_back(id);
  }
  // These read indexList, so they follow the loop. The middle button comes after the left one
  // because an offered gun hides the coin button that UpdateLeftButton may just have shown.
  UpdateLeftButton();
  UpdateRightButton();
  UpdateMidButton();
}

ShopItem* ShopMenu::ItemAt(int index) const {
  if (!nowGroupItem || index < 0 || index >= static_cast<int>(nowGroupItem->shopArry.size())) return nullptr;
  return nowGroupItem->shopArry[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- previews and selection

void ShopMenu::ShowRole(int roleId) {
  for (size_t j = 0; j < roleArry.size(); ++j) Show(roleArry[j], static_cast<int>(j) + 1 == roleId);
  for (engine::GameObject* g : gunArry) Show(g, false);
  nowRoleNum = roleId;
  nowRole =
      roleId >= 1 && roleId <= static_cast<int>(roleArry.size()) ? roleArry[static_cast<size_t>(roleId - 1)] : nullptr;
  PlayRoleAnim(0);
  ShowPicture(roleId);
}

void ShopMenu::ShowGun(int id) {
  for (engine::GameObject* r : roleArry) Show(r, false);
  for (size_t j = 0; j < gunArry.size(); ++j) Show(gunArry[j], gunIndex[j] == id);
  ShowPicture(id);
}

// A character or gun without a model shows its picture in the window instead.
void ShopMenu::ShowPicture(int id) {
  if (!pictureRoot) return;
  const std::string name = HasModel(id) ? std::string() : std::to_string(id);
  for (engine::Transform* child : pictureRoot->children())
    child->gameObject().SetActive(child->gameObject().name() == name);
}

// Saves the character without asking whether it is owned. Callers must make sure of it:
// ClickAction checks the flag, and FinishRandom sets it first.
void ShopMenu::SelectRole(int index, int id) {
  showTime = kShowTime;
  fTime = 0;
  ShowRole(id);
  // ChangeSkin takes no id, so the choice is stored before it is called.
  LocalDataManager::SetLocalData(LocalDataType::RoleId, id);
  if (GameManager::Instance) GameManager::Instance->ChangeSkin();
  if (!nowGroupItem) return;
  for (size_t i = 0; i < nowGroupItem->shopArry.size(); ++i)
    if (ShopItem* s = nowGroupItem->shopArry[i]) {
      const bool mine = static_cast<int>(i) == index;
      // The chosen item's frame goes back under its button, since the random run leaves it under
      // the item itself. The other frames are only hidden.
      s->ShowSelect(mine, mine && s->buttonObj ? &s->buttonObj->transform() : nullptr);
    }
}

// `equip` is true for base guns and false for level guns. gunId changes even for a gun not owned,
// because the stage, the upgrade panels and the middle button follow the gun shown, not the one
// equipped.
void ShopMenu::SelectGun(int index, int id, bool equip) {
  gunId = id;
  ShowGun(id);
  nowGunIndex = index;
  // A base gun not yet owned is only looked at; the equipped one stays.
  if (equip && LocalDataManager::IsHaveGun(id)) {
    LocalDataManager::SetLocalData(LocalDataType::GunId, id);
    if (GameManager::Instance) GameManager::Instance->ChangeSkin();
  }
  if (nowGroupItem)
    for (size_t i = 0; i < nowGroupItem->shopArry.size(); ++i)
      if (ShopItem* s = nowGroupItem->shopArry[i]) {
        // No parent is passed: SetItem already placed the frame under the look that is visible,
        // which for a gun may be any of the three.
        s->ShowSelect(static_cast<int>(i) == index);
        // The gun on the stage takes the panel's plain buttons, the others the "New" ones.
        if (s->upgradeItem && s->upgradeItem->isInit) s->upgradeItem->UpdateUpgradeButton();
      }
  UpdateMidButton();
}

void ShopMenu::PlayRoleAnim(int type) {
  if (!nowRole) return;
  if (auto* anim = nowRole->GetComponentInChildren<engine::Animator>(true))
    anim->Play(HelpUtil::GetRoleAnimName(nowRoleNum, type));
}
