/*
 * Builds two panels under its own canvas, a shade with the countdown and a band with the toasts,
 * both hidden at first. Once SetHost has given it a host, LateUpdate polls that host and mirrors
 * its state into the panels. Awake has to run before that, since LateUpdate uses the created
 * objects without a check. The host is only read, so the clock and the end of a card stay with
 * DesktopHost::Update.
 */
#include "host/DesktopHostOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "host/DesktopHost.h"

namespace {

// With zero offsets the rectangle lies exactly on its anchors, which are fractions of the parent.
// The card text's {0.1, 0.4} to {0.9, 0.6} thus covers the middle 80% of the width and 20% of the
// height.
engine::ui::RectTransform* Stretched(engine::GameObject& o, engine::Vector2 min, engine::Vector2 max) {
  o.SetLayer(5);
  auto* rt = o.AddComponent<engine::ui::RectTransform>();
  rt->SetAnchorMin(min);
  rt->SetAnchorMax(max);
  rt->SetOffsetMin({0, 0});
  rt->SetOffsetMax({0, 0});
  return rt;
}

}  // namespace

void DesktopHostOverlay::Awake() {
  engine::World& w = world();
  gameObject().SetLayer(5);
  if (!gameObject().GetComponent<engine::ui::RectTransform>()) gameObject().AddComponent<engine::ui::RectTransform>();
  auto* canvas = gameObject().AddComponent<engine::ui::Canvas>();
  canvas->SetSortingOrder(kSortingOrder);

  card_ = w.CreateObject("HostCard", &transform());
  Stretched(*card_, {0, 0}, {1, 1});
  auto* shade = card_->AddComponent<engine::ui::Image>();
  shade->SetColor({0.05f, 0.05f, 0.08f, 0.92f});
  engine::GameObject* label = w.CreateObject("HostCardText", &card_->transform());
  Stretched(*label, {0.1f, 0.4f}, {0.9f, 0.6f});
  cardLabel_ = label->AddComponent<engine::ui::RichText>();
  cardLabel_->SetFontSize(44);
  card_->SetActive(false);

  // A dark band behind the toasts keeps them readable over bright sand or snow.
  toast_ = w.CreateObject("HostToast", &transform());
  Stretched(*toast_, {0.04f, 0.04f}, {0.96f, 0.16f});
  toast_->AddComponent<engine::ui::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.6f});
  engine::GameObject* toastText = w.CreateObject("HostToastText", &toast_->transform());
  Stretched(*toastText, {0.02f, 0.08f}, {0.98f, 0.92f});
  toastLabel_ = toastText->AddComponent<engine::ui::RichText>();
  toastLabel_->SetFontSize(30);
  toastLabel_->SetColor({1.0f, 0.95f, 0.7f, 1.0f});
  toast_->SetActive(false);
}

// Texts are only re-set when they change, so a steady frame builds no strings into the UI.
void DesktopHostOverlay::LateUpdate() {
  if (!host_) return;
  const bool showCard = host_->isShowingCard();
  if (card_->activeSelf() != showCard) card_->SetActive(showCard);
  if (showCard) {
    // Rounded up so that a started second still counts: 2.1 s left shows 3, and 0.4 s shows 1.
    const int seconds = static_cast<int>(std::ceil(host_->cardSecondsLeft()));
    const char* what = host_->card().kind == DesktopHost::CardKind::RewardedVideo ? "Rewarded video" : "Advertisement";
    std::string text = std::string(what) + "\n" + std::to_string(seconds);
    // cardWanted_ keeps its text after the card is hidden, as the label does, so an equal text on
    // a later card needs no new SetText.
    if (text != cardWanted_) {
      cardWanted_ = std::move(text);
      cardLabel_->SetText(cardWanted_);
    }
  }
  std::string toast;
  // Oldest first, one per line: "A" and "B" become "A\nB".
  for (const auto& t : host_->toasts()) toast += (toast.empty() ? "" : "\n") + t.text;
  if (toast != toastWanted_) {
    toastWanted_ = std::move(toast);
    toastLabel_->SetText(toastWanted_);
    // The band needs switching only when the text changes: the last toast's expiry empties the
    // text and hides it.
    toast_->SetActive(!toastWanted_.empty());
  }
}

bool DesktopHostOverlay::cardShown() const { return card_ && card_->activeSelf(); }
bool DesktopHostOverlay::toastShown() const { return toast_ && toast_->activeSelf(); }
const std::string& DesktopHostOverlay::cardText() const { return cardWanted_; }
const std::string& DesktopHostOverlay::toastText() const { return toastWanted_; }
