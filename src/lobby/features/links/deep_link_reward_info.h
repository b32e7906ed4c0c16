#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "lobby/data/currencies.h"

/// A reward link (vorabell://reward?id=...&diamond=50&expired=2027-12-31) as its parameters: which link it is,
/// whether it is still valid, and what it grants. Only a few currencies, in bounded amounts, may come this way.
class DeepLinkRewardInfo {
 public:
  /// Parameters in their order; names and values already decoded.
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  /// What a link may grant of each currency at most.
  static constexpr std::pair<Currencies, int> Allowed[] = {
      {Currencies::Coin, 10000}, {Currencies::Diamond, 500}, {Currencies::Energy, 500}};

  /// None for a text that is not one of our reward links.
  static std::optional<DeepLinkRewardInfo> FromUrl(std::string_view url, DateTime now);
  DeepLinkRewardInfo(Parameters parameters, DateTime now);

  /// Empty when the link names none.
  std::string Id() const { return Get("id"); }
  std::string Get(std::string_view name) const;
  bool IsExpired() const { return _expired; }
  /// The first currency the link names, when it is one a link may carry and its amount is whole, positive and
  /// within the cap; none otherwise.
  std::optional<std::pair<Currencies, int>> Reward() const { return _reward; }

 private:
  std::optional<std::pair<Currencies, int>> ConvertToReward() const;

  Parameters _parameters;
  bool _expired = false;
  std::optional<std::pair<Currencies, int>> _reward;
};
