#pragma once
// The player's soldier: one component on the object "Player" the game manager builds for
// each role and gun, with the character model below it. It owns the soldier's guns (one
// holder and one weapon per gun), health and helmets, runs him between fighting positions,
// switches between the ducked third-person view and the aiming view, fires the current gun
// while aiming, takes enemy hits, flashes white, dies, can be revived and celebrates a win.
//
// Sections: life and views (Player.cpp) · guns, firing and ammunition (PlayerGuns.cpp) ·
// health, helmets, flash and health bar (PlayerHealth.cpp) · runs between positions
// (PlayerMove.cpp) · the jeep's drive between positions on jeep levels (PlayerRide.cpp)

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "player/PlayerControlStates.h"

namespace engine {
class GameObject;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

class AnimatorController;
class FpsController;
class IHpProgress;
class Projectile;
class Spline;
class WeaponBase;

enum class E_PlayerState : int { Start = 0, Third = 1, Move = 2, Fps = 3, Death = 4, Win = 5, LookBoss = 6 };

class Player : public engine::Component {
 public:
  Player();
  ~Player() override;
  const char* TypeName() const override { return "Player"; }
  void Awake() override;
  void Update() override;
  // The health bar follows the model once every per-frame step has moved it.
  int ExecutionOrder() const override { return 150; }
  void LateUpdate() override;
  void OnDestroy() override;

  // --- what the rest of the game reads ---
  engine::GameObject* modelObj = nullptr;   // the character model, "Player/player" + role id
  engine::GameObject* nowGunObj = nullptr;  // holder of the current gun
  engine::Vector3 lookPoint{0, 0, 0};       // where enemies aim: 1.5 above the fighting position
  PlayerControlStates Controls;             // input state
  FpsController* controller = nullptr;      // aiming controller on the player object
  WeaponBase* weapon = nullptr;             // weapon of the current gun
  AnimatorController* animatorController = nullptr;
  E_PlayerState State = E_PlayerState::Start;
  int roleId = 0;
  int gunBaseId = 0;  // the gun the player brought (saved choice)
  int hp = 0;
  std::array<int, 2> helmetNum{0, 0};               // points left in helmet 0 and helmet 1 (armour)
  int helmetIndex = 0;                              // the helmet in use
  int nowGunIndex = 0;                              // slot of the current gun among the supply slots
  int whiteNum = 0;                                 // property id of "_White"
  Spline* spline = nullptr;                         // curve of the current run
  engine::GameObject* hpProgress = nullptr;         // the floating health bar
  engine::Transform* bone3RDRoot = nullptr;         // the model's "Bone001": third-person guns
  engine::Transform* boneFpsRoot = nullptr;         // "Bone001" of the current holder
  engine::GameObject* gun3RDObj = nullptr;          // third-person model of the current gun
  std::map<int, engine::GameObject*> gun3RDObjMap;  // gun id -> third-person gun model
  std::map<int, engine::GameObject*> gunObjMap;     // gun id -> holder
  float fireLock = 0;                               // scene time before which the gun may not fire
  float fireSpLen = 0;                              // aim time of the special-aim guns
  float fireSpTime = -1;                            // aim time elapsed; -1 when no aim runs
  bool fireSpUIStop = false;                        // aim timer paused (a grenade throw)
  engine::RaycastHit hitInfo;                       // the last aim ray's hit
  bool hitValid = false;                            // the last aim ray hit something
  int sceneNum = 0;                                 // segment the player is in or running to
  int cornerNum = 0;                                // road point index of the corner of the segment being left
  bool isMove = false;
  // Vehicle-gun recoil.
  float shotTime = 0;
  float shakeTime = 0;
  float shakeLen = 0.05f;
  int shaketemp = 0;
  static constexpr std::array<int, 4> tx{0, 0, 1, -1};
  static constexpr std::array<int, 4> ty{1, -1, 0, 0};
  // Hit flash.
  bool isWhite = false;
  float whiteTime = 0;
  int whiteNumNow = 0;
  float whiteSpeed = 2;
  engine::SkinnedMeshRenderer* skin = nullptr;
  engine::Transform* headBone = nullptr;
  // Jeep levels: the jeep is carrying the soldier along the run to the next segment.
  bool isRiding = false;

  // --- set-up (game manager) ---
  void Init(engine::GameObject* obj, int gunId, int roleId);
  void ResetInit();
  void SwitchSpawn();
  void StartSpawnMove();
  void SwitchJeepLevel();

  // --- views and level events ---
  void SetPlayer(int num);                   // the run to segment num
  void SwitchCamera(bool isFps, bool isSp);  // press (true) or release of the view
  void SwitchLookBoss();
  void SwitchWin();
  void ReStart();  // revive
  void SetDeath();

  // --- guns ---
  void GenGun(int gunId, bool isSupply);
  void SetGun(int id, bool isFirst);
  void ChangeGun(int index);
  void AddSupply(int gunId);
  void ReduceBullet();
  void Fire();
  void FireSpInit();
  void FireSpExit();
  void JeepShotShake();
  bool HasGun(int gunId) const { return gun3RDObjMap.count(gunId) != 0; }
  // The damage a player projectile does to an enemy.
  static int GetDamage(const Projectile* projectile);

  // --- health ---
  void OnHit(Projectile* projectile, bool isSp);
  float HealthPercent() const;
  void ShowHpProgress();
  void UpdateHpProgress_Value();
  void UpdateHpProgress_Pot();
  void HideHpProgress();
  bool IsHpProgressShown() const { return hpShown_; }
  float GetHeight() const;
  void StartWhite();
  void StopWhite();

  // Plays a clip of the character through its controller.
  void PlayAnim(std::string_view clip, float speed = 1);

 private:
  void StepFire();
  void StepWhite();
  void StepJeepRecoil();
  void SetWhite(float value);
  void ShowHelmetObj(int index);
  void HideHelmetObj(int index);
  engine::Routine SpawnMove();
  // Runs along runPath_ (SetPlayer fills it, after stopping any run that still reads it).
  engine::Routine MoveRun(engine::Vector3 supplyPos);
  void RefreshMenuLater();
  void StopRuns();
  // The path of the run or drive from segment num - 1 to segment num, in world space, into
  // path (cleared first; its room is kept from run to run).
  void SegmentPath(int num, std::vector<engine::Vector3>& path) const;
  // The soldier, his gun holder, his hit box and the point enemies aim at, on the jeep seat.
  void PlaceOnSeat();
  // At the next fighting position: the supply dialog, and the swap of the far segments.
  void ArriveAtSegment();

  void InitHpProgress();
  void ChangeWeaponMuzzle(engine::Transform* shot, engine::GameObject* fx);
  void TrackJeepMount(engine::Transform* mount);
  // World position of road point `index` of the segment of wave `wave`.
  engine::Vector3 RoadPoint(int wave, int index) const;

  std::unique_ptr<AnimatorController> animatorOwned_;
  engine::Transform* jeepMount_ = nullptr;  // the vehicle gun mount the recoil moves
  engine::Vector3 jeepRest_{0, 0, 0};       // its place at rest
  IHpProgress* hpBar_ = nullptr;
  bool hpShown_ = false;
  engine::RoutineId runRoutine_ = 0;
  std::vector<engine::Vector3> runPath_;  // the current run's path (see MoveRun)
};
