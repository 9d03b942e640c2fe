#pragma once
// One page of a shop tab: its items in order and its page number within the tab.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
}
class ShopItem;

class GroupItem : public engine::Component {
 public:
  const char* TypeName() const override { return "GroupItem"; }
  static void ReadFields(GroupItem& g, engine::FieldReader& reader);

  std::vector<ShopItem*> shopArry;
  int index = 0;
};
