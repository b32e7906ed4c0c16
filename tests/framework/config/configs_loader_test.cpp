/*
 * Runs the configs loader against a real local web server and real files, from download through
 * unpacking, validation and saving to the next start. PackServer publishes archives, Refresh
 * drives one whole refresh while it keeps reading configs, and Restart builds a new loader over
 * the files left behind. The prize in a config tells which copy was read: the plain built-in ones
 * hold 1, published ones hold other numbers. Packs are taken together or not at all, and the saved
 * files count only with the index configs.xml that describes them.
 */
#include "framework/config/configs_loader.h"

#include <httplib.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/content/content_files.h"
#include "engine/scene/frame_loop.h"
#include "framework/cdn/cdn_request.h"
#include "framework/cdn/cdn_utility.h"
#include "framework/config/config_pack_loader.h"
#include "framework/config/configs_processor.h"
#include "framework/config/configs_task_queue.h"
#include "framework/context/version_info.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_utils.h"
#include "platform/compression.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/http.h"

#include <gtest/gtest.h>

namespace {

struct FairConfig : IConfig {
  void Describe(Fields& f) { f("prize", Prize); }
  // The prize is filled in before the check, so a refused config still carries its negative value.
  bool Load(XmlNode root) override { return CustomXmlParser::ParseConfig(*this, root) && Prize >= 0; }

  int Prize = 0;
};

// Being a type of its own gives it its own file name, StallConfig.xml, and its own pack.
struct StallConfig : FairConfig {};
/// Of a pack that no refresh downloads.
struct MenuConfig : FairConfig {};

std::string Prize(int prize) { return "<root prize='" + std::to_string(prize) + "'/>"; }

/// A content server on a real port, with entity tags.
class PackServer {
 public:
  PackServer() {
    _server.Get("/(.*)",
                [this](const httplib::Request& request, httplib::Response& response) { Answer(request, response); });
    // The packaged library is not built for ThreadSanitizer, which would report its threads meeting each other.
    _server.new_task_queue = [] { return new httplib::ThreadPool(1); };
    // The port is bound on this thread before the server thread starts, so Url() is right from the
    // beginning.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) std::this_thread::yield();
  }
  ~PackServer() {
    // Stopping makes the listening call return, without which the join would wait for ever. The
    // thread must have ended before the members it uses are destroyed.
    _server.stop();
    _thread.join();
  }

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }
  void Publish(const std::string& pack, std::string archive, int status = 200) {
    // Requests are answered on another thread, so the packs are changed and read only under this
    // lock.
    const std::lock_guard lock(_mutex);
    _packs["/" + pack] = {status, std::move(archive)};
  }

  // Atomic because the server's thread counts while the test reads.
  std::atomic<int> NotModifiedCount = 0;
  /// Requests that asked whether a pack changed, whatever tag they gave.
  std::atomic<int> AskedCount = 0;

 private:
  void Answer(const httplib::Request& request, httplib::Response& response) {
    const std::lock_guard lock(_mutex);
    // A pack nobody published is entered as a 404 with no content, and a later Publish replaces
    // that entry.
    const auto [status, archive] = _packs.try_emplace(request.path, 404, "").first->second;
    // The tag is made from the content, so publishing the same archive again does not count as a
    // change.
    const std::string tag = std::to_string(std::hash<std::string>()(archive));
    // The server has a single worker thread, which a connection kept open would hold, leaving the
    // next request to wait.
    response.set_header("Connection", "close");
    AskedCount += request.has_header("If-None-Match");
    response.status = status;
    // Failures leave here, so they carry neither a tag nor a body.
    if (status != 200) return;
    if (request.get_header_value("If-None-Match") == tag) {
      response.status = 304;
      ++NotModifiedCount;
    } else {
      response.set_header("ETag", tag);
      response.set_content(archive, "application/zip");
    }
  }

  httplib::Server _server;
  int _port = 0;
  std::thread _thread;
  std::mutex _mutex;
  std::map<std::string, std::pair<int, std::string>> _packs;
};

/// On the real clock, so that the worker and the frames truly overlap.
class ConfigsLoaderTest : public testing::Test {
 protected:
  ConfigsLoaderTest() {
    HttpClient::Install(HttpClient::CreateOnline());
    // No test publishes a prize of 1, so a 1 from Fair() or Stall() means that the built-in copy
    // answered. MenuConfig has no built-in copy.
    ContentFiles::Mount("Configs/Events/FairConfig.xml", Prize(1));
    ContentFiles::Mount("Configs/Purchases/StallConfig.xml", Prize(1));
    // Only the form is checked here: a whole number for the prize and a date for opens. A prize of
    // -5 passes the schema and is refused later by Load.
    ContentFiles::Mount("ConfigSchemas/FairConfig.xsd", R"(
      <xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
        <xs:element name="root">
          <xs:complexType><xs:attribute name="prize" type="xs:int"/><xs:attribute name="opens" type="Date"/></xs:complexType>
        </xs:element>
      </xs:schema>)");
    settings.EnableEncryptConfigs = true;
    settings.EnableDetailedSummary = true;
    settings.RegisterConfig<FairConfig>(ConfigsPack::Events);
    settings.RegisterConfig<StallConfig>(ConfigsPack::Purchases);
    settings.RegisterConfig<MenuConfig>(ConfigsPack::Balance);
    Restart();
  }

  // Stands for a new start of the game: the files stay and everything in memory goes. Tests that
  // change the settings call this afterwards, so that the helpers are built from the new values.
  void Restart(VersionInfo version = {1, 2, 3}) {
    // The old loader has to go first. Assigning the new one directly would build it while the old
    // one still lived and might still be working on the same files.
    loader = nullptr;
    const auto utils = std::make_shared<ConfigsUtils>(settings, [](ConfigsPack pack) { return EnumName(pack); });
    const auto cdn = MakeRef<CdnRequest>(std::make_shared<CdnUtility>(nullptr, server.Url()));
    loader = MakeRef<ConfigsLoader>(version, utils, MakeRef<CdnConfigPackLoader>(utils, cdn));
  }

  /// Gives what was logged, on any thread. The game goes on reading configs meanwhile.
  std::string Refresh() {
    // An empty result means that nothing was logged, which many tests take as the sign of a good
    // refresh.
    testing::internal::CaptureStderr();
    const Promise<> refresh = loader->DownloadNewestConfigs();
    // A limit in real time, so that a refresh that never ends fails the check below instead of
    // hanging the run.
    const TimeSpan giveUp = Clock::Monotonic() + TimeSpan::FromSeconds(30);
    while (refresh.IsPending() && Clock::Monotonic() < giveUp) {
      FrameLoop::Step(0.1);
      // Dropping the config on every pass makes the next read fetch it anew, so reads fall into
      // every stage of the refresh, saving included.
      loader->Unload<FairConfig>();
      Fair();
    }
    EXPECT_TRUE(refresh.IsResolved());
    return testing::internal::GetCapturedStderr();
  }

  // Publishes the Events pack alone. Unless a test adds Purchases, that pack answers 404, which
  // counts as nothing published and not as a failure.
  void PublishFair(const std::string& text) { server.Publish("Events", Zip::Pack({{"FairConfig.xml", text}})); }
  int Fair(const std::string& variant = {}) { return loader->GetLatest<FairConfig>(variant)->Prize; }
  int Stall() { return loader->GetLatest<StallConfig>()->Prize; }
  template <class T = FairConfig>
  bool IsFairOutdated() {
    bool isOutdated = false;
    // The config itself is not wanted here, only the flag.
    loader->GetOutdatable<T>("", isOutdated);
    return isOutdated;
  }

  PackServer server;
  ConfigsSettings settings;
  Ref<ConfigsLoader> loader;
};

TEST_F(ConfigsLoaderTest, APackIsDownloadedCachedAndUsedAfterARestartButNotAfterAnUpdate) {
  // Of two entries with one file name, the later is the one kept.
  server.Publish("Events", Zip::Pack({{"old/FairConfig.xml", Prize(8)},
                                      {"FairConfig.xml", "<root prize='2' opens='2027-01-04'/>"},
                                      {"sub/FairConfig_Old_Town.xml", Prize(3)},
                                      {"StallConfig.xml", Prize(9)},
                                      {".FairConfig.xml", "junk"},
                                      {"readme.txt", "junk"}}));
  int updates = 0;
  // Whoever hears of the first refresh still finds it not over, as the lobby's waiting expects.
  bool doneWhenTold = true;
  EventManager::Subscribe<Configs_Updated>(loader.Get(), [&](const Configs_Updated&) {
    ++updates;
    doneWhenTold = loader->IsNewestConfigsDownload();
  });
  EXPECT_TRUE(IsFairOutdated());
  // While a refresh is under way a second call gets the same promise. Refresh() below joins it as
  // well, which is why only one update is counted.
  EXPECT_EQ(loader->DownloadNewestConfigs(), loader->DownloadNewestConfigs());

  // The hidden file, the text file and the config that belongs to another pack are passed over
  // without a word.
  EXPECT_EQ(Refresh(), "");
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(doneWhenTold);
  EXPECT_TRUE(loader->IsNewestConfigsDownload());
  EXPECT_TRUE(ConfigsLoadingSummary::Latest()->Statuses.At(ConfigsPack::Purchases).IsEmbedded);
  EXPECT_FALSE(ConfigsLoadingSummary::Latest()->Statuses.At(ConfigsPack::Events).IsEmbedded);
  EXPECT_EQ(Fair(), 2);
  // A StallConfig inside the Events pack is not taken, because that type is registered for
  // Purchases.
  EXPECT_EQ(Stall(), 1);
  EXPECT_TRUE(IsFairOutdated<MenuConfig>()) << "its pack is never brought up to date";

  Restart();
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(Fair("Old_Town"), 3);
  EXPECT_FALSE(IsFairOutdated());

  // Only the version differs, and that is enough for the saved copies to give way to the built-in
  // ones, which may be newer.
  Restart({1, 2, 4});
  EXPECT_EQ(Fair(), 1);
  EXPECT_TRUE(IsFairOutdated());
}

TEST_F(ConfigsLoaderTest, ABadPackLeavesTheLastGoodConfigsInForce) {
  PublishFair(Prize(2));
  Refresh();
  // A good pack beside the bad one. Its 7 must never appear, since one failed pack holds back the
  // whole refresh.
  server.Publish("Purchases", Zip::Pack({{"StallConfig.xml", Prize(7)}}));

  const auto fair = [](const std::string& text) { return Zip::Pack({{"FairConfig.xml", text}}); };
  // The reason is a piece of the log message that shows which stage refused the pack: unpacking,
  // parsing, the schema, the config's own Load or the download.
  const struct {
    std::string archive;
    const char* status;
    const char* reason;
    int httpStatus = 200;
  } cases[] = {
      {fair(Prize(5)).substr(0, 60), "UnpackFailed", "Failed to process config pack: 'http://"},
      {Zip::Pack({{"FairConfig.xml", Prize(5)}, {"../x", "x"}}), "UnpackFailed", "unsafe file name"},
      {fair("<root prize='5'>"), "ParsingFailed", "Invalid XML at "},
      {fair("<!DOCTYPE root [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><root prize='5'>&e;</root>"), "ParsingFailed",
       "A document type is not allowed"},
      {fair("<root prize='5' opens='soon'/>"), "ProcessingFailed", "attribute 'opens'"},
      {fair("<top/>"), "ProcessingFailed", "Xml document is invalid!"},
      {fair(Prize(-5)), "LoadingFailed", "Failed to parse config: 'FairConfig.xml'"},
      {"", "DownloadFailed", "Downloading configs pack error: 500", 500},
  };
  for (const auto& bad : cases) {
    server.Publish("Events", bad.archive, bad.httpStatus);
    const std::string log = Refresh();
    EXPECT_NE(log.find(std::string("processing new configs failed: Events = ") + bad.status), log.npos) << log;
    EXPECT_NE(log.find(bad.reason), log.npos) << log;
    // The first pass checks what is in memory and the second, after a restart, what was saved. The
    // restart that closes the second pass gives the next case a fresh loader.
    for (int run = 0; run < 2; ++run, Restart()) {
      EXPECT_EQ(Fair(), 2) << bad.reason;
      EXPECT_EQ(Stall(), 1) << bad.reason;
    }
  }
  EXPECT_FALSE(FileSystem::Current().FileExists(DataFolder::PathOf("../x")));
}

TEST_F(ConfigsLoaderTest, AnArchiveOfNoWantedEntryFinishesAndLeavesTheBuiltInCopies) {
  // None of the names fits: the ending is in capitals, the name has a dot inside, or the entry is
  // a folder. The download has succeeded, yet the pack still counts as built in.
  server.Publish("Events", Zip::Pack({{"FairConfig.XML", Prize(4)}, {"Fair.Config.xml", Prize(4)}, {"dir/", ""}}));
  EXPECT_EQ(Refresh(), "");
  EXPECT_TRUE(ConfigsLoadingSummary::Latest()->Success);
  EXPECT_TRUE(ConfigsLoadingSummary::Latest()->Statuses.At(ConfigsPack::Events).IsEmbedded);
  EXPECT_EQ(Fair(), 1);
}

TEST_F(ConfigsLoaderTest, AnIndexThatCannotBeWrittenIsDroppedAndTheNextStartUsesTheBuiltInCopies) {
  PublishFair(Prize(2));
  Refresh();
  // Makes sure that the index was there, so that its absence further down means it was removed.
  ASSERT_TRUE(FileSystem::Current().FileExists(DataFolder::PathOf("configs.xml")));

  PublishFair(Prize(3));
  // A folder under the name of the temporary file keeps the new index from being written.
  std::filesystem::create_directory(DataFolder::PathOf("configs.xml.tmp"));
  EXPECT_NE(Refresh().find("Failed to process config pack: 'configs.xml'"), std::string::npos);
  EXPECT_FALSE(FileSystem::Current().FileExists(DataFolder::PathOf("configs.xml")));
  EXPECT_FALSE(FileSystem::Current().FileExists(DataFolder::PathOf("configs.xml.bac")));
  EXPECT_EQ(Fair(), 3) << "this run keeps what it merged";
  Restart();
  // The config files are still on disk, but without an index to describe them they are not used.
  EXPECT_EQ(Fair(), 1);
}

// A save that fails half-way writes no index, so a file it already replaced is read from its backup, which the index
// still describes.
TEST_F(ConfigsLoaderTest, ASaveThatFailsHalfWayKeepsTheIndexAndTheBackupItDescribes) {
  PublishFair(Prize(2));
  server.Publish("Purchases", "", 404);
  Refresh();
  const XmlLoadResult index = XmlUtils::LoadXmlDocumentFromSave("configs.xml", true);
  // The index carries the version it was written for: 1.2.3 appears as 1'020'300.
  EXPECT_EQ(index.Root().GetAttrValue("client", 0), 1'020'300);
  EXPECT_EQ(index.Root().LoadNodeDict<SavedEntry>("config").Keys(), (std::vector<std::string>{"FairConfig.xml"}));
  // Purchases is listed although it answered 404: a pack with nothing published has been dealt
  // with as well.
  EXPECT_EQ(index.Root().LoadNodeList("pack", "name"), (std::vector<std::string>{"Events", "Purchases"}));

  PublishFair(Prize(5));
  server.Publish("Purchases", Zip::Pack({{"StallConfig.xml", Prize(7)}}));
  // Events is saved before Purchases, so this stops the save when FairConfig.xml has already been
  // replaced.
  std::filesystem::create_directory(DataFolder::PathOf("StallConfig.xml.tmp"));
  EXPECT_NE(Refresh().find("Failed to process config pack: 'Purchases'"), std::string::npos);
  EXPECT_EQ(XmlUtils::LoadXmlDocumentFromSave("configs.xml", true).Document->OuterXml(), index.Document->OuterXml());
  // The replaced file holds 5, but the index still describes the 2 in the backup. The restart
  // below shows that this holds from disk too.
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(Stall(), 1);
  Restart();
  EXPECT_EQ(Fair(), 2);
}

TEST_F(ConfigsLoaderTest, WithoutRuntimeValidationARefusedOrOffSchemaConfigIsTakenAllTheSame) {
  settings.EnableRuntimeValidate = false;
  Restart();
  // With validation on, this same text fails as ProcessingFailed.
  PublishFair("<root prize='5' opens='soon'/>");
  Refresh();
  EXPECT_EQ(Fair(), 5);

  // Taken and saved; a saved copy is still read strictly, so once unloaded the built-in copy stands.
  PublishFair(Prize(-5));
  const std::string log = Refresh();
  EXPECT_TRUE(ConfigsLoadingSummary::Latest()->Success) << log;
  EXPECT_EQ(Fair(), 1);
}

TEST_F(ConfigsLoaderTest, ReadingWhileARefreshIsSavedLosesNothing) {
  for (int prize = 2; prize < 6; ++prize) {
    PublishFair(Prize(prize));
    Refresh();
    // The restart empties the memory, so the prize has to come from the file just saved. Refresh
    // was reading that file all along, which must neither block nor spoil the save.
    Restart();
    EXPECT_EQ(Fair(), prize);
  }
}

TEST_F(ConfigsLoaderTest, PreloadFillsTheCachesAndDropsADamagedFile) {
  std::vector<ZipEntry> files;
  std::vector<ConfigKey> keys;
  for (int i = 10; i < 30; ++i) {
    keys.push_back(ConfigKey::Of<FairConfig>(std::to_string(i)));
    ContentFiles::Mount("Configs/Events/" + keys.back().FileName(), Prize(0));
    // Twenty variants have a built-in copy with prize 0, but only 10 to 19 are in the pack, so
    // preloading has to use both sources.
    if (i < 20) files.push_back({keys.back().FileName(), Prize(i)});
  }
  server.Publish("Events", Zip::Pack(files));
  Refresh();
  // Replaces a saved file with content that the index does not describe.
  FileSystem::Current().Write(DataFolder::PathOf("FairConfig_10.xml"), "PHJvb3QvPg==");

  Restart();
  loader->Preload(keys);
  EXPECT_FALSE(loader->HasConfigInSave<FairConfig>("10"));
  EXPECT_EQ(Fair("10"), 0);
  EXPECT_FALSE(FileSystem::Current().FileExists(DataFolder::PathOf("FairConfig_10.xml")));
  // After the preload one source file is deleted and another changed. Getting the old values, 11
  // and 0, shows that both came from memory.
  FileSystem::Current().Delete(DataFolder::PathOf("FairConfig_11.xml"));
  ContentFiles::Mount("Configs/Events/FairConfig_29.xml", Prize(99));
  EXPECT_EQ(Fair("11"), 11);
  EXPECT_EQ(Fair("29"), 0);
}

TEST_F(ConfigsLoaderTest, AnIndexWithANamelessEntryIsDropped) {
  PublishFair(Prize(2));
  Refresh();
  // The version is the right one, so the index cannot be dropped for being of another version; the
  // nameless pack is left as the cause.
  const std::string client = std::to_string(VersionInfo{1, 2, 3}.ClientUniqueVer());
  XmlUtils::SaveXmlContent("<root client='" + client + "'><config name='FairConfig.xml' crc32='0'/><pack/></root>",
                           "configs.xml", true, false);
  Restart();
  EXPECT_EQ(Fair(), 1);
  EXPECT_FALSE(FileSystem::Current().FileExists(DataFolder::PathOf("configs.xml")));
}

TEST_F(ConfigsLoaderTest, ABuiltInCopyThatFailsItsLoadIsHandedOutButNotKept) {
  // Never registered with the settings, so there is nothing to find for it: the result is null.
  struct LedgerConfig : FairConfig {};
  ContentFiles::Mount("Configs/Events/FairConfig_Neg.xml", Prize(-1));
  // The copy fails its Load and is still handed out, but not kept, so the 4 mounted next is seen.
  // That one loads and is kept, so the 5 is not.
  EXPECT_EQ(Fair("Neg"), -1);
  ContentFiles::Mount("Configs/Events/FairConfig_Neg.xml", Prize(4));
  EXPECT_EQ(Fair("Neg"), 4);
  ContentFiles::Mount("Configs/Events/FairConfig_Neg.xml", Prize(5));
  EXPECT_EQ(Fair("Neg"), 4);

  // Starts as true to show that the call really writes the flag.
  bool isOutdated = true;
  EXPECT_FALSE(loader->GetOutdatable<LedgerConfig>("", isOutdated));
  EXPECT_FALSE(isOutdated);
}

TEST_F(ConfigsLoaderTest, EntityTagsSpareDownloadsOnlyWhileTheCacheIsGood) {
  settings.EnableETagChangedCheck = true;
  Restart();
  PublishFair(Prize(2));
  // The failed pack spoils the refresh, so the tag of Events must not be kept with it. Otherwise
  // the next refresh would be told "not modified" while no copy had been saved.
  server.Publish("Purchases", "", 500);
  Refresh();
  server.Publish("Purchases", "", 404);
  Refresh();
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(Refresh(), "");
  // One in three refreshes: the first two fetched Events in full, and only the third could rely on
  // a saved copy.
  EXPECT_EQ(server.NotModifiedCount, 1);
  EXPECT_FALSE(ConfigsLoadingSummary::Latest()->Statuses.At(ConfigsPack::Events).IsEmbedded)
      << "the cached copy stands";
  // A pack we may not read is as good as none published.
  server.Publish("Purchases", "", 403);
  EXPECT_EQ(Refresh(), "");
  EXPECT_EQ(server.NotModifiedCount, 2);
}

// With the check off, as the game ships, no tag is kept and no refresh asks whether a pack changed.
TEST_F(ConfigsLoaderTest, WithoutTheTagCheckEveryRefreshDownloadsAgain) {
  settings.EnableETagChangedCheck = false;
  settings.EnableDetailedSummary = false;
  Restart();
  // The summary is shared by the whole process, so one left by an earlier test has to be cleared
  // first.
  ConfigsLoadingSummary::Latest().reset();
  PublishFair(Prize(2));
  EXPECT_EQ(Refresh(), "");
  EXPECT_EQ(Refresh(), "");
  EXPECT_EQ(Fair(), 2);
  EXPECT_EQ(server.NotModifiedCount, 0);
  // The count of 304 answers alone would miss a request that sent an outdated tag.
  EXPECT_EQ(server.AskedCount, 0) << "no request asks whether a pack changed";
  EXPECT_FALSE(ConfigsLoadingSummary::Latest()) << "nor is a summary kept";
}

TEST_F(ConfigsLoaderTest, AStoppedWorkerCommitsNothingAndAnEmptyQueueSucceeds) {
  const auto utils = std::make_shared<ConfigsUtils>(settings, nullptr);
  ConfigsTaskQueue queue(utils);
  queue.CreateTask(ConfigsPack::Events)->ArchiveReady(Zip::Pack({{"FairConfig.xml", Prize(2)}}), "");
  bool committed = false;
  {
    // Without main-thread steps the worker can only wait, so it is surely stopped before the end.
    ConfigsProcessor processor(queue, [&] { return committed = true; });
    processor.Stop();
    EXPECT_FALSE(processor.Result());
  }
  EXPECT_FALSE(committed);

  // With no tasks there is nothing to wait for on the main thread, so the worker reaches the
  // commit without a single frame.
  ConfigsTaskQueue empty(utils);
  ConfigsProcessor processor(empty, [&] { return committed = true; });
  const TimeSpan giveUp = Clock::Monotonic() + TimeSpan::FromSeconds(30);
  while (!processor.Result() && Clock::Monotonic() < giveUp) std::this_thread::yield();
  EXPECT_EQ(processor.Result(), true);
  EXPECT_TRUE(empty.SaveResult().Packs.empty());
}

TEST_F(ConfigsLoaderTest, ADownloadThatCannotStartFailsTheRefreshYetEndsIt) {
  const auto utils = std::make_shared<ConfigsUtils>(settings, [](ConfigsPack pack) { return EnumName(pack); });
  const auto cdn = MakeRef<CdnRequest>(std::make_shared<CdnUtility>(nullptr, ""));
  loader = MakeRef<ConfigsLoader>(VersionInfo{1, 2, 3}, utils, MakeRef<CdnConfigPackLoader>(utils, cdn));
  const std::string log = Refresh();
  EXPECT_NE(log.find("Failed to download config pack: 'Events'"), log.npos) << log;
  EXPECT_NE(log.find("Invalid baseCdnIndex"), log.npos) << log;
  EXPECT_NE(log.find("processing new configs failed: Events = DownloadFailed"), log.npos) << log;
  // This only says that the first refresh is over, not that it succeeded; the config itself is
  // still reported as outdated.
  EXPECT_TRUE(loader->IsNewestConfigsDownload());
  EXPECT_TRUE(IsFairOutdated());
  EXPECT_EQ(Fair(), 1);
}

TEST_F(ConfigsLoaderTest, SwitchesStopRefreshes) {
  // The period has not passed after the first refresh, so the next call is resolved at once
  // without downloading. Resetting the time of the last load lifts that.
  settings.RequestPeriod = TimeSpan::FromDays(1000);
  Restart();
  Refresh();
  EXPECT_TRUE(loader->DownloadNewestConfigs().IsResolved());
  loader->ResetLastLoadTime();
  EXPECT_TRUE(loader->DownloadNewestConfigs().IsPending());

  settings.EnableConfigs = false;
  Restart();
  EXPECT_TRUE(loader->DownloadNewestConfigs().IsResolved());
  // With configs switched off nothing will be downloaded, so nothing is called outdated, not even
  // a config whose pack is never refreshed.
  EXPECT_FALSE(IsFairOutdated());
  EXPECT_FALSE(IsFairOutdated<MenuConfig>());
  EXPECT_FALSE(loader->IsNewestConfigsDownload());
}

TEST_F(ConfigsLoaderTest, OnePackThatFailsToDownloadStopsTheOthersBeforeTheyAreUnpacked) {
  // Answers at once for each pack: Events with something that is no archive, Purchases with a
  // failed download.
  struct HalfPacks final : IConfigPackLoader {
    Promise<> DownloadConfigPacks(ConfigsLoaderState&, std::shared_ptr<ConfigsPackProcessTask> task) override {
      if (task->Pack == ConfigsPack::Events) {
        task->ArchiveReady("not an archive", "events");
      } else {
        task->DownloadFailed("purchases");
      }
      return Promise<>::Resolved();
    }
  };
  const auto utils = std::make_shared<ConfigsUtils>(settings, nullptr);
  loader = MakeRef<ConfigsLoader>(VersionInfo(), utils, MakeRef<HalfPacks>());
  const std::string log = Refresh();
  EXPECT_NE(log.find("processing new configs failed: Purchases = DownloadFailed"), log.npos) << log;
  // Unpacking the Events archive would have logged this message, so its absence shows that the
  // archive was never opened.
  EXPECT_EQ(log.find("Failed to process config pack: 'events'"), log.npos) << log;
  EXPECT_FALSE(ConfigsLoadingSummary::Latest()->Success);
}

TEST_F(ConfigsLoaderTest, OnAVirtualClockARefreshTakesAFixedNumberOfFrames) {
  struct InstantPacks final : IConfigPackLoader {
    Promise<> DownloadConfigPacks(ConfigsLoaderState&, std::shared_ptr<ConfigsPackProcessTask> task) override {
      task->ArchiveReady(Zip::Pack({{"FairConfig.xml", Prize(2)}}), "");
      return Promise<>::Resolved();
    }
  };
  // On a clock that moves only with the frames, the number of frames depends on no real thread
  // timing.
  Clock::Set(DateTime(2027, 1, 4));
  const auto utils = std::make_shared<ConfigsUtils>(settings, nullptr);
  loader = MakeRef<ConfigsLoader>(VersionInfo(), utils, MakeRef<InstantPacks>());
  const Promise<> refresh = loader->DownloadNewestConfigs();
  // The downloads are over, so a second request joins nothing.
  EXPECT_TRUE(loader->DownloadNewestConfigs().IsResolved());
  int frames = 0;
  // The limit of 100 ends the loop should the refresh never finish.
  for (; refresh.IsPending() && frames < 100; ++frames) FrameLoop::Step(0.1);
  // Two main-thread steps for each of the two packs, one every 0.33 s.
  EXPECT_EQ(frames, 14);

  // Letting go in the middle of a refresh stops the worker.
  loader->DownloadNewestConfigs();
  loader = nullptr;
}

}  // namespace
