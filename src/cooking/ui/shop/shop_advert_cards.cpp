/*
 * Drives the shop's cards that pay for a watched advert and the ones that open the offer wall. An
 * advert card draws its reward in Setup, shows it, pays that same reward once the advert is
 * completed and then draws the next. The kinds of card differ only in placement, text, flying
 * count and what they record, while the base class keeps the order of steps. The offer wall cards
 * hold no reward here: they open the wall and redraw themselves at Offerwall_Change.
 */
#include "cooking/ui/shop/shop_advert_cards.h"

#include <cmath>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/advert_rewards.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/ui/shop/shop_window.h"
#include "economy/adverts/ads_controller.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/advert_events.h"
#include "framework/events/event_manager.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Ad_Shop_Window_Currency_Item_Rewarded);
REGISTER_COMPONENT(Ad_Shop_Window_Spoons_Rewarded);
REGISTER_COMPONENT(Ad_Shop_Window_Chest_Ticket_Rewarded);
REGISTER_COMPONENT(Offerwall_Shop_Window_Currency_Item);
REGISTER_COMPONENT(Card_Offerwall_Spoons);

namespace {

constexpr std::string_view CountFormat = "x{0}";

// Chest tickets can be fractions, so they are added first and rounded up once: 0.5 + 0.75 + 1 =
// 2.25 gives 3, where rounding each would also change sums such as 0.5 + 0.5 from 1 to 2.
int TicketCount(const std::optional<RewardInfo>& reward) {
  if (!reward) return 0;
  float count = 0;
  for (const auto& [chest, tickets] : reward->ChestsTickets) count += tickets;
  return static_cast<int>(std::ceil(count));
}

}  // namespace

// Advert cards

void Ad_Shop_Window_Rewarded::Describe(Fields& f) {
  f("Animation", Animation);
  f("StartPosition", _startPosition).Required();
  f("Button", _button).Required();
  f("LoadingPanel", _loadingPanel);
  f("Count", _count);
}

void Ad_Shop_Window_Rewarded::Setup() {
  // The button is bound at the first Setup only; later calls just refresh the view.
  if (!std::exchange(_init, true)) {
    _button->OnClick.Clear();
    _button->OnClick.Add(this, [this] { ShowVideo(); });
  }
  // Drawn once and kept until watched: showing the tab again must not draw a better amount.
  if (!_reward) _reward = AdvertRewards::GetReward(AdType());
  UpdateView();
}

// Hides the card when it has nothing to offer but never shows it again, so whoever wants it back
// must activate it before Setup.
void Ad_Shop_Window_Rewarded::UpdateView() {
  if (_count) _count->SetText(CountText());
  // Follows the flag, so a Setup during an advert does not take the loading panel away.
  if (_loadingPanel) _loadingPanel->SetActive(_watching);
  // A kind of advert with nothing to pay, such as tickets with no draws configured, is not offered.
  if (!_reward || !CheckAvailability()) GetObject().SetActive(false);
}

// Both tests are needed: the placement must be allowed and a reward advert must be ready to show.
bool Ad_Shop_Window_Rewarded::CheckAvailability() const {
  const auto& ads = Controller_Advertisement::Instance();
  return ads && ads->CheckPlacement(Placement()) && ads->CanShowRewardAd();
}

void Ad_Shop_Window_Rewarded::ShowVideo() {
  Sound::Play(AudioEvent::MenuClick);
  // A second press during an advert would start a second Watch and could pay the reward twice.
  if (_watching) return;
  Watch().Forget();
}

Task<> Ad_Shop_Window_Rewarded::Watch() {
  _watching = true;
  if (_loadingPanel) _loadingPanel->SetActive(true);
  const bool completed = co_await AdsController::AsyncShowRewardAd(AdType());
  // Cleared before OnEnd, whose UpdateView would otherwise show the loading panel again.
  _watching = false;
  OnEnd(completed);
}

void Ad_Shop_Window_Rewarded::OnEnd(bool completed) {
  if (_loadingPanel) _loadingPanel->SetActive(false);
  // An advert broken off pays nothing and keeps the drawn reward, so the next try is for the same
  // amount.
  if (!completed || !_reward) return;
  Controller_Progress::Instance()->ApplyReward(*_reward, 0, std::string(Source()));
  // Comes before UpdateView, so that the card's availability is tested with this view already
  // counted.
  Controller_Advertisement::Instance()->UpdateLimits(Placement());
  if (Animation) {
    std::vector<std::string> ticketKinds;
    for (const auto& [chest, tickets] : _reward->ChestsTickets) ticketKinds.push_back(EnumName(chest));
    Animation->Show(_startPosition, FlyType(), FlyCount(), ticketKinds);
  }
  // The animation and this call read the reward just paid through FlyCount, so the next one may be
  // drawn only after them.
  OnRewarded();
  _reward = AdvertRewards::GetReward(AdType());
  UpdateView();
  // The card may have hidden itself in UpdateView, and its tab then has to check whether it is now
  // empty.
  if (!GetObject().IsActiveSelf() && ParentTab) ParentTab->UpdateEmpty();
}

std::string_view Ad_Shop_Window_Currency_Item_Rewarded::Placement() const { return Controller_Advertisement::Coins; }

std::string Ad_Shop_Window_Currency_Item_Rewarded::CountText() const {
  return _reward ? ToText(_reward->Price.Gold) : std::string();
}

std::string_view Ad_Shop_Window_Spoons_Rewarded::Placement() const { return Controller_Advertisement::Spoons; }

int Ad_Shop_Window_Spoons_Rewarded::FlyCount() const { return _reward ? _reward->Price.Real : 0; }

std::string Ad_Shop_Window_Spoons_Rewarded::CountText() const {
  // Spoons and tickets are written as a multiple, 5 as "x5", while the gold card shows the bare
  // number.
  return _reward ? Format(CountFormat, _reward->Price.Real) : std::string();
}

void Ad_Shop_Window_Spoons_Rewarded::OnRewarded() {
  // FlyCount still gives the amount just paid, because OnEnd calls this before it draws a new
  // reward.
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->StoreSpoonCollect(FlyCount());
}

std::string_view Ad_Shop_Window_Chest_Ticket_Rewarded::Placement() const {
  return Controller_Advertisement::ChestTickets;
}

int Ad_Shop_Window_Chest_Ticket_Rewarded::FlyCount() const { return TicketCount(_reward); }

std::string Ad_Shop_Window_Chest_Ticket_Rewarded::CountText() const {
  return _reward ? Format(CountFormat, TicketCount(_reward)) : std::string();
}

// The offer wall

void Offerwall_Shop_Window_Currency_Item::Describe(Fields& f) {
  f("Animation", _animation);
  f("StartPosition", _startPosition);
  f("Button", _button).Required();
  f("Anim_Loading", _animLoading);
}

void Offerwall_Shop_Window_Currency_Item::Setup() {
  _button->OnClick.Clear();
  _button->OnClick.Add(this, [this] { ShowOfferwall(); });
  UpdateView();
}

void Offerwall_Shop_Window_Currency_Item::UpdateView() {
  // Works one way: the card goes when the placement is closed, and nothing here brings it back.
  if (!CheckAvailability()) GetObject().SetActive(false);
}

bool Offerwall_Shop_Window_Currency_Item::CheckAvailability() const {
  const auto& ads = Controller_Advertisement::Instance();
  return ads && ads->CheckPlacement(OfferwallName);
}

void Offerwall_Shop_Window_Currency_Item::ShowOfferwall() {
  if (const auto& ads = Controller_Advertisement::Instance()) ads->ShowOfferwall();
}

void Offerwall_Shop_Window_Currency_Item::OnEnable() {
  EventManager::Subscribe(this, &Offerwall_Shop_Window_Currency_Item::OnOfferwallChanged);
}

void Offerwall_Shop_Window_Currency_Item::OnDisable() {
  EventManager::Unsubscribe(this, &Offerwall_Shop_Window_Currency_Item::OnOfferwallChanged);
}

void Offerwall_Shop_Window_Currency_Item::OnOfferwallChanged(const Offerwall_Change& e) {
  UpdateView();
  if (_animLoading) _animLoading->SetActive(e.Show);
}

// The spoons window's offer wall

void Card_Offerwall_Spoons::Describe(Fields& f) {
  f("MainOfferObjects", _mainOfferObjects);
  f("OfferwallObjects", _offerwallObjects);
  f("Anim_Loading", _animLoading);
  f("Button", _button);
}

// The defs must switch the offer wall on and the adverts must be able to show it for this window;
// either one alone is not enough.
bool Card_Offerwall_Spoons::CanActivateOfferwall() {
  const auto& features = Controller_Defs::Instance()->Defs().Features;
  const auto& ads = Controller_Advertisement::Instance();
  return features && features->OfferwallReward && ads &&
         ads->CanShowOfferwall(Controller_Advertisement::OfferwallWindow_Buy_Spoons);
}

// Swaps two groups of objects, so the main offer and the offer wall are never both switched on by
// it. It can be called again at any time, as the button is cleared before it is bound.
void Card_Offerwall_Spoons::Setup(bool active) {
  if (_button) {
    _button->OnClick.Clear();
    _button->OnClick.Add(this, [this] { OnClick(); });
  }
  for (const Ref<SceneObject>& main : _mainOfferObjects) {
    if (main) main->SetActive(!active);
  }
  for (const Ref<SceneObject>& wall : _offerwallObjects) {
    if (wall) wall->SetActive(active);
  }
}

void Card_Offerwall_Spoons::OnClick() {
  if (const auto& ads = Controller_Advertisement::Instance()) ads->ShowOfferwall();
}

void Card_Offerwall_Spoons::OnEnable() { EventManager::Subscribe(this, &Card_Offerwall_Spoons::OnOfferwallChanged); }

void Card_Offerwall_Spoons::OnDisable() { EventManager::Unsubscribe(this, &Card_Offerwall_Spoons::OnOfferwallChanged); }

void Card_Offerwall_Spoons::OnOfferwallChanged(const Offerwall_Change& e) {
  // Availability is tested anew at each change, so the card can turn to the offer wall and back
  // while it is open.
  Setup(CanActivateOfferwall());
  if (_animLoading) _animLoading->SetActive(e.Show);
}
