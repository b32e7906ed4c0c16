#include <gtest/gtest.h>

#include "base/color_names.h"
#include "base/format.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/ui/slider.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/mini_pass.h"
#include "lobby/features/seasonal/views/lobby_event_pass_widgets.h"
#include "support/lobby_test.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"

namespace {

/// A pass run of April 2027 with five steps at 0, 100, 250, 400 and 600 points, each with both rewards.
constexpr const char* Rows = R"({
  "LobbyEvent": [
    {"Key": "Easter_9", "Kind": "Easter_0", "EventType": 2, "NoticeStartDate": 20270401, "PointStartDate": 20270404,
     "PointStartDateMin": 20270430, "PointEndDate": 20270430, "ShopStartDate": 20270404, "ShopEndDate": 20270503,
     "EarnPointType": [0], "StartQuest": [1040]}],
  "LobbyEventSeasonPass": [
    {"Key": "Easter_0_0", "DataKey": "Easter_0", "Step": 0, "NeedXP": 0, "Reward": "Coin", "RewardCount": 1},
    {"Key": "Easter_0_1", "DataKey": "Easter_0", "Step": 1, "NeedXP": 100, "Reward": "Coin", "RewardCount": 2,
     "RewardVip": "Diamond", "RewardVipCount": 1},
    {"Key": "Easter_0_2", "DataKey": "Easter_0", "Step": 2, "NeedXP": 250, "Reward": "Coin", "RewardCount": 3,
     "RewardVip": "Diamond", "RewardVipCount": 2},
    {"Key": "Easter_0_3", "DataKey": "Easter_0", "Step": 3, "NeedXP": 400, "Reward": "Coin", "RewardCount": 4,
     "RewardVip": "Diamond", "RewardVipCount": 3},
    {"Key": "Easter_0_4", "DataKey": "Easter_0", "Step": 4, "NeedXP": 600, "Reward": "Coin", "RewardCount": 5,
     "RewardVip": "Diamond", "RewardVipCount": 4}]
})";

constexpr const char* Player = R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040]}})";

class MiniPassTest : public LobbyTest {
 protected:
  void SetUp() override {
    Clock::Set(*DateTime::TryParse("2027-04-10T12:00:00"));
    GameData::Load(Rows);
    OpenLobby(Player);
  }
  static LobbyEventController& Events() { return *LobbyEventController::Instance(); }
  static void Points(int points) { User().LobbyEventLocal->GetEventPoint("Easter_9") = points; }
  static void Received(int step, bool vip) {
    const auto data = User().LobbyEventLocal->TryAddLobbyEventData("Easter_9");
    (vip ? data->GetRewardStepVip : data->GetRewardStep)->Add(step);
  }
};

TEST_F(MiniPassTest, BarsMeasureTheStepTheWholePassOrTheWayToTheRewardThatWaits) {
  using Kind = MiniPass::SliderKind;
  struct Case {
    int points;
    MiniPass::SliderOptions options;
    float value;
    const char* text;
  };
  for (const auto& [points, options, value, text] : {
           Case{180, {Kind::Default}, 80.f / 150, "80 / 150"},
           Case{180, {Kind::Default, -1, true}, 1, "180 / 150"},
           Case{100, {Kind::Default}, 0, "0 / 150"},
           // At the highest step the step itself is the measure: full, with nothing to go.
           Case{700, {Kind::Default}, 1, "100 / 0"},
           Case{325, {Kind::Full}, 0.625f, "325 / 600"},
           Case{600, {Kind::Full}, 1, "600 / 600"},
       }) {
    Points(points);
    const auto state = MiniPass::Slider("Easter_9", options);
    EXPECT_NEAR(state.Value, value, 1e-4) << points << " " << static_cast<int>(options.Kind);
    EXPECT_EQ(state.Text, text) << points << " " << static_cast<int>(options.Kind);
  }

  // Step 1 taken whole, step 2's free reward waiting, the pass at step 3: the bar runs from step 1 to 2, full.
  Events().SetPassVip("Easter_9");
  Points(450);
  EXPECT_EQ(MiniPass::Slider("Easter_9", {Kind::NextReward}).Text, "100 / 100")
      << "step 1 waits: the bar runs from step 0 to step 1, not from step 1 on";
  Received(0, false);
  Received(1, false);
  Received(1, true);
  Received(2, true);
  Received(3, false);
  Received(3, true);
  Points(450);
  const auto waiting = MiniPass::Slider("Easter_9", {Kind::NextReward});
  EXPECT_EQ(waiting.Value, 1);
  EXPECT_EQ(waiting.Text, "150 / 150") << "the points past the waiting step are not counted toward it";
  EXPECT_FALSE(waiting.Jump) << "a full bar still glides there";
  // Nothing waiting: toward the next step.
  Received(2, false);
  EXPECT_EQ(MiniPass::Slider("Easter_9", {Kind::NextReward}).Text, "50 / 200");
}

TEST_F(MiniPassTest, TheTakeButtonTakesTheFirstWaitingRewardTheGoldenOneFirst) {
  Points(450);
  EXPECT_EQ(MiniPass::ChooseNextReward("Easter_9"), std::pair(1, false)) << "without the ticket, free rewards only";
  EXPECT_TRUE(MiniPass::CanGetReward("Easter_9", 1, true, false)) << "reached, though locked";
  EXPECT_FALSE(MiniPass::CanGetReward("Easter_9", 1, true, true));
  EXPECT_FALSE(MiniPass::CanGetReward("Easter_9", 4, false, true)) << "not reached";

  Events().SetPassVip("Easter_9");
  EXPECT_EQ(MiniPass::ChooseNextReward("Easter_9"), std::pair(1, true)) << "both wait: the golden one first";
  Received(1, true);
  Received(1, false);
  Received(2, true);
  Received(3, false);
  EXPECT_EQ(MiniPass::ChooseNextReward("Easter_9"), std::pair(2, false));
  ASSERT_TRUE(Events().AcceptReward("Easter_9", 2, false));
  EXPECT_EQ(MiniPass::ChooseNextReward("Easter_9"), std::pair(3, true));
  ASSERT_TRUE(Events().AcceptReward("Easter_9", 3, true));
  EXPECT_EQ(MiniPass::ChooseNextReward("Easter_9"), std::nullopt) << "nothing waits up to the next step";
}

TEST_F(MiniPassTest, TheStepBadgeReadsMaxOnlyPastTheLastStepAndTheBarGlidesWithinItsStep) {
  Spawn(R"(<Object name="Pass">
    <Object name="Badge"><LobbyEventPassLevelIconVIew CurrentStep="@Here" Unlocked="@Past" Locked="@Ahead"
                                                      Zeros="@Zero" Steps="@Number"/>
      <Object name="Here"/><Object name="Past"/><Object name="Ahead"/><Object name="Zero"/>
      <Object name="Number" text=""/></Object>
    <Object name="Bar" use="kit/bar">
      <LobbyEventPassSliderView TextExp="@Label" LevelIcon="@../Badge:LobbyEventPassLevelIconVIew" IsCurrentLevel="false"/>
    </Object></Object>)");
  const auto badge = Get<LobbyEventPassLevelIconVIew>("Badge");
  const auto active = [](std::string_view path) { return Get(path)->IsActiveSelf(); };
  Points(100);
  struct Case {
    int step;
    bool here, past, zero;
    const char* number;
  };
  for (const auto& [step, here, past, zero, number] :
       {Case{0, false, true, true, nullptr}, Case{1, true, true, false, "1"}, Case{3, false, false, false, "3"},
        Case{4, false, false, false, "4"}, Case{5, false, false, false, "MAX"}}) {
    badge->SetData("Easter_9", step);
    EXPECT_EQ(active("Badge/Here"), here) << step;
    EXPECT_EQ(active("Badge/Past"), past) << step;
    EXPECT_EQ(active("Badge/Ahead"), !past) << step;
    EXPECT_EQ(active("Badge/Zero"), zero) << step;
    EXPECT_EQ(active("Badge/Number"), number != nullptr) << step;
    if (number) EXPECT_EQ(Get<Text>("Badge/Number")->GetText(), number) << step;
  }

  // At a threshold the bar is empty, and the badge shows the step to come.
  const auto bar = Get<Slider>("Pass/Bar");
  Get<LobbyEventPassSliderView>("Pass/Bar")->SetKey("Easter_9");
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), "0 / 150");
  EXPECT_EQ(Get<Text>("Badge/Number")->GetText(), "2");
  Points(175);
  RunSeconds(0.25);
  EXPECT_GT(bar->Value(), 0.f);
  EXPECT_LT(bar->Value(), 0.5f) << "it glides";
  RunSeconds(0.5);
  EXPECT_NEAR(bar->Value(), 0.5f, 1e-3);
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), "75 / 150");
  // A second key is not taken; at the top step the bar is full at once and says nothing.
  Get<LobbyEventPassSliderView>("Pass/Bar")->SetKey("Spring_9");
  Points(700);
  EXPECT_EQ(bar->Value(), bar->MaxValue());
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), "");
  EXPECT_EQ(Get<Text>("Badge/Number")->GetText(), "MAX") << "the step after the top one";
}

// The pass's bar is only shown, never dragged; keyed to a run the player has no record of, it stays empty, makes no
// record and keeps that first key.
TEST_F(MiniPassTest, APassBarOfARunWithoutItsRecordStaysEmptyAndKeepsItsKey) {
  Spawn(R"(<Object name="Bar" use="kit/bar"><LobbyEventPassSliderView TextExp="@Label"/></Object>)");
  const auto bar = Get<Slider>("Bar");
  EXPECT_FALSE(bar->IsInteractable());
  EXPECT_EQ(bar->Value(), 0.f);
  ASSERT_FALSE(User().LobbyEventLocal->GetLobbyEventData("Easter_9"));
  const std::string label = Get<Text>("Bar/Label")->GetText();
  Get<LobbyEventPassSliderView>("Bar")->SetKey("Easter_9");
  EXPECT_FALSE(User().LobbyEventLocal->GetLobbyEventData("Easter_9")) << "the bar makes none";
  User().LobbyEventLocal->TryAddLobbyEventData("Easter_9");
  Points(175);
  Get<LobbyEventPassSliderView>("Bar")->SetKey("Easter_9");
  RunSeconds(0.6);
  EXPECT_EQ(bar->Value(), 0.f);
  EXPECT_EQ(Get<Text>("Bar/Label")->GetText(), label);
}

// The small pass's own bar glides to its value with its text, and its badge shows the step reached; a later run's key
// replaces the first; the bar toward a waiting reward says nothing for a run without points.
TEST_F(MiniPassTest, TheSmallPassBarFollowsTheRunItWasLastGivenAndItsBadgeShowsTheStepReached) {
  Spawn(R"(<Object name="Small">
    <Object name="Badge"><LobbyEventPassLevelIconVIew CurrentStep="@Here" Unlocked="@Past" Locked="@Ahead"
                                                      Zeros="@Zero" Steps="@Number"/>
      <Object name="Here"/><Object name="Past"/><Object name="Ahead"/><Object name="Zero"/>
      <Object name="Number" text=""/></Object>
    <Object name="Bar" use="kit/bar">
      <MiniPassSliderView TextExp="@Label" LevelIcon="@../Badge:LobbyEventPassLevelIconVIew" IsCurrentLevel="true"/>
    </Object>
    <Object name="Waiting" use="kit/bar"><MiniPassSliderView PassSliderType="2" TextExp="@Label"/></Object>
  </Object>)");
  Points(175);
  Get<MiniPassSliderView>("Small/Bar")->SetKey("Easter_9");
  EXPECT_EQ(Get<Text>("Small/Bar/Label")->GetText(), "75 / 150");
  EXPECT_EQ(Get<Text>("Small/Badge/Number")->GetText(), "1") << "the step reached";
  RunSeconds(0.75);
  EXPECT_NEAR(Get<Slider>("Small/Bar")->Value(), 0.5f, 1e-3);
  Get<MiniPassSliderView>("Small/Bar")->SetKey("Easter_9");
  Points(325);
  EXPECT_EQ(Get<Text>("Small/Badge/Number")->GetText(), "2") << "the same key again keeps following its run";
  Get<MiniPassSliderView>("Small/Bar")->SetKey("Spring_9");
  Points(500);
  EXPECT_EQ(Get<Text>("Small/Bar/Label")->GetText(), "75 / 150") << "another run's key lets go of the first";
  EXPECT_EQ(Get<Text>("Small/Badge/Number")->GetText(), "2");

  Get<Text>("Small/Waiting/Label")->SetText("old");
  Get<MiniPassSliderView>("Small/Waiting")->SetKey("NoSuchRun");
  EXPECT_EQ(Get<Text>("Small/Waiting/Label")->GetText(), "");
}

/// The egg hunt of April 2027 as the game ships it, on its small pass's own screen.
class MiniPassPopupTest : public LobbyTest {
 protected:
  void SetUp() override {
    Clock::Set(*DateTime::TryParse("2027-04-15T10:00:00"));
    OpenLobby(Player);
  }
};

TEST_F(MiniPassPopupTest, TheSlotsShowTheStepsAfterStepZeroAndALockedGoldenRewardOffersTheTicket) {
  User().LobbyEventLocal->GetEventPoint("Easter_2") = 20;
  UIViewController::ShowView("EventPass_Easter_0", std::string("Easter_2"));
  RunSeconds(1);
  // Step 0 is left out: the slots at 0 to 3 show the free sides of steps 1 to 4.
  for (const auto& [slot, text] : std::vector<std::pair<std::string, std::string>>{
           {"Step1", "x15"}, {"Step2", "x150"}, {"Step3", "x5"}, {"Step4", "x25"}}) {
    EXPECT_EQ(Get<Text>(slot + "/Free/Count")->GetText(), text) << slot;
  }
  // Step 1 is reached: its golden side is locked but offered, and a press on it offers the ticket, taking nothing.
  EXPECT_TRUE(Get("Step1/Vip/Lock")->IsActiveSelf());
  EXPECT_TRUE(Get("Step1/Vip/Take")->IsActiveSelf());
  Tap(AreaOf("Step1/Vip/Take/Accept").Center());
  RunSeconds(0.5);
  EXPECT_TRUE(UIViewController::CheckView("EventPassPurchase_Easter_0"));
  EXPECT_FALSE(User().LobbyEventLocal->GetLobbyEventData("Easter_2")->GetRewardStepVip->Contains(1));
}

TEST_F(MiniPassPopupTest, AfterTheHuntTheSmallPassGivesWhatWaitedAndFliesItSlotBySlotBeforeItCanClose) {
  for (const bool ticket : {false, true}) {
    Clock::Set(*DateTime::TryParse("2027-05-06T10:00:00"));
    OpenLobby(Format(R"({{"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {{"Completed": [1040]}},
                  "LobbyEventLocal": {{"LobbyEventDatas": {{"Easter_2": {{"EventKey": "Easter_2", "EventPoint": 95,
                  "IsVip": {0}, "EventStartTime": "2027-04-06T10:00:00", "EventEndTime": "2027-05-05T23:59:59"}}}}}}}})",
                     ticket ? "true" : "false"));
    UIViewController::ShowView("EventPass_Easter_0", std::string("Easter_2"),
                               static_cast<int>(SeasonStepGuideViewType::AfterEvent));
    RunSeconds(1);
    TakeErrors();
    const auto popup = Get<BasePopup>("EventPass_Easter_0");
    const auto data = User().LobbyEventLocal->GetLobbyEventData("Easter_2");
    EXPECT_EQ(data->GetRewardStep->Items(), (std::vector<int>{0, 1, 2, 3})) << "given on opening";
    EXPECT_FALSE(popup->CanHide());
    Tap(AreaOf("Guide/ReceiveAll").Center());
    if (ticket) {
      // The first press only says the ticket's rewards are in too.
      RunSeconds(1.5);
      ASSERT_FALSE(popup->CanHide());
      Tap(AreaOf("Guide/ReceiveAll").Center());
    }
    // Steps 1 to 3 fly one after the other, one reward a slot, a tenth each, with nothing between them.
    RunSeconds(0.2);
    EXPECT_FALSE(popup->CanHide()) << ticket << ": the third slot has not flown yet";
    RunSeconds(0.2);
    EXPECT_TRUE(popup->CanHide()) << ticket;
    TakeErrors();
  }
}

// The markers' names serve opposite sides: the "after" object shows while the pass is below the step, the "after"
// colour once it is beyond.
TEST_F(MiniPassPopupTest, EachStepsMarkerShowsWhatIsAheadAndColoursWhatIsPassed) {
  User().LobbyEventLocal->GetEventPoint("Easter_2") = 80;  // step 3
  UIViewController::ShowView("EventPass_Easter_0", std::string("Easter_2"));
  RunSeconds(1);
  const auto colour = [](const char* name) { return *ColorNames::Installed(name); };
  struct Case {
    const char* slot;
    const char* shown;
    Color text;
    float scale;
  };
  for (const auto& [slot, shown, text, scale] :
       {Case{"Step1", "Past", colour("cream"), 1.f}, Case{"Step3", "Here", colour("white"), 1.15f},
        Case{"Step4", "Ahead", colour("sand"), .9f}}) {
    const std::string badge = std::string(slot) + "/Badge";
    for (const char* name : {"Ahead", "Here", "Past"}) {
      EXPECT_EQ(Get(badge + "/" + name)->IsActiveSelf(), std::string_view(name) == shown) << slot << " " << name;
    }
    EXPECT_EQ(Get<Text>(badge + "/Value")->GetColor(), text) << slot;
    EXPECT_FLOAT_EQ(Get<Transform>(badge)->LocalScale().x, scale) << slot;
  }
  // They follow the points from then on.
  User().LobbyEventLocal->GetEventPoint("Easter_2") = 100000;
  RunFrames(2);
  EXPECT_TRUE(Get("Step4/Badge/Past")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Step4/Badge/Value")->GetColor(), colour("cream"));
  EXPECT_FLOAT_EQ(Get<Transform>("Step4/Badge")->LocalScale().x, 1.f);
}

// The popup is kept between shows: shown next for another run of its kind, its markers, bars and take button follow
// that run's points, not the last one's.
TEST_F(MiniPassPopupTest, APassShownAgainForAnotherRunFollowsThatRun) {
  // Last year's hunt, still holding rewards, as the lobby shows it after its end.
  User().LobbyEventLocal->GetEventPoint("Easter_1") = 80;  // step 3
  UIViewController::ShowView("EventPass_Easter_0", std::string("Easter_1"));
  RunSeconds(1);
  ASSERT_TRUE(Get("Step3/Badge/Here")->IsActiveSelf());
  ASSERT_TRUE(Get("TakeNext")->IsActiveSelf()) << "steps 1 to 3 wait";
  const Ref<SceneObject> popup = Get("EventPass_Easter_0");
  UIViewController::HideView("EventPass_Easter_0");
  RunSeconds(1);

  UIViewController::ShowView("EventPass_Easter_0", std::string("Easter_2"));
  RunSeconds(1);
  ASSERT_EQ(Get("EventPass_Easter_0").Get(), popup.Get()) << "the same popup";
  EXPECT_TRUE(Get("Step3/Badge/Ahead")->IsActiveSelf());
  EXPECT_FALSE(Get("Step3/Badge/Here")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Step3/Badge/Value")->GetColor(), *ColorNames::Installed("sand"));
  EXPECT_FLOAT_EQ(Get<Transform>("Step3/Badge")->LocalScale().x, .9f);
  EXPECT_EQ(Get<Text>("Progress/Bar/Label")->GetText(),
            MiniPass::Slider("Easter_2", {MiniPass::SliderKind::Full}).Text);
  EXPECT_FALSE(Get("TakeNext")->IsActiveSelf()) << "nothing of the new run waits";
  // And it still follows the new run's points.
  User().LobbyEventLocal->GetEventPoint("Easter_2") = 80;
  RunFrames(2);
  EXPECT_TRUE(Get("Step3/Badge/Here")->IsActiveSelf());
}

}  // namespace
