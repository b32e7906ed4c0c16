// The testers' admin tool: it hands the configured tester a token and keeps the dumps that come with one. A token
// lasts an hour and only while the services run, so that an old one is refused as the real tool refuses it.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/local_services.h"

namespace {

constexpr std::string_view BearerPrefix = "Bearer ";

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS qa_dumps (id TEXT PRIMARY KEY, user_name TEXT NOT NULL, time TEXT NOT NULL,
    body TEXT NOT NULL);
)"};

const TimeSpan TokenLifetime = TimeSpan::FromHours(1);

/// The tokens handed out since the services started, with their users and when they were given.
struct QaTokens {
  struct Grant {
    std::string User;
    DateTime Issued;
  };
  explicit QaTokens(LocalServices&) {}
  OrderedMap<std::string, Grant> Grants;
};

std::string NewId() {
  std::string id = Strings::ToLower(Hex::Encode(Crypto::RandomBytes(16)));
  for (const size_t position : {20, 16, 12, 8}) id.insert(position, "-");
  return id;
}

HttpResponse Text(std::string body, int status = 200) {
  return {.Status = status, .Body = std::move(body), .Headers = {{"Content-Type", "text/plain"}}};
}

/// A body that is no JSON is the caller's fault, not the service's.
JsonValue ParseBody(const HttpRequest& request) {
  try {
    return ParseJson(request.Body);
  } catch (const std::exception&) {
    throw ServiceError::InvalidArgument("The body is no JSON");
  }
}

HttpResponse CreateToken(ServiceCall& call) {
  const JsonValue request = ParseBody(call.Request);
  if (!request.is_object()) throw ServiceError::InvalidArgument("The body is no JSON object");
  const ServiceSettings& settings = call.Services.Settings();
  const std::string user = request.value("username", ""), password = request.value("password", "");
  // Both compared in full, so that neither the length nor the place of a difference shows.
  const bool isUser = Crypto::SecretsEqual(user, settings.GetString("qa_admin_user"));
  const bool isPassword = Crypto::SecretsEqual(password, settings.GetString("qa_admin_password"));
  if (!isUser || !isPassword) return Text("Unknown user or wrong password", 401);
  const std::string token = Base64Url::Encode(Crypto::RandomBytes(24));
  call.Services.Keep<QaTokens>("qa_tokens")->Grants.Set(token, {user, Clock::UtcNow()});
  return JsonResponse({{"accessToken", token}});
}

HttpResponse Upload(ServiceCall& call) {
  const std::string authorization = call.Request.Headers.Get("Authorization");
  const auto tokens = call.Services.Keep<QaTokens>("qa_tokens");
  const std::string token = authorization.starts_with(BearerPrefix) ? authorization.substr(BearerPrefix.size()) : "";
  const QaTokens::Grant* grant = token.empty() ? nullptr : tokens->Grants.Find(token);
  if (!grant || Clock::UtcNow() - grant->Issued > TokenLifetime)
    return Text("The token is unknown or has expired", 401);
  const JsonValue dump = ParseBody(call.Request);
  if (!dump.is_object() || !dump.contains("common") || !dump.contains("docs")) {
    throw ServiceError::InvalidArgument("The body is no dump");
  }
  const std::string id = NewId();
  call.Services.Store().Execute("INSERT INTO qa_dumps VALUES (?, ?, ?, ?)",
                                {id, grant->User, Clock::UtcNow().ToString("s"), call.Request.Body});
  return Text(id);
}

const LocalRoute TokenRoute{HttpMethod::Post, "/qa/api/Access/CreateToken", CreateToken};
const LocalRoute UploadRoute{HttpMethod::Post, "/qa/api/Dump/Upload", Upload};

}  // namespace
