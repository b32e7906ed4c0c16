#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "analytics/reasons.h"
#include "base/reactive_property.h"
#include "economy/currencies.h"
#include "engine/injection/container.h"

class EnergyController;
class LevelController;
struct UserData;

/// Where the shop was opened.
NAMED_ENUM(ShopFrom, Lobby = 1, MissionGame, MissionGameEvent, MissionGameFlower, MissionGameCityMan, MissionGameSeason,
           MissionGameFortress);

/// The lobby's wallet: changes the profile's balances, and tells the HUD, the analytics and the history.
class FundController final : public Service {
 public:
  using Details = AnalyticsController::Details;
  /// What goes with an amount of any currency: a reason, then its detail, and in fourth place a delay in seconds.
  using Argument = std::variant<std::monostate, AnalyticsController::EarnedBy, AnalyticsController::JewelEarnedBy,
                                AnalyticsController::VipPointEarnedBy, std::string, float>;

  explicit FundController(Container& container);
  /// None outside the lobby.
  static Ref<FundController> Instance();

  ReadOnlyReactiveProperty<int> Gold() const;
  ReadOnlyReactiveProperty<int> Jewel() const;
  ReadOnlyReactiveProperty<int> Star() const;
  ReadOnlyReactiveProperty<int> EventCoin() const;
  ReadOnlyReactiveProperty<int> VipPoint() const;

  bool EnoughGold(int value) const { return Gold().Value() >= value; }
  bool EnoughJewel(int value) const { return Jewel().Value() >= value; }
  bool EnoughStar(int value) const { return Star().Value() >= value; }
  bool EnoughEventCoin(int value) const { return EventCoin().Value() >= value; }
  bool EnoughVipPoint(int value) const { return VipPoint().Value() >= value; }

  void AddGold(int value, AnalyticsController::CoinEarnedBy reason);
  void AddJewel(int value, AnalyticsController::JewelEarnedBy reason, const Details& details = {});
  void AddStar(int value, AnalyticsController::StarEarnedBy reason);
  void AddEventCoin(int value);
  /// Needs no lobby, since levels are won in the kitchen. Saves nothing: the points go to the disk with the write of
  /// what earned them.
  static void AddVipPoint(int value, AnalyticsController::VipPointEarnedBy reason);
  /// False, with nothing changed, for a currency that has nowhere to go now: `None`, the lobby event's points while
  /// no event takes them, the kitchens' lives while they are full or no kitchens run.
  bool AddCurrency(Currencies currency, int amount, const std::vector<Argument>& arguments = {});
  static bool CanAdd(Currencies currency);

  /// A balance that is too low stays as it is. The first two then open the shop.
  bool UseGold(int value, AnalyticsController::CoinSpent reason);
  bool UseJewel(int value, AnalyticsController::JewelSpent reason, const Details& details = {});
  void UseStar(int value, AnalyticsController::StarSpent reason);
  bool UseEventCoin(int value);

  /// Shows the shop at the section of `resource`, such as "Coins" or "Diamonds".
  static void DialogNotEnoughResource(std::string_view resource, int amount, const Details& details);
  static void DialogNotEnoughResourceJewel(std::string_view resource, int amount,
                                           AnalyticsController::JewelSpent reason, const Details& details = {});
  static void DialogNotEnoughResourceCoin(std::string_view resource, int amount, AnalyticsController::CoinSpent reason,
                                          const Details& details = {});
  static void DialogNotEnoughResourceShop(std::string_view resource, int amount, const Details& details = {});

 private:
  void AddJewel(int value, const std::vector<Argument>& arguments);

  std::shared_ptr<UserData> _user;
  Lazy<LevelController> _level;
  Lazy<EnergyController> _energy;
};
