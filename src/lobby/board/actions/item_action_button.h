#pragma once

#include <optional>

#include "base/date_time.h"
#include "engine/scene/component.h"

class ItemContent;
class ItemSelectController;
class Text;

/// A button of the selected-item bar. It shows while it has something to offer for the selected item.
class ItemActionButton : public Component {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

 protected:
  /// What the button says; the template shows either, both or neither.
  struct Offer {
    bool operator==(const Offer&) const = default;

    int Price = 0;
    TimeSpan Time = {};
  };

  /// None hides the button. Asked once a frame, and again before `Accept`.
  virtual std::optional<Offer> OfferFor(const ItemContent& item) const = 0;
  virtual void Accept(ItemContent& item) = 0;
  /// A price in coins is paid to the player, so there is no spending to ask about.
  virtual bool IsPriceInGems() const { return true; }

 private:
  std::optional<Offer> CurrentOffer() const;
  void Show(const std::optional<Offer>& offer);
  void OnClick();

  Ref<Text> _textPrice;
  Ref<Text> _textTime;
  Ref<ItemSelectController> _selection;
};
