#include "services/command_service.h"

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/database.h"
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

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS mail_devices (device TEXT PRIMARY KEY, first_seen INTEGER NOT NULL);
)"};

/// This process's player, as the other services know it.
std::string SessionDevice(const LocalServices& services) {
  const std::string chosen = services.Settings().GetString("player_udid");
  return chosen.empty() ? "local-device" : chosen;
}

/// A mail with "days" runs for that many days from the device's first request, so that a newcomer's gift counts
/// down from when the player came rather than from a date years away; once it ends it is no longer sent.
JsonValue Mails(LocalServices& services, const JsonValue&) {
  const int64_t now = Clock::UtcNow().ToUnixSeconds();
  Database& store = services.Store();
  const std::string device = SessionDevice(services);
  store.Execute("INSERT OR IGNORE INTO mail_devices VALUES (?, ?)", {device, now});
  const int64_t firstSeen =
      store.QueryRow("SELECT first_seen FROM mail_devices WHERE device = ?", {device}).value()[0].Integer();
  JsonValue mails = JsonValue::array();
  for (JsonValue mail : services.Settings().Get("local_mails")) {
    if (mail.contains("days")) {
      const int64_t end = firstSeen + mail.value("days", int64_t{0}) * 24 * 60 * 60;
      if (end <= now) continue;
      mail["end_time"] = DateTime::FromUnixSeconds(end).ToString("s");
      mail.erase("days");
    }
    mails.push_back(std::move(mail));
  }
  return {{"mails", std::move(mails)}};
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
