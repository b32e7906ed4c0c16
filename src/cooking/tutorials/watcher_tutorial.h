#pragma once

#include <string>
#include <vector>

#include "base/object.h"
#include "cooking/state/model/level_id.h"

struct Kitchen_Open;

/// A tutorial that begins on one kitchen level, played as a normal level.
struct Tutorial_Kitchen {
  LevelId Level;
  std::string TutorialName;

  bool TryBegin(const LevelId& opened) const;
};

/// Watches the game for the moments at which tutorials begin.
class Watcher_Tutorial final : public Object {
 public:
  void Init();
  void Deinit();

  /// In the order they are tried: the first that begins wins.
  static const std::vector<Tutorial_Kitchen>& KitchenTutorials();

 private:
  void OnKitchenOpen(const Kitchen_Open& e);
};
