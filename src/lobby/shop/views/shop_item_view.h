#pragma once

#include <string>
#include <vector>

#include "base/task.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "ids/item_type.h"
#include "lobby/shop/base_shop_data.h"

class Button;
class CanEarnEventPointsObjView;
class Image;
class Text;

/// One thing that a shop cell holds: its icon, and its count.
class ShopItemInfoView final : public Component {
 public:
  void Describe(Fields& f) override;

  void SetItemInfo(const std::string& key, int count);
  /// With the row's own icon in place of its first item's.
  void SetShopInfo(const std::string& iconKey, int count);
  void SetItemCount(int count, std::string_view prefix);
  /// The count is written there from now on, as a pack's cell shows it in large print.
  void SetItemCountText(Ref<Text> text) { _count = std::move(text); }
  /// The small currency beside the count; none hides it.
  void SetItemCountImage(const Sprite& sprite);
  void SetIconPosY(float offset);

 private:
  void OnWake() override;
  void OnInfoButtonClicked();
  void Remember();
  void ShowInformation(bool shown);

  Ref<Image> _icon;
  Ref<SceneObject> _energyIcon;
  Ref<SceneObject> _countBg;
  Ref<Text> _count;
  Ref<Image> _countIcon;
  Ref<Button> _image;
  Ref<Button> _information;
  ItemType _type = ItemType::None;
  bool _availDetailView = false;
  bool _showCount = false;
  bool _showCountPlus = true;
  bool _setPosY = true;
  /// A slot that a popup fills by itself keeps what it shows.
  bool _updated = true;
  bool _remembered = false;
  float _iconY = 0;
};

/// A cell of the shop: the name, what it holds, the price on its button, the sale tag and what is left. The same
/// cell sells in the energy popups, which drive its button themselves.
class ShopItemView : public Component {
 public:
  void Describe(Fields& f) override;

  virtual void SetView(const BaseShopData& data);
  /// On: for sale. Off: grey, with the price dimmed.
  void SetButton(bool on);
  void SetButtonEnable(bool on);
  void SetShopFrom(std::string source) { _shopFrom = std::move(source); }
  void ResetViewAfterPurchase() { SetView(_shopData); }
  const BaseShopData& GetShopData() const { return _shopData; }
  bool HasData() const { return !_shopData.Key.empty(); }
  bool IsButtonOn() const { return _isButtonOn; }
  const Ref<Button>& GetPurchaseButton() const { return _purchase; }
  const std::vector<Ref<ShopItemInfoView>>& GetItemInfos() const { return _itemInfos; }
  /// The offer's own countdown, which its tab may run in place of the title's.
  const Ref<Text>& GetTimerText() const { return _timer; }
  const Ref<SceneObject>& GetTimerObject() const { return _timerObject; }

  /// The seasonal event's points that a purchase earns now.
  virtual int GetPoint() const;
  virtual void SetText(int point);

 protected:
  void OnWake() override;

 private:
  void SetText(const BaseShopData& data);
  void SetPassBackgrounds(const BaseShopData& data);
  void SetItemInfos(const BaseShopData& data);
  void SetPurchaseType(const BaseShopData& data);
  void SetSaleTag(const BaseShopData& data);
  void SetSoldOut();
  void OnPurchaseButtonClicked();

  Ref<Button> _purchase;
  Ref<Image> _buttonImage;
  Ref<Image> _priceIcon;
  Ref<Text> _price;
  Ref<Text> _priceDisabled;
  Ref<Text> _priceSaled;
  Ref<SceneObject> _priceSaledObject;
  Ref<Text> _name;
  Ref<Text> _leftCount;
  Ref<SceneObject> _soldOut;
  Ref<SceneObject> _saleTag;
  Ref<Text> _sale;
  Ref<Text> _saleDescription;
  Ref<SceneObject> _redDot;
  Ref<SceneObject> _timerObject;
  Ref<Text> _timer;
  std::vector<Ref<ShopItemInfoView>> _itemInfos;
  Ref<SceneObject> _guideHand;
  Ref<CanEarnEventPointsObjView> _eventPoints;
  std::vector<Ref<SceneObject>> _smallPassBgList;
  bool _setButtonsOnStart = true;
  BaseShopData _shopData;
  std::string _shopFrom = "ShopItemView";
  bool _isButtonOn = false;
};

/// The banner that one bundle shows across its cell.
struct ShopGiftBannerAsset {
  void Describe(Fields& f);

  std::string ShopGiftKey;
  Sprite Banner;
};

/// A bundle across the whole row, over the banner of its offer.
class ShopLimitedTimeItemView final : public ShopItemView {
 public:
  void Describe(Fields& f) override;
  void SetView(const BaseShopData& data) override;

 private:
  void SetBanner(const BaseShopData& data);

  Ref<Image> _bgItem;
  Ref<Image> _banner;
  std::vector<ShopGiftBannerAsset> _bannerSprites;
  Sprite _defaultBannerSprite;
};

/// An offer that makes a local event last longer: the time it adds, large, over a background of its own.
class ShopEventProlongItemView final : public ShopItemView {
 public:
  void Describe(Fields& f) override;
  void SetView(const BaseShopData& data) override;

 private:
  void SetProlongPeriod(const BaseShopData& data);
  void SetBG(const BaseShopData& data);

  Ref<Text> _prolongAmount;
  Ref<Text> _prolongUnit;
  Ref<Image> _bgItem;
  std::vector<Sprite> _bgSprites;
};

/// A pack of coins or jewels, which may be marked as the best buy or the most bought.
class ShopInAppItemView final : public ShopItemView {
 public:
  void Describe(Fields& f) override;
  void SetView(const BaseShopData& data) override;
  /// The packs that a base record lists, in its variant for the player's country when there is one.
  static std::vector<std::string> FlagList(std::string_view key);
  static bool IsBestValue(const BaseShopData& data);

 private:
  Ref<SceneObject> _best;
  Ref<SceneObject> _most;
  Ref<SceneObject> _energy;
  Ref<Text> _coinText;
  Ref<Text> _jewelText;
};
