#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cooking/state/config/segment_configs.h"
#include "cooking/state/core/controller_state.h"

struct BrainCloudLoginSuccess;
struct Purchase_Success;

/// Places the player in one offer segment, and tells whether the player is new enough for the starter pack. Nothing
/// is saved: the segment is worked out again from the configuration and the player's metrics.
class Controller_Offer_Segments final : public Controller_State<Controller_Offer_Segments> {
 public:
  static constexpr const char* NewPlayers = "NewPlayers";

  explicit Controller_Offer_Segments(Ref<IGameState> owner);

  void TryRefreshConfig() override;
  void Update() override;

  /// The segment chosen at the last refresh, login or purchase; none before the first refresh.
  const OfferSegmentsConfig::SegmentInfo* CurrentSegment() const { return _current ? &*_current : nullptr; }
  /// The player matches "NewPlayers" now; its conditions were fixed when first found.
  bool RookieSegmentIsValidAttributes() const;

  void GetSegmentsInfo();

 private:
  void InitSegments();
  std::optional<OfferSegmentsConfig::SegmentInfo> GetCurrentSegment() const;
  void RookieSegmentSetup();
  void OnLogin(const BrainCloudLoginSuccess& e);
  void OnPurchaseSuccess(const Purchase_Success& e);

  std::shared_ptr<const OfferSegmentsConfig> _config;
  /// Copies, since a refresh may replace the configuration.
  std::optional<OfferSegmentsConfig::SegmentInfo> _current;
  std::optional<OfferSegmentsConfig::SegmentAttributes> _rookieAttributes;
  std::string _rookieCountryCode;
  std::string _countryCode;
  bool _listening = false;
  bool _refreshed = false;
};
