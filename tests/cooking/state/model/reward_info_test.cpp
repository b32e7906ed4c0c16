/*
 * Checks the arithmetic, the XML form and the display of prices and rewards. A price carries the
 * city its gold belongs to, and that city decides whether two prices can be combined; a reward
 * adds its parts one by one on top of the price. Equality of prices covers only some of their
 * amounts, so many checks compare saved XML instead. Several failures show up only in the log,
 * which `LoggedErrors` captures from the moment it is created.
 */
#include "ids/reward_info.h"

#include <gtest/gtest.h>

#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/rewards/reward_views.h"
#include "ids/task_id.h"
#include "support/cooking_test.h"
#include "support/logged_errors.h"
#include "support/xml_samples.h"

TEST(PriceInfo, CombinesGoldOfOneCityOnly) {
  const LoggedErrors errors;
  const PriceInfo gold = PriceInfo::FromGold("Rome", 100), spoons = PriceInfo::FromReal(5);
  EXPECT_EQ((spoons + gold).ToString(), "(Rome:100,5,0,0)");
  // Amounts may go below zero; subtraction does not clamp them.
  EXPECT_EQ((gold - spoons).ToString(), "(Rome:100,-5,0,0)");
  // A city without gold does not tie the price down, so Rome's gold takes over and no error is
  // logged.
  EXPECT_EQ((PriceInfo{"Paris"} + gold).CityName, "Rome");
  EXPECT_TRUE((gold + spoons).IsEnough(gold));
  EXPECT_FALSE(gold.IsEnough(gold + spoons));
  EXPECT_EQ(errors.Count(), 0);

  // Gold of two cities cannot be added, so the whole result is zero rather than either operand.
  EXPECT_EQ(gold + PriceInfo::FromGold("Paris", 50), PriceInfo::Zero());
  // Gold without a city is refused in the same way, although both names are equally empty.
  EXPECT_EQ(PriceInfo::FromGold("", 10) - PriceInfo::FromGold("", 20), PriceInfo::Zero());
  EXPECT_FALSE(gold.IsEnough(PriceInfo::FromGold("Paris", 1)));
  EXPECT_EQ(errors.Count("Incorrect + operation: (Rome:100,0,0,0) and (Paris:50,0,0,0)"), 1);
  // One error each for the sum, the difference and the `IsEnough` check above, which answers false
  // when the cities differ.
  EXPECT_EQ(errors.Count(), 3);
}

// The city of a sum is the one its gold belongs to; two cities that both bring gold have none, and say so.
TEST(PriceInfo, ASumTakesTheCityOfItsGold) {
  const LoggedErrors errors;
  const struct {
    PriceInfo A, B;
    const char* City;
  } cases[] = {
      {PriceInfo::FromGold("Rome", 5), PriceInfo::FromGold("Rome", 1), "Rome"},
      {PriceInfo::FromReal(2), PriceInfo{"Paris"}, "Paris"},  // no gold on the right: the left's, or else the right's
      {PriceInfo{"Rome"}, PriceInfo{"Paris"}, "Rome"},
      {PriceInfo{"Rome"}, PriceInfo::FromGold("Paris", 3), "Paris"},  // the right's gold, the left has none
      {PriceInfo::FromReal(1), PriceInfo::FromGold("Paris", 3), "Paris"},
      {PriceInfo::FromGold("Rome", 5), PriceInfo::FromGold("Paris", 3), ""},
  };
  for (const auto& [a, b, city] : cases) EXPECT_EQ(PriceInfo::GetCityName(a, b), city) << a.ToString() << b.ToString();
  // Only the last case, with gold on both sides from different cities, may log. The other five
  // resolve in silence.
  EXPECT_EQ(errors.Count("Controller_Balance: Can't combine CityName for (Rome:5,0,0,0) and (Paris:3,0,0,0)"), 1);
  EXPECT_EQ(errors.Count(), 1);

  const PriceInfo most{"Rome", 2147483647, 0, 0, 0, 0};
  EXPECT_EQ((most + PriceInfo::FromGold("Rome", 1)).Gold, -2147483648) << "it wraps, as it is never clamped";
}

// A price moved to another city keeps only what a city's price holds; a gold-only save writes gold even at nought;
// gold that is no number reads as none.
TEST(PriceInfo, MovesItsCityAndReadsAndWritesItsGoldAlone) {
  PriceInfo full{"Rome", 7, 1, 3, 5, 9, true};
  // The 5 build points, the 9 battle pass points and the ticket do not survive the move.
  EXPECT_EQ(SavedXml(full.ReplaceCity("Paris")), R"(<root gold="7" real="1" extra_level_points="3" city="Paris"/>)");
  const XmlDocument doc = XmlDocument::Parse("<root/>");
  PriceInfo::Zero().SaveGoldOnly(doc.Root());
  // An ordinary save leaves out amounts of zero, but the gold-only save has to write the attribute
  // anyway.
  EXPECT_EQ(doc.Root().GetAttrValue("gold", std::string()), "0");
  EXPECT_EQ(LoadedXml("<price gold='lots' real='2'/>", PriceInfo{}).Gold, 0);
}

TEST(PriceInfo, ScalesAndBoundsEveryAmount) {
  const PriceInfo price{"Rome", 7, 1, 3, 5, 9, true};
  // Halving 7, 1, 3, 5 and 9 gives 3, 0, 1, 2 and 4 rounded down, and 4, 1, 2, 3 and 5 rounded up.
  // The ticket is not carried over. Saved texts are compared because == would not notice a
  // difference in build points.
  EXPECT_EQ(SavedXml(price.GetFloorMultiplication(0.5f)), SavedXml(PriceInfo{"Rome", 3, 0, 1, 2, 4}));
  EXPECT_EQ(SavedXml(price.GetCeilMultiplication(0.5f)), SavedXml(PriceInfo{"Rome", 4, 1, 2, 3, 5}));
  // Each argument is a lower bound for one amount in field order: real rises from 1 to 2 and build
  // points from 5 to 6, and a 0 changes nothing here.
  EXPECT_EQ(SavedXml(price.Max(0, 2, 0, 6, 0)), SavedXml(PriceInfo{"Rome", 7, 2, 3, 6, 9}));
}

// Build points and the ticket sit beside the amounts that are counted, compared and asked for.
TEST(PriceInfo, BuildPointsAndTheTicketAreNeitherComparedNorAskedFor) {
  const PriceInfo built = PriceInfo::FromBuildPoints("Rome", 4);
  EXPECT_TRUE(built.IsZero());
  // 4 and 9 build points compare equal, so == must not be used to detect a change in them.
  EXPECT_EQ(built, PriceInfo::FromBuildPoints("Rome", 9));
  ASSERT_EQ(built.GetRewardModels().size(), 1u);
  EXPECT_EQ(built.GetRewardModels()[0].ModelType, ViewModelType::BuildPoints);

  PriceInfo ticket{"Rome"};
  ticket.ContainsBattlePassTicket = true;
  // The ticket makes a price non-zero, although == still treats it as equal to one with no gold
  // and no ticket.
  EXPECT_FALSE(ticket.IsZero());
  EXPECT_EQ(ticket, PriceInfo::FromGold("Rome", 0));
  const PriceInfo rich{"Rome", 10, 1, 1, 50, 50};
  const PriceInfo asked{"Rome", 10, 1, 1};
  // The first four fields match, and the 50 build points and 50 battle pass points that `rich` has
  // on top are not required.
  EXPECT_TRUE(asked.IsEnough(rich));
}

// A price writes only the amounts it holds, the ticket as "true", and read from an element without a city keeps its
// own.
TEST(PriceInfo, WritesOnlyWhatItHoldsAndKeepsItsCityWhenTheElementNamesNone) {
  EXPECT_EQ(SavedXml(PriceInfo::Zero()), "<root/>");
  PriceInfo ticket = PriceInfo::FromGold("Rome", 3);
  ticket.ContainsBattlePassTicket = true;
  EXPECT_EQ(SavedXml(ticket), R"(<root gold="3" city="Rome" battle_pass_ticket="true"/>)");
  // The second argument is the object that gets loaded into, so its city stays when the element
  // has none. The ticket is read from 'True' as well as from the lower-case form it is written in.
  const PriceInfo read = LoadedXml("<price real='4' battle_pass_ticket='True'/>", PriceInfo{"NewYork"});
  EXPECT_EQ(read.CityName, "NewYork");
  EXPECT_EQ(read.Real, 4);
  EXPECT_TRUE(read.ContainsBattlePassTicket);
  EXPECT_EQ(PriceInfo::Zero().ToString(), "(:0,0,0,0)");
}

TEST(RewardInfo, KeepsEveryStoredPartThroughXml) {
  const char* xml =
      R"xml(<root gold="10" real="2" extra_level_points="3" city="Rome" build_points="4" battle_pass_points="5"
                             battle_pass_ticket="true" content="winter">
    <booster name="Freeze" value="2" endless_duration="30"/> <booster name="Inf_Waiter" value="15"/>
    <chef_card name="Basil" value="4"/> <chest_ticket name="Golden" value="1.5"/>
    <avatar name="(Rome,1,False)"/> <avatar_frame name="(Rome,2)" index="2"/> <sticker id="cat"/>
  </root>)xml";
  // The sample is parsed and printed again before comparing, which evens out its layout; the order
  // of attributes and elements still has to match.
  EXPECT_EQ(SavedXml(LoadedXml<RewardInfo>(xml)), XmlDocument::Parse(xml).OuterXml());
  EXPECT_EQ(SavedXml(RewardInfo()), XmlDocument::Parse("<root/>").OuterXml());
  EXPECT_EQ(LoadedXml("<a gold='1'/>", RewardInfo::FromPrice("Rome")).Price.CityName, "Rome");

  const auto task = LoadedXml<TaskId>(SavedXml(TaskId{12, 3, RewardInfo::FromPrice("Rome", 40)}));
  // The task's text is built from its two numbers alone; the reward is not part of it.
  EXPECT_EQ(task.ToString(), "Task_12_3");
  EXPECT_EQ(task.Reward.Price.Gold, 40);
}

TEST(RewardInfo, RefusesPartsThatNameNothing) {
  // In turn a ticket of an unknown chest, a card without a name and a sticker without an id. Each
  // aborts the whole load, so a reward is never loaded with such a part left out.
  for (const char* xml :
       {"<a><chest_ticket name='Platinum'/></a>", "<a><chef_card value='1'/></a>", "<a><sticker/></a>"}) {
    EXPECT_THROW(LoadedXml<RewardInfo>(xml), InvalidOperationException) << xml;
  }
}

TEST(RewardInfo, ASumLosesNothing) {
  const RewardInfo left{.Price = {.CityName = "Rome", .Gold = 10, .ContainsBattlePassTicket = true},
                        .Boosters = {{BoosterName::Freeze, 2, 10}},
                        .Reward_Chef_Cards = {{"Basil", 1}},
                        .Avatar = {"Rome", 1},
                        .AvatarFrame = {"Rome", 2},
                        .Stickers = {"cat"},
                        .ContestTarget = 3,
                        .MarathonTarget = true};
  const RewardInfo right{.Price = PriceInfo::FromReal(5),
                         .Boosters = {{"Waiter", 0}, {"Freeze", 3, 20}, {"Cakes", 1}},
                         .Reward_Chef_Cards = {{"Basil", 2}, {"Lime", 4}},
                         .ChestsTickets = {{ChestName::Silver, 0.5f}},
                         .ContentItem = "winter",
                         .Stickers = {"dog"},
                         .ContestTarget = 4};
  const RewardInfo sum = left + right;

  // Equal names are merged: Freeze gets 2 + 3 pieces and 10 + 20 of endless duration, and Basil 1
  // + 2. New names follow those of the left reward.
  EXPECT_EQ(SavedXml(sum),
            XmlDocument::Parse(R"xml(<root gold="10" real="5" city="Rome" battle_pass_ticket="true" content="winter">
    <booster name="Freeze" value="5" endless_duration="30"/> <booster name="Cakes" value="1"/>
    <chef_card name="Basil" value="3"/> <chef_card name="Lime" value="4"/> <chest_ticket name="Silver" value="0.5"/>
    <avatar name="(Rome,1,False)"/> <avatar_frame name="(Rome,2)" index="2"/> <sticker id="cat"/> <sticker id="dog"/>
  </root>)xml")
                .OuterXml());
  // The two targets are not written to XML, so the comparison above cannot cover them. Contest
  // targets add up, 3 + 4.
  EXPECT_EQ(sum.ContestTarget, 7);
  EXPECT_TRUE(sum.MarathonTarget);
  // When both sides have an avatar, the right one wins, index 0 included.
  EXPECT_EQ((left + RewardInfo{.Avatar = {"Paris", 0}}).Avatar.CityName, "Paris");
}

using RewardInfoInCampaign = CookingTest;

// A sum carries the right reward's ticket level when it is a level of the campaign, else the left's; the log names a
// frame as it names an avatar.
TEST_F(RewardInfoInCampaign, ASumTakesTheRightTicketLevelFirstAndTheLogNamesTheFrame) {
  // A ticket level counts only if it exists in the campaign, so the cities have to be loaded
  // before any sum is made.
  StartCooking();
  const RewardInfo first{.TicketLevel = LevelId("NewYork", 0, 2)}, second{.TicketLevel = LevelId("NewYork", 1, 0)};
  const RewardInfo none{.Price = PriceInfo::FromReal(1)}, nowhere{.TicketLevel = LevelId("Atlantis", 0, 0)};
  EXPECT_EQ((first + second).TicketLevel.ToString(), second.TicketLevel.ToString());
  EXPECT_EQ((first + none).TicketLevel.ToString(), first.TicketLevel.ToString());
  EXPECT_EQ((first + nowhere).TicketLevel.ToString(), first.TicketLevel.ToString()) << "no such level";
  EXPECT_EQ((none + second).TicketLevel.ToString(), second.TicketLevel.ToString());
  EXPECT_EQ((RewardInfo{.AvatarFrame = {"Rome", 2}}).ToString(),
            "Avatar: '" + AvatarFrame("Rome", 2).ToString() + "'|");
}

// A chef card's reward belongs to the town being played, and holds that one score alone.
TEST_F(RewardInfoInCampaign, AChefCardsRewardIsOfTheTownBeingPlayed) {
  StartCooking();
  // `FromChefCard` takes no city and reads it from the current level, so this has to be set first.
  Controller_Level::Instance()->SetDebugCurSubLevelId({"Prague", 0, 0, 0});
  const RewardInfo reward = RewardInfo::FromChefCard("Basil", 3);
  EXPECT_EQ(reward.Price.CityName, "Prague");
  // The price has a city but no amounts, and a city alone still counts as zero.
  EXPECT_TRUE(reward.Price.IsZero());
  EXPECT_EQ(reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Basil", 3}}));
  EXPECT_TRUE(reward.Boosters.empty());
}

// A reward shows its currencies, then its boosters, chef cards and whole chest tickets, in that order.
TEST(RewardInfo, ShowsItsPartsInTheOrderOfThePrizeRow) {
  const RewardInfo reward{.Price = {.CityName = "Rome", .Gold = 10},
                          .Boosters = {{"Freeze", 2}},
                          .Reward_Chef_Cards = {{"Basil", 4}},
                          .ChestsTickets = {{ChestName::Golden, 1.7f}}};
  std::vector<std::pair<ViewModelType, int>> shown;
  for (const Model_Sprite_And_Text_View& model : reward.GetRewardsModels())
    shown.emplace_back(model.ModelType, model.Value);
  // The fractional 1.7 tickets appear as 1, as only whole ones are shown.
  EXPECT_EQ(shown, (std::vector<std::pair<ViewModelType, int>>{{ViewModelType::Gold, 10},
                                                               {ViewModelType::Booster, 2},
                                                               {ViewModelType::ChallengeCardTarget, 4},
                                                               {ViewModelType::ChestTicket, 1}}));
}

TEST(RewardInfo, TruncatedTicketsCountTheFractionHeld) {
  RewardInfo reward{.ChestsTickets = {{ChestName::Bronze, 2.6f}}};
  reward.AddChestTicketTruncated(ChestName::Bronze, 1.7f);
  reward.AddChestTicketTruncated(ChestName::Silver, 1.7f);
  // Only the fraction already held joins the added amount before truncation: 0.6 + 1.7 = 2.3 gives
  // 2, and 2.6 + 2 = 4.6. Silver starts from nothing, so 1.7 gives 1.
  EXPECT_FLOAT_EQ(reward.ChestsTickets.At(ChestName::Bronze), 4.6f);
  EXPECT_FLOAT_EQ(reward.ChestsTickets.At(ChestName::Silver), 1);
}

TEST(RewardInfo, OnlyWhatCanBeGrantedAndShownMakesItNonEmpty) {
  EXPECT_TRUE(RewardInfo().IsEmpty());
  // A frame alone leaves the reward empty, and so do the content item and the two targets below; a
  // sticker does not.
  EXPECT_TRUE((RewardInfo{.AvatarFrame = {"Rome", 2}}).IsEmpty());
  EXPECT_TRUE((RewardInfo{.ContentItem = "winter", .ContestTarget = 3, .MarathonTarget = true}).IsEmpty());
  EXPECT_FALSE(RewardInfo::FromBooster("Rome", "Freeze", 0).IsEmpty()) << "an entry of none is still an entry";
  EXPECT_FALSE((RewardInfo{.Stickers = {"cat"}}).IsEmpty());

  const LoggedErrors errors;
  RewardInfo reward{.Boosters = {{"Freeze", 2}, {"Nonsense", 1}, {"Waiter", 3}}, .Avatar = {"Rome", 1}};
  // A negative count is not applied: the text below still shows 3 for `Waiter`.
  reward.AddBooster({"Waiter", -1});
  EXPECT_EQ(reward.ToString(),
            "Avatar: '(Rome,1,False)'|Booster: 'Freeze' Count: '2'|Booster: 'Nonsense' Count: "
            "'1'|Booster: 'Waiter' Count: '3'|");
  // The 'Nonsense' entry is the one removed here, as its name converts to `Cakes`. The second call
  // then finds nothing, and Freeze and Waiter remain.
  EXPECT_TRUE(reward.RemoveBoosters(BoosterName::Cakes)) << "a name that is no booster's counts as cakes";
  EXPECT_FALSE(reward.RemoveBoosters(BoosterName::Cakes));
  EXPECT_EQ(reward.Boosters.size(), 2u);
  EXPECT_EQ(RewardInfo().ToString(), "");
  // Comparing with the total shows that no other kind of error was logged, however often the
  // conversion ran.
  EXPECT_EQ(errors.Count("Failed to convert 'Nonsense'"), errors.Count());
}
