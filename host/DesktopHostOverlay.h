#pragma once
// What the desktop host shows on screen: the full-screen countdown card of a rewarded video
// or an interstitial, and the toast messages at the bottom. It is an ordinary UI canvas on
// top of everything else, so the renderer draws it like any menu and tests can read it.

#include <string>

#include "engine/core/Component.h"

class DesktopHost;

namespace engine::ui {
class RichText;
}

class DesktopHostOverlay : public engine::Component {
 public:
  static constexpr int kSortingOrder = 30000;  // above every game canvas

  void SetHost(const DesktopHost* host) { host_ = host; }
  void Awake() override;
  void LateUpdate() override;

  // Read back for tests.
  bool cardShown() const;
  bool toastShown() const;
  const std::string& cardText() const;
  const std::string& toastText() const;

 private:
  const DesktopHost* host_ = nullptr;
  engine::GameObject* card_ = nullptr;
  engine::ui::RichText* cardLabel_ = nullptr;
  engine::GameObject* toast_ = nullptr;  // the band the toast texts sit on; hidden with none
  engine::ui::RichText* toastLabel_ = nullptr;
  std::string cardWanted_;
  std::string toastWanted_;
};
