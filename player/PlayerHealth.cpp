// The player's health: enemy hits, helmets and armour, the white hit flash and the floating
// health bar.

#include "enemies/EnemyHud.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "fx/MyHelmet.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "tables/GlobalCsv.h"
#include "util/WhiteFlash.h"
#include "weapons/Projectile.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kBarScale = 0.01f;
constexpr float kFullHealth = 0.9999f;  // below this the bar shows
constexpr float kHeadAboveBar = 1.3f;

MyHelmet* HelmetOf(int index) {
  GameManager* gm = GameManager::Instance;
  if (!gm || index < 0 || index > 1 || !gm->helmetObj[index]) return nullptr;
  return gm->helmetObj[index]->GetComponent<MyHelmet>();
}

}  // namespace

// ---------------------------------------------------------------- hits

void Player::OnHit(Projectile* projectile, bool isSp) {
  // Hits count only in the Third and Fps states, so a player in the Move state, running between
  // segments, takes none.
  if (State != E_PlayerState::Third && State != E_PlayerState::Fps) return;
  if (!projectile) return;
  PlayerHud& hud = PlayerHud::Of(world());
  const E_ProjectileType kind = projectile->ProjectileType();
  const bool piercing = kind == E_ProjectileType::Missile || kind == E_ProjectileType::Rocket;
  // A helmet point absorbs one whole hit, whatever its damage, while missiles and rockets go past
  // it and leave the points unchanged. With 1 point in this slot and 3 in the other, this hit
  // hides this helmet and the next one is taken from the other.
  if (helmetNum[helmetIndex] > 0 && !piercing) {
    helmetNum[helmetIndex] -= 1;
    if (helmetNum[helmetIndex] <= 0) {
      HideHelmetObj(helmetIndex);
      // The slots are 0 and 1, so this picks the opposite one. If that is empty too, helmetIndex
      // stays put and its zero count lets the next hit through to hp.
      const int other = 1 - helmetIndex;
      if (helmetNum[other] > 0) {
        helmetIndex = other;
        ShowHelmetObj(other);
      }
    }
    StartWhite();
    PlayerHud::Call(hud.showHelmet);
    return;
  }
  const Vector3 from = modelObj ? modelObj->transform().position() : transform().position();
  PlayerHud::Call(hud.showHitInfo, projectile->initPos - from);
  StartWhite();
  // isSp swaps the projectile's damage for the table's burn damage; the projectile is still
  // required, since its initPos gives the hit direction.
  const int damage = isSp ? _Scripts::CsvDataUtil::GlobalCsv::Get().boss0_burn_damage : projectile->GetDamage();
  hp -= damage;
  // Comes after the subtraction because it tests the reduced health. It returns early when the bar
  // is already shown, so the value is pushed separately below.
  ShowHpProgress();
  UpdateHpProgress_Value();
  if (hp <= 0) SetDeath();
}

float Player::HealthPercent() const {
  GameManager* gm = GameManager::Instance;
  if (hp <= 0 || !gm || gm->hpMax <= 0) return 0;
  // The casts keep the fraction: 30 of 120 gives 0.25, where integer division would give 0.
  return static_cast<float>(hp) / static_cast<float>(gm->hpMax);
}

void Player::ShowHelmetObj(int index) {
  GameManager* gm = GameManager::Instance;
  if (MyHelmet* helmet = HelmetOf(index)) {
    helmet->Show();
    // gm is not null here, as HelmetOf finds a helmet only through an existing manager.
    gm->helmetObj[index]->SetActive(true);
  }
}

void Player::HideHelmetObj(int index) {
  if (MyHelmet* helmet = HelmetOf(index)) helmet->Hide();
}

// ---------------------------------------------------------------- flash

void Player::SetWhite(float value) {
  if (skin) skin->material()->SetFloat(whiteNum, value);
}

void Player::StartWhite() {
  isWhite = true;
  SetWhite(1);
  // Must be above 0: StepWhite skips a flash with no time left, which would leave the skin white.
  whiteTime = 1;
  whiteNumNow = 0;
}

void Player::StopWhite() {
  SetWhite(0);
  isWhite = false;
}

void Player::StepWhite() {
  if (!isWhite || whiteTime <= 0) return;
  float shown = 0;
  const bool ended = StepWhiteFlash(whiteTime, whiteNumNow, world().time().deltaTime * whiteSpeed, shown);
  SetWhite(shown);
  if (ended) StopWhite();
}

// ---------------------------------------------------------------- health bar

void Player::InitHpProgress() {
  GameManager* gm = GameManager::Instance;
  if (hpProgress || !gm || !gm->enemyManager) return;
  hpProgress = gm->enemyManager->GetPlayerHp();
  if (!hpProgress) return;
  engine::Transform& t = hpProgress->transform();
  t.SetLocalPosition(Vector3{0, 0, 0});
  t.SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  t.SetLocalScale(Vector3{kBarScale, kBarScale, kBarScale});
  // Fetched before HideHpProgress, which hides the bar through this pointer as well as the object.
  hpBar_ = hpProgress->GetComponent<IHpProgress>();
  HideHpProgress();
}

void Player::HideHpProgress() {
  hpShown_ = false;
  if (hpBar_) hpBar_->Hide();
  if (hpProgress) hpProgress->SetActive(false);
}

void Player::ShowHpProgress() {
  if (hpShown_) return;
  // At full health with no points in the current helmet slot the bar stays hidden; either damage
  // or a remaining point brings it up.
  if (HealthPercent() < kFullHealth || helmetNum[helmetIndex] > 0) {
    hpShown_ = true;
    if (hpProgress) hpProgress->SetActive(true);
    UpdateHpProgress_Value();
  }
}

void Player::UpdateHpProgress_Value() {
  if (hpBar_) hpBar_->UpdateValue(HealthPercent());
}

float Player::GetHeight() const {
  if (!headBone || !modelObj) return 0;
  // With the head 1.8 above the model's origin, the bar's offset is 1.8 - 1.3 = 0.5.
  return headBone->position().y - modelObj->transform().position().y - kHeadAboveBar;
}

void Player::UpdateHpProgress_Pot() {
  if (!hpShown_ || !modelObj) return;
  const Vector3 at = modelObj->transform().position() + Vector3{0, GetHeight(), 0};
  if (hpBar_)
    hpBar_->UpdatePosition(at);
  else if (hpProgress)
    hpProgress->transform().SetPosition(at);
}
