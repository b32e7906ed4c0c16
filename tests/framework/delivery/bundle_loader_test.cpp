/*
 * Tests how bundles are found, fetched, cached, opened and closed. The BundleLoader fixture writes
 * four small bundles, exports them and builds loaders that are run against FakeHttp or a
 * LoopbackServer. A test typically starts a promise, runs frames with Outcome() or Await() until
 * it ends, then looks at events, request counts and the error log. The cache on disk lasts from
 * one loader to the next within a test, which is how a restart is played; open bundles do not
 * carry over. The tests at the end need no loader and check the catalogue parser and the disk
 * space verdict.
 */
#include "base/frame_time.h"
#include "cooking/delivery/net_utils.h"
#include "framework/cdn/cdn_request.h"
#include "framework/cdn/cdn_utility.h"
#include "framework/context/project_context.h"
#include "framework/context/service_settings.h"
#include "framework/delivery/batch_bundles_loader.h"
#include "framework/delivery/bundle_cache.h"
#include "framework/delivery/bundle_exceptions.h"
#include "framework/delivery/bundle_info_provider.h"
#include "framework/delivery/bundles_info.h"
#include "framework/delivery/dependent_bundle_loader.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/delivery/content_export.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/engine_test.h"
#include "support/fake_http.h"
#include "support/loopback_server.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

NAMED_ENUM(Shelf, Packaged, Cafe, Storeroom);

/// "oven" and "plates" are the tag Cafe; only "menu" comes with the game; the Storeroom's "crates" are in no catalogue.
class Provider final : public BundleInfoProvider<Shelf> {
  // Quality and source are ignored in both addresses, so a test cannot tell from a URL which
  // quality was asked for.
  std::string GetBundlesInfoUrl(BundlesType) const override { return NetUtils::GetBundlesLink(); }
  std::string GetBundleUrl(BundlesType, BundlesSource, const std::string& name) const override {
    return NetUtils::GetCdnURLByBundleName(name);
  }
  bool HasBundle(const std::string&) const override { return true; }
  BundlesSource GetBundleSource(const std::string& name) const override {
    return name == "menu" ? BundlesSource::Client : BundlesSource::CDN;
  }
  std::vector<std::string> GetBundlesForTag(BundleTag tag) const override {
    if (tag == Shelf::Cafe) return {"oven", "plates"};
    if (tag == Shelf::Storeroom) return {"crates"};
    return {"menu"};
  }
  // Every name but menu and crates falls to Cafe, the manifest bundle HD included.
  BundleTag GetTagForBundle(const std::string& name) const override {
    return name == "menu" ? Shelf::Packaged : name == "crates" ? Shelf::Storeroom : Shelf::Cafe;
  }
};

// Writes events down in the order they arrive. The error is joined to the name without a space, so
// a success reads as the bare name, and of a started request only the first tag is noted.
struct EventLog : Object {
  EventLog() {
    EventManager::Subscribe(this, &EventLog::OnStarted);
    EventManager::Subscribe(this, &EventLog::OnBundle);
    EventManager::Subscribe(this, &EventLog::OnTag);
  }
  void OnStarted(const Loading_Started<Shelf>& e) { lines.push_back("start " + EnumName(e.Tags.at(0))); }
  void OnBundle(const Loading_BundleFinish& e) { lines.push_back(e.BundleName + e.Error); }
  void OnTag(const Loading_TagFinish<Shelf>& e) { lines.push_back(EnumName(e.Tag) + e.Error); }

  std::vector<std::string> lines;
};

class BundleLoader : public EngineTest {
 protected:
  // The files have to be written before ExportContent(), which makes the served copy from them; a
  // test that changes a file later exports again. The HD bundle also carries the manifest, in
  // which oven depends on plates.
  BundleLoader() {
    for (const char* name : {"oven", "plates", "menu", "HD"}) {
      AddFile(Format("test/{0}/bundle.xml", name), Format(R"(<Bundle name="{0}"/>)", name));
      AddFile(Format("test/{0}/thing.xml", name), "<Object/>");
    }
    AddFile("test/HD/AssetBundleManifest.asset.xml",
            R"(<BundleManifest><Dependencies oven="plates"/></BundleManifest>)");
    ExportContent(_served);
    ServiceSettings::Current().Override(Format(R"({{"local_content_folder": "{0}"}})", _served));
  }

  /// A new one is what a restart gives.
  template <class Loader = AssetBundleLoader>
  Ref<Loader> NewLoader(AssetBundleLoaderSettings settings = {}) {
    const auto cdn = std::make_shared<CdnUtility>(nullptr, ServiceSettings::Current().GetString("cdn_url"));
    // Each call replaces _holder with a new one, so _holder belongs to the latest loader, and
    // bundles opened through an earlier loader do not count as open for the new one.
    _holder = BundlesHolder::Create(true);
    return MakeRef<Loader>(AssetBundleLoaderParts{settings, std::make_shared<Provider>(), cdn, MakeRef<CdnRequest>(cdn),
                                                  _holder, Disk(), [] { return BundlesType::HD; },
                                                  ProjectContextResolver::Version()});
  }
  // Free space is read through the lambda, so a test can change _freeBytes after the loader is
  // built. The 1000 is the margin in bytes that has to stay free.
  DiskSpaceResolver Disk() {
    return DiskSpaceResolver([this] { return _freeBytes; }, 1000);
  }

  /// The error, or the empty text.
  static std::string Outcome(const AnyPromise& promise) {
    // Runs frames until the promise ends either way, so time passes inside this call and other
    // work already under way moves on too.
    RunUntilCompleted(AnyTask(promise.State()));
    return promise.IsRejected() ? promise.Error().Message() : "";
  }

  const std::string _served = DataFolder::PathOf("served");
  uint64_t _freeBytes = 1 << 30;
  Ref<BundlesHolder> _holder;
};

TEST_F(BundleLoader, DownloadsATagOnceAndKeepsItAcrossARestart) {
  FakeHttp& http = FakeHttp::Install();
  const auto events = MakeRef<EventLog>();
  auto loader = NewLoader();
  EXPECT_TRUE(loader->IsTagDownloaded(Shelf::Packaged));

  // The quiet request does not count while only foreground ones are asked for. The second call
  // gets the same promise and brings the running download to the foreground, which is why the log
  // below has a start line.
  const Promise<> background = loader->DownloadTag(Shelf::Cafe, {.BackgroundOpt = true});
  EXPECT_FALSE(loader->IsDownloadingAnyTags(true));
  EXPECT_EQ(loader->DownloadTag(Shelf::Cafe), background);
  EXPECT_TRUE(loader->IsDownloadingAnyTags(true));
  EXPECT_EQ(Outcome(background), "");
  EXPECT_THAT(events->lines, ElementsAre("start Cafe", "oven", "plates", "Cafe"));

  http.Answer("", HttpResponse::Failed(HttpFailure::Connection, "offline"));
  // A restart with the connection down: what the first run stored is enough to open oven, and the
  // count stays at that run's one request.
  loader = NewLoader();
  const auto oven = loader->DownloadBundle("oven");
  ASSERT_EQ(Outcome(oven), "");
  EXPECT_TRUE(oven.Value()->LoadAsset("thing"));
  EXPECT_EQ(http.Count("CookBundles/oven"), 1);
  TakeErrors();
}

TEST_F(BundleLoader, NothingFromTheNetworkIsThereBeforeTheCatalogueAndAllIsWithoutRemoteBundles) {
  FakeHttp::Install();
  ASSERT_EQ(Outcome(NewLoader()->DownloadTag(Shelf::Cafe)), "");
  const auto loader = NewLoader();
  EXPECT_FALSE(loader->IsBundleDownloaded("oven")) << "cached, but this run has read no catalogue yet";
  EXPECT_FALSE(loader->IsTagDownloaded(Shelf::Cafe));
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  EXPECT_TRUE(loader->IsTagDownloaded(Shelf::Cafe));

  // With remote bundles switched off everything counts as present, so neither the emptied cache
  // nor a name that exists nowhere changes the answer.
  BundleCache::Clear();
  const auto packaged = NewLoader({.EnableRemoteBundles = false});
  EXPECT_TRUE(packaged->IsTagDownloaded(Shelf::Cafe));
  EXPECT_TRUE(packaged->IsBundleDownloaded("nowhere"));
}

TEST_F(BundleLoader, TheQualityIsAskedForOnceAndAgainAfterNone) {
  int asked = 0;
  // No download happens in this test, so the two network parts can be null.
  const auto loader = MakeRef<AssetBundleLoader>(AssetBundleLoaderParts{
      {}, std::make_shared<Provider>(), nullptr, nullptr, BundlesHolder::Create(false), Disk(), [&] {
        ++asked;
        return BundlesType::SD;
      }});
  EXPECT_EQ(loader->GetBundlesType(), BundlesType::SD);
  EXPECT_EQ(loader->GetBundlesType(), BundlesType::SD);
  loader->SetBundlesType(BundlesType::LD);
  EXPECT_EQ(loader->GetBundlesType(), BundlesType::LD);
  EXPECT_EQ(asked, 1);
  // None drops the chosen quality instead of storing it, so the next question calls the function
  // again and the count goes from 1 to 2.
  loader->SetBundlesType(BundlesType::None);
  EXPECT_EQ(loader->GetBundlesType(), BundlesType::SD);
  EXPECT_EQ(asked, 2);
}

// A quiet tag keeps its bundles quiet too: only their ends are heard.
TEST_F(BundleLoader, ABackgroundTagMovesNoBundleProgress) {
  FakeHttp::Install();
  struct ProgressLog : Object {
    ProgressLog() { EventManager::Subscribe(this, &ProgressLog::OnProgress); }
    void OnProgress(const Loading_BundleProgressChange& e) { names.push_back(e.BundleName); }
    std::vector<std::string> names;
  };
  const auto progress = MakeRef<ProgressLog>();
  const auto events = MakeRef<EventLog>();
  const auto loader = NewLoader();
  EXPECT_EQ(Outcome(loader->DownloadTag(Shelf::Cafe, {.BackgroundOpt = true})), "");
  // No foreground caller joins this time, so the log has no start line.
  EXPECT_THAT(events->lines, ElementsAre("oven", "plates", "Cafe"));
  EXPECT_TRUE(progress->names.empty());
}

// The download panel sizes itself by the tags announced, so a request lists what it asked for, then each tag that
// still has to come as its turn comes; a quiet request moves no tag's progress either.
TEST_F(BundleLoader, SeveralTagsAreAnnouncedTogetherThenEachThatIsMissingAndAQuietOneShowsNoProgress) {
  FakeHttp::Install();
  struct StartLog : Object {
    StartLog() {
      EventManager::Subscribe(this, &StartLog::OnStarted);
      EventManager::Subscribe(this, &StartLog::OnProgress);
    }
    void OnStarted(const Loading_Started<Shelf>& e) {
      std::string tags;
      for (const Shelf tag : e.Tags) tags += " " + EnumName(tag);
      lines.push_back("start" + tags);
    }
    void OnProgress(const Loading_TagProgressChange<Shelf>&) { ++progress; }
    std::vector<std::string> lines;
    int progress = 0;
  };
  const auto events = MakeRef<StartLog>();
  auto loader = NewLoader();
  EXPECT_EQ(Outcome(loader->DownloadTags({Shelf::Packaged, Shelf::Cafe})), "");
  // Packaged comes with the game, so only Cafe gets a line of its own after the shared one.
  EXPECT_THAT(events->lines, ElementsAre("start Packaged Cafe", "start Cafe"));
  EXPECT_GT(events->progress, 0);

  events->lines.clear();
  EXPECT_EQ(Outcome(loader->DownloadTags({Shelf::Packaged, Shelf::Cafe})), "");
  EXPECT_THAT(events->lines, ElementsAre()) << "all of it is there";

  loader = NewLoader();
  events->progress = 0;
  EXPECT_EQ(Outcome(loader->DownloadTag(Shelf::Cafe, {.BackgroundOpt = true})), "");
  EXPECT_EQ(events->progress, 0);
}

// A tag on its way is not there yet, even in the frames when every one of its bundles already is.
TEST_F(BundleLoader, ATagOnItsWayIsNeverDownloaded) {
  FakeHttp::Install();
  ASSERT_EQ(Outcome(NewLoader()->DownloadTag(Shelf::Cafe)), "");
  const auto loader = NewLoader();
  const Promise<> again = loader->DownloadTag(Shelf::Cafe);
  int cachedWhileRunning = 0;
  // The frame limit turns a download that hangs into a failed expectation below instead of an
  // endless loop.
  for (int frame = 0; again.IsPending() && frame < 600; ++frame) {
    if (loader->IsTagCurrentDownloading(Shelf::Cafe)) {
      EXPECT_FALSE(loader->IsTagDownloaded(Shelf::Cafe));
      // Adds 1 for each frame in which both bundles are cached while the tag still runs. The total
      // has to end above 0, or the check one line up never met the case it is meant for.
      cachedWhileRunning += loader->IsBundleDownloaded("oven") && loader->IsBundleDownloaded("plates");
    }
    RunFrames(1);
  }
  EXPECT_TRUE(again.IsResolved());
  EXPECT_GT(cachedWhileRunning, 0);
  EXPECT_TRUE(loader->IsTagDownloaded(Shelf::Cafe));
}

// What is there already is answered within the call; only a request in the foreground says so.
TEST_F(BundleLoader, WhatIsThereAlreadyFinishesAtOnceAndOnlyTheForegroundHearsOfIt) {
  struct TagLog : Object {
    TagLog() {
      EventManager::Subscribe(this, &TagLog::OnStarted);
      EventManager::Subscribe(this, &TagLog::OnProgress);
      EventManager::Subscribe(this, &TagLog::OnFinish);
    }
    void OnStarted(const Loading_Started<Shelf>&) { lines.push_back("start"); }
    void OnProgress(const Loading_TagProgressChange<Shelf>& e) {
      lines.push_back(Format("{0} {1}", e.Tag, e.Progress));
    }
    void OnFinish(const Loading_TagFinish<Shelf>& e) { lines.push_back(Format("{0} done{1}", e.Tag, e.Error)); }
    std::vector<std::string> lines;
  };
  const auto events = MakeRef<TagLog>();
  const auto loader = NewLoader();
  // IsResolved() is asked without running a frame in between, so the work has to end inside the
  // call.
  EXPECT_TRUE(loader->DownloadTag(Shelf::Packaged, {.BackgroundOpt = true}).IsResolved());
  EXPECT_TRUE(events->lines.empty());
  EXPECT_TRUE(loader->DownloadTag(Shelf::Packaged).IsResolved());
  // Nothing is fetched, so there is no start line, just the full progress and the end.
  EXPECT_THAT(events->lines, ElementsAre("Packaged 1", "Packaged done"));

  events->lines.clear();
  const BundleHandle menu = Await(loader->DownloadBundle("menu").ToTask());
  EXPECT_EQ(loader->DownloadBundle("menu", {.BackgroundOpt = true}).Value(), menu);
  EXPECT_FALSE(loader->IsTagDownloaded(Shelf::Cafe));
  EXPECT_EQ(loader->GetDownloadingBundleCount(false), 0);
  EXPECT_TRUE(events->lines.empty()) << "a single bundle moves no tag that is not on its way";
}

TEST_F(BundleLoader, ClosesABundleOnceNobodyHoldsIt) {
  const auto loader = NewLoader();
  // The handle is what keeps the bundle open: it stays through 1.5 seconds while held and is
  // closed within 1.1 seconds after the last handle is dropped.
  BundleHandle menu = Await(loader->DownloadBundle("menu").ToTask());
  RunSeconds(1.5);
  EXPECT_TRUE(_holder->Contains("menu"));
  menu = nullptr;
  RunSeconds(1.1);
  EXPECT_FALSE(_holder->Contains("menu"));
}

TEST_F(BundleLoader, AReleasedBundleComesBackIntoUseUntilASweepClosesIt) {
  // Created with false, the holder does not sweep by itself, so the test decides when
  // ProcessBundlesGC() runs.
  const auto holder = BundlesHolder::Create(false);
  const std::shared_ptr<Bundle> menu = Bundle::Open("menu");
  ASSERT_TRUE(menu);
  BundleHandle first = holder->Hold("menu", menu);
  // The second bundle is not swapped in, so handles given out earlier go on pointing at the same
  // contents.
  EXPECT_EQ(holder->Hold("menu", Bundle::Open("plates")), first);
  EXPECT_EQ(&first->Contents(), menu.get()) << "a name keeps its first bundle";

  first = nullptr;
  // Find() before the sweep takes the released bundle back into use. The sweep goes by who holds
  // the bundle at that moment, not by whether it was ever released.
  BundleHandle again = holder->Find("menu");
  holder->ProcessBundlesGC();
  EXPECT_TRUE(holder->Contains("menu"));
  again = nullptr;
  RunSeconds(3);
  EXPECT_TRUE(holder->Contains("menu")) << "no sweep of its own";
  holder->ProcessBundlesGC();
  EXPECT_FALSE(holder->Contains("menu"));
  // The test's own pointer still keeps the object alive, so the empty file list shows that the
  // sweep closes the bundle and does not just forget it.
  EXPECT_TRUE(menu->Files().empty());
}

TEST_F(BundleLoader, AMissingAssetIsReportedAndTheSweepKeepsToTheGameClock) {
  const auto holder = BundlesHolder::Create(true);
  BundleHandle menu = holder->Hold("menu", Bundle::Open("menu"));
  EXPECT_TRUE(menu->LoadAsset("thing"));
  EXPECT_FALSE(menu->LoadAsset("nothing"));
  EXPECT_TRUE(TakeErrors().empty()) << "a plain load is silent";
  // Both asynchronous loads log an error, which makes the two counted below. They end differently:
  // the promise is rejected with the text, while the task completes with no asset.
  EXPECT_EQ(Outcome(menu->LoadAssetAsync("nothing")), "Asset 'nothing' not found in asset bundle 'menu'.");
  EXPECT_FALSE(Await(menu->LoadAssetAsyncByTask("nothing")));
  EXPECT_EQ(TakeErrors().size(), 2u);

  // A stopped game clock holds the sweep, so the released bundle stays open.
  menu = nullptr;
  FrameTime::SetTimeScale(0);
  RunSeconds(3);
  EXPECT_TRUE(holder->Contains("menu"));
  FrameTime::SetTimeScale(1);
  RunSeconds(1.1);
  EXPECT_FALSE(holder->Contains("menu"));
}

TEST_F(BundleLoader, ABadCatalogueLeavesTheGoodOneInPlace) {
  FakeHttp& http = FakeHttp::Install();
  // A good catalogue has to be stored first, for the last part of the test to fall back on.
  ASSERT_EQ(Outcome(NewLoader()->WaitBundlesInfo()), "");

  const std::string version = ProjectContextResolver::Version().ClientVerString();
  // The first body is no catalogue and the second belongs to another version of the game. The
  // third has the right version and a hash of 32 characters, and a size may be absent, so its name
  // is what gets it refused.
  for (const std::string& body :
       {std::string("<html>"), std::string(R"(<root version="0.0.0"/>)"),
        Format(R"(<root version="{0}"><bundle name="../x" hash="{1}"/></root>)", version, std::string(32, 'a'))}) {
    http.Answer("bundles.xml", {200, body});
    EXPECT_THAT(Outcome(NewLoader()->WaitBundlesInfo()), HasSubstr("bundles xml error")) << body;
  }
  http.Answer("bundles.xml", {404});
  EXPECT_THAT(Outcome(NewLoader()->WaitBundlesInfo()), HasSubstr("bundles not found"));

  // A server error is treated unlike a 404 or a bad body: the wait succeeds, and the sizes come
  // from the catalogue stored by the first loader.
  http.Answer("bundles.xml", {500});
  const auto loader = NewLoader();
  EXPECT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  EXPECT_GT(loader->GetTagSize(Shelf::Cafe, true), 0u);
  TakeErrors();
}

// Every waiter shares one fetch; a run starts stale even with a stored catalogue, and an hour makes it stale again.
TEST_F(BundleLoader, OneCatalogueFetchServesEveryWaiterForAnHour) {
  FakeHttp& http = FakeHttp::Install();
  auto loader = NewLoader();
  // Both waits start before a frame runs, so the second joins the fetch of the first. The third
  // comes after the fetch and is answered at once.
  const Promise<> first = loader->WaitBundlesInfo();
  const Promise<> second = loader->WaitBundlesInfo();
  EXPECT_EQ(Outcome(first), "");
  EXPECT_TRUE(second.IsResolved());
  EXPECT_TRUE(loader->WaitBundlesInfo().IsResolved());
  EXPECT_EQ(http.Count("bundles.xml"), 1);

  loader = NewLoader();
  EXPECT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  EXPECT_EQ(http.Count("bundles.xml"), 2);
  FrameTime::SkipRealTime(3600);
  EXPECT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  EXPECT_EQ(http.Count("bundles.xml"), 3);
}

TEST_F(BundleLoader, TriesFourTimesThenFails) {
  FakeHttp& http = FakeHttp::Install();
  // The answer is a complete package, but of the wrong bundle, so the request succeeds and the
  // hash check is what refuses it.
  http.Answer("CookBundles/oven", {200, Bundle::Pack("plates")});
  const std::string error = Outcome(NewLoader()->DownloadTag(Shelf::Cafe));
  EXPECT_THAT(error, HasSubstr("does not match its hash"));
  EXPECT_EQ(http.Count("CookBundles/oven"), 4);
  const std::string base = ServiceSettings::Current().GetString("cdn_url");
  EXPECT_THAT(error, HasSubstr("CookBundles/oven' (last base url: '" + base + "') for bundle 'oven' failed"));
}

TEST_F(BundleLoader, SurvivesEveryFaultOfARealServer) {
  using Fault = LoopbackServer::Fault;
  LoopbackServer server;
  server.Connect();
  const auto loader = NewLoader();
  // Read while the server still works, so that the faults hit the bundle requests and not the
  // catalogue.
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");

  for (const Fault fault : {Fault::Status500, Fault::Garbage, Fault::CutOff, Fault::Stall, Fault::Silence}) {
    server.SetFault(fault);
    // A stall or a silence is ended by a timeout on the game clock. At 60 times the speed, 25 game
    // seconds pass in under half a real second. The other faults fail without waiting for the
    // clock.
    FrameTime::SetTimeScale(fault == Fault::Stall || fault == Fault::Silence ? 60 : 1);
    EXPECT_THAT(Outcome(loader->DownloadBundle("oven")), HasSubstr("All requests to")) << static_cast<int>(fault);
    EXPECT_FALSE(loader->IsBundleDownloaded("oven"));
  }
  server.SetFault(Fault::None);
  // With the game clock stopped no timeout can step in, so after five failures the same loader has
  // to succeed on the answer alone.
  FrameTime::SetTimeScale(0);
  EXPECT_EQ(Outcome(loader->DownloadBundle("oven")), "");
}

TEST_F(BundleLoader, AStallOnTheLastServerEndsTheDownloadWithoutAnotherPass) {
  LoopbackServer server;
  server.Connect();
  const auto loader = NewLoader();
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");

  server.SetFault(LoopbackServer::Fault::Stall);
  // Fast enough to keep the test short, slow enough that a busy machine's real-time overhead stays well under the
  // margin of one request's timeout below.
  FrameTime::SetTimeScale(10);
  // At scale 10 one timeout of 25 game seconds takes 2.5 real seconds. The limit of 50 leaves room
  // for one timeout and its overhead, while four of them would take at least 100.
  const double start = FrameTime::Now(TimeMode::Scaled);
  EXPECT_THAT(Outcome(loader->DownloadBundle("oven")), HasSubstr("All requests to"));
  // One stalled request of 25 game seconds, not the four that failures of another kind would get.
  EXPECT_LT(FrameTime::Now(TimeMode::Scaled) - start, 2 * 25);
}

TEST_F(BundleLoader, APausedGameNeverTimesARequestOut) {
  FakeHttp& http = FakeHttp::Install();
  const auto loader = NewLoader();
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  // Oven stays unanswered until Release(). The count of 1 at the end shows that the long wait
  // started no second request.
  http.Hold("CookBundles/oven");
  const Promise<BundleHandle> oven = loader->DownloadBundle("oven");
  FrameTime::SetTimeScale(0);
  RunSeconds(60);
  EXPECT_TRUE(oven.IsPending());
  FrameTime::SetTimeScale(1);
  http.Release();
  EXPECT_EQ(Outcome(oven), "");
  EXPECT_EQ(http.Count("CookBundles/oven"), 1);
}

TEST_F(BundleLoader, EachPassGoesThroughEveryServerInTurn) {
  FakeHttp& http = FakeHttp::Install();
  struct TwoServers final : ICdnUtility {
    std::string GetBaseCdn(int index) const override {
      return index == 0 ? "http://first" : index == 1 ? "http://second" : "";
    }
  };
  const auto cdn = std::make_shared<CdnUtility>(nullptr, ServiceSettings::Current().GetString("cdn_url"));
  const auto loader = MakeRef<AssetBundleLoader>(AssetBundleLoaderParts{{},
                                                                        std::make_shared<Provider>(),
                                                                        std::make_shared<TwoServers>(),
                                                                        MakeRef<CdnRequest>(cdn),
                                                                        BundlesHolder::Create(false),
                                                                        Disk(),
                                                                        [] { return BundlesType::HD; },
                                                                        ProjectContextResolver::Version()});
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  http.Answer("http://first/", {.Status = 500});
  http.Answer("http://second/", {.Status = 500});
  EXPECT_THAT(Outcome(loader->DownloadBundle("oven")), HasSubstr("(last base url: 'http://second')"));
  std::vector<std::string> servers;
  for (const HttpRequest& request : http.Requests) {
    if (request.Url.find("CookBundles/oven") != std::string::npos) servers.push_back(request.Url.substr(7, 5));
  }
  EXPECT_THAT(servers, ElementsAre("first", "secon", "first", "secon", "first", "secon", "first", "secon"));
}

TEST_F(BundleLoader, ATagThatTheCatalogueGivesNoSizeFailsBeforeAnyRequest) {
  FakeHttp& http = FakeHttp::Install();
  const auto loader = NewLoader();
  const auto events = MakeRef<EventLog>();
  // The failure comes after the start was announced, so the log has a start and an end line, and
  // the tag must not stay marked as on its way.
  EXPECT_EQ(Outcome(loader->DownloadTag(Shelf::Storeroom)), "Tag size not found or incorrect: 'Storeroom'.");
  EXPECT_EQ(http.Count("CookBundles/crates"), 0);
  EXPECT_THAT(events->lines, ElementsAre("start Storeroom", "StoreroomTag size not found or incorrect: 'Storeroom'."));
  EXPECT_FALSE(loader->IsTagCurrentDownloading(Shelf::Storeroom));
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(BundleLoader, OneByOneATagStopsAtItsFirstFailure) {
  FakeHttp& http = FakeHttp::Install();
  http.Answer("CookBundles/oven", HttpResponse::Failed(HttpFailure::Connection, "offline"));
  // Oven comes first in the tag, so with parallel loading off its failure ends the tag before
  // plates is asked for. Passing false to the two queries counts quiet downloads as well, so
  // nothing is left running.
  const auto loader = NewLoader({.EnableParallelTagDownload = false});
  EXPECT_THAT(Outcome(loader->DownloadTag(Shelf::Cafe)), HasSubstr("All requests to"));
  EXPECT_EQ(http.Count("CookBundles/plates"), 0);
  EXPECT_FALSE(loader->IsDownloadingAnyTags(false));
  EXPECT_FALSE(loader->IsDownloadingAnyBundles(false));
  TakeErrors();
}

TEST_F(BundleLoader, BundleProgressIsToldInStepsOfAHundredth) {
  FakeHttp& http = FakeHttp::Install();
  const auto loader = NewLoader();
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  std::vector<float> told;
  EventManager::Subscribe<Loading_BundleProgressChange>(
      loader.Get(), [&](const Loading_BundleProgressChange& e) { told.push_back(e.Progress); });
  http.Hold("CookBundles/oven");
  const Promise<BundleHandle> oven = loader->DownloadBundle("oven");
  // Gives the request time to reach the held state before progress is fed in.
  RunFrames(3);
  // The readings are 0.1, 0.105, 0.109 and 0.12. The middle two are less than a hundredth above
  // the 0.1 told last and stay silent, while 0.12 is far enough. The 0 and the 1 in the list come
  // from the start and the end.
  for (const uint64_t bytes : {100, 105, 109, 120}) {
    http.ProgressHeld(bytes, 1000);
    RunFrames(1);
  }
  http.Release();
  ASSERT_EQ(Outcome(oven), "");
  EXPECT_THAT(told, ElementsAre(0.f, testing::FloatEq(0.1f), testing::FloatEq(0.12f), 1.f));
}

TEST_F(BundleLoader, ATagMovesByTheMeanOfItsBundles) {
  FakeHttp& http = FakeHttp::Install();
  const auto loader = NewLoader();
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  std::vector<float> told;
  EventManager::Subscribe<Loading_TagProgressChange<Shelf>>(
      loader.Get(), [&](const Loading_TagProgressChange<Shelf>& e) { told.push_back(e.Progress); });
  // The shorter text matches both bundles, so both are held and get the same progress: (0.5 + 0.5)
  // / 2 = 0.5.
  http.Hold("CookBundles/");
  const Promise<> cafe = loader->DownloadTag(Shelf::Cafe);
  RunFrames(3);
  http.ProgressHeld(500, 1000);
  RunFrames(1);
  ASSERT_FALSE(told.empty());
  EXPECT_FLOAT_EQ(told.back(), 0.5f) << "both bundles half-way";
  http.Release();
  ASSERT_EQ(Outcome(cafe), "");
  EXPECT_FLOAT_EQ(told.back(), 1);
  EXPECT_LE(*std::ranges::max_element(told), 1);
}

// Tags already there need no room of their own.
TEST_F(BundleLoader, SeveralTagsNeedRoomOnlyForWhatIsMissing) {
  FakeHttp::Install();
  const auto loader = NewLoader();
  ASSERT_EQ(Outcome(loader->DownloadTag(Shelf::Cafe)), "");
  // One byte above the margin of 1000, so a request that needed even one byte would be refused.
  // Cafe is cached and Packaged comes with the game, so the need is 0.
  _freeBytes = 1001;
  EXPECT_EQ(Outcome(loader->DownloadTags({Shelf::Cafe, Shelf::Packaged}, {})), "");
}

TEST_F(BundleLoader, LeavesRoomOnTheDisk) {
  FakeHttp& http = FakeHttp::Install();
  const auto loader = NewLoader();
  Outcome(loader->WaitBundlesInfo());
  // The download would leave exactly the margin free, and more than the margin is required, so
  // this is one byte short.
  _freeBytes = 1000 + loader->GetTagSize(Shelf::Cafe, false);

  int megabytes = 0;
  // The callback gets the need in whole megabytes; bundles this small still come out as 1, not 0.
  loader->DownloadTagWithCallback(Shelf::Cafe, [&](const std::string&, int needed) { megabytes = needed; });
  RunFrames(3);
  EXPECT_EQ(megabytes, 1);
  // The error is read without running a frame, so the batch has to check the disk inside the call.
  EXPECT_TRUE(
      MakeRef<BatchBundlesLoader>(loader, Disk())->Download({"oven", "plates"}).Error().As<CheckDiskSpaceException>());
  EXPECT_EQ(http.Count("CookBundles/oven"), 0);
}

// Old versions go once per version of the game: the first catalogue after an update, not every new catalogue.
TEST_F(BundleLoader, CleansOldBundleVersionsOncePerVersionOfTheGame) {
  FakeHttp::Install();
  FileSystem& files = FileSystem::Current();
  const std::string stale = DataFolder::PathOf("BundleCache/oven/0badc0de");
  files.WriteAtomically(stale, "old");
  // Without remote bundles the cache is left alone and no version is noted, so the cleaning is
  // still due when a loader that has them reads its catalogue.
  Outcome(NewLoader({.EnableRemoteBundles = false})->WaitBundlesInfo());
  EXPECT_TRUE(files.FileExists(stale));
  EXPECT_EQ(CacheCleanUtility::LastInstalledVersion(), "");

  const auto loader = NewLoader();
  EXPECT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  EXPECT_FALSE(files.FileExists(stale));
  const VersionInfo version = ProjectContextResolver::Version();
  EXPECT_EQ(CacheCleanUtility::LastInstalledVersion(), version.ClientVerString());

  files.WriteAtomically(stale, "old");
  const AssetBundleInfo oven = *loader->FindBundleInfo("oven");
  // This version is already noted, so the stale file stays this time. With the major number one
  // higher the cleaning is due again.
  CacheCleanUtility(true, version).TryCleanCache({oven});
  EXPECT_TRUE(files.FileExists(stale));
  CacheCleanUtility(true, VersionInfo(version.Major + 1, 0, 0)).TryCleanCache({oven});
  EXPECT_FALSE(files.FileExists(stale));
}

TEST_F(BundleLoader, ABatchCountsOnlyTheBytesStillMissing) {
  FakeHttp::Install();
  ASSERT_EQ(Outcome(NewLoader()->DownloadBundle("oven")), "");
  const auto loader = NewLoader();
  ASSERT_EQ(Outcome(loader->WaitBundlesInfo()), "");
  const auto batch = MakeRef<BatchBundlesLoader>(loader, Disk());
  // Oven was cached by the first loader, so the total is the size of plates alone. It has to be
  // read while the batch runs, as it is back at 0 afterwards.
  const Promise<> both = batch->Download({"oven", "plates"});
  EXPECT_EQ(batch->TotalSize(), loader->GetBundleSize("plates", false));
  EXPECT_EQ(Outcome(both), "");
  EXPECT_FALSE(batch->IsDownloading());
  EXPECT_EQ(batch->TotalSize(), 0u);
  EXPECT_EQ(batch->UpdateProgress({"oven", 0.5f}), 1) << "no batch runs";
}

TEST_F(BundleLoader, ABatchRunsAloneAndOutlivesAFailure) {
  FakeHttp::Install();
  const auto batch = MakeRef<BatchBundlesLoader>(NewLoader(), Disk());
  // The name unknown has no size, and its failure is logged, but the batch still resolves. Half of
  // one bundle out of two gives 0.5 / 2 = 0.25, and the refused second call leaves the running
  // batch as it was.
  const Promise<> running = batch->Download({"oven", "unknown"});
  EXPECT_EQ(Outcome(batch->Download({"menu"})), "Download already started!");
  EXPECT_EQ(batch->UpdateProgress({"oven", 0.5f}), 0.25f);
  EXPECT_EQ(Outcome(running), "");
  EXPECT_FALSE(batch->IsDownloading());
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Bundle size not found: 'unknown'")));
}

TEST_F(BundleLoader, ABundleKeepsItsDependenciesOpen) {
  FakeHttp::Install();
  const auto loader = NewLoader<DependentAssetBundleLoader>();
  // Only the handle of oven is kept here. Plates is still open after 2.5 seconds, so the handle of
  // oven must itself keep its dependencies in use.
  const BundleHandle oven = Await(loader->DownloadBundle("oven").ToTask());
  RunSeconds(2.5);
  EXPECT_TRUE(_holder->Contains("plates"));
  EXPECT_EQ(loader->GetBundleSize("oven", false), Bundle::Pack("oven").size() + Bundle::Pack("plates").size());
}

// A callback that never heard of a failed dependency would leave its caller waiting for the bundle for good.
TEST_F(BundleLoader, AManifestThatFailedOnceFailsEveryLaterLookupAndTheCallbackHearsOfIt) {
  FakeHttp& http = FakeHttp::Install();
  // HD holds the manifest, which is read before oven is requested, so its failure means that oven
  // is not requested at all.
  http.Answer("CookBundles/HD", {.Status = 404});
  const auto loader = NewLoader<DependentAssetBundleLoader>();
  EXPECT_NE(Outcome(loader->DownloadBundle("oven")), "");
  EXPECT_EQ(http.Count("CookBundles/oven"), 0);

  // The server would give the manifest now, but the loader remembers the failure, so the count of
  // manifest requests must not grow.
  http.ClearAnswers();
  const int manifestRequests = http.Count("CookBundles/HD");
  // The optional tells a callback that was never called from one that was called with an empty
  // error.
  std::optional<std::string> heard;
  loader->DownloadBundleWithCallback("plates", [&](const BundleHandle& bundle, const std::string& error, int) {
    heard = bundle ? "a bundle" : error;
  });
  RunSeconds(1);
  ASSERT_TRUE(heard.has_value());
  EXPECT_NE(*heard, "");
  EXPECT_NE(*heard, "a bundle");
  EXPECT_EQ(http.Count("CookBundles/HD"), manifestRequests);
  EXPECT_EQ(http.Count("CookBundles/plates"), 0);
  TakeErrors();
}

TEST_F(BundleLoader, ASharedDependencyIsFetchedOnceAndKnownListsNeedNoManifest) {
  FakeHttp& http = FakeHttp::Install();
  // Replaces the manifest written by the fixture, so menu, which comes with the game, now needs a
  // bundle from the network.
  AddFile("test/HD/AssetBundleManifest.asset.xml",
          R"(<BundleManifest><Dependencies oven="plates" menu="plates"/></BundleManifest>)");
  ExportContent(_served);
  const auto loader = NewLoader<DependentAssetBundleLoader>();
  ASSERT_EQ(Outcome(loader->DownloadBundle("oven")), "");
  ASSERT_EQ(Outcome(loader->DownloadBundle("menu")), "");
  EXPECT_EQ(http.Count("CookBundles/plates"), 1);
  EXPECT_EQ(http.Count("CookBundles/HD"), 1);
  EXPECT_GE(loader->GetBundleSize("menu", false), Bundle::Pack("plates").size());

  // Once the lists are known, a bundle asks for no manifest before its dependencies.
  const auto again = loader->DownloadBundle("oven");
  EXPECT_EQ(Outcome(again), "");
  EXPECT_EQ(http.Count("CookBundles/HD"), 1);
}

// Until a bundle's list is read the dependent loader answers as the plain one; then a bundle is only downloaded with
// everything it needs, and each size counts its dependencies, a shared one once for every bundle that needs it.
TEST_F(BundleLoader, TheQueriesCountADependencyOnceItsListIsKnown) {
  FakeHttp& http = FakeHttp::Install();
  AddFile("test/HD/AssetBundleManifest.asset.xml",
          R"(<BundleManifest><Dependencies oven="plates" menu="plates"/></BundleManifest>)");
  ExportContent(_served);
  const uint64_t oven = Bundle::Pack("oven").size(), plates = Bundle::Pack("plates").size();
  const uint64_t menu = Bundle::Pack("menu").size();
  const auto loader = NewLoader<DependentAssetBundleLoader>();
  // Without plates the download fails, but by then the list of oven has been read, while that of
  // menu has not.
  http.Answer("CookBundles/plates", {.Status = 404});
  EXPECT_NE(Outcome(loader->DownloadBundle("oven")), "");
  EXPECT_EQ(loader->GetBundleSize("menu", false), menu) << "its list is not read yet";
  // A plain loader puts oven alone into the cache that both share, a state the dependent loader
  // has to report as incomplete.
  ASSERT_EQ(Outcome(NewLoader()->DownloadBundle("oven")), "");
  EXPECT_FALSE(loader->IsBundleDownloaded("oven")) << "its plates are missing";
  EXPECT_FALSE(loader->IsTagDownloaded(Shelf::Cafe));
  EXPECT_EQ(loader->GetBundleSize("oven", true), plates) << "only what is still to come";
  TakeErrors();

  http.ClearAnswers();
  const BundleHandle alone = Await(loader->DownloadBundle("plates").ToTask());
  ASSERT_TRUE(alone);
  // The handles of the dependencies travel in CustomHandle as a std::any, and std::any_cast throws
  // unless the type named is exactly the one stored.
  EXPECT_TRUE(std::any_cast<std::vector<BundleHandle>>(alone->CustomHandle).empty()) << "plates need nothing";
  EXPECT_TRUE(loader->IsBundleDownloaded("oven"));
  ASSERT_EQ(Outcome(loader->DownloadBundle("menu")), "");
  // Oven with plates, then menu with plates: plates counts twice here though it is fetched and
  // stored once.
  EXPECT_EQ(loader->GetBundlesSize({"oven", "menu"}, false), oven + menu + 2 * plates);
}

TEST_F(BundleLoader, AddressableContentComesFromTheServerWhenItIsNotPackaged) {
  FakeHttp& http = FakeHttp::Install();
  // The package of oven is served under the name pier, so the size and hash in the catalogue are
  // worked out from this very archive.
  const std::string archive = Bundle::Pack("oven");
  http.Answer("catalog.xml",
              {200, Format(R"(<root version="{0}"><bundle name="pier" size="{1}" hash="{2}" keys="thing"/></root>)",
                           ProjectContextResolver::Version().ClientVerString(), archive.size(),
                           AssetBundleInfo::Of("pier", archive).Hash)});
  auto& content = AddressableController::Instance();
  EXPECT_FALSE(content.LoadAsset("thing", false));

  // The catalogue lists pier, but no answer for it is set yet, so this download fails and logs.
  // The one below succeeds once the answer is there, so the failure is not held against later
  // tries.
  EXPECT_FALSE(Await(content.DownloadResources({"thing"})));
  EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Download Incomplete")));

  http.Answer("/pier", {200, archive});
  int64_t announced = 0;
  EXPECT_TRUE(Await(content.DownloadResourcesAll([&](int64_t bytes) { announced = bytes; })));
  EXPECT_EQ(announced, std::ssize(archive));
  EXPECT_TRUE(content.LoadAsset("thing"));
}

}  // namespace

namespace {

TEST(BundlesInfo, ReadsEntriesInOrderFindsTheFirstOfANameAndRefusesAnEntryWithoutAHash) {
  const std::string first(32, 'A');
  // The XML comment and the shelf element are passed over without ending the parse. The hash of
  // the first entry is written in capitals and comes back in small letters.
  const auto catalogue = BundlesInfoHolder::TryParse(
      Format(R"(<root version="1.2.3"><!-- note --><bundle name="oven" hash="{0}"/><shelf/>)"
             R"(<bundle name="oven" size="7" hash="{1}"/></root>)",
             first, std::string(32, 'b')));
  ASSERT_TRUE(catalogue);
  ASSERT_EQ(catalogue->AssetBundles.size(), 2u);
  EXPECT_EQ(catalogue->Find("oven")->Hash, std::string(32, 'a'));
  EXPECT_EQ(catalogue->Find("oven")->Size, 0u) << "no size is none";
  EXPECT_FALSE(catalogue->Find("plates"));
  // In turn: a bundle without a hash, a root without a version, a root of another name, and text
  // that is not XML.
  for (const char* text : {R"(<root version="1.2.3"><bundle name="oven"/></root>)", R"(<root><bundle/></root>)",
                           R"(<top version="1.2.3"/>)", "not xml"}) {
    EXPECT_FALSE(BundlesInfoHolder::TryParse(text)) << text;
  }
}

TEST(DiskSpace, AVerdictNeedsMoreThanItsMarginAndSaysSo) {
  // Free space equals the margin here, and even with a need of 0 that is too little; one byte more
  // is enough.
  const DiskSpaceResolver resolver([] { return uint64_t{22020096}; }, 22020096);
  EXPECT_FALSE(resolver.GetResult(0).IsEnough());
  EXPECT_TRUE(DiskSpaceResolver([] { return uint64_t{22020097}; }, 22020096).GetResult(0).IsEnough());
  // Need plus margin would wrap round to 22020095, which is below the free 22020096 and would pass
  // as enough.
  EXPECT_FALSE(resolver.GetResult(UINT64_MAX).IsEnough()) << "no wrap-around";
  EXPECT_TRUE(DiskSpaceResolver::GetAlwaysEnough().IsEnough());
  // 1536 / 1024 gives 1.5 KB, while 1023 is one short of a KB and stays in bytes.
  EXPECT_EQ((CheckDiskSpaceResult{1536, 1023, 0}).ToString(),
            "IsEnough: False, Needed: 1.5 KB, Available: 1023 B, Threshold: 0 B");
}

}  // namespace
