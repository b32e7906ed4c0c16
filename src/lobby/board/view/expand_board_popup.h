#pragma once

#include "base/task.h"
#include "lobby/ui/views/base_popup.h"

class ShopItemView;

/// "ExpandBoard": sells the main board's extra row, opened from the offer that lies on that row.
class ExpandBoardPopup final : public BasePopup {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void OnPurchaseButtonClicked();
  const Ref<ShopItemView>& GetItem() const { return _shopItem; }

 private:
  void OnStartShow() override;
  Task<> Buy();
  Task<> EnableLater();

  Ref<ShopItemView> _shopItem;
  Task<> _enabling;
};
