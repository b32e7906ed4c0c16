/*
 * Runs timed offers that share one cooldown, in two layers. UpdateOffers moves the stored states:
 * a run starts, finishes by time or purchase, and is cleared for another once the cooldown is
 * over. CheckOffers presents a started run as _curOffer, with its own timer and the Offer_Start
 * and Offer_End events. Update calls CheckOffers first, so a run begun in UpdateOffers is
 * presented on a later update. Starting or presenting a run needs the server's time and a current
 * segment.
 */
#include "cooking/state/economy/controller_offer.h"

#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_offer_segments.h"
#include "cooking/state/economy/controller_purchases.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Offer);

namespace {

bool ServerTimeKnown() { return Controller_Time::Instance() && Controller_Time::Instance()->IsAvailable(); }

// Call only after ServerTimeKnown has returned true, since the controller is used here without a
// check.
DateTime Now() { return Controller_Time::Instance()->InterpolatedTime(); }

const OfferSegmentsConfig::SegmentInfo* CurrentSegment() {
  const auto& segments = Controller_Offer_Segments::Instance();
  return segments ? segments->CurrentSegment() : nullptr;
}

const PurchasesConfig::PurchaseInfo* FindPurchase(std::string_view name) {
  const auto& purchases = Controller_Purchases::Instance();
  return purchases ? purchases->GetPurchaseByName(name, false) : nullptr;
}

bool InRun(const OfferState& state, const OffersConfig::OfferInfo& offer, DateTime now) {
  // The end is outside the run: one that starts at 10:00 and lasts two hours is over at exactly
  // 12:00.
  return state.StartTime <= now && now < state.StartTime + offer.Duration.Span;
}

}  // namespace

Controller_Offer::Controller_Offer(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Offer::OnPurchaseSuccess);
}

void Controller_Offer::Load(XmlNode node) {
  _currentOffer = node.GetAttrValue("offer_name", "");
  _offerCooldown = node.GetAttrValue("offer_cooldown", DateTime());
  _offers.Clear();
  for (const XmlNode offer : node.Children("offers")) {
    const std::string name = offer.GetAttrValue("name", "");
    if (!name.empty()) _offers[name].Load(offer);
  }
}

void Controller_Offer::Save(XmlNode node) {
  node.AddAttrValue("offer_name", _currentOffer);
  node.AddAttrValue("offer_cooldown", _offerCooldown);
  for (const auto& [name, state] : _offers) {
    const XmlNode offer = node.AddChild("offers");
    offer.AddAttrValue("name", name);
    state.Save(offer);
  }
}

void Controller_Offer::RequestSave() const {
  if (Owner) Owner->Save();
}

void Controller_Offer::ReloadCurrentConfig() {
  if (!Features::Offers()) return;
  _switchedOn = true;
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  const auto loaded =
      loader ? loader->GetLatest<OffersConfig>(Controller_Testing::GetReplacedConfigVariant<OffersConfig>()) : nullptr;
  if (!loaded) {
    // Without a config IsOffersAvailable turns false, and the next CheckOffers ends a presentation
    // that is still active.
    _config = nullptr;
    Log::TraceError(Tag_Cooking_Log::Offers, "Loading embedded config fail!");
    return;
  }
  // The starter pack runs on its own.
  auto copy = std::make_shared<OffersConfig>();
  // The loaded config is shared and constant, so the offers are filtered into a new one instead of
  // being erased from it.
  copy->Common = loaded->Common;
  for (const auto& [name, offer] : loaded->Offers) {
    if (name != StarterPack) copy->Offers[name] = offer;
  }
  _config = std::move(copy);
}

void Controller_Offer::Update() {
  // The feature may be switched on after the start. ReloadCurrentConfig sets _switchedOn before it
  // loads, so a failed load is not repeated on every update.
  if (!_switchedOn && Features::Offers()) ReloadCurrentConfig();
  CheckOffers();
  UpdateOffers();
}

// Queries

bool Controller_Offer::IsOffersAvailable() const {
  const auto& progress = Controller_Progress::Instance();
  return _config && Features::Offers() && progress &&
         progress->UnlockedMaxLevelId().GlobalIndex() >= UnlockLevelId().GlobalIndex();
}

LevelId Controller_Offer::UnlockLevelId() const { return _config ? _config->Common.UnlockLevel : LevelId::Empty(); }

std::optional<std::string> Controller_Offer::GetCurrentOffer() const {
  // _curOffer may outlast its run, as EndOffer leaves it set, so the stored state and the clock
  // decide whether it is still current.
  if (!_curOffer || !ServerTimeKnown()) return std::nullopt;
  const OfferState* state = FindState(_curOffer->Name);
  if (!state || !state->Started || state->Finished) return std::nullopt;
  const DateTime now = Now();
  if (!(state->StartTime < now && now < state->StartTime + _curOffer->Duration.Span)) return std::nullopt;
  return _curOffer->Name;
}

bool Controller_Offer::IsOffersActive() const { return IsOffersAvailable() && GetCurrentOffer().has_value(); }

TimeDelta Controller_Offer::EventTimer() const {
  if (!IsOffersActive()) return {};
  // The time left is never reported as negative; a timer that is already past its end gives zero.
  const TimeDelta left = _timer.NextTickDelta();
  return left.MsLong() > 0 ? left : TimeDelta();
}

std::optional<DateTime> Controller_Offer::EndTime() const {
  if (!IsOffersActive()) return std::nullopt;
  return _timer.StartTime + _timer.DeltaTime.Span;
}

const PurchasesConfig::PurchaseInfo* Controller_Offer::PurchaseInfo() const {
  return _curOffer ? FindPurchase(_curOffer->Purchase) : nullptr;
}

bool Controller_Offer::EverAppeared() const {
  const OfferState* state = _curOffer ? FindState(_curOffer->Name) : nullptr;
  return state && state->EverAppeared;
}

const OffersConfig::OfferInfo* Controller_Offer::FindOfferByName(std::string_view name) const {
  return _config ? _config->Offers.Find(std::string(name)) : nullptr;
}

bool Controller_Offer::IsSold(const OffersConfig::OfferInfo& offer) const {
  const auto* purchase = FindPurchase(offer.Purchase);
  return purchase && purchase->IsOfferBundlePack;
}

const OffersConfig::OfferInfo* Controller_Offer::FindOfferByProductId(const ProductId& id) const {
  if (!_config) return nullptr;
  for (const auto& [name, offer] : _config->Offers) {
    const auto* purchase = FindPurchase(offer.Purchase);
    // Other purchases may be named by an offer too, but only bundle packs count as its sale.
    if (purchase && purchase->IsOfferBundlePack && purchase->ProductId == id) return &offer;
  }
  return nullptr;
}

std::vector<std::string> Controller_Offer::GetAvailableOffers() const {
  std::vector<std::string> names;
  const auto* segment = CurrentSegment();
  if (!IsOffersAvailable() || !ServerTimeKnown() || !segment) return names;
  const DateTime now = Now();
  for (const auto& [name, offer] : _config->Offers) {
    if (!offer.IsAvailableForSegment(segment->Name)) continue;
    const OfferState* state = FindState(name);
    const DateTime start = state ? state->StartTime : DateTime();
    // Lists an offer during its run or once the shared cooldown is over. For a run from 10:00
    // lasting two hours with a delay of one, that means until 12:00 and again from 13:00.
    if (start <= now && (now <= start + offer.Duration.Span || now >= _offerCooldown)) names.push_back(name);
  }
  return names;
}

void Controller_Offer::ApplyStartWindowAppear() {
  if (!_curOffer) return;
  State(_curOffer->Name).EverAppeared = true;
  RequestSave();
}

// Presenting the current run

void Controller_Offer::CheckOffers() {
  if (!_config || _config->Offers.empty()) {
    if (_active) EndOffer();
    return;
  }
  if (!ServerTimeKnown() || !CurrentSegment()) return;
  if (_curOffer && IsOffersActive()) {
    // A clock moved back before the start ends the presentation.
    if (Now() < State(_curOffer->Name).StartTime) {
      EndOffer();
    } else {
      UpdateOfferTimer();
    }
    return;
  }
  FindOffer();
}

void Controller_Offer::FindOffer() {
  const DateTime now = Now();
  const std::string& segment = CurrentSegment()->Name;
  if (_currentOffer.empty()) {
    // Only a run that has begun is presented, so that its countdown starts at the run's own start.
    for (const auto& [name, offer] : _config->Offers) {
      // An offer whose purchase is missing or is no bundle pack is not presented, even if its run
      // has begun.
      if (!offer.IsAvailableForSegment(segment) || !IsSold(offer)) continue;
      const OfferState& state = State(name);
      if (state.Started && !state.Finished && InRun(state, offer, now) && StartOffer(&offer)) return;
    }
    return;
  }
  const auto* offer = FindOfferByName(_currentOffer);
  if (!offer || !IsSold(*offer)) return;
  const OfferState& state = State(offer->Name);
  // Forgetting the name of a run that is over lets UpdateOffers consider all the segment's offers
  // again. The finished state itself is reset there, after the cooldown.
  if (now >= state.StartTime + offer->Duration.Span) {
    _currentOffer.clear();
    RequestSave();
  } else if (state.StartTime <= now && state.Started && !state.Finished) {
    StartOffer(offer);
  }
  // A clock that moved back before the start, as it does for a moment when the server's time is taken again,
  // keeps the run for later rather than losing it.
}

bool Controller_Offer::StartOffer(const OffersConfig::OfferInfo* offer) {
  if (!offer || !Features::Offers()) return false;
  // Kept as a copy, so the presented offer stays valid when a reload replaces _config.
  _curOffer = *offer;
  // The countdown starts at the run's own start, not now: a two-hour run from 10:00 that is first
  // presented at 11:30 shows 30 minutes.
  _timer = OffTimer(State(offer->Name).StartTime, offer->Duration);
  _active = true;
  RequestSave();
  EventManager::Fire(Offer_Start{});
  return true;
}

void Controller_Offer::EndOffer() {
  _active = false;
  EventManager::Fire(Offer_End{});
}

void Controller_Offer::UpdateOfferTimer() {
  if (_timer.CheckAndRewind() > 0) EndOffer();
}

// The runs

void Controller_Offer::UpdateOffers() {
  const auto* segment = CurrentSegment();
  if (!IsOffersAvailable() || !segment) return;
  // While a run is remembered only that offer is updated, so no other one can start beside it.
  if (_currentOffer.empty()) {
    const auto config = _config;  // kept, should a listener refresh it
    for (const auto& [name, offer] : config->Offers) {
      // Once one offer has started, its new cooldown normally makes UpdateOffer refuse the others
      // in the same pass.
      if (offer.Segment == segment->Name) UpdateOffer(offer);
    }
  } else if (const auto* offer = FindOfferByName(_currentOffer)) {
    UpdateOffer(*offer);
  }
}

void Controller_Offer::UpdateOffer(const OffersConfig::OfferInfo& offer) {
  if (!ServerTimeKnown()) return;
  const DateTime now = Now();
  OfferState& state = State(offer.Name);
  if (state.Started && state.Finished) {
    // A finished run stays finished until the cooldown is over, including one that was bought
    // early, so buying does not bring the next offer forward.
    if (now < _offerCooldown) return;
    state.Started = false;
    state.Finished = false;
    state.StartTime = _offerCooldown;
    if (_currentOffer == offer.Name) _currentOffer.clear();
    EventManager::Fire(Offer_StateChanged{offer.Name, true});
    RequestSave();
    // The state is only cleared in this pass; a new run can begin on a later update.
    return;
  }
  if (state.Started) {
    // Zero periods means that the run is still going, so only the remaining time is sent.
    if (state.Timer.CheckAndRewind() == 0) {
      EventManager::Fire(Offer_TimerChange{offer.Name, state.Timer.NextTickDelta()});
      return;
    }
    state.Finished = true;
    EventManager::Fire(Offer_StateChanged{offer.Name, true});
    return;
  }
  if (state.Finished || now < _offerCooldown) return;
  state.Timer = OffTimer(now, offer.Duration);
  state.StartTime = now;
  state.Started = true;
  // The cooldown covers the run and the delay after it: a start at 10:00 with a duration of two
  // hours and a delay of one blocks new runs until 13:00. It is shared by all offers, not kept for
  // each.
  _offerCooldown = now + offer.Duration.Span + offer.Delay.Span;
  _currentOffer = offer.Name;
  EventManager::Fire(Offer_StateChanged{offer.Name, false});
}

void Controller_Offer::CompleteOffer(const std::string& name) {
  OfferState& state = State(name);
  // A purchase outside a run must not mark the offer finished, because UpdateOffer would then
  // neither start it nor reset it.
  if (!state.Started) return;
  state.Finished = true;
  RequestSave();
  EventManager::Fire(Offer_StateChanged{name, true});
}

void Controller_Offer::OnPurchaseSuccess(const Purchase_Success& e) {
  // The event comes for other purchases too; those match no offer and are ignored here.
  if (const auto* offer = FindOfferByProductId(e.ProductId)) CompleteOffer(offer->Name);
}
