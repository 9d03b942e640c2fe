#pragma once
// Writes the rewards of a win into saved progress. Placeholder until the win flow is written.

#include "engine/core/Component.h"

class StatusManager : public engine::Component {
 public:
  const char* TypeName() const override { return "StatusManager"; }
};
