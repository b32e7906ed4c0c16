/*
 * Decides which advert placements a player may use and opens the offer wall. A config refresh
 * loads the segment list and a login supplies the country; both then pick the player's segment
 * again, and placement checks read that segment's list. Daily counts per placement are kept by
 * name and saved with the state. The offer wall reports back through a callback, which orders the
 * reward from the store and leaves a flag for whoever handles the purchase that arrives.
 */
#include "cooking/state/economy/controller_advertisement.h"

#include <algorithm>

#include "backend/braincloud/braincloud_records.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/economy/segment_attributes.h"
#include "economy/adverts/ads_controller.h"
#include "events/advert_events.h"
#include "events/backend_events.h"
#include "events/level_events.h"
#include "events/scene_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "platform/advert_kit.h"
#include "platform/store_kit.h"

REGISTER_STATE_CONTROLLER(Controller_Advertisement);

void Controller_Advertisement::Init() { Listen(&Controller_Advertisement::OnIronSourceInitialize); }

void Controller_Advertisement::Reset() {
  EventManager::Unsubscribe(this, &Controller_Advertisement::OnIronSourceInitialize);
  Controller_State::Reset();
}

void Controller_Advertisement::Load(XmlNode node) {
  _limits.Clear();
  for (const XmlNode limit : node.Children("limit")) {
    _limits[limit.GetAttrValue("name", "")] = {limit.GetAttrValue("day", 0), limit.GetAttrValue("count", 0)};
  }
}

void Controller_Advertisement::Save(XmlNode node) {
  for (const auto& [name, limit] : _limits) {
    const XmlNode child = node.AddChild("limit");
    child.AddAttrValue("name", name);
    child.AddAttrValue("day", limit.Day);
    child.AddAttrValue("count", limit.Count);
  }
}

void Controller_Advertisement::TryRefreshConfig() {
  // The config has to come first, since the segment is an index into its list.
  InitSegments();
  _curSegment = GetCurSegment();
}

void Controller_Advertisement::InitSegments() {
  ConfigsLoader& loader = *Context_Cooking::Instance().ConfigsLoader;
  _config =
      loader.GetLatest<PlayerSegmentsConfig>(Controller_Testing::GetReplacedConfigVariant<PlayerSegmentsConfig>());
  if (!_config) Log::TraceError(Tag_Cooking_Log::Sales, "Loading embedded config fail!");
  // Configs can be refreshed many times in one run; the flag keeps a second refresh from adding
  // the same listeners again.
  if (std::exchange(_listening, true)) return;
  Listen(&Controller_Advertisement::OnLogin);
  Listen(&Controller_Advertisement::OnGoToMap);
  Listen(&Controller_Advertisement::OnInstantReplay);
}

void Controller_Advertisement::TryShowEndOfLevelInterstitial() {
  if (CanShowInterstitial(InterstitialEoL)) PlayInterstitialAd(InterstitialEoL, {});
}

void Controller_Advertisement::OnLogin(const BrainCloudLoginSuccess& e) {
  // A login without user info keeps the country known before. The segment is measured again in
  // either case, as its attributes may depend on the country.
  if (e.UserInfo) _countryCode = e.UserInfo->countryCode;
  _curSegment = GetCurSegment();
}

std::optional<size_t> Controller_Advertisement::GetCurSegment() const {
  if (!_config) return std::nullopt;
  // Of the segments that match, the last counts.
  for (size_t i = _config->Segments.size(); i-- > 0;) {
    // The loop's test has already lowered i, so it runs from size - 1 down to 0 and an empty list
    // is never indexed. If segments 0 and 2 of three match, 2 is returned.
    if (SegmentAttributes::IsValidAttributes(_config->Segments[i].SegmentAttributes, _countryCode)) return i;
  }
  return std::nullopt;
}

const PlayerSegmentsConfig::SegmentInfo* Controller_Advertisement::GetCurSegmentInfo() const {
  // The range check covers an index measured against an earlier, longer list. The pointer leads
  // into the current config, so it should not be kept across a refresh.
  return _config && _curSegment && *_curSegment < _config->Segments.size() ? &_config->Segments[*_curSegment] : nullptr;
}

bool Controller_Advertisement::CanShowRewardAd() const { return AdsController::IsLoadedReward(); }

bool Controller_Advertisement::CanShowOfferwall(std::string_view placement) const {
  return Controller_Download::Instance()->IsConnected() && CheckPlacement(placement);
}

void Controller_Advertisement::ShowOfferwall() {
  // A second call while the wall is open does nothing; the callback below clears the flag.
  if (std::exchange(_isOfferwallOpen, true)) return;
  EventManager::Fire(Offerwall_Change{.Show = true});
  AdvertKit::Current().ShowOfferwall([](bool completed) {
    // The wall closes at some later time, so the controller is looked up again instead of
    // captured, and may be gone by then.
    const auto& self = Instance();
    if (!self) return;
    // Cleared before the early returns below, so that a wall closed without a completed offer can
    // be opened again.
    self->_isOfferwallOpen = false;
    EventManager::Fire(Offerwall_Change{.Show = false});
    const auto& purchases = Controller_Purchases::Instance();
    if (!completed || !purchases) return;
    const auto all = purchases->GetPurchases();
    const auto reward = std::ranges::find_if(all, [](const auto& p) { return p.IsForPlayPoints && !p.IsDisabled; });
    if (reward == all.end()) return;
    // Set first: a store without verification delivers before it returns.
    self->_offerwallRewardExpected = true;
    // If the store refuses, no purchase will follow, and a flag left set would mark the next
    // ordinary purchase as an offer's reward.
    if (!StoreKit::Current().DeliverOfferReward(reward->ProductId.Id)) self->_offerwallRewardExpected = false;
  });
}

bool Controller_Advertisement::CheckPlacement(std::string_view placement) const {
  const auto info = TryGetPlacementInfo(placement);
  return info && CheckLimit(placement, info->Limit);
}

std::optional<PlayerSegmentsConfig::PlacingInfo> Controller_Advertisement::TryGetPlacementInfo(
    std::string_view placement) const {
  const auto* segment = GetCurSegmentInfo();
  if (!segment) return std::nullopt;
  for (const auto& placing : segment->SegmentPlacings.Placings) {
    // The first placing with the name wins. It is returned as a copy, which stays valid when the
    // config is replaced.
    if (placing.Name == placement) return placing;
  }
  return std::nullopt;
}

int Controller_Advertisement::Today() const { return Controller_Time::Instance()->TimeZoneInterpolatedDay(); }

bool Controller_Advertisement::CheckLimit(std::string_view placement, int limit) const {
  // Unlimited placements pass even without a known time; limited ones are refused then, because
  // the day cannot be told.
  if (limit < 0) return true;
  if (!Controller_Time::Instance()->IsAvailable()) return false;
  const Limit* saved = _limits.Find(std::string(placement));
  // A count from another day no longer matters, so any limit except 0 has room. With a limit of 3,
  // a count of 2 from today still passes and a count of 3 does not.
  if (!saved || saved->Day != Today()) return limit != 0;
  return saved->Count < limit;
}

void Controller_Advertisement::UpdateLimits(std::string_view placement) {
  Limit& limit = _limits[std::string(placement)];
  const int today = Today();
  // A count of 2 saved for day 10 becomes 3 on day 10 but 1 on day 11. A placement seen for the
  // first time starts from zeros and gets 1 on any day. The day is written after the comparison
  // that needs its old value.
  limit.Count = limit.Day == today ? limit.Count + 1 : 1;
  limit.Day = today;
}

void Controller_Advertisement::PlayVideoAd(std::string_view placement, Action<bool>) {
  Controller_Pause::Instance()->PauseBy(this);
  _attempts.emplace_back(placement);
}

void Controller_Advertisement::PlayInterstitialAd(std::string_view placement, Action<bool>) {
  _attempts.emplace_back(placement);
}
