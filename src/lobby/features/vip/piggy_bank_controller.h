#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/injection/service.h"
#include "lobby/features/vip/piggy_bank_data_local.h"

/// Points that a bank has earned since they were last shown. Whoever shows the bank flies them to it.
struct PiggyBankPointsEarned {
  std::string Key;
  int Points = 0;
};

/// Fills the piggy banks as the player merges and spends energy.
class PiggyBankController final : public Service {
 public:
  explicit PiggyBankController(Container& container);
  /// None outside the lobby.
  static Ref<PiggyBankController> Instance();

  void AddAmount(int amount, PointEarnType earnType);
  /// Announces the points that wait to be shown.
  void SetPoints();
  int GetPoints(std::string_view key) const;
  /// Raises the bank's level, once it has been bought.
  void SetPiggyBank(const std::string& key);

  /// What the VIP banks gain for a quest, a won level and a won grind level.
  static int GetTaskAmassDiamond();
  static int GetLevelAmassDiamond();
  static int GetGrindLevelAmassDiamond();

 private:
  std::shared_ptr<PiggyBankDataLocal> _banks;
  OrderedMap<std::string, int> _unshown;
};
