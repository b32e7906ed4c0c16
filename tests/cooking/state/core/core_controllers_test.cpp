/*
 * Runs the core controllers of the cooking side against a started game: time, pause, version,
 * definitions and their switches, A/B tests, settings, locale, build settings and storage. Most
 * tests first lay down their inputs as a saved state, config files, stored keys or canned HTTP
 * answers, then call StartCooking, let simulated seconds or frames pass, and read the controllers
 * through their instances. The order matters, since what is laid down after the start is seen only
 * at a later check, reload or refresh. Tests of the definitions alone skip the start: they create
 * a Controller_Defs, call Init on it, and force a reload for each further set of definitions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "backend/braincloud/braincloud_records.h"
#include "base/frame_time.h"
#include "base/strings.h"
#include "boot/profile/user_data.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/version_config.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/controller_version.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/initializer_bundles_loader.h"
#include "cooking/state/core/time_sources.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common/locale_text.h"
#include "engine/render/font.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/app_events.h"
#include "events/backend_events.h"
#include "events/level_events.h"
#include "framework/cdn/cdn_settings.h"
#include "framework/config/configs_loader.h"
#include "framework/context/engine_context.h"
#include "framework/context/project_context.h"
#include "framework/delivery/disk_space.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "platform/file_system.h"
#include "support/cooking_test.h"

namespace {

using CoreControllersTest = CookingTest;

// The service is asked again until it gives a time that can be used; after that the time runs on
// by itself, and a refresh that fails changes nothing.
TEST_F(CoreControllersTest, TimeIsAskedForUntilAUsableAnswerComes) {
  // A good status is not enough. This many seconds after the epoch lie over thirty million years
  // ahead, so the answer must count as no time at all.
  _http.Answer("/time", {.Status = 200, .Body = "999999999999999"});
  StartCooking();
  const Controller_Time& time = *Controller_Time::Instance();
  EXPECT_TRUE(time.IsUnavailable());
  // The first launch is not guessed from the device's clock. It stays at the minimum value until a
  // usable time arrives, and then takes that time.
  EXPECT_EQ(time.FirstLaunchTime(), DateTime::MinValue());
  std::vector<bool> heard;
  const ListenerToken token = EventManager::Subscribe<Controller_Time_AvailabilityChanged>(
      this, [&](const Controller_Time_AvailabilityChanged& e) { heard.push_back(e.IsAvailable); });

  _http.Answer("/time", {.Status = 200, .Body = "2000000000"});
  // Requests are repeated about every five seconds while there is no time, so six seconds hold
  // exactly one more of them.
  RunSeconds(6);
  ASSERT_TRUE(time.IsAvailable());
  EXPECT_EQ(heard, std::vector{true});
  EXPECT_EQ(time.FirstLaunchTime().ToUnixSeconds(), 2000000000);

  // Neither the device's clock nor a failed refresh disturbs it.
  _http.Answer("/time", {.Status = 500});
  // Three sources of disturbance at once: the device's clock jumps, its zone changes, and the
  // debug hour is added. Only the added hour may show in the interpolated time.
  Clock::Advance(TimeSpan::FromDays(3));
  Clock::SetUtcOffset(TimeSpan::FromHours(-5));
  Controller_Time::Instance()->AddHours(1);
  // Once a time is known the next request comes a minute later, so seventy seconds are long enough
  // to reach the one that fails.
  RunSeconds(70);
  // The sum is 3600 for the added hour, 70 for the seconds just run, and about 1 left of the six
  // seconds above, as the answer came near the fifth. The three days on the device's clock would
  // make it 259200 more.
  EXPECT_NEAR((time.InterpolatedTime() - time.FirstLaunchTime()).TotalSeconds(), 3671, 1);
  // The zone is five hours behind UTC, so the local time is the interpolated one less five hours.
  EXPECT_EQ(time.InterpolatedTime() - time.TimeZoneTime(), TimeSpan::FromHours(5));
  EXPECT_EQ(heard, std::vector{true}) << "a failed refresh keeps the time";
  // The handler holds a reference to the local vector, so it has to go before the vector does.
  EventManager::Unsubscribe<Controller_Time_AvailabilityChanged>(token);
}

// This source of time asks for nothing itself. It learns the time from the login events, so the
// test needs no started game and fires the events by hand.
TEST_F(CoreControllersTest, TheSocialBackEndsTimeComesWithALoginThatCarriesOne) {
  const Ref<Ctrl_Brain_Cloud_Time> time = MakeRef<Ctrl_Brain_Cloud_Time>();
  // The login carries milliseconds since the epoch, while the checks below read seconds.
  const auto login = [](int64_t milliseconds) {
    auto user = std::make_shared<Dto::UserInfo>();
    user->server_time = milliseconds;
    EventManager::Fire(BrainCloudLoginSuccess{user, ConnectorType::Anonymous});
  };
  // There are three states, not two: before the first login the time is neither available nor
  // unavailable. Code that waits for an answer must not take "not available" for "failed".
  EXPECT_FALSE(time->IsAvailable());
  EXPECT_FALSE(time->IsUnavailable()) << "nothing tried yet";

  login(0);
  EXPECT_FALSE(time->IsAvailable()) << "the epoch is no time";
  EXPECT_TRUE(time->IsUnavailable());
  EventManager::Fire(BrainCloudLoginFailure{});
  EXPECT_TRUE(time->IsUnavailable());

  // The product, two million million, does not fit in 32 bits, so the multiplication has to be
  // done in 64.
  login(int64_t{2000000000} * 1000);
  ASSERT_TRUE(time->IsAvailable());
  EXPECT_EQ(time->ServerTime().ToUnixSeconds(), 2000000000);
  EventManager::Fire(BrainCloudLoginFailure{});
  EXPECT_TRUE(time->IsAvailable()) << "a later failure keeps the last time";
  time->Reset();
}

TEST_F(CoreControllersTest, WithTheSocialBackEndsTimeSwitchedOnNoTimeIsAskedOfTheTimeService) {
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  // The switch is added to the shipped definitions, so everything else in them stays as the game
  // has it. It must be in place before the start, when the source of the time is chosen.
  defs.Root().SelectFirstNode("features").AddAttrValue("braincloud_time", true);
  SetDefs(defs.Root().OuterXml());
  // A good answer stands ready and differs from the login's time below, so the final value also
  // tells which of the two sources was used.
  _http.Answer("/time", {.Status = 200, .Body = "2000000000"});
  StartCooking();
  RunSeconds(6);
  const Controller_Time& time = *Controller_Time::Instance();
  EXPECT_EQ(_http.Count("/time"), 0);

  auto user = std::make_shared<Dto::UserInfo>();
  user->server_time = int64_t{1900000000} * 1000;
  EventManager::Fire(BrainCloudLoginSuccess{user, ConnectorType::Anonymous});
  // The login reaches the social back end's source first; the frame lets Controller_Time take the
  // time over from it.
  RunFrames(1);
  ASSERT_TRUE(time.IsAvailable());
  EXPECT_EQ(time.ServerTime().ToUnixSeconds(), 1900000000);
}

// Counted from the start, with a retry every five seconds and a refresh every sixty: the retries
// at 5 and 10 fail, the one at 15 is answered, and the refresh falls at about 75.
TEST_F(CoreControllersTest, TimeIsAskedEveryFewSecondsUntilItComesAndEveryMinuteAfter) {
  _http.Answer("/time", {.Status = 500});
  StartCooking();
  const int first = _http.Count("/time");
  EXPECT_GE(first, 1);
  // The half second keeps the check clear of the retries at 10 and 15, so a frame more or less
  // cannot change the count.
  RunSeconds(11.5);
  EXPECT_EQ(_http.Count("/time") - first, 2);

  _http.Answer("/time", {.Status = 200, .Body = "2000000000"});
  RunSeconds(5);
  ASSERT_TRUE(Controller_Time::Instance()->IsAvailable());
  const int answered = _http.Count("/time");
  // This ends at about 71.5 seconds, just short of the refresh; the ten seconds after it reach
  // 81.5 and so hold exactly one request.
  RunSeconds(55);
  EXPECT_EQ(_http.Count("/time"), answered);
  RunSeconds(10);
  EXPECT_EQ(_http.Count("/time"), answered + 1);
}

TEST_F(CoreControllersTest, TheDebugOffsetMovesEveryTimeAndIsSaved) {
  // The saved first launch is kept as it is. Its text has a dash between hours and minutes, so
  // 10-30 is half past ten.
  StartCooking(R"({"CookSaveData":"<root><time first_launch='2026-05-03 10-30'/></root>"})");
  Controller_Time& time = *Controller_Time::Instance();
  EXPECT_EQ(time.FirstLaunchTime(), DateTime(2026, 5, 3, 10, 30, 0));
  // The three times are read after a frame, so that they come from an updated controller and can
  // be compared with those after the change.
  RunFrames(1);
  const DateTime server = time.ServerTime(), interpolated = time.InterpolatedTime(), local = time.TimeZoneTime();
  time.AddDays(2);
  RunFrames(1);
  // The server's time moves by exactly the offset. The other two also run on with the frame
  // between the readings, so they get a tolerance of 0.001 days, about 86 seconds.
  EXPECT_EQ(time.ServerTime() - server, TimeSpan::FromDays(2));
  EXPECT_NEAR((time.InterpolatedTime() - interpolated).TotalDays(), 2, 0.001);
  EXPECT_NEAR((time.TimeZoneTime() - local).TotalDays(), 2, 0.001);
  // The offset is saved in whole seconds: 2 days of 86400 seconds make 172800.
  EXPECT_NE(State().GetStateString().find("time_cheat_offset=\"172800\""), std::string::npos);
}

TEST_F(CoreControllersTest, TheConnectionProbeFindsAConnectionAndSaysSoOnce) {
  int heard = 0;
  const int listener = 0;
  // A bool is added as 0 or 1, so the sum counts the notices that say "connected"; one that tells
  // of a lost connection would leave it as it is.
  EventManager::Subscribe<Connection_Change>(&listener, [&](const Connection_Change& e) { heard += e.IsConnected; });
  StartCooking();
  Controller_Download& download = *Controller_Download::Instance();
  EXPECT_TRUE(download.CheckConnection());
  EXPECT_TRUE(download.IsConnected());
  // The seconds give the probe the time to run; a second notice for the same state within them
  // would raise the count to two.
  RunSeconds(3);
  EXPECT_TRUE(download.IsConnectedRightNow());
  EXPECT_EQ(heard, 1);
}

// Holders are told apart by their address. A holder counts once however often it pauses, and a
// release by one that no longer holds does no harm.
TEST_F(CoreControllersTest, TheGameIsPausedUntilTheLastHolderLetsGo) {
  StartCooking();
  Controller_Pause& pause = *Controller_Pause::Instance();
  std::vector<bool> heard;
  EventManager::Subscribe<Pause_OnPauseChanged>(&pause,
                                                [&](const Pause_OnPauseChanged& e) { heard.push_back(e.IsPaused); });
  // Both hold the same value on purpose, as only their addresses matter to the pause.
  const int first = 0, second = 0;
  for (const int* holder : {&first, &first, &second}) pause.PauseBy(holder);
  EXPECT_EQ(pause.CurDeltaTime(), 0);
  // The first holder paused twice and lets go once, which is enough. The second lets go twice, and
  // the extra call brings neither a notice nor a change.
  for (const int* holder : {&first, &second, &second}) pause.UnpauseBy(holder);
  // Three pauses by two holders give two notices of a pause, and three releases give a single
  // notice of its end. Listeners must therefore cope with hearing "paused" while the game is
  // paused already.
  EXPECT_EQ(heard, (std::vector{true, true, false}));
  // A paused game has a step of zero, so a positive one shows that time runs again.
  EXPECT_GT(pause.CurDeltaTime(), 0);
}

TEST_F(CoreControllersTest, ALessonStepThatPausesHoldsTheGameWithoutAHolder) {
  // The lesson is put in front of the shipped ones. Its one step waits for a donut to be placed,
  // which does not happen here, so the step stays current while the pause is checked.
  SetDefs(Strings::Replace(ContentFiles::Read("Configs/Configs/DefsConfig.xml"), "<tutorials>",
                           "<tutorials><tutorial name='Still' region='(NewYork,0)'>"
                           "<step event='place_food' param='Donut' pause='true'/></tutorial>"));
  StartCooking();
  const Controller_Pause& pause = *Controller_Pause::Instance();
  EXPECT_FALSE(pause.IsPaused());
  // No PauseBy is called in this test: the pause comes from the running step alone. Code that
  // looks only at the holders would miss it.
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("Still");
  ASSERT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "Still");
  EXPECT_TRUE(pause.IsPaused());
  EXPECT_EQ(pause.CurDeltaTime(), 0);
}

// The faster kitchen depends on EnableDebugGUI. With the gate closed neither the call nor the key
// may move the scale from 1.
TEST_F(CoreControllersTest, OnlyTheTestersGateLetsTheKitchenRunFaster) {
  StartCooking();
  Controller_Pause& pause = *Controller_Pause::Instance();
  pause.ForceTestTimeScale();
  PressKey(Key::Right);
  EXPECT_EQ(pause.CurTimeScale(), 1);

  // The gate is read at each call, so opening it takes effect without a restart.
  Configs::Current().EnableDebugGUI = true;
  pause.ForceTestTimeScale();
  EXPECT_EQ(pause.CurTimeScale(), 10);
  // The scale multiplies the frame's own step, so a kitchen at 10 moves ten frames' worth in one
  // frame.
  EXPECT_FLOAT_EQ(pause.CurDeltaTime(), 10 * FrameTime::Delta());
  // Each press adds 10. Twelve presses from 10 would reach 130, but the scale stops at 100, and
  // one step back from there gives 90.
  for (int i = 0; i < 12; ++i) PressKey(Key::Right);
  EXPECT_EQ(pause.CurTimeScale(), 100);
  PressKey(Key::Left);
  EXPECT_EQ(pause.CurTimeScale(), 90);
  // Despite its name this call is no getter: it puts the scale back to 1.
  pause.TimeScale();
  EXPECT_EQ(pause.CurTimeScale(), 1);
  // Slowing down from 1 has no effect, so the scale cannot fall to zero or below by these keys.
  for (int i = 0; i < 3; ++i) PressKey(Key::Left);
  EXPECT_EQ(pause.CurTimeScale(), 1);
  // The letter comes as typed text, not as a key press, and does the same as ForceTestTimeScale.
  Send({.Kind = InputEvent::Type::Text, .Text = "t"});
  EXPECT_EQ(pause.CurTimeScale(), 10);
}

TEST_F(CoreControllersTest, AMissingVersionConfigNeverForcesAnUpdate) {
  // The file is there, but its root tag is never closed, so it cannot be parsed. A broken config
  // must leave players in the game: it gives an empty version, no forced update and an error in
  // the log.
  AddFile("Configs/Version/VersionConfig.xml", "<root");
  StartCooking();
  EXPECT_FALSE(Controller_Version::Instance()->IsDeprecated());
  EXPECT_EQ(Controller_Version::Instance()->ContentVersion(), "");
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(
      errors, [](const std::string& e) { return e.find("Loading embedded config fail!") != std::string::npos; }));
}

// A version config that arrives later, as after a download, is read at the next refresh of the configs.
TEST_F(CoreControllersTest, ARefreshReadsTheNewestVersionConfig) {
  // The first version is asserted below before the file is replaced, so that the later one can
  // come only from the refresh.
  AddFile("Configs/Version/VersionConfig.xml", "<root><common version='7.1' deprecated='false'/></root>");
  StartCooking();
  ASSERT_EQ(Controller_Version::Instance()->ContentVersion(), "7.1");
  ASSERT_FALSE(Controller_Version::Instance()->IsDeprecated());
  AddFile("Configs/Version/VersionConfig.xml", "<root><common version='7.2' deprecated='true'/></root>");
  Context_Cooking::Instance().ConfigsLoader->Unload<VersionConfig>();  // as a download replaces its copy
  // Dropping the loader's copy changes nothing in the controller by itself. The refresh makes the
  // loader read the file again and hands the result to the controller.
  State().TryRefreshConfigs();
  EXPECT_EQ(Controller_Version::Instance()->ContentVersion(), "7.2");
  EXPECT_TRUE(Controller_Version::Instance()->IsDeprecated());
}

// A switch counts only from the version of the record that introduced it. At version 3 the spoon
// price is read, while the offers, written as true in the same record, stay off.
TEST_F(CoreControllersTest, DefinitionsAreGatedByVersionAndBundlesFoundInOrder) {
  SetDefs(R"(<root>
    <features cfg_ver='3' spoon_price_into_buttons='true' offers='true'/>
    <city_sublevel_rewards><reward real='1'/></city_sublevel_rewards>
    <shared_state std_name_count='3'/>
    <bundles>
      <bundle name='odd' tag='nonsense'><scene name='Map_Prague'/></bundle>
      <bundle name='cafe' tag='pr_cafe1'><scene name='Map_Prague'/><scene name='Kitchen_Prague_1'/></bundle>
      <bundle name='twice' tag='nonsense'/><bundle name='twice' tag='pr_cafe2'/>
    </bundles></root>)");
  // Creating the controller loads nothing; Init does. In between there is no record of switches,
  // so the leaderboard switch still shows its default, which is on.
  const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
  EXPECT_TRUE(Features::LeaderboardsPost());
  defs->Init();
  EXPECT_FALSE(Features::LeaderboardsPost());
  EXPECT_TRUE(Features::SpoonPriceIntoButtons());
  EXPECT_FALSE(Features::Offers());
  EXPECT_TRUE(defs->CitySubLevelRewards().empty());
  EXPECT_FALSE(defs->Defs().SharedState) << "the shared state's settings came with the third format";

  // Two bundles list this scene, and the first in the file wins even though its tag is unknown.
  // The unknown tag costs that bundle its source, but not its place in the list.
  EXPECT_EQ(defs->FindBundleForScene("Map_Prague"), "odd");
  EXPECT_FALSE(defs->FindBundleSourceForBundle("odd"));
  EXPECT_TRUE(defs->HasBundle("odd"));
  EXPECT_EQ(defs->FindTagForBundle("twice"), NetBundleTags::pr_cafe2) << "a row with an unknown tag is passed over";
  // The region's own scene, Kitchen_Prague_1, is listed by the cafe bundle alone. The map scene
  // would have led to the bundle without a usable tag.
  EXPECT_EQ(defs->FindBundleTagForRegion({"Prague", 1}), NetBundleTags::pr_cafe1);
  // A city that no bundle covers falls back to the startup tag, so callers get a valid tag in any
  // case.
  EXPECT_EQ(defs->FindBundleTagForCity("Rome"), NetBundleTags::startup);
  EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(CoreControllersTest, BareDefinitionsGiveTheirDefaults) {
  // The common record is present but has no attributes, so the values below are the defaults of
  // its fields and not those of an absent record.
  SetDefs(R"(<root><common><link store='elsewhere' url='https://example.com'/></common>
    <cities><city name='NewYork'/><city name='Prague' shortName='PR'/></cities></root>)");
  const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
  defs->Init();
  EXPECT_EQ(defs->Common().UpdateAdvice, 5);
  EXPECT_EQ(defs->Common().MaxLives, 0);
  // No link for this store is an answer too, and it stays the answer.
  EXPECT_EQ(defs->Common().Link(), "");
  EXPECT_EQ(defs->Common().Link(), "");
  // An unknown city gets index 0, the same as the first city, and an empty short name, the same as
  // a city that gives none. Neither answer can be used to ask whether a city exists.
  for (const auto& [city, index, shortName] : {std::tuple("Prague", 1, "PR"), {"NewYork", 0, ""}, {"Rome", 0, ""}}) {
    EXPECT_EQ(defs->GetCityIndex(city), index) << city;
    EXPECT_EQ(defs->GetCityShortName(city), shortName) << city;
  }
}

// The build's store link is the first row for its store, whatever other stores are listed before it.
TEST_F(CoreControllersTest, TheStoreLinkIsTheFirstOfThisBuildsStore) {
  SetDefs(R"(<root><common><link store='play' url='https://play'/><link store='amazon' url='https://first'/>
    <link store='amazon' url='https://second'/></common></root>)");
  const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
  defs->Init();
  EXPECT_EQ(defs->Common().Link(), "https://first");
}

// One pack marked as on sale is enough, whichever booster has it; the mark for the best pack does
// not count. The packs stand under the second booster while the first has none, so the search must
// not stop at the first.
TEST_F(CoreControllersTest, AnyBoosterPackOnSaleMakesABoosterSale) {
  for (const auto& [packs, isSale] : {std::pair("<pack name='a'/><pack name='b' is_sale='true'/>", true),
                                      {"<pack name='a' is_best='true'/>", false},
                                      {"", false}}) {
    SetDefs(Format("<root><boosters><booster name='Freeze'/><booster name='Waiter'>{0}</booster></boosters></root>",
                   packs));
    // Definitions stay cached from one controller to the next. Without this call a later round
    // could be answered with the packs of the round before.
    Controller_Defs::ForceNextReload();
    const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
    defs->Init();
    EXPECT_EQ(defs->HasBoosterSale(), isSale) << packs;
  }
}

// The last town that ships is the one before the placeholder, or the last listed when none stands there.
TEST_F(CoreControllersTest, TheLastShippedTownStandsBeforeThePlaceholder) {
  // With the placeholder alone nothing stands before it, so the answer is empty, just as for an
  // empty list; callers must be ready for a city name without a city.
  for (const auto& [cities, last] :
       {std::pair("<city name='NewYork'/><city name='Prague'/><city name='Athens'/><city name='Dummy'/>", "Athens"),
        {"<city name='NewYork'/><city name='Prague'/>", "Prague"},
        {"<city name='Dummy'/>", ""},
        {"", ""}}) {
    SetDefs(std::string("<root><cities>") + cities + "</cities></root>");
    Controller_Defs::ForceNextReload();
    const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
    defs->Init();
    EXPECT_EQ(defs->LastShippedCityName(), last) << cities;
  }
}

// Without a record of switches only the four legacy leaderboard ones are on; a record that names them turns them off.
TEST_F(CoreControllersTest, AnAbsentRecordOfSwitchesTurnsOnlyTheLegacyLeaderboardsOn) {
  // Each row ties a switch's name to its attribute and its getter. The attribute cannot be worked
  // out from the name: Version_CanBeDeprecated, for one, is read from version_can_be_outdated. A
  // switch without a row is not covered by the loops below.
  const std::tuple<const char*, const char*, bool (*)()> switches[] = {
      {"Boosters_EarlyAccess", "boosters_early_access", Features::Boosters_EarlyAccess},
      {"Level_Continue", "level_continue", Features::Level_Continue},
      {"Social_Reminders", "social_reminders", Features::Social_Reminders},
      {"RewardedVideo_Scores", "rewarded_video_scores", Features::RewardedVideo_Scores},
      {"CDNSales", "cdn_sales", Features::CDNSales},
      {"HolidayRewards", "holiday_rewards", Features::HolidayRewards},
      {"FrequentConfigReloads", "frequent_config_reloads", Features::FrequentConfigReloads},
      {"InGameSales", "in_game_sales", Features::InGameSales},
      {"Version_CanBeDeprecated", "version_can_be_outdated", Features::Version_CanBeDeprecated},
      {"AndroidVisitor", "android_custom_visitor", Features::AndroidVisitor},
      {"UseNewRewardedVideoPlacements", "use_new_rewarded_video_placements", Features::UseNewRewardedVideoPlacements},
      {"MarkDifficultLevel", "mark_difficult_level", Features::MarkDifficultLevel},
      {"NewLeaderboardsParameter", "new_leaderboards_parameter", Features::NewLeaderboardsParameter},
      {"LeaderboardsPost", "leaderboards_post", Features::LeaderboardsPost},
      {"LeaderboardsUpdate", "leaderboards_update", Features::LeaderboardsUpdate},
      {"Diner", "diner", Features::Diner},
      {"CharityEvent", "charity_event", Features::CharityEvent},
      {"SparseSaving", "sparse_saving", Features::SparseSaving},
      {"IndependentAutoBalance", "independent_auto_balance", Features::IndependentAutoBalance},
      {"HappyChef", "happy_chef", Features::HappyChef},
      {"NewComboTutorial", "new_combo_tutorial", Features::NewComboTutorial},
      {"Quarnet", "quarnet", Features::Quarnet},
      {"BuildMeta", "build_meta", Features::BuildMeta},
      {"Window_Recommendation_Upgrade", "recommendation_upgrade_window", Features::Window_Recommendation_Upgrade},
      {"AdaptiveAutoBalance", "adaptive_auto_balance", Features::AdaptiveAutoBalance},
      {"ChangeBundlesType", "change_bundles_type", Features::ChangeBundlesType},
      {"DefaultHdBundles", "default_hd_bundles", Features::DefaultHdBundles},
      {"IndividualGoals", "individual_goals", Features::IndividualGoals},
      {"OfferwallReward", "offerwall_reward", Features::OfferwallReward},
      {"WelcomeBackRewards", "welcome_back_rewards", Features::WelcomeBackRewards},
      {"BrainCloud", "braincloud", Features::BrainCloud},
      {"BrainCloudMessaging", "braincloud_messaging", Features::BrainCloudMessaging},
      {"BrainCloudFriends", "braincloud_friends", Features::BrainCloudFriends},
      {"BrainCloudTime", "braincloud_time", Features::BrainCloudTime},
      {"BrainCloudClans", "braincloud_clans", Features::BrainCloudClans},
      {"BrainCloudFriendsSync", "braincloud_friends_sync", Features::BrainCloudFriendsSync},
      {"LegacyLeaderboardsRead", "legacy_leaderboards_read", Features::LegacyLeaderboardsRead},
      {"BrainCloudLeaderboardsRead", "braincloud_leaderboards_read", Features::BrainCloudLeaderboardsRead},
      {"LegacyLeaderboardsWrite", "legacy_leaderboards_write", Features::LegacyLeaderboardsWrite},
      {"BrainCloudLeaderboardsWrite", "braincloud_leaderboards_write", Features::BrainCloudLeaderboardsWrite},
      {"BrainCloudLeaderboardsMigrate", "braincloud_leaderboards_migrate", Features::BrainCloudLeaderboardsMigrate},
      {"Chests", "chests", Features::Chests},
      {"InitializeTJBeforeIS", "init_tj_before_is", Features::InitializeTJBeforeIS},
      {"AdventCalendar", "advent_calendar", Features::AdventCalendar},
      {"LevelCompleteGlobalReward", "level_complete_global_reward", Features::LevelCompleteGlobalReward},
      {"BattlePass", "battle_pass", Features::BattlePass},
      {"SpoonPriceIntoButtons", "spoon_price_into_buttons", Features::SpoonPriceIntoButtons},
      {"Offers", "offers", Features::Offers},
      {"ATTWindow", "att_window", Features::ATTWindow},
      {"BuilderMetaScreenshots", "builder_meta_screenshots", Features::BuilderMetaScreenshots}};
  const std::set<std::string> onWhenAbsent{"LeaderboardsPost", "LeaderboardsUpdate", "LegacyLeaderboardsRead",
                                           "LegacyLeaderboardsWrite"};
  SetDefs("<root/>");
  const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
  defs->Init();
  // The checks that follow are about an absent record, not an empty one, so its absence is
  // asserted first.
  ASSERT_EQ(defs->FeaturesInfo(), nullptr);
  for (const auto& [name, attribute, isOn] : switches) EXPECT_EQ(isOn(), onWhenAbsent.contains(name)) << name;
  EXPECT_FALSE(Features::Social_Booster() || Features::Controller_Message()) << "their records are absent too";

  // At version 4 the record names two of the four legacy switches, and the loop below expects all
  // four to be off.
  SetDefs(R"(<root><features cfg_ver='4' leaderboards_post='false' legacy_leaderboards_read='false'/>
    <social_booster enabled='true'/><messages enabled='true'/></root>)");
  Controller_Defs::ForceNextReload();
  // The same controller reads the new definitions in place. The getters in the table are plain
  // functions without a controller, so they must show the reloaded record too.
  defs->ReloadCurrentConfig();
  ASSERT_NE(defs->FeaturesInfo(), nullptr);
  for (const auto& [name, attribute, isOn] : switches) EXPECT_FALSE(isOn()) << name;
  EXPECT_TRUE(Features::Social_Booster() && Features::Controller_Message()) << "each from its own record";
  // These three have no row in the table, so their values are checked here by themselves.
  EXPECT_TRUE(Features::EmbeddedStartup() && Features::StateCompatibleCheck() && !Features::DownloadPermission());

  // Each attribute turns on its own switch and no other.
  for (const auto& [name, attribute, isOn] : switches) {
    // Every pass turns on one attribute and then asks all the switches, so a getter that reads a
    // neighbour's field fails here under both names.
    std::string values = Format("{0}='true'", attribute);
    for (const char* legacy :
         {"leaderboards_post", "leaderboards_update", "legacy_leaderboards_read", "legacy_leaderboards_write"}) {
      // The four legacy switches can be on without being asked for, so those not under test are
      // written as false. The comparison goes through a string_view because two char pointers
      // would be compared by address.
      if (std::string_view(legacy) != attribute) values += Format(" {0}='false'", legacy);
    }
    // Version 7 is late enough for every attribute in the table; at a lower one some of them would
    // be ignored, as the offers are at 3.
    SetDefs(Format("<root><features cfg_ver='7' {0}/></root>", values));
    Controller_Defs::ForceNextReload();
    defs->ReloadCurrentConfig();
    for (const auto& [other, otherAttribute, isOtherOn] : switches)
      EXPECT_EQ(isOtherOn(), std::string_view(other) == name) << attribute << " " << other;
  }
}

// The free tab's advert attributes have no switch of their own; each is read from the record its version carries.
TEST_F(CoreControllersTest, TheFreeTabsAdvertAttributesAreReadOnlyFromTheVersionThatCarriesThem) {
  const Ref<Controller_Defs> defs = Controller_Defs::Create(nullptr);
  // All four attributes are true in each record and only the version differs, so a false in the
  // result means that the version does not carry that attribute.
  const auto read = [&](int version) {
    SetDefs(Format(R"(<root><features cfg_ver='{0}' rewarded_video_coins='true' rewarded_video_spoons='true'
                      rewarded_video_chest_tickets='true' ad_rewarded_spoons='true'/></root>)",
                   version));
    Controller_Defs::ForceNextReload();
    defs->ReloadCurrentConfig();
    const FeaturesInfo* info = defs->FeaturesInfo();
    EXPECT_NE(info, nullptr) << version;
    // The lambda returns a value, and a fatal GoogleTest assertion can be used only in a function
    // that returns void. The null case is therefore answered here with a tuple that fails the
    // comparison.
    return info ? std::tuple(info->RewaredVideoCoins, info->RewaredVideoSpoons, info->RewardedVideoChestTickets,
                             info->AdRewardedSpoons)
                : std::tuple(false, false, false, false);
  };
  defs->Init();
  // Coins and the rewarded spoons are read from version 1 on. Version 2 adds the video spoons, and
  // by version 7 the chest tickets are there too.
  EXPECT_EQ(read(1), std::tuple(true, false, false, true));
  EXPECT_EQ(read(2), std::tuple(true, true, false, true));
  EXPECT_EQ(read(7), std::tuple(true, true, true, true));
}

// Starts the game as a device with a chosen test id. The last two hex digits of the id are its
// cohort, and the cohort decides the group: 20 falls in "few", 50 in "many".
class AbTest : public CookingTest {
 protected:
  // The gate, the id and the config all have to be there before the start, since the groups are
  // joined then. The test ends an hour from now, so a restart two hours later finds it over. The
  // two groups differ in kind: "few" persists and swaps a config variant, while "many" rewrites
  // one value and ends with the test.
  void StartAs(const std::string& id) {
    Configs::Current().EnableDebugGUI = true;
    Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, id);
    AddFile("Configs/Testing/TestingConfig.xml", Format(R"(<root>
      <testing name='lives' enabled='true' length='2' start_time='2001-01-01' end_time='{0}'>
        <group name='few' cohort_min_value='10' cohort_max_value='3F'/>
        <group name='broken' cohort_min_value='zz' cohort_max_value='FF'/>
        <group name='many' cohort_min_value='00' cohort_max_value='7F'/>
      </testing>
      <overrides>
        <group name='few' persist='true'><replace_config name='CityConfig' old_variant='Rome' new_variant='RomeB'/></group>
        <group name='many'><override name='Root/common/@max_lives' value='9'/></group>
      </overrides></root>)",
                                                        Clock::UtcNow().AddHours(1).ToString(XmlText::DatePattern)));
    StartCooking();
  }
  // Looked up at each call and not kept, so that after a restart it answers for the controller
  // then in place.
  static Controller_Testing& Testing() { return *Controller_Testing::Instance(); }
  // Tells whether the override is in force: 9 with the "many" group, 5 from the shipped
  // definitions.
  static int MaxLives() { return Controller_Defs::Instance()->Common().MaxLives; }
};

// Only behind the testers' gate is there a test id: made of 32 hex digits, taken back by its removal.
TEST_F(CoreControllersTest, TheTestIdLivesOnlyBehindTheGate) {
  IDeviceStorage& storage = Context_Cooking::DeviceStorage();
  // An id is already stored while the gate is closed. It must be hidden from readers but left
  // untouched, so the store itself is checked as well as the getter.
  storage.SetString(Controller_Testing::TestIdKey, "left");
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(Controller_Testing::GetTestId(), "");
  Controller_Testing::UpdateTestId();
  Controller_Testing::RemoveTestId();
  EXPECT_EQ(storage.GetString(Controller_Testing::TestIdKey), "left") << "neither changes anything";

  Configs::Current().EnableDebugGUI = true;
  EXPECT_EQ(Controller_Testing::GetTestId(), "left");
  // With the gate open an update replaces the id that was there; it does not keep "left" or add to
  // it.
  Controller_Testing::UpdateTestId();
  const std::string id = Controller_Testing::GetTestId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  Controller_Testing::RemoveTestId();
  EXPECT_EQ(Controller_Testing::GetTestId(), "");
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(AbTest, TheCohortPicksTheFirstGroupThatHoldsIt) {
  // An id shorter than the two digits of a cohort joins no group, so the rounds below start from a
  // clean state.
  StartAs("x");
  // The cohort 3f lies in both "few" and "many", and the one listed first wins; 40 is just past
  // "few" and goes to "many". Digits that are not hex, as in "cx", and an id of one digit give no
  // group. The cohort 80 gets none either, though "broken" ends at FF: a group whose lower bound
  // cannot be read takes nobody.
  for (const auto& [id, group] :
       {std::pair("ab3f", "few"), {"ab40", "many"}, {"ab05", ""}, {"ab80", ""}, {"abcx", ""}, {"3", ""}}) {
    // A new id in the store is not noticed at once, so the update is forced instead of waiting for
    // the next check.
    Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, id);
    Testing().ForceUpdateCurrentTests();
    EXPECT_EQ(Testing().ActiveTestGroups(), group) << id;
  }
}

TEST_F(AbTest, OverridesSurviveARestartAndEndWithTheTest) {
  // The cohort 50 is outside "few", which ends at 3F, and inside "many", which ends at 7F.
  StartAs("50");
  RestartCooking();
  EXPECT_EQ(MaxLives(), 9);
  // Two hours pass before this start, and the test was open for one. The refresh after it reads
  // the definitions without the group's value, which brings back the shipped 5.
  RestartCooking(TimeSpan::FromHours(2));
  State().TryRefreshConfigs();
  EXPECT_EQ(Testing().AllGroupNames(), "");
  EXPECT_EQ(MaxLives(), 5);
}

// The definitions that a group rewrote stay cached; whoever plays next on the device must not find them.
TEST_F(AbTest, AnotherProfileGetsNoneOfTheOverridesOfTheLast) {
  StartAs("50");
  RestartCooking();
  // The override has to be seen in force first, or the 5 at the end would prove nothing.
  ASSERT_EQ(MaxLives(), 9);
  OpenLobby();
  // A new state is made in the same process, with the config caches still filled from the last
  // player.
  GameState::TryCreate();
  EXPECT_EQ(MaxLives(), 5);
}

TEST_F(AbTest, APersistentGroupOutlastsItsTest) {
  // The cohort 20 lies in "few", the group marked to persist.
  StartAs("20");
  RestartCooking(TimeSpan::FromHours(2));
  EXPECT_FALSE(Testing().HasActiveTesting());
  // The test is over, yet the swap of its group still holds. A variant that the group does not
  // name comes back unchanged, so callers can pass every request through this function.
  EXPECT_EQ(Controller_Testing::GetReplacedConfigVariant<CityConfig>("Rome"), "RomeB");
  EXPECT_EQ(Controller_Testing::GetReplacedConfigVariant<CityConfig>("Rio"), "Rio");
}

// A group with no overrides is joined, then swept out of the groups at the next check, ten seconds on, while its test
// stays; a test whose window has no end stays open.
TEST_F(AbTest, AGroupWithoutOverridesLeavesTheGroupsButNotItsTest) {
  Configs::Current().EnableDebugGUI = true;
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "aa");
  AddFile("Configs/Testing/TestingConfig.xml", R"(<root>
    <testing name='menu' enabled='true' length='2' start_time='2001-01-01'>
      <group name='plain' cohort_min_value='00' cohort_max_value='FF'/>
    </testing></root>)");
  StartCooking();
  EXPECT_EQ(Testing().ActiveTestNames(), "menu");
  EXPECT_EQ(Testing().AllGroupNames(), "plain");
  // Eight seconds stay inside the ten until the next check; with the three after it, eleven have
  // passed and the check has run.
  RunSeconds(8);
  EXPECT_EQ(Testing().AllGroupNames(), "plain") << "the next check is ten seconds on";
  RunSeconds(3);
  EXPECT_EQ(Testing().AllGroupNames(), "");
  EXPECT_EQ(Testing().ActiveTestNames(), "menu");
}

// A replacement without an old variant stands in only for a request without one; a variant that has no file falls
// back to the definitions without a variant.
// A test is for players who have not yet reached its level: one who stands on it is past it.
TEST_F(AbTest, APlayerWhoReachedATestsLevelIsNotTakenIntoIt) {
  Configs::Current().EnableDebugGUI = true;
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "aa");
  // The group takes every cohort and the test has no dates, so the level is the only thing that
  // can keep the player out.
  AddFile("Configs/Testing/TestingConfig.xml", R"(<root>
    <testing name='early' enabled='true' length='2' max_user_level='((NewYork,0),2)'>
      <group name='plain' cohort_min_value='00' cohort_max_value='FF'/>
    </testing></root>)");
  // The limit itself is excluded: with a limit of 2, level 1 joins while 2 and 3 do not.
  for (const auto& [level, joins] : {std::pair(1, true), {2, false}, {3, false}}) {
    std::string progress;
    // The save keeps the place in four sets of attributes. All are given the same level, so that
    // the furthest level reached is the one under test.
    for (const char* prefix : {"", "finish_", "unlocked_max_", "started_max_"}) {
      progress += Format("{0}city='NewYork' {0}region='0' {0}level='{1}' ", prefix, level);
    }
    // Single quotes inside the XML let it stand in a JSON string without escapes.
    StartCooking(R"({"CookSaveData":"<root><progress )" + progress + R"(finish_sublevel='0'/></root>"})");
    ASSERT_EQ(Controller_Progress::Instance()->MaxLevelId(), LevelId("NewYork", 0, level));
    EXPECT_EQ(Testing().ActiveTestNames(), joins ? "early" : "") << level;
  }
}

TEST_F(AbTest, AReplacementWithoutAnOldVariantAnswersOnlyRequestsWithoutOne) {
  Configs::Current().EnableDebugGUI = true;
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "aa");
  // The swap names a new variant but no old one, and that new variant has no file.
  AddFile("Configs/Testing/TestingConfig.xml", R"(<root>
    <testing name='menu' enabled='true' length='2'><group name='b' cohort_min_value='00' cohort_max_value='FF'/></testing>
    <overrides><group name='b'><replace_config name='DefsConfig' new_variant='Missing'/></group></overrides></root>)");
  StartCooking();
  ASSERT_EQ(Testing().AllGroupNames(), "b");
  EXPECT_EQ(Controller_Testing::GetReplacedConfigVariant<DefsConfig>(), "Missing");
  // A request that names a variant is not the one the swap speaks of, so it gets its own variant
  // back.
  EXPECT_EQ(Controller_Testing::GetReplacedConfigVariant<DefsConfig>("Rome"), "Rome");
  // The refresh now asks for the variant without a file. The game must still have definitions, and
  // the shipped limit of 5 shows which ones it fell back to.
  State().TryRefreshConfigs();
  EXPECT_TRUE(Controller_Defs::Instance()->HasDefs());
  EXPECT_EQ(MaxLives(), 5);
}

// A device that may not choose its quality keeps the choice that its loader made, whatever was saved.
TEST_F(CoreControllersTest, ASavedQualityFollowsTheLoaderWhereNoneMayBeChosenAndTutorialsNeedTheBuild) {
  // The save asks for the low quality, the opposite of what is expected, so a value merely passed
  // through would be caught.
  StartCooking(
      R"({"CookSaveData":"<root/>",)"
      R"("CookLocalSaveData":"<root><settings hd_bundles_selected='false' ld_bundles_selected='true'/></root>"})");
  ASSERT_FALSE(Controller_Settings::ChangeBundlesAvailable());
  // The corrected choice is already written back to the local save by the start, so the wrong one
  // does not come back at the next.
  const std::string local = UserData::Instance()->CookLocalSaveData;
  EXPECT_NE(local.find(R"(hd_bundles_selected="true")"), std::string::npos) << local;
  EXPECT_NE(local.find(R"(ld_bundles_selected="false")"), std::string::npos) << local;

  EXPECT_TRUE(Controller_Settings::Instance()->IsTutorialsEnabled());
  // Tutorials need both the player's setting and the build's flag. The flag is read at each call,
  // so the same controller changes its answer at once.
  Configs::Current().EnableTutorial = false;
  EXPECT_FALSE(Controller_Settings::Instance()->IsTutorialsEnabled());
  Configs::Current().EnableTutorial = true;
}

// Music is taken from the device's store, over the save that says false, while sounds come from
// the save. A plain "Chinese" is read as the simplified one, and a language without support
// becomes English.
TEST_F(CoreControllersTest, TheDeviceDecidesOnMusicAndTheLanguageIsOneThatIsSupported) {
  Context_Cooking::DeviceStorage().SetBool(Controller_Settings::MusicOnPrefName, true);
  StartCooking(
      R"({"CookSaveData":"<root><settings music='false' sounds='false'/><locale current_locale='Chinese'/></root>"})");
  EXPECT_TRUE(Controller_Settings::Instance()->MusicOn());
  EXPECT_FALSE(Controller_Settings::Instance()->SoundsOn());
  EXPECT_EQ(Controller_Locale::Instance()->CurrentLocaleString(), "ChineseSimplified");
  Controller_Locale::Instance()->SetCurrentLocale(SystemLanguage::Polish);
  EXPECT_EQ(Controller_Locale::Instance()->CurrentLocale(), SystemLanguage::English);
}

// The mixers and the texts follow these notices alone: the load tells both settings, music first; a setting is told
// each time it is set, even to what it was; a language is told as the one the game now speaks, its table in place.
TEST_F(CoreControllersTest, TheSettingsAreToldAtLoadAndAtEverySetAndALanguageOnceItsTableIsIn) {
  std::vector<std::string> heard;
  const ListenerToken music = EventManager::Subscribe<Settings_MusicChange>(
      this, [&](const Settings_MusicChange& e) { heard.push_back(Format("music {0}", e.Enabled)); });
  const ListenerToken sound = EventManager::Subscribe<Settings_SoundChange>(
      this, [&](const Settings_SoundChange& e) { heard.push_back(Format("sound {0}", e.Enabled)); });
  // A label that asks on the notice whether its id is translated must find the new language's table in place.
  AddFile("Configs/Locales/Config_Locale_German.xml", "<root><Test><OnlyInGerman text='Nur'/></Test></root>");
  // The handler asks for an id that only the German table has. If the notice came before the table
  // was loaded, the German entry would lack its ending.
  const ListenerToken language =
      EventManager::Subscribe<Settings_LanguageChange>(this, [&](const Settings_LanguageChange& e) {
        heard.push_back(EnumName(e.Language) +
                        (Controller_Locale::Instance()->CanTrans("Test.OnlyInGerman") ? " with its table" : ""));
      });
  StartCooking(R"({"CookSaveData":"<root><settings music='true' sounds='false'/></root>"})");
  EXPECT_EQ(heard, (std::vector<std::string>{"music True", "sound False"}));
  heard.clear();
  // Music was on already, so its notice shows that setting the same value is told too; sound
  // really changes from off to on.
  Controller_Settings::Instance()->SetMusicOn(true);
  Controller_Settings::Instance()->SetSoundsOn(true);
  // Polish is not supported and is told as English, and Chinese as the simplified one. Listeners
  // hear the language in use, not the one asked for.
  for (const SystemLanguage spoken : {SystemLanguage::German, SystemLanguage::Polish, SystemLanguage::Chinese}) {
    Controller_Locale::Instance()->SetCurrentLocale(spoken);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"music True", "sound True", "German with its table", "English",
                                             "ChineseSimplified"}));
  EventManager::Unsubscribe<Settings_MusicChange>(music);
  EventManager::Unsubscribe<Settings_SoundChange>(sound);
  EventManager::Unsubscribe<Settings_LanguageChange>(language);
}

// The fallbacks belong to the font, so one label's language change reorders them for every text in that font.
TEST_F(CoreControllersTest, ALanguagesOwnFontMovesToTheFrontOfTheFallbacksOfEveryTextInTheFont) {
  StartCooking();
  const auto label = [this] {
    // The two labels are spawned apart but share one font, which is asserted below; without that
    // the test would say nothing about other texts.
    return Spawn(R"(<Object><Text/><LocaleText Id="MapUI.QuestionWndow.LevelText"/></Object>)")->GetComponent<Text>();
  };
  const Ref<Text> first = label(), second = label();
  RunFrames(1);
  Font& font = first->GetFont();
  ASSERT_EQ(&font, &second->GetFont());
  // This is a copy, not a reference, as the list inside the font is about to be reordered.
  const std::vector<Font*> authored = font.Fallbacks();
  ASSERT_GE(authored.size(), 2u);
  // The rounds build on each other: English has no font of its own, so the order that Korean left
  // behind stays.
  for (const auto& [language, front] : {std::pair(SystemLanguage::Japanese, "Japanese SDF"),
                                        {SystemLanguage::Korean, "Korean SDF"},
                                        {SystemLanguage::English, "Korean SDF"}}) {  // no font of its own: no change
    Controller_Locale::Instance()->SetCurrentLocale(language);
    ASSERT_FALSE(font.Fallbacks().empty());
    EXPECT_EQ(font.Fallbacks().front()->Name(), front) << EnumName(language);
    EXPECT_EQ(font.Fallbacks().size(), authored.size()) << "moved, never added";
  }
  // Going back to English does not undo the order, so the authored list is put back by hand.
  font.SetFallbacks(authored);
}

// An English table that cannot be read is said in the log, under the locale's tag; the terms still give the texts.
TEST_F(CoreControllersTest, AnUnreadableEnglishTableIsSaidInTheLog) {
  // The tags are left open, so the file is found but cannot be parsed.
  AddFile("Configs/Locales/Config_Locale_English.xml", "<root><Common>");
  StartCooking();
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& error) {
    return error.find("Locale: Controller_Locale.ReloadDefaultLocale(). Loading embedded locale fail! English") !=
           std::string::npos;
  })) << testing::PrintToString(errors);
  // With no English table to ask, an id that has a term still counts as translated.
  EXPECT_TRUE(Controller_Locale::Instance()->CanTrans("Common.TimeHours"));
  EXPECT_EQ(Controller_Locale::Trans("Common.TimeHours"), "h");
}

// The language chosen is saved at once and kept. Until its own table comes with a pack update, the English one says
// which ids have a text.
TEST_F(CoreControllersTest, TheChosenLanguageIsKeptAndItsTableArrivesWithAPackUpdate) {
  AddFile("Configs/Locales/Config_Locale_English.xml", "<root><Test><OnlyInEnglish text='Only'/></Test></root>");
  StartCooking();
  // There is no explicit save before the restart, so the choice survives only if setting it also
  // stores it.
  Controller_Locale::Instance()->SetCurrentLocale(SystemLanguage::Dutch);
  RestartCooking();
  const Controller_Locale& locale = *Controller_Locale::Instance();
  EXPECT_EQ(locale.CurrentLocale(), SystemLanguage::Dutch);
  // Dutch is the current language but has no table yet, so the English one decides.
  EXPECT_TRUE(locale.CanTrans("Test.OnlyInEnglish"));
  AddFile("Configs/Locales/Config_Locale_Dutch.xml", "<root><Test><OnlyInDutch text='Alleen'/></Test></root>");
  // A new file is not noticed by itself; the table is looked for again at the refresh below.
  EXPECT_FALSE(locale.CanTrans("Test.OnlyInDutch"));
  State().TryRefreshConfigs();
  EXPECT_TRUE(locale.CanTrans("Test.OnlyInDutch"));
  EXPECT_FALSE(locale.CanTrans("Test.OnlyInEnglish")) << "once it has a table of its own, that one says";
  // The first of two ids when it has a text, else the second, whether that has one or not.
  EXPECT_EQ(locale.TransWithFallback("Common.TimeMinutes", "Common.TimeHours"), "m");
  // The first id was known to the English table only, and the Dutch one has replaced it, so the
  // second id is used although it has no text.
  EXPECT_EQ(locale.TransWithFallback("Test.OnlyInEnglish", "Test.Absent"), Controller_Locale::Trans("Test.Absent"));
  TakeErrors();  // These test ids have no terms of the lobby's.
}

TEST_F(CoreControllersTest, TextsComeFromTheCookTerms) {
  // The term's key is the id with "Cook/" in front and slashes for dots, so Test.Two finds this
  // text.
  AddFile("test.terms.xml", "<Terms language='English'><Term key='Cook/Test/Two'>{0} {1}</Term></Terms>");
  StartCooking();
  // Minutes are cut, not rounded: 59.9 gives 59m. Zero minutes are left out, so 120 is just 2h.
  // After an hour the minutes have two digits, so 61 gives 1h 01m, while 5 alone stays 5m.
  for (const auto& [minutes, text] :
       {std::pair(135.f, "2h 15m"), {120.f, "2h"}, {61.f, "1h 01m"}, {59.9f, "59m"}, {5.f, "5m"}}) {
    EXPECT_EQ(Controller_Locale::FormatTimeMinutes(minutes), text);
  }
  // The first id with a text wins: the unlisted one is passed over and the minutes are not
  // reached.
  const std::string ids[] = {"Test.Unlisted", "Common.TimeHours", "Common.TimeMinutes"};
  EXPECT_EQ(Controller_Locale::Instance()->TransWithFallback(ids), "h");
  EXPECT_TRUE(Controller_Locale::Instance()->CanTrans("Common.LoadingAdvice.Advice0"));
  EXPECT_EQ(Controller_Locale::TransFormat("Test.Two", 1, "b"), "1 b");
  // The text has two places and only one value is given. The result is the dashes and an error in
  // the log, not a half-filled text.
  EXPECT_EQ(Controller_Locale::TransFormat("Test.Two", 1), "---");
  const std::vector<std::string> errors = TakeErrors();
  // Just one error in all, so passing over the unlisted id above was silent.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], testing::HasSubstr("Failed to translate 'Test.Two'."));
  // Where no id has a text, the last one stands.
  const std::string unknown[] = {"Test.Unlisted", "Test.Absent"};
  EXPECT_EQ(Controller_Locale::Instance()->TransWithFallback(unknown), Controller_Locale::Trans("Test.Absent"));
  TakeErrors();
}

TEST_F(CoreControllersTest, EachBuildTypeGetsItsOwnServicesAndSecrecy) {
  // One expected row for each build type. The flag for encryption covers both the state and the
  // configs, which go together in every type.
  struct Case {
    std::string_view type;
    bool logs, encrypted;
    CdnMode cdn;
    const char* api;
  };
  // Logs and encryption exclude each other: the two types that write logs keep their data
  // readable. Only PR uses the production content server.
  const Case cases[] = {
      {Configs::DV, true, false, CdnMode::DEV, "QA_J3"}, {Configs::IN, true, false, CdnMode::DEV, "QA_J3"},
      {Configs::QA, false, true, CdnMode::DEV, "QA_J3"}, {Configs::QA2, false, true, CdnMode::DEV, "QA2_J3"},
      {Configs::ST, false, true, CdnMode::DEV, "ST_J3"}, {Configs::PR, false, true, CdnMode::PRODUCTION, "PR_J3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type));
    // Creating the settings of a type does not make them current, so the loop can go through all
    // types without changing the running build.
    const ConfigSettings settings = Configs::Create(c.type);
    EXPECT_EQ(settings.CurrentStateVersion, 7);
    EXPECT_EQ(settings.EnableLogs, c.logs);
    EXPECT_EQ(settings.EnableEncryptState, c.encrypted);
    EXPECT_EQ(settings.EnableEncryptConfigs, c.encrypted);
    EXPECT_EQ(settings.CdnMode, c.cdn);
    EXPECT_EQ(settings.ApiMode, c.api);
  }
  // Without a type the settings are those of DV, with logs on and encryption off.
  EXPECT_EQ(Configs::Create().BuildType, Configs::DV);
}

TEST_F(CoreControllersTest, AStoredContentServerModeIsIgnored) {
  // The mode is stored before the settings are first asked here, and a change at run time is tried
  // as well; neither moves this build off the development server.
  PreferencesStorage().SetString("cdn_mode", "PRODUCTION");
  CdnSettings& cdn = *Context_Cooking::Instance().CdnSettings;
  EXPECT_EQ(cdn.CurrentMode(), CdnMode::DEV);
  cdn.SetCurrentMode(CdnMode::PRODUCTION);
  EXPECT_EQ(cdn.CurrentMode(), CdnMode::DEV);
}

TEST_F(CoreControllersTest, DownloadsKeepTwentyOneMegabytesOfTheDiskFree) {
  // A disk whose free space the test sets. It overrides that one question and leaves the rest to
  // the base class.
  struct SmallDisk final : FileSystem {
    uint64_t AvailableSpace(const std::string&) const override { return Free; }
    uint64_t Free = 0;
  };
  // Shifting by 20 turns megabytes into bytes: 21 of them are 22020096.
  constexpr uint64_t Kept = 21ull << 20;
  auto disk = std::make_unique<SmallDisk>();
  // Taken before ownership moves to the file system, so that the test can still change the free
  // space. It must not be used after the default is installed again at the end.
  SmallDisk& small = *disk;
  FileSystem::Install(std::move(disk));
  // The resolver is made once and the free space changes afterwards, so it has to ask the disk at
  // each result.
  const DiskSpaceResolver resolver = Initializer_Bundles_Loader::CreateDiskSpaceResolver();
  small.Free = Kept;
  // The comparison is strict: with exactly the reserve free, even a download of nothing is
  // refused. With 100 bytes more, 99 fit and 100 do not.
  EXPECT_FALSE(resolver.GetResult(0).IsEnough());
  small.Free = Kept + 100;
  EXPECT_TRUE(resolver.GetResult(99).IsEnough());
  EXPECT_FALSE(resolver.GetResult(100).IsEnough());
  FileSystem::Install(FileSystem::CreateDefault());
}

TEST_F(CoreControllersTest, AProductionBuildIgnoresAStoredApiMode) {
  // A stored mode is followed by the default test build, which shows that the key is really read
  // before production is seen to ignore it.
  Context_Cooking::DeviceStorage().SetString("api_mode", "ST_J3");
  EXPECT_EQ(Init_Api_Settings::CreateApiSettings().CurrentMode(), "ST_J3");
  // The API settings look at the current build, so it has to be replaced before they are created
  // again.
  Configs::Current() = Configs::Create(Configs::PR);
  Settings_Cooking_Api production = Init_Api_Settings::CreateApiSettings();
  production.SetCurrentMode("ST_J3");
  EXPECT_EQ(production.CurrentMode(), "PR_J3") << "a production build cannot be switched";
  // The pattern takes the number of the leaderboard, here 7, and its path must be the production
  // one although another mode is still stored.
  EXPECT_EQ(Format(Init_Api_Settings::CreateApiSettings().ScoreApiPostFmt(), 7),
            "http://services.invalid/api/production/leaderboards/v1/game/vorabell/leaderboard/7/score");
}

// The memory store is the cooking side's alone: the framework keeps the store it took first, and nothing is copied
// either way.
TEST_F(CoreControllersTest, AMemoryStoreForgetsWhatCameBeforeAndTheFrameworkKeepsThePreferences) {
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "aa");
  Context_Cooking::SwitchToInMemoryStorage();
  // The switch starts from an empty store. Keys written before it are hidden, not deleted, as the
  // switch back below shows.
  EXPECT_FALSE(Context_Cooking::DeviceStorage().HasKey(Controller_Testing::TestIdKey));
  Context_Cooking::DeviceStorage().SetString(Controller_Testing::TestIdKey, "bb");
  // Both sides now hold a value under the same key. The framework still sees its own, so the
  // cooking side's write did not reach it.
  EXPECT_EQ(ProjectContextResolver::DeviceStorage().GetString(Controller_Testing::TestIdKey), "aa");
  Context_Cooking::SwitchToDeviceStorage();
  // The value written in memory is not carried over; the one from before the switch is there
  // again.
  EXPECT_EQ(Context_Cooking::DeviceStorage().GetString(Controller_Testing::TestIdKey), "aa");
}

// The framework and the cooking side read one project: the same log root, tags and version, and an engine context
// that a scene change destroyed is there again when asked for.
TEST_F(CoreControllersTest, TheContextAnswersForTheProjectAndBringsTheEngineContextBack) {
  EXPECT_EQ(Context_Cooking::LogRoot(), "_AUTOBUILD_LOGS");
  EXPECT_EQ(Context_Cooking::LogTags(), ProjectContextResolver::LogTags());
  EXPECT_EQ(Context_Cooking::Version(), Configs::Version());
  // The addresses are compared, so both sides must give out the same object and not two equal
  // ones.
  EXPECT_EQ(&Context_Cooking::EnumSettings(), &ProjectContextResolver::EnumSettings());
  EXPECT_EQ(Context_Cooking::Logger(), ProjectContextResolver::Logger());

  EngineContext& first = Context_Cooking::EngineContext();
  // The reference is dead from here on. The checks below therefore ask for the context again and
  // do not use it.
  first.GetObject().DestroyNow();
  EXPECT_FALSE(EngineContext::HasInstance());
  // Asking is what makes the new one: there was no instance just before this call.
  EXPECT_TRUE(Context_Cooking::EngineContext().GetObject().IsActiveInHierarchy());
}

}  // namespace
