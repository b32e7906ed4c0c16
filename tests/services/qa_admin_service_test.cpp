/*
 * Checks the token and upload endpoints of LocalServices through direct Handle calls. The
 * configured user and password buy an access token, the upload sends it as a bearer header, and an
 * accepted dump is read back from the qa_dumps table. The calls depend on each other in that
 * order, and moving the clock ends the token's life.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "platform/database.h"
#include "services/local_services.h"
#include "support/engine_test.h"

namespace {

using QaAdminService = EngineTest;

constexpr const char* Base = "http://services.invalid/qa";

HttpResponse AskToken(LocalServices& services, const std::string& user, const std::string& password) {
  return services.Handle({.Method = HttpMethod::Post,
                          .Url = std::string(Base) + "/api/Access/CreateToken",
                          .Body = DumpJson({{"username", user}, {"password", password}})});
}

HttpResponse Upload(LocalServices& services, const std::string& token, const std::string& body) {
  return services.Handle({.Method = HttpMethod::Post,
                          .Url = std::string(Base) + "/api/Dump/Upload",
                          .Headers = {{"Authorization", "Bearer " + token}},
                          .Body = body});
}

TEST_F(QaAdminService, GivesTheConfiguredTesterATokenAndKeepsWhatComesWithIt) {
  LocalServices services;
  const ServiceSettings& settings = ServiceSettings::Current();
  // The credentials are read from the settings, so the test holds for whatever is configured; an
  // added letter makes any password a wrong one.
  const std::string user = settings.GetString("qa_admin_user"), password = settings.GetString("qa_admin_password");

  EXPECT_EQ(AskToken(services, user, password + "x").Status, 401);
  EXPECT_EQ(AskToken(services, "someone_else", password).Status, 401);
  // A body that cannot be parsed is a malformed request, 400, and not a failed login, 401.
  EXPECT_EQ(
      services
          .Handle(
              {.Method = HttpMethod::Post, .Url = std::string(Base) + "/api/Access/CreateToken", .Body = "not json"})
          .Status,
      400);

  const HttpResponse granted = AskToken(services, user, password);
  ASSERT_EQ(granted.Status, 200);
  const std::string token = ParseJson(granted.Body).value("accessToken", "");
  ASSERT_FALSE(token.empty());

  const std::string dump = R"({"common":{"version":"1.0.0"},"docs":{"state.json":"e30="},"keys":{}})";
  EXPECT_EQ(Upload(services, "forged", dump).Status, 401);
  // The token is good here, so the 400 is about the body: an object without its parts is no dump.
  EXPECT_EQ(Upload(services, token, "{}").Status, 400);
  const HttpResponse stored = Upload(services, token, dump);
  ASSERT_EQ(stored.Status, 200);
  // The whole answer is the id of the new row, 36 characters with no JSON around it, which is why
  // it can be bound to the query as it stands.
  EXPECT_EQ(stored.Body.size(), 36u) << stored.Body;
  const std::optional<SqlRow> row =
      services.Store().QueryRow("SELECT user_name, body FROM qa_dumps WHERE id = ?", {stored.Body});
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[0].Text(), user);
  EXPECT_EQ((*row)[1].Text(), dump);

  Clock::Advance(TimeSpan::FromMinutes(61));
  EXPECT_EQ(Upload(services, token, dump).Status, 401) << "a token lasts an hour";

  // A restarted service knows none of the tokens it gave.
  LocalServices restarted;
  EXPECT_EQ(Upload(restarted, token, dump).Status, 401);
}

}  // namespace
