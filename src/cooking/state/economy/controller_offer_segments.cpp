#include "cooking/state/economy/controller_offer_segments.h"

#include "backend/braincloud/braincloud_records.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/segment_attributes.h"
#include "events/backend_events.h"
#include "events/purchase_events.h"
#include "framework/config/configs_loader.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Offer_Segments);

Controller_Offer_Segments::Controller_Offer_Segments(Ref<IGameState> owner) : Controller_State(std::move(owner)) {
  Listen(&Controller_Offer_Segments::OnPurchaseSuccess);
}

void Controller_Offer_Segments::Update() {
  // The lobby meets offers before any kitchen has refreshed the configurations, so the first pass that knows the
  // server's time (and so the player's age) counts as the first refresh.
  if (!_refreshed && Controller_Time::Instance() && Controller_Time::Instance()->IsAvailable()) TryRefreshConfig();
}

void Controller_Offer_Segments::TryRefreshConfig() {
  _refreshed = true;
  InitSegments();
  GetSegmentsInfo();
}

void Controller_Offer_Segments::InitSegments() {
  const auto& loader = Context_Cooking::Instance().ConfigsLoader;
  _config =
      loader
          ? loader->GetLatest<OfferSegmentsConfig>(Controller_Testing::GetReplacedConfigVariant<OfferSegmentsConfig>())
          : nullptr;
  if (!_config) Log::TraceError(Tag_Cooking_Log::Offers, "Loading embedded config fail!");
  if (!std::exchange(_listening, true)) Listen(&Controller_Offer_Segments::OnLogin);
}

void Controller_Offer_Segments::GetSegmentsInfo() {
  // Without a configuration no segment can be chosen; the new players' list, once built, stays.
  if (!_config) {
    _current.reset();
    return;
  }
  _current = GetCurrentSegment();
  if (!_rookieAttributes) RookieSegmentSetup();
}

std::optional<OfferSegmentsConfig::SegmentInfo> Controller_Offer_Segments::GetCurrentSegment() const {
  // Segments run from the most general to the most specific, so the last that matches wins. The new players have
  // their own pack and are never an offer's segment.
  for (size_t i = _config->Segments.size(); i-- > 0;) {
    const auto& segment = _config->Segments[i];
    if (segment.Name == NewPlayers) continue;
    if (SegmentAttributes::IsValidAttributes(segment.SegmentAttributes, _countryCode)) return segment;
  }
  return std::nullopt;
}

void Controller_Offer_Segments::RookieSegmentSetup() {
  const auto rookie = std::ranges::find(_config->Segments, NewPlayers, &OfferSegmentsConfig::SegmentInfo::Name);
  if (rookie == _config->Segments.end()) {
    Log::TraceError(Tag_Cooking_Log::Offers, "Rookie Segmentinfo is null!");
    return;
  }
  // Built once a run: later refreshes and country codes leave it as it was.
  _rookieAttributes = rookie->SegmentAttributes;
  _rookieCountryCode = _countryCode;
}

bool Controller_Offer_Segments::RookieSegmentIsValidAttributes() const {
  return _rookieAttributes && SegmentAttributes::IsValidAttributes(*_rookieAttributes, _rookieCountryCode);
}

void Controller_Offer_Segments::OnLogin(const BrainCloudLoginSuccess& e) {
  if (e.UserInfo) _countryCode = e.UserInfo->countryCode;
  GetSegmentsInfo();
}

void Controller_Offer_Segments::OnPurchaseSuccess(const Purchase_Success&) { GetSegmentsInfo(); }
