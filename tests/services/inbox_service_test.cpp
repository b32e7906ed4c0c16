/*
 * Sends inbox requests straight to LocalServices::Handle, with no network between. The service
 * takes the player from the player_udid setting, so both helpers override it before each request
 * and one instance can answer several devices in turn. The test lists message ids, reports actions
 * on them and moves the clock to see for whom the welcome gift stays.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "services/local_services.h"
#include "support/engine_test.h"

namespace {

using InboxService = EngineTest;

constexpr const char* Api = "http://services.invalid/api/production/quarnet/v1/";

// The URL carries the same user and token each time, so the device setting alone tells the players
// apart.
std::vector<std::string> Ids(LocalServices& services, const std::string& device) {
  ServiceSettings::Current().Override(DumpJson({{"player_udid", device}}));
  const HttpResponse answer = services.Handle({.Url = std::string(Api) + "messages?gametoken=x&user=y&timezone=0"});
  EXPECT_EQ(answer.Status, 200);
  std::vector<std::string> ids;
  for (const JsonValue& message : ParseJson(answer.Body)) ids.push_back(message.value("id", ""));
  return ids;
}

int Report(LocalServices& services, const std::string& device, const std::string& id, const std::string& type) {
  ServiceSettings::Current().Override(DumpJson({{"player_udid", device}}));
  return services
      .Handle({.Method = HttpMethod::Post,
               .Url = std::string(Api) + "messageactions/" + id,
               .Body = DumpJson({{"message", {{"id", id}}}, {"type", type}})})
      .Status;
}

bool Has(const std::vector<std::string>& ids, const std::string& id) { return std::ranges::find(ids, id) != ids.end(); }

TEST_F(InboxService, AWelcomeGiftIsTakenOnceByEachDeviceAndTheNewsFollowTheCalendar) {
  LocalServices services;
  const std::vector<std::string> first = Ids(services, "device-one");
  ASSERT_TRUE(Has(first, "welcome_gift"));
  EXPECT_EQ(std::ranges::count_if(first, [](const std::string& id) { return id.starts_with("news_"); }), 1)
      << "one cooking event runs on any day";

  EXPECT_EQ(Report(services, "device-one", "welcome_gift", "IMPRESSION"), 200);
  EXPECT_TRUE(Has(Ids(services, "device-one"), "welcome_gift")) << "seeing it takes nothing";
  EXPECT_EQ(Report(services, "device-one", "welcome_gift", "PROCESS_PAYLOAD"), 200);
  EXPECT_FALSE(Has(Ids(services, "device-one"), "welcome_gift"));
  EXPECT_TRUE(Has(Ids(services, "device-two"), "welcome_gift"));

  // An unknown message gives 404. The gift is still there for device-two, so the 400 after it is
  // about the action and not about a missing message.
  EXPECT_EQ(Report(services, "device-one", "no_such_message", "OPEN"), 404);
  EXPECT_EQ(Report(services, "device-two", "welcome_gift", "TRIGGER_PURCHASE"), 400);

  // device-two was first seen before the jump and is now past its thirty days; device-three asks
  // for the first time after it, and its days start then.
  Clock::Advance(TimeSpan::FromDays(31));
  EXPECT_FALSE(Has(Ids(services, "device-two"), "welcome_gift")) << "it greets newcomers for thirty days";
  EXPECT_TRUE(Has(Ids(services, "device-three"), "welcome_gift"));
}

}  // namespace
