#include "lobby/features/links/deep_link_reward_info.h"

#include <algorithm>
#include <charconv>

#include "base/strings.h"
#include "framework/log/log.h"

namespace {

constexpr std::string_view Prefix = "vorabell://reward";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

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
  if (!Strings::ToLower(std::string(url)).starts_with(Prefix)) return std::nullopt;
  std::string_view rest = url.substr(Prefix.size());
  if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
  if (!rest.empty() && rest.front() != '?') return std::nullopt;
  if (!rest.empty()) rest.remove_prefix(1);
  Parameters parameters;
  for (const std::string_view pair : Strings::SplitViews(rest, '&')) {
    if (pair.empty()) continue;
    const size_t equals = pair.find('=');
    parameters.emplace_back(Decode(pair.substr(0, equals)),
                            equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1)));
  }
  return DeepLinkRewardInfo(std::move(parameters), now);
}

DeepLinkRewardInfo::DeepLinkRewardInfo(Parameters parameters, DateTime now) : _parameters(std::move(parameters)) {
  // Valid through the whole named day. A date that cannot be read makes no promise of validity, so it counts as
  // past rather than as never ending.
  if (const std::string expired = Get("expired"); !expired.empty()) {
    const std::optional<DateTime> day = DateTime::TryParseExact(expired, "yyyy-MM-dd");
    if (!day) Log::TraceErrorFormat(LogTag::Common, "A reward link's date '{0}' cannot be read", expired);
    _expired = !day || day->AddDays(1) < now;
  }
  _reward = ConvertToReward();
}

std::string DeepLinkRewardInfo::Get(std::string_view name) const {
  const auto found = std::ranges::find(_parameters, name, &Parameters::value_type::first);
  return found != _parameters.end() ? found->second : std::string();
}

std::optional<std::pair<Currencies, int>> DeepLinkRewardInfo::ConvertToReward() const {
  for (const auto& [name, value] : _parameters) {
    if (name.empty()) continue;
    const std::optional<Currencies> currency = ParseEnum<Currencies>(name, true);
    if (!currency || *currency == Currencies::None) continue;
    // The first currency decides; one a link may not carry, or a bad amount, grants nothing at all.
    const auto allowed = std::ranges::find(Allowed, *currency, &std::pair<Currencies, int>::first);
    int amount = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), amount);
    if (allowed == std::end(Allowed) || error != std::errc() || end != value.data() + value.size() || amount <= 0 ||
        amount > allowed->second)
      return std::nullopt;
    return std::pair{*currency, amount};
  }
  return std::nullopt;
}
