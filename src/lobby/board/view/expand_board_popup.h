#pragma once

#include "lobby/shop/views/one_offer_popup.h"

/// "ExpandBoard": sells the main board's extra row, opened from the offer that lies on that row.
class ExpandBoardPopup final : public OneOfferPopup {
 private:
  void OnStartShow() override;
  std::string BuyFrom() const override;
};
