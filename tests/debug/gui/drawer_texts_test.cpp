// The texts of the testers' drawers that the menu builds from the game's state.
#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/social/controller_friend_state.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "debug/gui/drawer_brain_cloud_debug.h"
#include "debug/gui/drawer_common_debug.h"
#include "debug/gui/drawer_friends_debug.h"
#include "debug/gui/drawer_map_debug.h"
#include "debug/gui/drawer_start_debug_testing.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "framework/log/log_utility.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "ids/price_info.h"
#include "platform/sign_in.h"
#include "support/cooking_test.h"

namespace {

// Checks the captions and lines the testers' drawers build from game state. Plain tests hand fixed
// values to static text builders, while the fixture tests start the cooking game, put state into
// its controllers and compare what a drawer makes of it. Whole panels are drawn by a listener on
// Gui::Pass and read back through Gui::LastPassTexts, which only changes when a pass runs, so
// frames or a script come between a change and its check. Such a listener captures the test's
// local drawer and is removed before that drawer goes out of scope.
TEST(DrawerTexts, TheCheatOffsetShowsWholeDaysDownwardsAndTheRestTowardZero) {
  struct Case {
    int Seconds;
    const char* Text;
  };
  // The text is days:hours:minutes. 90060 is 86400 + 3600 + 60 and gives 1:1:1. Below zero the
  // days round down, so -90060 gives -2, while hours and minutes keep only their own negative
  // remainder, -1 each. Hence -30 seconds already counts as day -1 with nothing after it.
  for (const Case& c : {Case{0, "0:0:0"}, Case{86400, "1:0:0"}, Case{-30, "-1:0:0"}, Case{90060, "1:1:1"},
                        Case{-90060, "-2:-1:-1"}, Case{21 * 86400 + 600, "21:0:10"}}) {
    EXPECT_EQ(Drawer_Common_Debug::OffsetText(c.Seconds), c.Text) << c.Seconds;
  }
}

TEST(DrawerTexts, AFriendsNameIsCutAfterTwentyCharacters) {
  EXPECT_EQ(Drawer_Brain_Cloud_Debug::ShortName("12345678901234567890"), "12345678901234567890");
  // One character past the limit is enough for the cut; the dots come on top of the twenty, so 21
  // characters become 23.
  EXPECT_EQ(Drawer_Brain_Cloud_Debug::ShortName("123456789012345678901"), "12345678901234567890...");
  // Characters, not bytes: twenty in another script stay whole, and a cut never splits one.
  EXPECT_EQ(Drawer_Brain_Cloud_Debug::ShortName("名前名前名前名前名前名前名前名前名前名前"),
            "名前名前名前名前名前名前名前名前名前名前");
  EXPECT_EQ(Drawer_Brain_Cloud_Debug::ShortName("名前名前名前名前名前名前名前名前名前名前名"),
            "名前名前名前名前名前名前名前名前名前名前...");
}

TEST(DrawerTexts, TheSegmentListsShowEachConditionInOrderAndEmptyListsAddNoLine) {
  PlayerSegmentsConfig::SegmentInfo segment;
  PlayerSegmentsConfig::SegmentAttributes& a = segment.SegmentAttributes;
  // Filled from the last list shown to the first, so that the lines' order is the drawer's own.
  a.PlayerCountryCode = {{ConditionAttribute::Contains, "DE,AT"}};
  a.PlayerLastRaveIdChar = {{ConditionAttribute::NotContains, "a,b"}};
  a.PlayerDaysSinceLastPlayed = {{ConditionAttribute::LessEquals, 7}};
  a.PlayerDaysSinceLastVideoView = {{ConditionAttribute::Less, 2}};
  a.PlayerDaysSinceLastPurchase = {{ConditionAttribute::GreaterEquals, 30}};
  a.PlayerBookings = {{ConditionAttribute::Greater, 4.5f}};
  a.PlayerMaxLevel = {{ConditionAttribute::Less, LevelId(RegionId("NewYork", 0), 4)}};
  // Two conditions on one attribute give two lines, in the order they are stored here.
  a.PlayerAge = {{ConditionAttribute::Greater, 3}, {ConditionAttribute::Less, 9}};
  segment.SegmentPlacings.Placings = {{"Shop", 5}, {"Lives", 0}};
  // The lists are compared whole, so an extra or missing line fails, and so does the blank that
  // ends the last three lines. The level's text comes from ToString, which leaves its format free
  // to change.
  EXPECT_EQ(
      Drawer_Start_Debug_Testing::AttributeLines(segment),
      (std::vector<std::string>{"Player age: Greater than 3", "Player age: Less than 9",
                                "Player max level: Less than " + LevelId(RegionId("NewYork", 0), 4).ToString(),
                                "Player booking: Greater than 4.5", "Days since last purchase: GreaterEquals than 30",
                                "Days since last video view: Less than 2", "Days since last played: LessEquals than 7 ",
                                "Last RaveID char: NotContains a,b ", "Country code: Contains DE,AT "}));
  // A placing of zero still gets its line, and the placings keep the order they were given in.
  EXPECT_EQ(Drawer_Start_Debug_Testing::PlacingLines(segment), (std::vector<std::string>{"[Shop = 5]", "[Lives = 0]"}));
  EXPECT_TRUE(Drawer_Start_Debug_Testing::AttributeLines({}).empty());
}

// The number after the bracket is the amount needed less the amount owned: 10 - 3 gives +7 and 10
// - 12 gives -2. An exact match counts as not negative and so keeps its plus.
TEST(DrawerTexts, AChefCardIngredientShowsWhatIsMissingAndASurplusWithoutAPlus) {
  EXPECT_EQ(Drawer_Map_Debug::IngredientLine("Basil", 3, 10), "[Basil: 3] +7");
  EXPECT_EQ(Drawer_Map_Debug::IngredientLine("Basil", 10, 10), "[Basil: 10] +0");
  EXPECT_EQ(Drawer_Map_Debug::IngredientLine("Basil", 12, 10), "[Basil: 12] -2");
}

using FriendsDrawerTest = CookingTest;

TEST_F(FriendsDrawerTest, AFriendWithoutStateOrCachedIdShowsQuestionMarksAndAnEmptyId) {
  StartCooking();
  const Drawer_Friends_Debug drawer(Controller_Social::Instance(), Controller_Shared_State::Instance(),
                                    Controller_Friend_State::Instance());
  // The empty first argument stands for a friend with no saved state. Name and rave id come
  // straight from the arguments, and the back-end id stays empty as nothing has cached one for
  // "rave-1".
  EXPECT_EQ(drawer.Line({}, "Ann", "rave-1"),
            "'Ann', activity: ?, progress: ?, \n(raveId: 'rave-1', brainCloudId: '')");
}

TEST_F(FriendsDrawerTest, AKnownFriendShowsTheActivityAndProgressOfTheirState) {
  StartCooking();
  Controller_Friend_State& states = *Controller_Friend_State::Instance();
  const SubLevelId progress("Paris", 1, 4, 2);
  // Saved under the same rave id that Line is given below, which is how the state is matched to
  // the friend.
  states.SaveFriendProgressState("rave-2", progress, DateTime(2027, 3, 4, 5, 6, 7), {});
  const Drawer_Friends_Debug drawer(Controller_Social::Instance(), Controller_Shared_State::Instance(),
                                    Controller_Friend_State::Instance());
  // The date is written month first, so 4 March 2027 reads 03/04/2027.
  EXPECT_EQ(drawer.Line(states.FindTotalProgress(), "Bo", "rave-2"),
            "'Bo', activity: 03/04/2027 05:06:07, progress: " + progress.ToString() +
                ", \n(raveId: 'rave-2', brainCloudId: '')");
}

// A sign-in whose friends the cooking side lists.
class ThreeFriendsSignIn final : public SignInKit {
 public:
  // Permission and list are fixed, so the panel's lines depend on no real account.
  bool HasFriendsPermission() const override { return true; }
  std::vector<PlatformFriend> Friends() const override { return {{"ann", "Ann"}, {"bob", "Bob"}, {"cy", "Cy"}}; }
};

// The panel counts the friends, then gives each a line in the list's order, with a back-end id where one is cached.
TEST_F(FriendsDrawerTest, ThePanelCountsTheFriendsAndNamesEachInTheListsOrder) {
  // Installed ahead of StartCooking, so the game already starts with this kit.
  SignInKit::Install(std::make_unique<ThreeFriendsSignIn>());
  StartCooking();
  // No sign-in is played through here, so the stored flag is set by hand.
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  // Ties the back-end id "bc-bob" to the rave id "bob". Ann and Cy get neither this nor a saved
  // progress, so one panel shows both the filled line and the fallback.
  Controller_Shared_State::Instance()->ApplyState("bc-bob", R"({"raveId": "bob"})");
  const SubLevelId bobsProgress("NewYork", 0, 2, 0);
  Controller_Friend_State::Instance()->SaveFriendProgressState("bob", bobsProgress, DateTime(2027, 1, 2, 3, 4, 5), {});
  Drawer_Friends_Debug drawer(Controller_Social::Instance(), Controller_Shared_State::Instance(),
                              Controller_Friend_State::Instance());
  const ListenerToken pass = Gui::Pass().Add([&drawer] { drawer.Draw(); });
  RunFrames(2);
  Gui::Pass().Remove(pass);
  // Still the drawer's own pass, although its listener is gone, because no frame has run since.
  EXPECT_EQ(
      Gui::LastPassTexts(),
      (std::vector<std::string>{"Friends: 3", "'Ann', activity: ?, progress: ?, \n(raveId: 'ann', brainCloudId: '')",
                                "'Bob', activity: 01/02/2027 03:04:05, progress: " + bobsProgress.ToString() +
                                    ", \n(raveId: 'bob', brainCloudId: 'bc-bob')",
                                "'Cy', activity: ?, progress: ?, \n(raveId: 'cy', brainCloudId: '')"}));
}

using CommonDrawerTest = CookingTest;

// Under the bundle label and the save reset, a unit each: "Log all" gives way to "Clear log settings" for good, and
// without file logging no tag editor is offered.
TEST_F(CommonDrawerTest, LogAllGivesWayToClearForTheRestOfTheDrawersLife) {
  StartCooking();
  // Tags and types are static settings that outlive this test, so they are kept here and put back
  // at the end.
  const auto tags = LogUtility::ActiveTags();
  const auto types = LogUtility::ActiveTypes();
  Drawer_Common_Debug drawer(nullptr);
  const ListenerToken pass = Gui::Pass().Add([&drawer] { drawer.DebugLogSettingsGUI(); });
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  const auto tapThirdRow = [this] {
    // Rows are 90 pixels high with the first centred at 45, so the third lies at 45 + 2 * 90 = 225
    // from the top. ScreenToPixel takes y from the bottom, hence the subtraction.
    const Vector2 pixel = Display::ScreenToPixel({300, Screen::Size().y - 225});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  };
  LogUtility::SetOverrideFileLoggingEnabled(false);
  RunFrames(2);
  ASSERT_TRUE(shows("Log all"));
  EXPECT_FALSE(shows("Clear log settings"));
  EXPECT_FALSE(shows(Drawer_Common_Debug::EditDisabledStr));
  tapThirdRow();
  EXPECT_FALSE(shows("Log all"));
  EXPECT_TRUE(shows("Clear log settings"));
  EXPECT_FALSE(LogUtility::ActiveTags().empty());
  // "Clear log settings" has taken the very row of "Log all", so the same tap now hits it. It
  // empties the tags but does not bring "Log all" back.
  tapThirdRow();
  EXPECT_TRUE(LogUtility::ActiveTags().empty());
  EXPECT_FALSE(shows("Log all"));
  EXPECT_TRUE(shows("Clear log settings"));
  Gui::Pass().Remove(pass);
  LogUtility::SetActiveTags(tags);
  LogUtility::SetActiveTypes(types);
}

// The tag editor is offered only while file logging is on; turned off and on again, it comes back as it was left.
TEST_F(CommonDrawerTest, TheTagEditorNeedsFileLoggingAndKeepsItsStateMeanwhile) {
  StartCooking();
  const bool logging = LogUtility::OverrideFileLoggingEnabled();
  Drawer_Common_Debug drawer(nullptr);
  const ListenerToken pass = Gui::Pass().Add([&drawer] { drawer.DebugLogSettingsGUI(); });
  const auto shows = [](std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; };
  LogUtility::SetOverrideFileLoggingEnabled(true);
  RunFrames(2);
  ASSERT_TRUE(shows(Drawer_Common_Debug::EditDisabledStr));
  // Under the bundle label, the save reset and "Log all".
  const Vector2 pixel = Display::ScreenToPixel({300, Screen::Size().y - 315});
  RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  EXPECT_TRUE(shows(Drawer_Common_Debug::EditEnabledStr));
  EXPECT_TRUE(shows("Log tags:"));
  EXPECT_FALSE(shows("Log all")) << "not while the tags are edited";
  // Changed behind the drawer's back, without a tap, so what returns below can only be the state
  // the drawer itself kept.
  LogUtility::SetOverrideFileLoggingEnabled(false);
  RunFrames(2);
  EXPECT_FALSE(shows(Drawer_Common_Debug::EditEnabledStr));
  EXPECT_FALSE(shows("Log tags:"));
  LogUtility::SetOverrideFileLoggingEnabled(true);
  RunFrames(2);
  EXPECT_TRUE(shows(Drawer_Common_Debug::EditEnabledStr));
  EXPECT_TRUE(shows("Log tags:"));
  Gui::Pass().Remove(pass);
  LogUtility::SetOverrideFileLoggingEnabled(logging);
}

// The broken-save reset throws the kitchens' save away, reads their state afresh and goes back to the start.
TEST_F(CommonDrawerTest, TheBrokenSaveResetStartsTheKitchensAfresh) {
  // The state in files, as a standalone start keeps it.
  Starter_Start::Debug_StartCook() = true;
  StartCooking();
  // Asks for the controller on each call instead of keeping a pointer, so the check after the
  // reset reads the instance that stands then.
  const auto gold = [] { return Controller_Balance::Instance()->GetGold("NewYork"); };
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", 40), "");
  // The gold has to be in the save as well as in memory; otherwise the zero below would not show
  // that the save was thrown away.
  ASSERT_TRUE(GameState::Instance()->ForceSave());
  Drawer_Common_Debug drawer(nullptr);
  const ListenerToken pass = Gui::Pass().Add([&drawer] { drawer.DebugResetBrokenSave(); });
  RunFrames(2);
  ASSERT_EQ(gold(), 40);
  // DebugResetBrokenSave is drawn alone here, so its button is the first row, centred at 45.
  const Vector2 pixel = Display::ScreenToPixel({300, Screen::Size().y - 45});
  RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  Gui::Pass().Remove(pass);
  EXPECT_EQ(gold(), 0);
  // The state is fresh as soon as the tap is done, but the return to the start scene needs time to
  // run.
  RunSeconds(3);
  EXPECT_EQ(Scenes::Active().Name(), "Start");
}

}  // namespace
