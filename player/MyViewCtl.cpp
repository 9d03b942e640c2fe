/*
 * Passes the screen's pointer events on to the game: press and release switch the current player's
 * view, and drags go into a static delta shared with the aiming step. It can also lend the HUD two
 * hooks that show and hide a plain aim mark.
 */
#include "player/MyViewCtl.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "player/PlayerHud.h"

engine::Vector2 MyViewCtl::dragDeta{0, 0};

void MyViewCtl::OnPointerDown(engine::ui::PointerEventData&) { OnPress(true); }

void MyViewCtl::OnPointerUp(engine::ui::PointerEventData&) { OnPress(false); }

void MyViewCtl::OnDrag(engine::ui::PointerEventData& eventData) { dragDeta = eventData.delta; }

void MyViewCtl::OnInitializePotentialDrag(engine::ui::PointerEventData& eventData) {
  eventData.useDragThreshold = false;
}

void MyViewCtl::ReadFields(MyViewCtl& ctl, engine::FieldReader& reader) { reader.Ref("aimMark", ctl.aimMark); }

void MyViewCtl::Start() {
  PlayerHud& hud = PlayerHud::Of(world());
  // Both hooks must be free, so an aim mark installed earlier is kept.
  if (!aimMark || hud.showAim || hud.hideAim) return;
  ownsAimHooks_ = true;
  hud.showAim = [this] { aimMark->SetActive(true); };
  hud.hideAim = [this] { aimMark->SetActive(false); };
}

void MyViewCtl::OnDestroy() {
  // A drag left over from a destroyed scene must not turn the next level's aim.
  dragDeta = engine::Vector2{0, 0};
  // The hooks capture this object and must not outlive it; hooks installed by others are left
  // alone.
  if (ownsAimHooks_) {
    PlayerHud& hud = PlayerHud::Of(world());
    hud.showAim = nullptr;
    hud.hideAim = nullptr;
  }
}

void MyViewCtl::OnPress(bool flag) {
  GameManager* gm = GameManager::Instance;
  Player* player = gm ? gm->player : nullptr;
  if (!player || !gm->isGameStart) return;
  // A press during a run, death or win would otherwise overwrite that state.
  if (player->State != E_PlayerState::Third && player->State != E_PlayerState::Fps) return;
  player->SwitchCamera(flag, false);
}
