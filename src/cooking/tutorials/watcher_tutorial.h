#pragma once

#include "base/object.h"
#include "base/unbuilt.h"

/// Watches the game for the moments at which tutorials begin.
class Watcher_Tutorial final : public Object {
 public:
  UNBUILT("cooking tutorials");

  void Init() {}
  void Deinit() {}
};
