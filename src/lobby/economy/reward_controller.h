#pragma once

#include <memory>

#include "analytics/reasons.h"
#include "engine/injection/service.h"
#include "lobby/data/reward_data.h"

class EnergyController;
class FundController;
class LevelController;
struct MergeBoardLocal;
struct UserData;

/// Hands rewards to the fund, the level, the energy meter, the map or a board's stack.
class RewardController final : public Service {
 public:
  using EarnedBy = AnalyticsController::EarnedBy;

  explicit RewardController(Container& container);
  /// None outside the lobby.
  static Ref<RewardController> Instance();

  /// `delay` holds back the celebration of a level that the reward brings.
  void GetReward(const RewardData& reward, EarnedBy reason, float delay = 0);
  /// False when the currency has nowhere to go now, and nothing was granted.
  bool GetReward(Currencies currency, int count, EarnedBy reason, float delay = 0);
  /// A currency item is paid out. Any other joins the stack of its own board, or of the open one.
  void GetReward(ItemType type, bool currentBoard, bool putLast, EarnedBy reason, float delay = 0);
  void GetReward(ItemType type, int count);

  void GetExp(ItemType type, float delay = 0);
  void GetGold(ItemType type);
  void GetJewel(ItemType type, EarnedBy reason);
  void GetEnergy(ItemType type);
  void GetLobbyEventExp(ItemType type);
  void GetStackItem(ItemType type, bool currentBoard, bool putLast);

  /// That of the running local event, or none.
  std::shared_ptr<MergeBoardLocal> EventBoard() const;
  std::shared_ptr<MergeBoardLocal> CurrentBoard() const { return EventBoard(); }

 private:
  std::shared_ptr<MergeBoardLocal> OwnBoard(ItemType type);

  std::shared_ptr<UserData> _user;
  Ref<LevelController> _level;
  Ref<EnergyController> _energy;
  Ref<FundController> _fund;
};
