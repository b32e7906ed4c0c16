#pragma once

#include <memory>

#include "base/reactive_property.h"
#include "engine/injection/service.h"

struct UserData;

/// The player's level, which rises with experience.
class LevelController final : public Service {
 public:
  explicit LevelController(Container& container);
  /// None outside the lobby.
  static Ref<LevelController> Instance();

  ReadOnlyReactiveProperty<int> Level() const;
  /// All experience ever gained.
  ReadOnlyReactiveProperty<int> Exp() const;
  /// Within the current level.
  ReadOnlyReactiveProperty<int> StartExp() const;
  /// What the current level takes; -1 when it has no row.
  ReadOnlyReactiveProperty<int> NextExp() const { return _nextExp; }
  ReadOnlyReactiveProperty<float> LevelUpPercent() const { return _percent; }
  ReadOnlyReactiveProperty<bool> IsReachMaxLevel() const { return _isMaxLevel; }

  /// Pays for every level reached. The celebration follows after `delay` seconds.
  void AddExp(int amount, float delay = 0);
  /// -2 for a level without a row.
  static int NeedExp(int level);
  static int GetLevelByExp(int experience);

 private:
  /// What the celebration counts up from.
  struct Gain {
    int LevelBefore;
    int ExpBefore;
    int Amount;
  };

  void LevelUp();
  Task<> AsyncStartLevelupUE(Gain gain, float delay);

  std::shared_ptr<UserData> _user;
  ReadOnlyReactiveProperty<int> _nextExp;
  ReadOnlyReactiveProperty<float> _percent;
  ReadOnlyReactiveProperty<bool> _isMaxLevel;
};
