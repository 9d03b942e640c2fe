/*
 * Projectile hits lower the health and start either the flash or the break, which spreads to the
 * child covers and ends in a delayed Hide. Awake records the pieces with their rest poses, and
 * ResetCover puts them back when a broken cover is shown again. isBoom ties this together: it
 * blocks further hits and breaks, and tells OnEnable that a reset is due.
 */
#include "enemies/Cover.h"

#include "enemies/CoverHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "fx/FxMananger.h"
#include "host/QualityManager.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tables/GlobalCsv.h"
#include "util/WhiteFlash.h"

namespace {

constexpr int kLateLevel = 6;  // from this level on the lower coin chance holds
constexpr int kCoinsMin = 1;
constexpr int kCoinsMax = 10;

}  // namespace

void Cover::ReadFields(Cover& c, engine::FieldReader& reader) { reader.RefList("childCovers", c.childCovers); }

void Cover::Awake() {
  whiteNum = engine::Material::PropertyToID("_White");
  rigidbodys.clear();
  gameObject().GetComponentsInChildren(rigidbodys, true);
  box.clear();
  gameObject().GetComponents(box);
  meshRender.clear();
  gameObject().GetComponentsInChildren(meshRender, true);
  // Filled in the order of rigidbodys, because ResetCover pairs the two by index. The poses are
  // local, so the segment may stand elsewhere next time.
  rest_.clear();
  for (engine::Rigidbody* piece : rigidbodys)
    rest_.push_back({piece->transform().localPosition(), piece->transform().localRotation()});
}

// A cover hidden while damaged but unbroken keeps its lost health.
void Cover::OnEnable() {
  // Hidden after breaking and shown again: the segment is in use once more.
  if (isBoom) ResetCover();
}

void Cover::ResetCover() {
  // A Hide still pending from the last break would switch the restored cover off.
  CancelInvoke(&Cover::Hide);
  hp = kHp;
  isBoom = false;
  StopWhite();
  for (size_t i = 0; i < rigidbodys.size() && i < rest_.size(); ++i) {
    engine::Rigidbody* piece = rigidbodys[i];
    piece->SetIsKinematic(true);
    piece->SetVelocity(engine::Vector3{0, 0, 0});
    piece->SetAngularVelocity(engine::Vector3{0, 0, 0});
    piece->transform().SetLocalPosition(rest_[i].position);
    piece->transform().SetLocalRotation(rest_[i].rotation);
  }
  for (engine::BoxCollider* b : box) b->SetEnabled(true);
}

void Cover::OnProjectileHit(Projectile* projectile) {
  if (!projectile || isBoom) return;
  hp -= projectile->GetDamage();
  // With 20 health, hits of 8 leave 12, then 4, then -4, so the third breaks it.
  if (hp <= 0) {
    StartBoom();
  } else {
    StartWhite();
  }
}

// ---------------------------------------------------------------- white flash

void Cover::SetWhite(float value) {
  for (engine::MeshRenderer* r : meshRender) r->material()->SetFloat(whiteNum, value);
}

void Cover::StartWhite() {
  // A hit while the flash runs lets it run on rather than starting it again.
  if (isWhite) return;
  isWhite = true;
  SetWhite(1);
  whiteTime = 1;
  whiteNumNow = 0;
}

void Cover::StopWhite() {
  isWhite = false;
  SetWhite(0);
}

void Cover::Update() {
  if (!isWhite || whiteTime <= 0) return;
  float shown = 0;
  const bool ended = StepWhiteFlash(whiteTime, whiteNumNow, world().time().deltaTime * whiteSpeed, shown);
  SetWhite(shown);
  if (ended) StopWhite();
}

// ---------------------------------------------------------------- breaking

void Cover::DropCoins() {
  // With effects off the money is not granted either, not just the coin burst.
  if (!QualityManager::isShowFx()) return;
  const std::vector<float>& chances = _Scripts::CsvDataUtil::GlobalCsv::Get().obstacle_reward;
  const size_t band = LocalDataManager::GetLocalData(LocalDataType::Level, 0) < kLateLevel ? 0 : 1;
  if (band >= chances.size()) return;
  engine::Random& random = world().random();
  // A chance of 0.25 becomes 25, so rolls 0 to 24 pay out.
  if (random.Range(0, 100) >= static_cast<int>(chances[band] * 100)) return;
  const int coins = random.Range(kCoinsMin, kCoinsMax + 1);
  if (auto& stop = CoverHud::Of(world()).stopUpdateMoney) stop();
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // The burst is given the total from before the coins, so they are added after it.
  if (gm->fxManager) gm->fxManager->ShowCoin(transform().position(), gm->moneyNum, coins);
  gm->moneyNum += coins;
}

void Cover::StartBoom() {
  if (isBoom) return;
  // Set before the children break, so covers that list each other cannot recurse without end.
  isBoom = true;
  DropCoins();
  for (Cover* child : childCovers)
    if (child) child->StartBoom();
  StopWhite();
  // The blast centre lies up to 1 unit ahead or behind, so the pieces scatter differently each
  // time.
  const engine::Vector3 at = transform().position() + transform().forward() * world().random().Range(-1.0f, 1.0f);
  for (engine::Rigidbody* piece : rigidbodys) {
    // Kinematic bodies ignore forces, so each piece is released before the push.
    piece->SetIsKinematic(false);
    piece->AddExplosionForce(kBoomForce, at, 0);
  }
  for (engine::BoxCollider* b : box) b->SetEnabled(false);
  Invoke(&Cover::Hide, kHideDelay);
}

void Cover::Hide() { gameObject().SetActive(false); }
