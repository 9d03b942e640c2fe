#pragma once
// The shop menu's shell side: the flag of its random-unlock animation, during which the back
// key does nothing, and the page change its paged list reports. Its grid, previews and
// purchases come with their own work.

#include "ui/ShellMenu.h"

class ShopMenu : public ShellMenu {
 public:
  const char* TypeName() const override { return "ShopMenu"; }
  bool isRandom = false;  // the random character unlock is running
  int page = 0;
  void Change(int newPage) { page = newPage; }
};
