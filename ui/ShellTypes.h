#pragma once
// The shell's menu and header kinds, and the registration of the shell's template types.

#include <string_view>

// Also the suffix of each menu's resource path ("UI/Menu/StartMenu").
enum class E_MenuType { StartMenu = 0, GameMenu = 1, ShopMenu = 2, TopMenu = 3, Max = 4 };
// There is no header kind besides None, so no menu ever shows a header.
enum class E_HeaderType { None = 0, Max = 1 };

std::string_view MenuTypeName(E_MenuType type);

// Every component type of ui/ and ui/menus/ that templates name.
void RegisterShellTypes();
