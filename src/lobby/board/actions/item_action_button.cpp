/*
 * Drives the selected-item buttons that show an offer and act on it. The base class watches the
 * offer for the current selection, writes price and time into the texts, and hides the object when
 * there is none. A click asks for the offer again, passes its price through the gem question,
 * checks the item once more and then calls Accept. A subclass supplies OfferFor, which decides
 * whether and at what price, and Accept, which does the work. The subclasses here keep no state of
 * their own: they read the item afresh on each call.
 */
#include "lobby/board/actions/item_action_button.h"

#include <cmath>

#include "base/format.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/board/item_select_controller.h"
#include "lobby/board/items/item_bubble.h"
#include "lobby/board/items/item_chest.h"
#include "lobby/board/items/item_content.h"
#include "lobby/board/items/item_lock.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/economy/gem_question.h"
#include "lobby/guide/content_possible.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/time_util.h"

void ItemActionButton::Describe(Fields& f) {
  f("Price", _textPrice);
  f("Time", _textTime);
}

void ItemActionButton::Inject(Container& container) {
  // The watch set up below reads _selection through CurrentOffer, so the fill comes first. A
  // subclass with references of its own fills them before it calls this, as ItemSaleButton does.
  container.Fill(_selection);
  GetComponent<Button>()->OnClick.Add(this, &ItemActionButton::OnClick);
  // Offers are compared with Offer's defaulted ==, price and time together, so Show runs when
  // either one differs from the last.
  Streams::EveryValueChanged([this] { return CurrentOffer(); }).Subscribe(this, &ItemActionButton::Show);
}

// None when nothing is selected, when the item is leaving, or when OfferFor refuses. Time left is
// rounded up: 61.2 seconds becomes 62 and 0.3 becomes 1, so the offers of neighbouring frames stay
// equal until a whole second has passed.
std::optional<ItemActionButton::Offer> ItemActionButton::CurrentOffer() const {
  const Ref<ItemContent> item = _selection->Select().Value();
  auto offer = item && !item->IsLeaving() ? OfferFor(*item) : std::nullopt;
  // In whole seconds, so that the texts change once a second and never show zero early.
  if (offer) offer->Time = TimeSpan::FromSeconds(std::ceil(offer->Time.TotalSeconds()));
  return offer;
}

// A template may leave out either text, hence the tests. A button that hides keeps its old texts,
// and they are rewritten when an offer returns.
void ItemActionButton::Show(const std::optional<Offer>& offer) {
  SetActive(offer.has_value());
  if (offer && _textPrice) _textPrice->SetText(ToText(offer->Price));
  if (offer && _textTime) _textTime->SetText(TimeUtil::ToTimeString(offer->Time));
}

void ItemActionButton::OnClick() {
  const auto offer = CurrentOffer();
  if (!offer) return;
  LobbyClicks::PlaySound();
  // Kept for the callback, so that the answer applies to the item the question was about even if
  // the selection has moved on.
  const Ref<ItemContent> item = _selection->Select().Value();
  // The item may have changed, or its offer ended, while the question was open.
  const int gems = IsPriceInGems() ? offer->Price : 0;
  GemQuestion::ThenSpend(gems, {this, [this, item] {
                                  // Asks OfferFor directly, because the presence of an offer is
                                  // what counts here and not its time.
                                  if (item && !item->IsLeaving() && OfferFor(*item)) Accept(*item);
                                }});
}

namespace {

/// Finishes a producer's wait for jewels.
class SpeedUpButton final : public ItemActionButton {
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    const auto producer = item.OrderPossibleSpeedUp();
    if (!producer) return {};
    return Offer{producer->JewelSpeedUp(), producer->LeftTime()};
  }
  // Uses the result without a null test. That holds because OnClick has just seen OfferFor succeed
  // for this item; the other Accept methods here lean on the same rule.
  void Accept(ItemContent& item) override { item.OrderPossibleSpeedUp()->TrySpeedUp(); }
};

/// Finishes any wait, or pops a bubble, for an advert.
class SpeedUpAdButton final : public ItemActionButton {
  // An empty result hides the button, while a default Offer shows it with price 0 and no time.
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    if (!item.OrderPossibleSpeedUpAd()) return {};
    return Offer{};
  }
  void Accept(ItemContent& item) override { item.OrderPossibleSpeedUpAd()->TrySpeedUpAd(); }
};

/// Starts a closed chest, unless another is opening.
class ChestOpenButton final : public ItemActionButton {
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    const auto chest = item.TryResolve<ItemChest>();
    if (!chest || !item.ProcessAble() || chest->ChestState().Value() != ChestState::NotOpen) return {};
    if (item.Board().Chests->OpeningChest().Value()) return {};
    // The time is how long the opening will take, not a countdown, and Price stays 0 because
    // starting it costs nothing.
    return Offer{.Time = chest->OpenTime()};
  }
  void Accept(ItemContent& item) override { item.TryResolve<ItemChest>()->TryOpen(); }
};

/// Finishes an opening chest for jewels.
class ChestSpeedUpButton final : public ItemActionButton {
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    const auto chest = item.TryResolve<ItemChest>();
    if (!chest || !chest->PossibleSpeedUp().Value()) return {};
    // While TryTutorialing holds, the price is 0, so OnClick also passes 0 gems on.
    return Offer{chest->TryTutorialing() ? 0 : chest->JewelSpeedUp(), chest->LeftTime()};
  }
  void Accept(ItemContent& item) override { item.TryResolve<ItemChest>()->TrySpeedUp(); }
};

/// Pops a bubble for jewels.
class BubbleUnlockButton final : public ItemActionButton {
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    const auto bubble = item.TryResolve<ItemBubble>();
    if (!bubble) return {};
    return Offer{bubble->Jewel(), bubble->Left()};
  }
  void Accept(ItemContent& item) override { item.TryResolve<ItemBubble>()->TryUnlock(); }
};

/// Clears a web for jewels.
class UnlockButton final : public ItemActionButton {
  std::optional<Offer> OfferFor(const ItemContent& item) const override {
    const auto web = item.TryResolve<ItemLock>();
    // A web on a disabled item gives no offer, nor does any web until PossibleUnlockItem allows
    // it.
    if (!web || item.ItemLocal()->IsDisable || !IContentPossible::PossibleUnlockItem()) return {};
    return Offer{web->Jewel()};
  }
  void Accept(ItemContent& item) override { item.TryResolve<ItemLock>()->TryUnlock(); }
};

}  // namespace

REGISTER_COMPONENT(SpeedUpButton);
REGISTER_COMPONENT(SpeedUpAdButton);
REGISTER_COMPONENT(ChestOpenButton);
REGISTER_COMPONENT(ChestSpeedUpButton);
REGISTER_COMPONENT(BubbleUnlockButton);
REGISTER_COMPONENT(UnlockButton);
