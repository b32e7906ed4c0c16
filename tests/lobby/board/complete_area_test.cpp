/*
 * Drives the CompleteArea view inside the full lobby scene and checks what it grants, shows and
 * animates. One fixture opens the view directly with an area key, on a profile without coins or
 * jewels, so the balance read next is what the celebration paid. The flow tests reach the same
 * view by way of quest 1120, its level-up and its dialogue, and two of them look at what a new
 * start still owes. Tests that need special rows parse the joined source tables as JSON, change
 * them and load them before the view opens. Rewards arrive at opening; the Claim tap closes the
 * view and sends the prizes flying.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "boot/profile/user_profile_save_controller.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "economy/hud_anchors.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/screen.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "lobby/data/rows/quest_rows.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/story/dialogue_data_local.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class CompleteAreaTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 0, "Jewel": 0, "Energy": 0})");
    RunSeconds(2);
  }
  // The second of running time lets the opening play out before anything is read. Tests about the
  // opening itself call ShowView directly and step the time on their own.
  static void Open(const std::string& area) {
    UIViewController::ShowView(ViewDB::CompleteArea, area);
    RunSeconds(1);
  }
  // Reads the state through the parents, so an object under a hidden parent counts as hidden. The
  // path must exist, because the result of Get is dereferenced without a check.
  static bool Shown(std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveInHierarchy(); }
};

TEST_F(CompleteAreaTest, AnAreaGrantsItsRewardsAtOnceAndTheLastCountServesTheRest) {
  Open("CH_Pier");
  // Read before Claim is tapped, which shows that the payment belongs to the opening. Equal
  // amounts fit a reward list in which the last count also serves the rewards after it.
  EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), std::pair(400, 400));
  EXPECT_TRUE(Shown("Prizes/Prize1"));
  EXPECT_FALSE(Shown("Prizes/Prize2"));
  EXPECT_FALSE(Shown("Prizes/Picture")) << "no picture for this area";
  EXPECT_EQ(Get<Text>("Claim/Label")->GetText(), "Claim");
  RunScript("tap Claim\nwait 1");
  EXPECT_FALSE(Shown("Claim"));
}

// A decoration among the prizes is granted with the celebration and named, and does not fly when it closes.
TEST_F(CompleteAreaTest, ADecorationPrizeDoesNotFly) {
  // The lighthouse has no rewards in the source data, as another test here relies on, so after
  // this edit the decoration is its only prize and any new flight would have to come from it.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  for (auto& row : tables["MapArea"]) {
    if (row["MapKey"] != "CH_Lighthouse") continue;
    row["CompleteRewardKey"] = nlohmann::ordered_json::array({"Deco_Hall_Planter_Lavender"});
    row["CompleteRewardCount"] = nlohmann::ordered_json::array({1});
  }
  GameData::Load(tables.dump());
  Open("CH_Lighthouse");
  ASSERT_TRUE(Shown("Prizes/Prize0"));
  EXPECT_FALSE(Get("Prizes/Prize0")->GetComponentInChildren<Text>()->GetText().empty()) << "named";
  // Counts the flights hanging under the Parent anchor. The count takes in whatever hangs there
  // already, so it is compared with one taken before the tap.
  const auto flying = [] {
    return GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>().size();
  };
  const size_t before = flying();
  RunScript("tap Claim");
  // One frame is enough for flights to start: the test of two quick presses sees its two after the
  // same single step.
  RunFrames(1);
  EXPECT_EQ(flying(), before);
  RunSeconds(1);
}

// Two presses close together close the celebration once, and its prizes fly once.
TEST_F(CompleteAreaTest, TwoQuickPressesFlyThePrizesOnce) {
  Open("CH_Pier");
  const auto flying = [] {
    return GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>().size();
  };
  const size_t before = flying();
  // The second press lands while the first one's closing is still on its way.
  Button& claim = *Get<Button>("Claim");
  // Click is called directly so that both presses fall within one frame, before the closing gets
  // any further. If the second press counted too, four flights would start instead of two.
  claim.Click();
  claim.Click();
  RunFrames(1);
  EXPECT_EQ(flying() - before, 2u) << "one flight for each of the two prizes";
  RunSeconds(1);
}

TEST_F(CompleteAreaTest, AnAreaWithoutRewardsOnlyCloses) {
  Open("CH_Lighthouse");
  // The whole row is hidden here and not just its slots, and the button's label changes from Claim
  // to Close because there is nothing to claim.
  EXPECT_FALSE(Shown("Body/Prizes"));
  EXPECT_EQ(Get<Text>("Claim/Label")->GetText(), "Close");
  EXPECT_EQ(User().Gold.Value(), 0);
}

TEST_F(CompleteAreaTest, AFullRowOfPrizesStaysInsideTheFrame) {
  Open("CH_Pier");
  const Ref<Transform> prizes = Get<Transform>("Body/Prizes");
  // Turns on the slots the pier leaves empty as well, so the row is measured at its widest. The
  // frames after it let the layout place them.
  for (const Ref<Transform>& slot : prizes->Children()) slot->GetObject().SetActive(true);
  RunFrames();
  const Rect frame = Get<Transform>("CompleteArea/Panel/Body")->WorldRect();
  for (const Ref<Transform>& slot : prizes->Children()) {
    const Rect box = slot->WorldRect();
    // The overlap is as wide as the slot only when the slot lies wholly between the frame's left
    // and right edges. A slot 200 wide with 30 outside would give 170 and fail. Height is not
    // compared.
    EXPECT_EQ(frame.Intersection(box).width, box.width) << slot->GetObject().Name();
  }
  EXPECT_FALSE(prizes->WorldRect().Overlaps(Get<Transform>("Claim")->WorldRect()));
}

TEST_F(CompleteAreaTest, ItOpensWithTheClipOfWhatItGivesAndThePrizesPopInInTurn) {
  const auto scale = [](std::string_view path) { return Get<Transform>(path)->LocalScale().x; };
  // The pier gives prizes and the lighthouse gives none, so the two passes cover both opening
  // clips.
  for (const auto& [area, clip] :
       {std::pair("CH_Pier", "FX_View - CompArea_reward"), std::pair("CH_Lighthouse", "FX_View - CompArea_maggie")}) {
    // After two frames the clip has been entered but the banner is still at scale 0, which a full
    // second of waiting would miss.
    UIViewController::ShowView(ViewDB::CompleteArea, std::string(area));
    RunFrames(2);
    EXPECT_TRUE(Get<Animator>("CompleteArea")->IsInState(clip)) << area;
    EXPECT_EQ(scale("Body/Banner"), 0.f) << area;
    if (std::string_view(area) == "CH_Pier") {
      // Steps frame by frame to stop on the first frame in which the first prize has any size; a
      // coarser step could run past the moment when the second is still at 0. The limit of 120
      // frames ends the loop if the prize never pops.
      for (int frame = 0; frame < 120 && scale("Prizes/Prize0") == 0; ++frame) RunFrames(1);
      EXPECT_GT(scale("Body/Banner"), 0.5f);
      EXPECT_EQ(scale("Prizes/Prize1"), 0.f) << "the second prize comes after the first";
    }
    // Long enough for the opening to end. The second slot is brought to scale 1 even for the
    // lighthouse, whose row stays hidden.
    RunSeconds(1.2f);
    EXPECT_FLOAT_EQ(scale("Body/Banner"), 1) << area;
    EXPECT_FLOAT_EQ(scale("Prizes/Prize1"), 1) << area;
    RunScript("tap Claim\nwait 1");
  }
}

// The confetti bursts from the middle of the screen half a second after the celebration opens; one that closes before
// then leaves it unburst.
TEST_F(CompleteAreaTest, TheConfettiBurstsHalfASecondAfterTheCelebrationOpens) {
  UIViewController::ShowView(ViewDB::CompleteArea, std::string("CH_Pier"));
  // The two readings stand on either side of the half second: 0.3 is before it, and 0.3 + 0.4 =
  // 0.7 is after it.
  RunSeconds(0.3f);
  EXPECT_FALSE(Shown("Confetti"));
  RunSeconds(0.4f);
  EXPECT_TRUE(Shown("Confetti"));
  // However the panel stands as it pops.
  Transform& panel = *Get<Transform>("Confetti")->Parent();
  // Moving the parent would carry along a child that keeps its local position. The confetti is
  // back within one unit of the screen's centre a frame later, so its place is worked out from the
  // screen and not from the panel.
  panel.SetLocalPosition(panel.LocalPosition() + Vector3(200, 300, 0));
  RunFrames(1);
  const Vector3 from = Get<Transform>("Confetti")->Position();
  EXPECT_NEAR(from.x, Screen::Size().x / 2, 1) << "from the middle of the screen";
  EXPECT_NEAR(from.y, Screen::Size().y / 2, 1);
  RunScript("tap Claim\nwait 1");

  UIViewController::ShowView(ViewDB::CompleteArea, std::string("CH_Terrace"));
  // The view is hidden at 0.2 seconds, before the burst is due, and the second that follows runs
  // well past the time it would have come.
  RunSeconds(0.2f);
  UIViewController::HideView(ViewDB::CompleteArea);
  RunSeconds(1);
  // Reads the object's own flag, because under a hidden view the state through the parents would
  // be false whether or not the confetti had been turned on.
  EXPECT_FALSE(Get<Transform>("Confetti")->GetObject().IsActiveSelf());
}

TEST_F(CompleteAreaTest, APictureThatNeedsTwoAreasComesWithTheLaterOfThemOnce) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // The added picture asks for both the hall and the pier. Its Index of 9 is the number by which
  // the profile checks below look it up.
  tables["ProfileImage"].push_back(nlohmann::ordered_json::parse(
      R"({"Key": "Keeper", "Index": 9, "Order": 9, "NameKey": "ProfileImage_Lemonade", "ConditionList": [6],
          "NeedCompleteArea": ["CH_Hall", "CH_Pier"]})"));
  GameData::Load(tables.dump());
  // Writes the area's quests straight into the completed list without running them, so a
  // celebration opens only where the test opens one.
  const auto finish = [](std::string_view area) {
    for (const auto& quest : GameData::All<GameData::QuestData>()) {
      if (quest.AreaGroupKey == area) User().Quest->Completed.Add(quest.Id);
    }
  };
  const auto owned = [] { return User().ProfileData->ContainsProfileImage(9); };
  finish("CH_Hall");
  Open("CH_Hall");
  EXPECT_EQ(std::pair(Shown("Prizes/Picture"), owned()), std::pair(false, false)) << "the pier is not done yet";
  RunScript("tap Claim\nwait 1");

  finish("CH_Pier");
  Open("CH_Pier");
  EXPECT_EQ(std::pair(Shown("Prizes/Picture"), owned()), std::pair(true, true));
  EXPECT_FALSE(User().ProfileData->RecentProfileImageList.Contains(9)) << "granted, not put on as the recent picture";
  RunScript("tap Claim\nwait 1");
  // Both areas are still finished at this third opening, so the picture already being owned is
  // what keeps its slot hidden.
  Open("CH_Pier");
  EXPECT_FALSE(Shown("Prizes/Picture")) << "owned already";
}

TEST_F(CompleteAreaTest, EachAreaIsCelebratedWithItsOwnPicture) {
  std::vector<std::string> shown;
  for (const std::string area : {"CH_Hall", "CH_Terrace", "CH_Pier", "CH_Lighthouse"}) {
    Open(area);
    const Sprite& banner = Get<Image>("Body/Banner")->GetSprite();
    ASSERT_TRUE(banner) << area;
    // The sprite's name follows from the area key: CH_Hall gives story/CH_Hall.
    EXPECT_EQ(banner.Name(), "story/" + area);
    shown.push_back(banner.Name());
    RunScript("tap Claim\nwait 1");
  }
  // adjacent_find compares neighbours only, so the names are sorted first to bring equal ones
  // together.
  std::ranges::sort(shown);
  EXPECT_EQ(std::ranges::adjacent_find(shown), shown.end()) << "no two areas share a picture";
}

using CompleteAreaFlowTest = LobbyTest;

// The alias uses the plain lobby fixture, since each flow test opens the scene with a profile of
// its own.
TEST_F(CompleteAreaFlowTest, TheAreasLastTaskEndsWithTheCelebrationAndPaysItOnce) {
  OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 0, "Jewel": 0, "Star": 1, "Quest": {"Completed": [1010, 1020, 1030,
                1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110], "Opened": [1120]},
                "DialogueData": {"CompletedOneTime": [20211220]}})");
  RunSeconds(2);
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1120));
  // The waits follow the order in which things come up: the level-up, then the dialogue, then the
  // celebration. A tap sent before its target is there would have nothing to press.
  RunScript(
      "wait-for LevelUp/Collect 10\ntap LevelUp/Collect\nwait-for Skip 30\ntap Skip\nwait-for CompleteArea/Panel 10");
  EXPECT_EQ(Get<Text>("CompleteArea/Panel/Body/Name")->GetText(), "The Hall");
  EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), std::pair(200, 10));
  RunScript("tap Claim\nwait 2");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CompleteArea));
  // The balance is read again after the view has closed, to show that Claim adds nothing to what
  // the opening paid.
  EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), std::pair(200, 10));
}

// The celebration pays the area, so a game closed after the hall's last dialogue but before the celebration filled
// owes it, and pays it at the next start, once.
TEST_F(CompleteAreaFlowTest, AGameClosedBeforeTheCelebrationFilledCelebratesAtTheNextStartOnce) {
  // Saves before the scene is opened again, because what the game still owes reaches the next
  // start only through the saved profile.
  const auto restart = [this] {
    UserProfileSaveController::Instance()->Save(true);
    OpenGameScene("");
    RunSeconds(2);
  };
  OpenGameScene(R"({"IsFirstPlay": 1, "Gold": 0, "Jewel": 0, "Star": 1, "Quest": {"Completed": [1010, 1020, 1030,
                1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110], "Opened": [1120]},
                "DialogueData": {"CompletedOneTime": [20211220]}})");
  RunSeconds(2);
  ASSERT_TRUE(QuestController::Instance()->CompleteQuest(1120));
  RunScript("wait-for LevelUp/Collect 10\ntap LevelUp/Collect\nwait-for Skip 30\ntap Skip");
  // The script stopped at the Skip tap without waiting for the panel, which leaves the game
  // between the dialogue's end and the celebration. The dialogue is no longer owed by then, so the
  // next start has to go by OwedCelebration.
  ASSERT_FALSE(UIViewController::CheckView(ViewDB::CompleteArea)) << "closed before its turn";
  EXPECT_TRUE(User().DialogueData->OwedDialogue.Items().empty());

  restart();
  RunScript("wait-for CompleteArea/Panel 10");
  EXPECT_EQ(Get<Text>("CompleteArea/Panel/Body/Name")->GetText(), "The Hall");
  EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), std::pair(200, 10));
  EXPECT_TRUE(User().Quest->OwedCelebration.Items().empty()) << "settled as it pays";

  // Closed on the celebration itself: it was paid, and is not shown again.
  restart();
  // Leaves time for a celebration to turn up; checking straight after the start could pass merely
  // because it was too early.
  RunSeconds(4);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CompleteArea));
  EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), std::pair(200, 10));
}

// A game closed during the hall's last task still owes that task's dialogue: the celebration follows it at the next
// start, and only then, so an area is never paid twice.
TEST_F(CompleteAreaFlowTest, TheNextStartCelebratesOnlyAnAreaWhoseLastDialogueIsStillOwed) {
  // The two profiles differ only in OwedDialogue, which holds 11201 in one pass and nothing in the
  // other. Quest 1120 is completed in both, so a finished area alone brings neither the view nor
  // its 200 coins and 10 jewels.
  for (const bool owed : {true, false}) {
    SCOPED_TRACE(owed);
    OpenGameScene(std::string(R"({"IsFirstPlay": 1, "Gold": 0, "Jewel": 0, "Quest": {"Completed": [1010, 1020, 1030,
                  1040, 1050, 1060, 1070, 1080, 1090, 1100, 1110, 1120]}, "DialogueData": {"CompletedOneTime":
                  [20211220, 11201], "OwedDialogue": [)") +
                  (owed ? "11201" : "") + "]}}");
    RunSeconds(2);
    if (owed) RunScript("wait-for Skip 30\ntap Skip\nwait-for CompleteArea/Panel 10");
    RunSeconds(4);
    EXPECT_EQ(UIViewController::CheckView(ViewDB::CompleteArea), owed);
    EXPECT_EQ(std::pair(User().Gold.Value(), User().Jewel.Value()), owed ? std::pair(200, 10) : std::pair(0, 0));
  }
}

}  // namespace
