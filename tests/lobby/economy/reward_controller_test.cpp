/*
 * Checks how a reward, given as a text key, an item type, a currency or a RewardData record, ends
 * up in the right place: a balance, a board's stack, the lobby objects or a season's points. Most
 * tests open a lobby from a JSON profile, grant through RewardItemInfo, ShopDataUtils or
 * RewardController, and read the result from User(), the reward history or the fake analytics.
 * Others cover the counting and taking of board items through ItemDataUtils. The last group
 * follows the pictures that fly to a counter or button, whose target depends on the screen and the
 * board that is open.
 */
#include "lobby/economy/reward_controller.h"

#include "analytics/analytics_controller.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "economy/game_data.h"
#include "economy/reward_history_local.h"
#include "engine/audio/audio.h"
#include "engine/render/picture.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/board/records/merge_board_local.h"
#include "lobby/data/currencies_data.h"
#include "lobby/data/data_item.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/economy/reward_keys.h"
#include "lobby/features/flower_garden/flower_garden_inventory_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/sound/sound_ids.h"
#include "lobby/ui/rewards/reward_views.h"
#include "lobby/ui/rewards/rewards_info_data.h"
#include "support/fake_analytics.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"

namespace {

using enum ItemType;
using AnalyticsController::EarnedBy;
using RewardTest = LobbyTest;

TEST_F(RewardTest, EveryKindOfKeyReachesItsBalance) {
  OpenLobby();
  // For a currency key the number is the amount, but for an item key it is how many items are
  // granted, each worth its own value. "Jewel_04" with 1 pays 20 jewels, so the lobby's starting
  // 100 becomes 100 + 5 + 20 = 125.
  const std::pair<const char*, int> gifts[] = {{"Coins", 500},   {"Gold_03", 2},       {"Diamond", 5}, {"Jewel_04", 1},
                                               {"Energy", 7},    {"huoli_02", 1},      {"XP", 1},      {"XP_02", 1},
                                               {"EventCoin", 9}, {"huoli_wuqiong", 30}};
  for (const auto& [key, count] : gifts) {
    const RewardItemInfo gift(key, count);
    gift.GetReward(EarnedBy::ETC);
    EXPECT_TRUE(gift.GetIcon()) << key;
  }
  // Keys are matched by exact case: "coins" is not "Coins", and an unknown key throws instead of
  // granting nothing in silence.
  EXPECT_THROW(ShopDataUtils::TryGetItem("coins", 1, EarnedBy::ETC, false), ArgumentException);

  const UserData& user = User();
  EXPECT_EQ(
      std::tuple(user.Gold.Value(), user.Jewel.Value(), user.Energy.Value(), user.Exp.Value(), user.EventCoin.Value()),
      std::tuple(516, 125, 113, 4, 9));
  // The count of 30 given with this key is read as minutes.
  EXPECT_EQ(EnergyController::Instance()->GetLefthuoli_wuqiongTime(), TimeSpan::FromMinutes(30));
}

// Each kind of key answers its own kind of grant and chimes only when asked; a decoration comes once whatever the
// count, board items one by one, and a profile picture is no grant at all, though it has its picture and its name.
TEST_F(RewardTest, EachKeyAnswersItsKindAndChimesOnlyWhenAsked) {
  OpenLobby();
  using ShopDataUtils::TryGetItem;
  // Sounds are looked up by their enum name, so the name of the SFX value is also the name the
  // audio plays under.
  const auto chimes = [](SFX fx) { return Audio::IsPlaying(EnumName(fx)); };
  EXPECT_EQ(TryGetItem("Coins", 500, EarnedBy::ETC, false), LobbyRewardType::Currency);
  // This has to be checked before the event coins further down, because they chime with the same
  // sound.
  EXPECT_FALSE(chimes(SFX::xu_qingqiao_yingbi)) << "asked to be silent";
  EXPECT_EQ(TryGetItem("Diamond", 1, EarnedBy::ETC, true), LobbyRewardType::Currency);
  EXPECT_TRUE(chimes(SFX::xu_qingqiao_baoshi));
  EXPECT_EQ(TryGetItem("huoli_wuqiong", 30, EarnedBy::ETC, true), LobbyRewardType::huoli_wuqiong);
  EXPECT_TRUE(chimes(SFX::xu_qingqiao_huoli));
  EXPECT_EQ(TryGetItem("EventCoin", 2, EarnedBy::ETC, true), LobbyRewardType::Currency);
  EXPECT_TRUE(chimes(SFX::xu_qingqiao_yingbi));

  // Counts the messages that a lobby object was added. A request for three decorations must send
  // one.
  int added = 0;
  const Disposable counting =
      MessageBroker::Receive<AddLobbyObject>().Subscribe([&added](const AddLobbyObject&) { ++added; });
  EXPECT_EQ(TryGetItem("Deco_Hall_Planter_Lavender", 3, EarnedBy::ETC, false), LobbyRewardType::LobbyItem);
  EXPECT_EQ(added, 1);
  // Each board item put on a stack leaves a note in the history, so the growth by 3 shows that the
  // items were granted one by one.
  const size_t stacked = User().RewardHistory->ItemQueue.size();
  EXPECT_EQ(TryGetItem("Tile_01", 3, EarnedBy::ETC, false), LobbyRewardType::MissionGameItem);
  EXPECT_EQ(User().RewardHistory->ItemQueue.size(), stacked + 3);
  EXPECT_THROW(TryGetItem("Lemonade", 1, EarnedBy::ETC, false), ArgumentException);

  AtlasConfig& atlases = AtlasConfig::Instance();
  EXPECT_EQ(ShopDataUtils::TryGetSprite("Lemonade", 1), atlases.GetProfileIcon(1));
  EXPECT_EQ(ShopDataUtils::TryGetText("Lemonade", 1), AppUtils::TermFormat("ProfileImage_Lemonade"));
  // The const is cast away to change the row in the loaded table itself, so that the lookups by
  // key below see the new RewardIconKey. It is emptied again once the check is done.
  auto& lavender =
      const_cast<GameData::LobbyObjectData&>(*GameData::Find<GameData::LobbyObjectData>("Deco_Hall_Planter_Lavender"));
  EXPECT_EQ(ShopDataUtils::TryGetSprite("Deco_Hall_Planter_Lavender", 1), atlases.GetLobbyObject(lavender.IconKey));
  EXPECT_EQ(ShopDataUtils::TryGetText("Deco_Hall_Planter_Lavender", 3), AppUtils::TermFormat(lavender.NameKey));
  lavender.RewardIconKey = "planter_sunflowers";
  EXPECT_EQ(ShopDataUtils::TryGetSprite_Shop("Deco_Hall_Planter_Lavender", 1),
            atlases.GetLobbyObject("planter_sunflowers"))
      << "its reward picture first";
  lavender.RewardIconKey.clear();
  EXPECT_EQ(ShopDataUtils::TryGetSprite_Shop("LobbyEventPoint", 1), atlases.GetItemIcon(chuntian_22_jingyanzhi_01))
      << "no season running: the spring's first point item";
  // Takes the errors logged on the way and drops them, as this test does not judge them.
  TakeErrors();
}

TEST_F(RewardTest, JewelsFromTheMailAndTheEventShopSayWhereTheyCameFrom) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby();
  analytics.Calls.clear();
  // The plural "Diamonds" is accepted as a key for the same currency as "Diamond".
  ShopDataUtils::TryGetItem("Diamonds", 5, EarnedBy::MailBox, false);
  ShopDataUtils::TryGetItem("Diamond", 7, EarnedBy::LobbyEventShopProgression, false);
  // A quest is not passed on as a source for a jewel key, so these 9 are reported under ETC.
  ShopDataUtils::TryGetItem("Diamond", 9, EarnedBy::QuestReward, false);
  RewardItemInfo("Diamond", 4).GetReward(EarnedBy::MailBox);  // an entry passes its source on
  // An entry of items grants them one by one, as found objects, whatever the source.
  RewardItemInfo("Jewel_02", 2).GetReward(EarnedBy::FriendPresent);
  // Jewel items say whether a friend or a quest gave them.
  RewardController::Instance()->GetReward(Jewel_04, false, false, EarnedBy::FriendPresent);
  RewardController::Instance()->GetReward(Jewel_02, false, false, EarnedBy::QuestReward);
  const std::string reports = analytics.Take();
  for (const char* expected :
       {"EARNED_BY=MailBox HOW_MANY_JEWELS=5", "EARNED_BY=LobbyEvent HOW_MANY_JEWELS=7", "CATEGORY_DETAIL=Progression",
        "EARNED_BY=ETC HOW_MANY_JEWELS=9", "EARNED_BY=MailBox HOW_MANY_JEWELS=4", "EARNED_BY=ETC HOW_MANY_JEWELS=3",
        "EARNED_BY=Friend HOW_MANY_JEWELS=20", "CATEGORY_DETAIL=Present", "EARNED_BY=Quest HOW_MANY_JEWELS=3"})
    EXPECT_TRUE(Strings::Contains(reports, expected)) << expected << " in " << reports;
  // The two Jewel_02 of the entry were granted with FriendPresent as source but must be reported
  // under ETC. Only the direct GetReward of Jewel_04 may name the friend, and that one is worth
  // 20, not 3.
  EXPECT_FALSE(Strings::Contains(reports, "EARNED_BY=Friend HOW_MANY_JEWELS=3")) << reports;
  // The starting 100, the keys' 5 + 7 + 9 + 4, one Jewel_04 of 20 and the quest's Jewel_02 of 3
  // make 148. The entry's two Jewel_02 add 3 each, which gives 154.
  EXPECT_EQ(User().Jewel.Value(), 148 + 2 * 3);
}

// A decoration reward joins the player's lobby objects; a record of no known kind grants nothing and says so.
TEST_F(RewardTest, ADecorationRewardJoinsTheLobbyObjectsAndAnUnknownKindGrantsNothing) {
  // The row must be in the tables for the key "Bench_Teal" to name a lobby object.
  GameData::Load(R"({"LobbyObject": [{"Key": "Bench_Teal", "MapArea": "CH_Hall", "ChangeableIndex": 2}]})");
  OpenLobby();
  const auto rewards = RewardController::Instance();
  rewards->GetReward(RewardData{LobbyRewardType::LobbyItem, std::string("Bench_Teal"), 1}, EarnedBy::ETC);
  EXPECT_TRUE(User().LobbyObjectData->HaveObject("Bench_Teal"));
  const int jewels = User().Jewel.Value();
  // A value outside the enum is forced in by a cast. The record still names diamonds and an
  // amount, so the unchanged balance below shows that the kind is judged before anything is paid.
  EXPECT_THROW(rewards->GetReward(RewardData{static_cast<LobbyRewardType>(9), Currencies::Diamond, 5}, EarnedBy::ETC),
               ArgumentOutOfRangeException);
  EXPECT_EQ(User().Jewel.Value(), jewels);
}

// The fund records jewels handed on with the reward's four arguments as of no particular source, the pass's too.
TEST_F(RewardTest, JewelsGrantedThroughTheRewardsAreRecordedAsOfNoParticularSource) {
  FakeAnalytics& analytics = FakeAnalytics::Install();
  AnalyticsController::RuntimeInit();
  analytics.FinishFirebaseCheck(AnalyticsKit::Available);
  OpenLobby();
  const int jewels = User().Jewel.Value();
  // A jewel item with QuestReward is reported as "Quest", but the same source given with the
  // currency is reported as ETC. Both sources here must come out alike, at 3 jewels each, which is
  // 6 in all.
  for (const EarnedBy reason : {EarnedBy::SeasonPassQuestReward, EarnedBy::QuestReward}) {
    analytics.Calls.clear();
    EXPECT_TRUE(RewardController::Instance()->GetReward(Currencies::Diamond, 3, reason));
    const std::string reports = analytics.Take();
    EXPECT_TRUE(Strings::Contains(reports, "EARNED_BY=ETC HOW_MANY_JEWELS=3")) << reports;
  }
  EXPECT_EQ(User().Jewel.Value(), jewels + 6);
}

// The board of the running local event, none without one.
TEST_F(RewardTest, TheEventBoardIsTheRunningLocalEventsOwn) {
  OpenLobby(R"({"EventDataLocal": {"EventKey": "CityMan"}})");
  const auto rewards = RewardController::Instance();
  // The event's key picks the board of the same name. No board has been opened here, so
  // CurrentBoard answers with the event's board too.
  const auto board = User().Board(MergeBoardIdent::CityMan);
  EXPECT_EQ(rewards->EventBoard(), board);
  EXPECT_EQ(rewards->CurrentBoard(), board);
  User().EventDataLocal->EventKey = std::string();
  EXPECT_EQ(rewards->EventBoard(), nullptr);
}

TEST_F(RewardTest, ItemsQueueOnTheirOwnBoardAndSurviveARestart) {
  OpenLobby();
  const auto rewards = RewardController::Instance();
  // Names and counts are paired by position: two Tile_01 and one hua_shui_02, which goes to the
  // garden's stack and not the main one.
  for (const RewardData& reward : RewardData::Parse({"Tile_01", "hua_shui_02"}, {2, 1}))
    rewards->GetReward(reward, EarnedBy::ETC);
  // No board is open to take it.
  rewards->GetReward(Tile_02, true, true, EarnedBy::ETC);
  // This overload, with a count in place of the flags, puts its item at the front of the stack,
  // which is why Tile_03 comes first in the order checked after the restart.
  rewards->GetReward(Tile_03, 1);
  const std::vector<std::string>& noted = User().RewardHistory->ItemQueue;
  ASSERT_GE(noted.size(), 5u);
  // Only the last five notes are compared, as the history may hold earlier ones. They are in the
  // order of granting, with Tile_03 last although it stands first on the stack.
  EXPECT_EQ(std::vector(noted.end() - 5, noted.end()),
            (std::vector<std::string>{"Tile_01", "Tile_01", "hua_shui_02", "Tile_02", "Tile_03"}))
      << "each item put on a stack is noted";
  UserProfileSaveController::Instance()->Save(true);

  // With an empty text the lobby opens from the profile saved just before.
  OpenLobby("");
  std::vector<ItemType> stack;
  for (const auto& item : User().DictBoardLocals.At(MergeBoardIdent::Main)->Stack) stack.push_back(item->ItemType);
  EXPECT_EQ(stack, (std::vector{Tile_03, Tile_01, Tile_01, Tile_02}));
  EXPECT_EQ(User().DictBoardLocals.At(MergeBoardIdent::FlowerGarden)->Stack.Count(), 1);
}

TEST_F(RewardTest, APopupListsItemsAsItemsAndTheRestAsIcons) {
  // An item keeps its type, so the popup can treat it as an item. A key that is not an item
  // becomes a picture with a number, here the 30 of the endless energy.
  const auto shown = RewardDataAssistant::ToRewardsInfoData(RewardData::Parse({"Tile_01", "huoli_wuqiong"}, {2, 30}));
  EXPECT_EQ(shown.Type(0), Tile_01);
  EXPECT_EQ(shown[1], std::pair(Sprite::Get("shop/huoli_wuqiong"), 30));
}

// An entry is an item only by an item type's exact name; anything else is a key. Without the lobby's rewards it
// grants nothing. The popup shows a currency with the icon its amount earns.
TEST_F(RewardTest, AnEntryIsAnItemOnlyByItsExactNameAndACurrencyShowsItsAmountsIcon) {
  // The third value is the key that the entry must keep. It is empty for a true item, and for the
  // other two it is the text as given, so "tile_01" in lower case stays a key.
  for (const auto& [key, type, keyed] : {std::tuple{"Tile_01", Tile_01, ""},
                                         {"tile_01", ItemType::None, "tile_01"},
                                         {"Coins", ItemType::None, "Coins"}}) {
    const RewardItemInfo entry(key, 4);
    EXPECT_EQ(entry.itemType, type) << key;
    EXPECT_EQ(entry.item, keyed) << key;
    EXPECT_EQ(entry.itemCount, 4) << key;
  }
  // No lobby has been opened in this test, so there is no reward controller. The grant below must
  // then do nothing, without a throw.
  ASSERT_FALSE(RewardController::Instance());
  EXPECT_NO_THROW(RewardItemInfo("Coins", 500).GetReward(EarnedBy::MailBox));

  const auto shown = RewardDataAssistant::ToRewardsInfoData(RewardData::Parse({"Diamond"}, {500}));
  EXPECT_EQ(shown[0], std::pair(CurrenciesData::GetDiamondShopIcon(500), 500));
  // The same currency gives different pictures for 500 and 5, so the check above does depend on
  // the amount.
  EXPECT_NE(CurrenciesData::GetDiamondShopIcon(500), CurrenciesData::GetDiamondShopIcon(5));
}

TEST_F(RewardTest, RewardKeysWithoutEnoughCountsAreLoggedAndPairedAsFarAsTheyGo) {
  // Three keys meet one count. The pairs stop at the shorter list, so "Diamond" with 5 is all that
  // is shown, and the mismatch is logged with both sizes.
  const auto shown = RewardsInfoData::GetRewardsInfo({"Diamond", "Energy", "Coins"}, {5});
  ASSERT_EQ(shown.Count(), 1);
  EXPECT_EQ(shown[0].second, 5);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"RewardsInfoData quantity not correct! 3 != 1"});
}

TEST(ItemBoards, AnItemBelongsToTheBoardItsEventNamesAndAnyOtherToTheMainOne) {
  using enum MergeBoardIdent;
  const std::pair<const char*, MergeBoardIdent> cases[] = {
      {"Lemon", LemonTree}, {"Flower", FlowerGarden}, {"CityMan", CityMan}, {"Season", Season}, {"Fortress", Fortress},
      {"", Main},           {"Harbour", Main}};
  // "Harbour" names no board, so such an item lives on the main one, yet it still counts as an
  // event item. The two questions are answered separately, and one cannot stand in for the other.
  for (const auto& [eventKey, board] : cases) {
    GameData::ItemData item;
    item.EventKey = eventKey;
    EXPECT_EQ(ItemDataUtils::GetBoard(item), board) << eventKey;
    EXPECT_EQ(ItemDataUtils::IsEventItem(item), !std::string_view(eventKey).empty()) << eventKey;
  }
}

TEST_F(RewardTest, OnlyFreeItemsAreCountedAndTaken) {
  // The outer list of BoardItems is the first index of the grid and the inner list the second, so
  // At(1, 0) is the first cell of the second list. ItemType 601 is Tile_01. Its copies on the
  // board are one locked, one in a bubble, one with PossibleBoard off and two free.
  OpenLobby(R"({"Inventory": [{"ItemType": 601}, {"ItemType": 603}], "DictBoardLocals": {"Main": {
      "Stack": [{"ItemType": 601}],
      "BoardItems": [[{"ItemType": 601, "Lock": true}, {"ItemType": 601}, {"ItemType": 601, "PossibleBoard": false}],
                     [{"ItemType": 601}, {"ItemType": 601, "InsideBubble": true}, {"ItemType": 602}]]}}})");
  // The two free ones on the board, one in the inventory and one on the stack make 4. The usable
  // count leaves out the stack, from which nothing can be taken, and gives 3.
  EXPECT_EQ(ItemDataUtils::GetTotalItemCount(Tile_01), 4);
  EXPECT_EQ(ItemDataUtils::GetTotalUsableItemCount(Tile_01), 3);
  EXPECT_EQ(ItemDataUtils::GetTotalItemPoint(ItemCategory::Tile), 5 + 1 + 5);

  const auto& grid = User().DictBoardLocals.At(MergeBoardIdent::Main)->BoardItems;
  // The search goes along the second index first: at 0 it passes the locked At(0, 0) and takes
  // At(1, 0).
  EXPECT_TRUE(ItemDataUtils::RemoveTotalUsableItems(Tile_01, 1));
  EXPECT_FALSE(grid.At(1, 0)) << "the first row goes first";
  // These two come from At(0, 1) and At(0, 2). The second has PossibleBoard off and was not
  // counted as usable, so four items can be taken in all although the count said 3.
  EXPECT_TRUE(ItemDataUtils::RemoveTotalUsableItems(Tile_01, 2));
  EXPECT_FALSE(grid.At(0, 2)) << "an item that is not counted can still be taken";
  EXPECT_EQ(User().Inventory.Count(), 2) << "the board pays first";
  EXPECT_TRUE(ItemDataUtils::RemoveTotalUsableItems(Tile_01, 1));
  EXPECT_EQ(User().Inventory.Count(), 1);
  int removals = 0;
  auto listening = MessageBroker::Receive<ItemRemove>().Subscribe([&](auto&&) { ++removals; });
  // What is left is locked, in a bubble or on the stack, so one more cannot be had. The request
  // fails, logs one error and sends no removal message.
  EXPECT_FALSE(ItemDataUtils::RemoveTotalUsableItems(Tile_01, 1));
  EXPECT_EQ(TakeErrors().size(), 1);
  EXPECT_EQ(removals, 0) << "nothing was taken from the board";
  EXPECT_EQ(ItemDataUtils::RemoveBoardItems(ItemType::None, 2), 2);
}

// On the open board the item leaves the board itself, not only its saved cell.
TEST_F(RewardTest, TakingFromTheOpenBoardTakesTheItemOffTheBoard) {
  OpenLobby();
  // Opens the board for real, so that its live content exists beside the saved cells. The frames
  // after it give the board time to settle before the item is placed.
  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  RunFrames(2);
  MergeBoardController::Instance()->Content()->ItemContentManager.CreateReplace(Tile_01, Coord{0, 8});
  RunFrames(2);
  ASSERT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::Main);
  const auto& grid = User().DictBoardLocals.At(MergeBoardIdent::Main)->BoardItems;
  // Keeps the item's record alive after it has left the grid, so that the board can still be asked
  // about it at the end.
  std::shared_ptr<MergeItemLocal> tile;
  // Searches the whole grid for the placed item's record. The record is needed, and not just the
  // type, because the board's content is asked about this very one.
  for (int y = 0; y < grid.Height(); ++y) {
    for (int x = 0; x < grid.Width(); ++x) {
      if (grid.Contains(x, y) && grid.At(x, y) && grid.At(x, y)->ItemType == Tile_01) tile = grid.At(x, y);
    }
  }
  ASSERT_TRUE(tile);
  const auto& content = MergeBoardController::Instance()->Content()->ItemContentManager;
  // The live board must hold the item before it is taken; otherwise its absence afterwards would
  // prove nothing.
  ASSERT_TRUE(content.Contains(tile));
  EXPECT_TRUE(ItemDataUtils::RemoveTotalUsableItems(Tile_01, 1));
  EXPECT_FALSE(content.Contains(tile));
  EXPECT_EQ(ItemDataUtils::GetBoardItemCount(Tile_01), 0);
}

// A flower is counted on the garden's board, its stack and the garden's own inventory, but its worth in the main
// inventory; taking flowers clears the garden's saved cells, says so once, and owns up to what it could not take.
TEST_F(RewardTest, FlowersAreCountedAndTakenWhereTheGardenKeepsThem) {
  constexpr ItemType Sunflower = ItemType::hua_xiangrikui_04;
  // ItemType 33184 is the Sunflower above. One lies in the main inventory, one on the garden's
  // stack and three on its board, of which one is disabled and one has a Visibility of 1, so only
  // the first is free.
  OpenLobby(R"({"Inventory": [{"ItemType": 33184}], "DictBoardLocals": {"FlowerGarden": {
      "Stack": [{"ItemType": 33184}],
      "BoardItems": [[{"ItemType": 33184}, {"ItemType": 33184, "IsDisable": true}, {"ItemType": 33184,
                      "Visibility": 1}]]}}})");
  ASSERT_EQ(ItemDataUtils::GetBoard(Sunflower), MergeBoardIdent::FlowerGarden);
  // Puts one into the garden's own inventory. The inventory count of 1 below is this one, not the
  // one in the main inventory.
  FlowerGardenInventoryController::Instance()->AddItem(Sunflower);
  EXPECT_EQ(std::tuple(ItemDataUtils::GetInventoryItemCount(Sunflower), ItemDataUtils::GetQueueItemCount(Sunflower),
                       ItemDataUtils::GetBoardItemCount(Sunflower)),
            std::tuple(1, 1, 1));
  const int64_t worth = DataItem::GetItemLevelTextPoint(Sunflower);
  EXPECT_EQ(ItemDataUtils::GetTotalItemPoint(DataItem::GetCategory(Sunflower)), 3 * worth)
      << "the main inventory's, the stack's and the one free on the board";

  int removals = 0;
  auto listening = MessageBroker::Receive<ItemRemove>().Subscribe([&](auto&&) { ++removals; });
  // Three are asked for, but only the free one on the board and the one in the garden's inventory
  // can be had. The call answers false, yet the two stay taken, so a caller must not read false as
  // "nothing changed".
  EXPECT_FALSE(ItemDataUtils::RemoveTotalUsableItems(Sunflower, 3));
  // One message for the whole request, sent although the request as a whole failed.
  EXPECT_EQ(removals, 1);
  const auto& garden = *User().DictBoardLocals.At(MergeBoardIdent::FlowerGarden);
  EXPECT_FALSE(garden.BoardItems.At(0, 0));
  EXPECT_TRUE(garden.BoardItems.At(0, 1) && garden.BoardItems.At(0, 2)) << "a disabled or hidden one stays";
  EXPECT_EQ(garden.Stack.Count(), 1) << "nothing is taken from the stack";
  EXPECT_EQ(ItemDataUtils::GetInventoryItemCount(Sunflower), 0);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{
                              Format("Item not consumed properly! Item:{0} required:3 / Board consumption:1, Inventory "
                                     "consumption:1",
                                     Sunflower)});
}

TEST_F(RewardTest, EachIconKnowsItsCounter) {
  // Event coins fly to the quest board's button here, although their Invalidate target is
  // Currency. Where a picture lands and which counter it updates are separate questions.
  const std::pair<Currencies, HudAnchor> cases[] = {{Currencies::Coin, HudAnchor::Currency},
                                                    {Currencies::Diamond, HudAnchor::Jewel},
                                                    {Currencies::Energy, HudAnchor::Energy},
                                                    {Currencies::XP, HudAnchor::Level},
                                                    {Currencies::EventCoin, HudAnchor::QuestBoardButton}};
  for (const auto& [currency, anchor] : cases) {
    EXPECT_EQ(GetEffectController::TargetOf(CurrenciesData::GetCurrencyIcon(currency, 10)), anchor)
        << EnumName(currency);
  }
  EXPECT_EQ(GetEffectController::TargetOf(Sprite::Get("items/huoli_hezi_01")), HudAnchor::MainBoardButton);
  // Names as the tables may give them: the energy crate is a board item, and the plants' points go by any case.
  struct Named final : Picture {
    // A picture with a name and nothing to draw is enough, because the target is chosen by the
    // name.
    explicit Named(std::string name) { Name = std::move(name); }
    Bitmap Render(const PictureRequest&) const override { return {}; }
  };
  const auto named = [](const char* name) { return Sprite(std::make_shared<Named>(name)); };
  EXPECT_EQ(GetEffectController::TargetOf(named("Energy_huoli_hezi_01")), HudAnchor::MainBoardButton);
  EXPECT_EQ(GetEffectController::TargetOf(named("img_Plantxp_1")), HudAnchor::FlowerBoardQuestPeriodicalPassPoint);
  // The second argument says whether the item is meant for the open board. It changes the target
  // of the same item.
  EXPECT_EQ(GetEffectController::TargetOf(hua_shui_01, false), HudAnchor::FlowerBoardButton);
  EXPECT_EQ(GetEffectController::TargetOf(hua_shui_01, true), HudAnchor::MainBoardButton) << "for the open board";
}

TEST_F(RewardTest, OnTheRealScreensEventRewardsFlyToTheButtonsOfTheirBoards) {
  OpenGameScene();
  RunSeconds(2);
  // Gives the name of the scene object an anchor leads to. A missing anchor reads "nowhere", so
  // the comparison fails with a clear text and no null is followed.
  const auto landsOn = [](HudAnchor anchor) {
    const Ref<Transform> place = GetEffectController::Anchor(anchor);
    return place ? place->GetObject().Name() : "nowhere";
  };
  const auto eventCoin = CurrenciesData::GetEventCoinShopIcon();
  // One local event runs at a time, and its button leads to its board.
  for (const ItemType type : {ningmeng_bo_01, chengshi_youxiang_01, baolei_zhentan_bao_01})
    EXPECT_EQ(landsOn(GetEffectController::TargetOf(type, false)), "LocalEventButton") << EnumName(type);
  EXPECT_EQ(landsOn(GetEffectController::TargetOf(eventCoin)), "LocalEventButton");

  MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
  ScreenController::Instance()->TransitionForce(ScreenState::MissionGame);
  RunSeconds(2);
  // Targets depend on the screen, so the list below may be built only after the state has turned.
  // The same event coins that led to the local event's button in the lobby lead to "LemonCoins"
  // here.
  ASSERT_EQ(ScreenController::Instance()->ScreenState().Value(), ScreenState::MissionGame);
  // What belongs to another board goes home; the lemon stand's level and coins wait on its own board.
  const std::pair<HudAnchor, const char*> onTheBoard[] = {
      {GetEffectController::TargetOf(hua_shui_01, false), "Home"},
      {GetEffectController::TargetOf(hua_shui_01, true), "Stack"},
      {GetEffectController::TargetOf(ningmeng_bo_01, false), "Home"},
      {GetEffectController::TargetOf(Tile_01, false), "Stack"},
      {GetEffectController::TargetOf(shijian_jingyanzhi_01, false), "LemonLevel"},
      {GetEffectController::TargetOf(eventCoin), "LemonCoins"}};
  for (const auto& [anchor, name] : onTheBoard) EXPECT_EQ(landsOn(anchor), name) << EnumName(anchor);
}

// A board's opening runs a frame before the screen's state turns, and what it grants must already fly to the board.
TEST_F(RewardTest, ARewardGrantedAsABoardOpensFliesToTheBoardsButtons) {
  OpenGameScene();
  RunSeconds(2);
  std::vector<std::pair<ScreenState, HudAnchor>> seen;
  // Notes the screen's state together with the target of the same item at that moment, so that the
  // two can be seen to change at different times.
  const auto look = [&seen] {
    seen.emplace_back(ScreenController::Instance()->ScreenState().Value(),
                      GetEffectController::TargetOf(Tile_01, false));
  };
  // The lambda runs while the state still reads Lobby. Init comes before look, because the opened
  // board is what makes the target change.
  ScreenController::Instance()->Transition(ScreenState::MissionGame, [&] {
    MergeBoardController::Instance()->Init(MergeBoardIdent::Main);
    look();
  });
  RunSeconds(2);
  look();
  // Looks once more during the way back, when the state still reads MissionGame.
  ScreenController::Instance()->Transition(ScreenState::Lobby, look);
  RunSeconds(2);
  // In the first and last entries the target is ahead of the state: on opening it is already the
  // stack's button, and on leaving it is already the main board's button. The middle entry, taken
  // at rest on the board, has both in step.
  const std::vector<std::pair<ScreenState, HudAnchor>> expected = {
      {ScreenState::Lobby, HudAnchor::StackButton},
      {ScreenState::MissionGame, HudAnchor::StackButton},
      {ScreenState::MissionGame, HudAnchor::MainBoardButton}};
  EXPECT_EQ(seen, expected);
}

// The time on each screen is added to the play time when the board changes, in whole seconds.
TEST_F(RewardTest, TheTimeOnABoardIsAddedToThePlayTimeWhenItCloses) {
  OpenGameScene();
  RunSeconds(2);
  ScreenController::Instance()->Transition(ScreenState::MissionGame,
                                           [] { MergeBoardController::Instance()->Init(MergeBoardIdent::Main); });
  RunSeconds(2);
  // Read once the board is open, so the time spent in the lobby before it is not part of the
  // difference.
  const int before = User().AppEventData->PlayTimeSec;
  RunSeconds(60.5f);
  ScreenController::Instance()->Transition(ScreenState::Lobby, {});
  RunSeconds(2);
  // The changes of screen take some of the two seconds before and after the 60.5, and the time is
  // kept in whole seconds, so the sum is only held to within one second of 61.
  EXPECT_NEAR(User().AppEventData->PlayTimeSec - before, 61, 1) << "about a minute on the board";
}

// A season's point item pays the running season's points, not a place on a stack.
TEST_F(RewardTest, ASeasonsPointItemPaysTheRunningSeasonsPoints) {
  // The dates reach from 2026 to the end of 2099, so the season counts as running on the day of
  // the test.
  GameData::Load(R"({"LobbyEvent": [{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 1, "EarnPointType": [99],
      "NoticeStartDate": 20260101, "PointStartDate": 20260101, "PointStartDateMin": 20991231,
      "PointEndDate": 20991231, "ShopStartDate": 20260101, "ShopEndDate": 20991231}]})");
  OpenLobby();
  const auto events = LobbyEventController::Instance();
  const size_t stacked = User().RewardHistory->ItemQueue.size();
  RewardController::Instance()->GetReward(wanshengjie_jingyanzhi_04, true, false, EarnedBy::ETC);
  // The item's name does not belong to the season's kind, yet its 20 points go to Spring_9, the
  // season that is running.
  EXPECT_EQ(events->GetEventPoint("Spring_9"), 20);
  EXPECT_EQ(User().RewardHistory->ItemQueue.size(), stacked);
}

// The season's points are a key of their own and come with its point items; they have a shop icon only, and every key
// has a count text.
TEST_F(RewardTest, SeasonPointKeysPayTheRunningSeasonAndEveryKeyReadsAsACount) {
  GameData::Load(R"({"LobbyEvent": [{"Key": "Spring_9", "Kind": "Spring_0", "EventType": 1, "EarnPointType": [99],
      "NoticeStartDate": 20260101, "PointStartDate": 20260101,
      "PointStartDateMin": 20991231, "PointEndDate": 20991231, "ShopStartDate": 20260101, "ShopEndDate": 20991231}]})");
  OpenLobby();
  const auto events = LobbyEventController::Instance();
  EXPECT_EQ(ShopDataUtils::TryGetItem("LobbyEventPoint", 7, EarnedBy::ETC, false), LobbyRewardType::Currency);
  EXPECT_EQ(ShopDataUtils::TryGetItem("wanshengjie_jingyanzhi_03", 2, EarnedBy::ETC, false), LobbyRewardType::Currency);
  // The key pays its count directly, 7 points. The item key pays two items of 8 points each, which
  // makes 7 + 16 = 23.
  EXPECT_EQ(events->GetEventPoint("Spring_9"), 7 + 2 * 8);
  for (const auto& [key, isPoints] : {std::pair("wanshengjie_jingyanzhi_01", true),
                                      {"xiatian_22_jingyanzhi_04", true},
                                      {"xiatian_tebiede_22_jingyanzhi_01", true},
                                      {"Tile_01", false},
                                      {"Coins", false}})
    EXPECT_EQ(ShopDataUtils::IsLobbyEventXP(key), isPoints) << key;
  // The seasons' own point items count as points whatever their rows say.
  for (const auto& [chain, levels] : {std::pair("wanshengjie", 5),
                                      {"dongtian_21", 5},
                                      {"chuntian_22", 3},
                                      {"xiatian_22", 4},
                                      {"xiatian_tebiede_22", 1}}) {
    for (int level = 1; level <= levels; ++level) {
      // D2 pads the level to two digits, so level 1 of the first chain gives
      // "wanshengjie_jingyanzhi_01".
      const std::string key = Format("{0}_jingyanzhi_{1:D2}", chain, level);
      EXPECT_TRUE(ShopDataUtils::IsLobbyEventXP(key)) << key;
    }
  }

  // The plain picture lookup throws for this key. Code that shows season points has to use
  // TryGetSprite_Shop.
  EXPECT_THROW(ShopDataUtils::TryGetSprite("LobbyEventPoint", 1), ArgumentException);

  // Most keys read as "x" and the count, energy as "+" and the count, and the endless energy as a
  // duration in minutes. An unknown key still gets a text, so TryGetText cannot be used to test
  // whether a key exists.
  const std::pair<const char*, std::string> texts[] = {
      {"Coins", "x5"},     {"Energy", "+5"},  {"huoli_wuqiong", AppUtils::TermFormat("DurationInfo_Minutes", 5)},
      {"EventCoin", "x5"}, {"Tile_01", "x5"}, {"no such key", "x5"}};
  for (const auto& [key, text] : texts) EXPECT_EQ(ShopDataUtils::TryGetText(key, 5), text) << key;
}

// Seed boxes are opened on the main board only, whichever board the player stands on.
TEST_F(RewardTest, ASeedBoxGoesToItsOwnBoardWhileTheRestJoinTheOpenOne) {
  OpenGameScene();
  RunSeconds(2);
  ScreenController::Instance()->Transition(
      ScreenState::MissionGame, [] { MergeBoardController::Instance()->Init(MergeBoardIdent::FlowerGarden); });
  RunSeconds(2);
  ASSERT_EQ(MergeBoardController::OpenBoard(), MergeBoardIdent::FlowerGarden);
  // Copies a board's stack as plain types, so that the state before the grants can be compared
  // with the state after them.
  const auto stackOf = [](MergeBoardIdent board) {
    std::vector<ItemType> stack;
    for (const auto& item : User().DictBoardLocals.At(board)->Stack) stack.push_back(item->ItemType);
    return stack;
  };
  const auto before = stackOf(MergeBoardIdent::Main);
  // Both items are granted with the same flags while the garden's board is open. Only the item
  // type sends the first to the main board and leaves the second on the open one.
  RewardController::Instance()->GetReward(zhiwu_zhongzi_hezi_01, true, true, EarnedBy::ETC);
  RewardController::Instance()->GetReward(Tile_02, true, true, EarnedBy::ETC);
  // The main stack must be exactly what it was plus the seed box at its end, so Tile_02 may not
  // turn up there as well.
  auto main = before;
  main.push_back(zhiwu_zhongzi_hezi_01);
  EXPECT_EQ(stackOf(MergeBoardIdent::Main), main);
  EXPECT_EQ(stackOf(MergeBoardIdent::FlowerGarden).back(), Tile_02);
}

TEST_F(RewardTest, AFlightTellsItsCounterOnArrivalAndIsReused) {
  // Only two anchors exist in this scene: the layer that the flying icons are put under, and the
  // purse for coins. A reward with any other target has nowhere to fly.
  OpenLobby("{}", R"(<Object name="Layer"><HudAnchors Are="Parent"/></Object>
                     <Object name="Purse" at="200 700"><HudAnchors Are="Currency"/></Object>)");
  int arrivals = 0;
  CompositeDisposable bag;
  Invalidate::DelayedReceive(Invalidate::TargetType::Currency, true).Subscribe([&] { ++arrivals; }).AddTo(bag);
  const auto effects = GetEffectController::Instance();
  // A flight without a target must be complete at once, or a caller waiting for it would wait for
  // ever.
  EXPECT_TRUE(effects->GetWait(Jewel_01, {}).IsCompleted()) << "it has no target";

  effects->Get(Gold_01, {});
  // Just before the landing: the counter must not be told yet. Within the next 0.6 seconds the
  // icon arrives and it is told once.
  RunSeconds(0.78);
  EXPECT_EQ(arrivals, 0);
  // Kept while the icon is in flight, to be compared with the object used by the next one.
  const Ref<Transform> icon = Get<Transform>("Layer")->GetChild(0);
  RunSeconds(0.6);
  EXPECT_EQ(arrivals, 1);
  // The purse is back at its normal size by the time it is checked.
  EXPECT_EQ(Get<Transform>("Purse")->LocalScale().x, 1);

  effects->PopFlowerInventory(hua_shui_01, {});
  // The second effect shows the very same object, so a finished icon is taken up again and not
  // built anew.
  EXPECT_EQ(Get<Transform>("Layer")->GetChild(0), icon);
  effects->ScaledOut(Tile_01, {});
  effects->ShowText("", "+5", {});
  RunSeconds(1.3);
  // Once the three effects have run out, nothing is left under the layer, so finished icons and
  // texts do not pile up there.
  EXPECT_EQ(Get<Transform>("Layer")->ChildCount(), 0);
}

TEST_F(RewardTest, ARewardImageShowsOneKindOfRewardWithItsOwnAmountText) {
  // Gives the view one child for each kind of reward and one for the amount. The energy child
  // comes with a picture of its own, which SetIcon must leave alone.
  OpenLobby("{}", R"(<Object name='Reward'><RewardImage Item='@Item' Energy='@Energy' UnlimitedEnergy='@Endless'
                        LobbyObject='@Object' Currency='@Currency' Text='@Amount'/>
                      <Object name='Item'><Image/></Object><Object name='Energy' sprite='icons/gem'/>
                      <Object name='Endless'><Image/></Object><Object name='Object'><Image/></Object>
                      <Object name='Currency'><Image/></Object><Object name='Amount'><Text/></Object></Object>)");
  RewardImage& view = *Get<RewardImage>("Reward");
  struct Case {
    RewardData Reward;
    const char* Shown;
    std::string Amount;
  };
  const Case cases[] = {
      {{LobbyRewardType::Currency, Currencies::Energy, 5}, "Energy", "+5"},
      {{LobbyRewardType::Currency, Currencies::Coin, 5}, "Currency", "x5"},
      {{LobbyRewardType::MissionGameItem, Tile_01, 1}, "Item", ""},
      {{LobbyRewardType::MissionGameItem, Tile_01, 3}, "Item", "x3"},
      {{LobbyRewardType::LobbyItem, std::string("garden_bench"), 1}, "Object", ""},
      {{LobbyRewardType::LobbyItem, std::string("garden_bench"), 2}, "Object", "x2"},
      {{LobbyRewardType::huoli_wuqiong, {}, 90}, "Endless", TimeUtil::ToDayTimeString(TimeSpan::FromMinutes(90))},
  };
  // One view goes through the cases in turn, so each SetIcon must also hide the picture that the
  // case before it has shown.
  for (const Case& c : cases) {
    view.SetIcon(c.Reward);
    for (const char* image : {"Item", "Energy", "Endless", "Object", "Currency"})
      EXPECT_EQ(Get<SceneObject>(std::string("Reward/") + image)->IsActiveSelf(), image == std::string(c.Shown))
          << c.Shown << ": " << image;
    // An empty amount means that the text object itself is switched off. A single item or object
    // shows no number, while two or more read "x2" or "x3"; the endless energy turns its 90 into a
    // time.
    EXPECT_EQ(Get<SceneObject>("Reward/Amount")->IsActiveSelf(), !c.Amount.empty()) << c.Shown;
    // Energy keeps its own picture; every other kind shows the reward's icon.
    const bool isEnergy = c.Shown == std::string("Energy");
    EXPECT_EQ(view.GetSprite().Name(), isEnergy ? "icons/gem" : AtlasConfig::Instance().GetIcon(c.Reward).Name())
        << c.Shown;
    if (!c.Amount.empty()) EXPECT_EQ(Get<Text>("Reward/Amount")->PlainText(), c.Amount) << c.Shown;
  }
  EXPECT_TRUE(view.GetSprite()) << "the endless energy's own icon";
  EXPECT_THROW(view.SetIcon({static_cast<LobbyRewardType>(9), {}, 1}), ArgumentOutOfRangeException);
  // The last good case left "Endless" showing. A kind the view does not know therefore leaves it
  // empty, not with the picture of the reward before.
  EXPECT_FALSE(Get<SceneObject>("Reward/Endless")->IsActiveSelf()) << "everything is hidden before the throw";
}

}  // namespace
