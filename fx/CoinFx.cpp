/*
 * Show sets the start point and a random sideways speed, Update integrates the fall until the coin
 * lands, and Hide passes the coin on by a timer of its own, landed or not.
 */
#include "fx/CoinFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "fx/FxMananger.h"

namespace {

// A fair choice of sign, then a speed of 1 to 2 in that direction.
float HorizontalSpeed(engine::Random& random) {
  const bool positive = random.Range(0, 2) == 0;
  return positive ? random.Range(1.0f, 2.0f) : random.Range(-2.0f, -1.0f);
}

}  // namespace

void CoinFx::Show(const engine::Vector3& pos, int money, int add) {
  _moneyNum = money;
  _addNum = add;
  nowPos = pos;
  transform().SetPosition(pos);
  engine::Random& random = world().random();
  vel.x = HorizontalSpeed(random);
  vel.z = HorizontalSpeed(random);
  vel.y = kLaunchSpeed;
  gameObject().SetActive(true);
  isStop = false;
  Invoke(&CoinFx::Hide, kHandOverSeconds);
}

void CoinFx::Update() {
  if (isStop) return;
  const float dt = world().time().deltaTime;
  vel.y -= kGravity * dt;
  // The speed test lets a coin launched from below height 0 rise first instead of stopping at
  // once.
  if (vel.y < 0 && nowPos.y < 0) {
    nowPos.y = 0;
    isStop = true;
  } else {
    nowPos += vel * dt;
  }
  transform().SetLocalPosition(nowPos);
}

void CoinFx::Hide() {
  const engine::Vector3 worldPos = transform().position();
  // Without a manager or receiver the coin is just hidden and its amount goes nowhere.
  if (manager && manager->coinReceiver) manager->coinReceiver->ShowCoin(_moneyNum, _addNum, worldPos);
  gameObject().SetActive(false);
}
