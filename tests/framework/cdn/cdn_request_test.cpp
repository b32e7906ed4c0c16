/*
 * Checks how CDN requests choose a server, what they log, and how the chosen mode is remembered. A
 * fake HTTP service answers by address, and a failed answer makes the request try the next server
 * as long as its tries last. The tries belong to the CdnRequest object and not to a single Get, so
 * the order of the requests within a test matters.
 */
#include "framework/cdn/cdn_request.h"

#include "framework/cdn/cdn_utility.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

struct TwoServers final : ICdnUtility {
  std::string GetBaseCdn(int index) const override {
    // An empty address marks the end of the list of servers.
    return index == 0 ? "http://first" : index == 1 ? "http://second" : "";
  }
};

using CdnTest = EngineTest;

TEST_F(CdnTest, OnlyTheFirstThreeFailuresMoveOnToTheNextServer) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("first/", {.Status = 500});
  http.Answer("second/", {.Status = 200});
  http.Answer("first/same.zip", {.Status = 304});
  const auto cdn = MakeRef<CdnRequest>(std::make_shared<TwoServers>());
  // "Not modified" is an answer, and spends none of the tries.
  EXPECT_EQ(Await(cdn->Get("same.zip", true).ToTask()).StatusCode(), 304);
  // Every request starts at the first server, fails there and moves to the second, which spends
  // one try. After three of them the fourth request has to keep the first server's 500.
  for (const int status : {200, 200, 200, 500})
    EXPECT_EQ(Await(cdn->Get("a.zip", false).ToTask()).StatusCode(), status);
}

TEST_F(CdnTest, AMissingFileIsLoggedUnlessOptionalAndNoServerRejects) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("only/a.zip", {.Status = 404});
  http.Answer("only/b.zip", {.Status = 500});
  const auto cdn = MakeRef<CdnRequest>(std::make_shared<CdnUtility>(nullptr, "http://only"));
  Await(cdn->Get("a.zip", true).ToTask());
  EXPECT_TRUE(TakeErrors().empty());
  Await(cdn->Get("a.zip", false).ToTask());
  EXPECT_EQ(TakeErrors().size(), 1u);
  // This failure is the third, after the two for a.zip; the optional one that was not logged
  // counts as well.
  Await(cdn->Get("b.zip", true).ToTask());
  EXPECT_EQ(TakeErrors().size(), 1u) << "only a missing file is spared";
  // The service's three tries are spent: later failures end quietly.
  EXPECT_EQ(Await(cdn->Get("b.zip", false).ToTask()).StatusCode(), 500);
  EXPECT_TRUE(TakeErrors().empty());

  // With no address at all there is nothing to ask, so the promise is rejected at once and needs
  // no frame.
  EXPECT_EQ(MakeRef<CdnRequest>(std::make_shared<CdnUtility>(nullptr, ""))->Get("a.zip", true).Error().Message(),
            "Invalid baseCdnIndex");
}

TEST_F(CdnTest, TheModeIsRememberedOnlyWhereChangingIsEnabled) {
  const auto open = [](bool canChange) {
    // Each call makes a new object, so only what was stored outside it can carry a mode from one
    // line to the next.
    return CdnSettings({{CdnMode::DEV, {"dev"}}, {CdnMode::PRODUCTION, {"live"}}}, CdnMode::DEV, canChange);
  };
  open(false).SetCurrentMode(CdnMode::PRODUCTION);
  EXPECT_EQ(open(true).OriginCdn(), "dev");
  open(true).SetCurrentMode(CdnMode::PRODUCTION);
  EXPECT_EQ(open(true).OriginCdn(), "live");
  // The mode in force is left out of those on offer.
  EXPECT_EQ(open(true).AvailableModes(), std::vector{CdnMode::DEV});
  // Where changing is not enabled, a mode stored earlier is ignored too.
  EXPECT_EQ(open(false).OriginCdn(), "dev");
  EXPECT_TRUE(open(false).AvailableModes().empty());
}

}  // namespace
