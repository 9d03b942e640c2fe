#pragma once
// Steps the end-of-level and general dialogs share: the button click, whether a rewarded
// video can be offered, and the way back to the start menu behind the screen transition.

#include <functional>

namespace engine {
class GameObject;
}

class DialogFlow {
 public:
  static constexpr float kPollTime = 1;  // the host is asked about a video this often

  // A rewarded video can be offered: the host has one ready, or the test platform (where a
  // video counts as watched at once).
  static bool VideoReady();
  static void Click();
  // Asks for an interstitial; the transition waits a moment for one that was shown. The
  // action runs once the screen is covered.
  static void CloseToMenu(std::function<void()> finalClose);
  static void SetActive(engine::GameObject* obj, bool on);
};
