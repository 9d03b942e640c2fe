/*
 * Takes one pooled enemy through repeated lives: Init builds the parts that last, ResetEnemy binds
 * a spawn record and starts a life, OnProjectileHit takes damage until OnDeath, and ReturnObj
 * hands the object and its bar back. The blackboard holds health and AI facts, and OnDeath moves
 * the state machine made in Init to its Death state. Death leaves two timers running, one for the
 * kill count and one for the return, which a reset has to cancel. HUD calls go through hooks that
 * may be empty, so each is tested first.
 */
#include "enemies/Enemy.h"

#include <algorithm>
#include <limits>

#include "ai/AIControl.h"
#include "enemies/EnemyHud.h"
#include "enemies/EnemyManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "fx/AudioManager.h"
#include "level/EnemyData.h"
#include "level/GameManager.h"
#include "level/ModeStateManager.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tables/GlobalCsv.h"
#include "util/HelpUtil.h"
#include "util/WhiteFlash.h"
#include "weapons/Projectile.h"

using _Scripts::CsvDataUtil::CsvUtils;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kInfantryKillDelay = 1.0f;  // infantry deaths count sooner: their fall is short
constexpr float kOtherKillDelay = 2.0f;
constexpr float kReturnDelay = 2.0f;
constexpr float kNewAIBarOffset = 3.0f;  // new-AI enemies stand far off: the bar moves towards the player

// The damage a player projectile does to an enemy: the barrel blast uses the global blast
// damage, every other kind its bullet row's attack.
int PlayerDamage(const Projectile& projectile) {
  if (projectile.ProjectileType() == E_ProjectileType::Explorer)
    return static_cast<int>(_Scripts::CsvDataUtil::GlobalCsv::Get().explosiveBarrel_damage);
  return projectile.GetDamage();
}

// Null while there is no game manager or player, so callers need a fallback.
GameObject* PlayerModel() {
  GameManager* gm = GameManager::Instance;
  return gm && gm->player ? gm->player->modelObj : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life

void Enemy::Init(EnemyData* data) {
  whiteNum = engine::Material::PropertyToID("_White");
  // Makes ResetEnemy skip Init from now on; a second run would add another AIControl.
  isInit = true;
  // The record may be the pool's own stand-in: ResetEnemy binds the real one.

  animator = gameObject().GetComponentInChildren<engine::Animator>(true);
  control = gameObject().AddComponent<AIControl>();

  blackBoard = std::make_unique<BlackBoard>();
  const auto* monster = CsvUtils::GetMonster(data->id);
  blackBoard->monsterId = data->id;
  blackBoard->monsterType = monster ? monster->type : 0;
  blackBoard->maxhp = GetHp(data->id);
  blackBoard->bulletId = monster ? monster->bullet : 0;

  type = static_cast<E_EnemyType>(blackBoard->monsterType);
  // Built once from the type and id above. ResetEnemy later rebinds id, bullet and health, but
  // neither the type nor this machine.
  control->MakeFSM(this, blackBoard->monsterType, blackBoard->monsterId);

  skin = nullptr;
  // The first skinned renderer takes the white flash, except on Boss1, whose body is picked by
  // name.
  if (type == E_EnemyType::Boss1) {
    if (GameObject* body = HelpUtil::FindHideChildGameObject(&gameObject(), "Boss02_JiJia"))
      skin = body->GetComponent<engine::SkinnedMeshRenderer>();
  } else {
    skin = gameObject().GetComponentInChildren<engine::SkinnedMeshRenderer>(true);
  }
  meshRender.clear();
  gameObject().GetComponentsInChildren(meshRender, true);
  // May be null on models without this bone; GetHeight then uses its table.
  headBone = HelpUtil::FindHideChildGameObject(&gameObject(), "Bip001 Head");
}

void Enemy::ResetEnemy(EnemyData* data) {
  if (!isInit) Init(data);  // an object the pool made during play, not when it was filled
  // A reused object must not carry the timers of its previous life into this one.
  CancelInvoke(&Enemy::DelayDestory);
  CancelInvoke(&Enemy::AddKill);

  BlackBoard& bb = *blackBoard;
  // Asked before the id is overwritten and kept for the bullet check below.
  const bool levelScaled = HelpUtil::isChangeEnemy(data->id);
  if (levelScaled) {
    const int level = LocalDataManager::GetLocalData(LocalDataType::Level, 0);
    // The level's variant is written into the caller's record, so whoever reads the record later
    // sees the scaled id. The AI rows are scaled only if that new id uses the common AI.
    data->id = CsvUtils::GetMonsterIdByLevel(data->id, level);
    if (HelpUtil::IsCommonAI(data->id)) {
      data->aiIndex1 = CsvUtils::GetMonsterAIByLevel(data->aiIndex1, level);
      data->aiIndex2 = CsvUtils::GetMonsterAIByLevel(data->aiIndex2, level);
    }
  }
  // Kept as a pointer: ChangeAIIndex reads aiIndex2 from it later, so the record must last as long
  // as this life.
  enemyData = data;
  // Bound to this life's monster row: the object was built for its pool's base row, and the
  // health ratio follows the level being played.
  const int builtBullet = bb.bulletId;
  bb.monsterId = data->id;
  const auto* monster = CsvUtils::GetMonster(data->id);
  // Without a monster row the bullet of the previous binding stays.
  bb.bulletId = monster ? monster->bullet : bb.bulletId;
  bb.maxhp = GetHp(data->id);
  if (levelScaled || bb.bulletId != builtBullet) ResetBullet(bb.bulletId);

  bb.isDeath = false;
  bb.canShot = true;
  bb.isFirstShot = true;
  bb.hp = GetHp(bb.monsterId);
  bb.aiIndex = data->aiIndex1;
  bb.preIndex = -1;

  // Needs the new monsterId, since the bar is requested by id.
  InitHpProgress();
  isReturn = false;
  StopWhite();
}

void Enemy::SpawnEnemy(EnemyData* data, const Vector3& aimPoint, bool isCar) {
  // Resetting here keeps every dropped-off enemy whole (blackboard, health, bar), whichever
  // class it has.
  ResetEnemy(data);
  blackBoard->spawnPoint = aimPoint;
  blackBoard->isCar = isCar;
}

void Enemy::InitHpProgress() {
  // Cleared first, so an early return leaves no bar from the previous life; the code that uses the
  // bar copes with null.
  hpObj = nullptr;
  hpProgress = nullptr;
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->enemyManager) return;
  hpObj = gm->enemyManager->GetHp(blackBoard->monsterId);
  if (!hpObj) return;
  engine::Transform& t = hpObj->transform();
  t.SetLocalPosition(Vector3{0, 0, 0});
  t.SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
  t.SetLocalScale(Vector3{0.01f, 0.01f, 0.01f});
  hpProgress = hpObj->GetComponent<IHpProgress>();
  if (hpProgress) hpProgress->Hide();
}

int Enemy::GetHp(int id) {
  const auto* monster = CsvUtils::GetMonster(id);
  if (!monster) return 0;
  // In double and clamped: a large table value times the health ratio must not wrap into a
  // negative health that no hit can bring to zero.
  const double hp = static_cast<double>(CsvUtils::GetHpRatio()) * static_cast<double>(monster->maxHP);
  // Written as a negation so that NaN also ends as 0; a plain hp <= 0 would let it through to the
  // cast.
  if (!(hp > 0)) return 0;
  // Converting a double beyond the int range is undefined, so 3 billion becomes 2147483647
  // instead.
  return hp >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                    : static_cast<int>(hp);
}

// ---------------------------------------------------------------- hits and death

void Enemy::OnProjectileHit(Projectile* projectile, bool isHead) {
  // Hits on a dead enemy are dropped, so two projectiles landing together cannot run OnDeath
  // twice.
  if (!blackBoard || blackBoard->isDeath || !projectile || !projectile->isPlayerHitType()) return;
  EnemyHud& hud = EnemyHud::Of(world());
  GameManager* gm = GameManager::Instance;
  if (gm && gm->isTutor && hud.hideTutorHand) hud.hideTutorHand();

  StartWhite();
  // The bar appears at the old health and drops to the new value once the damage is taken off
  // below.
  ShowHpProgress();

  int damage = PlayerDamage(*projectile);
  // A head shot doubles the damage: 15 becomes 30.
  if (isHead) damage <<= 1;
  if (hud.showDamage) hud.showDamage(damage, isHead);

  blackBoard->hp -= damage;
  UpdateHpProgress_Value();

  if (blackBoard->monsterId == HelpUtil::Boss1ManIndex) {
    OnHit();  // the escort never dies of damage: he escapes instead
    return;
  }
  if (blackBoard->hp <= 0) {
    OnDeath(projectile, isHead);
    return;
  }
  // A killing hit has returned above, so these kinds get OnHit here only with health left.
  switch (type) {
    case E_EnemyType::Jeep:
    case E_EnemyType::CarWithGun:
    case E_EnemyType::CopterWithGun:
    case E_EnemyType::Boss1:
    case E_EnemyType::Boss2:
      OnHit();
      break;
    default:
      break;
  }
}

void Enemy::OnDeath(Projectile* projectile, bool isHead) {
  GameManager* gm = GameManager::Instance;
  EnemyHud& hud = EnemyHud::Of(world());

  // The key counts as carried by this enemy only while it is active and directly parented to it.
  if (gm && gm->keyObj && gm->keyObj->activeSelf() && gm->keyObj->transform().parent() == &transform()) {
    // Only the number to show: 2 cards held gives 3, and 3 stays 3. The stored count is not
    // changed here.
    const int count = std::min(LocalDataManager::GetLocalData(LocalDataType::CardNum, 0) + 1, 3);
    if (hud.showKey) hud.showKey(gm->keyObj->transform().position(), count);
    gm->keyObj->SetActive(false);
  }

  // The first death with the flag off moves the enemies to their second AI row; the flag keeps
  // later deaths from repeating it.
  if (gm && !gm->isChangeAIIndex) {
    gm->isChangeAIIndex = true;
    if (gm->enemyManager) gm->enemyManager->ChangeAllAIIndex();
  }

  if (type == E_EnemyType::CarWithGun || type == E_EnemyType::Boss2 || type == E_EnemyType::CopterWithGun)
    ShowDeathFx();

  if (hpObj) hpObj->SetActive(false);
  blackBoard->isDeath = true;

  // Picks the death variant from the state the enemy died in, so it must run before the transition
  // to Death replaces that state. A blast takes 1 in any state. Otherwise only Attack and BossIdle
  // set a value, and a death in another state keeps the earlier one.
  if (projectile && projectile->ProjectileType() == E_ProjectileType::Explorer) {
    blackBoard->deathIndex = 1;
  } else if (control && control->fsm) {
    const StateID state = control->fsm->CurrentStateID();
    if (state == StateID::Attack) {
      SetDeathIndex(isHead);
    } else if (state == StateID::BossIdle) {
      if (blackBoard->isCover)
        blackBoard->deathIndex = 4;
      else
        SetDeathIndex(isHead);
    }
  }

  if (isHead) {
    if (hud.showHeadShot) hud.showHeadShot();
    if (AudioManager::Instance) AudioManager::Instance->PlaySound(SoundIds::Game_HeadShot);
  }

  if (control && control->fsm) control->fsm->PerformTransition(StateID::Death);

  // An infantry kill counts after 1 s, a second before the body goes back to the pool; other kinds
  // count after 2 s.
  Invoke(&Enemy::DelayDestory, kReturnDelay);
  // A transport was never in the wave's kill target (its passengers are, as they are dropped):
  // counting its wreck would end a wave, even a boss wave, with an enemy still standing.
  const auto type = static_cast<E_EnemyType>(blackBoard->monsterType);
  if (type == E_EnemyType::Car || type == E_EnemyType::Copter) return;
  Invoke(&Enemy::AddKill, IsInfantryType(blackBoard->monsterType) ? kInfantryKillDelay : kOtherKillDelay);
}

void Enemy::SetDeathIndex(bool isHead) {
  GameObject* model = PlayerModel();
  const Vector3 playerForward = model ? model->transform().forward() : engine::math::kForward;
  // Compares facing directions, not positions: under 90 degrees both look the same way, so the
  // shot came from behind. An enemy facing the player is near 180 and gets 1 for the head or 2 for
  // the body.
  if (engine::math::Angle(transform().forward(), playerForward) < 90)
    blackBoard->deathIndex = 3;
  else
    blackBoard->deathIndex = isHead ? 1 : 2;
}

void Enemy::DelayDestory() {
  const int id = blackBoard ? blackBoard->monsterId : 0;
  if (id == 1001 || id == 1101 || id == 1002) return;  // the bosses and the dog stay where they fell
  ReturnObj();
}

void Enemy::AddKill() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->modeManager) gm->modeManager->AddKill();
}

void Enemy::ReturnObj() {
  // Returning twice would give the pool the same object twice; ResetEnemy clears the flag for the
  // next life.
  if (isReturn) return;
  isReturn = true;
  GameManager* gm = GameManager::Instance;
  EnemyManager* manager = gm ? gm->enemyManager : nullptr;
  const int id = blackBoard ? blackBoard->monsterId : 0;
  if (manager) {
    if (hpObj) manager->ReturnHp(hpObj, id);
    manager->Return(id, &gameObject());
  } else {
    gameObject().SetActive(false);
  }
  // Runs before hpProgress is cleared, because it reaches the warning image through the bar.
  HideAttack();
  hpObj = nullptr;
  hpProgress = nullptr;
}

void Enemy::LeaveAttack() {
  blackBoard->attackTime = 0;
  // Time and flag are set before the callback, which therefore finds the attack already marked as
  // left.
  blackBoard->isAttackLeave = true;
  if (leaveAction) leaveAction();
}

void Enemy::ChangeAIIndex() {
  if (blackBoard && enemyData) blackBoard->aiIndex = enemyData->aiIndex2;
}

float Enemy::HealthPercent() const {
  // Overkill leaves hp below 0 and a missing row leaves maxhp at 0; both read as an empty bar.
  // Otherwise 150 of 200 gives 0.75.
  if (!blackBoard || blackBoard->hp <= 0 || blackBoard->maxhp <= 0) return 0;
  return static_cast<float>(blackBoard->hp) / static_cast<float>(blackBoard->maxhp);
}

float Enemy::GetHeight() const {
  const int id = blackBoard ? blackBoard->monsterId : 0;
  const int t = blackBoard ? blackBoard->monsterType : 0;
  // These two ids come first, as they override whatever their type would give.
  if (id == HelpUtil::Boss1ManIndex) return 0;
  if (id == HelpUtil::Boss0ManIndexNew) return 1;
  if (t <= 4 && headBone) {
    const float offset = t == static_cast<int>(E_EnemyType::Sniper) ? -1.0f : -1.3f;
    // Follows the animated head, so the bar sinks when the enemy crouches. A head 1.8 above the
    // origin gives 0.5, or 0.8 for a sniper.
    return headBone->transform().position().y - transform().position().y + offset;
  }
  if (t == static_cast<int>(E_EnemyType::Jeep)) {
    if (id == 501) return 2.5f;
    if (id == 502) return 1.6f;
    return 1.3f;
  }
  // Covers the remaining types and infantry without a head bone; the range check keeps an odd
  // table type from reading outside hpH.
  return t >= 0 && t < 13 ? hpH[t] : 0;
}

// ---------------------------------------------------------------- health bar

void Enemy::ShowHpProgress() {
  // Does nothing once the bar is visible, so callers refresh the value themselves after a change.
  if (!hpProgress || hpProgress->IsSliderShowing()) return;
  hpProgress->ShowEnemyBar();
  UpdateHpProgress_Value();
}

void Enemy::UpdateHpProgress_Value() {
  if (hpProgress) hpProgress->UpdateValue(HealthPercent());
}

// Placed in the late step so the bar follows where the enemy ended up this frame.
void Enemy::LateUpdate() {
  if (!hpProgress || !blackBoard) return;
  Vector3 pos = transform().position();
  if (blackBoard->monsterType < 13) pos.y += GetHeight();
  if (HelpUtil::IsNewAI(blackBoard->monsterId)) {
    if (GameObject* model = PlayerModel()) {
      spnierdir = engine::math::Normalized(model->transform().position() - transform().position());
      // With the player 30 units away, the bar moves 3 units along the line between them.
      pos += spnierdir * kNewAIBarOffset;
    }
  }
  hpProgress->UpdatePosition(pos);
}

// ---------------------------------------------------------------- attack warning

void Enemy::UpdateAttack(float ratio) {
  GameManager* gm = GameManager::Instance;
  if ((gm && gm->isJeepLevel) || !hpProgress) return;
  engine::ui::Image* image = hpProgress->shotImage();
  if (!image) return;
  EnemyHud& hud = EnemyHud::Of(world());
  const Vector3 point = image->transform().position();
  // -1 means the warning point is on screen, and is also the default without the hook. Any other
  // value names the screen edge for the arrow.
  const int edge = hud.getScreenIndex ? hud.getScreenIndex(point) : -1;
  engine::Transform* parentTs = image->transform().parent();
  // The image's parent is what gets switched on and off; an image without one is switched itself.
  GameObject* parent = parentTs ? &parentTs->gameObject() : &image->gameObject();
  if (edge == -1) {
    // The parent's active flag doubles as the mode: if it is off, the arrow was in use, so the
    // arrow goes back once and the warning on the bar takes over.
    if (!parent->activeSelf()) {
      if (arrowObj && hud.returnArrowObj) hud.returnArrowObj(arrowObj);
      arrowObj = nullptr;
      arrowItem = nullptr;
      parent->SetActive(true);
    }
    image->SetFillAmount(ratio);
    return;
  }
  // Off screen, one arrow is borrowed and kept until the point is visible again or HideAttack
  // runs. If none is handed out, the next call asks again.
  if (!arrowObj) {
    if (parent->activeSelf()) parent->SetActive(false);
    arrowObj = hud.getArrowObj ? hud.getArrowObj() : nullptr;
    arrowItem = arrowObj ? arrowObj->GetComponent<IArrowItem>() : nullptr;
  }
  // Placed anew on each call, since enemy and camera both move.
  if (arrowObj && hud.convertObjToViewPos) arrowObj->transform().SetPosition(hud.convertObjToViewPos(point));
  if (arrowItem) arrowItem->Show(edge, ratio);
}

void Enemy::HideAttack() {
  EnemyHud& hud = EnemyHud::Of(world());
  engine::ui::Image* image = hpProgress ? hpProgress->shotImage() : nullptr;
  if (image) {
    engine::Transform* parentTs = image->transform().parent();
    GameObject* parent = parentTs ? &parentTs->gameObject() : &image->gameObject();
    // Switching the parent off also leaves the state UpdateAttack expects, so the next on-screen
    // warning turns it back on.
    if (parent->activeSelf()) parent->SetActive(false);
  }
  // A borrowed arrow goes back even when the bar has already been returned.
  if (arrowObj) {
    if (hud.returnArrowObj) hud.returnArrowObj(arrowObj);
    arrowObj = nullptr;
    arrowItem = nullptr;
  }
}

// ---------------------------------------------------------------- white flash

void Enemy::SetWhite(float value) {
  if (skin) skin->material()->SetFloat(whiteNum, value);
  for (engine::MeshRenderer* r : meshRender) r->material()->SetFloat(whiteNum, value);
}

// Restarts at full white on each hit, even while a flash is running.
void Enemy::StartWhite() {
  isWhite = true;
  SetWhite(1);
  whiteTime = 1;
  whiteNumNow = 0;
}

void Enemy::StopWhite() {
  isWhite = false;
  SetWhite(0);
}

void Enemy::Update() {
  if (!isWhite || whiteTime <= 0) return;
  float shown = 0;
  const bool ended = StepWhiteFlash(whiteTime, whiteNumNow, world().time().deltaTime * whiteSpeed, shown);
  SetWhite(shown);
  // Comes after SetWhite, so the flash ends at 0 whatever the last step showed.
  if (ended) StopWhite();
}
