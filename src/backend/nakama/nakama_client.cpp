/*
 * Speaks HTTP with the game server: it logs a device in, renews the session's tokens, and turns
 * answers into typed values or exceptions. A login or refresh goes through RequestSession with the
 * server key, other calls through Request with the session's token; both end in Send, which does
 * the fetching and repeating. Expiry times come out of the tokens themselves, read in Restore.
 * Request renews a session in place, so whoever shares the pointer sees the new tokens.
 */
#include "backend/nakama/nakama_client.h"

#include <cmath>

#include "base/date_time.h"
#include "base/format.h"
#include "base/json.h"
#include "base/ordered_map.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/encoding.h"
#include "platform/fetch.h"

namespace {

/// A token this close to its end might run out on the way.
constexpr int64_t RefreshAheadSeconds = 2 * NakamaClient::Timeout;

// exp is the one claim marked as required, since IsExpired and the refresh in Request rest on it;
// left at 0, it would make the token look long expired.
struct Claims {
  void Describe(Fields& f) {
    f("uid", UserId);
    f("usn", Username);
    f("exp", Expiry).Required();
  }
  std::string UserId;
  std::string Username;
  int64_t Expiry = 0;
};

/// The members that we read of the server's small answers: a session, a procedure's result, an error.
struct Answer {
  void Describe(Fields& f) {
    f("token", Token);
    f("refresh_token", RefreshToken);
    f("payload", Payload);
    f("code", Code);
    f("message", Message);
  }
  std::string Token;
  std::string RefreshToken;
  std::string Payload;
  int Code = ApiResponseException::Unknown;
  std::string Message;
};

int64_t Now() { return Clock::UtcNow().ToUnixSeconds(); }

std::string JsonObject(std::string name, std::string value) {
  return ToJson(OrderedMap<std::string, std::string>{{std::move(name), std::move(value)}});
}

// A token has three parts divided by dots, and the middle one holds the claims as Base64Url text
// of a JSON object. Another number of parts, or a middle part that does not decode, throws.
Claims ReadClaims(std::string_view token) {
  const auto parts = Strings::SplitViews(token, '.');
  const std::optional<std::string> json = parts.size() == 3 ? Base64Url::TryDecode(parts[1]) : std::nullopt;
  if (!json) throw FormatException("The session token is malformed.");
  return FromJson<Claims>(*json);
}

ApiResponseException ErrorOf(const HttpResponse& response) {
  if (response.IsNetworkError()) return {0, ApiResponseException::Unavailable, response.FailureText};
  Answer answer;
  try {
    answer = FromJson<Answer>(response.Body);
  } catch (const JsonException&) {
    // A proxy's error page: the status is all that there is.
  }
  // A 502 with an HTML body leaves answer at its defaults, which gives status 502, code 2 and the
  // text "HTTP 502".
  return {response.Status, answer.Code, answer.Message.empty() ? Format("HTTP {0}", response.Status) : answer.Message};
}

/// A time-out is not repeated: the caller has waited long enough, and the server may well have done the work.
bool IsTransient(const HttpResponse& response) {
  return response.Failure == HttpFailure::Connection || response.Status >= 500;
}

/// Not from the game's generator, whose sequence must not depend on the network.
double Jitter() { return static_cast<unsigned char>(Crypto::RandomBytes(1)[0]) / 255.0; }

}  // namespace

NakamaSession NakamaSession::Restore(std::string authToken, std::string refreshToken) {
  const Claims claims = ReadClaims(authToken);
  // Without a refresh token the login ends with the auth token, so both expiry times are then the
  // same.
  const int64_t refreshExpiry = refreshToken.empty() ? claims.Expiry : ReadClaims(refreshToken).Expiry;
  return {std::move(authToken), std::move(refreshToken), claims.UserId, claims.Username, claims.Expiry, refreshExpiry};
}

bool NakamaSession::IsExpired() const { return Now() >= ExpireTime; }

bool NakamaSession::IsRefreshExpired() const { return Now() >= RefreshExpireTime; }

void ApiUser::Describe(Fields& f) {
  f("id", Id).Required();
  f("username", Username);
  f("display_name", DisplayName);
  f("avatar_url", AvatarUrl);
  f("metadata", Metadata);
  f("facebook_id", FacebookId);
  f("google_id", GoogleId);
  f("apple_id", AppleId);
  f("create_time", CreateTime);
  f("update_time", UpdateTime);
  f("online", Online);
}

void ApiAccount::Device::Describe(Fields& f) { f("id", Id); }

void ApiAccount::Describe(Fields& f) {
  f("user", User).Required();
  f("devices", Devices);
  f("custom_id", CustomId);
  f("wallet", Wallet);
}

NakamaClient::NakamaClient(std::string scheme, std::string host, int port, std::string serverKey)
    : _scheme(std::move(scheme)), _host(std::move(host)), _port(port), _serverKey(std::move(serverKey)) {}

Task<NakamaClient::SessionPtr> NakamaClient::AuthenticateDevice(std::string deviceId) {
  co_return std::make_shared<NakamaSession>(
      co_await RequestSession("/account/authenticate/device?create=true", JsonObject("id", deviceId)));
}

Task<ApiAccount> NakamaClient::GetAccount(SessionPtr session) {
  const auto account = FromJson<ApiAccount>(co_await Request(session, HttpMethod::Get, "/account"));
  // Required covers a missing id, this test an empty one.
  if (account.User.Id.empty()) throw FormatException("The account has no user.");
  co_return account;
}

Task<std::string> NakamaClient::Rpc(SessionPtr session, std::string id, std::string payload) {
  // The body is one JSON string, so a JSON payload is encoded twice.
  const std::string answer =
      co_await Request(session, HttpMethod::Post, "/rpc/" + UrlText::Escape(id), ToJson(payload));
  co_return FromJson<Answer>(answer).Payload;
}

Task<std::string> NakamaClient::Request(SessionPtr session, HttpMethod method, std::string path, std::string body) {
  if (!session) throw InvalidOperationException("There is no session.");
  // With 2 x 15 = 30 seconds of margin, a token that ends at second 1000 is renewed from 970 on.
  // Without a refresh token the old token is sent as it is. A refresh that fails throws, and the
  // call itself is then not sent.
  if (Now() + RefreshAheadSeconds >= session->ExpireTime && !session->RefreshToken.empty()) {
    *session = co_await RequestSession("/account/session/refresh", JsonObject("token", session->RefreshToken));
  }
  co_return co_await Send(method, path, "Bearer " + session->AuthToken, body);
}

Task<NakamaSession> NakamaClient::RequestSession(std::string path, std::string body) {
  const std::string authorization = "Basic " + Base64::Encode(_serverKey + ":");
  // Calls Send and not Request, which needs a session and could start a refresh from within a
  // refresh.
  const auto answer = FromJson<Answer>(co_await Send(HttpMethod::Post, path, authorization, body));
  co_return NakamaSession::Restore(answer.Token, answer.RefreshToken);
}

Task<std::string> NakamaClient::Send(HttpMethod method, std::string path, std::string authorization, std::string body) {
  // Lives in the coroutine's frame, so the same request, body included, serves every attempt.
  const HttpRequest request{
      .Method = method,
      .Url = Format("{0}://{1}:{2}/v2{3}", _scheme, _host, _port, path),
      .Headers = {{"Authorization", authorization},
                  {"Accept", "application/json"},
                  {"Content-Type", "application/json"}},
      .Body = std::move(body),
      .TimeoutSeconds = Timeout,
  };
  for (int retry = 0;; ++retry) {
    const HttpResponse response = co_await Fetch(request);
    if (response.IsSuccess()) co_return response.Body;
    // MaxRetries of 3 allows four attempts. The test comes before the wait, so the last failure is
    // thrown at once.
    if (!IsTransient(response) || retry >= GlobalRetryConfiguration.MaxRetries) throw ErrorOf(response);
    // With a base of 500 ms the upper bounds are 0.5, 1 and 2 seconds for retry 0, 1 and 2; Jitter
    // scales each by a random factor from 0 to 1.
    co_await Wait::RealSeconds(std::ldexp(GlobalRetryConfiguration.BaseDelayMs / 1000.0, retry) * Jitter());
  }
}
