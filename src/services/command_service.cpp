#include "services/command_service.h"

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/encoding.h"

namespace {

JsonValue Decipher(const std::string& body, const std::string& key) {
  try {
    return ParseJson(Crypto::DecryptAes128(Base64::Decode(body), key, key));
  } catch (const Exception&) {
    throw ServiceError::InvalidArgument("The request cannot be read.");
  }
}

JsonValue Version(LocalServices& services, const JsonValue&) {
  const ServiceSettings& settings = services.Settings();
  return {{"specVersion", settings.GetInt("local_table_version")},
          {"languageVersion", 0},
          {"optionData",
           {{"VersionAosMin", std::to_string(settings.GetInt("local_version_min"))},
            {"VersionAosMax", std::to_string(settings.GetInt("local_version_max"))}}}};
}

JsonValue Mails(LocalServices& services, const JsonValue&) {
  return {{"mails", services.Settings().Get("local_mails")}};
}

/// The group only sorts players for an operator's reports, so there is nothing to keep.
JsonValue ChangeUserGroup(LocalServices&, const JsonValue&) { return {{"error", 0}}; }

const ChannelRoute Commands[] = {
    {"/command/version", Version},
    {"/command/redeem/mail", Mails},
    {"/command/user/changeUserGroup", ChangeUserGroup},
};

}  // namespace

ChannelRoute::ChannelRoute(std::string path, JsonValue (*handler)(LocalServices&, const JsonValue&)) {
  const LocalRoute route(HttpMethod::Post, std::move(path), [handler](ServiceCall& call) {
    const std::string key = call.Services.Settings().NetworkKey();
    JsonValue reply{{"responseTimestamp", Clock::UtcNow().ToUnixSeconds()}, {"status", "ok"}};
    reply.update(handler(call.Services, Decipher(call.Request.Body, key)));
    return HttpResponse{.Status = 200, .Body = Base64::Encode(Crypto::EncryptAes128(DumpJson(reply), key, key))};
  });
}
