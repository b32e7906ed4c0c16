/*
 * Checks helpers of the cooking game: crash report keys, user ids, support requests, labels,
 * timers, JSON parsing and the way a purchase moves through the windows. A test that needs the
 * game calls StartCooking() or OpenGameScene() after its clock, texts or definitions are set, so
 * that the game starts with them; tests of what happens without a game leave that call out. Inputs
 * that fail are judged by the answer and by the errors logged on the way.
 */
#include <gmock/gmock.h>

#include <thread>

#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/windows/manager_window.h"
#include "cooking/utils/crash_context.h"
#include "cooking/utils/manager_purchase.h"
#include "cooking/utils/shell_extensions.h"
#include "cooking/utils/tech_support.h"
#include "cooking/utils/text_utils.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/time/custom_timer.h"
#include "platform/store_kit.h"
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

  // Install() takes over the recorder and gives back a reference to it, so keys can be read only
  // while this plugin stays installed.
  auto& keys = CrashlyticsPlugin::Install(std::make_unique<KeyRecorder>()).keys;
  StartCooking();
  Log::TraceException(FormatException("burnt"));
  RunFrames(5);
  TakeErrors();
  EXPECT_EQ(keys.GetOr("game_state"), "exists");
  EXPECT_EQ(keys.GetOr("is_fb_logged"), "False");
  EXPECT_EQ(keys.GetOr("bundles_type"), "HD");
  // Keys whose value does not exist yet are left out of the report, not sent empty.
  EXPECT_FALSE(keys.Contains("current_sublevel_id"));
  EXPECT_FALSE(keys.Contains("rave_id"));
}

TEST_F(CookingShell, AnotherThreadsReportReadsTheGameOnlyWhenItIsDrained) {
  auto& keys = CrashlyticsPlugin::Install(std::make_unique<KeyRecorder>()).keys;
  Controller_Settings::SetChangeBundlesAvailable(true);
  Logger_Cooking_Crashlytics logger;
  // The report is made and its thread joined before a game state exists. That game_state still
  // reads "exists" shows the value is taken when the main thread drains the report, not when it
  // was made.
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
  // These three answer an empty string and do not throw; each logs one error, in the order of the
  // calls.
  EXPECT_EQ(ToRaveId("too long", unique), "");
  EXPECT_EQ(ToRaveId("ab", "!!"), "");
  EXPECT_EQ(FromRaveId("ab", ""), "");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ToRaveId"), HasSubstr("ToRaveId"), HasSubstr("empty raveId")));
}

TEST_F(CookingShell, PacificTimeFollowsDaylightSaving) {
  // Summer time starts at 10:00 UTC on the March day: 09:59 less 8 hours is 01:59, and 10:00 less
  // 7 is 03:00, so the hour from 2 is skipped. It ends at 09:00 UTC on the November day: 08:59
  // less 7 is 01:59, and 09:00 less 8 is 01:00 again. The two ends of the date range come back
  // unchanged, since taking hours off the smallest would leave the range.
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
  // A half goes to the even neighbour: 29.5 gives 30 here and 28.5 gives 28 in the test above.
  // Together they rule out rounding up, which would give 29 for 28.5, and cutting off, which would
  // give 29 for 29.5.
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
  // The first number picks the first name and the second the last name: 900 is Ada and 901 is
  // Berry. A text that does not give both comes back as it is.
  EXPECT_EQ(Utils_Locale::GetStandardNameLocalized("stdname_900_901"), "Ada Berry");
  EXPECT_EQ(Utils_Locale::GetStandardNameLocalized("stdname_12"), "stdname_12");
  EXPECT_EQ(Utils_Locale::GetStandardNameLocalized("my_own_name"), "my_own_name");
  EXPECT_EQ(TextUtils::GetSaleText(false, 30), "");
  EXPECT_EQ(TextUtils::GetSaleText(true, 0), "Sale");
  EXPECT_EQ(TextUtils::GetSaleText(true, 1), "1% off");
  EXPECT_EQ(TextUtils::GetSaleText(true, 30), "30% off");
  BoosterPackInfo pack;
  pack.IsSale = true;
  EXPECT_EQ(TextUtils::GetSaleText(&pack), "Sale");
  // The casts choose between the two pointer forms; a bare nullptr would fit both.
  EXPECT_EQ(TextUtils::GetSaleText(static_cast<const BoosterPackInfo*>(nullptr)), "");
  EXPECT_EQ(TextUtils::GetSaleText(static_cast<const SaleConfig::ItemInfo*>(nullptr)), "");
  EXPECT_EQ(
      TextUtils::GetSaleText(std::make_unique<SaleConfig::ItemInfo>(SaleConfig::ItemInfo{.DiscountSize = 25}).get()),
      "+25%");
  // The pattern uses dots and drops the leading Cook of the term's path. Among the added terms 900
  // fits it, while 901 exists only as a last name.
  EXPECT_THAT(Utils_Locale::GetIndexesAvailableInLocale(901, "Common.Tournaments.StdName_{0}").Items(),
              testing::Contains(900));
  EXPECT_FALSE(Utils_Locale::GetIndexesAvailableInLocale(901, "Common.Tournaments.StdName_{0}").Contains(901));

  FloatHolder holder("+{0:F1}");
  EXPECT_EQ(holder.ToString(), "+0.0");
  holder.CurrentValue = 2.5f;
  EXPECT_EQ(holder.ToString(), "+2.5");
}

TEST_F(CookingShell, AGameTimerStandsStillWhilePaused) {
  StartCooking();
  // The period is so short that a tick is due at once when nothing is paused, so the false below
  // comes from the pause.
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
  // Four texts are refused but one error is logged, so being refused is not in itself an error.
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

// Only a pack with boosters clears the casual windows first; one that cannot start shows nothing at all.
TEST_F(CookingShell, APurchaseStartsBehindTheLoadingWindow) {
  // Both sides of the rule: p5 pays out spoons only, kit a booster.
  UsePurchases(R"(<root><purchase name="p5" product_id="spoons_5" price_tier="0.99"><reward real="5"/></purchase>
    <purchase name="kit" product_id="boosters_kit" price_tier="1.99">
      <reward><booster name="Freeze" value="1"/></reward></purchase></root>)");
  OpenGameScene();
  RunFrames(2);
  Manager_Window& windows = Manager_Window::Instance();
  const auto top = [&] { return windows.CurrentWindow() ? windows.CurrentWindow()->Name() : ""; };
  auto& purchases = *Controller_Purchases::Instance();
  // The store's sheet stays up until the test answers it, and the loading window with it.
  StoreKit::SheetAnswer answer;
  StoreKit::Current().SetSheetPresenter([&](const StoreSheetRequest&, StoreKit::SheetAnswer given) { answer = given; });
  windows.ShowWindow<Window_Lives>();
  RunSeconds(1.5);
  ASSERT_EQ(top(), "Window_Lives");
  // An empty product id cannot start a purchase, so the loading window must not appear, neither at
  // once nor after the time its opening takes.
  Manager_Purchase::Instance()->ProcessPurchase(ProductId());
  EXPECT_FALSE(windows.IsWindowLoading() || top() == "Window_Loading");
  RunSeconds(1.5);
  EXPECT_EQ(top(), "Window_Lives");
  Manager_Purchase::Instance()->ProcessPurchase(purchases.GetPurchaseByName("p5", true)->ProductId);
  RunSeconds(1.5);
  EXPECT_EQ(top(), "Window_Loading");
  EXPECT_TRUE(windows.HasActiveWindowType(WindowType::Window_Lives)) << "spoons leave the window open";
  // Answering false ends the purchase unpaid; the windows left open are then closed one by one, so
  // that the second purchase starts from the same state as the first.
  answer(false);
  RunSeconds(1.5);
  while (windows.CurrentWindow()) windows.CurrentWindow()->Hide(), RunSeconds(1.5);
  windows.ShowWindow<Window_Lives>();
  RunSeconds(1.5);
  Manager_Purchase::Instance()->ProcessPurchase(purchases.GetPurchaseByName("kit", true)->ProductId);
  RunSeconds(1.5);
  EXPECT_EQ(top(), "Window_Loading");
  EXPECT_FALSE(windows.HasActiveWindowType(WindowType::Window_Lives));
  // Answered so that no purchase is left waiting when the test ends and answer goes out of scope.
  answer(false);
  RunSeconds(1.5);
}

// A reused view sets its button's action again: only the last one runs.
TEST_F(CookingShell, AButtonKeepsOnlyItsLastActionAndAListSwitchesTogether) {
  const Ref<SceneObject> row = Spawn(R"(<Object><Object name="Buy"><Button/></Object><Object name="A"/></Object>)");
  const Ref<Button> buy = Get<Button>("Buy");
  std::string trace;
  // Added directly to the event and not through the helper, so the clearing must reach such
  // handlers too.
  buy->OnClick.Add([&] { trace += "old "; });
  Extensions_Engine_Object::ClearAndSubscribe(*buy, [&] { trace += "first "; });
  Extensions_Engine_Object::ClearAndSubscribe(*buy, [&] { trace += "second"; });
  buy->Click();
  EXPECT_EQ(trace, "second");
  const std::vector<Ref<SceneObject>> both{Get("Buy"), Get("A")};
  Extensions_Engine_Object::SetActive(both, false);
  EXPECT_TRUE(!Get("Buy")->IsActiveSelf() && !Get("A")->IsActiveSelf());
  EXPECT_EQ(Factory_Holiday_Reward_Image_Types::ConvertToString(HolidayRewardImageTypes::PostcardFace), "PostcardFace");
  EXPECT_FALSE(Factory_Holiday_Reward_Image_Types::TryParse("Nonsense", true));
}
