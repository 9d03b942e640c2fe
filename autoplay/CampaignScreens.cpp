// The screens between fights as the bot meets them: the start menu, the shop, the win and
// lose dialogs, any other dialog, and leaving a level that has gone on too long.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <random>
#include <string_view>
#include <vector>

#include "autoplay/Campaign.h"
#include "autoplay/Eyes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "ui/BackKeyManager.h"
#include "ui/ShellManager.h"
#include "ui/ShellMenu.h"
#include "ui/menus/StartMenu.h"

namespace autoplay {
namespace {

constexpr float kMenuLock = 1.3f;      // the start menu ignores taps for a second after entry
constexpr float kDialogSettle = 1.5f;  // a dialog's buttons come in with its reveal
constexpr float kCloseSpacing = 1.5f;  // taps on a closing dialog are wasted; wait between them
constexpr float kShopDraw = 7.5f;      // the random character draw runs six seconds
constexpr int kShopUpgradesMax = 12;   // a visit's upgrades at most (each costs more than the last)
constexpr float kPageTurn = 1.0f;      // the paged list glides to the next page
constexpr float kLowHealth = 0.5f;     // below this share a health supply comes first
constexpr float kOtherGiveUp = 12;     // an unknown dialog with no button that works: the back key

// The first shown, interactable button at or under `o`, depth first.
engine::GameObject* FirstButton(engine::GameObject& o) {
  if (!o.activeInHierarchy()) return nullptr;
  if (auto* b = o.GetComponent<engine::ui::Button>(); b && b->IsInteractable()) return &o;
  for (engine::Transform* child : o.transform().children())
    if (engine::GameObject* found = FirstButton(child->gameObject())) return found;
  return nullptr;
}

// A shown text under `item`, or "" (hidden or missing).
std::string ShownText(engine::Transform& item, const char* child) {
  engine::Transform* t = item.Find(child);
  if (!t || !t->gameObject().activeInHierarchy()) return {};
  const auto* text = t->gameObject().GetComponent<engine::ui::RichText>();
  return text ? text->text() : std::string();
}

int LeadingNumber(std::string_view text) {
  int n = 0;
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

// What a supply plate is worth to a player, by what it says on screen: health ("+50% HP")
// when a hit has left him low, else a gun with bullets (the more the better), then armour,
// a helmet, coins, and last a base gun (its bullets are endless, its kind he already has).
int SupplyWorth(engine::Transform& item, float health) {
  const std::string caption = ShownText(item, "caption");
  const std::string bullets = ShownText(item, "bullet");
  if (!caption.empty() && caption[0] == '+') {
    const int share = LeadingNumber(std::string_view(caption).substr(1));
    return health < kLowHealth ? 1000 + share : share / 10;
  }
  if (!bullets.empty()) return 500 + LeadingNumber(bullets);
  if (caption == "ARMOUR") return 300;
  if (caption == "HELMET") return 250;
  if (caption == "COINS") return 20;
  return 10;
}

}  // namespace

engine::GameObject* Campaign::TopDialog() const {
  const auto& stack = BackKeyManager::Instance().stack();
  return stack.empty() ? nullptr : world_->FindObject(stack.back()._obj);
}

std::string Campaign::TopDialogType() const {
  const auto& stack = BackKeyManager::Instance().stack();
  if (stack.empty()) return {};
  return stack.back()._type.empty() ? std::string("?") : stack.back()._type;
}

bool Campaign::StartMenuShown() const {
  ShellManager* shell = ShellManager::Instance;
  return shell && shell->IsActive(E_MenuType::StartMenu) && BackKeyManager::Instance().stack().empty();
}

bool Campaign::Tap(engine::GameObject* target, float spacing) {
  if (!target || !target->activeInHierarchy() || upPending_ || Now() - lastTap_ < spacing) return false;
  upAt_ = CentreOf(*target);
  feed_->Down(upAt_);
  upPending_ = true;
  lastTap_ = Now();
  return true;
}

bool Campaign::TapChild(engine::GameObject* root, const char* path, float spacing) {
  if (!root) return false;
  engine::Transform* t = root->transform().Find(path);
  return t && Tap(&t->gameObject(), spacing);
}

void Campaign::PressBack() {
  feed_->Key(engine::KeyCode::Escape, true);
  backPending_ = 1;
}

void Campaign::OnMenu() {
  if (!StartMenuShown()) {
    if (!BackKeyManager::Instance().stack().empty() && Since() > kMenuLock) {
      returnTo_ = Screen::Menu;
      ToScreen(Screen::Other);
    }
    return;
  }
  if (Since() < kMenuLock) return;
  auto* menu = dynamic_cast<StartMenu*>(ShellManager::Instance->FindMenu(E_MenuType::StartMenu));
  if (!menu) return;
  engine::GameObject* self = &menu->gameObject();
  // The banner still shows a level given up (the menu came back before it was moved on):
  // a visit to the shop and back sets the saved level up.
  GameManager* gm = GameManager::Instance;
  const bool stale = gm && gm->level != LocalDataManager::GetLocalData(LocalDataType::Level, 0);
  // The notice dot: something can be bought or upgraded.
  if ((!shopVisited_ && menu->redPoint && menu->redPoint->activeInHierarchy()) || stale) {
    if (TapChild(self, "shop")) {
      shopVisited_ = true;
      shopStep_ = 0;
      shopUpgrades_ = 0;
      ToScreen(Screen::Shop);
    }
    return;
  }
  if (TapChild(self, "play")) {
    BeginLevel();
    ToScreen(Screen::Fight);
  }
}

void Campaign::OnShop() {
  ShellManager* shell = ShellManager::Instance;
  ShellMenu* shop = shell ? shell->FindMenu(E_MenuType::ShopMenu) : nullptr;  // looking builds nothing
  engine::GameObject* self = shop ? &shop->gameObject() : nullptr;
  auto next = [this](int step) {
    shopStep_ = step;
    ToScreen(Screen::Shop);  // each step times from its own start
  };
  switch (shopStep_) {
    case 0:  // the shop comes in
      if (shell && shell->IsActive(E_MenuType::ShopMenu) && Since() > 1.0f)
        next(1);
      else if (Since() > 5)
        next(5);
      break;
    case 1:  // a character, when the buy button is lit
      if (TapChild(self, "buttonWhiteRight"))
        next(2);
      else
        next(3);
      break;
    case 2:
      if (Since() > kShopDraw) next(3);
      break;
    case 3:
      if (TapChild(self, "tab2"))
        next(8);
      else if (Since() > 2)
        next(5);
      break;
    case 4: {  // the upgrades the purse covers, on the page shown
      if (Since() < 1.0f) break;
      engine::Transform* list = self ? self->transform().Find("lists/list2") : nullptr;
      engine::GameObject* button = nullptr;
      if (list && shopUpgrades_ < kShopUpgradesMax) {
        const engine::Vector2 size = eyes_->ScreenSize();
        std::vector<engine::Transform*> open{list};
        while (!open.empty() && !button) {
          engine::Transform* t = open.back();
          open.pop_back();
          const std::string& name = t->gameObject().name();
          if ((name == "buttonUpgrade" || name == "buttonUpgradeNew") && t->gameObject().activeInHierarchy()) {
            const engine::Vector2 c = CentreOf(t->gameObject());
            if (c.x > 0 && c.y > 0 && c.x < size.x && c.y < size.y) button = &t->gameObject();
          }
          for (engine::Transform* child : t->children()) open.push_back(child);
        }
      }
      if (button && Tap(button, 0.6f)) {
        ++shopUpgrades_;
        ToScreen(Screen::Shop);
      } else if (!button) {
        // Nothing more to upgrade on this page: the next page, while the arrow shows one.
        if (shopUpgrades_ < kShopUpgradesMax && TapChild(self, "rightObj"))
          next(7);
        else
          next(5);
      }
      break;
    }
    case 7:  // a page turned
      if (Since() > kPageTurn) next(4);
      break;
    case 8:  // back to the first page (the list stays where the last visit left it)
      if (Since() < kPageTurn) break;
      if (TapChild(self, "leftObj"))
        next(8);
      else
        next(4);
      break;
    case 5:
      PressBack();
      next(6);
      break;
    default:
      if (StartMenuShown())
        ToScreen(Screen::Menu);
      else if (Since() > 5)
        next(5);
      break;
  }
}

void Campaign::OnFight() {
  const std::string type = TopDialogType();
  if (type == "DialogWin" || type == "DialogLose") {
    fighter_->Lift(*feed_);
    videoTried_ = false;
    gaveUp_ = false;
    wantVideo_ = std::uniform_real_distribution<float>(0.0f, 1.0f)(choices_) < config_.videoShare;
    if (type == "DialogLose" && current_) {
      // The first fall of a level: the revive video, always; later falls by the rule.
      if (current_->deaths == 0) wantVideo_ = true;
      ++current_->deaths;
    }
    ToScreen(type == "DialogWin" ? Screen::Win : Screen::Lose);
    return;
  }
  if (!type.empty()) {
    fighter_->Lift(*feed_);
    returnTo_ = Screen::Fight;
    supplyPicked_ = false;
    ToScreen(Screen::Other);
    return;
  }
  if (StartMenuShown() && Since() > 3) {
    // Back at the start menu without a win or lose dialog (a reward offer led there): the
    // saved level tells whether it was won. A tap on play that did not take is no level played.
    if (levelStarted_) {
      EndLevel(LevelWon() ? LevelResult::Won : LevelResult::Lost);
    } else {
      spentBefore_ = current_ ? current_->coinsSpent : spentBefore_;  // still spent before a level
      current_.reset();
    }
    if (screen_ != Screen::Done) ToScreen(Screen::Menu);
    return;
  }
  if (static_cast<float>(frame_ - levelStart_) / 60.0f > config_.maxLevelSeconds) {
    fighter_->Lift(*feed_);
    gaveUp_ = false;
    PressBack();  // the pause dialog, whose quit leads to the start menu
    ToScreen(Screen::Quit);
    return;
  }
  if (config_.verbose && (frame_ - levelStart_) % 600 == 0) {
    GameManager* gm = GameManager::Instance;
    int alive = 0, shown = 0;
    for (const SeenEnemy& e : eyes_->Enemies()) {
      ++alive;
      shown += e.onScreen ? 1 : 0;
    }
    std::fprintf(stderr, "autoplay: frame %lld: level %d, state %d, health %.2f, %d enemies (%d on screen), thumb %s\n",
                 frame_, gm ? gm->level : 0, gm && gm->player ? static_cast<int>(gm->player->State) : -1,
                 static_cast<double>(eyes_->HealthShare().value_or(-1)), alive, shown,
                 fighter_->pressed() ? "down" : "up");
  }
  fighter_->Frame(*eyes_, Now(), *feed_);
}

// The video button of a win or lose dialog, once a dialog and only if this game wants videos.
bool Campaign::TryVideo(engine::GameObject* dialog) {
  if (videoTried_ || !wantVideo_ || !TapChild(dialog, "down/buttonAd")) return false;
  videoTried_ = true;
  return true;
}

void Campaign::OnWin() {
  if (StartMenuShown()) {
    EndLevel(LevelResult::Won);
    if (screen_ != Screen::Done) ToScreen(Screen::Menu);
    return;
  }
  const std::string type = TopDialogType();
  if (type.empty()) return;  // the coins fly, the screen changes
  if (type != "DialogWin") {
    returnTo_ = Screen::Win;
    ToScreen(Screen::Other);
    return;
  }
  if (Since() < kDialogSettle) return;
  engine::GameObject* dialog = TopDialog();
  if (TryVideo(dialog)) return;
  if (!TapChild(dialog, "down/buttonContinue", kCloseSpacing)) TapChild(dialog, "down/buttonNo", kCloseSpacing);
}

void Campaign::OnLose() {
  if (StartMenuShown()) {
    EndLevel(LevelResult::Lost);
    if (screen_ != Screen::Done) ToScreen(Screen::Menu);
    return;
  }
  const std::string type = TopDialogType();
  if (type.empty()) {
    // Revived: the soldier is back on his feet and the fight goes on.
    GameManager* gm = GameManager::Instance;
    if (!gaveUp_ && eyes_->CanFight() && gm && gm->player && gm->player->State != E_PlayerState::Death) {
      if (current_) ++current_->revives;
      ToScreen(Screen::Fight);
    }
    return;
  }
  if (type != "DialogLose") {
    returnTo_ = Screen::Lose;
    ToScreen(Screen::Other);
    return;
  }
  if (Since() < kDialogSettle) return;
  engine::GameObject* dialog = TopDialog();
  if (TryVideo(dialog)) return;
  // Giving up: the button comes a few seconds into the dialog.
  if (Since() > kDialogSettle + 2.5f && TapChild(dialog, "down/buttonContinue", kCloseSpacing)) {
    if (!gaveUp_) SkipLevel();
    gaveUp_ = true;
  }
}

void Campaign::OnOther() {
  engine::GameObject* dialog = TopDialog();
  if (!dialog) {
    ToScreen(returnTo_);
    return;
  }
  if (Since() < 1.0f) return;
  // A supply drop: one of the offered supplies, picked by the bot's own seeded choice (the
  // first pick is free); after it the close button comes first.
  if (!supplyPicked_ && TopDialogType() == "DialogSupply") {
    std::vector<engine::GameObject*> plates;
    std::vector<int> worth;
    const float health = eyes_->HealthShare().value_or(1.0f);
    for (const char* path : {"bg/item0", "bg/item1", "bg/item2"}) {
      engine::Transform* item = dialog->transform().Find(path);
      engine::Transform* t = item ? item->Find("plate") : nullptr;
      if (!t || !t->gameObject().activeInHierarchy()) continue;
      plates.push_back(&t->gameObject());
      worth.push_back(SupplyWorth(*item, health));
    }
    if (!plates.empty()) {
      // A novice takes what comes to hand; the others read the plates.
      size_t pick = std::uniform_int_distribution<size_t>(0, plates.size() - 1)(choices_);
      if (config_.skill != Skill::Novice)
        pick = static_cast<size_t>(std::max_element(worth.begin(), worth.end()) - worth.begin());
      if (Tap(plates[pick], 1.0f)) supplyPicked_ = true;
      return;
    }
  }
  // Looked for only when a tap could go (the search walks the whole dialog).
  if (!upPending_ && Now() - lastTap_ >= 1.0f)
    if (engine::GameObject* button = FirstButton(*dialog)) Tap(button, 1.0f);
  if (Since() > kOtherGiveUp) {
    PressBack();
    ToScreen(Screen::Other);
  }
}

void Campaign::OnQuit() {
  if (StartMenuShown()) {
    EndLevel(LevelResult::TimedOut);
    if (screen_ != Screen::Done) ToScreen(Screen::Menu);
    return;
  }
  const std::string type = TopDialogType();
  if (type == "DialogPause") {
    if (TapChild(TopDialog(), "quit", kCloseSpacing) && !gaveUp_) {
      SkipLevel();
      gaveUp_ = true;
    }
  } else if (type.empty() && Since() > 3) {
    PressBack();
    ToScreen(Screen::Quit);
  }
}

}  // namespace autoplay
