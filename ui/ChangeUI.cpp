/*
 * Closes two panels over the screen, runs a stored action behind them and slides them away, all
 * timed by the real clock. InitAnima starts the Run coroutine, which goes through Play, a wait and
 * Covered. Covered then sets isHide and fTime, and Update polls these two until it can call Hide.
 * doneAction has to be set before the screen is covered, since Covered reads it and Hide clears
 * it.
 */
#include "ui/ChangeUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "host/Platform.h"

namespace {
constexpr float kDelay = 0.2f;
constexpr float kCoverAt = 0.5f;  // the panels meet a little before their move ends
constexpr float kStart = 800;
constexpr float kEnd = 1200;
}  // namespace

void ChangeUI::ReadFields(ChangeUI& c, engine::FieldReader& r) {
  if (r.Has("bg01")) r.Ref("bg01", c.bg01);
  if (r.Has("bg02")) r.Ref("bg02", c.bg02);
  r.Read("len", c.len);
}

// The transition runs on real time: it is often started from a paused game.
void ChangeUI::InitAnima(bool isDelay) {
  Platform::HideAdsBanner();
  gameObject().SetActive(true);
  // Drops a run that is still waiting, so that its Covered does not fire in the middle of the new
  // one.
  StopAllCoroutines();
  StartCoroutine(Run(isDelay));
}

engine::Routine ChangeUI::Run(bool isDelay) {
  if (isDelay) {
    Park();
    co_await engine::WaitForSecondsRealtime(kDelay);
  }
  Play();
  co_await engine::WaitForSecondsRealtime(kCoverAt);
  Covered();
}

// Off screen until the delayed start.
void ChangeUI::Park() {
  if (bg01) bg01->SetLocalPosition({kStart, -kStart, 0});
  if (bg02) bg02->SetLocalPosition({-kStart, kStart, 0});
}

void ChangeUI::Play() {
  if (bg01) {
    bg01->SetLocalPosition({kStart, -kStart, 0});
    engine::Tweens::LocalMove(*bg01, {0, 0, 0}, len)->SetUpdate(true);
  }
  if (bg02) {
    bg02->SetLocalPosition({-kStart, kStart, 0});
    engine::Tweens::LocalMove(*bg02, {0, 0, 0}, len)->SetUpdate(true);
  }
}

void ChangeUI::Covered() {
  if (doneAction) {
    auto action = doneAction;  // the action may start another transition
    action();
  }
  // With len at 0.6 the move in is still under way after 0.5 s. It is killed and the panel put at
  // the centre, or two moves would drive the same position.
  if (bg01) {
    engine::Tweens::Kill(bg01->gameObject());
    bg01->SetLocalPosition({0, 0, 0});
    engine::Tweens::LocalMove(*bg01, {-kEnd, kEnd, 0}, len)->SetUpdate(true);
  }
  if (bg02) {
    engine::Tweens::Kill(bg02->gameObject());
    bg02->SetLocalPosition({0, 0, 0});
    engine::Tweens::LocalMove(*bg02, {kEnd, -kEnd, 0}, len)->SetUpdate(true);
  }
  isHide = true;
  // Covered at real time 10.0 with len 0.6 gives 10.6; Update hides on the first frame past that.
  fTime = static_cast<float>(world().time().realtimeSinceStartup) + len;
}

void ChangeUI::Update() {
  if (!isHide) return;
  if (static_cast<float>(world().time().realtimeSinceStartup) <= fTime) return;
  isHide = false;
  Hide();
}

// Sets the time scale to 1 whatever it was before, so a game paused before the transition runs
// after it.
void ChangeUI::Hide() {
  gameObject().SetActive(false);
  doneAction = nullptr;
  engine::Time::SetTimeScale(1);
  Platform::ShowAdsBanner();
}
