#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/config/scheduled_event.h"
#include "framework/config/config.h"

/// The personal offers, each a purchase shown to one segment for a while.
struct OffersConfig final : IConfig {
  /// The variants of the offer's window and icon.
  struct OfferLayout {
    std::string Content = "Default";
    std::string Icon = "Default";
    std::string TitleNode = "Default";
    std::string Description = "Default";

    void Describe(Fields& f);
  };

  struct OfferInfo {
    static constexpr int BuyCount = std::numeric_limits<int>::max();

    std::string Name;
    std::string Segment;
    std::string Purchase;
    TimeDelta Duration;
    /// From its end until the next offer may start.
    TimeDelta Delay = TimeDelta::FromHours(1);
    /// Percent.
    int DiscountSize = 0;
    std::optional<OfferLayout> Layout;

    bool IsAvailableForSegment(std::string_view segment) const { return Segment == segment; }
    void Describe(Fields& f);
  };

  CommonEventInfo Common;
  OrderedMap<std::string, OfferInfo> Offers;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
