/*
 * Plays the coin reward effect and converts world points to canvas positions. ShowCoin launches a
 * burst of coins through FlyCoin, and each one ends in Arrive, which removes it and makes the icon
 * pop. The first coin of a burst queues that burst's count-up, and Update plays the queue one
 * entry at a time on the label. The position functions are separate and share only the canvas size
 * and the camera projection.
 */
#include "ui/UIUtils.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiBehaviour.h"
#include "fx/AudioManager.h"
#include "host/QualityManager.h"

using engine::GameObject;
using engine::Vector3;

namespace {
constexpr float kBurstTime = 0.5f;
constexpr float kFlyTime = 0.5f;
constexpr float kCoinScale = 0.885f;
constexpr float kTargetSettle = 0.2f;
constexpr float kStagger = 0.1f;  // every third coin leaves a little later
constexpr int kWorstTierCoins = 3;

void Play(SoundIds id) {
  if (AudioManager::Instance) AudioManager::Instance->PlaySound(id);
}
}  // namespace

// Coins grow more slowly than the amount, and the bands meet without a jump: 19 gives ceil(2.6) =
// 3 and 20 gives 3; 59 gives ceil(9.3) = 10 and 60 gives 10; 119 and 120 both give 14. An amount
// of 0 still gives one coin.
int UIUtils::CoinCount(int amount) {
  const int q = amount / 4;
  double n;
  if (amount <= 19)
    n = 2.0 * q / 5 + 1;
  else if (amount <= 59)
    n = 7.0 * q / 10 - 0.5;
  else if (amount <= 119)
    n = 4.0 * q / 15 + 6;
  else
    n = q / 20.0 + 12.5;
  return static_cast<int>(std::ceil(n));
}

void UIUtils::ShowCoin(engine::Transform& ts, int oldNum, int coin_num, engine::ui::RichText* label,
                       engine::ui::Image* sprite, bool isSp) {
  Play(SoundIds::Ui_gold);
  Play(SoundIds::Ui_number);
  // Icon and label are shared by all bursts. A later call redirects counts still queued and the
  // icon that pops on landing, while coins already flying keep their target.
  coinSprite = sprite;
  coinLabel = label;
  const CoinNode entry{oldNum, coin_num};
  int n;
  Vector3 start;
  if (isSp) {
    n = CoinCount(coin_num);
    // This only thins the burst; the entry still counts up the full amount.
    if (QualityManager::CurrentQuality() == Quality::Worst) n = std::min(n, kWorstTierCoins);
    start = Vector3{0, 0, 0};
  } else {
    n = world().random().Range(3, 6);
    start = initPos;
  }
  for (int k = 0; k < n; ++k) FlyCoin(ts, start, k, n, entry);
}

void UIUtils::FlyCoin(engine::Transform& ts, const Vector3& start, int k, int n, CoinNode entry) {
  GameObject* coin = world().CreateObject("coin", &ts);
  coin->SetLayer(engine::ui::kUiLayer);
  auto* rt = coin->AddComponent<engine::ui::RectTransform>();
  auto* image = coin->AddComponent<engine::ui::Image>();
  image->SetSprite(engine::ui::Image::kDefaultAtlas, "win_coin");
  image->SetNativeSize();
  image->SetRaycastTarget(false);
  rt->transform().SetLocalPosition(start);
  // Starts invisible; the separate scale tween at the end grows it while the burst move plays.
  coin->transform().SetLocalScale(Vector3{0});
  coins.push_back(image);

  engine::Random& random = world().random();
  const Vector3 burst =
      start + Vector3{static_cast<float>(random.Range(-100, 100)), static_cast<float>(random.Range(-150, 150)), 0};
  // The burst is a local position but this target is a world one, hence LocalMove for the first
  // leg and Move for the second.
  const Vector3 target = coinSprite ? coinSprite->transform().position() : ts.position();
  engine::Transform& t = coin->transform();
  auto seq = engine::Tweens::NewSequence(coin);
  seq->Append(engine::Tweens::LocalMove(t, burst, kBurstTime));
  // Integer division groups the coins in threes: 0 to 2 leave at once, 3 to 5 wait 0.1 s, 6 to 8
  // wait 0.2 s.
  seq->AppendInterval(static_cast<float>(k / 3) * kStagger);
  seq->Append(engine::Tweens::Move(t, target, kFlyTime));
  // The callback looks the coin up by id, so one destroyed before landing is skipped instead of
  // reached through a stale pointer.
  const engine::ObjectId id = coin->id();
  engine::World* w = &world();
  // Each burst carries its own count-up, so a second fly started meanwhile queues behind it.
  seq->AppendCallback([this, w, id, k, n, entry] {
    if (GameObject* c = w->FindObject(id)) Arrive(c, k == 0, k == n - 1, entry);
  });
  engine::Tweens::Scale(t, kCoinScale, kBurstTime);
}

void UIUtils::Arrive(GameObject* coin, bool first, bool last, const CoinNode& entry) {
  if (coin) {
    // The image pointer must leave the list before its object is destroyed.
    std::erase_if(coins, [coin](engine::ui::Image* i) { return &i->gameObject() == coin; });
    world().Destroy(coin);
  }
  if (last && coins.empty()) coins.clear();
  if (coinSprite) {
    engine::Transform& icon = coinSprite->transform();
    icon.SetLocalScale({1.2f, 1.2f, 1});
    engine::Tweens::Scale(icon, kCoinScale, kTargetSettle);
  }
  if (!first) return;
  // The timer is set only for an empty queue, so a count already running is not restarted. The
  // test must come before the push.
  if (queue.empty()) coin_change_time = kCountTime;
  queue.push_back(entry);
}

void UIUtils::Update() {
  if (queue.empty()) return;
  const CoinNode& e = queue.front();
  // Unscaled time keeps the count running while game time is slowed or stopped.
  coin_change_time -= world().time().unscaledDeltaTime;
  // Progress is 0 with half a second left and 1 at zero. From 100 with a gain of 40, 0.25 s left
  // gives 0.5 and shows 120.
  const float p = std::min(1.0f, 1.0f - 2.0f * coin_change_time);
  if (coinLabel)
    coinLabel->SetText(
        std::to_string(static_cast<int>(static_cast<float>(e.coinBase) + static_cast<float>(e.coinDelta) * p)));
  // Once the timer is below zero, progress was capped at 1, so the exact total is already on the
  // label before the entry goes.
  if (coin_change_time >= 0) return;
  queue.pop_front();
  if (!queue.empty())
    coin_change_time = kCountTime;
  else if (AudioManager::Instance)
    AudioManager::Instance->StopSound(SoundIds::Ui_number);
}

// ---------------------------------------------------------------- canvas positions

engine::Vector2 UIUtils::CanvasSize() const {
  auto* rt = gameObject().GetComponent<engine::ui::RectTransform>();
  // Doubling offsetMax treats the rect as centred on its anchor.
  return rt ? rt->offsetMax() * 2.0f : engine::Vector2{720, 1280};
}

Vector3 UIUtils::Viewport(const Vector3& obj) const {
  engine::Camera* cam = world().Service<engine::RenderService>().mainCamera();
  // Without a camera, the point counts as in front of the view and at its middle.
  return cam ? cam->WorldToViewportPoint(obj) : Vector3{0.5f, 0.5f, 1};
}

// Works from a corner origin, then shifts to the canvas centre. On a 720 by 1280 canvas, viewport
// (0.5, 0.25) becomes (360, 320) and returns (0, -320), while xPos and yPos keep the unshifted
// pair.
Vector3 UIUtils::ConvertObjToViewPos(const Vector3& obj) {
  const engine::Vector2 size = CanvasSize();
  const float W = size.x, H = size.y, m = kMargin;
  const Vector3 v = Viewport(obj);
  float x, y;
  if (v.z > 0) {
    x = std::clamp(W * v.x, m, W - m);
    if (H * v.y < 0)
      y = m;
    else if (H * (1 - v.y) < 0)
      y = H - m;
    else
      y = H * v.y;
    if (y <= 0) x = x < W / 2 ? m : W - m;
  } else {
    // Behind the camera y is pinned to the margin and x is mirrored: on a 720 wide canvas, v.x of
    // -0.25 gives 180. Above 0 it goes to the low margin, below -1 to the high one.
    y = m;
    if (W * v.x > 0)
      x = m;
    else if (W + W * v.x < 0)
      x = W - m;
    else
      x = -W * v.x;
  }
  xPos = x;
  yPos = y;
  return Vector3{x - W / 2, y - H / 2, 0};
}

// Gives 2 for v.y below 0, 3 for above 1, then 0 or 1 for points near or past the low or high x
// side. Vertical tests come first, so they win at a corner. Points behind the camera give -1, just
// like those well inside the view.
int UIUtils::GetScreenIndex(const Vector3& obj) const {
  const engine::Vector2 size = CanvasSize();
  const float W = size.x, H = size.y;
  const Vector3 v = Viewport(obj);
  if (v.z <= 0) return -1;
  if (H * v.y < 0) return 2;
  if (H * (1 - v.y) < 0) return 3;
  if (W * v.x < kSideMargin) return 0;
  if (W - W * v.x < kSideMargin) return 1;
  return -1;
}
