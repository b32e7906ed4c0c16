#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "economy/currencies.h"

/// A reward link (vorabell://reward?id=...&diamond=50&expired=2027-12-31&sig=...) as its parameters: which link it
/// is, whether it is still valid, what it grants, and whether the services signed it.
class DeepLinkRewardInfo {
 public:
  /// Parameters in their order; names and values already decoded.
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  /// Longer links and ids are refused before anything of them is kept: an id is saved in the profile for good.
  static constexpr size_t MaxLinkBytes = 1024;
  static constexpr size_t MaxIdBytes = 64;
  /// The last parameter of a signed link; its value is the signature of everything in the query before it.
  static constexpr std::string_view SignatureName = "sig";

  /// None for a text that is not one of our reward links.
  static std::optional<DeepLinkRewardInfo> FromUrl(std::string_view url, DateTime now);
  /// The query text that a link's signature covers, and the signature: lower-case hex of HMAC-SHA256.
  static std::string Sign(std::string_view query, std::string_view key);
  DeepLinkRewardInfo(Parameters parameters, DateTime now);

  /// Empty when the link names none.
  std::string Id() const { return Get("id"); }
  std::string Get(std::string_view name) const;
  bool IsExpired() const { return _expired; }
  /// The first currency the link names and its amount; none when it names no currency. Throws a FormatException
  /// when that amount is not a whole number.
  std::optional<std::pair<Currencies, int>> Reward() const;
  /// True when the link ends in a signature of the rest made with this key, and is short enough to be ours.
  bool IsSignedWith(std::string_view key) const;

 private:
  Parameters _parameters;
  bool _expired = false;
  std::string _signedQuery;
  std::string _signature;
  bool _tooLong = false;
};
