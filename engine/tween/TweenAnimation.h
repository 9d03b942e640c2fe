#pragma once
// A tween configured on an object in its template: what to animate (move, scale, rotate,
// colour, fade, fill, punch), towards what, how long, eased how, looped how, and an integer
// group id. Panels play their animations by group (bring-in, dismiss); the static group
// helpers restart, complete and query every animation of a group under an object.
//
// The tween is made once (on Awake, or on the first control call if the object has never
// been active) and kept for replays: start values are read the first time it plays.
// "Complete" here means "not running": finished, paused, rewound or never started.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class FieldReader;

enum class TweenAnimationType {
  Move,
  LocalMove,
  Rotate,
  LocalRotate,
  Scale,
  Color,
  Fade,
  Fill,
  PunchPosition,
  PunchScale,
  PunchRotation,
};

class TweenAnimation : public Component {
 public:
  struct Settings {
    int id = 0;  // group
    TweenAnimationType type = TweenAnimationType::Scale;
    Vector3 to{1, 1, 1};  // move, rotate (Euler degrees), scale, punch
    float toFloat = 1;    // fade alpha, fill amount
    Color toColor = Color::White();
    float duration = 1;
    float delay = 0;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool unscaledTime = false;
    bool relative = false;
    bool from = false;
    RotateMode rotateMode = RotateMode::Fast;
    int vibrato = 10;      // punch
    float elasticity = 1;  // punch
    std::string tag;
    GameObject* target = nullptr;            // animated object; this one when null
    std::string onCompleteMethod;            // named method called when the tween completes
    GameObject* onCompleteTarget = nullptr;  // receiver of it; this object when null
  };

  const char* TypeName() const override { return "TweenAnimation"; }
  void Awake() override;
  void OnDestroy() override;

  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }
  int id() const { return settings_.id; }
  // Code-side completion hook, run after the named method.
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

  void Restart();
  void Complete();
  void PlayForward();
  void PlayBackwards();
  void Play();
  void Pause();
  void Rewind();
  bool IsComplete() const;
  bool IsPlaying() const;
  // The underlying tween (made on demand); null when the target cannot take this type.
  TweenPtr tween();

  // Animations on `root` then on its descendants (inactive ones included).
  static void Collect(GameObject& root, std::vector<TweenAnimation*>& out, bool includeChildren = true);
  // Group control over everything Collect finds; each returns how many took part.
  static int RestartGroup(GameObject& root, int id);
  static int CompleteGroup(GameObject& root, int id);
  static bool IsGroupComplete(GameObject& root, int id);

  // Template fields; see RegisterTweenTypes.
  static void ReadFields(TweenAnimation& a, FieldReader& r);

 private:
  TweenPtr Create();
  void Finished();

  Settings settings_;
  TweenPtr tween_;
  bool unsupported_ = false;  // the target lacked what the type needs; warned once
  std::function<void()> onComplete_;
};

}  // namespace engine
