/*
 * Runs the soldier's life as a state machine held in State. Awake creates the helper components
 * and installs the hooks through which waves and weapons reach the player; it must run before
 * Init, which uses the animator controller made there. Init attaches a model and a gun, and
 * ResetInit puts the same object back to its starting values. The Switch methods change the state
 * together with the camera, the clip and what is visible, and Update fires only in the aiming
 * state.
 */
#include "player/Player.h"

#include "camera/CameraBehaviour.h"
#include "camera/GameCamera.h"
#include "enemies/EnemyManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "fx/MyAnimName.h"
#include "level/GameManager.h"
#include "level/ModeState.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "player/AnimatorController.h"
#include "player/FpsController.h"
#include "player/PlayerHud.h"
#include "player/Spline.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponFeedback.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr float kFpsFireLock = 0.1f;  // no shot in the first moment of raising the gun
// Seconds from the start of a jeep level to the refreshMenu hook.
constexpr float kMenuRefreshDelay = 0.5f;

// Null while there is no game camera, so callers test the result.
CameraBehaviour* Rig() {
  GameCamera* camera = GameCamera::Instance;
  return camera ? camera->CameraBehaviour : nullptr;
}

// The hooks look the player up on each call instead of capturing one, so they stay valid when the
// player object is replaced.
Player* CurrentPlayer() {
  GameManager* gm = GameManager::Instance;
  return gm ? gm->player : nullptr;
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// AnimatorController, and the unique_ptr needs the complete type to delete it.
Player::Player() = default;
Player::~Player() = default;

// ---------------------------------------------------------------- life

void Player::Awake() {
  Controls.Start();
  whiteNum = engine::Material::PropertyToID("_White");
  animatorOwned_ = std::make_unique<AnimatorController>();
  // A plain pointer for other code to use; animatorOwned_ keeps the ownership.
  animatorController = animatorOwned_.get();
  controller = gameObject().AddComponent<FpsController>();
  controller->player = this;
  spline = gameObject().AddComponent<Spline>();
  // Room for a segment's run up front (a road has a handful of points), so the run at a
  // wave's end allocates nothing.
  constexpr size_t kRunPathRoom = 16;
  runPath_.reserve(kRunPathRoom);
  spline->points.reserve(kRunPathRoom);
  helmetNum = {0, 0};
  // The wave flow reaches whichever player object is current.
  ModeStateHooks& hooks = ModeStateHooks::Of(world());
  hooks.setPlayer = [](int waveNum) {
    if (Player* p = CurrentPlayer()) p->SetPlayer(waveNum);
  };
  hooks.switchWin = [] {
    if (Player* p = CurrentPlayer()) p->SwitchWin();
  };
  WeaponFeedback& feedback = WeaponFeedback::Of(world());
  feedback.reduceBullet = [] {
    if (Player* p = CurrentPlayer()) p->ReduceBullet();
  };
  feedback.playShotAnimation = [] {
    if (Player* p = CurrentPlayer()) p->PlayAnim(MyAnimName::Shot);
  };
  feedback.setFireSpUIStop = [](bool stop) {
    if (Player* p = CurrentPlayer()) p->fireSpUIStop = stop;
  };
  // Captures the world and not the player, since the aim mark belongs to the world's HUD whoever
  // is playing.
  feedback.hideAim = [w = &world()] { PlayerHud::Call(PlayerHud::Of(*w).hideAim); };
}

void Player::OnDestroy() {
  GameManager* gm = GameManager::Instance;
  // The bar goes back to the enemy manager instead of being destroyed here, and the pointers are
  // dropped so that it is not touched again.
  if (hpProgress && gm && gm->enemyManager) gm->enemyManager->ReturnPlayerHp(hpProgress);
  hpProgress = nullptr;
  hpBar_ = nullptr;
}

void Player::Init(GameObject* obj, int gunId, int role) {
  roleId = role;
  gunBaseId = gunId;
  modelObj = obj;
  // Cleared first, so a model without this bone leaves null and not a bone of the previous model.
  bone3RDRoot = nullptr;
  if (GameObject* bone = HelpUtil::FindHideChildGameObject(obj, "Bone001")) bone3RDRoot = &bone->transform();
  animatorController->Init(obj ? obj->GetComponentInChildren<engine::Animator>(true) : nullptr);
  PlayAnim(MyAnimName::Start);
  skin = obj ? obj->GetComponentInChildren<engine::SkinnedMeshRenderer>(true) : nullptr;
  HelpUtil::ChangeShader(&gameObject());
  GenGun(gunId, false);
  SetGun(gunId, true);
  InitHpProgress();
  GameObject* head = HelpUtil::FindHideChildGameObject(&gameObject(), "Bip001 Head");
  headBone = head ? &head->transform() : nullptr;
}

void Player::ResetInit() {
  GameManager* gm = GameManager::Instance;
  // A run still in progress would move the soldier away from the places set below.
  StopRuns();
  SetGun(gunBaseId, true);
  nowGunIndex = 0;
  helmetNum = {0, 0};
  helmetIndex = 0;
  hp = gm ? gm->hpMax : 0;
  if (modelObj) {
    modelObj->SetActive(true);
    modelObj->transform().SetPositionAndRotation(Vector3{0, 0, -10}, Quaternion{1, 0, 0, 0});
  }
  const Vector3 road = RoadPoint(0, 0);
  lookPoint = road + HelpUtil::lookPoint;
  if (nowGunObj) nowGunObj->transform().SetPositionAndRotation(road + Vector3{0, 2, 0}, Quaternion{1, 0, 0, 0});
  if (controller) controller->Reset();
  PlayAnim(MyAnimName::Start);
  // HasGun keeps a repeated reset from building the vehicle gun twice. It is only built here;
  // SwitchJeepLevel puts it in hand.
  if (gm && gm->isJeepLevel && !HasGun(gm->GetJeepGunId())) GenGun(gm->GetJeepGunId(), false);
  State = E_PlayerState::Start;
  // -1 means that no aim is running, so the next release of the view does not fire.
  fireSpTime = -1;
  fireSpUIStop = false;
  StopWhite();
  HideHpProgress();
}

void Player::Update() {
  StepWhite();
  StepJeepRecoil();
  if (State == E_PlayerState::Fps) StepFire();
}

void Player::LateUpdate() { UpdateHpProgress_Pot(); }

void Player::PlayAnim(std::string_view clip, float speed) {
  if (animatorController && animatorController->animator) animatorController->PlayAnimation(clip, speed);
}

// ---------------------------------------------------------------- views

void Player::SwitchCamera(bool isFps, bool isSp) {
  // isSp leaves out only the clip changes; state, fire lock and camera are handled as usual.
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // In the tutorial's pause, a press or a release sets the game running again.
  if (gm->isTutor && gm->isTutorPause && engine::Time::timeScale() != 1.0f) engine::Time::SetTimeScale(1);
  const float now = engine::Time::time();
  if (gm->isJeepLevel) {
    // On a jeep the box stays on in both views; on foot, ducking turns it off.
    if (gm->boxObj) gm->boxObj->SetActive(true);
    if (isFps) {
      State = E_PlayerState::Fps;
      // Raised at 12.0 s, the gun may first fire at 12.1 s.
      fireLock = now + kFpsFireLock;
      if (!isSp) PlayAnim(MyAnimName::PlayerShotInCar);
    } else {
      State = E_PlayerState::Third;
      if (CameraBehaviour* rig = Rig()) rig->SwitchJeepShot();
      if (!isSp) PlayAnim(MyAnimName::IdelInCar);
    }
    return;
  }
  // Gun id 801 keeps the clip it is playing, both when raised and when let go.
  const bool grenade = gm->gunId == 801;
  if (isFps) {
    State = E_PlayerState::Fps;
    fireLock = now + kFpsFireLock;
    if (gm->boxObj) gm->boxObj->SetActive(true);
    if (!grenade && !isSp) PlayAnim(MyAnimName::PlayerShotIdel);
    if (gm->IsAimSpGun()) FireSpInit();
    return;
  }
  State = E_PlayerState::Third;
  // -1 stands for no aim and 0 for one with no time elapsed yet, so a release in either case fires
  // nothing.
  if (gm->IsAimSpGun() && fireSpTime > 0) {
    // Letting go of a started aim fires at once.
    fireSpTime = -1;
    Fire();
  }
  if (gm->boxObj) gm->boxObj->SetActive(false);
  if (CameraBehaviour* rig = Rig()) rig->Switch3RD();
  if (!grenade && !isSp) PlayAnim(MyAnimName::Idel3RD);
}

void Player::SwitchSpawn() {
  State = E_PlayerState::Move;
  if (CameraBehaviour* rig = Rig()) rig->Switch3RD();
  // Brings back the on-foot aim limits, which a jeep level replaces with its own.
  if (controller) controller->SetViewOffset(false);
}

void Player::SwitchJeepLevel() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  StopRuns();
  PlayerHud::Call(PlayerHud::Of(world()).playBlack);
  State = E_PlayerState::Third;
  // The vehicle gun is selected first because the holder and third-person model handled below are
  // those of the current gun.
  SetGun(gm->GetJeepGunId(), true);
  if (gun3RDObj) gun3RDObj->SetActive(false);
  const Vector3 road = RoadPoint(0, 0);
  if (nowGunObj) nowGunObj->transform().SetPositionAndRotation(road + Vector3{0, 3.3f, 0}, Quaternion{1, 0, 0, 0});
  if (gm->jeepObj) {
    gm->jeepObj->transform().SetPositionAndRotation(road, Quaternion{1, 0, 0, 0});
    gm->jeepObj->SetActive(true);
  }
  gm->SetFakeGun(false);
  Vector3 offset{0, 0, 0};
  if (modelObj && controller) {
    const Vector3 seat = controller->GetJeepPlayerPos();
    modelObj->transform().SetPositionAndRotation(seat, Quaternion{1, 0, 0, 0});
    // How far the seat lies from the road point; the aim point and the box move by the same
    // amount. With the road at (0, 0, 0) and the seat at (0, 1, -0.5), a lookPoint of (0, 1.5, 0)
    // becomes (0, 2.5, -0.5).
    offset = seat - road;
  }
  ChangeWeaponMuzzle(gm->jeepShotTs, gm->jeepFxObj);
  // Added to the value already there, so lookPoint must still hold its on-foot place, as ResetInit
  // leaves it.
  lookPoint += offset;
  if (gm->boxObj) gm->boxObj->transform().SetPosition(gm->boxObj->transform().position() + offset);
  // Acts as a release of the view. isJeepLevel must already be set, or the on-foot branch would
  // run and switch the box off.
  SwitchCamera(false, false);
  if (controller) controller->SetViewOffset(true);
  gm->isGameStart = true;
  Invoke(&Player::RefreshMenuLater, kMenuRefreshDelay);
}

void Player::RefreshMenuLater() {
  if (auto& hook = ModeStateHooks::Of(world()).refreshMenu) hook();
}

void Player::SwitchLookBoss() {
  State = E_PlayerState::LookBoss;
  if (CameraBehaviour* rig = Rig()) rig->SwitchLookBoss();
}

void Player::SwitchWin() {
  GameManager* gm = GameManager::Instance;
  State = E_PlayerState::Win;
  if (gun3RDObj) gun3RDObj->SetActive(false);
  // Turns the character back to the base aim, dropping whatever offset the player had dragged to.
  if (controller) controller->ResetModel();
  if (CameraBehaviour* rig = Rig()) rig->SwitchWin();
  PlayAnim(MyAnimName::Win);
  if (gm && gm->boxObj) gm->boxObj->SetActive(false);
  HideHpProgress();
}

void Player::SetDeath() {
  GameManager* gm = GameManager::Instance;
  State = E_PlayerState::Death;
  HideHpProgress();
  // The gun holder stays hidden until ReStart shows it again.
  if (nowGunObj) nowGunObj->SetActive(false);
  if (modelObj) modelObj->SetActive(true);
  if (controller) controller->ResetModel();
  PlayAnim(MyAnimName::Die);
  if (CameraBehaviour* rig = Rig()) rig->SwitchDeath();
  // Comes last, when state, clip and camera already show the death.
  if (gm && gm->modeManager) gm->modeManager->LoseGame();
}

void Player::ReStart() {
  GameManager* gm = GameManager::Instance;
  PlayAnim(MyAnimName::Idel3RD);
  // Besides moving the camera, this sets State back to Third, which ends Death and lets presses on
  // the view through again.
  SwitchCamera(false, false);
  // Without a game manager the health is left as it is.
  hp = gm ? gm->hpMax : hp;
  PlayerHud::Call(PlayerHud::Of(world()).gameMenuShow);
  if (nowGunObj) nowGunObj->SetActive(true);
}

// ---------------------------------------------------------------- helpers

Vector3 Player::RoadPoint(int wave, int index) const {
  GameManager* gm = GameManager::Instance;
  // Both lists are checked since their lengths may differ: with three entries in sceneData but two
  // in sceneObj, wave 2 gives the zero vector. A bad index within a good wave falls back to the
  // segment's own position.
  if (!gm || wave < 0 || wave >= static_cast<int>(gm->sceneData.size()) ||
      wave >= static_cast<int>(gm->sceneObj.size()) || !gm->sceneObj[wave])
    return Vector3{0, 0, 0};
  const auto& road = gm->sceneData[wave].road;
  if (index < 0 || index >= static_cast<int>(road.size()) || !road[index])
    return gm->sceneObj[wave]->transform().position();
  // Road points are local to their segment, so a segment that is moved takes its points along.
  return gm->sceneObj[wave]->transform().TransformPoint(GameManager::PointLocalPosition(*road[index]));
}
