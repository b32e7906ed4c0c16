/*
 * Checks the views of the local events Lemon, CityMan and Fortress, from single widgets up to
 * whole stories played in the lobby. The small tests call static helpers or spawn a few objects
 * from inline markup and hand them rows directly; the larger ones open a lobby or game scene on a
 * profile written as JSON, show a popup and let simulated time run. Tests that need a story of
 * their own load edited tables before the lobby opens. What ties the steps together is the live
 * profile behind User(), above all its EventDataLocal record, which tests change under open views
 * to see them follow.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "analytics/analytics_controller.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "economy/invalidate.h"
#include "engine/audio/audio.h"
#include "engine/content/content_element.h"
#include "engine/content/content_files.h"
#include "engine/localization/localization.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/board_events.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/local_events/local_event_dialogue_controller.h"
#include "lobby/features/local_events/quest_local_event.h"
#include "lobby/features/local_events/views/event_dialogue_customer_profile_view.h"
#include "lobby/features/local_events/views/event_dialogue_item_views.h"
#include "lobby/features/local_events/views/event_dialogue_select_info_item_view.h"
#include "lobby/features/local_events/views/event_quest_card.h"
#include "lobby/features/local_events/views/event_quest_cell.h"
#include "lobby/features/local_events/views/event_remain_time_text.h"
#include "lobby/features/local_events/views/event_tutorial_popups.h"
#include "lobby/features/local_events/views/image_profile_event_view.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/quests/quest_progress.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/rewards/reward_views.h"
#include "support/board_test.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/base_popup.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

// Shows compares the two names, with the empty ones treated apart: an empty key is answered by
// Lemon but not by CityMan, and an empty target is not shown even on an empty key, where a bare
// comparison would find them equal.
TEST(TargetEventLookTest, ShowsOnlyItsOwnEventAndTheLemonTreeStandsInForNone) {
  struct Case {
    // The event the item is made for; `key` is the event of the card it sits on.
    const char* target;
    const char* key;
    bool shown;
  } cases[] = {
      {"Lemon", "", true},
      {"CityMan", "", false},
      {"Lemon", "Lemon", true},
      {"Lemon", "CityMan", false},
      {"CityMan", "CityMan", true},
      {"Fortress", "CityMan", false},
      {"", "", false},
      {"", "Lemon", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TargetEventCellItemView::Shows(c.target, c.key), c.shown) << c.target << " on a card of " << c.key;
  }
}

// AboutView hands out C strings, so EXPECT_STREQ compares their characters; EXPECT_EQ on two const
// char* would compare addresses.
TEST(TargetEventLookTest, EachEventHasItsExplanation) {
  EXPECT_STREQ(TargetEventCellItemView::AboutView("Lemon"), ViewDB::TutorialLemon);
  EXPECT_STREQ(TargetEventCellItemView::AboutView("CityMan"), ViewDB::TutorialEventCityManStart);
  EXPECT_STREQ(TargetEventCellItemView::AboutView("Fortress"), ViewDB::TutorialEventFortressStart);
  // A target without an explanation gives null rather than an empty name, so a caller has to test
  // the result before using it as a view.
  EXPECT_EQ(TargetEventCellItemView::AboutView(""), nullptr);
}

// Two units are shown, the second padded to two digits: 29 hours are 1 day and 5 hours, hence "1d
// 05h", and 184 minutes are 3 * 60 + 4, hence "3h 04m".
TEST(EventRemainTimeTextTest, DaysThenHoursThenMinutes) {
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromHours(29)), "1d 05h");
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromMinutes(184)), "3h 04m");
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromSeconds(45 * 60 + 7)), "45m 07s");
  // Exactly a day is not more than a day.
  EXPECT_EQ(EventRemainTimeText::Words(TimeSpan::FromDays(1)), "24h 00m");
}

// Calls the text helpers directly, without a lobby or a popup.
class EventStartTextsTest : public EngineTest {};

TEST_F(EventStartTextsTest, TheLevelComesFromTheOpeningTaskWithItsDigitsGrouped) {
  // 0 stands for "no level asked", both for a known task without one and for an id such as -1. The
  // popup relies on this to leave its badge out.
  EXPECT_EQ(EventStartTexts::NeedLevel(EventStartTexts::CityManQuest), 0);
  EXPECT_EQ(EventStartTexts::NeedLevel(-1), 0);
  EXPECT_EQ(EventStartTexts::LevelText(12), "12");
  EXPECT_EQ(EventStartTexts::LevelText(1200), "1,200");
}

using EventStartPopupTest = LobbyTest;

// The popups read the opening task's level when they show, into the badge and as the description's argument.
TEST_F(EventStartPopupTest, ShowsTheOpeningTasksLevelInTheBadgeAndTheDescription) {
  // ordered_json keeps the fields in the order they were read, so the table written back differs
  // from the source in the edited values alone; the plain json type would sort them.
  auto quests = nlohmann::ordered_json::parse(ContentFiles::Read("tables/Quest.json"));
  // The two levels are chosen on either side of the digit grouping: 12 reads the same everywhere,
  // while 1200 reads "1,200" in the badge and "1200" in the description.
  for (auto& row : quests) {
    if (row["Id"] == EventStartTexts::CityManQuest) row["NeedLevel"] = 12;
    if (row["Id"] == EventStartTexts::FortressQuest) row["NeedLevel"] = 1200;
  }
  // The replaced table and terms both have to be in place before OpenLobby, so that the popups
  // work from the edited level and words.
  AddFile("tables/Quest.json", quests.dump());
  constexpr const char* Terms = "lobby/local_events/local_events.terms.xml";
  std::string terms = ContentFiles::Read(Terms);
  for (const char* key : {"Desc_Tutorial_CitymanOpen1", "Desc_Tutorial_FortressOpen1"}) {
    // The opening tag is searched for as plain text, so the term must be written exactly this way,
    // with `key` as its one attribute.
    const std::string open = std::string("<Term key=\"") + key + "\">";
    const auto at = terms.find(open) + open.size();
    // `at` is the first character after the tag; the second argument is a length, the distance
    // from there to the closing tag. The words between are swapped for a sentence with an argument
    // to fill.
    terms.replace(at, terms.find("</Term>", at) - at, "Opens at level {0}.");
  }
  AddFile(Terms, terms);
  OpenLobby();
  const struct {
    const char* view;
    const char* level;
    const char* inWords;  // the description takes the plain number
  } cases[] = {{ViewDB::TutorialEventCityManStart, "12", "12"}, {ViewDB::TutorialEventFortressStart, "1,200", "1200"}};
  for (const auto& [view, level, inWords] : cases) {
    UIViewController::ShowView(view);
    RunFrames(3);
    // A view's name is also the name of its root object, so it starts the path of each part looked
    // up below.
    const std::string body = std::string(view) + "/Panel/Body/";
    EXPECT_EQ(Get<Text>(body + "Level/Value")->GetText(), level) << view;
    EXPECT_TRUE(Get(body + "Level")->IsActiveSelf()) << view;
    EXPECT_EQ(Get<Text>(body + "Well/Message")->GetText(), std::string("Opens at level ") + inWords + ".") << view;
    // The first popup is closed and given time to go before the next one opens, so each pass looks
    // at its own popup alone.
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
  }
}

// Our opening tasks ask for no level: the badge stays away rather than showing a 0.
TEST_F(EventStartPopupTest, ATaskWithoutALevelShowsNoBadge) {
  OpenLobby();
  UIViewController::ShowView(ViewDB::TutorialEventCityManStart);
  RunFrames(3);
  EXPECT_FALSE(Get("TutorialEventCityManStart/Panel/Body/Level")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("TutorialEventCityManStart/Panel/Body/Well/Message")->GetText(),
            AppUtils::TermFormat("Desc_Tutorial_CitymanOpen1"));
}

// Builds the story's small views from markup, without a popup around them. Rows are filled in by
// hand and passed straight to the view under test.
class EventDialogueItemViewsTest : public EngineTest {
 protected:
  Ref<EventDialogueQuestInfoItemView> Need() {
    // The attributes tie the view's fields to parts of this tree: "@.:Image" is the Image on the
    // object itself, "@Info:Button" the Button on its child Info. The picture therefore sits on
    // the need's own object, and sizing the icon sizes the need.
    Spawn(R"(<Object name="Need" size="110"><Image/>
      <EventDialogueQuestInfoItemView Image="@.:Image" Information="@Info:Button" Count="@Count" Completes="@Tick"
                                      BeforeCompletes="@Wanted"/>
      <Object name="Info"><HitArea/><Button/></Object>
      <Object name="Count" text=""/><Object name="Tick"/><Object name="Wanted"/></Object>)");
    return Get<EventDialogueQuestInfoItemView>("Need");
  }
  static bool Active(std::string_view path) { return Get(path)->IsActiveSelf(); }
};

// The row asks for five of a board item at position 0 and one coin at position 1. With 3 held the
// count reads "3/5"; with 5 held the tick takes its place; for the single coin neither shows, just
// the mark that it is still wanted.
TEST_F(EventDialogueItemViewsTest, ANeedCountsOnlyWhileSeveralAreStillWanted) {
  const auto need = Need();
  GameData::LocalEventDialogueQuestData row;
  row.Key = "CityMan_13";
  row.NeedItem = {"chengshi_xin_03", "Coin"};
  row.NeedItemCount = {5, 1};
  struct Case {
    // `position` picks the entry used in NeedItem, NeedItemCount and CurrentItemCount alike, so
    // the three lists must run in step.
    int held, position;
    bool count, done;
    // Null where no count is on screen; the text is then not compared.
    const char* text;
  } cases[] = {{3, 0, true, false, "3/5"}, {5, 0, false, true, nullptr}, {0, 1, false, false, nullptr}};
  for (const Case& c : cases) {
    // The list is filled for both needs, with the amount placed at the position under test and 0
    // at the other.
    row.CurrentItemCount = {c.position == 0 ? c.held : 0, c.position == 1 ? c.held : 0};
    need->SetView(row, c.position);
    EXPECT_EQ(Active("Need/Count"), c.count) << c.held;
    EXPECT_EQ(Active("Need/Tick"), c.done) << c.held;
    // The wanted mark is the exact opposite of the tick, so one of the two is on in each case.
    EXPECT_EQ(Active("Need/Wanted"), !c.done) << c.held;
    if (c.text) EXPECT_EQ(Get<Text>("Need/Count")->GetText(), c.text);
    EXPECT_EQ(Active("Need/Info"), c.position == 0) << "only a board item has information to show";
  }
  // The last case was the coin, after two with a board item, so this also shows that filling the
  // view again replaces the item it held before.
  EXPECT_EQ(need->Item(), ItemType::None) << "a currency is no board item";

  // A quest already done reads as met, whatever its counts say.
  row.CurrentItemCount = {3, 0};
  // With 3 of 5 held, SetView would show "3/5"; the completed form ignores the amounts and shows
  // the tick alone.
  need->SetCompletedView(row, 0);
  EXPECT_FALSE(Active("Need/Count"));
  EXPECT_TRUE(Active("Need/Tick"));
  EXPECT_FALSE(Active("Need/Wanted"));
  EXPECT_TRUE(Active("Need/Info"));
}

// The row names a need but carries no CurrentItemCount. The view reports the row's key and gives
// up before it takes the item, so Item() still reads None although the need is a board item.
TEST_F(EventDialogueItemViewsTest, ANeedWithoutItsCountsIsLoggedAndLeftAsItWas) {
  const auto need = Need();
  GameData::LocalEventDialogueQuestData row;
  row.Key = "CityMan_13";
  row.NeedItem = {"chengshi_xin_03"};
  row.NeedItemCount = {2};
  need->SetView(row, 0);
  const auto errors = TakeErrors();
  // An assertion, because the next line reads errors[0] and must not run on an empty list.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("CityMan_13 CurrentItemCount is null"), std::string::npos);
  EXPECT_EQ(need->Item(), ItemType::None);
}

// An answer says its own words in its own speaker's voice, or the line's when it has none of its own; a board
// item's icon is held to its slot, however large its picture.
TEST_F(EventDialogueItemViewsTest, AnAnswerFallsBackToItsLinesWordsAndSpeaker) {
  // The speaker's view sits on a child and is bound as Profile, so the answer hands its actor on
  // to a second view that fills in the name.
  Spawn(R"(<Object name="Option" size="600 150">
    <EventDialogueSelectInfoItemView Text="@Words" Select="@.:Button" Profile="@Speaker"/><HitArea/><Button/>
    <Object name="Words" text=""/>
    <Object name="Speaker"><ImageProfileEventView Name="@Name"/><Object name="Name" text=""/></Object></Object>)");
  const auto option = Get<EventDialogueSelectInfoItemView>("Option");
  struct Case {
    const char* selectingDesc;
    const char* selectingActor;
    const char* words;
    const char* name;
  } cases[] = {{"LocalEvent_Fortress_Name", "Greta", "LocalEvent_Fortress_Name", "Greta"},
               {"", "", "LocalEvent_CityMan_Name", "Maggie"}};
  // The first case gives the answer its own words and actor and must show those. The second leaves
  // both empty and must fall back to the row's DescriptionKey and to its Actor, Maggie.
  for (const Case& c : cases) {
    GameData::LocalEventDialogueQuestData row;
    row.Expression = "IDLE";
    row.DescriptionKey = "LocalEvent_CityMan_Name";
    row.Actor = "Maggie";
    row.SelectingDescKey = c.selectingDesc;
    row.SelectingActor = c.selectingActor;
    // No callback is given, since this test looks at the answer without pressing it.
    option->SetData(&row, {});
    EXPECT_EQ(Get<Text>("Option/Words")->GetText(), AppUtils::TermFormat(c.words)) << c.selectingDesc;
    EXPECT_EQ(Get<Text>("Option/Speaker/Name")->GetText(), c.name) << c.selectingActor;
  }

  // A second check on the need view: with one wanted and none held there is still no "0/1", as a
  // count is shown for needs above one.
  GameData::LocalEventDialogueQuestData quest;
  quest.NeedItem = {"chengshi_xin_03"};
  quest.NeedItemCount = {1};
  quest.CurrentItemCount = {0};
  Need()->SetView(quest, 0);
  EXPECT_FALSE(Active("Need/Count")) << "one wanted shows no count";
  // The need's object carries the picture itself, so its size is the icon's size. The longer side
  // is what must stay within the 122 of the slot.
  const Vector2 side = Get<Transform>("Need")->SizeDelta();
  EXPECT_LE(std::max(side.x, side.y), 122);
}

// An icon too large either way fills the slot's square; one that fits keeps its own size.
TEST_F(EventDialogueItemViewsTest, AnIconTooLargeEitherWayFillsItsSlot) {
  struct Case {
    Vector2 native, shown;
  } cases[] = {{{200, 90}, {122, 122}}, {{90, 200}, {122, 122}}, {{100, 100}, {100, 100}}, {{122, 122}, {122, 122}}};
  // A picture of 200 by 90 comes out as the full 122 square, not as 122 by 55, so the result does
  // not keep the proportions. One of exactly 122 counts as fitting and is returned as it is.
  for (const Case& c : cases) {
    EXPECT_EQ(EventDialogueQuestInfoItemView::IconSize(c.native), c.shown) << c.native.x << "x" << c.native.y;
  }
}

// A passed-over answer greys and folds away, its extras shrinking with it, and is gone once folded; the next choice
// brings it back whole and white.
TEST_F(EventDialogueItemViewsTest, APassedOverAnswerFoldsAwayAndTheNextChoiceRestoresIt) {
  // Only the button, its image and the extras are bound here: this test looks at colour and size,
  // so the words and the speaker are left out.
  Spawn(R"(<Object name="Option" size="600 150">
    <EventDialogueSelectInfoItemView Select="@.:Button" SelectImage="@.:Image" UnselectedHide="@Extra"/>
    <Image/><HitArea/><Button/><Object name="Extra" size="50"/></Object>)");
  const auto option = Get<EventDialogueSelectInfoItemView>("Option");
  const auto rect = Get<Transform>("Option");
  const auto extra = Get<Transform>("Option/Extra");
  const auto image = Get<Image>("Option");
  GameData::LocalEventDialogueQuestData row;
  row.Expression = "IDLE";
  option->SetData(&row, {});
  // The effect runs on by itself and its end is not waited for; what matters is that the chosen
  // answer stays white.
  option->StartSelectFX().Forget();
  EXPECT_EQ(image->GetColor(), *Color::TryParseHex("#FFFFFF"));
  // The task is kept to check later that it ends. The grey is set at once, in the call itself,
  // before any time has passed.
  const auto folding = option->StartUnselectFX();
  EXPECT_EQ(image->GetColor(), *Color::TryParseHex("#A6A6A6"));
  // Stops in the middle of the fold, so the height must lie strictly between 0 and the 150 it
  // started from.
  RunSeconds(0.125);
  EXPECT_TRUE(Active("Option")) << "still folding";
  const float height = rect->SizeDelta().y;
  EXPECT_GT(height, 0);
  EXPECT_LT(height, 150);
  EXPECT_EQ(rect->SizeDelta().x, 600) << "only the height folds";
  // Both follow the same fraction: at a height of 75 the extras would stand at a vertical scale of
  // 0.5.
  EXPECT_NEAR(extra->LocalScale().y, height / 150, 0.01) << "the extras shrink in step with the answer";
  // By 0.275 seconds in all the fold is done. It leaves the object switched off with height and
  // scale at zero, and the next SetData has to undo that.
  RunSeconds(0.15);
  EXPECT_TRUE(folding.IsCompleted());
  EXPECT_FALSE(Active("Option"));
  EXPECT_EQ(rect->SizeDelta().y, 0);
  EXPECT_EQ(extra->LocalScale().y, 0);

  // Switching the object on is left to the caller; SetData then brings back size, scale and
  // colour. The 600 by 150 must come from what the view remembers, since the object itself is at
  // height 0 by now.
  Get("Option")->SetActive(true);
  option->SetData(&row, {});
  EXPECT_EQ(rect->SizeDelta(), Vector2(600, 150));
  EXPECT_EQ(extra->LocalScale(), Vector3::All(1));
  EXPECT_TRUE(Active("Option/Extra"));
  EXPECT_EQ(image->GetColor(), *Color::TryParseHex("#FFFFFF"));
}

TEST_F(EventDialogueItemViewsTest, RewardsShowCoinsAndExperienceAndSkipWhatHasNoPlace) {
  // The groups start inactive, so whatever is seen below was switched on by SetData. There is one
  // slot for board items, besides the fixed places for coins, jewels and experience.
  Spawn(R"(<Object name="Rewards">
    <EventQuestRewardItemView Coin="@Coin/Count" XP="@XP/Count" CoinGroup="@Coin" XPGroup="@XP" Items="@Item0"
                              ItemImages="@Item0:Image" ItemTexts="@Item0/Count" Jewel="@Jewel/Count"
                              JewelGroup="@Jewel"/>
    <Object name="Coin" active="false"><Object name="Count" text=""/></Object>
    <Object name="Jewel" active="false"><Object name="Count" text=""/></Object>
    <Object name="XP" active="false"><Object name="Count" text=""/></Object>
    <Object name="Item0" active="false"><Image/><Object name="Count" text=""/></Object></Object>)");
  GameData::LocalEventDialogueQuestData row;
  // Either spelling of a currency is the same reward.
  for (const char* jewels : {"Diamond", "Diamonds"}) {
    // The same view is filled again on each pass, once per spelling, and must lead to the same
    // group and the same "5".
    row.RewardItem = {jewels};
    row.RewardItemCount = {5};
    Get<EventQuestRewardItemView>("Rewards")->SetData(&row);
    EXPECT_TRUE(Active("Rewards/Jewel")) << jewels;
    EXPECT_EQ(Get<Text>("Jewel/Count")->GetText(), "5") << jewels;
  }
  // The board item stands third in the row but lands in slot 0, because slots are used up by board
  // items alone. EventCoin has neither a place of its own nor a slot and is passed over without
  // disturbing the others.
  row.RewardItem = {"Coins", "XP", "baolei_zhenxiang_01", "EventCoin"};
  row.RewardItemCount = {50, 10, 1, 7};
  Get<EventQuestRewardItemView>("Rewards")->SetData(&row);
  EXPECT_FALSE(Active("Rewards/Jewel")) << "a new row starts from nothing shown";
  EXPECT_TRUE(Active("Rewards/Coin"));
  EXPECT_EQ(Get<Text>("Coin/Count")->GetText(), "50");
  EXPECT_EQ(Get<Text>("XP/Count")->GetText(), "10");
  EXPECT_TRUE(Active("Rewards/Item0"));
  // The slot itself is on while its count is off: an amount of 1 is told by the picture alone.
  EXPECT_FALSE(Active("Item0/Count")) << "a single item shows no count";
}

TEST_F(EventDialogueItemViewsTest, ASpeakerShowsTheFaceOfTheExpressionOrTheFirstAndListenersGoGrey) {
  // ReverseX mirrors the portrait, and the two NameAdditional texts are put before and after the
  // name, so Greta reads "~ Greta ~".
  Spawn(R"(<Object name="Speaker"><ImageProfileEventView Portrait="@Face:Image" Talk="@Talk:Image" Name="@Name"
                                                        ReverseX="true" NameAdditional1="~ " NameAdditional2=" ~"/>
    <Object name="Face"><Image/></Object><Object name="Talk"><Image/></Object><Object name="Name" text=""/></Object>)");
  const auto speaker = Get<ImageProfileEventView>("Speaker");
  const auto face = Get<Image>("Speaker/Face");
  // Expressions count from 0 and the pictures from 1, so 3 asks for "maggie_face_4". Victor has no
  // fourth face and falls back to his first.
  struct Case {
    const char* actor;
    int expression;
    const char* sprite;
  } cases[] = {{"Maggie", 3, "maggie_face_4"}, {"Victor", 3, "victor_face_1"}, {"Greta", 0, "greta_face_1"}};
  for (const Case& c : cases) {
    // The second argument is the term for the name; left empty, the name comes from the character
    // itself.
    speaker->SetView(c.actor, "", c.expression);
    EXPECT_EQ(face->GetSprite().ShortName(), c.sprite) << c.actor;
  }
  EXPECT_EQ(Get<Text>("Speaker/Name")->GetText(), "~ Greta ~");
  speaker->SetView("Greta", "LocalEvent_CityMan_Name", 0);
  EXPECT_EQ(Get<Text>("Speaker/Name")->GetText(), "~ " + AppUtils::TermFormat("LocalEvent_CityMan_Name") + " ~")
      << "the line's own name for its speaker";

  // False makes the speaker a listener: the face is tinted to 0.7 grey and the talk mark goes off.
  // True puts both back.
  speaker->SetColor(false);
  EXPECT_EQ(face->GetColor(), (Color{0.7f, 0.7f, 0.7f, 1}));
  EXPECT_FALSE(Active("Speaker/Talk"));
  // The mirroring is a scale of -1 along x and has to survive the change of colour.
  EXPECT_EQ(face->GetTransform().LocalScale(), Vector3(-1, 1, 1)) << "a mirrored portrait";
  speaker->SetColor(true);
  EXPECT_EQ(face->GetColor(), Color::White());
  EXPECT_TRUE(Active("Speaker/Talk"));

  // An unknown actor is reported once and the call changes nothing else, so the picture of the
  // last speaker, Greta, stays.
  speaker->SetView("Nobody", "", 0);
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Nobody not in character table!"), std::string::npos);
  EXPECT_EQ(face->GetSprite().ShortName(), "greta_face_1") << "left as it was";

  // With no face at all, none is shown rather than the last speaker's.
  GameData::Load(
      R"({"Character": [{"Key": "Faceless", "ProfileIcon": "no_such_face", "NameKey": "LocalEvent_CityMan_Name"}],
      "FromANewerBuild": 1})");
  // This character is known but its icon names no picture. Unlike the unknown actor above, it
  // clears the sprite, so the words are not shown beside somebody else's face.
  speaker->SetView("Faceless", "", 0);
  EXPECT_FALSE(face->GetSprite());
}

// Some drawings are framed apart: Conti's at half size moved right, Helena's and Arthur's whole, the rest at 0.7; a
// speaker with no drawing shows the small face of the expression.
TEST_F(EventDialogueItemViewsTest, ACustomersDrawingTakesItsCharactersFit) {
  // JoinSources gives the tables as one JSON text. They are edited in memory and loaded again
  // whole, so the changes must be made before GameData::Load.
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Both borrow Maggie's pictures, so the difference seen between the three is in the framing
  // alone.
  for (const char* key : {"Conti", "Helena"}) {
    tables["Character"].push_back({{"Key", key}, {"Illust", "maggie"}, {"ProfileIcon", "maggie_face"}});
  }
  // A character whose drawing does not exist but whose small face does, for the fallback further
  // down.
  tables["Character"].push_back({{"Key", "Plain"}, {"Illust", "none"}, {"ProfileIcon", "maggie_face"}});
  GameData::Load(tables.dump());
  Spawn(R"(<Object name="Face"><EventDialogueQuestCustomerProfileView Illust="@Illust:Image" Profile="@Small:Image"/>
    <Object name="Illust" at="10 20"><Image/></Object><Object name="Small"><Image/></Object></Object>)");
  const auto face = Get<EventDialogueQuestCustomerProfileView>("Face");
  struct Case {
    const char* actor;
    // `x` is the drawing's place along x. The markup puts it at 10; Conti's framing moves it to
    // 140 and the others leave it there.
    float scale, x;
  } cases[] = {{"Conti", 0.5f, 140}, {"Helena", 1, 10}, {"Maggie", 0.7f, 10}, {"Conti", 0.5f, 140}};
  GameData::LocalEventDialogueQuestData row;
  row.Expression = "IDLE";
  // One view is filled four times, ending with Conti again. If the shift were added to where the
  // drawing already stands, the later values would drift away from 10 and 140.
  for (const Case& c : cases) {
    row.Actor = c.actor;
    face->SetData(row);
    const Transform& illust = *Get<Transform>("Face/Illust");
    EXPECT_TRUE(illust.GetObject().IsActiveSelf()) << c.actor;
    EXPECT_EQ(illust.LocalScale(), Vector3(c.scale, c.scale, c.scale)) << c.actor;
    EXPECT_FLOAT_EQ(illust.LocalPosition().x, c.x) << c.actor << ", shown again without drifting";
  }
  // Without a drawing the large picture is switched off and the small face is used, numbered by
  // the expression: IDLE gives the first.
  row.Actor = "Plain";
  face->SetData(row);
  EXPECT_FALSE(Active("Face/Illust"));
  EXPECT_EQ(Get<Image>("Face/Small")->GetSprite().ShortName(), "maggie_face_1");

  // A misnamed expression is logged and drawn plain; an unknown speaker is logged and leaves the picture; a row
  // without a speaker hides it.
  row.Key = "CityMan_40";
  row.Actor = "Maggie";
  row.Expression = "Grumpy";
  face->SetData(row);
  // The drawing of the first expression is used in place of the misnamed one.
  EXPECT_EQ(Get<Image>("Face/Illust")->GetSprite().ShortName(), "maggie_1");
  row.Actor = "Nobody";
  face->SetData(row);
  // The drawing is still up after the unknown actor, which is reported without touching the view.
  EXPECT_TRUE(Active("Face/Illust"));
  // The whole list is compared, so exactly these two errors may have been logged, in this order;
  // the fallback to the small face is not an error.
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{"CityMan_40 expression Grumpy matching!, no expression of that name",
                                      "Nobody does not exist in character table!"}));
  row.Actor.clear();
  // An empty actor switches off the view's whole object, not just the picture in it.
  face->SetData(row);
  EXPECT_FALSE(Active("Face"));
}

// Covers the progress popup and the level button of the Lemon run, and shows that a story holds
// still under another popup.
class EventProgressPopupTest : public LobbyTest {};

TEST_F(EventProgressPopupTest, EverySlotSaysHowManyACurrencyAsWellAsAnItem) {
  // The first level takes 100 experience, so 120 puts the run on level 2: its reward is already
  // earned and level 3 comes next. The far end time keeps the run going.
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 100000, "Exp": 120}})");
  UIViewController::ShowView(ViewDB::EventProgress);
  RunSeconds(1);
  // Level 2 has paid its coins; level 3 brings jewels and an energy jar.
  EXPECT_EQ(Get<Text>("Earned/Slots/Reward1/Count")->GetText(), "x150");
  // The text could be right while its object is hidden, so the count's visibility is checked
  // separately from its words.
  EXPECT_TRUE(Get("Earned/Slots/Reward1/Count")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Next/Slots/Reward1/Count")->GetText(), "x5");
}

// At the top the popup says so: "Max", the top's words, nothing to come, and what the run has earned.
TEST_F(EventProgressPopupTest, AtTheTopLevelNothingComesNext) {
  // The same run with 1000 experience, which is past the last level.
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 100000, "Exp": 1000}})");
  UIViewController::ShowView(ViewDB::EventProgress);
  RunSeconds(1);
  EXPECT_TRUE(Get("EventProgress/Panel/Body/Max")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("EventProgress/Panel/Body/Level/Bar/Label")->GetText(), AppUtils::TermFormat("EventLevel_Max"));
  for (const Ref<Transform>& slot : Get<Transform>("Next/Slots")->Children())
    EXPECT_FALSE(slot->GetObject().IsActiveSelf()) << slot->GetObject().Name();
  // The earned side stays filled at the top: its first slot is on and the note for "nothing
  // earned" is off.
  EXPECT_TRUE(Get("Earned/Slots/Reward1")->IsActiveSelf());
  EXPECT_FALSE(Get("Earned/None")->IsActiveSelf());
}

// The level button counts the run's time down each second, as every lobby countdown reads, and drops the time once
// the run is over.
TEST_F(EventProgressPopupTest, TheLevelButtonCountsTheRunDownAndDropsItsTimeAtTheEnd) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                 "EndTime": "2099-01-01T00:00:00"}})",
            R"(<Object name="Button"><EventProgressButton Text_Level="@Body/Level" Text_Time="@Body/Time" Body="@Body"/>
                 <Object name="Body"><Object name="Level" text=""/><Object name="Time" text=""/></Object></Object>)");
  // The button shows on the Lemon run's own board only, so that board has to be the current one
  // before the countdown can be read.
  MergeBoardController::Instance()->Init(MergeBoardIdent::LemonTree);
  // A little more than a second, so that at least one tick of the countdown has reached the
  // button.
  RunSeconds(1.1f);
  const Ref<Text> time = Get<Text>("Button/Body/Time");
  ASSERT_TRUE(time->IsActiveInHierarchy());
  EXPECT_EQ(time->GetText(), TimeUtil::ToDayTimeString(LocalEventController::Instance()->GetLeftTime()));
  // The end is moved on the live record while the button is showing, so the button must read the
  // time afresh at each tick rather than keep what it found at first.
  User().EventDataLocal->EndTime = AppUtils::GetGameTime().AddSeconds(30);
  RunSeconds(2.1f);
  // The shared second ticks at its own phase: the words are those of a second ago at most.
  const std::string shown = time->GetText();
  EXPECT_TRUE(shown == AppUtils::GetDuration_Sec(29) || shown == AppUtils::GetDuration_Sec(30))
      << shown << ": seconds, the started one counted";
  // More than the 30 seconds have now gone by. The check looks through the parents too, so it does
  // not matter which object is switched off to hide the time.
  RunSeconds(30);
  EXPECT_FALSE(time->IsActiveInHierarchy()) << "the run is over";
}

TEST_F(EventProgressPopupTest, TheLevelButtonShowsOnlyOnTheLemonTreesOwnBoard) {
  // Opens a new lobby for each combination and tells whether the button's body is on once the
  // given board is current.
  const auto visibleOn = [this](const char* event, MergeBoardIdent board) {
    OpenLobby(
        Format(R"({{"EventDataLocal": {{"EventKey": "{0}", "OpenTime": "2020-01-01T00:00:00",
                        "EndTime": "2099-01-01T00:00:00"}}}})",
               event),
        R"(<Object name="Button"><EventProgressButton Text_Level="@Body/Level" Text_Time="@Body/Time" Body="@Body"/>
                   <Object name="Body"><Object name="Level" text=""/><Object name="Time" text=""/></Object></Object>)");
    MergeBoardController::Instance()->Init(board);
    RunFrames();
    return Get("Button/Body")->IsActiveSelf();
  };
  // Both conditions are needed: Lemon fails on the main board, and a story's event fails even on
  // the board that is its own.
  EXPECT_TRUE(visibleOn("Lemon", MergeBoardIdent::LemonTree));
  EXPECT_FALSE(visibleOn("Lemon", MergeBoardIdent::Main));
  EXPECT_FALSE(visibleOn("CityMan", MergeBoardIdent::CityMan)) << "a story has no level to show";
}

TEST_F(EventProgressPopupTest, TheStoryWaitsUnderARewardPopupUntilItCloses) {
  // The rows of the story start at 10, so standing on 11 puts two of them on the list.
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  // The list keeps cells that are switched off among its children, so counting children would
  // count too many; only active cells are rows on screen.
  const auto rows = [] {
    const auto& cells = Get<Transform>("List/Content")->Children();
    return static_cast<size_t>(
        std::ranges::count_if(cells, [](const auto& cell) { return cell->GetObject().IsActiveSelf(); }));
  };
  EXPECT_EQ(rows(), 2u);
  // A chest handed over on the way opens above the story, which waits for it to close.
  UIViewController::ShowView(ViewDB::GetReward);
  // Time enough for the line to pass and for its follower to pass as well. The story nevertheless
  // stops at 12, because the list that would carry it on is not rebuilt while the other popup is
  // open.
  RunSeconds(3);
  EXPECT_EQ(User().EventDataLocal->DialogueQuestID.Value(), 12);
  EXPECT_EQ(rows(), 2u) << "the line passed, but the list is rebuilt only once the chest is closed";
  UIViewController::HideView(ViewDB::GetReward);
  RunSeconds(0.5);
  EXPECT_EQ(rows(), 3u);
}

/// The running event's card of the quest list, alone on a canvas.
class EventQuestCardTest : public LobbyTest {
 protected:
  void Open(const std::string& record) {
    // `record` is the EventDataLocal object alone, and Format's doubled braces wrap it into a
    // profile.
    OpenLobby(Format(R"({{"EventDataLocal": {0}}})", record), Card);
    Show();
  }
  /// The card in the whole game, on `record`, filled for the run as it stands.
  Ref<SceneObject> OpenCardInGame(const std::string& record) {
    OpenGameScene(Format(R"({{"Quest": {{"Completed": [1010, 2250, 2260]}}, "EventDataLocal": {0}}})", record));
    const Ref<SceneObject> card = Spawn(Card);
    // The card is filled through the component found on the spawned object, since it has been
    // added to a full game scene.
    Show(*card->GetComponent<OpenEventScrollerCellItemView>());
    return card;
  }
  // A stand-alone card in which each bound field has a part of its own, so tests can read every
  // text and button by a short path.
  static constexpr const char* Card = R"(<Object name="Card">
      <OpenEventScrollerCellItemView Name="@Title" Desc="@Desc" Exp="@Bar/Label" Bar="@Bar:Slider" Show="@Play:Button"
                                     Complete="@Collect:Button" Time="@Timer/Label" Running="@Timer" Over="@Over"/>
      <Object name="Title" text=""/><Object name="Desc" text=""/>
      <Object name="Bar" use="kit/bar"/><Object name="Timer" use="kit/timer"/><Object name="Over" text=""/>
      <Object name="Play" use="kit/button"/><Object name="Collect" use="kit/button"/></Object>)";
  static void Show() { Show(*Get<OpenEventScrollerCellItemView>("Card")); }
  // Builds the list entry from the live record, as it stands at this moment, and fills the card
  // with it. A test that changes the record has to call this again to see the card's buttons
  // follow.
  static void Show(OpenEventScrollerCellItemView& card, const std::string& area = {}) {
    const EventDataLocal& event = *User().EventDataLocal;
    // The last argument marks a run that is over and waits to be collected.
    QuestLocalEvent entry(event.ProgressQuestID.Value(), *event.GetData(), !event.IsProgress());
    // Overrides the place on the map, which lets a test point the entry at an area that does not
    // exist.
    if (!area.empty()) entry.AreaKey = area;
    card.SetData(entry);
  }
  static std::string ExpText() { return Get<Text>("Card/Bar/Label")->GetText(); }
  static float Bar() { return Get<Slider>("Card/Bar")->Value(); }
};

TEST_F(EventQuestCardTest, TheLemonTreeShowsItsExperienceOverTheNextLevelsAndAStoryItsShareOfTheLines) {
  // Past the top there is no further level: the top's experience stands under the larger total.
  Open(R"({"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00",
           "ProgressQuestID": 100000, "Exp": 1000})");
  // The text gives the real numbers, while the bar stops at its full 1 although 1000 / 700 is
  // about 1.43.
  EXPECT_EQ(ExpText(), "1000/700");
  EXPECT_FLOAT_EQ(Bar(), 1);
  Open(R"({"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00",
           "ProgressQuestID": 23999})");
  // The place is set on the record after opening, so the card has to be filled again before its
  // share is read.
  User().EventDataLocal->DialogueQuestID = 13;
  Show();
  const int lines = LocalEventDialogueController::Instance()->MaxDialogueID().Value();
  // Guards the two checks below: with more than 13 lines the share stays under 100 %.
  ASSERT_GT(lines, 13);
  // Integer division drops the fraction: with 40 lines, 1300 / 40 gives 32 and not 32.5. The bar
  // keeps the exact share, so the two can differ slightly.
  EXPECT_EQ(ExpText(), Format("{0} %", 1300 / lines)) << "a whole share, cut down";
  EXPECT_FLOAT_EQ(Bar(), 13.0f / static_cast<float>(lines));
}

TEST_F(EventQuestCardTest, ARunThatEndsUnderTheOpenListShowsItsEndAtTheTickAndItsCollectOnTheNextFill) {
  Open(R"({"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00",
           "ProgressQuestID": 100000})");
  EXPECT_TRUE(Get("Card/Play")->IsActiveSelf());
  EXPECT_FALSE(Get("Card/Collect")->IsActiveSelf());
  // Ends the run a second ago behind the back of a card that was filled while it was still going.
  User().EventDataLocal->EndTime = AppUtils::GetGameTime().AddSeconds(-1);
  RunSeconds(1.1);
  EXPECT_TRUE(Get("Card/Over")->IsActiveSelf()) << "the next tick shows the end";
  // The tick alone switches the timer to its end; the buttons change only when the card is filled
  // again, which is what this call does.
  Show();
  EXPECT_FALSE(Get("Card/Play")->IsActiveSelf());
  EXPECT_TRUE(Get("Card/Collect")->IsActiveSelf()) << "the result waits";
}

TEST_F(EventQuestCardTest, TheTimerCountsTheStartedSecondAndShowsTheEndBelowOne) {
  // The seconds left, whether the timer is still up, and the words it must show while it is.
  struct Case {
    double seconds;
    bool running;
    std::string text;
  };
  // Sixty seconds would read "0s": the last minute shows as a minute until a second of it is gone.
  for (const auto& [seconds, running, text] :
       {Case{30, true, AppUtils::GetDuration_Sec(31)}, Case{59.5, true, AppUtils::GetTwoDuration_Min(1)},
        Case{0.5, false, ""}}) {
    Open(R"({"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00",
             "ProgressQuestID": 100000})");
    // Sets the time left exactly, counted from the game's own clock, which may differ from the
    // device's.
    User().EventDataLocal->EndTime = AppUtils::GetGameTime() + TimeSpan::FromSeconds(seconds);
    // Makes the controller look at the run now, so the card's words can be read after a frame
    // without waiting for the next tick.
    LocalEventController::Instance()->CheckEvent();
    RunFrames();
    // The timer and the end note take turns: half a second left already counts as over, because no
    // whole second remains to be shown.
    EXPECT_EQ(Get("Card/Timer")->IsActiveSelf(), running) << seconds;
    EXPECT_EQ(Get("Card/Over")->IsActiveSelf(), !running) << seconds;
    if (running) EXPECT_EQ(Get<Text>("Card/Timer/Label")->GetText(), text) << seconds;
  }
}

// A waiting result whose place on the map is not on the device yet: the download is offered first, and the end
// popup opens only once the download is under way and its popup is closed.
TEST_F(EventQuestCardTest, AWaitingResultOverAnAreaStillToDownloadOffersTheDownloadBeforeItsEnd) {
  const Ref<SceneObject> card = OpenCardInGame(
      R"({"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2020-01-02T00:00:00", "ProgressQuestID": 100000})");
  // Fills the card again with a made-up area in place of the run's own, so the map piece it needs
  // cannot be on the device.
  Show(*card->GetComponent<OpenEventScrollerCellItemView>(), "Nowhere");
  // An ended run is described by its own term, not by the one used while the run goes on.
  EXPECT_EQ(card->Find("Desc")->GetComponent<Text>()->GetText(), AppUtils::TermFormat("LocalEvent_Lemon_RewardDesc"));
  ASSERT_TRUE(card->Find("Collect")->IsActiveSelf());
  card->Find("Collect")->GetComponent<Button>()->OnClick();
  RunSeconds(2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::DownloadAssets));
  // Checked while the offer is still open, so opening both popups at once would fail.
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::EventLevel)) << "not before the download is settled";
  // Starts the download and then leaves its popup with the back key. The end popup is tied to that
  // closing, not to the download being finished.
  RunScript("tap Offer/Download\nback\nwait 0.4");
  RunSeconds(3);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::DownloadAssets));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::EventLevel)) << "the end popup once the download's popup hides";
  TakeErrors();  // the made-up area is, rightly, reported as not on offer
}

// A running run's card tells of the run and leads to the event's own board.
TEST_F(EventQuestCardTest, ARunningRunsCardLeadsToItsOwnBoard) {
  const Ref<SceneObject> card = OpenCardInGame(
      R"({"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 100000})");
  // The counterpart of the ended card: the same field now takes the term for a run in progress.
  EXPECT_EQ(card->Find("Desc")->GetComponent<Text>()->GetText(), AppUtils::TermFormat("LocalEvent_Lemon_Desc"));
  // The quest list is opened first so that the tap can be seen to close it.
  UIViewController::ShowView(ViewDB::Quest);
  RunSeconds(1);
  card->Find("Play")->GetComponent<Button>()->OnClick();
  RunSeconds(2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Quest));
  // Both are needed to say the tap arrived: the screen with the board, and the Lemon board on it
  // rather than the main one.
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  EXPECT_EQ(MergeBoardController::Instance()->BoardIdent().Value(), MergeBoardIdent::LemonTree);
}

// Covers presses and flying rewards of the story's views, which need sound, popups and counters
// around them.
class EventDialogueInLobbyTest : public LobbyTest {};

// A board item's need opens the item's information with a click; a currency's has no button to press.
TEST_F(EventDialogueInLobbyTest, ABoardItemsNeedOpensItsInformation) {
  OpenLobby("{}", R"(<Object name="Views" stretch="both"><Injectable Id="Views"/></Object>
    <Object name="Need" size="110"><Image/>
      <EventDialogueQuestInfoItemView Image="@.:Image" Information="@Info:Button"/>
      <Object name="Info" size="60"><HitArea/><Button/></Object></Object>)");
  GameData::LocalEventDialogueQuestData row;
  row.Key = "CityMan_13";
  row.NeedItem = {"chengshi_xin_03"};
  row.NeedItemCount = {2};
  row.CurrentItemCount = {0};
  Get<EventDialogueQuestInfoItemView>("Need")->SetView(row, 0);
  ASSERT_TRUE(Get("Need/Info")->IsActiveSelf());
  // Checked beforehand, so that the popup found at the end can only have come from the click.
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ItemInfo));
  Get<Button>("Need/Info")->Click();
  // The click is heard at once, while the popup is given time to open.
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_changjiande_dianji)));
  RunSeconds(1.5);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ItemInfo));
}

// An answer clicks when pressed and hands its own row to the cell; one not yet given a row hands nothing.
TEST_F(EventDialogueInLobbyTest, APressedAnswerClicksAndHandsOverItsRow) {
  OpenLobby("{}", R"(<Object name="Option" size="600 150">
    <EventDialogueSelectInfoItemView Select="@.:Button"/><HitArea/><Button/></Object>)");
  const auto option = Get<EventDialogueSelectInfoItemView>("Option");
  std::vector<const GameData::LocalEventDialogueQuestData*> chosen;
  // A callback is given although there is no row: the press must then leave the callback alone
  // rather than pass it null.
  option->SetData(nullptr, [&](const auto* row) { chosen.push_back(row); });
  Get<Button>("Option")->Click();
  EXPECT_TRUE(chosen.empty());
  RunSeconds(1);
  GameData::LocalEventDialogueQuestData row;
  row.Expression = "IDLE";
  option->SetData(&row, [&](const auto* picked) { chosen.push_back(picked); });
  Get<Button>("Option")->Click();
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_changjiande_dianji)));
  // The addresses are compared, not the contents. The view hands back the very row it was given,
  // so that row must stay alive for as long as the answer can be pressed.
  EXPECT_EQ(chosen, std::vector<const GameData::LocalEventDialogueQuestData*>{&row});
}

// A quest's pay flies to the counters: each board item from its own slot, coins and experience as their pictures
// from their places; what has no place does not fly.
TEST_F(EventDialogueInLobbyTest, AQuestsPayFliesFromWhereItIsShown) {
  OpenGameScene();
  RunSeconds(1);
  // The three places lie 200 apart, so the distance checked at the end tells clearly which of them
  // a picture set off from.
  Spawn(R"(<Object name="StoryPay" size="600 200">
    <EventQuestRewardItemView Coin="@Coin/Count" XP="@XP/Count" CoinGroup="@Coin" XPGroup="@XP" Items="@Item0"
                              ItemImages="@Item0:Image" ItemTexts="@Item0/Count"/>
    <Object name="Coin" at="-200 0" active="false"><Object name="Count" text=""/></Object>
    <Object name="XP" at="0 0" active="false"><Object name="Count" text=""/></Object>
    <Object name="Item0" at="200 0" active="false"><Image/><Object name="Count" text=""/></Object></Object>)",
        GetEffectController::Anchor(HudAnchor::Parent));
  GameData::LocalEventDialogueQuestData row;
  row.RewardItem = {"Coins", "EventCoin", "baolei_zhenxiang_01", "XP"};
  row.RewardItemCount = {50, 7, 1, 10};
  const auto pay = Get<EventQuestRewardItemView>("StoryPay");
  pay->SetData(&row);
  // Collects the picture and the present position of each effect under the shared anchor.
  const auto flying = [] {
    std::vector<std::pair<Sprite, Vector3>> effects;
    for (const auto& effect :
         GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>()) {
      effects.emplace_back(effect->GetComponentInChildren<Image>()->GetSprite(), effect->GetTransform().Position());
    }
    return effects;
  };
  // The scene may already have effects of its own in flight, so the result is judged by what is
  // added to this number.
  const size_t before = flying().size();
  pay->ShowGetFX();
  // Only one frame is run: the effects exist by then but have hardly moved, so their position
  // still tells where they began.
  RunFrames(1);
  const auto after = flying();
  // Four rewards go in and three fly, because the event coins were given no place by this markup.
  ASSERT_EQ(after.size(), before + 3) << "coins, the item and experience; the event coins have no place";
  // The picture for coins and experience depends on the amount as well as the name, so the same 50
  // and 10 as in the row are passed; the board item uses its own icon.
  const std::pair<Sprite, const char*> expected[] = {
      {ShopDataUtils::TryGetSprite("Coins", 50), "StoryPay/Coin"},
      {AtlasConfig::Instance().GetItemIcon(DataItem::GetItemType("baolei_zhenxiang_01")), "StoryPay/Item0"},
      {ShopDataUtils::TryGetSprite("XP", 10), "StoryPay/XP"}};
  for (const auto& [sprite, from] : expected) {
    // The effects are matched by picture, so their order in the scene does not matter.
    const auto it = std::ranges::find_if(after, [&](const auto& e) { return e.first == sprite; });
    ASSERT_NE(it, after.end()) << from;
    EXPECT_LT(Distance(it->second, Get<Transform>(from)->Position()), 60) << from << " is where it sets off";
  }
}

// Covers the popup that closes a Lemon run: its prize, its figures and its report.
class EventLevelPopupTest : public LobbyTest {};

// The button takes the prize only once the run is over; pressed earlier it leaves the popup and the run as they are.
TEST_F(EventLevelPopupTest, CollectTakesThePrizeOnlyOnceTheRunIsOver) {
  // The two runs differ in their end time alone, one far ahead and one long past, so the outcome
  // depends on nothing else.
  struct Case {
    const char* endTime;
    bool taken;
  } cases[] = {{"2099-01-01T00:00:00", false}, {"2020-01-02T00:00:00", true}};
  for (const auto& c : cases) {
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                       "EndTime": "{0}", "ProgressQuestID": 100000, "Exp": 120}}}})",
                     c.endTime));
    const auto popup = UIViewController::ShowView<BasePopup>(ViewDB::EventLevel);
    RunSeconds(1);
    Get<Button>("EventLevel/Panel/Body/Collect")->Click();
    // The fanfare is checked right after the click and the popup a second later, when it has had
    // time to close.
    EXPECT_EQ(Audio::IsPlaying(EnumName(SFX::xu_dengji_xiangshang)), c.taken) << c.endTime << ": the level's fanfare";
    RunSeconds(1);
    EXPECT_EQ(popup->IsShown(), !c.taken) << c.endTime;
    // An emptied key is how the record says that no run is left; an early press keeps it at
    // "Lemon".
    EXPECT_EQ(User().EventDataLocal->EventKey.Value(), c.taken ? "" : "Lemon") << c.endTime;
  }
}

// Every prize the end shows flies off its slot when it is taken, and the slots are cleared behind it.
TEST_F(EventLevelPopupTest, EachShownPrizeFliesFromItsSlotOnCollect) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                 "EndTime": "2020-01-02T00:00:00", "ProgressQuestID": 100000, "Exp": 260}})");
  UIViewController::ShowView(ViewDB::EventLevel);
  RunSeconds(1);
  std::vector<Sprite> shown;
  // Hidden slots are included, so the same list can be used after the tap to see that each one has
  // been cleared.
  const auto slots =
      Get("EventLevel/Panel/Body/Well/Slots")->GetComponentsInChildren<ItemRewardView>(Inactive::Include);
  // The pictures must be noted before the tap, because taking the prize empties the slots they are
  // read from.
  for (const auto& slot : slots) {
    if (slot->GetObject().IsActiveSelf())
      shown.push_back(slot->GetTransform().Find("Icon")->GetComponent<Image>()->GetSprite());
  }
  // With one prize or none, the check that each of them flies would say very little.
  ASSERT_GE(shown.size(), 2u) << "level 3 has earned more than one prize";
  const auto flying = [] {
    std::vector<Sprite> sprites;
    for (const auto& effect :
         GetEffectController::Anchor(HudAnchor::Parent)->GetObject().GetComponentsInChildren<GetEffect>()) {
      sprites.push_back(effect->GetComponentInChildren<Image>()->GetSprite());
    }
    return sprites;
  };
  const size_t before = flying().size();
  Get<Button>("EventLevel/Panel/Body/Collect")->Click();
  RunFrames(2);
  const std::vector<Sprite> after = flying();
  // The exact number is compared, so a prize that flies twice fails as well as one that does not
  // fly.
  EXPECT_EQ(after.size(), before + shown.size());
  for (const Sprite& sprite : shown) EXPECT_NE(std::ranges::find(after, sprite), after.end()) << "a prize stays put";
  for (const auto& slot : slots) EXPECT_FALSE(slot->GetObject().IsActiveSelf());
}

// The end counts the experience within the level reached, and a run that stayed at level 1 says it earned nothing.
TEST_F(EventLevelPopupTest, TheEndCountsTheExperienceWithinItsLevelAndSaysWhetherTheRunEarned) {
  struct Case {
    int exp;
    const char* expText;
    // Level 1 asks for 100, hence "0/100" at the start. At 260 the run is 10 into level 3, which
    // asks for 200 and so began at 250. Past the last level the figures give way to "Max".
    bool earned;
  } cases[] = {{0, "0/100", false}, {260, "10/200", true}, {1000, "Max", true}};
  for (const auto& c : cases) {
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                       "EndTime": "2020-01-02T00:00:00", "ProgressQuestID": 100000, "Exp": {0}}}}})",
                     c.exp));
    UIViewController::ShowView(ViewDB::EventLevel);
    RunSeconds(1);
    // The figures count within the current level and not from the start of the run, so 260 must
    // not appear in them.
    EXPECT_EQ(Get<Text>("EventLevel/Panel/Body/Level/Bar/Label")->GetText(), c.expText) << c.exp;
    EXPECT_EQ(Get<Text>("EventLevel/Panel/Body/Words")->GetText(),
              AppUtils::TermFormat(c.earned ? "UIEventLevel_EarnDescription" : "UIEventLevel_FailDescription"))
        << c.exp;
    // The button's label changes along with the words, from the same question of whether anything
    // was earned.
    EXPECT_EQ(Get<Text>("EventLevel/Panel/Body/Collect/Label")->GetText(),
              AppUtils::TermFormat(c.earned ? "UIEventLevel_EarnBtn" : "UIEventLevel_FailBtn"))
        << c.exp;
  }
}

// The lemonade stand's end is reported once, with the level reached, though both its popup and its countdown tell of
// it.
TEST_F(EventLevelPopupTest, TheLemonadeStandsEndIsReportedOnceWithItsLevel) {
  // The fake has to be in place, and its check finished, before the lobby opens, so that a report
  // made during opening is caught as well.
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Lemon", "OpenTime": "2020-01-01T00:00:00",
                 "EndTime": "2020-01-02T00:00:00", "ProgressQuestID": 100000, "Exp": 260, "CurrentLemonActivityId": 4}})");
  UIViewController::ShowView(ViewDB::EventLevel);
  RunSeconds(1);
  const std::string reports = analytics.Take();
  // Split gives one piece more than the separator occurs, so two pieces mean exactly one report.
  EXPECT_EQ(Strings::Split(reports, "restaurant_end ").size(), 2u) << reports;
  // 260 experience puts the run on level 3, and the id is the CurrentLemonActivityId of the
  // record.
  EXPECT_TRUE(Strings::Contains(reports, "event_level=3 event_id=4")) << reports;
}

// Plays the stories themselves, in their popups and from the customer who asks for their quests.
class EventDialoguePopupTest : public LobbyTest {
 protected:
  /// A story of three rows for the event, its middle one asking 30 coins, and the lobby open at its first row with the
  /// story's customer on screen and 45 coins in the purse.
  void OpenStoryCustomer(const std::string& event, const std::string& customerAttributes = "") {
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    // `rows` refers to the array inside `tables`, so the entries added through it below replace
    // the story without a copy back.
    auto& rows = tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::array();
    for (const int index : {10, 11, 12}) {
      rows.push_back({{"Key", event + "_" + std::to_string(index)},
                      {"Index", index},
                      {"LocalEventKey", event},
                      {"Actor", "Victor"},
                      {"Expression", "IDLE"}});
    }
    // Index 11 becomes the quest; 10 and 12 stay plain lines. With 45 coins it can be paid once,
    // which leaves 15.
    rows[1]["NeedItem"] = {"Coin"};
    rows[1]["NeedItemCount"] = {30};
    GameData::Load(tables.dump());
    // The event's key is joined in between raw strings, so the braces here are literal and not
    // doubled. The customer's extra attributes go into the markup the same way, after a space.
    OpenLobby(
        R"({"Gold": 45, "EventDataLocal": {"EventKey": ")" + event +
            R"(", "OpenTime": "2020-01-01T00:00:00", "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999,
                  "DialogueQuestID": 10}})",
        R"(<Object name="StoryCustomer" use="lobby/local_events/dialogue_customer" )" + customerAttributes + "/>");
    // A few frames for the customer to look up its quest and show itself before a test reads it.
    RunFrames(3);
  }
};

// A record that has lost its place opens the story on its first row.
TEST_F(EventDialoguePopupTest, AStoryWithoutAPlaceOpensOnItsFirstRow) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Fortress", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 67999, "DialogueQuestID": 12}})");
  // The place is cleared after the lobby has opened, so it is the popup that has to find a new
  // one.
  User().EventDataLocal->DialogueQuestID = 0;
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(0.5);
  const int first = LocalEventDialogueController::Instance()->GetFirstIndex();
  // A first index of 0 would equal the cleared place and make the next check pass without any
  // repair.
  ASSERT_GT(first, 0);
  EXPECT_EQ(User().EventDataLocal->DialogueQuestID.Value(), first);
  // Takes up whatever the lost place caused to be logged; the wording is not part of this test.
  TakeErrors();
}

// Two lines of one speaker: the face and the bubble's tail show on the first only.
TEST_F(EventDialoguePopupTest, ARunOfLinesByOneSpeakerShowsTheFaceOnItsFirstLine) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "Fortress", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 67999, "DialogueQuestID": 12}})");
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(0.5);
  // The visitor speaks from the right, each cell named by its template and its place in the list.
  for (const auto& [cell, first] : {std::pair{"UIRightEventDialogue_1", true}, {"UIRightEventDialogue_2", false}}) {
    EXPECT_EQ(Get(Format("List/Content/{0}/Speaker", cell))->IsActiveSelf(), first) << cell;
    EXPECT_EQ(Get(Format("List/Content/{0}/Line/Tail", cell))->IsActiveSelf(), first) << cell;
    // For a speaker on the right the face lies beyond the bubble, so comparing the two positions
    // shows which template was used.
    EXPECT_GT(Get<Transform>(Format("List/Content/{0}/Speaker", cell))->Position().x,
              Get<Transform>(Format("List/Content/{0}/Line", cell))->Position().x)
        << cell << " is made from the right-hand row";
  }
  // The face and its name stand clear of the bubble beside them, whichever side they speak from.
  for (const auto& cell : Get<Transform>("List/Content")->Children()) {
    const std::string name = cell->GetObject().Name();
    // Cells that are switched off, and lines whose face is hidden, have nothing on screen that
    // could overlap.
    if (!cell->GetObject().IsActiveSelf() || !Get(name + "/Speaker")->IsActiveSelf()) continue;
    for (const char* part : {"/Speaker/Face", "/Speaker/Name"}) {
      EXPECT_FALSE(Get<Transform>(name + part)->WorldRect().Overlaps(Get<Transform>(name + "/Line")->WorldRect()))
          << name << part;
    }
  }
  const auto height = [](const char* cell) {
    return Get<Transform>(Format("List/Content/{0}", cell))->LocalRect().height;
  };
  // A following line does without the face, and its row is 50.5 lower for it. The list must size
  // each cell for its place and not use one height per template.
  EXPECT_FLOAT_EQ(height("UIRightEventDialogue_2"), height("UIRightEventDialogue_1") - 50.5f)
      << "the list sizes each row by its kind and place";
}

// A finished story stays a second in the city's popup and two in the fort's before it closes; each one's information
// button opens its own page.
TEST_F(EventDialoguePopupTest, AFinishedStoryStaysItsOwnTimeAndTheInformationButtonOpensItsOwnPage) {
  const struct {
    const char *kind, *view, *info;
    float stays;
  } cases[] = {{"CityMan", ViewDB::CityManDialogue, ViewDB::TutorialEventCityManComplete, 1},
               {"Fortress", ViewDB::FortressDialogue, ViewDB::TutorialEventFortressComplete, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "{0}", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}}}})",
                     c.kind));
    UIViewController::ShowView(c.view);
    RunSeconds(1);
    Get<Button>(std::string(c.view) + "/Panel/Body/Info")->Click();
    RunFrames(2);
    EXPECT_TRUE(UIViewController::CheckView(c.info));
    UIViewController::Instance()->HideAll();
    RunSeconds(1);

    // The highest dialogue id is the finished story, so the popup has nothing left to tell and
    // only its closing delay remains.
    User().EventDataLocal->SetDialogueID(LocalEventDialogueController::Instance()->MaxDialogueID().Value());
    UIViewController::ShowView(c.view);
    // The closing is caught between two looks, 0.2 before and 0.2 after the expected moment: 0.8
    // and 1.2 seconds for the city, 1.8 and 2.2 for the fort.
    RunSeconds(c.stays - 0.2f);
    EXPECT_TRUE(UIViewController::CheckView(c.view)) << "the end stays a moment";
    RunSeconds(0.4f);
    EXPECT_FALSE(UIViewController::CheckView(c.view));
    // Clears whatever the end of the story has opened, so that the next pass begins with no popup.
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
  }
  TakeErrors();
}

TEST_F(EventDialoguePopupTest, AnAnswerPressedWhileItsQuestionIsTypedIsIgnored) {
  // The story stands on row 15, which asks the player to choose.
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 15}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunFrames(3);
  Ref<Button> answer;
  for (const auto& cell : Get<Transform>("List/Content")->Children()) {
    // Later matches replace earlier ones, so the choice that is kept is the lowest on the list.
    if (cell->GetObject().IsActiveSelf() && Get(cell->GetObject().Name() + "/Choice")->IsActiveSelf())
      answer = Get<Button>(cell->GetObject().Name() + "/Choice/Option1/Back");
  }
  ASSERT_TRUE(answer) << "the choice is at the bottom of the list";
  // Pressed after a few frames, when the question has only begun to appear.
  answer->Click();
  RunFrames(2);
  EXPECT_FALSE(User().EventDataLocal->ContainsDialogueSelection(20)) << "the question is still being typed";
  EXPECT_EQ(User().EventDataLocal->DialogueQuestID.Value(), 15);
  // Long enough for the question to be written out, after which the same button must work.
  RunSeconds(8);
  // The button lies at Choice/Option1/Back inside its cell, so three steps up, over Option1 and
  // Choice, lead to the cell.
  const std::string cell = answer->GetTransform().Parent()->Parent()->Parent()->GetObject().Name();
  const auto cells = [] {
    int shown = 0;
    for (const auto& child : Get<Transform>("List/Content")->Children()) shown += child->GetObject().IsActiveSelf();
    return shown;
  };
  const int before = cells();
  answer->Click();
  RunFrames(2);
  // Pressing Option1 is recorded as selection 20, the same number that had to be missing after the
  // early press.
  EXPECT_TRUE(User().EventDataLocal->ContainsDialogueSelection(20));
  // The chosen answer, once drawn as a said line, stands a second before the story goes on beneath it.
  int frames = 0;
  while (!Get("List/Content/" + cell + "/Line")->IsActiveSelf() && frames++ < 300) RunFrames(1);
  // The second is measured from the frame in which the answer became a line, found by the loop
  // above within 300 frames. At 0.9 the list must be unchanged, and at 1.1 it must have moved on.
  RunSeconds(0.9f);
  EXPECT_EQ(cells(), before);
  RunSeconds(0.2f);
  EXPECT_NE(cells(), before);
}

// The board paid the quest while its cell still showed it due: the cell's button then only folds it away.
TEST_F(EventDialoguePopupTest, AQuestTheStoryHasPassedPaysNothingMoreFromItsCell) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Row 11 is the quest, between two plain lines, and the 45 coins of the profile would cover its
  // 30.
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "NeedItem": ["Coin"],
     "NeedItemCount": [30]},
    {"Key": "CityMan_12", "Index": 12, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  // The button has to be up first, otherwise the click below would not be the press on a due quest
  // that is meant here.
  ASSERT_TRUE(Get("List/Content/UILeftEventDialogue_1/Quest/Complete")->IsActiveSelf());
  // Moves the story on through the record, as a payment elsewhere would, while the open cell still
  // offers row 11.
  User().EventDataLocal->SetDialogueID(12);
  Get<Button>("List/Content/UILeftEventDialogue_1/Quest/Complete")->Click();
  RunSeconds(1);
  // Had the cell paid again, 15 would be left.
  EXPECT_EQ(User().Gold.Value(), 45);
}

// A story closed while its paid quest folds away is whole when it is opened again: no row is left shrunk.
TEST_F(EventDialoguePopupTest, AStoryClosedWhileAPaidQuestFoldsAwayIsWholeWhenOpenedAgain) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Four rows, with quests at 11 and 13 and plain lines at 10 and 12, so the story has somewhere
  // to stop after the first payment.
  auto& rows = tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::array();
  for (const int index : {10, 11, 12, 13})
    rows.push_back({{"Key", Format("CityMan_{0}", index)},
                    {"Index", index},
                    {"LocalEventKey", "CityMan"},
                    {"Actor", "Victor"},
                    {"Expression", "IDLE"}});
  // One chained assignment gives both quests the same need; the next line does so for the amounts.
  rows[1]["NeedItem"] = rows[3]["NeedItem"] = {"Coin"};
  rows[1]["NeedItemCount"] = rows[3]["NeedItemCount"] = {30};
  GameData::Load(tables.dump());
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  Get<Button>("List/Content/UILeftEventDialogue_1/Quest/Complete")->Click();
  // Stops partway through the fold, when the paid group is neither at full size nor finished.
  RunSeconds(0.3f);
  UIViewController::HideView(ViewDB::CityManDialogue);
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::CityManDialogue);
  // The line at 12 needs its second before the story reaches the quest at 13, which adds the last
  // row.
  RunSeconds(2.5f);
  int shown = 0;
  for (const auto& cell : Get<Transform>("List/Content")->Children()) {
    if (!cell->GetObject().IsActiveSelf()) continue;
    ++shown;
    const std::string name = cell->GetObject().Name();
    // All three groups are checked on each row, whether or not they are the one showing, since a
    // cell that is used again for another kind of row would carry a shrunken group with it.
    for (const char* group : {"/Line", "/Quest", "/Choice"})
      EXPECT_FLOAT_EQ(Get<Transform>(name + group)->LocalScale().x, 1) << name << group;
  }
  EXPECT_EQ(shown, 4) << "the story went on to the next quest";
  // One payment of 30 from 45. The second quest waits, unpaid.
  EXPECT_EQ(User().Gold.Value(), 15);
}

// Only the quest the story stands on is due; one already done reads as a said line with what it took under it.
TEST_F(EventDialoguePopupTest, OnlyTheQuestTheStoryStandsOnIsDueAndADoneOneReadsAsALine) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Rows 11 and 12 both ask for coins and the story stands on 12, so the first of them counts as
  // done and the second as due.
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "NeedItem": ["Coin"],
     "NeedItemCount": [30]},
    {"Key": "CityMan_12", "Index": 12, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "NeedItem": ["Coin"],
     "NeedItemCount": [30]}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 12}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  // Names the groups that are on, joined together. Were both on, the result would be "linequest",
  // so each comparison below also shows that the other group is off.
  const auto look = [](int cell) {
    const std::string path = Format("List/Content/UILeftEventDialogue_{0}/", cell);
    return Format("{0}{1}", Get(path + "Line")->IsActiveSelf() ? "line" : "",
                  Get(path + "Quest")->IsActiveSelf() ? "quest" : "");
  };
  EXPECT_EQ(look(1), "line") << "the quest done";
  EXPECT_EQ(look(2), "quest") << "the quest due";
}

// The fort's painting holds the story until its last piece is in; whole, it shows the finished picture and the story
// goes on.
TEST_F(EventDialoguePopupTest, ThePaintingHoldsTheStoryUntilItsLastPieceIsIn) {
  // The two passes differ in one entry of the record, the one for the last piece, which Format
  // adds or leaves out at the end of the JSON.
  for (const bool whole : {false, true}) {
    SCOPED_TRACE(whole ? "whole" : "pieces missing");
    OpenLobby(Format(R"({{"EventDataLocal": {{"EventKey": "Fortress", "OpenTime": "2020-01-01T00:00:00",
                         "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 67999, "DialogueQuestID": 29{0}}}}})",
                     whole ? R"(, "CustomKeyList": {"baolei_zhenxiang_12": 1})" : ""));
    int updates = 0;
    // The subscription is made before the popup is shown, so messages sent while it opens are
    // counted too.
    const Disposable counted =
        MessageBroker::Receive<FortressTutorialUpdate>().Subscribe([&](const FortressTutorialUpdate&) { ++updates; });
    UIViewController::ShowView(ViewDB::FortressDialogue);
    RunSeconds(0.5);
    // The painting closing as the popup opens tells the marker once; the waiting cell tells it again.
    if (!whole) EXPECT_GE(updates, 2) << "the last piece's marker looks again while the painting waits";
    std::string painting;
    // The cell is found by its visible Custom group instead of by a fixed name, as its place on
    // the list depends on the rows before it.
    for (const auto& cell : Get<Transform>("List/Content")->Children()) {
      const std::string name = cell->GetObject().Name();
      if (cell->GetObject().IsActiveSelf() && Get(name + "/Custom")->IsActiveSelf()) painting = name;
    }
    ASSERT_FALSE(painting.empty());
    // The two pictures take turns, so exactly one of them is on in each pass.
    EXPECT_EQ(Get(painting + "/Custom/Before")->IsActiveSelf(), !whole);
    EXPECT_EQ(Get(painting + "/Custom/After")->IsActiveSelf(), whole);
    RunSeconds(1);
    // Compares two truths: with a piece missing the story must still be on 29, and with the
    // painting whole it must have left it.
    EXPECT_EQ(User().EventDataLocal->DialogueQuestID.Value() == 29, !whole) << "the story moves on once it is whole";
    UIViewController::HideView(ViewDB::FortressDialogue);
    RunSeconds(1);
  }
}

// Below the story's board, the needs of the next three quests, one row each, with what the player holds; with no
// quest to come, no row and no card.
TEST_F(EventDialoguePopupTest, TheNextQuestsNeedsShowOneRowEachWithWhatThePlayerHolds) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // The story stands on row 10, and the three rows after it ask for 30 coins, 5 diamonds and 80
  // coins.
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "Actor": "Victor", "NeedItem": ["Coin"],
     "NeedItemCount": [30]},
    {"Key": "CityMan_12", "Index": 12, "LocalEventKey": "CityMan", "Actor": "Victor", "NeedItem": ["Diamond"],
     "NeedItemCount": [5]},
    {"Key": "CityMan_13", "Index": 13, "LocalEventKey": "CityMan", "Actor": "Victor", "NeedItem": ["Coin"],
     "NeedItemCount": [80]}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 10}})",
            "<Object name='Next' use='lobby/local_events/next_needs'/>");
  RunFrames(3);
  // Gathered into one list so that a failure shows the state of all three rows at once.
  std::vector<bool> shown;
  for (int n = 1; n <= 3; ++n) shown.push_back(Get(Format("Next/Needs/Need{0}", n))->IsActiveSelf());
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
  EXPECT_TRUE(Get("Next/Card")->IsActiveSelf());
  EXPECT_TRUE(Get("Next/Needs/Need1/Tick")->IsActiveSelf()) << "45 coins of 30";
  EXPECT_FALSE(Get("Next/Needs/Need3/Tick")->IsActiveSelf()) << "45 coins of 80";
  // With 100 coins the need for 80 is covered too. The message about the board is what makes the
  // rows compare the amounts again.
  User().Gold = 100;
  MessageBroker::Publish(ItemSpawn{});
  RunFrames(2);
  EXPECT_TRUE(Get("Next/Needs/Need3/Tick")->IsActiveSelf()) << "looked at again as the board changes";

  // Row 13 is itself a quest, but the one the story stands on is not "to come": the search begins
  // after it and finds nothing.
  User().EventDataLocal->SetDialogueID(13);
  RunFrames(3);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(Get(Format("Next/Needs/Need{0}", n))->IsActiveSelf()) << n;
  EXPECT_FALSE(Get("Next/Card")->IsActiveSelf()) << "nothing to come";
  TakeErrors();
}

// A next need that names neither an item nor a currency is logged.
TEST_F(EventDialoguePopupTest, ANextNeedThatNamesNothingIsLogged) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // The quest follows a plain line, so it is found as a next need although its item cannot be
  // resolved.
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "Actor": "Victor", "NeedItem": ["Nonsense"],
     "NeedItemCount": [3]}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 10}})",
            "<Object name='Next' use='lobby/local_events/next_needs'/>");
  RunFrames(3);
  // The error may be one among others, so the list is searched for it rather than compared whole.
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("The value of Nonsense is incorrect")));
  EXPECT_TRUE(Get("Next/Needs/Need1")->IsActiveSelf()) << "the row stays shown";
}

// The line the story stands on passes after a second, a separator at once, and a quest waits to be paid.
TEST_F(EventDialoguePopupTest, ALinePassesAfterASecondASeparatorAtOnceAndAQuestWaits) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // A line, a separator (Type 1, without an actor), a quest and another line: one row for each way
  // the story can move, and one it must not reach.
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"},
    {"Key": "CityMan_11", "Index": 11, "Type": 1, "LocalEventKey": "CityMan"},
    {"Key": "CityMan_12", "Index": 12, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "NeedItem": ["Coin"],
     "NeedItemCount": [30]},
    {"Key": "CityMan_13", "Index": 13, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE"}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 10}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  const auto at = [] { return User().EventDataLocal->DialogueQuestID.Value(); };
  RunSeconds(0.8f);
  EXPECT_EQ(at(), 10) << "the line is still being read";
  // Steps frame by frame and stops as soon as row 10 is left, so the check on the separator starts
  // right at that moment.
  for (int frame = 0; frame < 30 && at() == 10; ++frame) RunFrames(1);
  ASSERT_NE(at(), 10);
  // Three frames are far less than the second a line takes, so being on 12 by then means that 11
  // did not hold the story up.
  RunFrames(3);
  EXPECT_EQ(at(), 12) << "the separator passed at once";
  // A separator has no speaker, words or face to look up.
  EXPECT_FALSE(Get("List/Content/Separator_1/Line")->IsActiveSelf());
  EXPECT_FALSE(Get("List/Content/Separator_1/Speaker")->IsActiveSelf());
  // Three times as long as a line would stay, and 45 coins are enough to pay. The quest is
  // nonetheless not paid by itself.
  RunSeconds(3);
  EXPECT_EQ(at(), 12) << "the quest waits";
}

// The row the story stands on is heard as it is shown, a quest once more as it is paid, and no other row; the paid
// quest stands a second as a line, from when it is drawn so, before the story goes on beneath it.
TEST_F(EventDialoguePopupTest, TheRowTheStoryStandsOnIsHeardAndAPaidQuestStandsASecond) {
  // Gives three of the rows a voice by mapping their VoiceKey terms to sound ids, in the language
  // the game is running in. Voice_None is left without a term on purpose for the last check.
  Localization::AddSource(ContentElement::Parse("<Terms language=\"" + Localization::Language() +
                                                    "\"><Term key=\"Voice_10\">sangyin_haha</Term>"
                                                    "<Term key=\"Voice_11\">sangyin_wuwu</Term>"
                                                    "<Term key=\"Voice_12\">sangyin_ye</Term></Terms>",
                                                "voices.terms.xml"));
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "VoiceKey": "Voice_10"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "VoiceKey": "Voice_11"},
    {"Key": "CityMan_12", "Index": 12, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "VoiceKey": "Voice_12",
     "NeedItem": ["Coin"], "NeedItemCount": [30]},
    {"Key": "CityMan_13", "Index": 13, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "VoiceKey": "Voice_None"}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"Gold": 45, "EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  std::vector<std::string> heard;
  Audio::Started().Add([&heard](std::string_view id) {
    // Only the voices are kept, so clicks and fanfares started in between do not upset the
    // comparison.
    if (id.starts_with("sangyin_")) heard.emplace_back(id);
  });
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  EXPECT_EQ(heard, (std::vector<std::string>{"sangyin_wuwu"})) << "the line before is silent";
  // At 1.5 seconds in all the line at 11 has had its second and the quest at 12 has been shown.
  RunSeconds(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"sangyin_wuwu", "sangyin_ye"})) << "the quest that is due";
  const auto shown = [] {
    int cells = 0;
    for (const auto& cell : Get<Transform>("List/Content")->Children()) cells += cell->GetObject().IsActiveSelf();
    return cells;
  };
  // Rows 10, 11 and 12. The number is needed below to see when the fourth one arrives.
  ASSERT_EQ(shown(), 3);
  Get<Button>("List/Content/UILeftEventDialogue_2/Quest/Complete")->Click();
  // Time for the paid quest to fold away and be drawn again as a line, which is when its voice is
  // heard for the second time.
  RunSeconds(0.6f);
  EXPECT_EQ(heard.back(), "sangyin_ye") << "heard again as a said line";
  EXPECT_EQ(heard.size(), 3u);
  // 1.4 seconds after the tap the next row is still held back, and at 1.7 it is there. Counted
  // from the tap, a second would already have been over at the first look.
  RunSeconds(0.8f);
  EXPECT_EQ(shown(), 3) << "the paid quest is still read";
  RunSeconds(0.3f);
  EXPECT_EQ(shown(), 4) << "a second after it was drawn as a line";
  RunSeconds(1);
  // Row 13 is on screen by now and names a voice, yet the number of voices heard has not grown.
  EXPECT_EQ(heard.size(), 3u) << "a voice the language lacks is not played";
}

// A quest's badge counts its points only while a lobby event takes points of its own event's kind, and paying it
// adds them under that kind.
TEST_F(EventDialoguePopupTest, AQuestsBadgeAndPointsFollowTheKindItsEventEarns) {
  // The same two kinds of points are tried on both events: 10 counts for the fort and 8 for the
  // city, and each fails on the other.
  const struct {
    const char* event;
    int earns;
    bool counted;
  } cases[] = {{"Fortress", 10, true}, {"Fortress", 8, false}, {"CityMan", 8, true}, {"CityMan", 10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("{0} while an event earns {1}", c.event, c.earns));
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    // Replaces the lobby events with a single one, so that no other event can collect the points.
    // Its EarnPointType is filled in from the case just below.
    tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "StartQuest": [1040]}])");
    tables["LobbyEvent"][0]["EarnPointType"] = {c.earns};
    auto& rows = tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::array();
    for (const int index : {10, 11, 12})
      rows.push_back({{"Key", Format("{0}_{1}", c.event, index)},
                      {"Index", index},
                      {"LocalEventKey", c.event},
                      {"Actor", "Victor"},
                      {"Expression", "IDLE"}});
    rows[1]["NeedItem"] = {"Coin"};
    rows[1]["NeedItemCount"] = {30};
    GameData::Load(tables.dump());
    // Puts the clock inside the event's point period, from 1 to 31 March, before the lobby opens.
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    // 1040 is the StartQuest of the lobby event above, so the profile has it completed.
    OpenLobby(Format(R"({{"Gold": 45, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {{"Completed": [1040]}},
                "EventDataLocal": {{"EventKey": "{0}", "OpenTime": "2027-03-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}}}})",
                     c.event));
    const char* view = std::string_view(c.event) == "Fortress" ? ViewDB::FortressDialogue : ViewDB::CityManDialogue;
    UIViewController::ShowView(view);
    RunSeconds(0.5);
    const std::string quest = std::string(view) + "/Panel/Body/List/Content/UILeftEventDialogue_1/Quest/";
    EXPECT_EQ(Get(quest + "Points")->IsActiveSelf(), c.counted);
    // The points equal the amount asked for: a need of 30 coins is worth "+30".
    if (c.counted) EXPECT_EQ(Get<Text>(quest + "Points")->GetText(), "+30");
    Get<Button>(quest + "Complete")->Click();
    RunSeconds(2.5f);
    // The quest is paid in each case, 30 out of 45; only the points depend on what the lobby event
    // takes.
    EXPECT_EQ(User().Gold.Value(), 15);
    EXPECT_EQ(LobbyEventController::Instance()->GetEventPoint("Spring_9"), c.counted ? 30 : 0);
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
  }
  TakeErrors();
}

// A face the table misnames is logged with the row and the name, and the speaker looks plain.
TEST_F(EventDialoguePopupTest, AMisnamedFaceIsLoggedAndTheSpeakerLooksPlain) {
  auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
  // Row 10 carries the wrong name and row 11 a right one, both for Victor. With the story on 11
  // both cells are on screen and can be compared.
  tables["LocalEventDialogueQuest"] = nlohmann::ordered_json::parse(R"([
    {"Key": "CityMan_10", "Index": 10, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "Grumpy"},
    {"Key": "CityMan_11", "Index": 11, "LocalEventKey": "CityMan", "Actor": "Victor", "Expression": "IDLE", "NeedItem": ["Coin"],
     "NeedItemCount": [30]}])");
  GameData::Load(tables.dump());
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 11}})");
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  const std::vector<std::string> errors = TakeErrors();
  // An assertion, since front() below needs at least one entry.
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors.front(), testing::HasSubstr("CityMan_10 data expression entered incorrectly : Grumpy, "));
  const auto face = [](int cell) {
    return Get<Image>(Format("List/Content/UILeftEventDialogue_{0}/Speaker/Face", cell))->GetSprite().ShortName();
  };
  // The same sprite in both cells means that the misnamed expression fell back to the one IDLE
  // shows.
  EXPECT_EQ(face(0), face(1)) << "the plain face, as the next line's";
}

// Paid from its customer on the board, the quest is paid once, through the story's popup, with one fanfare.
class EventDialogueCustomerTest : public BoardTest {};

TEST_F(EventDialogueCustomerTest, TheCustomersMarksFollowTheBoardAndAPendingChoiceTakesItsPlace) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 13}})",
            R"(<Object name="StoryCustomer" use="lobby/local_events/dialogue_customer"/>)");
  // Gives the city's board an empty grid of full size, so that only the letters put down below can
  // count towards the quest.
  User().Board(MergeBoardIdent::CityMan)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  // The board is made current after its items have been cleared, so it starts from the empty grid.
  MergeBoardController::Instance()->Init(MergeBoardIdent::CityMan);
  RunSeconds(0.6);
  ASSERT_TRUE(Get("StoryCustomer/Body")->IsActiveSelf()) << "the letters are asked for";
  // Reads three marks together: the need's own tick, the button to complete and the sign that
  // something is missing.
  const auto state = [] {
    return std::tuple(Get("StoryCustomer/Body/Card/Needs/Need0/Done")->IsActiveSelf(),
                      Get("StoryCustomer/Body/Card/Complete")->IsActiveSelf(),
                      Get("StoryCustomer/Body/Card/Missing")->IsActiveSelf());
  };
  EXPECT_EQ(state(), std::tuple(false, false, true));
  Put(ItemType::chengshi_xin_02, {0, 0});
  RunFrames(2);
  // The quest asks for two letters, so the first one changes nothing; the second one flips all
  // three marks together.
  EXPECT_EQ(state(), std::tuple(false, false, true)) << "one of the two";
  Put(ItemType::chengshi_xin_02, {1, 0});
  RunFrames(2);
  EXPECT_EQ(state(), std::tuple(true, true, false));

  EXPECT_FALSE(Get("StoryCustomer/Waiting")->IsActiveSelf());
  // Row 15 is the choice. No quest can be named before it is answered, so the waiting marker
  // stands in for the customer.
  User().EventDataLocal->SetDialogueID(15);
  RunFrames(2);
  EXPECT_FALSE(Get("StoryCustomer/Body")->IsActiveSelf()) << "no quest before the answer";
  EXPECT_TRUE(Get("StoryCustomer/Waiting")->IsActiveSelf());
  // The finished story has neither a quest nor a choice ahead, so customer and marker must both be
  // gone.
  User().EventDataLocal->SetDialogueID(LocalEventDialogueController::Instance()->MaxDialogueID().Value());
  RunFrames(2);
  EXPECT_FALSE(Get("StoryCustomer/Body")->IsActiveSelf());
  EXPECT_FALSE(Get("StoryCustomer/Waiting")->IsActiveSelf()) << "at the story's end no answer is waited for";
}

// On the city's board in the game the customer follows the board: gone over another board or in the town, back
// with the quest and its marks on return, and replaced by the marker once its quest is paid from it.
TEST_F(EventDialogueCustomerTest, TheCustomerOnItsBoardComesBackWithItsBoardAndGoesOnWhenPaid) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 13}})");
  // Emptied before the board is first shown, so that the quest cannot be ready from the start.
  User().Board(MergeBoardIdent::CityMan)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  const auto screens = ScreenController::Instance();
  const auto boards = MergeBoardController::Instance();
  boards->Init(MergeBoardIdent::CityMan);
  screens->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  // Looks through the parents as well: the customer leaves when something above its body is
  // switched off, which the body's own flag would not show.
  const auto shown = [](const char* part) { return Get(std::string("StoryCustomer") + part)->IsActiveInHierarchy(); };
  ASSERT_TRUE(shown("/Body"));
  // Only the board changes here, the screen stays the same; going back to the town is tried
  // separately further down.
  boards->Init(MergeBoardIdent::Main);
  RunSeconds(1);
  EXPECT_FALSE(shown("")) << "over the main board";
  boards->Init(MergeBoardIdent::CityMan);
  RunSeconds(1);
  EXPECT_TRUE(shown("/Body")) << "back on its board";
  screens->TransitionForce(ScreenState::Lobby);
  RunSeconds(2);
  EXPECT_FALSE(shown("")) << "in the town";
  // Cleared once more before the return, so that the absence of the complete button can be relied
  // on below.
  User().Board(MergeBoardIdent::CityMan)->BoardItems = {Coord::MaxColumns, Coord::MaxRows};
  boards->Init(MergeBoardIdent::CityMan);
  screens->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  ASSERT_TRUE(shown("/Body"));
  EXPECT_FALSE(shown("/Body/Card/Complete"));
  // A need tells what its item is.
  Get<Button>("StoryCustomer/Body/Card/Needs/Need0/Info")->Click();
  EXPECT_TRUE(Audio::IsPlaying(EnumName(SFX::xu_changjiande_dianji)));
  RunSeconds(1.5);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::ItemInfo));
  // The information popup is closed before the letters are put down, so the customer is in the
  // open when its button is pressed.
  UIViewController::HideView(ViewDB::ItemInfo);
  RunSeconds(1);
  Put(ItemType::chengshi_xin_02, {0, 0});
  Put(ItemType::chengshi_xin_02, {1, 0});
  RunFrames(2);
  // The customer has been away and back by now, so this shows that it listens to the board again
  // after its return.
  EXPECT_TRUE(shown("/Body/Card/Needs/Need0/Done")) << "the marks follow the board again";
  ASSERT_TRUE(shown("/Body/Card/Complete"));
  Get<Button>("StoryCustomer/Body/Card/Complete")->Click();
  RunSeconds(3);
  // Both letters are gone, not just one: the whole amount asked for was taken from the board.
  EXPECT_EQ(Count(ItemType::chengshi_xin_02), 0) << "the letters were taken";
  EXPECT_GT(User().EventDataLocal->DialogueQuestID.Value(), 13);
  // Paying from the customer opens the story, which carries on from there.
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CityManDialogue));
  UIViewController::HideView(ViewDB::CityManDialogue);
  // The popup is closed first, and the wait leaves the story's own effects time to finish before
  // the customer is looked at.
  RunSeconds(6);
  EXPECT_FALSE(shown("/Body")) << "the next quest waits for an answer";
}

TEST_F(EventDialoguePopupTest, AQuestPaidFromItsCustomerIsPaidOnceWithOneFanfare) {
  // The story stands on the line at 10 while the customer already asks for the quest at 11.
  OpenStoryCustomer("CityMan");
  int fanfares = 0;
  // Each start of a sound adds the result of the comparison, 1 for the fanfare and 0 for anything
  // else.
  Audio::Started().Add([&fanfares](std::string_view id) { fanfares += id == "xu_shiming_wanquande"; });
  ASSERT_TRUE(Get("StoryCustomer/Body")->IsActiveSelf());
  // Its ready mark follows the board, which holds no coins; the purse pays this quest.
  Get("StoryCustomer/Body/Card/Complete")->SetActive(true);
  // Short of coins, a press does nothing more than click.
  User().Gold = 10;
  Get<Button>("StoryCustomer/Body/Card/Complete")->Click();
  RunSeconds(1.5);
  EXPECT_EQ(fanfares, 0);
  // The refused press must not have moved the story either, nor opened its popup.
  EXPECT_EQ(User().EventDataLocal->DialogueQuestID.Value(), 10);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CityManDialogue));
  User().Gold = 45;
  Get<Button>("StoryCustomer/Body/Card/Complete")->Click();
  RunSeconds(1.5);
  // 45 less one payment of 30; a customer and a popup that both paid would show up here.
  EXPECT_EQ(User().Gold.Value(), 15);
  EXPECT_EQ(fanfares, 1);
}

// The fortress's customer completes through the fortress's own story popup.
TEST_F(EventDialoguePopupTest, TheFortressCustomerIsPaidThroughTheFortresssStory) {
  // The extra attribute tells the customer's template which event it serves.
  OpenStoryCustomer("Fortress", R"(event="Fortress")");
  ASSERT_TRUE(Get("StoryCustomer/Body")->IsActiveSelf());
  // The button is switched on by hand because its ready mark follows the board's items, and this
  // quest is paid in coins.
  Get("StoryCustomer/Body/Card/Complete")->SetActive(true);
  Get<Button>("StoryCustomer/Body/Card/Complete")->Click();
  RunSeconds(1.5);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::FortressDialogue));
  EXPECT_EQ(User().Gold.Value(), 15);

  // With the story already open, its customer pays at once, once.
  User().Gold = 45;
  // Sets the story back before the quest, with fresh coins, so that it can be paid a second time
  // from an open popup.
  User().EventDataLocal->SetDialogueID(10);
  UIViewController::Instance()->HideAll();
  RunSeconds(1);
  UIViewController::ShowView(ViewDB::FortressDialogue);
  RunSeconds(0.5);
  Get("StoryCustomer/Body/Card/Complete")->SetActive(true);
  Get<Button>("StoryCustomer/Body/Card/Complete")->Click();
  // Much shorter than the wait used above, where the popup still had to open: with the story on
  // screen the coins go at once.
  RunSeconds(0.2f);
  EXPECT_EQ(User().Gold.Value(), 15);
  // Looks again after the story's own payment would have run, to see that the amount has not
  // changed since.
  RunSeconds(3);
  EXPECT_EQ(User().Gold.Value(), 15);
}

// Past its last row the story pays the run's closing experience once, waits, closes and opens the run's end.
TEST_F(EventDialoguePopupTest, TheEndOfTheStoryPaysOnceThenClosesIntoTheLobbyAndTheRunsEnd) {
  OpenGameScene(R"({"EventDataLocal": {"EventKey": "CityMan", "OpenTime": "2020-01-01T00:00:00",
                "EndTime": "2099-01-01T00:00:00", "ProgressQuestID": 23999, "DialogueQuestID": 28}})");
  RunSeconds(2);
  const auto& dialogue = *LocalEventDialogueController::Instance();
  // Set after the scene has opened, so that the popup is what discovers the end of the story.
  User().EventDataLocal->SetDialogueID(dialogue.MaxDialogueID().Value());
  // Leaves the town first, so that being back in the lobby at the end is something the story has
  // brought about.
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(0.5);
  // The record came without any experience, so the whole 1000 was paid by the end of the story,
  // and before the popup closes.
  EXPECT_EQ(User().EventDataLocal->Exp.Value(), 1000);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CityManDialogue)) << "the stranger's story waits a second";
  RunSeconds(1.5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::CityManDialogue));
  RunSeconds(2);
  EXPECT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::Lobby);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::EventCityManReward)) << "the closing experience reaches the top";

  // Read again, the finished story pays nothing more.
  UIViewController::HideView(ViewDB::EventCityManReward);
  // The record still stands on the finished story, so opening it again goes through the same
  // ending with the experience already paid.
  UIViewController::ShowView(ViewDB::CityManDialogue);
  RunSeconds(3);
  EXPECT_EQ(User().EventDataLocal->Exp.Value(), 1000);
}

class EventCoinTextTest : public LobbyTest {};

// The text does not follow the fund directly. It changes when a message says that the coins have
// landed, which keeps the number in step with the pictures flying towards it.
TEST_F(EventCoinTextTest, TheCoinsChangeWhenTheirOwnFlightLandsAndNotAnothers) {
  OpenLobby("{}", "<Object name='Coins'><Text/><EventCoinText/></Object>");
  const std::string before = Get<Text>("Coins")->GetText();
  // The fund already holds the five coins from here on, while the text has yet to be told.
  FundController::Instance()->AddEventCoin(5);
  // Reports a landing for the given target and reads the text after two frames.
  const auto land = [](Invalidate::TargetType target) {
    Invalidate::DelayedPublish(target, true);
    RunFrames(2);
    return Get<Text>("Coins")->GetText();
  };
  // A landing addressed to All does not count as the event coins' own, so the old number stays.
  EXPECT_EQ(land(Invalidate::TargetType::All), before);
  EXPECT_EQ(land(Invalidate::TargetType::EventCoin), std::to_string(FundController::Instance()->EventCoin().Value()));
}

class EventQuestInfoLevelTest : public LobbyTest {};

TEST_F(EventQuestInfoLevelTest, TellsTheEventAndLevelAndCompletesOnlyOnceReached) {
  OpenLobby();
  // The progress object is made by hand, with a goal of 3 and a current level of 1, so the popup
  // can be checked without playing the event.
  auto quest = std::make_shared<QuestProgressLevel>();
  quest->QuestId = 1010;
  quest->TargetEvent = "Fortress";
  quest->LevelGoal = 3;
  quest->LevelCur = 1;
  UIViewController::ShowViewWith(ViewDB::EventQuestInfoLevel, {std::shared_ptr<IQuestProgress>(quest)});
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("Body/Badge/Value")->GetText(), "3");
  // Looks for the event's name inside the heading, leaving the words around it free.
  EXPECT_NE(Get<Text>("Body/Heading")->GetText().find("The Old Fort"), std::string::npos);
  EXPECT_FALSE(Get("Body/Complete")->IsActiveSelf());
  EXPECT_TRUE(Get("Body/NotYet")->IsActiveSelf());
  // The same object is changed and the popup shown with it again, since the new level is read when
  // the view is shown.
  quest->LevelCur = 3;
  UIViewController::ShowViewWith(ViewDB::EventQuestInfoLevel, {std::shared_ptr<IQuestProgress>(quest)});
  RunSeconds(1);
  EXPECT_TRUE(Get("Body/Complete")->IsActiveSelf());
  EXPECT_FALSE(Get("Body/NotYet")->IsActiveSelf());
}

// Completing the reached task pays it with the fanfare and adds its points to the events that take the main tasks';
// an event that takes other points gets none.
TEST_F(EventQuestInfoLevelTest, CompletingPaysTheTaskWithItsPointsUnderTheMainTasks) {
  int fanfares = 0;
  Audio::Started().Add([&fanfares](std::string_view id) { fanfares += id == "xu_shiming_wanquande"; });
  // Two lobby events are tried in turn, one that takes points of kind 0, which the main tasks
  // give, and one that takes kind 8.
  for (const int earns : {0, 8}) {
    SCOPED_TRACE(Format("an event earning {0}", earns));
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    tables["LobbyEvent"] = nlohmann::ordered_json::parse(R"([{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 2,
      "NoticeStartDate": 20270226, "PointStartDate": 20270301, "PointStartDateMin": 20270331, "PointEndDate": 20270331,
      "ShopStartDate": 20270301, "ShopEndDate": 20270403, "StartQuest": [1040]}])");
    tables["LobbyEvent"][0]["EarnPointType"] = {earns};
    for (auto& row : tables["Quest"]) {
      // Gives the task a price of 25 coins, exactly what the profile holds. The comma puts both
      // assignments under the one condition.
      if (row["Id"] == 1010) row["NeedItem"] = {"Coin"}, row["NeedItemCount"] = {25};
    }
    GameData::Load(tables.dump());
    // The clock is set within the lobby event's point period before the lobby opens, as its dates
    // decide whether points are taken.
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    OpenLobby(
        R"({"Gold": 25, "FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1040], "Opened": [1010]}})");
    // Reset for each pass, because the listener above stays connected over both and keeps adding
    // to the same number.
    fanfares = 0;
    auto quest = std::make_shared<QuestProgressLevel>();
    quest->QuestId = 1010;
    quest->TargetEvent = "Fortress";
    quest->LevelGoal = 3;
    quest->LevelCur = 3;
    // The quest list is opened beneath, so the task is completed from a popup that lies over it.
    UIViewController::ShowView(ViewDB::Quest);
    RunSeconds(1);
    UIViewController::ShowViewWith(ViewDB::EventQuestInfoLevel, {std::shared_ptr<IQuestProgress>(quest)});
    RunSeconds(1);
    Get<Button>("Body/Complete")->Click();
    RunSeconds(1.5);
    EXPECT_TRUE(User().Quest->Completed.Contains(1010));
    EXPECT_EQ(fanfares, 1);
    // The points equal the 25 coins asked for, under the kind that the main tasks earn; the other
    // event stays at 0 although the task was paid all the same.
    EXPECT_EQ(LobbyEventController::Instance()->GetEventPoint("Spring_9"), earns == 0 ? 25 : 0);
    EXPECT_FALSE(UIViewController::CheckView(ViewDB::EventQuestInfoLevel));
    UIViewController::Instance()->HideAll();
    RunSeconds(1);
  }
}

}  // namespace
