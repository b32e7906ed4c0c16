/*
 * Exercises web requests, the retry runner and the API mode settings against a fake HTTP layer and
 * frames that each test runs itself. A request reaches the fake inside Get or Post, but its
 * handler runs only with the frames that follow, so responses are checked after RunFrames. Retries
 * wait in game time, which RunSeconds moves on. A switched API mode is kept in the device storage
 * and decides what the next ApiSettings starts with.
 */
#include <gmock/gmock.h>

#include "base/console.h"
#include "framework/context/project_context.h"
#include "framework/storage/device_storage.h"
#include "framework/web/api_settings.h"
#include "framework/web/retry_runner.h"
#include "framework/web/web_request.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Web = EngineTest;

TEST_F(Web, TheHandlerIsCalledOnceLaterAndItsFailureStaysItsOwn) {
  FakeHttp::Install().Answer("/pack", {.Status = 304, .Headers = {{"etag", "v2"}}});
  std::vector<WebResponse> responses;
  // The exception ends up as a logged error, and the second request still gets its single
  // response.
  WebRequestManager().Get("http://cdn/pack", [](const WebResponse&) { throw FormatException("bad pack"); });
  WebRequestManager().Get("http://cdn/pack", [&](const WebResponse& response) { responses.push_back(response); });
  EXPECT_TRUE(responses.empty());
  RunFrames(3);
  ASSERT_EQ(responses.size(), 1u);
  EXPECT_TRUE(responses[0].IsSuccess() && responses[0].IsNotModified() && !responses[0].DataAsTexture());
  EXPECT_EQ(responses[0].ETag(), "v2");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("bad pack")));
  const WebResponse invalid = WebResponse::Invalid();
  EXPECT_TRUE(invalid.StatusCode() == -1 && !invalid.IsSuccess() && invalid.DataAsText().empty());
  EXPECT_FALSE(invalid.DataAsTexture());

  // Any answer of the 2xx family is a success, even one without a body.
  FakeHttp::Install().Answer("/score", {.Status = 204});
  // IsOk is narrower than IsSuccess: a 204 passes only the latter.
  WebRequestManager().Post("http://scores/score", [&](const WebResponse& response) { responses.push_back(response); });
  RunFrames(3);
  ASSERT_EQ(responses.size(), 2u);
  EXPECT_TRUE(responses[1].IsSuccess() && !responses[1].IsOk() && responses[1].Data().empty());
}

TEST_F(Web, ARefusedHeaderIsSkippedAndCredentialsStayOutOfTheLog) {
  FakeHttp& http = FakeHttp::Install();
  WebRequestManager().Post("http://scores/", {}, [](WebRequestSettings& settings) {
    // A line break in a value would end that header and begin another, so both are dropped with an
    // error each and the chain goes on.
    settings.AddBearerAuthorization("hunter2\r\nX: y").AddHeader("Note", "a\nb").SetJsonBody("{}");
    // The later call wins: allowing any key clears the one just pinned.
    settings.SetCustomSslPublicKey("AB").AllowAnySslPublicKey();
    EXPECT_THROW(settings.AddTextContentTypeHeader(), ArgumentException);
  });
  // The Authorization value is blanked in the message, unlike that of an ordinary header.
  EXPECT_THAT(TakeErrors(),
              ElementsAre("Web: Failed to set header: 'Authorization' => ''", HasSubstr("'Note' => 'a\nb'")));
  EXPECT_THAT(http.Requests.at(0).Headers, ElementsAre(testing::Pair("Content-Type", "application/json")));
  EXPECT_EQ(http.Requests[0].PinnedPublicKey, "");
}

// The waits of 1, 2, 8 and 20 seconds put the attempts at 0, 1, 3, 11 and 31. Each attempt's
// number is its result, so the single reported 5 is the last failure.
TEST_F(Web, RetriesWaitEverLongerAndReportTheLastResult) {
  std::vector<int> attemptsAt;
  std::vector<int> results;
  RetryRunner<int> runner;
  runner.Handle(
      [&](IRunner<int>& run) {
        attemptsAt.push_back(static_cast<int>(FrameTime::Time()));
        run.OnIterationFinished(static_cast<int>(attemptsAt.size()));
      },
      [](int) { return false; }, [&](int result) { results.push_back(result); });
  RunSeconds(90);
  EXPECT_THAT(attemptsAt, ElementsAre(0, 1, 3, 11, 31));

  runner.Handle([](IRunner<int>& run) { run.ForceFinish(-1); }, [](int) { return false; },
                [&](int result) { results.push_back(result); });
  EXPECT_THAT(results, ElementsAre(5, -1));
  EXPECT_TRUE(runner.IsFinished());
}

TEST_F(Web, ARetryRunnerStopsAtAGoodResultAndWaitsOnlyInGameTime) {
  std::vector<int> results;
  int attempts = 0;
  RetryRunner<int> runner;
  const auto attempt = [&](IRunner<int>& run) { run.OnIterationFinished(++attempts); };
  const auto report = [&](int result) { results.push_back(result); };
  runner.Handle(attempt, [](int result) { return result == 1; }, report);
  EXPECT_TRUE(runner.IsFinished());
  RunSeconds(40);
  EXPECT_EQ(attempts, 1) << "a good first result schedules nothing";

  runner.Handle(attempt, [](int) { return false; }, report, true, 0);
  EXPECT_THAT(results, ElementsAre(1, 2)) << "no retries: the failure is told at once";

  runner.Handle(attempt, [](int) { return false; }, report, false, 1);
  // With game time stopped, five seconds bring no retry; at normal speed the one-second wait is
  // over within 1.5.
  FrameTime::SetTimeScale(0);
  RunSeconds(5);
  EXPECT_EQ(attempts, 3);
  FrameTime::SetTimeScale(1);
  RunSeconds(1.5);
  EXPECT_EQ(attempts, 4);
  EXPECT_FALSE(runner.IsFinished()) << "a silent last failure leaves the run open";
  EXPECT_THAT(results, ElementsAre(1, 2));
}

TEST_F(Web, OnlyATestBuildSwitchesItsApiModeAndRemembersIt) {
  // Each setup pairs its URLs with the modes its build may switch to. QA lists ST but not PR, so
  // the first switch is refused; PR lists none, so a PR build ignores the stored ST.
  const OrderedMap<std::string, ApiSetup> setups{{"QA", {{{"Score", "qa/"}}, {"QA", "ST"}}},
                                                 {"ST", {{{"Score", "st/"}, {"BrainCloudSecret", "hunter2"}}, {"QA"}}},
                                                 {"PR", {{{"Score", "pr/"}}, {}}}};
  std::string logged;
  const ListenerToken listener = Console::Written().Add([&](Severity, std::string_view text) { logged += text; });
  ApiSettings settings("QA", setups);
  settings.SetCurrentMode("PR");
  EXPECT_EQ(settings.GetBaseUrl("Score") + settings.GetBaseUrl("Unknown"), "qa/");
  EXPECT_FALSE(ProjectContextResolver::DeviceStorage().HasKey("api_mode")) << "a refused switch is not kept";
  settings.SetCurrentMode("ST");
  // Stops listening before more ApiSettings are built, so that the text holds just the switch.
  Console::Written().Remove(listener);
  EXPECT_EQ(logged, "New Api Mode is 'ST'\n'Score' => 'st/'\n'BrainCloudSecret'");
  EXPECT_EQ(ApiSettings("QA", setups).GetBaseUrl("Score"), "st/");
  EXPECT_EQ(ApiSettings("PR", setups).GetBaseUrl("Score"), "pr/");
  ProjectContextResolver::DeviceStorage().SetString("api_mode", "Gone");
  EXPECT_EQ(ApiSettings("ST", setups).CurrentMode(), "ST") << "a stored mode with no setup is ignored";
}

}  // namespace
