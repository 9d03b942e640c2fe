#pragma once
// Layout data of a row in a vertical table; it has no behaviour of its own.

#include "engine/core/Component.h"

class UIVTableItem : public engine::Component {
 public:
  const char* TypeName() const override { return "UIVTableItem"; }
  float Height = 100;
  bool StickToTop = false;
  bool StickToBottom = false;
};
