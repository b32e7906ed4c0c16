// The maker's promo-code service: a signed GET of a code for a user, answered with what the code gives, once for each
// user. A repeated redemption is refused with the service's own error, "USERLIMIT", unless it repeats the request id
// of the one that redeemed it: that is the same redemption asked again, by a game stopped before it kept the answer.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/local_services.h"

namespace {

// Ten minutes, or 600000 ms, allowed in either direction between the caller's clock and this one.
constexpr int64_t AllowedSkewMs = 10 * 60 * 1000;

// The first table says that a user has redeemed a code, the second which request did it. Redeem
// writes both rows in one transaction, so that a repeated request can be told from a new one.
const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS promo_redemptions (user_id TEXT NOT NULL, code TEXT NOT NULL, time TEXT NOT NULL,
    PRIMARY KEY (user_id, code));
  CREATE TABLE IF NOT EXISTS promo_redemption_requests (user_id TEXT NOT NULL, code TEXT NOT NULL,
    request_id TEXT NOT NULL, PRIMARY KEY (user_id, code));
)"};

/// What each code gives, as the reply carries it.
const JsonValue& Codes() {
  // The keys are in capitals because Redeem turns the code into capitals before it looks here.
  static const JsonValue codes = ParseJson(R"({
    "WELCOME": {"spoons": 50},
    "CHEFSTART": {"spoons": 20, "rewards": [{"type": "Cakes", "amount": 2}, {"type": "Freeze", "amount": 1}]}
  })");
  return codes;
}

HttpResponse Refusal(int status, std::string_view code, std::string_view message) {
  return JsonResponse({{"errorCode", code}, {"errorMessage", message}}, status);
}

// The hash covers the request id, "GET", the escaped path, the query without its "?", the
// timestamp and the secret, joined in that order with nothing between; the caller must build the
// same text.
bool IsSigned(const ServiceCall& call, std::string_view path, std::string_view query) {
  const HttpHeaders& headers = call.Request.Headers;
  const std::string id = headers.Get("X-REQUEST-ID");
  const std::string timestamp = headers.Get("X-REQUEST-TS");
  const std::string secret = call.Services.Settings().GetString("promo_code_secret");
  const std::string expected = Strings::ToLower(Hex::Encode(
      Crypto::Sha256(id + "GET" + UrlText::EscapeForSignature(path) + std::string(query) + timestamp + secret)));
  int64_t sent = 0;
  try {
    // An empty timestamp or one that is no number throws, and counts as unsigned rather than as a
    // fault of the service.
    sent = std::stoll(timestamp);
  } catch (const std::exception&) {
    return false;
  }
  return !id.empty() && std::abs(sent - Clock::UtcNow().ToUnixMilliseconds()) <= AllowedSkewMs &&
         Crypto::SecretsEqual(headers.Get("X-SIGNATURE"), expected);
}

HttpResponse Redeem(ServiceCall& call) {
  const std::string& url = call.Request.Url;
  const size_t scheme = url.find("://");
  std::string path = url.substr(url.find('/', scheme == std::string::npos ? 0 : scheme + 3));
  const size_t mark = path.find('?');
  const std::string query = mark == std::string::npos ? "" : path.substr(mark + 1);
  path = path.substr(0, mark);
  if (!IsSigned(call, path, query)) return Refusal(401, "GP7001", "The signature does not match.");

  const std::vector<std::string> segments = Strings::Split(path, '/');
  const auto promotions = std::find(segments.begin(), segments.end(), "promotions");
  const auto users = std::find(segments.begin(), segments.end(), "users");
  if (promotions + 1 >= segments.end() || users + 1 >= segments.end()) throw ServiceError::NotFound("Not Found");
  // Unescaped only after the split, so an escaped slash stays inside its segment. The code ignores
  // case, "welcome" finding "WELCOME", while the user keeps the case it came in.
  const std::string code = Strings::ToUpper(UrlText::Unescape(*(promotions + 1)));
  const std::string user = UrlText::Unescape(*(users + 1));
  // Unknown codes must stop here, before a redemption is stored and before the reply looks the
  // code up in a constant object, which needs the key to exist.
  if (user.empty() || !Codes().contains(code)) return Refusal(404, "GP7004", "The promotion is not found.");

  Database& store = call.Services.Store();
  const std::string requestId = call.Request.Headers.Get("X-REQUEST-ID");
  bool granted = false;
  store.Transaction([&] {
    if (store.QueryRow("SELECT 1 FROM promo_redemptions WHERE user_id = ? AND code = ?", {user, code})) {
      // Nothing is written for a code already redeemed. If request A redeemed it, A asked again is
      // granted the same reward, and request B gets the 403.
      granted = static_cast<bool>(
          store.QueryRow("SELECT 1 FROM promo_redemption_requests WHERE user_id = ? AND code = ? AND request_id = ?",
                         {user, code, requestId}));
      return;
    }
    store.Execute("INSERT INTO promo_redemptions VALUES (?, ?, ?)", {user, code, Clock::UtcNow().ToString("s")});
    store.Execute("INSERT INTO promo_redemption_requests VALUES (?, ?, ?)", {user, code, requestId});
    granted = true;
  });
  if (!granted) return Refusal(403, "GP7008", "USERLIMIT: the user has redeemed this promotion.");
  return JsonResponse(Codes()[code]);
}

const LocalRoute Route{HttpMethod::Get, "/api/production/redemption/v1/gameTokens/**", Redeem};

}  // namespace
