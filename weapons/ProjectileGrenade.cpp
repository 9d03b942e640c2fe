/*
 * Lobs along a path worked out once at the start: ProjectileInit samples it with its duration,
 * ProjectileUpdate follows it by Timer, and a hit or the end of the path leads to Stop, which
 * deals the blast.
 */
#include "weapons/ProjectileGrenade.h"

#include "engine/core/GameObject.h"
#include "fx/FxMananger.h"
#include "level/GameManager.h"

void ProjectileGrenade::ProjectileInit(const engine::Vector3& pos, const engine::Vector3& dir, int bulletId) {
  StartPath(pos, bulletId);
  isStop = false;
  Speed = kSpeed;
  aimPos = dir;
  range = BulletRange();
  TrajectoryManager::CalculateTrajectory(positions, pos, dir, kSpeed, false);
  len = TrajectoryManager::CalculateTotalTime(pos, dir, kSpeed);
}

void ProjectileGrenade::ProjectileUpdate() {
  if (isStop) return;
  Timer += StepTime();
  nowPos = PathPosition();
  prePos = transform().position();
  dis = engine::math::Distance(prePos, nowPos);
  MoveAlongMove(nowPos);
  // If a hit in this step has already called Stop, Timer is 10000 and this test passes as well;
  // isStop then turns the second call away.
  if (Timer > len) Stop();
}

void ProjectileGrenade::Stop() {
  if (isStop) return;
  isStop = true;
  PlaySound(SoundIds::Game_bomb);
  StartShakeDunk();
  const engine::Vector3 at = transform().position();
  Explode(at, range);
  GameManager* gm = GameManager::Instance;
  if (gm && gm->fxManager) gm->fxManager->ShowGrenade(at);
  Timer = 10000;
}

void ProjectileGrenade::OnEnemyHit() {
  SendHit(*hit.gameObject());
  Stop();
}

void ProjectileGrenade::OnInteractionHit() {
  SendHit(*hit.gameObject());
  Stop();
}
