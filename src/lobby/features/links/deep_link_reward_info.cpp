/*
 * Parses a reward link into decoded parameters, its expiry and the material for checking its
 * signature. FromUrl walks the raw query and keeps the undecoded text before the signature, since
 * that text is what gets signed. The constructor judges the date once against the time it is
 * given, so an object held for long does not expire later. Id and Reward answer without looking at
 * the signature, so callers check IsSignedWith before they act on them.
 */
#include "lobby/features/links/deep_link_reward_info.h"

#include <algorithm>
#include <charconv>

#include "base/exception.h"
#include "base/strings.h"
#include "framework/log/log.h"
#include "platform/crypto.h"
#include "platform/encoding.h"

namespace {

constexpr std::string_view Prefix = "vorabell://reward";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes query encoding: '+' becomes a space and "%41" becomes 'A'. A '%' without two hex digits
// after it stays as it is, so bad input never fails here.
std::string Decode(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::optional<DeepLinkRewardInfo> DeepLinkRewardInfo::FromUrl(std::string_view url, DateTime now) {
  // The scheme matches in upper or lower case. A shorter text fails here, which keeps the substr
  // below within range.
  if (!Strings::ToLower(std::string(url.substr(0, Prefix.size()))).starts_with(Prefix)) return std::nullopt;
  std::string_view rest = url.substr(Prefix.size());
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() != '?') return std::nullopt;
  if (!rest.empty()) rest.remove_prefix(1);
  if (url.size() > MaxLinkBytes) {
    // Nothing of it is read: what it says cannot be trusted, and it is not kept.
    DeepLinkRewardInfo info({}, now);
    // An object comes back instead of none, so the caller can report the link as refused rather
    // than ignore it. The flag makes IsSignedWith false for every key.
    info._tooLong = true;
    return info;
  }
  Parameters parameters;
  std::string signedQuery;
  std::string signature;
  size_t start = 0;
  for (const std::string_view pair : Strings::SplitViews(rest, '&')) {
    // Offset of this pair in the raw query, moved on for empty pairs too. In
    // "id=a&diamond=50&sig=x" the signature starts at 16, so the signed text is the first 15
    // characters, "id=a&diamond=50", without the '&'.
    const size_t at = start;
    start += pair.size() + 1;
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    std::string name = Decode(pair.substr(0, equals));
    std::string value = equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
    if (name == SignatureName) {
      // Only a signature at the end counts: what follows it would be unsigned.
      signedQuery = std::string(rest.substr(0, at == 0 ? 0 : at - 1));
      signature = std::move(value);
      continue;
    }
    if (!signature.empty()) signature.clear();
    parameters.emplace_back(std::move(name), std::move(value));
  }
  DeepLinkRewardInfo info(std::move(parameters), now);
  info._signedQuery = std::move(signedQuery);
  info._signature = std::move(signature);
  return info;
}

std::string DeepLinkRewardInfo::Sign(std::string_view query, std::string_view key) {
  return Strings::ToLower(Hex::Encode(Crypto::HmacSha256(key, query)));
}

DeepLinkRewardInfo::DeepLinkRewardInfo(Parameters parameters, DateTime now) : _parameters(std::move(parameters)) {
  // Valid through the whole named day; a date that cannot be read is logged and sets no end.
  if (const std::string expired = Get("expired"); !expired.empty()) {
    const std::optional<DateTime> day = DateTime::TryParseExact(expired, "yyyy-MM-dd");
    if (!day) Log::TraceErrorFormat(LogTag::Common, "A reward link's date '{0}' cannot be read", expired);
    // With 2027-12-31 the limit is midnight at the start of 2028-01-01; the link expires only
    // after that instant.
    _expired = day && day->AddDays(1) < now;
  }
}

// The first of several parameters with the same name wins.
std::string DeepLinkRewardInfo::Get(std::string_view name) const {
  const auto found = std::ranges::find(_parameters, name, &Parameters::value_type::first);
  return found != _parameters.end() ? found->second : std::string();
}

std::optional<std::pair<Currencies, int>> DeepLinkRewardInfo::Reward() const {
  // Names that are no currency are passed over, and the first that is one decides:
  // "diamond=50&coin=10" gives 50 diamonds and the coins are not read.
  for (const auto& [name, value] : _parameters) {
    if (name.empty()) continue;
    const std::optional<Currencies> currency = ParseEnum<Currencies>(name, true);
    if (!currency) continue;
    int amount = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    // from_chars stops quietly at the first character that is no digit, so "50x" would pass as 50
    // without the check of the end. A minus sign does parse; DeepLinkRewardController::Gift turns
    // such amounts down.
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
      throw FormatException("A reward link's amount '" + value + "' is not a whole number");
    return std::pair{*currency, amount};
  }
  return std::nullopt;
}

bool DeepLinkRewardInfo::IsSignedWith(std::string_view key) const {
  // An empty key refuses every link, so a missing key setting pays nothing out.
  return !_tooLong && !key.empty() && !_signature.empty() && Crypto::SecretsEqual(_signature, Sign(_signedQuery, key));
}
