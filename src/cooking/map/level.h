#pragma once

#include <string>

#include "cooking/state/campaign/level_progress_state.h"
#include "engine/scene/component.h"

class LevelId;

/// A level's node on a map.
class Level final : public Component {
 public:
  void Describe(Fields& f) override;

  LevelId Id() const;
  LevelProgressState GetProgressState() const;

  std::string City;
  int Region = 0;
  int Index = 0;
};
