#pragma once
// The wiggle of advertisement buttons: a quick shake about z, looping for ever. Buttons
// whose name contains "SpAd" shake at once and rest 1 s after each shake; the others rest
// 1 s before and 1.5 s after.

#include "engine/core/Component.h"
#include "engine/tween/Sequence.h"

class MyAdButton : public engine::Component {
 public:
  const char* TypeName() const override { return "MyAdButton"; }
  void Awake() override;

  float dis = 5;  // degrees of the shake
  engine::SequencePtr sequence;
};
