/*
 * Follows a promoted app from a JSON document to the panel that advertises it. The manager picks
 * one entry from the document, this app's own or else the default, and the panel shows the
 * controller's entry depending on the player's level and on whether its link was followed. The
 * first fixture runs the cooking game and supplies the document through the service settings; the
 * second runs the manager alone against a fake HTTP server and a clock the tests set.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "boot/profile/profile_records.h"
#include "cooking/state/flow/controller_level.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/context/service_settings.h"
#include "lobby/features/promotion/velkas_controller.h"
#include "lobby/features/promotion/velkas_manager.h"
#include "lobby/ui/widgets/velkas_panel.h"
#include "platform/encoding.h"
#include "platform/key_value_store.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

class VelkasTest : public CookingTest {
 protected:
  // Needs an open scene, as the panel is placed under its Canvas, so the tests call StartCooking
  // first. The panel's state is read only after Reload.
  Ref<VelkasPanel> Panel() {
    return Spawn(R"(<Object name="Promo" sprite="ui/card" size="400 200">
        <Button OnClick="Follow"/>
        <VelkasPanel AppName="@Name:Text" RewardCount="@Count:Text" Reward="@Reward" Icon="@Icon:Image" DefaultIcon="@Default"/>
        <Object name="Name"><Text/></Object><Object name="Count"><Text/></Object><Object name="Reward"/>
        <Object name="Icon"><Image/></Object><Object name="Default"/>
      </Object>)",
                 Get<Transform>("Canvas"))
        ->GetComponent<VelkasPanel>();
  }
};

TEST_F(VelkasTest, TheEntryForThisAppIsShownUntilItsLinkIsFollowed) {
  // The document is in place before the game starts, so the controller's first read finds it. Of
  // the three entries the one under this app's key must win, even though a default is listed
  // first.
  ServiceSettings::Current().Override(R"({"local_velkas": {
      "default": {"icon": "", "url": "https://example.com/other", "name": "Someone's game"},
      "vorabell": {"icon": "", "url": "https://example.com/ours", "name": "Sister game"},
      "com.elsewhere": {"icon": "", "url": "https://example.com/theirs", "name": "Not ours"}}})");
  StartCooking();
  RunFrames(3);
  // The panel waits for a player past the first levels.
  Controller_Level::Instance()->SetDebugCurSubLevelId(SubLevelId("NewYork", 0, 5, 0));
  ASSERT_TRUE(VelkasController::Instance()->GetData());
  EXPECT_EQ(VelkasController::Instance()->GetData()->name, "Sister game");

  const Ref<VelkasPanel> panel = Panel();
  int followed = 0;
  panel->SetAction([&] { ++followed; });
  panel->Reload();
  ASSERT_TRUE(panel->GetObject().IsActiveSelf());
  EXPECT_EQ(Get<Text>("Promo/Name")->GetText(), "Sister game");
  EXPECT_TRUE(VelkasController::Instance()->RewardAvailable());

  // One tap has to do all of this: record the link, count one reward, call the action once and
  // hide the panel.
  RunScript("tap Promo");
  EXPECT_EQ(User().VelkasData->ShownUrls, std::vector<std::string>{"https://example.com/ours"});
  EXPECT_EQ(User().VelkasData->ClaimReward, 1);
  EXPECT_EQ(followed, 1);
  EXPECT_FALSE(panel->GetObject().IsActiveSelf());
  EXPECT_FALSE(VelkasController::Instance()->RewardAvailable());
}

TEST_F(VelkasTest, ThePanelWaitsForAPlayerBeyondTheTablesLevelAndShowsItsReward) {
  // The shop's settings with the two rows of the promotion.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // The shipped reward gives way to this one.
  auto& rows = tables["Shop_Base"];
  // Walks backwards because erase moves the later rows down, and those have been visited already.
  // The test comes before the decrement, so the unsigned index stops at 0 without wrapping: three
  // rows are visited as 2, 1, 0.
  for (size_t i = rows.size(); i-- > 0;) {
    if (rows[i]["Key"] == "Velkas_Reward") rows.erase(i);
  }
  tables["Shop_Base"].push_back({{"Key", "Velkas_Min_Level"}, {"Var_0", LevelId("NewYork", 0, 5).ToString()}});
  tables["Shop_Base"].push_back({{"Key", "Velkas_Reward"}, {"Var_3", 25}});
  GameData::Load(tables.dump());
  ServiceSettings::Current().Override(
      R"({"local_velkas": {"vorabell": {"icon": "", "url": "https://example.com/ours", "name": "Sister game"}}})");
  StartCooking();
  RunFrames(3);
  const Ref<VelkasPanel> panel = Panel();
  // The table's level is itself excluded: with 5 in the row, 4 and 5 keep the panel hidden and 6
  // is the first to show it.
  for (const auto& [level, shown] : {std::pair(4, false), {5, false}, {6, true}}) {
    Controller_Level::Instance()->SetDebugCurSubLevelId(SubLevelId("NewYork", 0, level, 0));
    panel->Reload();
    EXPECT_EQ(panel->GetObject().IsActiveSelf(), shown) << "level " << level;
  }
  EXPECT_EQ(Get<Text>("Promo/Count")->GetText(), "+25");
  EXPECT_FALSE(Get<Transform>("Promo/Icon")->IsActiveSelf()) << "no icon is cached yet";
  EXPECT_TRUE(Get<Transform>("Promo/Default")->IsActiveSelf());
}

TEST_F(VelkasTest, AnEmptyDocumentShowsNoPanelAndTheDefaultEntryStandsInForThisApp) {
  StartCooking();
  RunFrames(3);
  EXPECT_FALSE(VelkasController::Instance()->GetData());
  const Ref<VelkasPanel> panel = Panel();
  panel->Reload();
  EXPECT_FALSE(panel->GetObject().IsActiveSelf());

  ServiceSettings::Current().Override(
      R"({"local_velkas": {"default": {"icon": "", "url": "https://x.example/", "name": "D"}}})");
  // A fresh manager reads the document just put in place, whereas the game's own start came before
  // it.
  const Ref<VelkasManager> manager = MakeRef<VelkasManager>();
  RunUntilCompleted(manager->AsyncVelkasConfig());
  ASSERT_TRUE(manager->Config());
  EXPECT_EQ(manager->Config()->name, "D");
}

class VelkasManagerTest : public EngineTest {
 protected:
  void Document(const std::string& json) { http.Answer("/Velkas.json", {200, json}); }
  // Doubled braces are literal ones for Format. The name also ends the link, so each entry can be
  // told apart by either.
  std::string Entry(const char* icon, const char* name) {
    return Format(R"({{"icon": "https://cdn.example/{0}", "url": "https://example.com/{1}", "name": "{1}"}})", icon,
                  name);
  }
  // The extra frames give the icon's own request time to finish after the document is read.
  void Fetch() {
    RunUntilCompleted(manager->AsyncVelkasConfig());
    RunFrames(3);
  }
  std::string Chosen() { return manager->Config() ? manager->Config()->name : "none"; }

  // Declared before the manager, since members are initialised in this order and the fake must be
  // installed by the time the manager is made.
  FakeHttp& http = FakeHttp::Install();
  Ref<VelkasManager> manager = MakeRef<VelkasManager>();
};

TEST_F(VelkasManagerTest, AFailedFetchKeepsTheEntryAndAnIconIsFetchedOnce) {
  // Two by two pixels of brown.
  http.Answer("icon.png",
              {200, Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGM40eHyH4QZYAwAW/"
                                   "wKTXMBikUAAAAASUVORK5CYII=")});
  int cached = 0;
  manager->OnIconCached.Add(manager.Get(), [&](const std::string&) { ++cached; });
  Document(Format(R"({{"default": {0}, "vorabell": {1}}})", Entry("other.png", "Default"), Entry("icon.png", "Ours")));
  Fetch();
  // The second fetch reads the same document again and must find the icon cached: one request and
  // one callback in all.
  Fetch();
  EXPECT_EQ(Chosen(), "Ours");
  EXPECT_TRUE(manager->CacheIcons().Contains("https://cdn.example/icon.png"));
  EXPECT_EQ(http.Count("icon.png"), 1);
  EXPECT_EQ(cached, 1);

  // A timeout and a body that is an array, not an object, both leave the chosen entry alone.
  // Together they log exactly one error.
  http.Answer("/Velkas.json", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  Fetch();
  Document("[1, 2]");
  Fetch();
  EXPECT_EQ(Chosen(), "Ours");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("[Velkas] Async Config Error")));

  // A readable document with neither this app's key nor a default is no failure: it clears the
  // entry, where the failed fetches kept it.
  Document(Format(R"({{"com.elsewhere": {0}}})", Entry("icon.png", "Theirs")));
  Fetch();
  EXPECT_EQ(Chosen(), "none");
  Document(Format(R"({{"default": {0}}})", Entry("icon.png", "Default")));
  Fetch();
  EXPECT_EQ(Chosen(), "Default");
  EXPECT_EQ(http.Count("icon.png"), 1) << "the icons of earlier entries stay cached";
  // The counter is owned by the manager itself; let go of it, or the two keep each other.
  manager->OnIconCached.Clear();
}

TEST_F(VelkasManagerTest, TheDocumentIsFetchedAtOnceAndAtEveryChangeOfTheClockHour) {
  Document(R"({})");
  // Ten seconds before the hour. After 9 seconds it is 10:59:59 with one fetch, after 2 more
  // 11:00:01 with two, and a further minute stays within the same hour.
  Clock::Set(DateTime(2027, 1, 4, 10, 59, 50));
  manager->Init();
  // A repeated Init must add neither a fetch nor a second timer, or the counts below would double.
  manager->Init();
  RunSeconds(9);
  EXPECT_EQ(http.Count("/Velkas.json"), 1);
  RunSeconds(2);
  EXPECT_EQ(http.Count("/Velkas.json"), 2) << "an hour's change, not an hour after the start";
  RunSeconds(60);
  EXPECT_EQ(http.Count("/Velkas.json"), 2);
}

TEST_F(VelkasManagerTest, TheSampleIsReadAtOnceAndEveryFiveMinutesEachTimeWithANewLink) {
  http.Answer("/velkas/",
              {200, Base64::Decode("iVBORw0KGgoAAAANSUhEUgAAAAIAAAACCAYAAABytg0kAAAAEUlEQVR4nGM40eHyH4QZYAwAW/"
                                   "wKTXMBikUAAAAASUVORK5CYII=")});
  const DateTime start(2027, 1, 4, 10, 0, 0);
  Clock::Set(start);
  const Ref<FakeVelkasManager> fake = MakeRef<FakeVelkasManager>();
  fake->Init();
  RunFrames(3);
  ASSERT_TRUE(fake->Config());
  EXPECT_EQ(fake->Config()->name, "Default") << "the sample's other entry is for another app";
  EXPECT_EQ(fake->Config()->url, "https://example.com/default/?v0");
  EXPECT_TRUE(fake->CacheIcons().Contains(fake->Config()->icon));

  // 298 seconds in, the first link still stands; the next 3 seconds cross the 300 second mark.
  RunSeconds(4 * 60 + 58);
  EXPECT_EQ(fake->Config()->url, "https://example.com/default/?v0");
  RunSeconds(3);
  // The second link carries the time of its read, five minutes after the first.
  const std::string prefix = "https://example.com/default/?v";
  // Asserted rather than expected, because the number is cut out after this prefix and stoll
  // throws on text that is not a number.
  ASSERT_THAT(fake->Config()->url, testing::StartsWith(prefix));
  const DateTime readAt(std::stoll(fake->Config()->url.substr(prefix.size())));
  EXPECT_GE(readAt - start, TimeSpan::FromMinutes(5));
  EXPECT_LE(readAt, Clock::UtcNow());
  // The sample was read twice, yet its icon was requested once.
  EXPECT_EQ(http.Count("/velkas/default.png"), 1);
}

TEST_F(VelkasManagerTest, ThePendingLinkIsKeptInThePreferencesUnderItsOwnKey) {
  EXPECT_EQ(manager->PendingUrl(), "");
  manager->SetPendingUrl("https://example.com/later");
  // The key is compared letter for letter, so this spelling is part of the stored data: under
  // another one, a link already saved would no longer be found.
  EXPECT_EQ(KeyValueStore::Preferences().GetString("velkas_pendind_url"), "https://example.com/later");
  // A new manager of the other class reads the same link, so it lives in the preferences and not
  // in the object that set it.
  EXPECT_EQ(MakeRef<FakeVelkasManager>()->PendingUrl(), "https://example.com/later");
}

}  // namespace
