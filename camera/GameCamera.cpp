/*
 * Moves the camera each frame towards the pose returned by the rig's active state, with one branch
 * per rig flag choosing the speed and how the shake is applied. The shake runs as a coroutine that
 * only writes shakePos, which UpdateCamera then reads. Weapon code reaches the camera through two
 * hooks set in Awake, and the speeds of the boss shots come from BossManager.
 */
#include "camera/GameCamera.h"

#include "camera/CameraBehaviour.h"
#include "enemies/BossManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/resources/ComponentRegistry.h"
#include "host/Platform.h"
#include "host/QualityManager.h"
#include "level/GameManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "weapons/WeaponFeedback.h"

using engine::Quaternion;
using engine::Vector3;
namespace math = engine::math;

GameCamera* GameCamera::Instance = nullptr;

void GameCamera::Awake() {
  Instance = this;
  CameraTransform = &transform();
  CameraRoot = transform().parent();
  MainCamera = gameObject().GetComponent<engine::Camera>();
  if (!MainCamera) MainCamera = engine::Camera::main();
  if (static_cast<int>(QualityManager::CurrentQuality()) <= static_cast<int>(Quality::Low))
    world().Service<engine::QualitySettings>().SetShadows(engine::ShadowQuality::Disable);
  QualityManager::SetShadowDistance();
  WeaponFeedback& feedback = WeaponFeedback::Of(world());
  // The hooks look Instance up when called instead of capturing this, so one that outlives the
  // camera does nothing.
  feedback.cameraShot = [] {
    if (Instance) Instance->Shot();
  };
  feedback.startShakeDunk = [] {
    if (Instance) Instance->StartShakeDunk();
  };
}

void GameCamera::OnDestroy() {
  // A newer camera may have taken Instance already; only its current owner clears it.
  if (Instance == this) Instance = nullptr;
}

void GameCamera::ReadFields(GameCamera& camera, engine::FieldReader& reader) {
  reader.Ref("CameraBehaviour", camera.CameraBehaviour);
}

void GameCamera::UpdateCamera() {
  if (!CameraBehaviour) return;
  desiredTransform = CameraBehaviour->GetDesiredCameraTransform();
  if (!desiredTransform) return;
  const float t = world().time().deltaTime;
  const Vector3 P = CameraTransform->localPosition();
  const Quaternion R = CameraTransform->localRotation();
  const Vector3 D = desiredTransform->position();
  const Quaternion Q = desiredTransform->rotation();
  // Used as rotation angles here, but as a position offset in the last branch.
  const Quaternion shake = math::Euler(shakePos.x, shakePos.y, 0);
  auto blend = [&](float k, bool withShake) {
    // k is the share of the remaining way covered this frame: the slow factor 10 at 60 frames a
    // second gives about 0.17.
    CameraTransform->SetLocalPosition(math::Lerp(P, D, k));
    CameraTransform->SetLocalRotation(withShake ? math::Lerp(R, Q, k) * shake : math::Lerp(R, Q, k));
  };

  if (CameraBehaviour->isBossIn) {
    blend(BossManager::GetBossProp(E_BossPropType::InSpeed) * t, true);
  } else if (CameraBehaviour->isBossOut) {
    // After 3 s the flag clears itself and the timer returns to 0 for the next use; this frame
    // still blends once at the out speed.
    outTime += t;
    if (outTime > kBossOutSeconds) {
      outTime = 0;
      CameraBehaviour->isBossOut = false;
    }
    blend(BossManager::GetBossProp(E_BossPropType::OutSpeed) * t, false);
  } else if (CameraBehaviour->isForceChange) {
    // Cleared on use, so the camera snaps for one frame. A request made during a boss shot waits
    // until that ends, as the boss branches come first.
    CameraBehaviour->isForceChange = false;
    CameraTransform->SetLocalPosition(D);
    CameraTransform->SetLocalRotation(Q);
  } else if (CameraBehaviour->is3RD) {
    blend(kSlowFactor * t, true);
    UpdateJeepCamera();
  } else if (CameraBehaviour->isSlowChange) {
    blend(kSlowFactor * t, false);
  } else {
    CameraTransform->SetLocalPosition(math::Lerp(P, D, kFastFactor * t) + shakePos);
    CameraTransform->SetLocalRotation(math::Lerp(R, Q, kFastFactor * t));
  }
}

void GameCamera::UpdateJeepCamera() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !CameraRoot) return;
  // Guns 901 and 903 pin the root in one step, while 902 eases its position and rotation back over
  // several frames; any other gun leaves it alone.
  if (gm->gunId == 901 || gm->gunId == 903) {
    CameraRoot->SetLocalPosition(Vector3{0, 0, 0});
  } else if (gm->gunId == 902) {
    const float k = kJeepFactor * world().time().deltaTime;
    CameraRoot->SetPosition(math::Lerp(CameraRoot->position(), Vector3{0, 0, 0}, k));
    CameraRoot->SetRotation(math::Lerp(CameraRoot->rotation(), Quaternion{1, 0, 0, 0}, k));
  }
}

void GameCamera::StartShakeDunk() {
  // One shake at a time: a new one replaces whatever is running.
  StopShake();
  shakeRoutine_ = StartCoroutine(Shake(kDunkSeconds, kDunkAmplitude));
  if (LocalDataManager::isVibrating()) Platform::VibrateBig();
}

void GameCamera::StartShakeBoss() {
  StopShake();
  shakeRoutine_ = StartCoroutine(Shake(kBossSeconds, kBossAmplitude));
  if (LocalDataManager::isVibrating()) Platform::VibrateSmall();
}

void GameCamera::StopShake() {
  if (shakeRoutine_) StopCoroutine(shakeRoutine_);
  shakeRoutine_ = 0;
  // A stopped coroutine never reaches its own clean-up, so the offset is zeroed here too.
  shakePos = Vector3{0, 0, 0};
}

engine::Routine GameCamera::Shake(float seconds, float amplitude) {
  float remaining = seconds;
  engine::Random& random = world().random();
  while (remaining > 0) {
    // Unscaled time keeps the shake's length the same when the game is slowed.
    remaining -= world().time().unscaledDeltaTime;
    shakePos.x = random.Range(-amplitude, amplitude);
    shakePos.y = random.Range(-amplitude, amplitude);
    co_await engine::NextFrame{};
  }
  shakePos = Vector3{0, 0, 0};
  shakeRoutine_ = 0;
}

void GameCamera::Shot() {
  if (GameManager* gm = GameManager::Instance; gm && gm->player) gm->player->JeepShotShake();
}
