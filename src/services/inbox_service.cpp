// The maker's inbox: the messages that the game's content ships (inbox/messages.json, whose dated news the calendar
// fills), and what each device has done with them.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "engine/content/content_files.h"
#include "framework/context/service_settings.h"
#include "platform/database.h"
#include "services/local_services.h"

namespace {

constexpr const char* MessagesFile = "inbox/messages.json";
constexpr int64_t SecondsPerDay = 24 * 60 * 60;

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS inbox_devices (device TEXT PRIMARY KEY, first_seen INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS inbox_reports (
    device TEXT NOT NULL, message TEXT NOT NULL, type TEXT NOT NULL, PRIMARY KEY (device, message, type));
)"};

/// This process's player, as the tournaments know it: nobody reports for another device.
std::string SessionDevice(const ServiceCall& call) {
  const std::string chosen = call.Services.Settings().GetString("player_udid");
  return chosen.empty() ? "local-device" : chosen;
}

/// When the device first asked: a row that lasts some days from then is a greeting for newcomers.
int64_t FirstSeen(ServiceCall& call, const std::string& device, int64_t now) {
  Database& store = call.Services.Store();
  store.Execute("INSERT OR IGNORE INTO inbox_devices VALUES (?, ?)", {device, now});
  return store.QueryRow("SELECT first_seen FROM inbox_devices WHERE device = ?", {device}).value()[0].Integer();
}

JsonValue Action(const std::string& messageId, const std::string& type) {
  return {{"id", messageId + "_" + type}, {"type", type}};
}

/// A shipped row in the inbox's own message format. A row with "Spoons" or "Boosters" is a gift, taken once.
JsonValue ToMessage(const JsonValue& row, int64_t end) {
  const std::string id = row.value("Id", "");
  JsonValue actions = JsonValue::array({Action(id, "IMPRESSION"), Action(id, "OPEN"), Action(id, "CLOSE")});
  std::string button = "LOCATION";
  if (row.contains("Spoons") || row.contains("Boosters")) {
    JsonValue gift = Action(id, "PROCESS_PAYLOAD");
    gift["preventAction"] = true;
    gift["customPayload"] = {
        {"payloadType", "REWARD"},
        {"reward",
         {{"spoons", {{"count", row.value("Spoons", 0)}}}, {"boosters", row.value("Boosters", JsonValue::object())}}}};
    actions.push_back(std::move(gift));
    button = "GIFT";
  }
  JsonValue content = {{"header", row.value("Header", "")},
                       {"body", row.value("Body", "")},
                       {"languageCode", "en"},
                       {"messagePayload", {{"action", {{"type", button}}}}}};
  return {{"id", id},
          {"endTimestamp", end * 1000},
          {"messageActions", std::move(actions)},
          {"messageContents", JsonValue::array({std::move(content)})}};
}

/// The rows that run now, with their ends.
std::vector<std::pair<JsonValue, int64_t>> CurrentRows(ServiceCall& call, const std::string& device) {
  const int64_t now = Clock::UtcNow().ToUnixSeconds();
  const int64_t firstSeen = FirstSeen(call, device, now);
  std::vector<std::pair<JsonValue, int64_t>> rows;
  for (const JsonValue& row : ParseJson(ContentFiles::Read(MessagesFile))) {
    int64_t start = row.value("Start", int64_t{0});
    int64_t end = row.value("End", int64_t{0});
    if (row.contains("Days")) {
      start = firstSeen;
      end = firstSeen + row.value("Days", 0) * SecondsPerDay;
    }
    if (start <= now && now < end) rows.emplace_back(row, end);
  }
  return rows;
}

/// A message is done with once every action that prevents a second taking has been reported.
bool IsDone(ServiceCall& call, const std::string& device, const JsonValue& message) {
  bool anyPreventing = false;
  for (const JsonValue& action : message["messageActions"]) {
    if (!action.value("preventAction", false)) continue;
    anyPreventing = true;
    if (!call.Services.Store().QueryRow("SELECT 1 FROM inbox_reports WHERE device = ? AND message = ? AND type = ?",
                                        {device, message.value("id", ""), action.value("type", "")})) {
      return false;
    }
  }
  return anyPreventing;
}

HttpResponse Messages(ServiceCall& call) {
  const std::string device = SessionDevice(call);
  JsonValue messages = JsonValue::array();
  for (const auto& [row, end] : CurrentRows(call, device)) {
    JsonValue message = ToMessage(row, end);
    if (!IsDone(call, device, message)) messages.push_back(std::move(message));
  }
  return {.Status = 200, .Body = messages.dump()};
}

/// Only the message's id is taken from the request: the actions are the service's own.
HttpResponse Report(ServiceCall& call) {
  const std::string device = SessionDevice(call);
  const std::string& id = call.Arguments.back();
  const JsonValue body = ParseJson(call.Request.Body);
  const std::string type = body.is_object() ? body.value("type", "") : "";
  for (const auto& [row, end] : CurrentRows(call, device)) {
    if (row.value("Id", "") != id) continue;
    const JsonValue message = ToMessage(row, end);
    for (const JsonValue& action : message["messageActions"]) {
      if (action.value("type", "") != type) continue;
      call.Services.Store().Execute("INSERT OR IGNORE INTO inbox_reports VALUES (?, ?, ?)", {device, id, type});
      return JsonResponse({{"status", "ok"}});
    }
    throw ServiceError::InvalidArgument("The message has no such action");
  }
  throw ServiceError::NotFound("No such message");
}

const LocalRoute Routes[] = {
    {HttpMethod::Get, "/api/*/quarnet/v1/messages", Messages},
    {HttpMethod::Post, "/api/*/quarnet/v1/messageactions/*", Report},
};

}  // namespace
