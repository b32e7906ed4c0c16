/*
 * Runs the starter pack through one saved cycle: not started, started, finished. `Update` drives
 * it: it reads the configuration if the feature came on late, then, once server time is known,
 * either starts the pack for a new player or ticks the running one. The end comes from the timer
 * or from the purchase event, whichever is first, and both set the same `Finished` flag. The saved
 * run is `_state`, the configured entry is `_offer`, and views hear of changes through the fired
 * events.
 */
#include "cooking/state/economy/controller_rookie.h"

#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_offer.h"
#include "cooking/state/economy/controller_offer_segments.h"
#include "cooking/state/economy/controller_purchases.h"
#include "events/offer_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Rookie);

namespace {

bool ServerTimeKnown() { return Controller_Time::Instance() && Controller_Time::Instance()->IsAvailable(); }

bool IsNewPlayer() {
  const auto& segments = Controller_Offer_Segments::Instance();
  return segments && segments->RookieSegmentIsValidAttributes();
}

}  // namespace

Controller_Rookie::Controller_Rookie(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Rookie::OnPurchaseSuccess);
}

void Controller_Rookie::Load(XmlNode node) {
  // `OfferState::Load` falls back to the values already held, so without this reset an earlier run
  // would show through wherever the save lacks an attribute.
  _state = {};
  if (const XmlNode saved = node.SelectFirstNode("rookieState")) _state.Load(saved);
}

void Controller_Rookie::Save(XmlNode node) { _state.Save(node.AddChild("rookieState")); }

void Controller_Rookie::ReloadRookieConfig() {
  if (!Features::Offers()) return;
  // Set before the load is tried, so a failed load is not repeated on each `Update`; the next try
  // comes with `PostLoad` or `TryRefreshConfig`.
  _switchedOn = true;
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  const auto config =
      loader ? loader->GetLatest<OffersConfig>(Controller_Testing::GetReplacedConfigVariant<OffersConfig>()) : nullptr;
  if (!config) {
    Log::TraceError(Tag_Cooking_Log::Offers, "Loading embedded config fail!");
    return;
  }
  const auto* offer = config->Offers.Find(Controller_Offer::StarterPack);
  // Copied, since `config` is local to this call. A configuration without the entry clears the
  // offer.
  _offer = offer ? std::optional(*offer) : std::nullopt;
  if (!_offer) Log::TraceError(Tag_Cooking_Log::Offers, "Loading StarterPack config fail!");
}

void Controller_Rookie::Update() {
  if (!_switchedOn && Features::Offers()) ReloadRookieConfig();
  if (!ServerTimeKnown()) return;
  // A running pack is ticked without asking for `_offer` or for a new player, so it still runs out
  // after the player stops counting as new.
  if (_state.Started && !_state.Finished) {
    UpdateRookieOffer();
  } else if (!_state.Started && _offer && IsNewPlayer()) {
    StartRookieOffer();
  }
}

bool Controller_Rookie::IsAvailable() const { return _offer && IsNewPlayer(); }

bool Controller_Rookie::IsAvailableRookie() const { return IsAvailable() && _state.Started && !_state.Finished; }

const PurchasesConfig::PurchaseInfo* Controller_Rookie::PurchaseInfo() const {
  const auto& purchases = Controller_Purchases::Instance();
  return _offer && purchases ? purchases->GetPurchaseByName(_offer->Purchase, false) : nullptr;
}

std::optional<DateTime> Controller_Rookie::EndTime() const {
  if (!IsAvailableRookie()) return std::nullopt;
  return _state.Timer.StartTime + _state.Timer.DeltaTime.Span;
}

void Controller_Rookie::StartRookieOffer() {
  if (!Features::Offers()) return;
  const DateTime now = Controller_Time::Instance()->InterpolatedTime();
  _state = {};
  _state.StartTime = now;
  // `_offer` is read unchecked: `Update` has tested it before calling.
  _state.Timer = OffTimer(now, _offer->Duration);
  _state.Started = true;
  EventManager::Fire(RookieChanged{false});
}

void Controller_Rookie::UpdateRookieOffer() {
  // Zero means that the time is not up yet. The event's flag is true only for this end by time;
  // the start and the purchase send false.
  if (_state.Timer.CheckAndRewind() == 0) {
    EventManager::Fire(RookieTimeChanged{_state.Timer.NextTickDelta()});
    return;
  }
  _state.Finished = true;
  EventManager::Fire(RookieChanged{true});
}

void Controller_Rookie::OnPurchaseSuccess(const Purchase_Success& e) {
  if (!_offer) return;
  const auto* purchase = PurchaseInfo();
  if (!purchase) {
    Log::TraceError(Tag_Cooking_Log::Offers, "Find StarterPack PurchaseInfo fail!");
    return;
  }
  // Once started, every purchase of the pack is told, also one after the offer ran out: the pack is the player's.
  if (purchase->ProductId != e.ProductId || !_state.Started) return;
  _state.Finished = true;
  if (Owner) Owner->Save();
  EventManager::Fire(RookieChanged{false});
}
