#pragma once
// A game-scene singleton kept for the gun-preview camera, which nothing calls any more.

#include "engine/core/Component.h"

class FakeManager : public engine::Component {
 public:
  static FakeManager* Instance;

  const char* TypeName() const override { return "FakeManager"; }
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }
};
