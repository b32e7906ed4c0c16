/*
 * Drives the item book, its popup and the item tile through a running lobby, then reads the scene
 * back by object path. A typical test first sets what the player knows through
 * ItemCollectionController or loads a small GameData table, then opens a view, lets time pass with
 * RunSeconds or a tap script, and checks what is shown. Others call the counting and lookup
 * functions directly. The order matters: taps and openings play out over time, so an expectation
 * placed before its wait would read the scene too early.
 */
#include <nlohmann/json.hpp>

#include "analytics/app_event_data_local.h"
#include "base/message_broker.h"
#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "lobby/board/info/item_book.h"
#include "lobby/board/info/item_info_popup.h"
#include "lobby/board/info/item_info_view.h"
#include "lobby/board/info/producted_from_item_view.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/delivery/atlas_config.h"
#include "lobby/map/lobby_object_data_local.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;

// Starts each test from an empty save, so whatever a test finds collected was put there by the
// test itself, by a save it reopened or by a reward it claimed.
class ItemInfoTest : public LobbyTest {
 protected:
  void SetUp() override { OpenLobby("{}", R"(<Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)"); }
  // Goes through CheckAndShow, which decides whether the popup, another view or nothing opens, so
  // callers must not assume that ItemInfo is on screen afterwards. The wait lets the opening
  // finish before anything is tapped or read.
  static void Open(ItemType item) {
    ItemInfoPopup::CheckAndShow(item, true);
    RunSeconds(1.5);
  }
  // Answers false where Find returns nothing, so a missing object fails an expectation instead of
  // being dereferenced.
  static bool Shows(std::string_view path) { return static_cast<bool>(SceneObject::Find(path)); }
  // Passes the whole chain, since a source of any one member counts as a source of the category.
  static std::vector<ItemType> SourcesOf(ItemCategory category) {
    return FindItemSources(category, DataItem::GetItemTypes(category));
  }
};

TEST_F(ItemInfoTest, OnlyACollectedItemPays) {
  ItemCollectionController::Instance()->AddCollectionQuest(Tools_02);
  Open(Tools_01);
  EXPECT_TRUE(Shows("Tools_01/Slot/Question"));
  EXPECT_TRUE(Shows("Tools_02/Slot/Icon"));
  EXPECT_FALSE(Shows("FindReward"));
  // Both kinds of unpaid slot are tapped: one whose item is unknown and one that a quest only asks
  // for. Gold staying at 0 proves that neither pays.
  RunScript("tap Tools_01/Slot\ntap Tools_02/Slot");
  EXPECT_EQ(User().Gold.Value(), 0);
}

TEST_F(ItemInfoTest, EveryPressIsCountedAPlantOpensItsSeasonsBookAndTheBarShowsAFirstFind) {
  // Reads the counter afresh on each call; GetOr gives 0 while no press has been counted yet.
  const auto presses = [] {
    return User().AppEventData->LobbyDailyData.MissionGameButtonClicked.GetOr(MissiongameButtonCategory::Information,
                                                                              0);
  };
  // An empty item still counts as a press, although no view opens for it.
  Open(None);
  EXPECT_EQ(presses(), 1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ItemInfo));

  Open(zhiwu_lianhua_01);
  EXPECT_EQ(presses(), 2);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::PlantBook));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ItemInfo));
  // The plant book is closed first so that the next Open starts with no view on top.
  UIViewController::HideView(ViewDB::PlantBook);

  // One find of the many on the first tab still shows on the bar.
  ItemCollectionController::Instance()->AddCollection(Tools_01);
  Open(Tools_01);
  // The label reads "1/N" and substr(2) leaves N. With N above 10 the true share is below 0.1
  // (1/40 would be 0.025), so a bar at 0.1 can only come from a minimum fill. The assertion on N
  // keeps the check from passing by plain division.
  const std::string shown = Get<Text>("Tab/Progress/Label")->GetText();
  ASSERT_TRUE(shown.starts_with("1/")) << shown;
  ASSERT_GT(std::stoi(shown.substr(2)), 10);
  EXPECT_FLOAT_EQ(Get<Slider>("Tab/Progress")->Value(), 0.1f);
}

TEST_F(ItemInfoTest, AChainMemberShowsHowWellItIsKnown) {
  // Sets up one member for each state: Tools_01 collected with its reward open, Tools_02 asked for
  // by a quest, Tools_03 untouched, Tools_04 collected and already paid.
  auto& book = *ItemCollectionController::Instance();
  book.AddCollection(Tools_01);
  book.AddCollectionQuest(Tools_02);
  book.AddCollection(Tools_04);
  book.AddCollectionReward(Tools_04);
  Open(Tools_01);
  struct Case {
    ItemType item;
    bool shown;
    float alpha;
    bool grey;
    bool claimable;
  };
  // What a quest only asks for is greyed and faint; what is not known at all is a question mark.
  for (const auto& [item, shown, alpha, grey, claimable] :
       {Case{Tools_01, true, 1, false, true}, Case{Tools_02, true, 150 / 255.f, true, false},
        Case{Tools_03, false, 0, false, false}, Case{Tools_04, true, 1, false, false}}) {
    const std::string name(EnumName(item));
    SCOPED_TRACE(name);
    const auto icon = Get<Image>(name + "/Slot/Icon");
    EXPECT_EQ(std::pair(Shows(name + "/Slot/Icon"), Shows(name + "/Slot/Question")), std::pair(shown, !shown));
    // Alpha and grey are compared only for a visible icon; the 0 and false in the Tools_03 row
    // merely fill the struct.
    if (shown) EXPECT_EQ(std::tuple(icon->Alpha(), icon->IsGrey()), std::tuple(alpha, grey));
    EXPECT_EQ(Shows(name + "/Slot/Reward"), claimable);
    EXPECT_EQ(Get<Text>(name + "/Slot/Level/Count")->GetText(), ToText(DataItem::GetLevel(item)))
        << "its level is told all the same";
  }
}

TEST_F(ItemInfoTest, TheBookOnlyMovesForwardAndAGrownPlantIsGivenOnce) {
  ItemCollectionController& book = *ItemCollectionController::Instance();
  book.AddCollectionQuest(Tools_01);
  EXPECT_TRUE(book.HasCollectionQuest(Tools_01));
  EXPECT_FALSE(ItemCollectionController::CheckPerfectCollection(ItemCategory::Tools));
  book.AddCollection(Tools_01);
  book.AddCollectionReward(Tools_01);
  // Repeating the lower steps after the reward must not pull the item back, or its reward could be
  // claimed a second time.
  book.AddCollection(Tools_01);
  book.AddCollectionQuest(Tools_01);
  EXPECT_TRUE(book.HasCollectionReward(Tools_01)) << "a reward taken stays taken";

  book.AddCollection(Tools_02);
  book.SetChangeable(Tools_02);
  EXPECT_FALSE(book.IsEverChosenChangeable(Tools_02));
  book.ChooseChangeable(Tools_02);
  // Marking the item changeable again after the choice must not clear the record that it was once
  // chosen.
  book.SetChangeable(Tools_02);
  EXPECT_TRUE(book.IsEverChosenChangeable(Tools_02));

  // The gift is counted by its message and the book by its view, so a gift without a book, or a
  // book without a gift, would show up as an uneven pair.
  int gifts = 0, books = 0;
  // Declared after the counters that its lambda refers to, so it is destroyed before them.
  const Disposable counted =
      MessageBroker::Receive<AddLobbyObject>().Subscribe([&](const AddLobbyObject&) { ++gifts; });
  // The same last plant is added twice. The first pass finds the book open and counts it; the
  // second should find none and skip the rest of the loop.
  for (int grown = 0; grown < 2; ++grown) {
    book.AddCollection(zhiwu_lianhua_12);
    RunSeconds(1);
    if (!UIViewController::CheckView(ViewDB::PlantBook)) continue;
    ++books;
    // Without closing the book here, the second pass would still see it open and count it twice.
    UIViewController::HideView(ViewDB::PlantBook);
    RunSeconds(1);
  }
  EXPECT_EQ(std::pair(gifts, books), std::pair(1, 1));
  EXPECT_TRUE(User().LobbyObjectData->HaveObject("Deco_Botanical_Lotus"));

  User().LobbyObjectData->AddObject("Deco_Botanical_Magnolia");
  book.AddCollection(zhiwu_mulan_12);
  RunSeconds(1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::PlantBook)) << "a decoration already owned is not given again";
}

// A save that grew a season's last plant but never got its decoration is given it when the lobby opens, once.
TEST_F(ItemInfoTest, AGrownPlantWhoseDecorationWasNeverGivenIsGivenAtTheNextStart) {
  int gifts = 0;
  // Subscribed before the lobby is reopened, because the gift is made during the opening itself.
  // The one subscription spans both openings below, so the final count of 1 covers them together.
  const Disposable counted =
      MessageBroker::Receive<AddLobbyObject>().Subscribe([&](const AddLobbyObject&) { ++gifts; });
  OpenLobby(R"({"CollectionItems": {"zhiwu_lianhua_12": 0, "zhiwu_mulan_12": 2}})");
  EXPECT_TRUE(User().LobbyObjectData->HaveObject("Deco_Botanical_Lotus"));
  EXPECT_FALSE(User().LobbyObjectData->HaveObject("Deco_Botanical_Magnolia")) << "only known, not grown";
  // Reopens from the state just reached, written out as a save, which shows that the gift is
  // remembered there and not repeated.
  OpenLobby(ToJson(User()));
  EXPECT_EQ(gifts, 1);
}

TEST_F(ItemInfoTest, GoodsAndTheRewardButtonLeadToOtherTabs) {
  // The only item with an open reward, and on a different tab from the one opened next, so the
  // reward button has to change tabs to reach it.
  ItemCollectionController::Instance()->AddCollection(hua_guang_01);
  Open(gongju_hezi_01);
  RunScript("tap gongju_hezi/Source/Grid/zongsede_xiongbu_01\nwait 1.5");
  EXPECT_TRUE(Shows("zongsede_xiongbu_01/Selection"));

  // The reused member pays for the item that it shows now.
  RunScript("tap FindReward\nwait 1.5\ntap hua_guang_01/Slot");
  EXPECT_TRUE(ItemCollectionController::HasCollectionReward(hua_guang_01));
  // Nothing else was collected, so claiming this one reward brings the count of open ones to zero.
  EXPECT_EQ(DataItem::AllRedCount(), 0);
}

TEST_F(ItemInfoTest, TheHandOverTheGlovesJewelsBeatsAndRestsUntilTheyAreClaimed) {
  // The jewels belong to the complete chain, so every glove is collected before the popup opens.
  for (const ItemType glove : DataItem::GetItemTypes(ItemCategory::huayuan_shoutao)) {
    ItemCollectionController::Instance()->AddCollection(glove);
  }
  ItemInfoPopup::CheckAndShow(huayuan_shoutao_01, false);
  const Ref<Transform> hand = Get<Transform>("huayuan_shoutao/Jewels/Claim/Hand");
  // Each call moves the clock on, so the readings add up: 0.25 s, 0.5 s, 1 s and 1.5 s after the
  // popup was asked for. The scale dips to 0.8 at 0.25, is back at 1 by 0.5, still rests at 1, and
  // dips again at 1.5. Adding or reordering a call shifts all later readings.
  const auto scaleAt = [&](float seconds) {
    RunSeconds(seconds);
    return hand->LocalScale().x;
  };
  EXPECT_NEAR(scaleAt(0.25f), 0.8f, 0.03f);
  EXPECT_NEAR(scaleAt(0.25f), 1.0f, 0.03f);
  EXPECT_NEAR(scaleAt(0.5f), 1.0f, 0.03f) << "a rest after the beat";
  EXPECT_NEAR(scaleAt(0.5f), 0.8f, 0.03f) << "and then the beat again";
  RunScript("wait 1\ntap huayuan_shoutao/Jewels/Claim\nwait 1");
  EXPECT_FALSE(hand->GetObject().IsActiveInHierarchy());
  // Compared exactly, unlike the readings above: claiming has to put the scale back to 1, not
  // leave it wherever the beat stopped.
  EXPECT_EQ(hand->LocalScale().x, 1.0f);
}

// Leaving for a tab closes the sources three seconds later; hiding the book closes them at once.
TEST_F(ItemInfoTest, OneChainAloneTellsItsSources) {
  const auto popup = UIViewController::GetView<ItemInfoPopup>(ViewDB::ItemInfo, false);
  popup->ShowCategory(Tools_01);
  RunScript("wait 1\ntap From");
  // The object is held from here on, so its active flag can still be read once it is hidden.
  const auto overlay = SceneObject::Find("Single/Overlay");
  ASSERT_TRUE(overlay);
  // A source not found yet is shown all the same, faintly.
  ASSERT_FALSE(ItemCollectionController::HasCollection(gongju_hezi_04));
  EXPECT_EQ(std::pair(Shows("Tile1/Icon"), Shows("Tile1/Question")), std::pair(true, false));
  EXPECT_FLOAT_EQ(Get<Image>("Tile1/Icon")->Alpha(), 150 / 255.f);
  RunScript("tap Tile1\nwait 1.5");
  EXPECT_TRUE(Shows("gongju_hezi_04/Selection"));
  EXPECT_TRUE(overlay->IsActiveSelf());
  // With the 1.5 s already waited after the tap, this makes 3.1 s, just past the three-second
  // delay; the check before it falls at 1.5 s, while the overlay must still be open.
  RunSeconds(1.6);
  EXPECT_FALSE(overlay->IsActiveSelf());

  popup->ShowCategory(Tools_01);
  RunScript("wait 1\ntap From");
  EXPECT_TRUE(overlay->IsActiveSelf());
  popup->Hide();
  // Two frames are far too short for the delayed closing, so an inactive overlay here must come
  // from Hide.
  RunFrames(2);
  EXPECT_FALSE(overlay->IsActiveSelf());
}

TEST_F(ItemInfoTest, AChainWithoutSourcesShowsOneUnknownTileOrOnlyTheFriendsMark) {
  UIViewController::GetView<ItemInfoPopup>(ViewDB::ItemInfo, false)->ShowCategory(Tools_01);
  RunScript("wait 1\ntap From");
  // The row is taken from the opened overlay and then refilled directly, so chains can be tried
  // without finding a tab for each.
  auto& row = *SceneObject::Find("Single/Overlay")->GetComponentInChildren<ProductedFromItemView>();
  // Lists the visible parts, each followed by a space, and adds "?" if the first tile is a
  // question mark. A single unknown tile gives "Tile1 ?", the friends' mark alone "FromFriends ".
  const auto shown = [] {
    std::string tiles;
    for (const char* tile : {"Tile1", "Tile2", "FromFriends"}) tiles += Shows(tile) ? std::string(tile) + " " : "";
    return tiles + (Shows("Tile1/Question") ? "?" : "");
  };
  row.SetView(ItemCategory::XP, DataItem::GetItemTypes(ItemCategory::XP));
  EXPECT_EQ(shown(), "Tile1 ?") << "experience comes from everywhere, so it names no source";
  // An empty member list leaves no source to find, yet this category shows the friends' mark and
  // not an unknown tile.
  row.SetView(ItemCategory::qipao_liuxingyinyue, {});
  EXPECT_EQ(shown(), "FromFriends ");
  row.SetView(ItemCategory::Tools, DataItem::GetItemTypes(ItemCategory::Tools));
  EXPECT_EQ(shown(), "Tile1 ") << "its one source, known or not";
}

// Places a single tile straight into the scene, apart from the popup, so that its filling and its
// tap can be tested alone.
class ItemTileTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenLobby("{}", R"(<Object use="board/info/tile" at="0 -600"/>
                       <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  }
};

TEST_F(ItemTileTest, ATileFilledWithACurrencyShowsItsPileAndLooksNothingUp) {
  const auto tile = Get<ItemInfoView>("Tile");
  // A currency name resolves to a picture, here that of Gold_06, but to no item, so the tap that
  // follows opens nothing.
  tile->SetItemInfo("Coin");
  EXPECT_EQ(Get<Image>("Tile/Icon")->GetSprite(), AtlasConfig::Instance().GetItemIcon(Gold_06));
  RunScript("tap Tile\nwait 0.5");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ItemInfo));

  tile->SetItemInfo("Tile_02");
  EXPECT_EQ(Get<Text>("Tile/Name")->GetText(), DataItem::GetNameLoc(Tile_02));
  RunScript("tap Tile\nwait 0.5");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::ItemInfo));
  UIViewController::HideView(ViewDB::ItemInfo);
  RunSeconds(1);

  // The tile still held Tile_02, which a tap could open. The bad name must log one error and also
  // clear that item, or the next tap would show the previous one. TakeErrors collects the expected
  // error.
  tile->SetItemInfo("NoSuchThing");
  EXPECT_EQ(TakeErrors().size(), 1);
  RunScript("tap Tile\nwait 0.5");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::ItemInfo)) << "a name of nothing leaves nothing to look up";
}

// A tile that checks what the player has shows an unknown item as a question mark; one that does not shows its faint
// picture all the same, as the sources of an item do.
TEST_F(ItemTileTest, AnUnknownItemIsAQuestionOnlyWhereTheTileChecksWhatThePlayerHas) {
  const auto tile = Get<ItemInfoView>("Tile");
  // Guards the premise: if the item were already collected, both fillings would show a plain icon
  // and the flag would make no difference.
  ASSERT_FALSE(ItemCollectionController::HasCollection(Tile_03));
  tile->SetItemInfo(Tile_03, true);
  EXPECT_FALSE(Get("Tile/Icon")->IsActiveSelf());
  tile->SetItemInfo(Tile_03, false);
  EXPECT_TRUE(Get("Tile/Icon")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<Image>("Tile/Icon")->Alpha(), 150 / 255.f);
  ItemCollectionController::Instance()->AddCollection(Tile_03);
  tile->SetItemInfo(Tile_03, true);
  EXPECT_TRUE(Get("Tile/Icon")->IsActiveSelf());
  EXPECT_FLOAT_EQ(Get<Image>("Tile/Icon")->Alpha(), 1);
}

TEST_F(ItemInfoTest, TheFlyingPileGrowsWithTheReward) {
  // Checks both sides of the threshold: one coin less than Gold_03 is worth still shows the
  // smaller pile, the exact amount already shows the larger.
  EXPECT_EQ(ItemBook::GetCoinType(CalcItem::GetGold(Gold_03) - 1), Gold_02);
  EXPECT_EQ(ItemBook::GetCoinType(CalcItem::GetGold(Gold_03)), Gold_03);
  EXPECT_EQ(ItemBook::GetJewelType(100000), Jewel_04);
}

TEST_F(ItemInfoTest, SourcesAreListedByKindAndOnceForEachChain) {
  // A small table with a different link to the Tile chain in each producer: a product reached by
  // the item itself or by its kind, a consumed product, a chest and a timer change. Rows refer to
  // each other by Key, so a renamed key silently drops a source from the result.
  GameData::Load(R"({
    "ReachingProduct": [{"Key": "p", "Items": ["Tile_01", "Tile_02"]}, {"Key": "q", "Items": ["Lemon_01"]}],
    "DisposableProduct": [{"Key": "d", "Consumed": ["Tile_02"]}],
    "Chest": [{"Key": "c", "Items": ["Tile_01"]}],
    "Item": [{"Key": "31", "Type": 30, "Level": 1, "Name": "Gold_01", "TimerChangeTarget": "Tile_01"},
             {"Key": "61", "Type": 60, "Level": 1, "Name": "XP_01"},
             {"Key": "151", "Type": 150, "Level": 1, "Name": "zongsede_xiongbu_01", "Chest": "c"},
             {"Key": "451", "Type": 450, "Level": 1, "Name": "huapen_01", "DisposableProduct": "d"},
             {"Key": "601", "Type": 600, "Level": 1, "Name": "Tile_01", "Merge": "Tile_02", "MergeSpawn1": "61"},
             {"Key": "602", "Type": 600, "Level": 2, "Name": "Tile_02"},
             {"Key": "901", "Type": 900, "Level": 1, "Name": "gongju_hezi_01", "SelfReachingProduct": "p"},
             {"Key": "902", "Type": 900, "Level": 2, "Name": "gongju_hezi_02", "ReachingProduct": "p"},
             {"Key": "6001", "Type": 6000, "Level": 1, "Name": "ningmeng_shu_01", "ReachingProduct": "p",
              "EventKey": "LemonTree"},
             {"Key": "6002", "Type": 6000, "Level": 2, "Name": "ningmeng_shu_02", "ReachingProduct": "q",
              "EventKey": "LemonTree"},
             {"Key": "6091", "Type": 6090, "Level": 1, "Name": "Lemon_01", "EventKey": "LemonTree"}]})");
  // The order follows the kind of link, not the Type number: products, consumed products, chests,
  // then timers. Both gongju_hezi items lead to "p", but only the first stands for its chain.
  // ningmeng_shu_01 also yields "p" and is left out, as it belongs to an event and the tiles do
  // not.
  EXPECT_EQ(SourcesOf(ItemCategory::Tile), (std::vector{gongju_hezi_01, huapen_01, zongsede_xiongbu_01, Gold_01}));
  // Tile_01 does spawn XP_01 when merged, through MergeSpawn1, and still no source is listed.
  EXPECT_TRUE(SourcesOf(ItemCategory::XP).empty());
  // Only the second tree yields "q", which holds the lemon, so the chain is represented by its
  // level 2 member and not by its first.
  EXPECT_EQ(SourcesOf(ItemCategory::Lemon), std::vector{ningmeng_shu_02}) << "an event's chain lists its event's trees";
}

// Five sources fit the row; a sixth lets it scroll.
TEST_F(ItemInfoTest, TheSourcesRowScrollsOnlyPastFiveSources) {
  UIViewController::GetView<ItemInfoPopup>(ViewDB::ItemInfo, false)->ShowCategory(Tools_01);
  RunScript("wait 1\ntap From");
  auto& row = *SceneObject::Find("Single/Overlay")->GetComponentInChildren<ProductedFromItemView>();
  // Reloads the table with the given number of producers, refills the same row and tells whether
  // it can scroll. Every producer has its own Type, because members of one chain would collapse
  // into a single source. The arrays hold six entries, so six is the largest count allowed.
  const auto scrolls = [&row](int producers) {
    const char* const names[] = {"Gold_01",         "Jewel_01", "huoli_01", "zongsede_xiongbu_01", "lansede_xiongbu_01",
                                 "jinzi_xiongbu_01"};
    const int types[] = {30, 90, 120, 150, 180, 210};
    // Built with array() so that it stays a list to which further rows can be pushed. A level 1
    // key is its Type plus one, as with "601" for 600.
    auto items = nlohmann::ordered_json::array({{{"Key", "601"}, {"Type", 600}, {"Level", 1}, {"Name", "Tile_01"}}});
    for (int i = 0; i < producers; ++i)
      items.push_back({{"Key", std::to_string(types[i] + 1)},
                       {"Type", types[i]},
                       {"Level", 1},
                       {"Name", names[i]},
                       {"ReachingProduct", "p"}});
    GameData::Load(
        nlohmann::ordered_json{{"ReachingProduct", {{{"Key", "p"}, {"Items", {"Tile_01"}}}}}, {"Item", items}}.dump());
    row.SetView(ItemCategory::Tile, DataItem::GetItemTypes(ItemCategory::Tile));
    return row.GetComponentInChildren<ScrollView>()->IsEnabled();
  };
  EXPECT_FALSE(scrolls(5));
  EXPECT_TRUE(scrolls(6));
}

TEST_F(ItemInfoTest, TheBookCountsOnlyChainsWithATabAndNamesMustDifferByMoreThanCase) {
  // Two chains get the same treatment, one collected and one quest item each, and differ in
  // BookTagType: 1 for Tools, 0 for luosi. Tools also has a third member that nobody has seen.
  GameData::Load(R"({"Item": [{"Key": "931", "Type": 930, "Level": 1, "Name": "Tools_01"},
                              {"Key": "932", "Type": 930, "Level": 2, "Name": "Tools_02"},
                              {"Key": "933", "Type": 930, "Level": 3, "Name": "Tools_03"},
                              {"Key": "961", "Type": 960, "Level": 1, "Name": "luosi_01"},
                              {"Key": "962", "Type": 960, "Level": 2, "Name": "luosi_02"}],
                     "ItemCategory": [{"Key": "Tools", "BookTagType": 1}, {"Key": "luosi", "BookTagType": 0}]})");
  ItemCollectionController& book = *ItemCollectionController::Instance();
  book.AddCollection(Tools_01);
  book.AddCollectionQuest(Tools_02);
  book.AddCollection(luosi_01);
  book.AddCollectionQuest(luosi_02);

  // The collected Tools_01 counts as obtained; Tools_02, only asked for, adds to the discovered
  // ones. Any member may be passed, since the count is for its whole chain: Tools_03 itself is
  // unknown.
  EXPECT_EQ(std::pair(DataItem::GetObtainItemCount(Tools_03), DataItem::GetDiscoveredItemCount(Tools_03)),
            std::pair(1, 2));
  EXPECT_EQ(std::pair(DataItem::GetObtainItemCount(luosi_01), DataItem::GetDiscoveredItemCount(luosi_01)),
            std::pair(0, 2))
      << "a chain out of the book has nothing to obtain, but what was seen is still seen";
  // The totals cover Tools alone: 1 collected out of its 3 members. Had luosi been included, they
  // would be 2 and 5.
  EXPECT_EQ(std::pair(DataItem::GetAllDiscoveredItemCount(), DataItem::GetCurrentAllDiscoveredItemCount()),
            std::pair(1, 3));

  GameData::Load(R"({"Item": [{"Key": "931", "Type": 930, "Level": 1, "Name": "Tools_01"},
                              {"Key": "932", "Type": 930, "Level": 2, "Name": "TOOLS_01"}]})");
  // The clash is reported on lookup, not on loading, and even for a name that matches one row
  // exactly.
  EXPECT_THROW(DataItem::FindDataByName("Tools_01"), ArgumentException);
}

}  // namespace
