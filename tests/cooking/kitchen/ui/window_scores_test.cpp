/*
 * Fills a score panel from a finished level and follows the player's row as it climbs from its old
 * rank to the new one. Finish records the level's best score, ScoreOnStart stands for the best
 * before it, and Init compares the two to decide on the cheer and the climb. During a climb the
 * row leaves the list and two spacer slots hold its old and new places, so the tests watch slot
 * sizes, parents and labels at chosen moments. Score and friend events refill the panel, but not
 * in mid-climb. RatingList and the panel's static time and rank calculations are also checked on
 * their own.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/window_scores.h"
#include "cooking/ui/social/rating_list.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "events/level_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "support/kitchen_stations_test.h"

namespace {

/// A rating list in a scroll view, with its two spacers and the cheer.
constexpr const char* Panel = R"(<Object name='Scores'><Window_Scores RaitingList='@List' CongratsEffect='@Cheer'
      OldPosDummy='@Rows/Old' NewPosDummy='@Rows/New' Scroll='@View' MaskTransform='@View'/>
    <Object name='View' size='600 400'><ScrollView Content='@Rows'/>
      <Object name='Rows' size='600 800'><VerticalLayout/>
        <Object name='Old' active='false'><LayoutElement MinHeight='80'/></Object>
        <Object name='New' active='false'><LayoutElement MinHeight='80'/></Object>
        <Object name='Row' active='false' size='600 80'><FriendPad RankLabel='@Rank:Text' NameLabel='@Name:Text' ScoreLabel='@Score:Text'/>
          <Object name='Rank'><Text/></Object><Object name='Name'><Text/></Object><Object name='Score'><Text/></Object></Object></Object></Object>
    <Object name='List'><RatingList PlayerScoreListContent='@Rows' FriendPadPrefab='@Rows/Row:FriendPad'/></Object>
    <Object name='Cheer' active='false'><Copy_Position/></Object></Object>)";

class WindowScoresTest : public KitchenStationsTest {};

TEST_F(WindowScoresTest, AloneTheNewBestIsCheeredOnThePlayersOwnRow) {
  SpawnKitchen(Panel);
  Finish(Paris(0, 0), true, 120);
  // The old best of 80 is already enough to stand above the chef, so 120 is a new best without a
  // change of rank: the cheer shows and no climb starts.
  Starter_Kitchen::Instance()->ScoreOnStart = 80;
  const Ref<Window_Scores> scores = Get<Window_Scores>("Scores");
  EXPECT_TRUE(scores->CheckDescription());
  scores->Init(Paris(0, 0));
  const Ref<RatingList> list = Get<RatingList>("List");
  // The count is asserted first because both rows are indexed below.
  ASSERT_EQ(list->PlayerPads.size(), 2u) << "the player and the chef, with nobody else online";
  ASSERT_EQ(list->MeIndex(), 0);
  EXPECT_TRUE(list->ScoresInfo[1].IsChef);
  EXPECT_EQ(list->PlayerPads[0]->RankLabel->GetText(), "1");
  EXPECT_TRUE(Get("Cheer")->IsActiveSelf());
  EXPECT_FALSE(scores->IsAnimPlaying()) << "the rank stays";

  // Old and new best are now both 120, and an equal score is no new best, so a second Init has to
  // put the cheer away again.
  Starter_Kitchen::Instance()->ScoreOnStart = 120;
  scores->Init(Paris(0, 0));
  EXPECT_FALSE(Get("Cheer")->IsActiveSelf()) << "no new best";
}

TEST_F(WindowScoresTest, TheClimbingRowKeepsToItsOldSlotThoughThePanelPopsInAndTheListNeverHoldsARowMore) {
  SpawnKitchen(Panel);
  Finish(Paris(0, 0), true, 120);
  // A best of 1 puts the player behind the chef before the level, and 120 puts them ahead, so the
  // rank goes from second to first and the climb has something to show.
  Starter_Kitchen::Instance()->ScoreOnStart = 1;
  // As the win window does, the panel is filled while it still pops in from nothing.
  Transform& panel = Get("Scores")->GetTransform();
  // At scale zero all rows share one world position. A row that remembered its world position
  // during Init would end up in the wrong place once the panel has grown, so it has to follow its
  // slot instead.
  panel.SetLocalScale(0);
  const Ref<Window_Scores> scores = Get<Window_Scores>("Scores");
  scores->Init(Paris(0, 0));
  ASSERT_TRUE(scores->IsAnimPlaying()) << "from behind the chef to first";
  const Ref<RatingList> list = Get<RatingList>("List");
  // PlayerPads is already in the final order, the player at 0 and the chef at 1, while the screen
  // still shows the old order.
  const Ref<FriendPad> me = list->PlayerPads[0];
  const Ref<FriendPad> chef = list->PlayerPads[1];
  Transform& oldSlot = Get("Rows/Old")->GetTransform();
  Transform& newSlot = Get("Rows/New")->GetTransform();
  RunSeconds(1.2);
  panel.SetLocalScale(1);
  // Shown, then waiting to climb, then scrolling to the new rank.
  for (const double step : {0.3, 1.0, 0.9}) {
    // The steps add up, so the checks fall 1.5, 2.5 and 3.4 seconds after Init, all before the row
    // starts to rise.
    RunSeconds(step);
    EXPECT_NEAR(me->GetTransform().Position().y, oldSlot.Position().y, 0.5f) << "in its old slot, not where it was";
    EXPECT_FLOAT_EQ(oldSlot.Size().y, 80) << "the old slot holds the row's place";
    EXPECT_FLOAT_EQ(newSlot.Size().y, 1) << "the new one opens only as the old one closes";
    EXPECT_LT(me->GetTransform().Position().y, chef->GetTransform().Position().y) << "still below the chef";
    // The two labels are joined as text: the player's 2 followed by the chef's 1 gives 21. After
    // the climb the same expression gives 12.
    EXPECT_EQ(me->RankLabel->GetText() + chef->RankLabel->GetText(), "21") << "the ranks as they stood, top down";
    EXPECT_EQ(me->ScoreLabel->GetText(), "1") << "and the best the player had";
  }
  RunSeconds(3);
  EXPECT_FALSE(scores->IsAnimPlaying());
  // Compares addresses, so it has to be the very same parent transform and not merely an equal
  // one.
  EXPECT_EQ(&*me->GetTransform().Parent(), &Get("Rows")->GetTransform()) << "back in the list";
  EXPECT_FALSE(oldSlot.GetObject().IsActiveSelf());
  EXPECT_GT(me->GetTransform().Position().y, chef->GetTransform().Position().y) << "first, above the chef";
  EXPECT_EQ(me->RankLabel->GetText() + chef->RankLabel->GetText(), "12");
  EXPECT_EQ(me->ScoreLabel->GetText(), "120");
}

TEST_F(WindowScoresTest, ScoreNewsWaitsForTheClimbToEndAndOnlyForItsOwnLevel) {
  SpawnKitchen(Panel);
  Finish(Paris(0, 0), true, 120);
  Starter_Kitchen::Instance()->ScoreOnStart = 1;
  const Ref<Window_Scores> scores = Get<Window_Scores>("Scores");
  scores->Init(Paris(0, 0));
  Transform& newSlot = Get("Rows/New")->GetTransform();
  RunSeconds(1.2);
  // A refill now would put the lifted row back and open both slots at once.
  EventManager::Fire(Scores_Change{Paris(0, 0)});
  EventManager::Fire(Social_FriendsChange{});
  // A height of 1 means the new slot is still closed, and the parent checked next shows the row is
  // still lifted, so neither event refilled the panel.
  EXPECT_FLOAT_EQ(newSlot.Size().y, 1);
  EXPECT_NE(&*Get<RatingList>("List")->PlayerPads[0]->GetTransform().Parent(), &Get("Rows")->GetTransform());
  RunSeconds(6);
  ASSERT_FALSE(scores->IsAnimPlaying());
  EventManager::Fire(Scores_Change{Paris(0, 1)});
  EXPECT_FALSE(scores->IsAnimPlaying()) << "another level's scores are not this panel's";
  // ScoreOnStart is still 1, so the refill sees the same rise from second to first. The climb
  // starts within the Fire call, with no frame in between.
  EventManager::Fire(Scores_Change{Paris(0, 0)});
  EXPECT_TRUE(scores->IsAnimPlaying()) << "after the climb the news fills the panel again, which climbs anew";
}

// A level never played lists no row of the player's, so the list is brought to its top; a panel that has been
// closed no longer hears the news of scores or friends.
TEST_F(WindowScoresTest, WithoutThePlayersRowTheListStartsAtItsTopAndAClosedPanelHearsNothing) {
  SpawnKitchen(Panel);
  const Ref<Window_Scores> scores = Get<Window_Scores>("Scores");
  const Ref<ScrollView> view = Get<ScrollView>("View");
  // Vertical position 1 is the top and 0 the bottom; starting at the bottom makes the later move
  // to the top visible.
  view->SetVerticalPosition(0);
  scores->Init(Paris(0, 1));
  ASSERT_LT(Get<RatingList>("List")->MeIndex(), 0);
  EXPECT_FLOAT_EQ(view->VerticalPosition(), 0) << "a tenth of a second later";
  RunSeconds(0.2);
  EXPECT_FLOAT_EQ(view->VerticalPosition(), 1);

  // The level now has a score, so a refill would give the player a row. A MeIndex that stays
  // negative therefore proves that neither event was acted on.
  Finish(Paris(0, 1), true, 50);
  Get("Scores")->SetActive(false);
  // Switching the panel on again does not by itself bring back its listening, so the events below
  // find it active but deaf.
  Get("Scores")->SetActive(true);
  EventManager::Fire(Scores_Change{Paris(0, 1)});
  EventManager::Fire(Social_FriendsChange{});
  EXPECT_LT(Get<RatingList>("List")->MeIndex(), 0) << "not filled again after it closed";
}

TEST_F(WindowScoresTest, APanelMissingAPartSaysSo) {
  SpawnKitchen("<Object name='Scores'><Window_Scores/></Object>");
  EXPECT_FALSE(Get<Window_Scores>("Scores")->CheckDescription());
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Window_Scores. Wrong description!"), std::string::npos);
}

TEST_F(WindowScoresTest, TheRatingRanksByScoreWithOrWithoutFriendsAndLeavesOutAnUnplayedLevel) {
  SpawnKitchen(Panel);
  const Ref<RatingList> list = Get<RatingList>("List");
  // Reads rank and name from the labels of the rows, top down, so the test covers what is
  // displayed and not just the stored scores.
  auto names = [&] {
    std::vector<std::string> shown;
    for (const Ref<FriendPad>& pad : list->PlayerPads)
      shown.push_back(pad->RankLabel->GetText() + " " + pad->NameLabel->GetText());
    return shown;
  };
  list->Build(500, 800, {});
  EXPECT_EQ(names(), (std::vector<std::string>{"1 Chef Juno", "2 You"})) << "a lower score never ranks first";
  EXPECT_EQ(list->MeIndex(), 1);
  // Bo leads with 900, while the player, the chef and Ann all have 800. Ties fall in the order
  // player, chef, friends, and the ranks still count on as 2, 3 and 4 rather than being shared.
  list->Build(800, 800, {{.RaveId = "ann", .DisplayName = "Ann", .Score = 800}, {.DisplayName = "Bo", .Score = 900}});
  EXPECT_EQ(names(), (std::vector<std::string>{"1 Bo", "2 You", "3 Chef Juno", "4 Ann"})) << "ties keep their order";
  // An own score of 0 counts as never played: the player gets no row and MeIndex becomes -1, which
  // callers must check before using it as an index.
  list->Build(0, 800, {});
  EXPECT_EQ(names(), (std::vector<std::string>{"1 Chef Juno"}));
  EXPECT_EQ(list->MeIndex(), -1) << "no row for a level never played";
}

TEST(WindowScores, TheClimbTakesLongerForMoreRanksAndTheOldRankComesFromTheOldScore) {
  // The time does not grow in step with the distance: one rank and two ranks both take 0.5 s, five
  // take 1.1 s, and twenty take 2.1 s, less than twice as long for four times the ranks.
  EXPECT_FLOAT_EQ(Window_Scores::MoveUpTime(5, 0), 1.1f);
  EXPECT_FLOAT_EQ(Window_Scores::MoveUpTime(2, 1), 0.5f);
  EXPECT_FLOAT_EQ(Window_Scores::MoveUpTime(2, 0), 0.5f);
  EXPECT_FLOAT_EQ(Window_Scores::MoveUpTime(20, 0), 2.1f);
  // Now first with 90; before the level its 40 stood behind 70 and 50.
  EXPECT_EQ(Window_Scores::OldRank({90, 70, 50, 10}, 0, 40), 2);
  EXPECT_EQ(Window_Scores::OldRank({90, 70}, 1, 70), 1) << "an equal score keeps the lower place";
}

}  // namespace
