/*
 * Loads a shop page's number and, when the data has one, its item list.
 */
#include "ui/menus/GroupItem.h"

#include "engine/resources/ComponentRegistry.h"
#include "ui/menus/ShopItem.h"

void GroupItem::ReadFields(GroupItem& g, engine::FieldReader& r) {
  r.Read("index", g.index);
  if (r.Has("shopArry")) r.RefList("shopArry", g.shopArry);
}
