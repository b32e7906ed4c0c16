/*
 * Drives the regional popup through taps, jumps and direct calls, then checks what its level list,
 * detail panel, region tabs and town rows show and which level and boosters stay chosen. Some
 * tests start from a new player's popup that is already open; the others open the game scene with
 * a saved profile, show the popup and jump to a level, in that order. Animations, scrolling and
 * loading take frames, so tests run some between an action and its check. Lives, boosters, gems
 * and challenges live in shared controllers, while the booster choice lives in the popup's region
 * controller.
 */
#include <gtest/gtest.h>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_grind.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/flow/starter_loading.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "economy/adverts/ads_controller.h"
#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/constants.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/level/regional_level.h"
#include "lobby/ui/regional/cook_star.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "new_player_regional.h"
#include "platform/advert_kit.h"
#include "platform/data_folder.h"
#include "platform/key_value_store.h"
#include "support/lobby_test.h"
#include "utils/lobby/button_common.h"
#include "utils/lobby/term_format.h"
#include "views/prop_item.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// The open popup, `_popup`, comes from the base fixture. The tests rely on its starting state:
// NewYork's first region is listed, level (NewYork,0,0) is chosen, and the other levels of that
// region are locked.
class RegionalLevelTest : public NewPlayerRegionalTest {
 protected:
  /// The numbers of the entries on show, the locked ones in brackets.
  std::string Entries() const {
    // Walks the entries in list order and skips the hidden ones, so the text shows order, count
    // and locks at once. Each entry ends with a space, the last included, and the expected strings
    // must carry it too. An open level 1 before a locked level 2 reads "1 (2) ".
    std::string text;
    for (const auto& item : _popup->Levels()->ThumbItems()) {
      if (!item->IsActiveSelf()) continue;
      const std::string number = item->GetTransform().Find("Plate/Number")->GetComponent<Text>()->PlainText();
      text += (item->IsLocked ? "(" + number + ")" : number) + " ";
    }
    return text;
  }
};

TEST_F(RegionalLevelTest, LevelsAreNumberedThroughTheWholeCity) {
  EXPECT_EQ(Entries(), "1 (2) (3) (4) (5) (6) (7) (8) (9) (10) ");
  // The second argument counts regions from one, while the region inside a LevelId counts from
  // zero, so 2 lists region index 1. The first region has ten levels, which is why this one starts
  // at number 11. The returned task is not awaited; the frames run below let it do its work.
  _popup->Levels()->Init(Controller_City::Instance()->GetCityByName("NewYork"), 2, {}).Forget();
  EXPECT_EQ(_popup->Levels()->Selected(), LevelId()) << "no level of a locked region is chosen";
  RunFrames(2);
  // Each of these entries takes five characters, two digits, two brackets and a space, so 20
  // characters hold exactly the first four.
  EXPECT_EQ(Entries().substr(0, 20), "(11) (12) (13) (14) ");
  // The last opening bracket starts the last locked entry, so the rest of the text is that entry
  // alone. This works because the whole region is locked; an open entry at the end would have no
  // bracket.
  EXPECT_EQ(Entries().substr(Entries().rfind('(')), "(Challenge) ") << "the region's grind level comes last";
}

// A locked level keeps its difficulty and its open key to itself until it opens.
TEST_F(RegionalLevelTest, ALockedEntryShowsNeitherItsDifficultyNorItsOpenKey) {
  int lockedWithKey = 0;
  for (const auto& item : _popup->Levels()->ThumbItems()) {
    // Hidden entries, open levels and the challenge are left out, so the tag checks below cover
    // the ordinary locked levels on show.
    if (!item->IsActiveSelf() || !item->IsLocked || item->levelId.IsGrindLevel()) continue;
    // Counted so the test cannot pass emptily: if no locked level had a key waiting, the hidden
    // key tag would prove nothing.
    if (RegionalController::HasRecommendationOnLevel(item->levelId)) ++lockedWithKey;
    EXPECT_FALSE(item->GetTransform().Find("Tags/Hard")->IsActiveSelf()) << item->levelId.ToString();
    EXPECT_FALSE(item->GetTransform().Find("Tags/Key")->IsActiveSelf()) << item->levelId.ToString();
  }
  EXPECT_GT(lockedWithKey, 0) << "some locked level holds a key still to be won";
}

TEST_F(RegionalLevelTest, ALockedLevelCannotBeChosen) {
  _popup->Levels()->OnClick_ThumbItem(LevelId("NewYork", 0, 3));
  RunFrames();
  EXPECT_EQ(_popup->Levels()->Selected(), LevelId("NewYork", 0, 3));
  EXPECT_TRUE(_popup->Levels()->ThumbItems()[0]->IsSelected) << "the choice and its panel stay";
  EXPECT_FALSE(_popup->Levels()->ThumbItems()[3]->IsSelected);
}

TEST_F(RegionalLevelTest, ALevelTheListCannotOpenIsNeverChosen) {
  // The card of the kitchen after the diner sends the player to the diner's levels, which are locked too. Whatever
  // stayed chosen behind the panel of another level would be what Play starts.
  Get<Button>("RegionTabs/Tab3")->Click();
  RunSeconds(1);
  // The count reads as the locked tab's does.
  const std::string message = Get<Text>("LockPanel/Card/Message")->GetText();
  // The slash must follow the closing colour tag directly, with no space after it. The two
  // searches go together: the first alone would also pass if the message had no slash at all.
  EXPECT_EQ(message.find("</color>/ "), std::string::npos) << message;
  EXPECT_NE(message.find("</color>/"), std::string::npos) << message;
  Get<Button>("LockPanel/Card/Find")->Click();
  RunSeconds(1);
  EXPECT_EQ(_popup->Levels()->Selected(), LevelId("NewYork", 0, 0)) << ToText(_popup->Levels()->Selected());
  // A jump made from code must obey the same lock as the panel's button. Index 3 is the fourth
  // level, still locked for a new player, so (NewYork,0,0) has to be the chosen level afterwards
  // and its entry the marked one.
  _popup->Jump(LevelId("NewYork", 0, 3));
  RunSeconds(1);
  EXPECT_EQ(_popup->Levels()->Selected(), LevelId("NewYork", 0, 0)) << ToText(_popup->Levels()->Selected());
  EXPECT_TRUE(_popup->Levels()->ThumbItems()[0]->IsSelected);
}

TEST_F(RegionalLevelTest, ABoosterThePlayerLacksIsNotChosenButOffered) {
  // A new player has none of this booster, so the tap must open its info view and leave the choice
  // empty. If it were added anyway, a level could be started with a booster that is not owned.
  _popup->Levels()->OnClick_BoosterItem("EcoFood");
  RunSeconds(1);
  EXPECT_TRUE(_popup->Regional()->boosters.empty());
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BoosterInfo));
}

TEST_F(RegionalLevelTest, ABoosterTurnedEndlessWhileTheListShowsIsChosenUntilItsTimeRunsOut) {
  Ref<PropItem> slot;
  // Finds the slot by its label and not by its position, so the order of the row can change. A
  // child without a PropItem gives null and is passed over.
  for (const auto& child : Get<Transform>("Detail/Content/Boosters/Row")->Children()) {
    const Ref<PropItem> item = child->GetComponent<PropItem>();
    if (item && item->Label() == "EcoFood") slot = item;
  }
  ASSERT_TRUE(slot);
  // Reads the controller's list anew at each call. It counts instead of just searching, so a
  // booster entered twice would give 2 and fail the checks for 1.
  const auto chosen = [&] { return std::ranges::count(_popup->Regional()->boosters, BoosterName::EcoFood); };
  // Thirty minutes of endless use, added while the list is already on show. No jump or tap
  // follows, so the choice and the slot have to react to the change itself.
  Controller_Boosters::Instance()->AddBooster("Inf_EcoFood", 30, 0);
  RunFrames(2);
  EXPECT_EQ(chosen(), 1);
  EXPECT_TRUE(slot->IsSelected());
  _popup->Levels()->OnClick_BoosterItem("EcoFood");
  EXPECT_EQ(chosen(), 1) << "a tap changes nothing while it is endless";

  // Two clocks move on together, the calendar clock and the real time of the frames, each by 31
  // minutes, one more than the booster lasts. The frames run next let the end be noticed and the
  // slot redrawn.
  Clock::Advance(TimeSpan::FromMinutes(31));
  FrameTime::SkipRealTime(31 * 60);
  RunFrames(3);
  EXPECT_EQ(chosen(), 0) << "the second notice of the end does not choose it again";
  EXPECT_FALSE(slot->IsSelected());
  EXPECT_EQ(slot->CountText()->GetText(), "0");
}

TEST_F(RegionalLevelTest, WithoutLivesStartOffersThemAndEntersNothing) {
  // Five drops empty a full stock, leaving zero lives. The tests below that need an empty stock do
  // the same; if the full stock ever grew, they would start with lives left and check the wrong
  // case.
  for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  _popup->Levels()->OnClick_StartLevel();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::LivesLack));
  EXPECT_TRUE(_popup->IsShown());

  // Read after the lives are gone and before the refill, so the difference checked below is the
  // refill price and nothing else.
  const int jewels = User().Jewel.Value();
  Get<Button>("LivesLack/Panel/Body/Refill")->Click();
  RunSeconds(1);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), Controller_Lives::MaxLives());
  EXPECT_EQ(User().Jewel.Value(), jewels - Controller_Lives::RestoreAllLivesPrice().Real);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::LivesLack)) << "a change of lives closes the panel";
}

TEST_F(RegionalLevelTest, TheLivesPanelGreysItsRefillWhenTheGemsFallShortByOne) {
  const int price = Controller_Lives::RestoreAllLivesPrice().Real;
  // Tests both sides of the limit: gems equal to the price still buy, so the button is green and
  // the price white; one gem less turns the button gray and the price to another colour.
  for (const auto& [jewels, state, red] :
       {std::tuple{price, ButtonCommon::State::Green, false}, std::tuple{price - 1, ButtonCommon::State::Gray, true}}) {
    User().Jewel = jewels;
    UIViewController::ShowView(ViewDB::LivesLack);
    RunSeconds(1);
    const Ref<Text> cost = Get<Text>("LivesLack/Panel/Body/Refill/Price/Amount");
    EXPECT_EQ(cost->PlainText(), ToText(price));
    EXPECT_EQ(Get<ButtonCommon>("LivesLack/Panel/Body/Refill")->GetState(), state) << jewels;
    EXPECT_EQ(cost->GetColor() == Color::White(), !red) << jewels;
    EXPECT_EQ(cost->Style().OutlineColor.a, red ? 0.f : 1.f) << "a price out of reach loses its outline";
    // Closed and given time to go, so the second round shows the panel again and reads its state
    // for the new gem count.
    Get<BasePopup>("LivesLack")->Hide(true);
    RunSeconds(1);
  }
}

TEST_F(RegionalLevelTest, AWatchedVideoGivesOneHeartAndClosesTheLivesPanel) {
  // Stands in for the advert: the handler keeps the callback that ends the video, and the test
  // calls it when it likes, with true for a video watched to the end and false for one closed
  // early.
  std::function<void(bool)> closeCard;
  AdvertKit::Current().AdvertRequested.Add(
      this, [&closeCard](AdvertKit::Kind, const std::function<void(bool)>& closed) { closeCard = closed; });
  AdsController::CheckInit();
  for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  UIViewController::ShowView(ViewDB::LivesLack);
  RunSeconds(1);

  Get<Button>("LivesLack/Panel/Body/Advert")->Click();
  RunFrames(2);
  ASSERT_TRUE(closeCard);
  // The callback is taken out and the variable emptied before the call. The assertion after the
  // second click therefore proves that a new video was asked for and that the old callback is not
  // simply still there.
  std::exchange(closeCard, {})(false);
  RunSeconds(1);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), 0) << "a video closed early earns nothing";
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::LivesLack));

  Get<Button>("LivesLack/Panel/Body/Advert")->Click();
  RunFrames(2);
  ASSERT_TRUE(closeCard);
  // One full video gives exactly one life, from 0 to 1, not a full refill. That change of lives
  // also closes the panel, as the gem refill does.
  closeCard(true);
  RunSeconds(1);
  EXPECT_EQ(Controller_Lives::Instance()->Lives(), 1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::LivesLack));
}

TEST_F(RegionalLevelTest, ACityStarPaysOnceWhenItsLevelIsReached) {
  const auto star =
      Spawn("<Object use='lobby/regional/cook_star'/>", Get<Transform>("Canvas"))->GetComponent<CookStar>();
  const int jewels = User().Jewel.Value();
  // Sums up the star as dim part, lit part and level number with a space between them. A hidden
  // part leaves its place empty, so a locked star at 19 reads "dim  19" with two spaces and a lit
  // one " lit 19" with a leading space.
  const auto look = [&star] {
    const Transform& self = star->GetTransform();
    return Format("{0} {1} {2}", self.Find("Star/Dim")->IsActiveSelf() ? "dim" : "",
                  self.Find("Star/Lit")->IsActiveSelf() ? "lit" : "",
                  self.Find("Star/Level")->GetComponent<Text>()->GetText());
  };
  // Its image flies from the star to the jewels once the star has begun to play.
  const auto flying = [] {
    // The flying image is borrowed from a pool, so an empty pool means it is on its way. A pool
    // that does not exist yet gives null and counts as not flying.
    const auto waiting = UIEventHandleManage::Instance()->Pool.GetPoolItem("VipPiggyImage");
    return waiting && waiting->empty();
  };
  // Half filled: the star stays locked, pays nothing and shows 0.5 on its slider. This sets the
  // base for the full star that follows.
  star->SetUp(0.5f, 19, "NewYork");
  EXPECT_EQ(User().Jewel.Value(), jewels);
  EXPECT_TRUE(star->IsLocked());
  EXPECT_EQ(look(), "dim  19");
  EXPECT_FLOAT_EQ(star->GetComponentInChildren<Slider>()->Value(), 0.5f);
  star->SetUp(1, 19, "NewYork");
  const Ref<Animator> animator = star->GetComponent<Animator>();
  // The three waits follow one animation: at 0.5 s it plays and nothing flies yet, at 1.1 s the
  // image has left the pool, and at 2 s the gems are paid and the animator is switched off.
  // Changing the animation's timing means changing these waits.
  RunSeconds(0.5f);
  EXPECT_TRUE(animator->IsEnabled()) << "it plays";
  EXPECT_FALSE(flying());
  RunSeconds(0.6f);
  EXPECT_TRUE(flying());
  RunSeconds(0.9f);
  EXPECT_EQ(User().Jewel.Value(), jewels + 3);
  EXPECT_FALSE(animator->IsEnabled()) << "and rests once played";
  EXPECT_EQ(look(), " lit 19");
  // The same full star set up again, as happens when a popup is shown anew. Waiting 2 s covers the
  // time the first payment took, so a second one would show up in the gem count.
  star->SetUp(1, 19, "NewYork");
  RunSeconds(2);
  EXPECT_EQ(User().Jewel.Value(), jewels + 3) << "a star pays once";
}

// Each star fills over the levels since the star before it, not since the city's first level.
TEST_F(RegionalLevelTest, ANewPlayersFirstStarHoldsTheirFirstLevelAndTheLaterStarsAreEmpty) {
  const std::vector<BillboardInfo> billboards = Controller_City::Instance()->GetAllCityBillboards("NewYork");
  ASSERT_GE(billboards.size(), 2u);
  std::vector<float> shown;
  for (const Ref<CookStar>& star : _popup->GetComponentsInChildren<CookStar>()) {
    // Only stars on show count, and their number must match the city's billboards before the
    // values are compared by index. The slider is also looked for among hidden objects, so a star
    // whose slider is switched off still gives its value.
    if (star->IsActiveSelf()) shown.push_back(star->GetComponentInChildren<Slider>(Inactive::Include)->Value());
  }
  ASSERT_EQ(shown.size(), billboards.size());
  // The new player stands at the first level, so the first star holds one part of its own level
  // number. If that star stood at level 20, for example, it would show 1 / 20 = 0.05.
  EXPECT_FLOAT_EQ(shown[0], 1.f / static_cast<float>(billboards[0].CityLevelIdx));
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], 0.f) << "star " << i;
}

TEST_F(RegionalLevelTest, AnOpeningTownsPadlockGoesOnlyOnceItsAnimationHasPlayed) {
  Ref<CityItem> prague;
  for (const Ref<CityItem>& row : _popup->GetComponentsInChildren<CityItem>()) {
    if (row->CityName == "Prague") prague = row;
  }
  ASSERT_TRUE(prague);
  const Ref<Transform> lock = prague->GetTransform().Find("Lock");
  ASSERT_TRUE(lock->IsActiveSelf());
  // The task is kept so the test can ask below whether it has ended. Nothing awaits it here; it
  // moves on while the frames run.
  const Task<> opening = prague->SetUnlockUE();
  // At 0.3 s the animation is still under way, so the padlock must be visible. At 1.3 s the task
  // is done, the padlock hidden and the animator off. Hiding the lock at the start would cut its
  // own animation short.
  RunSeconds(0.3f);
  EXPECT_TRUE(lock->IsActiveSelf());
  EXPECT_TRUE(prague->GetComponent<Animator>()->IsEnabled());
  RunSeconds(1);
  EXPECT_TRUE(opening.IsCompleted());
  EXPECT_FALSE(lock->IsActiveSelf());
  EXPECT_FALSE(prague->GetComponent<Animator>()->IsEnabled());
}

TEST_F(RegionalLevelTest, TheBoosterInfoBadgeTheCaptionAndTheRowsTagsKeepApart) {
  // The first slot, nearest the caption, endless: its time stands over it.
  Controller_Boosters::Instance()->AddBooster("Inf_ChefHelping", 30, 0);
  _popup->Jump(LevelId("NewYork", 0, 0));
  RunSeconds(1);
  const Ref<Transform> caption = Get<Transform>("Detail/Content/Boosters/Caption");
  const Rect box = caption->WorldRect();
  // The caption is left aligned: its words fill its box from the left edge only as far as they reach.
  const float words = caption->GetComponent<Text>()->PreferredWidth() * box.width / caption->Size().x;
  const Rect written{box.x, box.y, words, box.height};
  const Rect badge = Get<Transform>("Detail/Content/Boosters/Info")->WorldRect();
  EXPECT_FALSE(badge.Overlaps(written));
  for (const auto& child : Get<Transform>("Detail/Content/Boosters/Row")->Children()) {
    if (!child->GetObject().IsActiveInHierarchy()) continue;
    // The name area is tested along with the tags because an endless booster's remaining time is
    // written there. Slots and marks that are not visible are skipped, since an overlap with them
    // would not be seen.
    std::vector<Ref<Transform>> marks = child->Find("Tags")->Children();
    marks.push_back(child->Find("NameArea"));
    for (const auto& tag : marks) {
      if (!tag->GetObject().IsActiveInHierarchy()) continue;
      EXPECT_FALSE(badge.Overlaps(tag->WorldRect())) << tag->GetObject().Name();
      EXPECT_FALSE(written.Overlaps(tag->WorldRect())) << tag->GetObject().Name();
    }
  }
}

TEST_F(RegionalLevelTest, ThreeRewardsShowWholeBesideAFullRowOfGoals) {
  // A level has at most three goals: its target, its limit and its timer. Beside them, three rewards must each show
  // whole in their own half, and the goals must stay inside the card and off that half. Each row is filled up with
  // copies of the slot the level already gave it.
  const auto fill = [](std::string_view row) {
    // The limit of three includes the slots already there, so a row with two gets one copy.
    // Cloning a slot of the level keeps the real size and layout in the test.
    const Ref<Transform> parent = Get<Transform>(row);
    const Ref<Transform> first = parent->Children().front();
    while (std::ssize(parent->Children()) < 3) Instantiate(first, parent);
    // All slots are switched on, because a row can hold hidden ones that count towards the three
    // but would take no room in the layout.
    for (const auto& child : parent->Children()) child->GetObject().SetActive(true);
    return parent;
  };
  const Ref<Transform> rewards = fill("Detail/Content/Rewards/Row");
  const Ref<Transform> goals = fill("Detail/Content/Goals/Row");
  RunFrames(2);
  const Rect half = Get<Transform>("Detail/Content/Rewards")->WorldRect();
  const Rect card = Get<Transform>("Detail/Content")->WorldRect();
  for (const auto& reward : rewards->Children()) {
    // The intersection of two rectangles equals one of them only when that one lies wholly inside
    // the other. Any part of the reward beyond its half would make the intersection smaller.
    EXPECT_EQ(half.Intersection(reward->WorldRect()), reward->WorldRect()) << "a reward is cut off";
  }
  for (const auto& goal : goals->Children()) {
    EXPECT_FALSE(goal->WorldRect().Overlaps(half)) << "a goal covers the rewards";
    EXPECT_EQ(card.Intersection(goal->WorldRect()), goal->WorldRect()) << "a goal leaves the card";
  }
}

TEST_F(RegionalLevelTest, AThumbsStarsStandOverTheirOwnSlots) {
  const Ref<RegionalLevelThumbItem> thumb = _popup->Levels()->ThumbItems()[0];
  // Tiers count from zero here, while the objects in the entry are named from one: tier 0 lights
  // Star1, which must sit over Slot1.
  thumb->Star(0);  // the first tier won
  RunFrames();
  const Ref<Transform> strip = thumb->GetTransform().Find("Strip");
  // Compares world positions, since stars and slots have different parents and their local
  // positions need not agree.
  EXPECT_EQ(strip->Find("Stars/Star1")->WorldRect().Center(), strip->Find("Slots/Slot1")->WorldRect().Center());
}

TEST_F(RegionalLevelTest, OnlyTheSlotsThatAnswerATapTakeOne) {
  // Gives one letter per visible slot, so the text checks both how many slots are shown and which
  // of them can be tapped. Hidden slots add nothing.
  const auto takesTaps = [](std::string_view row) {
    std::string answer;
    for (const auto& slot : Get<Transform>(row)->Children()) {
      if (slot->GetObject().IsActiveInHierarchy()) answer += slot->GetComponent<Button>()->IsEnabled() ? "y" : "n";
    }
    return answer;
  };
  EXPECT_EQ(takesTaps("Detail/Content/Rewards/Row"), "nn");
  // A goal tells how it is earned.
  EXPECT_EQ(takesTaps("Detail/Content/Goals/Row"), "y");
  EXPECT_EQ(takesTaps("Detail/Content/Boosters/Row"), "yyyyy");
}

TEST_F(RegionalLevelTest, EachBoosterSlotWaitsForItsLesson) {
  // The names of the keys do not match the boosters they belong to: EcoFood goes with
  // select_sellDouble and SuperCombo with select_freeze. The pairs must be kept as they are, or a
  // lesson would point at the wrong slot.
  for (const auto& [booster, key] : {std::pair{BoosterName::Waiter, TutorialTargetType::select_waiter},
                                     std::pair{BoosterName::EcoFood, TutorialTargetType::select_sellDouble},
                                     std::pair{BoosterName::SuperCombo, TutorialTargetType::select_freeze}}) {
    // Searches from the lesson's side: the target registered under the key must sit on the slot
    // that carries the booster's label.
    const Ref<TutorialUITarget> target = TutorialUITarget::Find(key);
    ASSERT_TRUE(target) << EnumName(key);
    EXPECT_EQ(target->GetComponent<PropItem>()->Label(), EnumName(booster));
  }
}

/// The third region of the first town played through, and its challenge's stove cooling.
std::string CoolingStoveProfile() {
  // The raw literals keep their backslashes, so the quotes stay escaped inside the saved text.
  // Neighbouring literals are joined with nothing between them, so one that continues a tag begins
  // with a space. The argument of WonLevels is one more than the last won index: 26 goes with
  // finish_level 25 and leaves level 26 open.
  return CookSaveProfile(Format(
      R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
      R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial>)"
      R"(<progress city=\"NewYork\" region=\"2\" level=\"26\" finish_city=\"NewYork\" finish_region=\"2\")"
      R"( finish_level=\"25\" finish_sublevel=\"2\"><city name=\"NewYork\">)"
      R"(<region index=\"0\" progress=\"{0}\"/><region index=\"1\" progress=\"{1}\"/>)"
      R"(<region index=\"2\" progress=\"{2}\"/></city></progress>)"
      R"(<grind><city name=\"NewYork\" ready=\"false\" start_time=\"1799056000\" delta_time=\"14400000\"/></grind>)",
      WonLevels(10), WonLevels(21), WonLevels(26)));
}

// No scene is open when a test starts, so it can add its advert handler first and then open the
// scene with the profile where a challenge is still waiting.
class GrindOfferTest : public LobbyTest {};

TEST_F(GrindOfferTest, AWatchedVideoLightsTheChallengesStoveAndTheTownsDot) {
  std::function<void(bool)> closeCard;
  AdvertKit::Current().AdvertRequested.Add(
      this, [&closeCard](AdvertKit::Kind, const std::function<void(bool)>& closed) { closeCard = closed; });
  OpenGameScene(CoolingStoveProfile());
  AdsController::CheckInit();
  const RegionId region("NewYork", 2);
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(region);
  // The wait must still be running here. If the stove were ready already, every later check for a
  // lit stove would pass without the video having done anything.
  ASSERT_FALSE(Controller_Grind::Instance()->IsGrindCityReady("NewYork"));
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(challenge);
  RunSeconds(1);
  ASSERT_EQ(popup->Levels()->Selected(), challenge);
  ASSERT_TRUE(Get<Transform>("Detail/Grind")->IsActiveSelf()) << "the stove is cooling";
  // Looks for the row by town name among all rows, hidden parents included, but takes only one
  // that is itself switched on. If none is found, the failure is recorded and false returned, so
  // the rest of the test still runs.
  const auto dotOf = [&popup](std::string_view city) {
    for (const Ref<CityItem>& row : popup->GetComponentsInChildren<CityItem>(Inactive::Include)) {
      if (row->CityName == city && row->IsActiveSelf()) return row->GetTransform().Find("Dot")->IsActiveSelf();
    }
    ADD_FAILURE() << "no row " << city;
    return false;
  };
  EXPECT_FALSE(dotOf("NewYork"));
  // The region tabs mark each region whose challenge is open, once the town's challenges are ready.
  const auto tabMarks = [] {
    // One letter for each of the four tabs, in order, so a single string tells which regions carry
    // the challenge mark.
    std::string marks;
    for (int tab = 1; tab <= 4; ++tab) {
      marks += Get<Transform>("RegionTabs/Tab" + ToText(tab) + "/Marks/Grind")->IsActiveSelf() ? "y" : "n";
    }
    return marks;
  };
  EXPECT_EQ(tabMarks(), "nnnn");

  // A video closed early lights nothing.
  Get<Button>("Detail/Grind/Watch")->Click();
  RunFrames(2);
  ASSERT_TRUE(closeCard);
  // Emptied before the call, as the second click must bring a callback of its own for the next
  // assertion to hold.
  std::exchange(closeCard, nullptr)(false);
  RunSeconds(1);
  EXPECT_FALSE(Controller_Grind::Instance()->IsGrindCityReady("NewYork"));
  EXPECT_TRUE(Get<Transform>("Detail/Grind")->IsActiveSelf());

  Get<Button>("Detail/Grind/Watch")->Click();
  RunFrames(2);
  ASSERT_TRUE(closeCard);
  closeCard(true);
  RunSeconds(1);
  EXPECT_TRUE(Controller_Grind::Instance()->IsGrindCityReady("NewYork"));
  EXPECT_FALSE(Get<Transform>("Detail/Grind")->IsActiveSelf()) << "the offer goes with the wait";
  EXPECT_TRUE(dotOf("NewYork")) << "the town's challenge is ready";
  // Readiness belongs to the town and not to one region: a single video lights the marks of the
  // second and third region together.
  EXPECT_EQ(tabMarks(), "nyyn") << "the first region has no challenge, the fourth is not reached";
  EXPECT_FALSE(Get<Transform>("Cities/Scroll/Content/Truck/Dot")->IsActiveSelf()) << "the truck has no challenge";
}

// The gem button lights the stove only when the gems cover its price; short of them, it offers more and takes none.
TEST_F(GrindOfferTest, TheGemButtonLightsTheStoveOnlyWhenTheGemsCoverIt) {
  OpenGameScene(CoolingStoveProfile());
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(RegionId("NewYork", 2));
  const int price = Controller_Grind::Instance()->GetUnlockPrice("NewYork").Real;
  // A price of zero would make the next step set the gems to -1, and the case of too few gems
  // would mean nothing.
  ASSERT_GT(price, 0);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(challenge);
  RunSeconds(1);
  // One gem short, the nearest failing case. The gem view must open, the stove stay dark and the
  // count stay unchanged, so nothing is taken before the price is known to be covered.
  User().Jewel = price - 1;
  Get<Button>("Detail/Grind/Speed")->Click();
  RunSeconds(0.5f);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GemNotEnough));
  EXPECT_FALSE(Controller_Grind::Instance()->IsGrindCityReady("NewYork"));
  EXPECT_EQ(User().Jewel.Value(), price - 1);
  UIViewController::HideView(ViewDB::GemNotEnough);
  RunSeconds(0.5f);

  // Exactly the price is enough and leaves zero. The gem view was hidden before this step, so its
  // absence afterwards tells about this click and not the one before.
  User().Jewel = price;
  Get<Button>("Detail/Grind/Speed")->Click();
  RunSeconds(0.5f);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::GemNotEnough));
  EXPECT_TRUE(Controller_Grind::Instance()->IsGrindCityReady("NewYork"));
  EXPECT_EQ(User().Jewel.Value(), 0);
}

TEST_F(GrindOfferTest, AChallengeReadiedWhileTheListIsHiddenShowsReadyOnItsReturn) {
  OpenGameScene(CoolingStoveProfile());
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(RegionId("NewYork", 2));
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(challenge);
  RunSeconds(1);
  const Ref<Transform> stove = Get<Transform>("Detail/Grind");
  ASSERT_TRUE(stove->IsActiveSelf());
  // The list is switched off by itself while the popup stays open. Its panel must not answer the
  // change while hidden, but must catch up when it is switched on again.
  SceneObject& list = popup->Levels()->GetObject();
  list.SetActive(false);
  // The truck's section, which shows while the list is away, keeps its booster choice in the same place.
  popup->Regional()->RefreshBooster(BoosterName::EcoFood);
  // Readies the challenge with the list hidden. The list and the truck's section share one booster
  // list in the region controller, so a refresh from the hidden list would wipe the choice just
  // made.
  Controller_Grind::Instance()->UnlockByAd("NewYork");
  EXPECT_EQ(popup->Regional()->boosters, std::vector{BoosterName::EcoFood}) << "the hidden list leaves it alone";
  list.SetActive(true);
  RunFrames(2);
  EXPECT_FALSE(stove->IsActiveSelf()) << "the wait is over";
}

TEST_F(GrindOfferTest, ACoolingChallengesInfoButtonSaysWhyItCannotBePlayedNow) {
  OpenGameScene(CoolingStoveProfile());
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(RegionId("NewYork", 2));
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(challenge);
  RunSeconds(1);
  ASSERT_TRUE(Get<Transform>("Detail/Grind")->IsActiveSelf());
  // For upright rectangles, having two opposite corners of the button inside the card is enough to
  // have all of it inside.
  const Rect card = AreaOf("Detail/Grind");
  const Rect why = AreaOf("Detail/Grind/Why");
  EXPECT_TRUE(card.Contains(why.Min()) && card.Contains(why.Max())) << "within the offer's card";
  // Taps a point instead of calling the button's click, so the button must also be reachable on
  // screen and not covered by something else.
  Tap(why.Center());
  RunSeconds(0.5f);
  // Joins all texts the notice view shows. Comparing the whole string means one toast, with
  // nothing else beside it.
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted, AppUtils::TermFormat("region_challenge_tips1"));
  EXPECT_EQ(popup->Levels()->Selected(), challenge) << "the tip changes nothing";
}

TEST_F(GrindOfferTest, AReadyChallengesGoalsShowTheClockItRunsAgainst) {
  OpenGameScene(CoolingStoveProfile());
  // Readied before the popup opens, so the panel is drawn for a ready challenge from the start.
  // The second of frames also gives the shared sprites time to load, which the assertion below
  // checks.
  Controller_Grind::Instance()->UnlockByAd("NewYork");
  RunSeconds(1);
  const Sprite clock = Controller_Sprite_Setup::Instance()->GetSprite_Shared(Sprite_SharedType::Timer);
  ASSERT_TRUE(clock) << "the shared pictures have come";
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(RegionId("NewYork", 2));
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(challenge);
  RunSeconds(1);
  ASSERT_EQ(popup->Levels()->Selected(), challenge);
  const Ref<Transform> row = Get<Transform>("Detail/Content/Goals/Row");
  std::vector<Ref<PropItem>> shown;
  for (int i = 0; i < row->ChildCount(); ++i) {
    if (row->GetChild(i)->IsActiveSelf()) shown.push_back(row->GetChild(i)->GetComponent<PropItem>());
  }
  // A goal slot for the challenge's step would be a promise the panel cannot keep yet, so the
  // timer's slot is the only one switched on. Its picture is then compared by name with the shared
  // clock.
  ASSERT_EQ(shown.size(), 1u) << "its step, and so its goal, is drawn only as it starts";
  EXPECT_EQ(shown[0]->Portrait()->GetSprite().Name(), clock.Name());
}

TEST_F(GrindOfferTest, WithoutLivesOnlyALevelThatCostsNoneIsEntered) {
  OpenGameScene(CoolingStoveProfile());
  Controller_Grind::Instance()->UnlockByAd("NewYork");
  for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  RunSeconds(1);
  const Ref<RegionalController> region = popup->Regional();
  // This comes before the challenge on purpose: once a level is loading, the check that nothing is
  // loading could no longer hold. Level (NewYork,2,20) is already won, so it is the missing life
  // that keeps it shut.
  region->EnterLevel(LevelId("NewYork", 2, 20));
  RunFrames(2);
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive()) << "a town's level costs a life";

  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(RegionId("NewYork", 2));
  // Calls the region controller directly. The Play button of the list is stricter and asks for
  // lives even for the challenge, which a test further down checks.
  region->EnterLevel(challenge);
  RunFrames(2);
  EXPECT_TRUE(Controller_Loading::Instance()->IsActive()) << "the challenge costs none";
}

/// The first region of the first town won through, its last level the one finished last, which opened the second.
constexpr const char* RegionOpenedProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
    R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
    R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"1\")"
    R"( level=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" unlocked_max_level=\"9\")"
    R"( finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"9\" finish_sublevel=\"2\">)"
    R"(<city name=\"NewYork\"><region index=\"0\")"
    R"( progress=\"0,100,3|1,100,3|2,100,3|3,100,3|4,100,3|5,100,3|6,100,3|7,100,3|8,100,3|9,100,3|\"/>)"
    R"(</city></progress></root>"})";

// The tests here open profiles in which the last level has just opened something or won a key. The
// popup plays that event on a jump and remembers the level it played it for, so a second jump
// plays nothing.
class RegionOpenedTest : public LobbyTest {
 protected:
  /// Back in the lobby after the level that finished a region: whether its reward shows there.
  bool ReturnShowsTheRegionsReward(const std::string& profile) {
    OpenGameScene(profile);
    Starter_Loading::AfterSceneType() = SceneTypes::GameScene;
    // Stops at the first frame on which the reward shows, and gives up after 600. A false result
    // therefore means the whole wait went by without the reward, which makes the negative test the
    // slow one.
    for (int frame = 0; frame < 600 && !UIViewController::CheckView(ViewDB::CookReward); ++frame) RunFrames(1);
    return static_cast<bool>(UIViewController::CheckView(ViewDB::CookReward));
  }
};

TEST_F(RegionOpenedTest, TheOpenedRegionsTabShowsItsNumberAgainOnlyOnceItsAnimationHasPlayedAndOnlyOnce) {
  OpenGameScene(RegionOpenedProfile);
  ASSERT_TRUE(RegionalController::IsUnlockNewRegion());
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 1, 0));
  const Ref<Transform> opening = Get<Transform>("RegionTabs/Tab2/Opening");
  const Ref<Transform> number = Get<Transform>("RegionTabs/Tab2/Label");
  // At 0.3 s the opening animation covers the tab and its number is hidden; by 1.3 s they have
  // changed places. Showing the number too early would draw it over the animation.
  RunSeconds(0.3f);
  EXPECT_TRUE(opening->IsActiveSelf());
  EXPECT_FALSE(number->IsActiveSelf());
  RunSeconds(1);
  EXPECT_FALSE(opening->IsActiveSelf());
  EXPECT_TRUE(number->IsActiveSelf());

  // The same jump again, with no new level finished in between, must leave the number alone.
  popup->Jump(LevelId("NewYork", 1, 0));
  RunSeconds(0.3f);
  EXPECT_FALSE(opening->IsActiveSelf()) << "it plays once for the level finished";
}

TEST_F(RegionOpenedTest, AFinishedRegionsRewardIsGrantedAndShownOnTheWayBackToTheLobby) {
  ASSERT_TRUE(ReturnShowsTheRegionsReward(RegionOpenedProfile));
  EXPECT_TRUE(Controller_Progress::Instance()->IsRewardedForRegion(RegionId("NewYork", 0)));
}

TEST_F(RegionOpenedTest, ARegionRewardedAlreadyShowsNothingOnTheWayBack) {
  // Adds a reward entry for region 0 just before the progress closes. In the raw literal the
  // bracket after the region is followed by a backslash and not directly by a quote, so it does
  // not end the literal.
  const std::string rewarded = Strings::Replace(RegionOpenedProfile, "</city></progress>",
                                                R"(</city><reward name=\"(NewYork,0)\" value=\"true\"/></progress>)");
  // Makes sure the replacement found its place. If the profile's ending changed, the text would
  // stay as it was and the test would run with an unrewarded region.
  ASSERT_NE(rewarded, RegionOpenedProfile);
  EXPECT_FALSE(ReturnShowsTheRegionsReward(rewarded));
}

// A fresh install has played the unlock and the key for no level; the level it plays them for is in the preferences
// file before the popup goes on, so the next launch reads it back as it was.
TEST_F(RegionOpenedTest, AFreshInstallKnowsNoAnimatedLevelAndTheOnePlayedForOutlivesARestart) {
  EXPECT_EQ(Constants::RegionUnlock(), "");
  EXPECT_EQ(Constants::RegionGetTicket(), "");
  OpenGameScene(RegionOpenedProfile);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 1, 0));
  // Long enough for the opening animation to have ended, so the level it played for must be stored
  // by now.
  RunSeconds(1.5f);
  const std::string finished = LevelId("NewYork", 0, 9).ToString();
  EXPECT_EQ(Constants::RegionUnlock(), finished);
  // A second store opened on the same file reads what was written to disk, not what the running
  // store holds in memory. That is as close to a new launch as the test can come.
  const KeyValueStore relaunched(DataFolder::PathOf("preferences.db"));
  EXPECT_EQ(relaunched.GetString("Constants_RegionUnlock"), finished);
  // Set directly, since here only the storing is tested. That a real key flight stores its level
  // is checked in the test of the flight.
  Constants::SetRegionGetTicket(finished);
  EXPECT_EQ(KeyValueStore(DataFolder::PathOf("preferences.db")).GetString("Constants_RegionGetTicket"), finished);
}

/// The first town's first four levels won on their first tier, the fourth just now, which gave its key.
constexpr const char* KeyWonProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
    R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
    R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"0\" level=\"4\")"
    R"( finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"3\" finish_sublevel=\"0\">)"
    R"(<city name=\"NewYork\"><region index=\"0\" progress=\"0,100,1|1,100,1|2,100,1|3,100,1|\"/>)"
    R"(</city></progress></root>"})";

// The key leaves the entry of the level that won it for the first locked region's tab; it flies for that level once,
// and the level it flew for is kept.
TEST_F(RegionOpenedTest, TheKeyJustWonFliesFromItsLevelToTheFirstLockedRegionOnce) {
  OpenGameScene(KeyWonProfile);
  ASSERT_TRUE(RegionalController::IsGetNewTicket());
  const LevelId won("NewYork", 0, 3);
  // Jumps to the open level after the one won, then notes the key's position on each of 240 frames
  // in which it is visible. An empty path means it never flew. The popup is a parameter because
  // the test shows it twice.
  const auto flight = [](const Ref<RegionalPopup>& popup) {
    popup->Jump(LevelId("NewYork", 0, 4));
    std::vector<Vector3> path;
    for (int frame = 0; frame < 240; ++frame) {
      RunFrames(1);
      // The image may not exist at all before a flight, so the null check comes first.
      const Ref<Transform> key = popup->GetTransform().Find("LevelTicketImage");
      if (key && key->IsActiveSelf()) path.push_back(key->Position());
    }
    return path;
  };
  auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  const std::vector<Vector3> path = flight(popup);
  ASSERT_FALSE(path.empty());
  Ref<Transform> entry;
  for (const auto& item : popup->Levels()->ThumbItems()) {
    if (item->levelId == won) entry = &item->GetTransform();
  }
  ASSERT_TRUE(entry);
  // Near enough: the popup still settles as the key sets off, and the last frame before it lands is on its way.
  const Vector3 lock = Get<Transform>("RegionTabs/Tab2")->Position();
  // Level and tab must lie well apart. With more than 300 between them, the two tolerances of 40
  // cannot overlap, so a key that stayed in one place would fail one of the two checks.
  ASSERT_GT((lock - entry->Position()).Length(), 300);
  EXPECT_LT((path.front() - entry->Position()).Length(), 40) << "from the level won";
  EXPECT_LT((path.back() - lock).Length(), 40) << "to the locked region";
  EXPECT_EQ(Constants::RegionGetTicket(), won.ToString());

  popup->HideForce();
  RunSeconds(1);
  // Shown again from the start with the same progress. What keeps the key from flying now is the
  // stored level, not something the first popup remembered.
  popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  EXPECT_TRUE(flight(popup).empty()) << "once for the level";
}

/// The first town won through, its last level the one finished last, which opened the second town.
std::string TownOpenedProfile() {
  // The last won level is (NewYork,3,16), which agrees with 17 won levels in the fourth region.
  // The reward entries mark the town's four regions as paid already, so no region reward is due
  // when the scene opens.
  return CookSaveProfile(Format(
      R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
      R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial>)"
      R"(<progress city=\"Prague\" region=\"0\" level=\"0\" unlocked_max_city=\"NewYork\" unlocked_max_region=\"3\")"
      R"( unlocked_max_level=\"16\" finish_city=\"NewYork\" finish_region=\"3\" finish_level=\"16\" finish_sublevel=\"2\">)"
      R"(<city name=\"NewYork\"><region index=\"0\" progress=\"{0}\"/><region index=\"1\" progress=\"{1}\"/>)"
      R"(<region index=\"2\" progress=\"{2}\"/><region index=\"3\" progress=\"{3}\"/></city>)"
      R"(<reward name=\"(NewYork,0)\" value=\"true\"/><reward name=\"(NewYork,1)\" value=\"true\"/>)"
      R"(<reward name=\"(NewYork,2)\" value=\"true\"/><reward name=\"(NewYork,3)\" value=\"true\"/></progress>)",
      WonLevels(10), WonLevels(21), WonLevels(40), WonLevels(17)));
}

// The town that the last level opened plays its row's opening on the popup's first jump, and never again for that
// level.
TEST_F(RegionOpenedTest, TheTownJustOpenedPlaysItsRowsOpeningOnce) {
  OpenGameScene(TownOpenedProfile());
  ASSERT_TRUE(RegionalController::IsUnlockNewCity());
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("Prague"));
  Ref<CityItem> prague;
  for (const Ref<CityItem>& row : popup->GetComponentsInChildren<CityItem>()) {
    if (row->CityName == "Prague") prague = row;
  }
  ASSERT_TRUE(prague);
  // The row's animator serves as the sign of the opening: it is enabled while the animation plays
  // and disabled afterwards.
  const Ref<Animator> opening = prague->GetComponent<Animator>();
  popup->Jump(LevelId("Prague", 0, 0));
  RunSeconds(0.3f);
  EXPECT_TRUE(opening->IsEnabled());
  RunSeconds(1.5f);
  EXPECT_FALSE(opening->IsEnabled());
  EXPECT_FALSE(prague->GetTransform().Find("Lock")->IsActiveSelf());
  // The same stored value serves a region's opening and a town's. It holds the level that was
  // finished, in NewYork, not the first level of the town that it opened.
  EXPECT_EQ(Constants::RegionUnlock(), LevelId("NewYork", 3, 16).ToString());

  popup->Jump(LevelId("Prague", 0, 0));
  RunSeconds(0.3f);
  EXPECT_FALSE(opening->IsEnabled()) << "it plays once for the level finished";
}

/// The first town's first eight levels won: the ninth, open, has a goal and a timer, and no limit between them.
constexpr const char* NinthLevelProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
    R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
    R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"0\" level=\"8\")"
    R"( finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"7\" finish_sublevel=\"2\">)"
    R"(<city name=\"NewYork\"><region index=\"0\")"
    R"( progress=\"0,100,3|1,100,3|2,100,3|3,100,3|4,100,3|5,100,3|6,100,3|7,100,3|\"/>)"
    R"(</city></progress></root>"})";

class LevelGoalsTest : public LobbyTest {};

TEST_F(LevelGoalsTest, TheSlotOfAMissingLimitIsNotShownOnTheFirstOpening) {
  OpenGameScene(NinthLevelProfile);
  // Levels count from zero, so the ninth has index 8. The two assertions that follow secure what
  // the test needs: a level with a timer but without limits.
  const LevelId ninth("NewYork", 0, 8);
  ASSERT_TRUE(Controller_City::Instance()->GetSubLevelLimits({ninth, 0}).empty());
  ASSERT_TRUE(Controller_City::Instance()->IsSubLevelHasTimer({ninth, 0}));
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(ninth);
  RunSeconds(1);
  ASSERT_EQ(popup->Levels()->Selected(), ninth);
  const Ref<Transform> row = Get<Transform>("Detail/Content/Goals/Row");
  // Counts slots that are switched on. Three would mean the limit's slot was left on between the
  // target and the timer although it has nothing to show.
  int shown = 0;
  for (int i = 0; i < row->ChildCount(); ++i) shown += row->GetChild(i)->IsActiveSelf() ? 1 : 0;
  EXPECT_EQ(shown, 2) << "its goal and its timer";
}

}  // namespace

namespace {

/// The first town's first three levels won with one, two and three tiers; the fourth is open.
constexpr const char* TiersProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
    R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
    R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"0\" level=\"9\")"
    R"( finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"8\" finish_sublevel=\"2\">)"
    R"(<city name=\"NewYork\"><region index=\"0\")"
    R"( progress=\"0,100,1|1,100,2|2,100,3|3,100,3|4,100,3|5,100,3|6,100,3|7,100,3|8,100,3|\"/>)"
    R"(</city></progress></root>"})";

// The tests here open TiersProfile, in which levels 0 to 8 are won and level 9, the last of the
// region, is open. Level 0 has one tier, level 1 has two, and the others have three.
class LevelTiersTest : public LobbyTest {};

// The panel's stars count the tiers won; the list scrolls an entry clear of its top edge, never past its end, at a
// steady speed.
TEST_F(LevelTiersTest, ThePanelCountsTheTiersWonAndTheListScrollsToTheChosenEntry) {
  OpenGameScene(TiersProfile);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  const Ref<Transform> content = Get<Transform>("Grid/Scroll/Content");
  // One sign per star in order, "*" for lit and "." for dark, so two tiers won read "**.".
  const auto panelStars = [] {
    std::string stars;
    for (const auto& star : Get<Transform>("Detail/Stars")->Children()) stars += star->IsActiveSelf() ? "*" : ".";
    return stars;
  };
  // The bar starts at the first star and ends at the third, so it shows the tiers won less one,
  // divided by two: one tier gives 0, two give 0.5 and three give 1.
  const struct {
    int Level;
    const char* Stars;
    float Bar;
  } tiers[] = {{0, "*..", 0}, {1, "**.", 0.5f}, {2, "***", 1}};
  for (const auto& [level, stars, bar] : tiers) {
    popup->Jump(LevelId("NewYork", 0, level));
    RunSeconds(1);
    EXPECT_EQ(panelStars(), stars) << level;
    EXPECT_FLOAT_EQ(Get<Slider>("Detail/Tiers")->Value(), bar) << "each star ends the stretch it crowns, " << level;
    EXPECT_FALSE(Get<Transform>("Detail/LobbyStar")->IsActiveSelf()) << "its first tier is won already, " << level;
    EXPECT_EQ(content->AnchoredPosition().y, 0) << "the first row stands within the margin of the top edge";
  }
  // How far the list can scroll: the height of its content less that of its window. The timed
  // checks below are worked out from this number, so a change to the layout stops the test here
  // first.
  ASSERT_EQ(content->Size().y - Get<Transform>("Grid/Scroll")->Size().y, 156);

  popup->Jump(LevelId("NewYork", 0, 9));
  // 156 units at a thousand a second: under way after a tenth of a second, there after a fifth.
  RunSeconds(0.1f);
  // After 0.1 s about 100 of the 156 units should be done. The wide bounds allow for a frame more
  // or less but still catch a list that jumps at once or has not set off.
  EXPECT_GT(content->AnchoredPosition().y, 20);
  EXPECT_LT(content->AnchoredPosition().y, 150);
  RunSeconds(0.1f);
  // At that speed the way takes 0.156 s, so it is finished by 0.2 s. The exact value shows that
  // the scroll stops at the end of the content and does not overshoot.
  EXPECT_EQ(content->AnchoredPosition().y, 156) << "the last row is shown, and no further";
  EXPECT_TRUE(popup->Levels()->JumpCompleted().Value());
  EXPECT_EQ(panelStars(), "...");
  EXPECT_TRUE(Get<Transform>("Detail/LobbyStar")->IsActiveSelf()) << "winning its first tier adds a lobby star";
}

}  // namespace

namespace {

/// The words the toasts on show say, joined.
std::string Toasted() {
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  return toasted;
}

/// "*" for each shown child of `parent`, "." for each hidden one.
std::string Marks(const Ref<Transform>& parent) {
  std::string marks;
  for (const auto& child : parent->Children()) marks += child->IsActiveSelf() ? "*" : ".";
  return marks;
}

// Hidden entries are passed over, so the result is an entry that is really on show. Callers assert
// that it is not null before they use it.
Ref<RegionalLevelThumbItem> EntryOf(const RegionalPopup& popup, const LevelId& level) {
  for (const auto& item : popup.Levels()->ThumbItems()) {
    if (item->IsActiveSelf() && item->levelId == level) return item;
  }
  return nullptr;
}

/// The sprites of an entry's three background pieces.
std::string Look(const RegionalLevelThumbItem& entry) {
  // Joined in the order card, plate, strip with a space after each, the last one included, so
  // expected strings must end with a space too.
  std::string pieces;
  for (const char* piece : {"Card", "Plate", "Strip"}) {
    pieces += entry.GetTransform().Find(piece)->GetComponent<Image>()->GetSprite().Name() + " ";
  }
  return pieces;
}

// Returns null if no visible slot carries the booster's name. Children without a PropItem are
// skipped.
Ref<PropItem> BoosterSlot(const Ref<Transform>& row, BoosterName booster) {
  for (const auto& child : row->Children()) {
    const Ref<PropItem> item = child->GetComponent<PropItem>();
    if (item && child->IsActiveSelf() && item->Label() == EnumName(booster)) return item;
  }
  return nullptr;
}

// Each entry shows the tiers won, where the level's key lies, and whether it can be played again; an open level whose
// key is still to win shows so.
TEST_F(LevelTiersTest, EachEntryShowsItsTiersItsKeyAndWhetherItCanBePlayedAgain) {
  OpenGameScene(TiersProfile);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 0, 9));
  RunSeconds(1);
  // The rows are chosen to tell the marks apart. Level 6 has its key under the second tier, unlike
  // the others. Levels 2 and 7 have the same stars and keys, yet only 7 can be played again, so
  // that tag does not follow from the tiers. Level 9 is the one whose key is still to win.
  const struct {
    int Level;
    const char* Stars;
    const char* Keys;
    bool Replay, OpenKey;
  } rows[] = {{0, "*..", "*..", false, false}, {1, "**.", "*..", false, false}, {2, "***", "*..", false, false},
              {6, "***", ".*.", false, false}, {7, "***", "*..", true, false},  {9, "...", "*..", false, true}};
  for (const auto& row : rows) {
    const Ref<RegionalLevelThumbItem> entry = EntryOf(*popup, LevelId("NewYork", 0, row.Level));
    ASSERT_TRUE(entry) << row.Level;
    const Ref<Transform> item = &entry->GetTransform();
    EXPECT_EQ(Marks(item->Find("Strip/Stars")), row.Stars) << row.Level;
    EXPECT_EQ(Marks(item->Find("Strip/Keys")), row.Keys) << row.Level;
    EXPECT_EQ(item->Find("Tags/Replay")->IsActiveSelf(), row.Replay) << row.Level;
    EXPECT_EQ(item->Find("Tags/Key")->IsActiveSelf(), row.OpenKey) << row.Level;
    EXPECT_FALSE(item->Find("Tags/Hard")->IsActiveSelf()) << row.Level;
  }
}

// The card's colours tell the chosen entry, the challenge and the streak's level apart; the name's colour follows the
// choice, and the lock leaves the look alone.
TEST_F(LevelTiersTest, AnEntrysLookFollowsItsKindAndWhetherItIsChosen) {
  OpenGameScene(TiersProfile);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 0, 9));
  RunSeconds(1);
  // Taken from the level's number on the plate, the one text whose colour changes with the choice.
  const auto nameColor = [](const RegionalLevelThumbItem& entry) {
    return entry.GetTransform().Find("Plate/Number")->GetComponent<Text>()->GetColor();
  };
  const Ref<RegionalLevelThumbItem> chosen = EntryOf(*popup, LevelId("NewYork", 0, 9));
  const Ref<RegionalLevelThumbItem> other = EntryOf(*popup, LevelId("NewYork", 0, 0));
  ASSERT_TRUE(chosen->IsSelected);
  EXPECT_EQ(Look(*chosen),
            "lobby_ui/Ui_Select_level_normal_yellow_01 lobby_ui/Ui_Select_level_normal_yellow "
            "lobby_ui/Ui_Select_level_normal_yellow_02 ");
  EXPECT_EQ(Look(*other),
            "lobby_ui/Ui_Select_level_normal_01 lobby_ui/Ui_Select_level_normal_02 lobby_ui/Ui_Select_level_normal ");
  EXPECT_EQ(nameColor(*chosen), *Color::TryParseHex("#a5582e"));
  EXPECT_EQ(nameColor(*other), *Color::TryParseHex("#a26746"));

  // The fourth region's challenge, locked.
  popup->Levels()->Init(Controller_City::Instance()->GetCityByName("NewYork"), 4, {}).Forget();
  RunFrames(2);
  // Found by its kind and not by its place. The assertion also demands that it is locked, since
  // the point is that a locked challenge has the same purple look as its kind.
  Ref<RegionalLevelThumbItem> challenge;
  for (const auto& item : popup->Levels()->ThumbItems()) {
    if (item->IsActiveSelf() && item->levelId.IsGrindLevel()) challenge = item;
  }
  ASSERT_TRUE(challenge && challenge->IsLocked);
  EXPECT_EQ(Look(*challenge),
            "lobby_ui/Ui_Select_level_normal_purple_01 lobby_ui/Ui_Select_level_normal_purple_02 "
            "lobby_ui/Ui_Select_level_normal_purple ");
  // Selects the entry directly. A tap would not do, as a locked entry refuses to be chosen, and
  // here only the look of a chosen challenge matters.
  challenge->Select(true);
  EXPECT_EQ(Look(*challenge),
            "lobby_ui/Ui_Select_level_purple_01 lobby_ui/Ui_Select_level_purple_02 lobby_ui/Ui_Select_level_purple ");
  EXPECT_EQ(nameColor(*challenge), *Color::TryParseHex("#a5582e"));
}

// The serve streak's level is blue while the streak runs, chosen or not, and its name keeps its colour.
TEST_F(LevelTiersTest, TheServeStreaksLevelIsBlue) {
  // The literal uses its own delimiter, xml, because the text contains a closing bracket directly
  // followed by a quote, which would end a plain raw literal in the middle.
  AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
    <event name="Streak" start="2027-01-03 10-00" duration="72"><steps><step level_count="3"><reward gold="40"/></step>
    </steps></event></events></root>)xml");
  // Puts the marathon entry in front of the progress. The closing tag begins with "</" and does
  // not match the search text, so the entry is added once. Both the config and the save are in
  // place before the scene opens.
  OpenGameScene(Strings::Replace(TiersProfile, "<progress", R"(<marathon ever_appeared=\"true\"/><progress)"));
  RunFrames(2);
  const Controller_Marathon& streak = *Controller_Marathon::Instance();
  ASSERT_TRUE(streak.IsEventIsNotInFinalState());
  // The streak decides which level is its own, so town and region are taken from it and not
  // written down here. The region index is raised by one below because Init counts regions from
  // one.
  const LevelId target = streak.CurLevelId();
  const CityInfo* city = Controller_City::Instance()->GetCityByName(target.RegionId().CityName());
  ASSERT_TRUE(city);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, city->Name);
  RunSeconds(1);
  popup->Levels()->Init(city, target.RegionId().RegionIndex() + 1, {}).Forget();
  RunFrames(2);
  const Ref<RegionalLevelThumbItem> entry = EntryOf(*popup, target);
  ASSERT_TRUE(entry) << target.ToString();
  // Read before any selection, then compared after both calls, so the name must keep this colour
  // whether the entry is chosen or not. For ordinary levels and the challenge the colour follows
  // the choice.
  const Color before = entry->GetTransform().Find("Plate/Number")->GetComponent<Text>()->GetColor();
  for (const auto& [selected, pieces] :
       {std::pair{false,
                  "lobby_ui/Ui_Select_level_normal_blue_01 lobby_ui/Ui_Select_level_normal_blue_02 "
                  "lobby_ui/Ui_Select_level_normal_blue "},
        std::pair{
            true,
            "lobby_ui/Ui_Select_level_blue_01 lobby_ui/Ui_Select_level_blue_02 lobby_ui/Ui_Select_level_blue "}}) {
    entry->Select(selected);
    EXPECT_EQ(Look(*entry), pieces) << selected;
    EXPECT_EQ(entry->GetTransform().Find("Plate/Number")->GetComponent<Text>()->GetColor(), before) << selected;
  }
}

TEST_F(RegionalLevelTest, ATapOnALockedEntrySaysSoAndKeepsTheChoice) {
  const Ref<RegionalLevelThumbItem> locked = _popup->Levels()->ThumbItems()[3];
  ASSERT_TRUE(locked->IsLocked);
  // Goes through the entry's own button, so the whole path from tap to toast is tested and not
  // just the handler of the list.
  locked->GetComponent<Button>()->Click();
  RunSeconds(0.5f);
  EXPECT_EQ(Toasted(), AppUtils::TermFormat("Unlock_levels"));
  EXPECT_EQ(_popup->Levels()->Selected(), LevelId("NewYork", 0, 0));
  EXPECT_TRUE(_popup->Levels()->ThumbItems()[0]->IsSelected);
  EXPECT_FALSE(locked->IsSelected);
}

// The panel names the level by its number through the city; the lobby star shows for a normal level's first tier.
TEST_F(RegionalLevelTest, ThePanelsTitleAndButtonsOpenWhatTheySay) {
  EXPECT_EQ(Get<Text>("Detail/Title")->GetText(), AppUtils::TermFormat("region_level", "1"));
  EXPECT_FALSE(Get<Transform>("Detail/Marks/Challenge")->IsActiveSelf());
  ASSERT_TRUE(Get<Transform>("Detail/LobbyStar")->IsActiveSelf());
  Get<Button>("Detail/LobbyStar")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::StarDesc));
  // Hidden, with time to close, before the next button is clicked, so the two descriptions are not
  // on screen together.
  UIViewController::GetView<BasePopup>(ViewDB::StarDesc, false)->Hide(true);
  RunSeconds(1);
  Get<Button>("Detail/Content/Boosters/Info")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BoosterDesc));
}

TEST_F(RegionalLevelTest, TheSeventhLevelsEntryAwaitsTheKeyLesson) {
  // Index 6 is the seventh level, the one whose key lies under the second tier and not the first.
  const Ref<SceneObject> entry = _popup->Levels()->TutorialForTicket();
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->GetComponent<RegionalLevelThumbItem>()->levelId, LevelId("NewYork", 0, 6));
}

// A booster in stock is taken along by a tap and left by the next; the count follows the stock. An endless one is in
// the choice from the start with its time and no count. Choosing a level starts the choice afresh.
TEST_F(RegionalLevelTest, ABoosterInStockIsTakenAndLeftByTapsAndAnEndlessOneIsTakenFromTheStart) {
  // Counts how often a booster is in the choice, so 0 and 1 are the valid results and a double
  // entry would be noticed.
  const auto chosen = [&](BoosterName booster) { return std::ranges::count(_popup->Regional()->boosters, booster); };
  const Ref<PropItem> eco = BoosterSlot(Get<Transform>("Detail/Content/Boosters/Row"), BoosterName::EcoFood);
  ASSERT_TRUE(eco);
  EXPECT_TRUE(eco->GetTransform().Find("Tags/None")->IsActiveSelf()) << "none in stock";
  // The stock changes while the list is on show. The slot must follow by itself: the count turns
  // to 2 and the mark for an empty stock goes away.
  Controller_Boosters::Instance()->AddBooster(BoosterName::EcoFood, 2);
  RunFrames();
  EXPECT_EQ(eco->CountText()->GetText(), "2");
  EXPECT_FALSE(eco->GetTransform().Find("Tags/None")->IsActiveSelf());

  _popup->Levels()->OnClick_BoosterItem("EcoFood");
  EXPECT_EQ(chosen(BoosterName::EcoFood), 1);
  EXPECT_TRUE(eco->IsSelected());
  _popup->Levels()->OnClick_BoosterItem("EcoFood");
  EXPECT_EQ(chosen(BoosterName::EcoFood), 0) << "every tap counts, also one with the same booster";
  EXPECT_FALSE(eco->IsSelected());
  // Chosen a third time on purpose, so that EcoFood is in the choice when the level is jumped to
  // again and its removal there can be seen.
  _popup->Levels()->OnClick_BoosterItem("EcoFood");
  ASSERT_EQ(chosen(BoosterName::EcoFood), 1);

  // Thirty minutes of endless use for another booster. After the jump the choice holds Waiter
  // alone: EcoFood was dropped although two are in stock, and Waiter was put in without a tap.
  Controller_Boosters::Instance()->AddBooster("Inf_Waiter", 30, 0);
  _popup->Jump(LevelId("NewYork", 0, 0));
  RunSeconds(1);
  EXPECT_EQ(_popup->Regional()->boosters, std::vector{BoosterName::Waiter}) << "the choice starts afresh";
  const Ref<PropItem> waiter = BoosterSlot(Get<Transform>("Detail/Content/Boosters/Row"), BoosterName::Waiter);
  ASSERT_TRUE(waiter);
  EXPECT_TRUE(waiter->GetTransform().Find("Tags/Endless")->IsActiveSelf());
  EXPECT_FALSE(waiter->GetTransform().Find("Tags/None")->IsActiveSelf());
  // Asked of the hierarchy and not of the text itself, since the count may be hidden by switching
  // off the part that holds it.
  EXPECT_FALSE(waiter->CountText()->IsActiveInHierarchy());
  const Ref<Text> time = waiter->GetTransform().Find("NameArea/Name")->GetComponent<Text>();
  ASSERT_TRUE(time->IsActiveInHierarchy());
  const std::string first = time->GetText();
  // The slot must show exactly the text the booster controller gives for the time left, so both
  // have to use the same format.
  EXPECT_EQ(first, Controller_Boosters::Instance()->GetBoosterEndlessTimer(BoosterName::Waiter).PrettyToMin());
  _popup->Levels()->OnClick_BoosterItem("Waiter");
  EXPECT_EQ(chosen(BoosterName::Waiter), 1) << "a tap leaves an endless booster chosen";
  // Two whole minutes, because the text is in minutes and a shorter step might leave it unchanged.
  // Both clocks move together, as a timer may follow either one.
  Clock::Advance(TimeSpan::FromMinutes(2));
  FrameTime::SkipRealTime(2 * 60);
  RunFrames(3);
  EXPECT_NE(time->GetText(), first) << "its time counts down";
  EXPECT_EQ(time->GetText(),
            Controller_Boosters::Instance()->GetBoosterEndlessTimer(BoosterName::Waiter).PrettyToMin());
}

// Play starts the level chosen, here one played through before, not the region's latest.
TEST_F(LevelTiersTest, PlayStartsTheChosenLevelAndClosesThePopup) {
  OpenGameScene(TiersProfile);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  // Level 7 is won and level 9 is the open one, so starting the region's latest level by mistake
  // would give a different id at the end.
  popup->Jump(LevelId("NewYork", 0, 7));
  RunSeconds(1);
  Get<Button>("Detail/Play")->Click();
  // Checked before any frame has run: the popup has to close in the click itself and not after the
  // loading.
  EXPECT_FALSE(popup->IsShown());
  // Waits up to ten seconds in steps of a tenth and leaves as soon as the level is active. The
  // assertion after it tells a slow load from a wrong level.
  for (int i = 0; i < 100 && !Controller_Level::Instance()->IsLevelActive(); ++i) RunSeconds(0.1f);
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  EXPECT_EQ(Controller_Level::Instance()->CurLevelId(), LevelId("NewYork", 0, 7));
}

TEST_F(RegionalLevelTest, EveryBoosterHasTheKeyOfItsOwnLesson) {
  using enum TutorialTargetType;
  // Cakes has no lesson and must give None. The other keys often name something else than their
  // booster, such as give_sugar for Freeze, so each pair is written out.
  for (const auto& [booster, key] :
       {std::pair<BoosterName, TutorialTargetType>{BoosterName::EcoFood, select_sellDouble},
        std::pair{BoosterName::Freeze, give_sugar}, std::pair{BoosterName::NotOvercook, select_protect},
        std::pair{BoosterName::ChefHelping, select_quickly}, std::pair{BoosterName::Waiter, select_waiter},
        std::pair{BoosterName::SuperCombo, select_freeze}, std::pair{BoosterName::Cakes, None}}) {
    EXPECT_EQ(RegionalLevel::GetTutorialSelectKey(booster), key) << EnumName(booster);
  }
}

// The challenge's panel: its own title and mark, no lobby star, its offer's price and time from the timer's notices,
// and without lives Play asks for them though the challenge costs none.
TEST_F(GrindOfferTest, TheChallengesPanelNamesItAndAsksForLivesLikeAnyLevel) {
  OpenGameScene(CoolingStoveProfile());
  const LevelId challenge = Controller_Grind::Instance()->GetLevelId(RegionId("NewYork", 2));
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(challenge);
  RunSeconds(1);
  ASSERT_EQ(popup->Levels()->Selected(), challenge);
  EXPECT_EQ(Get<Text>("Detail/Title")->GetText(), AppUtils::TermFormat("region_challenge_title"));
  EXPECT_TRUE(Get<Transform>("Detail/Marks/Challenge")->IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Detail/LobbyStar")->IsActiveSelf());
  // Fired by hand with 3725 seconds, which is 1 h 2 min 5 s. No frames run before the checks, so
  // the panel must update within the call. The notice names Prague while the panel shows NewYork,
  // and the price still has to be NewYork's.
  EventManager::Fire(Grind_TimerChange{"Prague", false, TimeDelta::FromSec(3725)});
  EXPECT_EQ(Get<Text>("Detail/Grind/Speed/Label")->GetText(),
            ToText(Controller_Grind::Instance()->GetUnlockPrice("NewYork").Real));
  EXPECT_EQ(Get<Text>("Detail/Grind/Time")->GetText(), TimeDelta::FromSec(3725).Pretty())
      << "whatever the notice's town";

  // Dropped after the panel is already open, so Play must look at the lives when it is clicked and
  // not when the panel was drawn.
  for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  Get<Button>("Detail/Play")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::LivesLack));
  // Asking for lives must not start anything behind the panel: nothing loads and the popup stays
  // open.
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  EXPECT_TRUE(popup->IsShown());

  // Moves from the challenge to an ordinary level to show that the panel takes its challenge mark
  // and title back.
  popup->Jump(LevelId("NewYork", 2, 20));
  RunSeconds(1);
  EXPECT_FALSE(Get<Transform>("Detail/Marks/Challenge")->IsActiveSelf());
  // The number counts through the city: 10 levels in the first region, 21 in the second, then
  // index 20 in the third, so 10 + 21 + 20 + 1 = 52.
  EXPECT_EQ(Get<Text>("Detail/Title")->GetText(), AppUtils::TermFormat("region_level", "52"));
}

}  // namespace
