#pragma once
// One open dialog on the back-key stack.

#include <string>

#include "engine/core/GameObject.h"

struct PopupStruct {
  float _depth = 0;           // order key: the stack's count before the entry, plus 1
  engine::ObjectId _obj = 0;  // the dialog's object, by id so a destroyed one is harmless
  std::string _type;          // class name of its dialog component; empty when it has none
};
