#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/disposable.h"
#include "base/task.h"
#include "engine/render/sprite.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/shop/base_shop_data.h"
#include "lobby/ui/widgets/simple_scroll_rect.h"
#include "views/base_popup.h"

class Button;
class Image;
class ShopItemInfoView;
class Text;

/// One package of a seasonal event's shop, sold through the store: its things, or a decoration with its note, the
/// event points it adds, and how long it is on offer. A once-only offer asks before it is closed.
class LobbyEventShopPackPopup : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// The first argument, when given, is the shop key.
  void Show(bool instant, const ViewArguments& arguments) override;

  /// Shows the package of that key, or the row it has turned into once its own time is over.
  virtual void SetView(std::string_view shopKey);
  const std::string& TargetKey() const { return _targetKey; }
  DateTime EndTime() const { return _endTime; }

  /// The run that sells a package, by its owner's key; empty when none does now.
  static std::string EventKeyOf(const BaseShopData& row);
  /// Puts on offer the packages whose event's shop has sold the player enough: for their own hours, or until the
  /// event ends. Each opens once.
  static void OpenPackages();
  /// Its button stays hidden: it is not sold any more, or not yet, or its time is over.
  static bool CantEnable(std::string_view shopKey);
  /// Whether some of its things are decorations, which are placed once bought.
  static bool HasLobbyObject(const BaseShopData& row);
  /// What a package's cell calls one of its things: a decoration's name, the shop's own for a currency, else the
  /// item's.
  static std::string ItemName(const std::string& key);
  /// A pack with a list is sold as its own row, then as the first listed row still for sale once that is bought;
  /// none once all are.
  static std::optional<BaseShopData> FollowList(std::optional<BaseShopData> row);

 protected:
  void OnStartShow() override;
  void OnStartHide() override;
  void OnUpdate() override;
  /// Leaves out the offer's line and its timer, for a pack with nothing left to buy.
  void HideOffer();

 private:
  void SetItems();
  void SetBGs();
  void StartTimer();
  void ShowRemainTime();
  void OnTryHide();
  void OnPurchaseButtonClicked();
  Task<> Purchase();
  Task<> EnablePurchaseAfter();
  void AfterPurchaseAction();
  /// The reward screen of what the bought row gave.
  static void ShowBought(const BaseShopData& row);

  Ref<Text> _textTitle, _textDesc, _textLobbyObjectDesc, _textSaledDesc, _textRemainTime, _textPrice;
  std::vector<Ref<ShopItemInfoView>> _itemInfos, _itemInfosLobbyObject;
  std::vector<Ref<Text>> _itemNames, _itemNamesLobbyObject;
  Ref<SceneObject> _goDefaultObject, _goLobbyObject, _goRemainTime;
  Ref<Button> _btnTryHide, _btnPurchase;
  Ref<Image> _imageBG;
  std::vector<Sprite> _spritesBG;
  std::string _targetKey;
  std::optional<BaseShopData> _shopBaseData;
  DateTime _endTime = DateTime::MinValue();
  bool _timerRunning = false;
  float _untilTick = 0;
  Task<> _purchase, _enabling;
};

/// The winter event's shop package, the one that its button and list open.
class ChristmasShopPackPopup final : public LobbyEventShopPackPopup {};

/// An event's package as an entry of its shop: its name and price, and a tap that opens the right popup. It follows
/// a package that has turned into its target, and a multiple pack's next row once the first is bought.
class LobbyEventShopPackScrollItemView final : public SimpleScrollItem {
 public:
  void Describe(Fields& f) override;
  void SetView() override;
  bool IsAvailable() const override;
  /// The event whose shop lists it; `Default` when only its row tells.
  LobbyEvent GetLobbyEvent() const { return _lobbyEvent; }

 private:
  void Inject(Container& container) override;
  bool IsTripleComplete();
  static bool IsTriplePack(const BaseShopData& row) { return row.Has(SaleType::TriplePack); }
  static bool IsMultiplePack(const BaseShopData& row) { return row.Has(SaleType::MultiplePack); }
  void SetPriceTexts();
  void OnButtonClicked();

  std::string _shopKey;
  Ref<Button> _btnShopPackage;
  Ref<Text> _textTitle, _textPrice, _textPriceBeforeSaled;
  Ref<SceneObject> _goSaledPrice, _goItemInfo, _goTripleComplete;
  LobbyEvent _lobbyEvent = LobbyEvent::Default;
  std::optional<BaseShopData> _shopBaseData;
  Disposable _priceWatch, _salePriceWatch;
};
