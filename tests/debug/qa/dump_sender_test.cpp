/*
 * Sends dumps through DumpSender to a FakeHttp and checks the requests made, the status handed to
 * the callback and the lines written to the console. A dump first needs a token, which is then
 * kept in DumpSender::Token() and used again for later uploads. Failed requests are retried over
 * time, so the tests let 40 seconds of game time pass before they look at the outcome. Fixed
 * answers can replace the fake's own service for a single path, so that one stage fails at a time.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "cooking/state/core/configs.h"
#include "debug/qa/dump_sender.h"
#include "debug/qa/qa_console.h"
#include "framework/context/service_settings.h"
#include "platform/database.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

using testing::Contains;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

constexpr const char* TokenPath = "/api/Access/CreateToken";
constexpr const char* UploadPath = "/api/Dump/Upload";

class DumpSenderTest : public EngineTest {
 protected:
  // The switch is set after Sender has been created, which works because the sender looks at it
  // when a dump is sent.
  DumpSenderTest() : Http(FakeHttp::Install()) { Configs::Current().EnableDebugGUI = true; }

  static ClientDump Dump() {
    ClientDump dump;
    dump.Common.Version = "1.2.3";
    dump.Docs.Set("screenshot.jpg", "c2NyZWVu");
    dump.Docs.Set("state.json", "e30=");
    return dump;
  }

  /// Sends one dump and waits out every retry; gives the replies that ended it.
  std::vector<int> SendAndWait(DumpSender& sender) {
    sender.Send(Dump());
    RunSeconds(40);
    // Empties the list as it is returned, so the next call gives only its own replies. A result
    // with one entry thus also shows that the callback ran just once for the dump.
    return std::exchange(Completions, {});
  }

  static std::vector<std::string> Lines() { return QaTools::Console::Instance().Lines(); }

  FakeHttp& Http;
  std::vector<int> Completions;
  // Declared after Completions, which its callback fills; members are built in order of
  // declaration. The true sends the reports to the console instead of the log.
  std::shared_ptr<DumpSender> Sender =
      DumpSender::Create([this](const WebResponse& reply) { Completions.push_back(reply.StatusCode()); }, true);
};

TEST_F(DumpSenderTest, AsksATokenOnceAndUploadsTheDumpWithIt) {
  EXPECT_EQ(SendAndWait(*Sender), std::vector<int>{200});
  EXPECT_EQ(Http.Count(TokenPath), 1);
  ASSERT_EQ(Http.Count(UploadPath), 1);

  // These references point into Http.Requests, so they are read before the next dump adds to it.
  const HttpRequest& token = Http.Requests.front();
  EXPECT_THAT(token.Url, Not(HasSubstr("password"))) << "the password travels in the body, never in the address";
  EXPECT_EQ(ParseJson(token.Body).value("password", ""), ServiceSettings::Current().GetString("qa_admin_password"));
  const HttpRequest& upload = Http.Requests.back();
  EXPECT_EQ(upload.Headers.Get("Authorization"), "Bearer " + DumpSender::Token());
  const JsonValue body = ParseJson(upload.Body);
  EXPECT_EQ(body["docs"]["screenshot.jpg"], "c2NyZWVu");
  EXPECT_EQ(body["docs"]["state.json"], "e30=");
  EXPECT_EQ(body["common"]["version"], "1.2.3");

  std::vector<std::string> lines = Lines();
  EXPECT_THAT(lines, Contains("Authorization was successful"));
  EXPECT_THAT(lines, Contains("Dump sent"));
  // The link must carry the id under which the service stored the dump, so it is compared with the
  // row in the database.
  EXPECT_THAT(lines, Contains(EndsWith("/Dump/Details/" +
                                       Http.Services.Store().QueryRow("SELECT id FROM qa_dumps").value()[0].Text())));
  EXPECT_THAT(lines, Contains("Open Link"));

  // Cleared so that the first line belongs to the second dump; with the token still held, no
  // authorization line comes before it.
  QaTools::Console::Instance().Clear();
  EXPECT_EQ(SendAndWait(*Sender), std::vector<int>{200});
  EXPECT_EQ(Http.Count(TokenPath), 1) << "a second dump asks no token";
  EXPECT_EQ(Http.Count(UploadPath), 2);
  EXPECT_EQ(Lines().front(), "Dump sent");
}

TEST_F(DumpSenderTest, AnUploadRefusedOnceTakesOneNewTokenAndARefusalAgainEndsTheDump) {
  SendAndWait(*Sender);
  // The service forgets its tokens, as one that restarted would.
  Http.Services.Forget("qa_tokens");
  // The totals after this dump: one token and one upload from the first dump, then a refused
  // upload, a new token and the upload that succeeds, which makes 2 and 3.
  EXPECT_EQ(SendAndWait(*Sender), std::vector<int>{200});
  EXPECT_EQ(Http.Count(TokenPath), 2);
  EXPECT_EQ(Http.Count(UploadPath), 3);

  Http.Answer(UploadPath, {.Status = 401, .Body = "expired"});
  QaTools::Console::Instance().Clear();
  // Every upload now gets a 401. The dump uploads with the token it holds, asks for a new one,
  // uploads again and gives up: uploads go from 3 to 5 and tokens from 2 to 3.
  EXPECT_EQ(SendAndWait(*Sender), std::vector<int>{401});
  EXPECT_EQ(Http.Count(TokenPath), 3) << "one new token for the dump, and no more";
  EXPECT_EQ(Http.Count(UploadPath), 5);
  EXPECT_THAT(Lines(), Contains("Dump upload failed, StatusCode = 401"));
  EXPECT_THAT(Lines(), Not(Contains("Dump sent")));
}

// Each row fixes the answer of one path and names the number of requests and the final status it
// must lead to. A request that fails is tried 5 times, but a 200 without a usable token is final
// after one, since the service did answer. In the last row the status stays 200 although the id is
// turned down: the upload itself went through.
TEST_F(DumpSenderTest, EveryFailureEndsTheDumpAndOnlyARealTokenCountsAsSuccess) {
  struct Case {
    const char* name;
    const char* path;
    HttpResponse answer;
    int tokenRequests, uploads, status;
    const char* report;
  };
  const std::vector<Case> cases = {
      {"service down", TokenPath, HttpResponse::Failed(HttpFailure::Connection, "refused"), 5, 0, 0,
       "Authorisation error, StatusCode = 0"},
      {"refused", TokenPath, {.Status = 401}, 5, 0, 401, "Authorisation error, StatusCode = 401"},
      {"no token in the reply",
       TokenPath,
       {.Status = 200, .Body = R"({"token":"x"})"},
       1,
       0,
       200,
       "Authorisation error, StatusCode = 200"},
      {"reply is no JSON",
       TokenPath,
       {.Status = 200, .Body = "<html>"},
       1,
       0,
       200,
       "Authorisation error, StatusCode = 200"},
      {"upload fails", UploadPath, {.Status = 500}, 1, 5, 500, "Dump upload failed, StatusCode = 500"},
      {"id the browser must not open",
       UploadPath,
       {.Status = 200, .Body = "x/../../evil?y"},
       1,
       1,
       200,
       "The admin tool answered no dump id"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The token is shared between dumps. Left from the row before, it would let the dump skip the
    // token request that this row is about.
    DumpSender::Token().clear();
    QaTools::Console::Instance().Clear();
    Http.Requests.clear();
    Http.ClearAnswers();
    Http.Answer(c.path, c.answer);
    EXPECT_EQ(SendAndWait(*Sender), std::vector<int>{c.status});
    EXPECT_EQ(Http.Count(TokenPath), c.tokenRequests);
    EXPECT_EQ(Http.Count(UploadPath), c.uploads);
    EXPECT_THAT(Lines(), Contains(c.report));
    if (c.uploads == 0) EXPECT_THAT(Lines(), Not(Contains("Authorization was successful")));
    EXPECT_THAT(Lines(), Not(Contains("Open Link")));
  }
}

TEST_F(DumpSenderTest, WithoutTheDebugGateThePasswordNeverLeaves) {
  Configs::Current().EnableDebugGUI = false;
  // The sender makes up the status -1 itself, as no request was sent that could have brought one.
  EXPECT_EQ(SendAndWait(*Sender), std::vector<int>{-1});
  EXPECT_TRUE(Http.Requests.empty());
  EXPECT_THAT(Lines(), Contains("Authorisation error, StatusCode = -1"));
}

TEST_F(DumpSenderTest, WithoutTheConsoleTheReportsGoToTheLog) {
  // The callback may be empty; the dump is still uploaded.
  const std::shared_ptr<DumpSender> logging = DumpSender::Create({}, false);
  logging->Send(Dump());
  RunSeconds(2);
  EXPECT_TRUE(QaTools::Console::Instance().Elements().empty());
  EXPECT_FALSE(QaTools::Console::Instance().IsShown);
  EXPECT_EQ(Http.Count(UploadPath), 1);
}

TEST(DumpLink, TakesOnlyTheAdminToolsFormOfId) {
  EXPECT_THAT(DumpSender::DumpLink("0f3a-BC12"), EndsWith("/qa/Dump/Details/0f3a-BC12"));
  // An id goes into the path of a link, so an empty one, or one with a slash, question mark, hash,
  // dot, space or line break, gives no link at all.
  for (const std::string id : {"", "a/b", "a?b=1", "a b", "a\nb", "../x", "a#b", "a.b"}) {
    EXPECT_EQ(DumpSender::DumpLink(id), "") << id;
  }
}

}  // namespace
