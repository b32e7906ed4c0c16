#pragma once

#include <string>
#include <string_view>

#include "base/task.h"
#include "lobby/shop/base_shop_data.h"
#include "views/base_popup.h"

class ShopItemView;

/// A popup that sells one shop row in one cell. Its button wakes half a second after the popup shows, so that the tap
/// that opened it cannot also buy; a purchase that goes through closes it.
class OneOfferPopup : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void OnPurchaseButtonClicked();
  const Ref<ShopItemView>& GetItem() const { return _shopItem; }

 protected:
  /// Puts the row in the cell, its button asleep until it wakes.
  void Offer(std::string_view key);
  /// The view a purchase is reported from.
  virtual std::string BuyFrom() const = 0;
  /// After a purchase went through, just before the popup closes.
  virtual void OnBought(const BaseShopData& /*offer*/) {}

 private:
  Task<> Buy();
  Task<> EnableLater();

  Ref<ShopItemView> _shopItem;
  Task<> _enabling;
};
