/*
 * Parses incoming links into a shared queue, then redeems the code in each queued link over HTTP
 * and reads the answer back. HandleDeepLink normalises and queues a link.
 * TryProcessRewardDeeplinks empties the queue once the connection and the time are available,
 * passing codes to Controller_Deep_Link, or straight to PromoCodeRequest while that controller
 * does not exist. Requests are signed and sent without waiting, so results arrive later through a
 * callback, where ReadRedemption turns the body into a reward or logs why there is none. The queue
 * and its busy flag live in one global object, which Reset clears.
 */
#include "cooking/state/links/deeplink_manager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/json.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/settings_cooking_api.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/state/social/controller_social.h"
#include "framework/context/service_settings.h"
#include "framework/log/debug.h"
#include "framework/xml/xml_node.h"
#include "ids/booster_name.h"
#include "ids/reward_info.h"
#include "platform/crypto.h"
#include "platform/encoding.h"
#include "platform/fetch.h"
#include "platform/http.h"

namespace {

// Kept in lower case, because HandleDeepLink compares them with the lower-cased link.
constexpr std::string_view Schemes[] = {"brenkvorabell", "vorabell"};

struct Queue {
  std::vector<DeeplinkManager::DeepLinkQueueItem> Items;
  // True only while TryProcessRewardDeeplinks is walking the queue; it keeps a nested call from
  // starting a second walk over the same items.
  bool RewardDeeplinksProcessed = false;
};

Queue& State() { return Global<Queue>(); }

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsLinkCharacter(char letter) { return std::isalnum(static_cast<unsigned char>(letter)) || letter == '/'; }

bool IsPromoCode(std::string_view code) {
  // The empty check is needed because all_of is true for an empty range.
  return !code.empty() && std::ranges::all_of(code, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

/// "scheme://host/path?query" as "host/path".
std::string HostAndPath(std::string_view link) {
  // Without "://" the part after the first colon is taken, so "vorabell:reward/ABC" gives
  // "reward/ABC". With no colon at all, npos + 1 wraps to 0 and the whole link stays.
  const size_t start = link.find("://");
  std::string_view rest = start == std::string_view::npos ? link.substr(link.find(':') + 1) : link.substr(start + 3);
  // A missing mark gives npos, the largest value, so min picks whichever mark comes first, and
  // substr keeps everything when there is neither.
  rest = rest.substr(0, std::min(rest.find('?'), rest.find('#')));
  return std::string(rest);
}

struct RedemptionError {
  std::string ErrorCode;
  std::string ErrorMessage;
};

// A reply that is not JSON, or is not an object, gives two empty strings, which HandlePromoError
// answers with Unknown.
RedemptionError ReadError(std::string_view reply) {
  try {
    const JsonValue json = ParseJson(reply);
    if (json.is_object()) return {json.value("errorCode", ""), json.value("errorMessage", "")};
  } catch (const JsonException&) {
  }
  return {};
}

constexpr float RequestTimeoutSeconds = 15;

// Both parameters are taken by value so that they live in the coroutine's frame: the caller has
// usually returned by the time the answer comes, and references would then dangle.
Task<> Send(HttpRequest request, Delegate<void(const HttpResponse&)> onDone) {
  const HttpResponse response = co_await Fetch(std::move(request));
  onDone(response);
}

// Empty stands for "nobody to redeem for"; both PromoCodeRequest and CanRequestPromoCode test for
// that.
std::string SocialUserId() {
  const auto& social = Controller_Social::Instance();
  return social && social->IsLoggedInAsUser() ? social->CurrentUser().RaveId : std::string();
}

}  // namespace

// A parse error leaves through the exception, which ReadRedemption catches. Valid JSON of another
// shape just leaves the reward empty. For example,
// {"Spoons":5,"Rewards":[{"type":"A","amount":2}]} gives 5 spoons and one entry, while a
// fractional spoons value is ignored and stays 0.
RedemptionRewardJson::RedemptionRewardJson(std::string_view reply) {
  const JsonValue json = ParseJson(reply);
  if (!json.is_object()) return;
  for (const auto& [name, value] : json.items()) {
    const std::string key = Strings::ToLower(name);
    if (key == "spoons" && value.is_number_integer()) SpoonsReward = value.get<int>();
    if (key == "rewards" && value.is_array()) {
      for (const JsonValue& entry : value) {
        if (entry.is_object() && entry.contains("type") && entry["type"].is_string()) {
          Rewards.push_back({entry["type"].get<std::string>(), entry.value("amount", 0)});
        }
      }
    }
  }
}

void RedemptionRewardJson::Load(XmlNode node) {
  SpoonsReward = node.GetAttrValue("spoons", 0);
  // Cleared first, so that loading into a used object replaces its entries instead of adding to
  // them.
  Rewards.clear();
  for (const XmlNode reward : node.Children("reward")) {
    Rewards.push_back({reward.GetAttrValue("type", ""), reward.GetAttrValue("amount", 0)});
  }
}

// The type is written as the text the service sent, so an entry that names no known booster
// survives saving and loading; only Reward leaves it out.
void RedemptionRewardJson::Save(XmlNode node) const {
  node.AddAttrValue("spoons", SpoonsReward);
  for (const RewardJson& reward : Rewards) {
    const XmlNode child = node.AddChild("reward");
    child.AddAttrValue("type", reward.Type);
    child.AddAttrValue("amount", reward.Amount);
  }
}

RewardInfo RedemptionRewardJson::Reward() const {
  RewardInfo reward{.Price = PriceInfo::FromReal(SpoonsReward)};
  for (const RewardJson& entry : Rewards) {
    if (const auto booster = ParseEnum<BoosterName>(entry.Type)) reward.Boosters.push_back({*booster, entry.Amount});
  }
  return reward;
}

bool DeeplinkManager::HandleDeepLink(std::string_view link) {
  if (link.empty()) return false;
  std::string text(link);
  const std::string lower = Strings::ToLower(text);
  if (std::ranges::any_of(Schemes, [&](std::string_view scheme) { return lower.starts_with(scheme); })) {
    // Cut from the original text and not from the lower-cased copy, so the code keeps its upper
    // and lower case.
    text = HostAndPath(text);
  }
  // The first segment must name a link event: "reward/ABC12" is checked as "reward". A text that
  // starts with a slash has an empty first segment and passes.
  const std::string first = text.substr(0, text.find('/'));
  if (!first.empty() && !ParseEnum<DeepLinkEvents>(first, true)) {
    Debug::LogError("TryParseDeepLinkEvents: " + first + " is no link event");
    return false;
  }
  // Everything from the first character that is neither letter, digit nor slash is dropped, so
  // "reward/ABC12&x=1" becomes "reward/ABC12". The search starts at the second character, and the
  // empty test keeps it from starting past the end.
  const auto cut = std::find_if(text.begin() + (text.empty() ? 0 : 1), text.end(),
                                [](char letter) { return !IsLinkCharacter(letter); });
  text.erase(cut, text.end());
  const auto& download = Controller_Download::Instance();
  if (download && !download->IsConnected()) return false;
  auto& items = State().Items;
  // Compared after the trimming, so two links that differ only in their query count as one while
  // the first still waits.
  if (std::ranges::none_of(items, [&](const DeepLinkQueueItem& item) { return item.Deeplink == text; })) {
    items.push_back({text, false});
  }
  // While the cooking side has deep links switched off, the link waits for them in the queue.
  const auto& links = Controller_Deep_Link::Instance();
  if (!links || links->IsDeepLinkingEnable()) TryProcessRewardDeeplinks();
  return true;
}

void DeeplinkManager::OnPayloadDeepLink(std::string_view payload) {
  constexpr std::string_view Key = "\"deepLink\":\"";
  const size_t start = payload.find(Key);
  if (start == std::string_view::npos) return;
  const std::string_view value = payload.substr(start + Key.size());
  // The payload is searched as text, not parsed. For promo\/CODE"} the last quote is at 11 and the
  // last escaped slash at 5, so the code starts at 7 and is 11 - 5 - 2 = 4 characters long.
  const size_t end = value.rfind('"');
  const size_t slash = value.substr(0, end).rfind("\\/");
  if (end == std::string_view::npos || slash == std::string_view::npos) return;
  std::string kind(value.substr(0, slash));
  std::erase(kind, '\\');
  if (kind == "promo") PromoCodeRequest(std::string(value.substr(slash + 2, end - slash - 2)), {});
}

void DeeplinkManager::HandledDeferredDeeplink(std::string_view) {
  // Asked only to learn whether links count now; the payload itself is ignored.
  if (const auto& links = Controller_Deep_Link::Instance()) static_cast<void>(links->IsDeepLinkingEnable());
}

void DeeplinkManager::TryProcessRewardDeeplinks() {
  Queue& queue = State();
  const auto& download = Controller_Download::Instance();
  const auto& time = Controller_Time::Instance();
  if ((download && !download->IsConnected()) || !time || !time->IsAvailable() || queue.RewardDeeplinksProcessed ||
      queue.Items.empty()) {
    return;
  }
  queue.RewardDeeplinksProcessed = true;
  try {
    // Walked by index, with the link copied out, so that the loop stays valid if a link is queued
    // while a code is being redeemed.
    for (size_t i = 0; i < queue.Items.size(); ++i) {
      const std::string link = queue.Items[i].Deeplink;
      // Marked before the redeeming, so a link whose handling throws is removed as well, while the
      // ones not yet reached stay queued for the next call.
      queue.Items[i].Used = true;
      const std::vector<std::string> segments = Strings::Split(link, '/');
      // A link without a code has nothing to redeem.
      if (segments.size() > 1 && !segments[1].empty()) {
        const std::string code = segments[1];
        if (const auto& links = Controller_Deep_Link::Instance()) {
          links->Redeem(code);
        } else {
          PromoCodeRequest(code, [code](const HttpResponse& response) { OnPromoCodeDone(response, code); });
        }
      }
    }
  } catch (...) {
    std::erase_if(queue.Items, [](const DeepLinkQueueItem& item) { return item.Used; });
    queue.RewardDeeplinksProcessed = false;
    throw;
  }
  std::erase_if(queue.Items, [](const DeepLinkQueueItem& item) { return item.Used; });
  queue.RewardDeeplinksProcessed = false;
}

int DeeplinkManager::DeeplinksInQueue() { return static_cast<int>(State().Items.size()); }

// This is the live queue, so the reference shows later changes, and iterators into it do not
// survive a link being added or removed.
const std::vector<DeeplinkManager::DeepLinkQueueItem>& DeeplinkManager::QueuedDeeplinks() { return State().Items; }

// The code goes into the address as one path segment: only letters and digits are accepted, so that no code can
// reach another path or carry a query.
bool DeeplinkManager::PromoCodeRequest(const std::string& promoCode, Delegate<void(const HttpResponse&)> onDone) {
  return PromoCodeRequest(promoCode, NewRequestId(), std::move(onDone));
}

std::string DeeplinkManager::NewRequestId() {
  std::string id = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
  // The 16 bytes make 32 digits. Inserting from the back keeps the earlier positions valid and
  // gives groups of 8, 4, 4, 4 and 12, 36 characters in all.
  for (const size_t position : {20, 16, 12, 8}) id.insert(position, "-");
  return id;
}

bool DeeplinkManager::CanRequestPromoCode(std::string_view promoCode) {
  return IsPromoCode(promoCode) && !SocialUserId().empty();
}

bool DeeplinkManager::PromoCodeRequest(const std::string& promoCode, const std::string& requestId,
                                       Delegate<void(const HttpResponse&)> onDone) {
  if (!IsPromoCode(promoCode)) {
    Debug::LogWarning("A promo code of other characters than letters and digits is refused: " + promoCode);
    return false;
  }
  const std::string user = SocialUserId();
  if (user.empty()) return false;
  const std::string url =
      Format(Init_Api_Settings::CreateApiSettings().PromoCodeApiGetFmt(), "", promoCode, UrlText::Escape(user));
  const auto& time = Controller_Time::Instance();
  const std::string timestamp =
      std::to_string((time ? time->InterpolatedTime() : Clock::UtcNow()).ToUnixMilliseconds());
  const std::string secret = ServiceSettings::Current().GetString("promo_code_secret");
  HttpRequest request{.Method = HttpMethod::Get, .Url = url, .TimeoutSeconds = RequestTimeoutSeconds};
  request.Headers.emplace_back("X-REQUEST-ID", requestId);
  request.Headers.emplace_back("X-REQUEST-TS", timestamp);
  // The id, address and timestamp signed here must be the very strings that are sent, which is why
  // each is built once and used for both.
  request.Headers.emplace_back("X-SIGNATURE", Signature(requestId, url, timestamp, secret));
  Send(std::move(request), std::move(onDone)).Forget();
  return true;
}

void DeeplinkManager::OnPromoCodeDone(const HttpResponse& response, const std::string& promoCode) {
  const auto reward = ReadRedemption(response);
  if (!reward || reward->IsEmpty()) return;
  // The controller is looked up when the answer arrives, since this path is taken when there was
  // none at sending.
  if (const auto& links = Controller_Deep_Link::Instance()) links->TryEnqueueDeeplinkPromoReward({promoCode, *reward});
}

std::optional<RedemptionRewardJson> DeeplinkManager::ReadRedemption(const HttpResponse& response) {
  const std::string& text = response.Body;
  // A 304 that carries a body is read like a success; an empty body counts as a failure under any
  // status.
  if (!text.empty() && (response.IsSuccess() || response.Status == 304)) {
    try {
      return RedemptionRewardJson(text);
    } catch (const JsonException&) {
    }
  }
  LogFailure(response);
  return std::nullopt;
}

void DeeplinkManager::LogFailure(const HttpResponse& response) {
  Debug::LogErrorFormat("Promo Response failed. ({0} - {1})", response.Status, ToText(HandlePromoError(response.Body)));
}

DeeplinkManager::PromoErrors DeeplinkManager::HandlePromoError(std::string_view reply) {
  const RedemptionError error = ReadError(reply);
  // Only this error code has its message examined. The words are matched with their case and in
  // the order listed, so "USERLIMIT reached" gives UserMax.
  if (error.ErrorCode != "GP7008" || error.ErrorMessage.empty()) return PromoErrors::Unknown;
  const std::pair<std::string_view, PromoErrors> kinds[] = {{"REDEMPTIONINTERVAL", PromoErrors::Wait},
                                                            {"MAXREDEMPTIONS", PromoErrors::GroupMax},
                                                            {"USERLIMIT", PromoErrors::UserMax},
                                                            {"past end", PromoErrors::Expired},
                                                            {"not started", PromoErrors::NotStarted}};
  for (const auto& [word, kind] : kinds) {
    if (error.ErrorMessage.find(word) != std::string::npos) return kind;
  }
  return PromoErrors::Unknown;
}

std::string DeeplinkManager::ToSha256(std::string_view text) {
  return Strings::ToLower(Hex::Encode(Crypto::Sha256(text)));
}

std::string DeeplinkManager::Signature(std::string_view requestId, std::string_view url, std::string_view timestamp,
                                       std::string_view secret) {
  const size_t scheme = url.find("://");
  const size_t pathStart = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
  std::string_view path = pathStart == std::string_view::npos ? "/" : url.substr(pathStart);
  std::string_view query;
  if (const size_t mark = path.find('?'); mark != std::string_view::npos) {
    query = path.substr(mark + 1);
    path = path.substr(0, mark);
  }
  return ToSha256(std::string(requestId) + "GET" + UrlText::EscapeForSignature(path) + std::string(query) +
                  std::string(timestamp) + std::string(secret));
}

// Drops the waiting links and the busy flag. Requests already sent are not held here, so this does
// not cancel them.
void DeeplinkManager::Reset() { State() = {}; }
