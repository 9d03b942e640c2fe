// The player's guns: building a holder and model per gun, changing guns, ammunition, firing
// at the point under the screen centre, and the vehicle gun's recoil.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "fx/MyAnimName.h"
#include "level/GameManager.h"
#include "level/SupplyManager.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "util/HelpUtil.h"
#include "util/ObjectLayer.h"
#include "weapons/Projectile.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFactory.h"

using _Scripts::CsvDataUtil::CsvUtils;
using _Scripts::CsvDataUtil::GlobalCsv;
using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kGunChangeLock = 1.0f;  // no shot in the first second with a new gun
constexpr float kAimRayLength = 50;
constexpr float kMissDistance = 20;  // aim point along the ray when it hits nothing
constexpr int kAimMask = ObjectLayerMask::Enemy | ObjectLayerMask::Obstacle | ObjectLayerMask::Interaction;
constexpr float kJeepRecoilTime = 0.2f;
constexpr float kJeepRecoilStep = 0.01f;
constexpr float kJeepRecoilEase = 5.0f;
const Vector3 kJeep902Kick{0, 0, -0.1f};

Transform* DirectChild(GameObject* obj, std::string_view name) {
  if (!obj) return nullptr;
  for (Transform* child : obj->transform().children())
    if (child->gameObject().name() == name) return child;
  return nullptr;
}

}  // namespace

void Player::GenGun(int gunId, bool isSupply) {
  if (HasGun(gunId)) return;  // one holder and one weapon per gun id
  GameObject* holderTemplate = engine::Resources::Load("Player/gunBase");
  GameObject* modelTemplate = engine::Resources::Load("Gun/gun" + std::to_string(gunId));
  if (!holderTemplate || !modelTemplate) return;  // the missing template is already logged
  GameObject* holder = engine::Instantiate(*holderTemplate, &transform());
  holder->SetName("gunBase" + std::to_string(gunId));
  GameObject* model = engine::Instantiate(*modelTemplate, nullptr);
  HelpUtil::ChangeShader(model);
  const auto* gun = CsvUtils::GetGun(gunId);
  const int type = gun ? gun->type : 0;
  if (type != 8 && type != 9) {
    Transform* fireRoot = DirectChild(model, "FireRoot");
    GameObject* fxTemplate = engine::Resources::Load("Fx/Fx_Fire" + std::to_string(gunId));
    if (fireRoot && fxTemplate) {
      GameObject* fx = engine::Instantiate(*fxTemplate, fireRoot);
      fx->transform().SetLocalPosition(Vector3{0, 0, 0});
      fx->transform().SetLocalRotation(Quaternion{1, 0, 0, 0});
    }
  }
  WeaponFactory::AddPlayerWeapon(gunId, holder, model);
  gun3RDObjMap[gunId] = model;
  gunObjMap[gunId] = holder;
  HelpUtil::SetParentRoot(model, bone3RDRoot);
  if (isSupply) model->SetActive(false);
  // Holders start hidden; SetGun shows the one in hand.
  holder->SetActive(false);
}

void Player::SetGun(int id, bool isFirst) {
  GameManager* gm = GameManager::Instance;
  auto holderIt = gunObjMap.find(id);
  if (holderIt == gunObjMap.end()) return;  // a gun never built cannot be taken in hand
  for (auto& [gunId, model] : gun3RDObjMap) model->SetActive(false);
  for (auto& [gunId, holder] : gunObjMap) holder->SetActive(false);
  if (gm) gm->gunId = id;
  GameObject* holder = holderIt->second;
  if (!isFirst && nowGunObj && nowGunObj != holder) {
    holder->transform().SetPositionAndRotation(nowGunObj->transform().position(), nowGunObj->transform().rotation());
  }
  if (!isFirst) fireLock = engine::Time::time() + kGunChangeLock;
  nowGunObj = holder;
  gun3RDObj = gun3RDObjMap[id];
  nowGunObj->SetActive(true);
  gun3RDObj->SetActive(true);
  GameObject* bone = HelpUtil::FindHideChildGameObject(holder, "Bone001");
  boneFpsRoot = bone ? &bone->transform() : nullptr;
  if (controller) controller->gunTs = DirectChild(holder, "GunRoot");
  weapon = holder->GetComponent<WeaponBase>();
}

void Player::ChangeGun(int index) {
  GameManager* gm = GameManager::Instance;
  SupplyManager* supply = gm ? gm->supplyManager : nullptr;
  if (!supply || index < 0 || index >= SupplyManager::gunLen || supply->gunArry[index] < 0) return;
  nowGunIndex = index;
  SetGun(supply->gunArry[index], false);
  PlayAnim(MyAnimName::Idel3RD);
}

void Player::AddSupply(int gunId) {
  if (!HasGun(gunId)) GenGun(gunId, true);
}

void Player::ReduceBullet() {
  GameManager* gm = GameManager::Instance;
  if (!gm || gm->isJeepLevel || HelpUtil::IsBaseGun(gm->gunId)) return;
  SupplyManager* supply = gm->supplyManager;
  if (!supply || nowGunIndex < 0 || nowGunIndex >= SupplyManager::gunLen) return;
  supply->bulletNum[nowGunIndex] -= 1;
  if (supply->bulletNum[nowGunIndex] > 0) return;
  const auto* gun = CsvUtils::GetGun(gm->gunId);
  supply->gunTime[nowGunIndex] = gun ? static_cast<float>(gun->coolingTime) : 0;
  ChangeGun(0);
}

void Player::StepFire() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (gm->IsAimSpGun()) {
    if (fireSpUIStop) return;
    fireSpTime += world().time().deltaTime;
    if (fireSpTime > fireSpLen) {
      fireSpTime = 0;
      Fire();
    }
    return;
  }
  if (fireLock <= engine::Time::time()) Fire();
}

void Player::Fire() {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const float cx = static_cast<float>(static_cast<int>(camera->pixelWidth()) / 2);
  const float cy = static_cast<float>(static_cast<int>(camera->pixelHeight()) / 2);
  const engine::Ray ray = camera->ScreenPointToRay(Vector3{cx, cy, 0});
  hitValid = engine::Physics::Raycast(ray.origin, ray.direction, hitInfo, kAimRayLength, kAimMask);
  Vector3 aim;
  if (hitValid) {
    aim = hitInfo.point;
  } else {
    const Vector3 from = controller && controller->gunTs ? controller->gunTs->position() : ray.origin;
    aim = from + ray.direction * kMissDistance;
  }
  if (weapon) weapon->Fire(aim);
}

void Player::FireSpInit() {
  fireSpTime = 0;
  fireSpUIStop = false;
  fireSpLen = GlobalCsv::Get().gun_AimTime;
}

void Player::FireSpExit() {
  if (fireSpTime > 0) {
    fireSpTime = -1;
    Fire();
  }
}

void Player::ChangeWeaponMuzzle(Transform* shot, GameObject* fx) {
  if (weapon) weapon->ChangeShotAndFx(shot, fx);
}

int Player::GetDamage(const Projectile* projectile) {
  if (!projectile) return 0;
  if (projectile->ProjectileType() == E_ProjectileType::Explorer)
    return static_cast<int>(GlobalCsv::Get().explosiveBarrel_damage);
  return projectile->GetDamage();
}

// The vehicle gun's recoil. The kick is set on each shot and settled every frame on the
// frame time (a step that only ran on a frame of exactly one second would leave the kick
// in place for ever). Positions are about the mount's rest place in the jeep model.
void Player::JeepShotShake() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (gm->gunId == 901 || gm->gunId == 903) {
    shotTime = kJeepRecoilTime;
  } else if (gm->gunId == 902 && gm->jeepShotTsAnim) {
    TrackJeepMount(gm->jeepShotTsAnim);
    gm->jeepShotTsAnim->SetLocalPosition(jeepRest_ + kJeep902Kick);
  }
}

void Player::StepJeepRecoil() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->isJeepLevel || !gm->jeepShotTsAnim) return;
  Transform* mount = gm->jeepShotTsAnim;
  TrackJeepMount(mount);
  const float dt = world().time().deltaTime;
  if (gm->gunId == 902) {
    // The kick eases back to rest.
    mount->SetLocalPosition(engine::math::Lerp(mount->localPosition(), jeepRest_, kJeepRecoilEase * dt));
    return;
  }
  if (shotTime > 0) {
    shotTime -= dt;
    shakeTime += dt;
    if (shakeTime > shakeLen) {
      shakeTime = 0;
      shaketemp = world().random().Range(0, 4);
    }
    mount->SetLocalPosition(mount->localPosition() +
                            mount->localRotation() * engine::math::kForward * (kJeepRecoilStep * tx[shaketemp]));
    mount->SetLocalPosition(engine::math::Lerp(mount->localPosition(), jeepRest_, kJeepRecoilEase * dt));
  } else {
    mount->SetLocalPosition(jeepRest_);
  }
}

// The recoil moves the mount about the place the jeep model gives it, which is its rest.
void Player::TrackJeepMount(Transform* mount) {
  if (mount == jeepMount_) return;
  jeepMount_ = mount;
  jeepRest_ = mount->localPosition();
}
