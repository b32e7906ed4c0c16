/*
 * Drives the start-up loading of the game's tables against a fake web server and a cache file,
 * then the check that reports faults in the table sources. Each served set of tables carries a
 * number in one row, and reading it back after the load tells whether the download, the cache or
 * the built-in tables were used. The order of the starts matters, as each leaves a cache behind
 * for the next. The later tests bypass the web: they add faulty source files and search the
 * report's text.
 */
#include "economy/data_load.h"

#include "base/strings.h"
#include "engine/content/content_check.h"
#include "engine/content/content_element.h"
#include "engine/localization/localization.h"
#include "lobby/data/data_item.h"
#include "lobby/data/row_check.h"
#include "lobby/data/rows/base_rows.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

std::string Marked(int mark) { return R"({"Game_Base": [{"Key": "Mark", "Var_1": )" + std::to_string(mark) + "}]}"; }

// Google Test builds a new fixture for each test, so each one installs its own fake server before
// its body runs.
class DataLoadTest : public EngineTest {
 protected:
  /// Gives the mark of the tables that came out; the built-in ones have none.
  int Start(const std::string& version) {
    // Waits for the whole load, so the mark is never read from half-replaced tables.
    Await(DataLoad::InitFromWeb(version));
    return GameData::Game_BaseData::ValueOf("Mark");
  }
  // Serving a version again replaces its earlier answer, which the test of bad downloads relies
  // on.
  void Serve(const std::string& version, std::string body, int status = 200) {
    _http.Answer("/android/config/" + version + ".txt", {.Status = status, .Body = std::move(body)});
  }
  static std::vector<std::string> CacheFiles() {
    auto names = FileSystem::Current().ListFiles(DataFolder::Root());
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("tarvik_table_"); });
    return names;
  }

  FakeHttp& _http = FakeHttp::Install();
};

TEST_F(DataLoadTest, EachVersionIsDownloadedOnceAndReplacesTheCache) {
  // No version and no cache yet: the built-in tables are used, and no request is made, as the
  // count below shows.
  EXPECT_EQ(Start(""), 0);
  Serve("7", Marked(7));
  // Version 7 is served as plain text and 8 encrypted; the loader has to take both.
  Serve("8", DataLoad::EncryptData(Marked(8)));
  // The second 7 comes from the cache, and the empty version at the end takes the cached 8.
  for (const auto& [version, mark] : {std::pair("7", 7), {"7", 7}, {"8", 8}, {"", 8}}) EXPECT_EQ(Start(version), mark);

  EXPECT_EQ(_http.Requests.size(), 2);
  // Exactly one file is left: storing 8 removed the file of 7.
  ASSERT_EQ(CacheFiles(), std::vector{DataLoad::ConvertCacheFilename("8")});
  EXPECT_EQ(DataLoad::CacheFile().size(), std::string("tarvik_table_01234567.bin").size());
  // Every version, whatever its hash, names a file of eight hexadecimal digits.
  for (int version = 1; version <= 200; ++version) {
    EXPECT_EQ(DataLoad::ConvertCacheFilename(std::to_string(version)).size(), DataLoad::CacheFile().size()) << version;
  }
  EXPECT_TRUE(DataLoad::IsEncrypted(FileSystem::Current().Read(DataFolder::PathOf(DataLoad::CacheFile()))));
}

TEST_F(DataLoadTest, ABadDownloadGivesTheBuiltInTablesAndIsNeverCached) {
  // A good version is cached first, so that falling back to it by mistake would show as 7 rather
  // than 0.
  Serve("7", Marked(7));
  Start("7");
  // In turn: a missing file, no JSON, JSON cut short, JSON without tables, a word where a number
  // belongs, and a key used twice.
  const std::pair<const char*, int> replies[] = {{"gone", 404},
                                                 {"<html>", 200},
                                                 {R"({"Level": [{"Key")", 200},
                                                 {R"({"error": "busy"})", 200},
                                                 {R"({"Level": [{"Key": "1", "Exp": "many"}]})", 200},
                                                 {R"({"Level": [{"Key": "1"}, {"Key": "1"}]})", 200}};
  for (const auto& [body, status] : replies) {
    SCOPED_TRACE(body);
    Serve("8", body, status);
    EXPECT_EQ(Start("8"), 0);
    EXPECT_TRUE(DataItem::GetData(ItemType::Gold_01));
    // A failed request is an ordinary event and logs nothing; a reply that arrives but cannot be
    // used is logged.
    EXPECT_EQ(TakeErrors().empty(), status != 200);
    // The earlier cache must survive the bad reply, still readable.
    EXPECT_EQ(Start(""), 7);
  }
}

TEST_F(DataLoadTest, ABadCacheCountsAsMissing) {
  Serve("7", Marked(7));
  Start("7");
  // The first text was not written by EncryptData; the second was, but what it holds is not valid
  // JSON.
  for (const std::string& damage : {std::string("AAAA"), DataLoad::EncryptData("{broken")}) {
    FileSystem::Current().Write(DataFolder::PathOf(DataLoad::CacheFile()), damage);
    EXPECT_EQ(Start(""), 0);
    // Asking for the same version must download it again, which also restores the cache for the
    // next round.
    EXPECT_EQ(Start("7"), 7);
    TakeErrors();
  }
}

TEST_F(DataLoadTest, BrokenOwnTablesStopTheStartInsteadOfPlayingWithout) {
  AddFile("tables/Level.json", R"([{"Key": "1", "Exp": "many"}])");
  // The empty version reaches the built-in tables directly, version 9 only after its download has
  // failed. Both must throw, since nothing is left to fall back on.
  for (const std::string version : {"", "9"}) {
    SCOPED_TRACE(version);
    Serve("9", "gone", 404);
    EXPECT_THROW(Start(version), InvalidOperationException);
    EXPECT_FALSE(TakeErrors().empty());
  }
}

TEST_F(DataLoadTest, TheContentCheckNamesEachKindOfFault) {
  // Each row sits on its own line because the faults are expected to name file and line: the first
  // row is Item.json:2.
  AddFile("tables/Item.json", R"([
    {"Key": "901", "Type": 900, "Level": 1, "Name": "gongju_hezi_01", "Chest": "Nowhere", "Merge": "Nothing", "Prize": 1},
    {"Key": "99001", "Type": 99000, "Level": 1, "Name": "Undrawn"},
    {"Key": "391", "Type": 390, "Level": 1, "Name": "huayuan_gongjuxiang_01"},
    {"Key": "811", "Type": 810, "Level": 1, "Name": "dasao_gongjuxiang_01"}])");
  // Gives the second toolbox the English name the first already bears, so that two items share one
  // name.
  Localization::AddSource(ContentElement::Parse(
      R"(<Terms language="English"><Term key="ItemName_dasao_gongjuxiang_01">Garden Handle</Term></Terms>)",
      "twins.terms.xml"));
  AddFile("tables/SeasonPass.json", R"([{"Key": "Spring", "StartDate": 20270230, "EndDate": 20270401}])");
  // The table is empty, so the misspelt file name alone has to be reported.
  AddFile("tables/Itme.json", "[]");
  ContentReport report;
  GameData::CheckSources(report);

  // Joined into one text, so that each expected part can be sought anywhere; further faults do not
  // fail the test.
  const std::string faults = Strings::Join("\n", report.Faults());
  for (const char* expected :
       {"Item.json:2: 901: no Chest row has the key Nowhere", "unknown item Nothing", "unknown column Prize",
        "Item.json:3: 99001: AtlasMissionGame has no icon Undrawn", "unknown term ItemName_Undrawn",
        "bad date 20270230", "no kind of row is called Itme", "391: named Garden Handle like dasao_gongjuxiang_01"}) {
    EXPECT_TRUE(Strings::Contains(faults, expected)) << expected;
  }
}

TEST_F(DataLoadTest, AStoryQuestMayAskForACurrencyButNotForANameThatIsNeither) {
  AddFile("tables/LocalEventDialogueQuest.json", R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "NeedItem": ["Coin"], "NeedItemCount": [30]},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "NeedItem": ["Nothing"], "NeedItemCount": [1]}])");
  ContentReport report;
  GameData::CheckSources(report);

  const std::string faults = Strings::Join("\n", report.Faults());
  // The key must not occur at all, as a needed currency is no fault even though no item is called
  // Coin.
  EXPECT_FALSE(Strings::Contains(faults, "CityMan_10")) << faults;
  EXPECT_TRUE(Strings::Contains(faults, "CityMan_11: unknown item Nothing")) << faults;
}

TEST_F(DataLoadTest, TheContentCheckHoldsDropTablesToChancesAndPointItems) {
  // "Sound" uses 0 and 1 themselves, which both count as chances. "Wild" goes beyond each end and
  // spawns an item that is worth no points.
  AddFile("tables/LobbyEventMissiongameEarn.json", R"([
    {"Key": "Sound", "MergeChance": 1, "ProductChance": 0, "MergeLevelChanceList": [0.5], "SpawnItem": "7201"},
    {"Key": "Wild", "MergeChance": 1.5, "MergeLevelChanceList": [-0.2], "SpawnItem": "30001"}])");
  ContentReport report;
  GameData::CheckSources(report);

  const std::string faults = Strings::Join("\n", report.Faults());
  // The colon belongs to the search: faults name the row's key followed by one.
  EXPECT_FALSE(Strings::Contains(faults, "Sound:")) << faults;
  for (const char* expected : {"Wild: the chance 1.5 is not between 0 and 1", "Wild: the chance -0.2 is not",
                               "Wild: hua_shui_01 pays no event points when tapped"}) {
    EXPECT_TRUE(Strings::Contains(faults, expected)) << expected << "\n" << faults;
  }
}

}  // namespace
