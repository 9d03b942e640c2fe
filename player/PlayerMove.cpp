// The player's runs: the entry run from behind the first fighting position, and the run
// along a curve to the next segment's fighting position.

#include "camera/CameraBehaviour.h"
#include "camera/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "fx/MyAnimName.h"
#include "level/BgManager.h"
#include "level/GameManager.h"
#include "level/ModeStateHooks.h"
#include "level/ModeStateManager.h"
#include "player/AnimatorController.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "player/Spline.h"
#include "tables/GlobalCsv.h"
#include "util/HelpUtil.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;
namespace math = engine::math;

namespace {

constexpr float kArriveDistance = 0.5f;
constexpr float kRunCrossFade = 0.1f;
constexpr float kSpawnTurnRate = 5;
constexpr float kRunTurnRate = 10;
constexpr float kRunEdgeSpeed = 0.5f;  // curve parameter per second near the ends of the run
constexpr float kRunMidSpeed = 0.25f;  // and in its middle
constexpr float kAimBlendRate = 2;
constexpr float kAimTurnAt = 0.4f;  // the aim swings round once this far along
constexpr float kCornerOffset = 1;
constexpr float kSupplyDialogDelay = 0.2f;
constexpr int kFourSegmentLevel = 4;
constexpr int kThirdSegment = 2;

void RefreshMenu(engine::World& world) {
  if (auto& hook = ModeStateHooks::Of(world).refreshMenu) hook();
}

// Turns the model towards a direction of travel (flat or not) by a rotation blend.
void TurnTowards(Transform& model, const Vector3& dir, float k) {
  if (math::Magnitude(dir) < math::kEpsilon) return;
  model.SetRotation(math::Lerp(model.rotation(), math::LookRotation(dir), k));
}

}  // namespace

void Player::StopRuns() {
  if (runRoutine_) StopCoroutine(runRoutine_);
  runRoutine_ = 0;
  isRiding = false;
}

// ---------------------------------------------------------------- the entry run

void Player::StartSpawnMove() {
  StopRuns();
  if (animatorController && animatorController->animator)
    animatorController->CrossFade(MyAnimName::Run3RD, kRunCrossFade);
  if (GameManager* gm = GameManager::Instance; gm && !gm->sceneObj.empty() && gm->sceneObj[0])
    gm->ShowSupplyObj(gm->GetSupplyPos(), gm->sceneObj[0]->transform().rotation());
  runRoutine_ = StartCoroutine(SpawnMove());
}

engine::Routine Player::SpawnMove() {
  const Vector3 target = RoadPoint(0, 0);
  const float speed = _Scripts::CsvDataUtil::GlobalCsv::Get().role_moveSpeed;
  while (modelObj) {
    Transform& model = modelObj->transform();
    if (math::Distance(model.position(), target) < kArriveDistance) {
      model.SetPositionAndRotation(target, Quaternion{1, 0, 0, 0});
      runRoutine_ = 0;
      SwitchCamera(false, false);
      RefreshMenu(world());
      GameManager* gm = GameManager::Instance;
      if (gm && gm->supplyParachute) gm->supplyParachute->SetActive(false);
      PlayerHud::Call(PlayerHud::Of(world()).showDialogSupply);
      co_return;
    }
    const float dt = world().time().deltaTime;
    const Vector3 dir = math::Normalized(target - model.position());
    model.SetPosition(model.position() + dir * speed * dt);
    TurnTowards(model, dir, dt * kSpawnTurnRate);
    co_await engine::NextFrame{};
  }
  runRoutine_ = 0;
}

// ---------------------------------------------------------------- the run to the next segment

void Player::SetPlayer(int num) {
  GameManager* gm = GameManager::Instance;
  if (!gm || num <= 0 || num >= static_cast<int>(gm->sceneData.size()) ||
      num >= static_cast<int>(gm->sceneObj.size()) || !gm->sceneObj[num - 1] || !gm->sceneObj[num])
    return;
  if (State == E_PlayerState::Fps) SwitchCamera(false, true);
  HideHpProgress();
  sceneNum = num;
  State = E_PlayerState::Move;
  cornerNum = gm->sceneData[num - 1].cornerNum;
  StopRuns();
  SegmentPath(num, runPath_);
  runRoutine_ = StartCoroutine(MoveRun(gm->GetSupplyPos()));
}

void Player::SegmentPath(int num, std::vector<Vector3>& path) const {
  GameManager* gm = GameManager::Instance;
  const SceneData& from = gm->sceneData[num - 1];
  const int corner = from.cornerNum;
  path.clear();
  path.reserve(from.road.size() + 1);
  const Transform& fromTs = gm->sceneObj[num - 1]->transform();
  for (int i = 0; i < static_cast<int>(from.road.size()); ++i) {
    if (!from.road[i]) continue;
    Vector3 p = GameManager::PointLocalPosition(*from.road[i]);
    // The corner is cut a metre inwards so the run does not brush the wall.
    if (i == corner) p = Vector3{p.x > 0 ? p.x - kCornerOffset : p.x + kCornerOffset, p.y, p.z + kCornerOffset};
    path.push_back(fromTs.TransformPoint(p));
  }
  path.push_back(RoadPoint(num, 0));
}

engine::Routine Player::MoveRun(Vector3 supplyPos) {
  const std::vector<Vector3>& path = runPath_;
  GameManager* gm = GameManager::Instance;
  if (!gm || path.empty() || !controller) {
    runRoutine_ = 0;
    co_return;
  }
  const SceneData& from = gm->sceneData[sceneNum - 1];
  const bool turnRight =
      !from.road.empty() && from.road.back() && GameManager::PointLocalPosition(*from.road.back()).x > 0;
  gm->isGameStart = false;
  PlayerHud& hud = PlayerHud::Of(world());
  PlayerHud::Call(hud.hideAllItem);
  controller->viewOffset = Vector3{0, 0, 0};
  lookPoint = path.back() + HelpUtil::lookPoint;
  Vector3 aimDir = controller->pathOffset;
  gm->ShowSupplyObjRoad(supplyPos, gm->sceneObj[sceneNum]->transform().rotation());
  // On a jeep level the soldier does not leave his jeep (its gun is the one he fires): the jeep
  // takes the run's path and time with him in his seat. The crate waits on the road; it has not
  // come down by parachute (a jeep level has no entry run to put the parachute away).
  GameObject* jeep = gm->isJeepLevel ? gm->jeepObj : nullptr;
  if (jeep && gm->supplyParachute) gm->supplyParachute->SetActive(false);
  const Vector3 runLook = lookPoint;
  spline->points = path;
  float t = 0;
  bool turned = false;
  isRiding = jeep != nullptr;
  if (!jeep) PlayAnim(MyAnimName::Run3RD);
  while (t < 1) {
    const float dt = world().time().deltaTime;
    t += (t < 0.2f || t > 0.8f ? kRunEdgeSpeed : kRunMidSpeed) * dt;
    const Vector3 p = spline->EvaluatePosition(t);
    if (jeep) {
      Transform& car = jeep->transform();
      TurnTowards(car, p - car.position(), dt * kRunTurnRate);
      car.SetPosition(p);
      PlaceOnSeat();
      lookPoint = runLook;
    } else if (modelObj) {
      Transform& model = modelObj->transform();
      TurnTowards(model, p - model.position(), dt * kRunTurnRate);
      model.SetPosition(p);
    }
    controller->pathOffset = math::Lerp(controller->pathOffset, aimDir, kAimBlendRate * dt);
    if (!turned && t > kAimTurnAt) {
      turned = true;
      aimDir.y += turnRight ? 90.0f : -90.0f;
    }
    co_await engine::NextFrame{};
  }
  isRiding = false;
  State = E_PlayerState::Third;
  const Vector3 end = path.back();
  controller->pathOffset = aimDir;
  if (jeep) {
    // Parked on the new segment's first road point, square to its field, as at the level's start.
    jeep->transform().SetPosition(end);
    jeep->transform().SetRotation(gm->sceneObj[sceneNum]->transform().rotation());
    PlaceOnSeat();
  } else {
    if (nowGunObj) nowGunObj->transform().SetPosition(end + Vector3{0, 2, 0});
    if (modelObj) modelObj->transform().SetPosition(end);
    if (gm->boxObj) gm->boxObj->transform().SetPosition(end);
    PlayAnim(MyAnimName::Idel3RD);
  }
  gm->PlayOpen();
  co_await engine::WaitForSeconds(kSupplyDialogDelay);
  runRoutine_ = 0;
  ArriveAtSegment();
}

void Player::ArriveAtSegment() {
  GameManager* gm = GameManager::Instance;
  PlayerHud::Call(PlayerHud::Of(world()).showDialogSupply);
  ModeStateManager* modes = gm ? gm->modeManager : nullptr;
  if (modes && modes->realWaveMaxNum == kFourSegmentLevel && modes->realWaveNum == kThirdSegment) {
    if (gm->sceneRoot[0]) gm->sceneRoot[0]->SetActive(false);
    if (gm->sceneRoot[3]) gm->sceneRoot[3]->SetActive(true);
    if (BgManager::Instance) BgManager::Instance->HideAll();
  }
}
