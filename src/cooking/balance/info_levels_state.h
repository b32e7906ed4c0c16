#pragma once

#include <algorithm>
#include <vector>

#include "ids/sub_level_id.h"

/// A value for some sub-levels of one region, in the order in which they were last set. The type and the branch of a
/// level are no part of the key.
template <class T>
class Info_Levels_State {
 public:
  /// One sub-level's value.
  struct LevelState {
    int LevelIndex = 0;
    int SubLevelIndex = 0;
    T Value = T();
  };

  const T* Find(const SubLevelId& id) const {
    const auto found = std::ranges::find_if(States, Matching(id));
    return found == States.end() ? nullptr : &found->Value;
  }
  T Set(const SubLevelId& id, T value) {
    Remove(id);
    States.push_back({id.LevelId().LevelIndex(), id.SubLevelIndex(), value});
    return value;
  }
  void Remove(const SubLevelId& id) { std::erase_if(States, Matching(id)); }

  std::vector<LevelState> States;

 private:
  static auto Matching(const SubLevelId& id) {
    return [&id](const LevelState& state) {
      return state.LevelIndex == id.LevelId().LevelIndex() && state.SubLevelIndex == id.SubLevelIndex();
    };
  }
};
