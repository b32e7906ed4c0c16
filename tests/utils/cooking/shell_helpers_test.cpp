#include <gmock/gmock.h>

#include <thread>

#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/utils/crash_context.h"
#include "cooking/utils/manager_purchase.h"
#include "cooking/utils/shell_extensions.h"
#include "cooking/utils/tech_support.h"
#include "cooking/utils/text_utils.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scenes.h"
#include "framework/log/log.h"
#include "framework/time/custom_timer.h"
#include "support/cooking_test.h"
#include "utils/cooking/user_ids.h"

using testing::ElementsAre;
using testing::HasSubstr;
using CookingShell = CookingTest;

namespace {

struct KeyRecorder final : CrashlyticsPlugin {
  void SetCustomKey(const std::string& key, const std::string& value) override { keys[key] = value; }
  OrderedMap<std::string, std::string> keys;
};

}  // namespace

TEST_F(CookingShell, ACrashReportCarriesWhatExistsSoFar) {
  Info_Cooking_Crash::Values before;
  Info_Cooking_Crash::AddCommonBlockInfo(before);
  EXPECT_THAT(before.Keys(), ElementsAre("build_type", "full_version", "game_state"));
  EXPECT_EQ(before.At("game_state"), "no instance");

  auto& keys = CrashlyticsPlugin::Install(std::make_unique<KeyRecorder>()).keys;
  StartCooking();
  Log::TraceException(FormatException("burnt"));
  RunFrames(5);
  TakeErrors();
  EXPECT_EQ(keys.GetOr("game_state"), "exists");
  EXPECT_EQ(keys.GetOr("is_fb_logged"), "False");
  EXPECT_EQ(keys.GetOr("bundles_type"), "HD");
  EXPECT_FALSE(keys.Contains("current_sublevel_id"));
  EXPECT_FALSE(keys.Contains("rave_id"));
}

TEST_F(CookingShell, AnotherThreadsReportReadsTheGameOnlyWhenItIsDrained) {
  auto& keys = CrashlyticsPlugin::Install(std::make_unique<KeyRecorder>()).keys;
  Controller_Settings::SetChangeBundlesAvailable(true);
  Logger_Cooking_Crashlytics logger;
  std::thread([&] { logger.TraceException(FormatException("far away"), true); }).join();
  GameState::TryCreate();
  logger.ForceProcessOnMainThread();
  EXPECT_EQ(keys.GetOr("game_state"), "exists");
  // The key is named as the report is made, before any definitions are loaded.
  EXPECT_TRUE(keys.Contains("selected_hd_bundles"));
}

TEST_F(CookingShell, AUserIdComesBackFromItsUniqueForm) {
  using namespace Generator_Unique_User_Id;
  const std::string unique = FromRaveId("ab", "xyz");
  EXPECT_EQ(unique.size(), 8);
  EXPECT_EQ(ToRaveId("ab", unique), "xyz");
  EXPECT_EQ(ToRaveId("too long", unique), "");
  EXPECT_EQ(ToRaveId("ab", "!!"), "");
  EXPECT_EQ(FromRaveId("ab", ""), "");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ToRaveId"), HasSubstr("ToRaveId"), HasSubstr("empty raveId")));
}

TEST_F(CookingShell, PacificTimeFollowsDaylightSaving) {
  const std::pair<DateTime, DateTime> cases[] = {
      {{2027, 3, 14, 9, 59}, {2027, 3, 14, 1, 59}}, {{2027, 3, 14, 10}, {2027, 3, 14, 3}},
      {{2026, 11, 1, 8, 59}, {2026, 11, 1, 1, 59}}, {{2026, 11, 1, 9}, {2026, 11, 1, 1}},
      {DateTime::MinValue(), DateTime::MinValue()}, {DateTime::MaxValue(), DateTime::MaxValue()},
  };
  for (const auto& [utc, pacific] : cases)
    EXPECT_EQ(Wrapper_Tech_Support::UtcToPacificTime(utc), pacific) << ToText(utc);
}

TEST_F(CookingShell, ASupportRequestDescribesThePlayer) {
  Clock::Set(DateTime(2027, 7, 1, 12, 28, 30));
  StartCooking(R"({"Jewel": 42})");
  const auto data = Wrapper_Tech_Support::SetupCustomData("Settings");
  EXPECT_EQ(data.GetOr(360018659014), "account_created_05");
  EXPECT_EQ(data.GetOr(360018659094), "28") << "28.5 minutes round to the even 28";
  EXPECT_EQ(data.GetOr(360018673613), "2027-07-01");
  EXPECT_EQ(data.GetOr(360018674893), "42 - spoons");
  EXPECT_EQ(data.GetOr(360019477193), "Settings");
  EXPECT_FALSE(data.Contains(360018673453)) << "nothing was bought";
}

TEST_F(CookingShell, HalfAMinuteOfTheFirstLaunchRoundsToTheEvenMinute) {
  Clock::Set(DateTime(2027, 7, 1, 12, 29, 30));
  StartCooking();
  EXPECT_EQ(Wrapper_Tech_Support::SetupCustomData("").GetOr(360018659094), "30");
}

// With HD bundles the default, the report tells whether the player chose the small ones, and names the key so.
TEST_F(CookingShell, TheBundleChoiceIsNamedAfterTheDefaultItDepartsFrom) {
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  defs.Root().SelectFirstNode("features").AddAttrValue("default_hd_bundles", true);
  SetDefs(defs.Root().OuterXml());
  StartCooking();
  Controller_Settings::SetChangeBundlesAvailable(true);
  Info_Cooking_Crash::Producers keys;
  Info_Cooking_Crash::AddCommonMainThreadBlockInfo(keys);
  EXPECT_TRUE(keys.Contains("selected_ld_bundles"));
  EXPECT_FALSE(keys.Contains("selected_hd_bundles"));
}

TEST_F(CookingShell, NamesAndSaleLabels) {
  AddFile("texts/test_names.terms.xml", R"(<Terms language="English">
    <Term key="Cook/Common/Tournaments/StdName_900">Ada</Term>
    <Term key="Cook/Common/Tournaments/StdLastName_901">Berry</Term></Terms>)");
  StartCooking();
  EXPECT_EQ(Utils_Locale::GetStandardNameLocalized("stdname_900_901"), "Ada Berry");
  EXPECT_EQ(Utils_Locale::GetStandardNameLocalized("stdname_12"), "stdname_12");
  EXPECT_EQ(Utils_Locale::GetStandardNameLocalized("my_own_name"), "my_own_name");
  EXPECT_EQ(TextUtils::GetSaleText(false, 30), "");
  EXPECT_EQ(TextUtils::GetSaleText(true, 0), "Sale");
  EXPECT_EQ(TextUtils::GetSaleText(true, 1), "1% off");
  EXPECT_EQ(TextUtils::GetSaleText(true, 30), "30% off");

  FloatHolder holder("+{0:F1}");
  EXPECT_EQ(holder.ToString(), "+0.0");
  holder.CurrentValue = 2.5f;
  EXPECT_EQ(holder.ToString(), "+2.5");
}

TEST_F(CookingShell, AGameTimerStandsStillWhilePaused) {
  StartCooking();
  CustomTimer timer(0.001f);
  Controller_Pause::Instance()->PauseBy(this);
  EXPECT_FALSE(Extensions_Custom_Timer::GameTick(timer));
  Controller_Pause::Instance()->UnpauseBy(this);
  EXPECT_TRUE(Extensions_Custom_Timer::GameTick(timer));
}

TEST_F(CookingShell, OnlyAJsonObjectIsADictionary) {
  EXPECT_TRUE(Utils_Parsing::JsonDecodeAsDict(R"({"a": 1})"));
  for (const char* text : {"", "[1]", "7", R"({"a": "\uZZZZ"})"})
    EXPECT_FALSE(Utils_Parsing::JsonDecodeAsDict(text)) << text;
  EXPECT_EQ(TakeErrors().size(), 1);
}

TEST_F(CookingShell, ThePurchaseManagerComesWithTheLobbyAndOutlastsItsScenes) {
  OpenGameScene();
  RunFrames(2);
  const Ref<Manager_Purchase> manager = Manager_Purchase::Instance();
  ASSERT_TRUE(manager);
  EXPECT_EQ(manager->GetObject().Name(), "[Manager_Purchase]");
  Scenes::LoadNow("GameScene");
  RunFrames(2);
  EXPECT_EQ(Manager_Purchase::Instance(), manager);
  EXPECT_EQ(FindComponents<Manager_Purchase>().size(), 1u);
}
