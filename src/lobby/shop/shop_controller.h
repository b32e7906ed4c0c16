#pragma once

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/channel/packets.h"
#include "base/observable.h"
#include "base/task.h"
#include "economy/currencies.h"
#include "engine/injection/container.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/shop/advanced_conditions.h"
#include "lobby/shop/base_shop_data.h"

class EnergyController;
class FundController;
class RewardController;
struct Product;
struct ShopLocal;
struct UserData;
class Transform;
namespace GameData {
struct Shop_AdvancedData;
struct Shop_AdvancedConditionData;
}  // namespace GameData

/// The lobby's shop: what may be bought and for how much, the purchase itself and what it gives, and the player's
/// purchase group. Its memory is the profile's `Shop`.
class ShopController final : public Service {
 public:
  using Arguments = std::vector<std::any>;

  explicit ShopController(Container& container);
  /// None outside the lobby.
  static Ref<ShopController> Instance();

  bool IsPurchasable(const BaseShopData& row) const;
  /// False only once the row's allowance is gone for good.
  bool IsPurchasableOutOfStock(const BaseShopData& row) const;
  /// 1 for a row without a limit.
  int GetPurchasableCount(std::string_view key) const;
  int GetPurchaseCount(std::string_view key) const;
  /// A whole number, in the row's currency.
  float GetCost(const BaseShopData& row) const;

  /// 0 for what prices are never given in, such as stars.
  int GetCurrentCurrency(Currencies type) const;
  void ConsumeCurrency(Currencies type, int cost);

  /// Opens the shop on a tab, or scrolls the open one to it.
  static void ShowShop(std::string_view tab);

  static int GetCurrentMaxPurchasedPriceDaily();
  static void SetCurrentMaxPurchasedPriceDaily(int group);
  /// Takes the group that the server hands over in place of the current one.
  static void SetGroup(const LoginResponse::Group& info);
  static bool IsNullGroup();
  static void SyncBeforeData();
  /// The group that buying the key leads to, or that its step's expiry does.
  int GetNextGroup(std::string_view key, bool fromPurchase) const;
  void StartGroupChanged(std::string_view key, bool fromPurchase);
  static Task<bool> TryPostChangeGroup(int group);

  /// True once it went through; for a store product, once the store said so.
  Task<bool> TryPurchase(BaseShopData row, std::string buyFrom);
  /// Whether the row may be bought and paid for now: the funds, or an advert watched to its end.
  Task<bool> CheckCanPurchaseOrPlayAd(BaseShopData row);
  Task<bool> CheckCanPurchaseOrPlayAd(std::string key);
  /// Without a row, as a refresh of a tab asks; the advert's type goes first in the arguments.
  Task<bool> CheckCanPurchaseOrPlayAd(PurchaseType type, int amount, Arguments arguments);
  /// Whether a rewarded advert of that kind was watched to its end.
  Task<bool> CheckCanPurchaseOrPlayAdvert(std::string advertKind);
  /// The store was paid for a lobby product.
  void PruchasedMsgProduct(const Product& product);
  /// The store was paid for a cooking product, which the kitchens grant themselves. Also outside the lobby: it
  /// writes only the profile's shop record.
  static void PruchasedMsgProduct_Cook(const Product& product);
  void PurchasedMsg(const std::string& shopKey, bool fromInApp);
  /// What every purchase does: the price, the goods, the count, the keys that mean more, the save.
  BaseShopData PurchasedMsg_Base(const std::string& shopKey, std::optional<BaseShopData> row);
  /// The same on the plain row, as a gift that contains a shop key does.
  void PurchasedMsg_Force(std::string_view shopKey);
  void DeductCost(const BaseShopData& row);
  void DeductCost(PurchaseType type, int cost, const Arguments& arguments);
  void OnSetBoardOfferBuyState(std::string_view shopKey, bool succeeded);
  /// Records a shown store pack's window and price for the event reports; coins and jewels are not counted.
  void SetAnalyticsInfo(const BaseShopData& row);

  // Advanced offers: packs that appear by themselves while their conditions hold, with an icon and a popup.
  /// Opens what may open now, and waits on the signals of the rest. Started with the controller.
  Task<> InitOpen();
  ShopAdvancedAppearType GetAdvancedOpenType(const GameData::Shop_AdvancedData& offer) const;
  /// The record of this appearance's count, then the defaults.
  std::vector<const GameData::Shop_AdvancedConditionData*> GetConditionDatas(
      const GameData::Shop_AdvancedData& offer) const;
  int GetAppearCountIndex(const GameData::Shop_AdvancedData& offer) const;
  /// Whether the offer may appear now, and by which record.
  bool CheckCanOpen(const GameData::Shop_AdvancedData* offer, int& index);
  bool CheckCanOpen(const GameData::Shop_AdvancedConditionData* record) const;
  void OpenAdvancedShopItem(const GameData::Shop_AdvancedData& offer, int index);
  /// What may change a kind's answer; none for a kind that nothing signals.
  std::optional<Observable<>> GetObservable(ShopAdvancedCondition kind) const;
  /// Waits until the lobby is free, then shows the offer's popup.
  Task<> ShowShopAdvancedPopup(const GameData::Shop_AdvancedData* offer);
  /// The offer whose popup the lobby's start shows: the first active pack, choice or single item that has a popup,
  /// once its first pause since its last popup is over.
  const GameData::Shop_AdvancedData* GetStartUpPopupOffer() const;
  /// Shows the popup at once, for a caller that has waited for a free lobby itself.
  static void OpenAdvancedPopup(const GameData::Shop_AdvancedData& offer);
  Task<> SpawnAdvancedLobbyIcon(const GameData::Shop_AdvancedData* offer);
  static std::optional<std::string> GetAdvancedPopupView(const GameData::Shop_AdvancedData& offer);
  static std::optional<std::string> GetAdvancedIconTemplate(const GameData::Shop_AdvancedData& offer);

  // The guild's weekly shop.
  /// The last second of today's run of opening days; the minimum date while it is closed today.
  static DateTime GetGuildShopEndDate();
  bool CanBuyGuildShopItems();
  /// This week's packages; none without a guild.
  std::optional<std::vector<BaseShopData>> GetGuildShopItems();

  /// The lobby icons of offers, by their tab.
  Ref<Transform> GetButton(std::string_view tab) const;
  void AddButton(const std::string& tab, const Ref<Transform>& button);
  void RemoveButton(std::string_view tab);
  /// The active offers that end with a seasonal event, and those of them that the summer shows as banners.
  std::vector<std::string> GetCurrentSeasonalPackageKeys(LobbyEvent event) const;
  std::vector<std::string> GetCurrentSeasonalBannerKeys(LobbyEvent event) const;

  /// Grants the row's goods, or one drawn from them by weight.
  void ProvideItems(const BaseShopData& row);
  /// A lobby advert's reward: one of its coin, energy or kitchen entries, drawn.
  std::pair<std::string, int> JustProvideAdItems(const BaseShopData& row);

 private:
  void CheckWeeklyItems();
  bool TryOpen(const GameData::Shop_AdvancedData& offer, bool fromStart);
  void ObserveRePopup(const GameData::Shop_AdvancedData& offer);
  bool CheckCanOpenRePopup(const GameData::Shop_AdvancedData& offer) const;
  ShopLocal& Shop() const;

  std::shared_ptr<UserData> _user;
  Lazy<FundController> _fund;
  Lazy<EnergyController> _energy;
  Lazy<RewardController> _reward;
  std::vector<const GameData::Shop_AdvancedData*> _shopAdvancedDatas;
  std::map<std::string, Ref<Transform>, std::less<>> _lobbyButtons;
  Task<> _initOpen;
  std::vector<std::string> _subscriptionKeys{"Subscribe_Week_0", "Subscribe_Month_0", "Subscribe_Year_0"};
};
