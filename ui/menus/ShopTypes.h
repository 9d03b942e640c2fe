#pragma once
// The shop's item kinds (the tab index equals the kind of its items) and the registration of
// the shop's components and button handlers with the template loader.

enum class E_ShopItemType { Role = 0, BaseGun = 1, LevelGun = 2 };

void RegisterShopTypes();
