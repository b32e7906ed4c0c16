#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/config/in_game_sale_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"

struct Map_EndLevel;
struct ShopWindow_TabChanged;

/// How often one pack was offered and bought. The counts only grow.
struct InGameSalePackState {
  int ShowCount = 0;
  int BuyCount = 0;
};

/// The booster packs that are offered for spoons at chosen moments: back on the map after a level, and on the shop's
/// boosters tab. It tells the map through `InGameSale_ReadyToShow`, which then asks `GetPackNameToShow`.
class Controller_In_Game_Sale final : public Controller_State<Controller_In_Game_Sale> {
 public:
  explicit Controller_In_Game_Sale(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override { ReloadCurrentConfig(); }
  void Update() override;

  /// Switched on, no tutorial, far enough in the campaign, and the window's content ready.
  bool CanShow() const;
  /// The interval since the last show has passed; a check that passes uses it up.
  bool CheckInterval();
  void SetReadyToShow(InGameSalePlacement placement);
  void SheduleReadyToShow(InGameSalePlacement placement) { _shedulePlacement = placement; }
  void ConfirmReadyToShow(InGameSalePlacement placement);
  /// After the map has started: a level that was not a replay may be followed by an offer.
  void CheckReplayLevel(bool isReplay);

  const InGameSaleConfig::SalePackInfo* GetPackInfo(std::string_view pack) const;
  InGameSalePackState& GetPackState(std::string_view pack) { return _packs[std::string(pack)]; }
  bool IsPackOnSale(const InGameSaleConfig::SalePackInfo& pack) const;
  bool CanShowPack(const InGameSaleConfig::SalePackInfo* pack) const;
  bool HasPlacement(std::string_view pack, InGameSalePlacement placement) const;
  /// One of the packs that may be offered now, at random; empty for none.
  std::string GetPackNameToShow() const;
  /// The window hid, bought or not: counts the show and starts the interval again.
  void ApplyPackShow(std::string_view pack);
  /// Spends the spoons and grants the boosters, and the unlimited lives at once.
  bool TryBuyPack(std::string_view pack);
  bool UseStrictSegment() const { return true; }

  InGameSalePlacement CurrentPlacement = InGameSalePlacement::Unknown;
  const OffTimer& ShowTimer() const { return _showTimer; }

 private:
  void ReloadCurrentConfig();
  void OnShopTabChanged(const ShopWindow_TabChanged& e);
  void OnCompleteLevel(const Map_EndLevel&) { _shedulePlacement = InGameSalePlacement::AfterLevelComplete; }

  OrderedMap<std::string, InGameSalePackState> _packs;
  OffTimer _showTimer = OffTimer::Zero();
  std::shared_ptr<const InGameSaleConfig> _config;
  InGameSalePlacement _shedulePlacement = InGameSalePlacement::Unknown;
  /// The switch may turn on after the load, when the definitions of a test group arrive.
  bool _switchedOn = false;
};
