#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_group.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "framework/time/time_delta.h"
#include "lobby/ui/upgrade/regional_upgrade.h"
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"
#include "lobby/ui/upgrade/store_item.h"
#include "lobby/ui/widgets/notification.h"
#include "support/campaign_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class UpgradeStoreTest : public CampaignTest {
 protected:
  /// One kitchen of four levels, whose upgrades are these, and where a gem buys `rate` coins.
  /// `more` holds further elements of the region, such as its machines and foods.
  void Open(const std::string& upgrades, int rate = 0, const std::string& kits = "<kit name='Grill'/>",
            const std::string& more = {}) {
    const std::string region = Region(4, "<kits>" + kits + "</kits><upgrades>" + upgrades + "</upgrades>" + more);
    AddCity("Paris", Strings::Replace(region, "<region cfg_ver='1'>",
                                      "<region cfg_ver='1' spoons_exchange_rate='" + std::to_string(rate) + "'>"));
    // The store's pictures, from the kitchen's own bundle.
    AddFile("test/Paris/upgrades/bundle.xml", "<Bundle name='paris_upgradescontent_0'/>");
    AddFile("test/Paris/upgrades/Paris_Setup_Upgrades_0.xml",
            "<Object><Setup_Upgrades>" + _pictures + "</Setup_Upgrades></Object>");
    AddFile("test/Paris/paris.terms.xml", R"(<Terms language="English">
  <Term key="Cook/UpgradesUI/Window_Machine_Info/Machines/Paris/Region_0/Oven">Oven</Term></Terms>)");
    SetCampaignDefs(_moreDefs, "<bundle name='paris_upgradescontent_0' tag='startup'/>");
    StartCooking(R"({"Jewel":100})");
    _store = Spawn("<Object use='lobby/regional/upgrade_store'/>", Get<Transform>("Canvas"))
                 ->GetComponent<RegionalUpgrade>();
    _store->SetUp(Cities().GetCityByName("Paris"), 1).Forget();
    RunFrames(3);
    TakeErrors();  // the test kitchen has no pictures for its upgrades
  }

  /// The names of the items that carry the recommended mark.
  std::string Recommended() const {
    std::string names;
    for (const auto& item : _store->Items()) {
      if (item->IsActiveSelf() && item->HasRecommend()) names += item->type + " ";
    }
    return names;
  }

  static std::string Upgrade(const std::string& name, int gold, int due, int priority) {
    return "<upgrade name='" + name + "' kit='Grill' upgradeType='Price'><level gold='" + std::to_string(gold) +
           "' recom_level='" + std::to_string(due) + "' recom_priority='" + std::to_string(priority) + "'/></upgrade>";
  }

  Ref<StoreItem> Item(std::string_view name) const {
    for (const auto& item : _store->Items()) {
      if (item->IsActiveSelf() && item->type == name) return item;
    }
    ADD_FAILURE() << "no item " << name;
    return {};
  }
  /// The items whose selection ring shows, and whether each alone stands larger.
  std::string Chosen() const {
    std::string names;
    for (const auto& item : _store->Items()) {
      if (!item->IsActiveSelf()) continue;
      const bool ring = item->GetTransform().Find("Ring")->IsActiveSelf();
      if (ring != (item->GetTransform().LocalScale().x > 1.1f)) ADD_FAILURE() << item->type << ": ring and size differ";
      if (ring) names += item->type + " ";
    }
    return names;
  }

  Ref<RegionalUpgrade> _store;
  /// Further definitions, such as lessons.
  std::string _moreDefs;
  /// The pictures of the kitchen's upgrades, as children of its setup.
  std::string _pictures;
};

TEST_F(UpgradeStoreTest, AnItemWaitsForItsOwnKitchensPictures) {
  // Two kitchens, each with pictures for its own upgrade only.
  const auto kitchen = [](const std::string& upgrade) {
    return Region(4, "<kits><kit name='Grill'/></kits><upgrades><upgrade name='" + upgrade +
                         "' kit='Grill' upgradeType='Price'><level gold='10'/></upgrade></upgrades>");
  };
  AddCity("Paris", kitchen("Oven") + kitchen("Mixer"));
  std::string bundles;
  for (const auto& [index, upgrade] : {std::pair{0, "Oven"}, std::pair{1, "Mixer"}}) {
    AddFile(Format("test/Paris/upgrades_{0}/bundle.xml", index),
            Format("<Bundle name='paris_upgradescontent_{0}'/>", index));
    AddFile(Format("test/Paris/upgrades_{0}/Paris_Setup_Upgrades_{0}.xml", index),
            Format("<Object><Setup_Upgrades><Upgrades><Item UpgradeName='{0}' LevelSprs='icons/clock icons/clock'/>"
                   "</Upgrades></Setup_Upgrades></Object>",
                   upgrade));
    bundles += Format("<bundle name='paris_upgradescontent_{0}' tag='startup'/>", index);
  }
  AddFile("test/Paris/paris.terms.xml", R"(<Terms language="English">
  <Term key="Cook/UpgradesUI/Window_Machine_Info/Machines/Paris/Region_0/Oven">Oven</Term></Terms>)");
  SetCampaignDefs({}, bundles);
  StartCooking(R"({"Jewel":100})");
  _store =
      Spawn("<Object use='lobby/regional/upgrade_store'/>", Get<Transform>("Canvas"))->GetComponent<RegionalUpgrade>();
  _store->SetUp(Cities().GetCityByName("Paris"), 1).Forget();
  // Another screen borrows the store for the second kitchen before the first one's pictures are in.
  Upgrades().ReturnStore();
  Upgrades().StartUpgrades(RegionId("Paris", 1), false);
  RunFrames(3);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  _store->StartUpgrades();
  RunFrames(3);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
}

// Pictures that arrive after their visit has ended are not taken for the next kitchen's, whose never come.
TEST_F(UpgradeStoreTest, PicturesThatArriveLateAreNotTakenForTheNextKitchens) {
  AddCity("Paris", Region(4, "") + Region(4, ""));
  AddFile("test/Paris/upgrades/bundle.xml", "<Bundle name='paris_upgradescontent_0'/>");
  AddFile("test/Paris/upgrades/Paris_Setup_Upgrades_0.xml", "<Object><Setup_Upgrades/></Object>");
  SetCampaignDefs({}, "<bundle name='paris_upgradescontent_0' tag='startup'/>");
  StartCooking(R"({"Jewel":100})");
  Upgrades().StartUpgrades(RegionId("Paris", 0), false);
  Upgrades().ReturnStore();
  Upgrades().StartUpgrades(RegionId("Paris", 1), false);
  RunFrames(5);
  EXPECT_FALSE(TakeErrors().empty()) << "the second kitchen's pictures are missing";
  EXPECT_FALSE(Upgrades().LoadSetup_UpgradesComplete());
  Upgrades().ReturnStore();
  Upgrades().StartUpgrades(RegionId("Paris", 0), false);
  RunFrames(5);
  EXPECT_TRUE(Upgrades().LoadSetup_UpgradesComplete());
}

TEST_F(UpgradeStoreTest, TheGridListsUpgradesByTheLevelThatOpensTheirKitAndLeavesOutThoseWithoutAKit) {
  const auto onKit = [](const std::string& upgrade, const std::string& kit) {
    return Strings::Replace(upgrade, "kit='Grill'", kit.empty() ? "" : "kit='" + kit + "'");
  };
  Open(onKit(Upgrade("Late", 10, 1, 1), "Stove") + onKit(Upgrade("Bare", 10, 1, 1), "") + Upgrade("Early", 10, 1, 1) +
           Upgrade("Second", 10, 1, 1),
       0, "<kit name='Grill'/><kit name='Stove' min_level='2'/>");
  std::string shown;
  for (const auto& item : _store->Items()) {
    if (item->IsActiveSelf()) shown += item->type + " ";
  }
  EXPECT_EQ(shown, "Early Second Late ") << "equal kits keep the table's order";
}

TEST_F(UpgradeStoreTest, AtMostFiveOfTheEarliestDueUpgradesAreRecommended) {
  std::string upgrades;
  for (int i = 1; i <= 7; ++i) upgrades += Upgrade("U" + std::to_string(i), 10 * i, 2, i == 6 ? 1 : 2);
  Open(upgrades);
  EXPECT_EQ(Recommended(), "U1 U2 U3 U4 U6 ") << "by priority, then by price";
}

// Two stars tell the share of an upgrade's levels bought: the first fills over the first half, the second over the
// rest.
TEST_F(UpgradeStoreTest, TheTwoStarsFillByTheShareOfLevelsBought) {
  const auto levels = [](const std::string& name, int count) {
    std::string xml = "<upgrade name='" + name + "' kit='Grill' upgradeType='Price'>";
    for (int i = 0; i < count; ++i) xml += "<level gold='1'/>";
    return xml + "</upgrade>";
  };
  Open(levels("One", 1) + levels("Two", 2) + levels("Four", 4));
  GiveGold(100);
  for (const char* name : {"One", "Two", "Four"}) ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, name)) << name;
  // Opened again, the grid is built anew with the levels bought.
  _store->Hide();
  _store->SetUp(Cities().GetCityByName("Paris"), 1).Forget();
  RunFrames(3);
  TakeErrors();
  std::string fills;
  for (const auto& item : _store->Items()) {
    if (!item->IsActiveSelf()) continue;
    const auto star = [&](const char* back) {
      return Format("{0}",
                    item->GetTransform().Find(back)->Find("Star")->GetObject().GetComponent<Image>()->FillAmount());
    };
    fills += item->type + " " + star("Stars/Back1") + "/" + star("Stars/Back2") + " ";
  }
  EXPECT_EQ(fills, "One 1/1 Two 1/0 Four 0.5/0 ");
}

// An upgrade whose kit the kitchen has not opened yet cannot be bought, so it is never the one recommended.
// The popup asks for the shown region again as its tabs are tapped: the grid, and the player's choice in it, stay.
// Hidden, or closed, the store lets its kitchen go and builds the grid anew the next time.
TEST_F(UpgradeStoreTest, TheShownRegionAskedForAgainKeepsItsChoiceUntilTheStoreIsHidden) {
  Open(Upgrade("Due", 10, 0, 1) + Upgrade("Later", 20, 9, 1));
  TakeErrors();
  EXPECT_EQ(Chosen(), "Due ") << "the jump chose the recommended one";
  Item("Later")->GetComponent<Button>()->Click();
  TakeErrors();
  EXPECT_EQ(Chosen(), "Later ");
  _store->SetUp(Cities().GetCityByName("Paris"), 1).Forget();
  RunFrames(3);
  TakeErrors();
  EXPECT_EQ(Chosen(), "Later ");

  _store->Hide();
  _store->SetUp(Cities().GetCityByName("Paris"), 1).Forget();
  RunFrames(3);
  TakeErrors();
  EXPECT_EQ(Chosen(), "Due ");

  ASSERT_TRUE(Upgrades().IsUpgradesActive());
  _store->GetObject().SetActive(false);
  EXPECT_FALSE(Upgrades().IsUpgradesActive());
}

// Opening the store is seeing it: its tab's badge goes off, though an upgrade in it still has its dot.
TEST_F(UpgradeStoreTest, OpeningTheStoreTakesItsTabsBadgeOff) {
  Notification& oven = NotificaionController::Instance().Find("root/regional/upgrade/Oven");
  oven.SetType(NotificationType::red).SetValue(true);
  const Notification& store = NotificaionController::Instance().Find("root/regional/upgrade");
  ASSERT_TRUE(store.Value());
  Open(Upgrade("Oven", 10, 9, 1));
  TakeErrors();
  EXPECT_FALSE(store.Value());
  EXPECT_TRUE(oven.Value());
}

// With nothing due, the jump lands on the last upgrade the player can buy, not on one still shut.
TEST_F(UpgradeStoreTest, WithNothingDueTheJumpChoosesTheLastOpenUpgrade) {
  Open(Upgrade("First", 10, 9, 1) + Strings::Replace(Upgrade("Shut", 10, 9, 1), "kit='Grill'", "kit='Stove'") +
           Upgrade("Second", 10, 9, 1),
       0, "<kit name='Grill'/><kit name='Stove' min_level='2'/>");
  TakeErrors();
  EXPECT_EQ(Recommended(), "");
  EXPECT_EQ(Chosen(), "Second ");
}

TEST_F(UpgradeStoreTest, WithEveryKitShutNothingIsChosen) {
  Open(Upgrade("Oven", 10, 9, 1) + Upgrade("Mixer", 10, 9, 1), 0, "<kit name='Grill' min_level='3'/>");
  EXPECT_EQ(Chosen(), "");
  EXPECT_EQ(Get<Text>("Detail/Name")->GetText(), "") << "the panel shows no upgrade";
}

// The lesson shows the plates' price as nothing; tapping the plates again must not bring the real price back.
TEST_F(UpgradeStoreTest, TappingTheChosenUpgradeAgainLeavesItsPanelAsItIs) {
  Open(Upgrade("Oven", 10, 0, 1));
  TakeErrors();
  ASSERT_EQ(Chosen(), "Oven ");
  _store->Details().ShowFreePrice();
  Item("Oven")->GetComponent<Button>()->Click();
  EXPECT_EQ(Get<Text>("Detail/Buy/Price/Amount")->GetText(), "0");
}

// A tap takes a new badge off and out of the news; a tick is not the tap's to take.
TEST_F(UpgradeStoreTest, ATappedNewBadgeLeavesTheNewsAndATickStays) {
  Open(Upgrade("Oven", 10, 9, 1) + Upgrade("Mixer", 10, 9, 1));
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  RegionalUpgradeRedDot::TryShowNews(false);
  Notification& mixer = NotificaionController::Instance().Find("root/regional/upgrade/Mixer");
  ASSERT_EQ(mixer.Type(), NotificationType::new_);
  ASSERT_TRUE(mixer.Value());
  Item("Mixer")->GetComponent<Button>()->Click();
  EXPECT_FALSE(mixer.Value());
  EXPECT_FALSE(RegionalUpgradeRedDot::News().Find("Mixer"));
  EXPECT_TRUE(RegionalUpgradeRedDot::News().Find("Oven")) << "the other's news stays";

  Notification& oven = NotificaionController::Instance().Find("root/regional/upgrade/Oven");
  oven.SetType(NotificationType::greed).SetValue(true);
  Item("Oven")->GetComponent<Button>()->Click();
  EXPECT_TRUE(oven.Value());
  TakeErrors();
}

// A level bought anywhere redraws the open grid's item with the picture of its new level; a level with no picture
// is logged and keeps the last one.
TEST_F(UpgradeStoreTest, ALevelBoughtRedrawsTheItemsPicture) {
  _pictures = "<Upgrades><Item UpgradeName='Oven' LevelSprs='icons/clock icons/gem'/></Upgrades>";
  Open(
      "<upgrade name='Oven' kit='Grill' upgradeType='Price'><level gold='10'/><level gold='10'/>"
      "<level gold='10'/></upgrade>");
  RunFrames(3);
  const Ref<Image> icon = Item("Oven")->GetTransform().Find("Icon")->GetObject().GetComponent<Image>();
  EXPECT_EQ(icon->GetSprite().Name(), "icons/clock");
  TakeErrors();
  GiveGold(100);
  ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, "Oven"));
  RunFrames(3);
  EXPECT_EQ(icon->GetSprite().Name(), "icons/gem");
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, "Oven"));
  RunFrames(3);
  EXPECT_EQ(icon->GetSprite().Name(), "icons/gem");
  // Once for the grid's item, once for the panel's large one.
  EXPECT_EQ(TakeErrors(), std::vector<std::string>(2, "img_Icon is null:False"));
}

// After a purchase the picture dips and bounces back; then the stars that grew come in, large and clear, and settle.
TEST_F(UpgradeStoreTest, AnUpgradeBouncesItsPictureThenBringsInTheStarsThatGrew) {
  Open(Upgrade("Oven", 10, 9, 1));
  TakeErrors();
  const Ref<StoreItem> oven = Item("Oven");
  const auto star = [&oven](const char* back) {
    return oven->GetTransform().Find(back)->Find("Star")->GetObject().GetComponent<Image>();
  };
  Transform& icon = oven->GetTransform().Find("Icon")->GetTransform();
  const Task<> bounce = oven->SetIconUE(2);
  RunSeconds(0.25f);
  EXPECT_NEAR(icon.LocalScale().x, 0.8f, 0.05f);
  EXPECT_EQ(star("Stars/Back1")->Alpha(), 1) << "the stars wait for the bounce";
  RunSeconds(0.45f);
  ASSERT_TRUE(bounce.IsCompleted());
  EXPECT_NEAR(icon.LocalScale().x, 1, 0.01f);
  for (const char* back : {"Stars/Back1", "Stars/Back2"}) {
    EXPECT_LT(star(back)->Alpha(), 0.5f) << back;
    EXPECT_GT(star(back)->GetTransform().LocalScale().x, 1.2f) << back;
  }
  RunSeconds(0.7f);
  for (const char* back : {"Stars/Back1", "Stars/Back2"}) {
    EXPECT_EQ(star(back)->Alpha(), 1) << back;
    EXPECT_NEAR(star(back)->GetTransform().LocalScale().x, 1, 0.01f) << back;
  }
  oven->SetStarUE(1);
  EXPECT_EQ(star("Stars/Back1")->Alpha(), 1) << "one level of several brings in its own star alone";
  EXPECT_EQ(star("Stars/Back2")->Alpha(), 0);
}

TEST_F(UpgradeStoreTest, AnUpgradeOfAKitStillShutIsNotRecommended) {
  Open(Strings::Replace(Upgrade("Shut", 10, 0, 1), "kit='Grill'", "kit='Stove'") + Upgrade("Open", 20, 0, 2), 0,
       "<kit name='Grill'/><kit name='Stove' min_level='2'/>");
  EXPECT_EQ(Recommended(), "Open ");
}

TEST_F(UpgradeStoreTest, AnUpgradeDueEarlierIsRecommendedAlone) {
  Open(Upgrade("Early", 50, 1, 3) + Upgrade("Later", 10, 2, 1) + Upgrade("Also", 20, 2, 1));
  EXPECT_EQ(Recommended(), "Early ");
}

TEST_F(UpgradeStoreTest, TheJumpToTheDueUpgradeCutsNoCardAtTheGridsEdges) {
  // Three rows; the one due upgrade stands in the middle of the second.
  std::string upgrades;
  for (int i = 1; i <= 8; ++i) upgrades += Upgrade("U" + std::to_string(i), 10 * i, i == 5 ? 1 : 2, 1);
  Open(upgrades);
  ASSERT_EQ(Recommended(), "U5 ");
  RunSeconds(1);
  const Rect view = _store->GetTransform().Find("Grid/Scroll")->WorldRect();
  for (const auto& item : _store->Items()) {
    if (!item->IsActiveSelf()) continue;
    const Rect card = item->GetTransform().WorldRect();
    const Rect seen = card.Intersection(view);
    // The chosen card stands a fifth larger, into its neighbours' spacing: a pixel of that may go under the edge.
    const float slack = item->type == "U5" ? card.height * 0.1f : 0.5f;
    EXPECT_TRUE(seen.height < 0.5f || seen.height > card.height - slack)
        << item->type << " is cut: " << seen.height << " of " << card.height << " shown";
    if (item->type == "U5") EXPECT_GT(seen.height, card.height - 1) << "the due upgrade shows whole";
  }
}

// Short of coins, the buy button offers gems for the rest: the popup shows both, and its button buys with them.
TEST_F(UpgradeStoreTest, GemsBuyOnlyTheMissingCoins) {
  Open(Upgrade("Oven", 250, 1, 1), 100);
  GiveGold(100);
  _store->OnClickSelect("Oven", *Cities().GetUpgrade(_bistro, "Oven"));
  _store->Details().OnUpgradeClick();
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::RegionalMachineInfo));
  EXPECT_EQ(Get<Text>("RegionalMachineInfo/Panel/Body/Need/Amount")->GetText(), "<color=#ee2626>100</color>/250");
  EXPECT_TRUE(Get<Transform>("Pay/Both")->IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Pay/Only")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Pay/Both/Gold")->GetText(), "100");
  EXPECT_EQ(Get<Text>("Pay/Both/Gems")->GetText(), "2") << "150 coins at 100 a gem, rounded up";

  Get<Button>("RegionalMachineInfo/Panel/Body/Pay")->Click();
  RunSeconds(1);
  EXPECT_EQ(User().Jewel.Value(), 98);
  EXPECT_EQ(Balance().GetGold("Paris"), 0) << "what the second gem bought beyond the price is not kept";
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Oven"), 1);
  EXPECT_EQ(Controller_Statistics::Instance()->SoftSpentOnUpgrades(_bistro), 100) << "the player's own coins";
  EXPECT_EQ(Controller_Statistics::Instance()->PremiumSpentOnUpgrades(_bistro), 2);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::RegionalMachineInfo));
}

TEST_F(UpgradeStoreTest, WithoutCoinsThePopupOffersGemsAlone) {
  Open(Upgrade("Oven", 250, 1, 1), 100);
  _store->OnClickSelect("Oven", *Cities().GetUpgrade(_bistro, "Oven"));
  _store->Details().OnUpgradeClick();
  RunSeconds(1);
  EXPECT_FALSE(Get<Transform>("Pay/Both")->IsActiveSelf());
  EXPECT_TRUE(Get<Transform>("Pay/Only")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Pay/Only/Gems")->GetText(), "3");
}

// Which rows an upgrade shows: its type's, less those whose value the next level keeps; three rows sit closer.
TEST_F(UpgradeStoreTest, EachTypeShowsItsRowsAndLeavesOutAValueTheNextLevelKeeps) {
  const auto upgrade = [](const char* name, const char* type) {
    return Format("<upgrade name='{0}' kit='Grill' upgradeType='{1}'><level gold='10'/><level gold='20'/></upgrade>",
                  name, type);
  };
  Open(upgrade("Oven", "TimePortions") + upgrade("Steamer", "TimePricePortions") + upgrade("Wok", "TimePrice") +
           upgrade("Pot", "Portions"),
       0, "<kit name='Grill'/>", R"(<machines>
         <machine name='Oven'><level time='12900' portions='2'/><level time='400' portions='2'/></machine>
         <machine name='Steamer'><level time='5000' portions='2'/><level time='4000' portions='3'/></machine>
         <machine name='Wok'><level time='3000'/><level time='2000'/></machine>
         <machine name='Pot'><level time='3000' portions='1'/><level time='3000' portions='2'/></machine></machines>
       <foods><food name='Steamer'><level gold='4'/><level gold='6' likedishplus='2'/></food>
         <food name='Wok'><level gold='5'/><level gold='5'/></food></foods>)");
  const auto rows = [] {
    std::string shown;
    for (const char* row : {"Time", "Portions", "Price", "Likes"}) {
      if (Get<Transform>(std::string("Rows/") + row)->IsActiveSelf())
        shown += std::string(shown.empty() ? "" : " ") + row;
    }
    return shown;
  };
  const struct {
    const char* Upgrade;
    std::string Rows;
    float Spacing;
  } cases[] = {
      {"Oven", "Time", 10}, {"Steamer", "Time Portions Price Likes", 5}, {"Wok", "Time", 10}, {"Pot", "Portions", 10}};
  for (const auto& row : cases) {
    _store->OnClickSelect(row.Upgrade, *Cities().GetUpgrade(_bistro, row.Upgrade));
    RunFrames();
    TakeErrors();  // the test kitchen names no upgrades
    EXPECT_EQ(rows(), row.Rows) << row.Upgrade;
    EXPECT_EQ(Get<VerticalLayout>("Rows")->Spacing, row.Spacing) << row.Upgrade;
  }
  _store->OnClickSelect("Steamer", *Cities().GetUpgrade(_bistro, "Steamer"));
  RunFrames();
  TakeErrors();
  EXPECT_EQ(Get<Text>("Rows/Portions/Now")->GetText(), "2");
  EXPECT_EQ(Get<Text>("Rows/Portions/Next")->GetText(), "3");
  EXPECT_EQ(Get<Text>("Rows/Price/Now")->GetText(), "4");
  EXPECT_EQ(Get<Text>("Rows/Price/Next")->GetText(), "6");
  EXPECT_EQ(Get<Text>("Rows/Likes/Best")->GetText(), "+2");
}

// The panel names the chosen upgrade, prices its next level in the colour of what the city's coins allow, reads the two
// sauce and wok machines from their stand-in records, calls a plate's portions dishes, and once bought to its best
// shows each row's last value alone, with the likes of every level added up.
TEST_F(UpgradeStoreTest, ThePanelNamesPricesAndShowsTheBestValuesOfItsUpgrade) {
  const auto upgrade = [](const char* name, const char* type, const char* levels) {
    return Format("<upgrade name='{0}' kit='Grill' upgradeType='{1}'>{2}</upgrade>", name, type, levels);
  };
  Open(upgrade("Oven", "Time", "<level gold='10'/><level gold='20'/>") +
           upgrade("RavonSauceMachine", "Time", "<level gold='10'/>") +
           upgrade("PlateDonut", "PricePortions", "<level gold='10'/>") +
           upgrade("Fryer", "TimePricePortions", "<level gold='10'/>"),
       0, "<kit name='Grill'/>", R"(<machines>
         <machine name='Oven'><level time='12900'/><level time='9000'/></machine>
         <machine name='RavonSauceRaw'><level time='7000'/><level time='6000'/></machine>
         <machine name='PlateDonut'><level portions='2'/><level portions='3'/></machine>
         <machine name='Fryer'><level time='3000' portions='2'/><level time='2000' portions='3'/></machine></machines>
       <foods><food name='PlateDonut'><level gold='4'/><level gold='6'/></food>
         <food name='Fryer'><level gold='5' likedishplus='2'/><level gold='7' likedishplus='1'/></food></foods>)");
  const Ref<Text> name = Get<Text>("Detail/Name");
  const auto choose = [&](const char* upgrade) {
    _store->OnClickSelect(upgrade, *Cities().GetUpgrade(_bistro, upgrade));
    RunFrames();
    TakeErrors();  // the test kitchen names no other upgrades
  };
  const auto text = [](std::string_view path) { return Get<Text>(path)->GetText(); };
  const auto shown = [](std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveSelf(); };

  choose("Oven");
  EXPECT_EQ(name->GetText(), "Oven");
  const Ref<Text> cost = Get<Text>("Detail/Buy/Price/Amount");
  EXPECT_EQ(cost->GetText(), "10");
  EXPECT_EQ(cost->GetColor(), Color::FromBytes(0xff, 0x7a, 0x7a)) << "more than the city's coins";
  EXPECT_EQ(text("Rows/Time/Now"), "12.9s");
  EXPECT_EQ(text("Rows/Time/Next"), "9s");
  GiveGold(10);
  EventManager::Fire(Upgrade_Change{});
  EXPECT_EQ(cost->GetColor(), Color::White()) << "within them";

  choose("RavonSauceMachine");
  EXPECT_EQ(text("Rows/Time/Now"), "7s") << "the sauce's raw record";
  EXPECT_EQ(text("Rows/Time/Next"), "6s");

  choose("PlateDonut");
  EXPECT_EQ(text("Rows/Portions/Caption"), AppUtils::TermFormat("region_upgrade_dish"));
  EXPECT_EQ(text("Rows/Portions/Now") + " " + text("Rows/Portions/Next"), "2 3");
  EXPECT_EQ(text("Rows/Price/Now") + " " + text("Rows/Price/Next"), "4 6");
  EXPECT_TRUE(shown("Rows/Portions/Line")) << "between the two rows";
  EXPECT_FALSE(shown("Rows/Price/Line"));

  choose("Fryer");
  EXPECT_EQ(text("Rows/Portions/Caption"), AppUtils::TermFormat("region_upgrade_portions"));
  EXPECT_EQ(text("Rows/Likes/Best"), "+1") << "the next level's likes";
  _store->Details().OnUpgradeClick();
  RunSeconds(2);
  TakeErrors();
  ASSERT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Fryer"), 1);
  for (const char* row : {"Time", "Portions", "Price"}) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(shown(Format("Rows/{0}/Best", row)));
    EXPECT_FALSE(shown(Format("Rows/{0}/Now", row)));
    EXPECT_FALSE(shown(Format("Rows/{0}/Next", row)));
  }
  EXPECT_EQ(text("Rows/Time/Best"), "2s");
  EXPECT_EQ(text("Rows/Portions/Best"), "3");
  EXPECT_EQ(text("Rows/Price/Best"), "7");
  EXPECT_EQ(text("Rows/Likes/Best"), "+3") << "every level's likes";
}

TEST_F(UpgradeStoreTest, TheBestWordsTakeTheBuyButtonsPlaceOnceTheLastLevelIsBought) {
  Open(Upgrade("Oven", 10, 1, 1));
  GiveGold(10);
  _store->OnClickSelect("Oven", *Cities().GetUpgrade(_bistro, "Oven"));
  RunFrames();
  const auto shown = [](std::string_view path) { return Get<Transform>(path)->GetObject().IsActiveSelf(); };
  EXPECT_TRUE(shown("Detail/Buy"));
  EXPECT_FALSE(shown("Detail/Best")) << "it would peek out from under the squashing button";
  _store->Details().OnUpgradeClick();
  RunSeconds(2);
  TakeErrors();  // the test kitchen has no pictures for its upgrades
  ASSERT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Oven"), 1);
  EXPECT_FALSE(shown("Detail/Buy"));
  EXPECT_TRUE(shown("Detail/Best"));
}

// The upgrade lesson's purchase is on the house: a player without coins buys the level, and no gems are asked.
TEST_F(UpgradeStoreTest, TheUpgradeLessonGivesTheLevelAway) {
  _moreDefs = R"xml(<tutorials><tutorial name="ShopUpgrade" region="(Paris,0)">
      <step event="region_upgrade_upgrade"/><step event="region_start"/></tutorial></tutorials>)xml";
  Open(Upgrade("Oven", 250, 1, 1), 100);
  Controller_Tutorial::Instance()->ForceBeginTutorialForDebug("ShopUpgrade");
  ASSERT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "ShopUpgrade");
  _store->OnClickSelect("Oven", *Cities().GetUpgrade(_bistro, "Oven"));
  _store->Details().OnUpgradeClick();
  RunSeconds(1);
  TakeErrors();
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Oven"), 1);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::RegionalMachineInfo));
  EXPECT_EQ(User().Jewel.Value(), 100);
}

TEST_F(UpgradeStoreTest, TooFewGemsSpendNothing) {
  Open(Upgrade("Oven", 250, 1, 1), 100);
  GiveGold(100);
  User().Jewel = 1;
  _store->OnClickSelect("Oven", *Cities().GetUpgrade(_bistro, "Oven"));
  _store->Details().OnUpgradeClick();
  RunSeconds(1);
  Get<Button>("RegionalMachineInfo/Panel/Body/Pay")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::GemNotEnough)) << "the player is sent for more";
  UIViewController::HideView(ViewDB::GemNotEnough);
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::RegionalMachineInfo)) << "and comes back to the offer";
  EXPECT_EQ(User().Jewel.Value(), 1);
  EXPECT_EQ(Balance().GetGold("Paris"), 100);
  EXPECT_EQ(Upgrades().GetUpgradeLevel(_bistro, "Oven"), 0);
}

TEST_F(UpgradeStoreTest, DotsMarkWhatTheCoinsBuyAndBadgesAreShownOnceButNeverOnTheCakes) {
  Open(Upgrade("Cakes", 10, 1, 1) + Upgrade("Oven", 10, 1, 1) + Upgrade("Mixer", 500, 1, 1));
  GiveGold(50);
  const auto node = [](const std::string& name) -> Notification& {
    return NotificaionController::Instance().Find("root/regional/upgrade" + (name.empty() ? "" : "/" + name));
  };
  RegionalUpgradeRedDot::RefreshDots().Forget();
  RunFrames(2);
  RegionalUpgradeRedDot::TrtShowDots();
  EXPECT_FALSE(RegionalUpgradeRedDot::Dots().Find("Cakes")) << "the oven of cakes is upgraded elsewhere";
  EXPECT_TRUE(node("Oven").Value());
  EXPECT_EQ(node("Oven").Type(), NotificationType::red);
  EXPECT_FALSE(node("Mixer").Value());
  EXPECT_TRUE(node("").Value());

  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  EXPECT_EQ(RegionalUpgradeRedDot::News().Keys(), (std::vector<std::string>{"Oven", "Mixer"}));
  RegionalUpgradeRedDot::TryShowNews(true);
  EXPECT_EQ(node("Mixer").Type(), NotificationType::new_);
  EXPECT_TRUE(node("Mixer").Value());
  EXPECT_TRUE(RegionalUpgradeRedDot::News().empty()) << "written once";
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  EXPECT_TRUE(RegionalUpgradeRedDot::News().empty()) << "an unlock is new only once";
}

// The news light the store's tab and the region button's node as news; shown on the items, they stay in the list
// until shown with `clear` or tapped. The dots, shown after them, leave the region button's own node off.
TEST_F(UpgradeStoreTest, NewsLightTheTabAndTheirItemsUntilTappedAndTheDotsLeaveTheRegionButtonOff) {
  Open(Upgrade("Oven", 10, 1, 1) + Upgrade("Mixer", 500, 1, 1));
  GiveGold(50);
  const auto node = [](const std::string& path) -> Notification& {
    return NotificaionController::Instance().Find(path);
  };
  Notification& store = node("root/regional/upgrade");
  Notification& region = node("root/regional");
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  EXPECT_EQ(store.Type(), NotificationType::new_);
  EXPECT_TRUE(store.Value());
  EXPECT_EQ(region.Type(), NotificationType::new_);
  EXPECT_FALSE(node("root/regional/upgrade/Oven").Value()) << "the items wait for the tab";

  RegionalUpgradeRedDot::RefreshDots().Forget();
  RunFrames(2);
  RegionalUpgradeRedDot::TrtShowDots();
  EXPECT_EQ(store.Type(), NotificationType::red);
  EXPECT_TRUE(store.Value());
  EXPECT_FALSE(region.Value()) << "the region button's own node goes off";
  RegionalUpgradeRedDot::TryShowNews(false);
  for (Notification* mark : {&node("root/regional/upgrade/Oven"), &node("root/regional/upgrade/Mixer")}) {
    EXPECT_EQ(mark->Type(), NotificationType::new_);
    EXPECT_TRUE(mark->Value());
  }
  EXPECT_EQ(store.Type(), NotificationType::new_) << "the news outrank the dots up the tree";
  EXPECT_EQ(region.Type(), NotificationType::new_);
  EXPECT_EQ(RegionalUpgradeRedDot::News().Keys(), (std::vector<std::string>{"Oven", "Mixer"})) << "kept";

  const auto oven = std::ranges::find(_store->Items(), std::string("Oven"), [](const auto& it) { return it->type; });
  ASSERT_NE(oven, _store->Items().end());
  (*oven)->GetComponent<Button>()->Click();
  EXPECT_FALSE(node("root/regional/upgrade/Oven").Value());
  EXPECT_EQ(RegionalUpgradeRedDot::News().Keys(), (std::vector<std::string>{"Mixer"})) << "a tapped badge is seen";

  // The oven is dotted again, and only the mixer is new: the tab shows the news all the same.
  RegionalUpgradeRedDot::TrtShowDots();
  ASSERT_EQ(node("root/regional/upgrade/Oven").Type(), NotificationType::red);
  ASSERT_TRUE(node("root/regional/upgrade/Oven").Value());
  RegionalUpgradeRedDot::TryShowNews(true);
  EXPECT_EQ(store.Type(), NotificationType::new_);
  EXPECT_EQ(region.Type(), NotificationType::new_);
  EXPECT_TRUE(RegionalUpgradeRedDot::News().empty());
  TakeErrors();
}

// A region reached but still shut by its keys tells of no news, and leaves the list as it was.
TEST_F(UpgradeStoreTest, ARegionStillShutByItsKeysHasNoNewsYet) {
  const std::string region =
      Region(4, "<kits><kit name='Grill'/></kits><upgrades>" + Upgrade("Oven", 10, 1, 1) + "</upgrades>");
  AddCity("NewYork", region + region);
  StartCooking(R"({"Jewel":100})");
  for (int level = 0; level < 4; ++level) Win(LevelId("NewYork", 0, level));
  ASSERT_EQ(Campaign().MaxRegionId(), RegionId("NewYork", 1));
  ASSERT_TRUE(RegionalUpgradeRedDot::IsRegionalLocked(*Cities().GetCityByName("NewYork"), 1));
  RegionalUpgradeRedDot::News()["Earlier"] = true;
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  EXPECT_EQ(RegionalUpgradeRedDot::News().Keys(), std::vector<std::string>{"Earlier"});
  EXPECT_FALSE(Upgrades().IsUpgradeUnlockAppeared(RegionId("NewYork", 1), "Oven")) << "still to be seen";
}

// A tap takes an item's dot off, and it stays off, affordable or not, until the next purchase works the dots out
// again.
TEST_F(UpgradeStoreTest, ATappedDotStaysOffUntilTheNextPurchase) {
  Open(Upgrade("Oven", 10, 1, 1) + Upgrade("Mixer", 10, 1, 1));
  Spawn("<Object name='Dots'><RegionalUpgradeRedDot/></Object>");
  GiveGold(100);
  Notification& oven = NotificaionController::Instance().Find("root/regional/upgrade/Oven");
  RegionalUpgradeRedDot::RefreshDots().Forget();
  RunFrames(2);
  RegionalUpgradeRedDot::TrtShowDots();
  ASSERT_TRUE(oven.Value());
  const auto item = std::ranges::find(_store->Items(), std::string("Oven"), [](const auto& it) { return it->type; });
  ASSERT_NE(item, _store->Items().end());
  (*item)->GetComponent<Button>()->Click();
  EXPECT_FALSE(oven.Value());
  RegionalUpgradeRedDot::TrtShowDots();
  EXPECT_FALSE(oven.Value()) << "still affordable, and still off";

  ASSERT_TRUE(Upgrades().TryUpgrade(_bistro, "Mixer"));
  RunFrames(3);
  EXPECT_TRUE(oven.Value()) << "the purchase works the dots out again";
  TakeErrors();  // the test kitchen names only its oven
}

// A kitchen whose kits are all shut has no dots, and its store's mark goes off.
TEST_F(UpgradeStoreTest, AKitchenWithEveryKitShutHasNoDots) {
  Open(Upgrade("Oven", 10, 1, 1), 0, "<kit name='Grill' min_level='3'/>");
  GiveGold(100);
  Notification& store = NotificaionController::Instance().Find("root/regional/upgrade");
  store.SetType(NotificationType::red).SetValue(true);
  RegionalUpgradeRedDot::RefreshDots().Forget();
  RunFrames(2);
  RegionalUpgradeRedDot::TrtShowDots();
  EXPECT_TRUE(RegionalUpgradeRedDot::Dots().empty());
  EXPECT_FALSE(store.Value());
}

TEST_F(UpgradeStoreTest, TheFirstTownsFirstUnlocksAreNeverShownAsNewYetCountAsSeen) {
  AddCity("NewYork",
          Region(4, "<kits><kit name='Grill'/></kits><upgrades>" + Upgrade("Oven", 10, 1, 1) + "</upgrades>"));
  StartCooking(R"({"Jewel":100})");
  ASSERT_LT(Campaign().MaxLevelGlobalIndex(), 5);
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  EXPECT_TRUE(RegionalUpgradeRedDot::News().empty());
  EXPECT_TRUE(Upgrades().IsUpgradeUnlockAppeared(RegionId("NewYork", 0), "Oven")) << "so it is never new later";
  EXPECT_FALSE(NotificaionController::Instance().Find("root/regional/upgrade").Value());
}

// The first town's first five levels show no badge: a kit opened by its fourth level is seen, not told of, on the
// fifth.
TEST_F(UpgradeStoreTest, TheFirstTownsBadgesBeginAtItsSixthLevel) {
  const std::string stove = Strings::Replace(Upgrade("Pan", 10, 1, 1), "kit='Grill'", "kit='Stove'");
  AddCity("NewYork", Region(8, "<kits><kit name='Grill'/><kit name='Stove' min_level='3'/></kits><upgrades>" +
                                   Upgrade("Oven", 10, 1, 1) + stove + "</upgrades>"));
  StartCooking(R"({"Jewel":100})");
  for (int level = 0; level < 4; ++level) Win(LevelId("NewYork", 0, level));
  ASSERT_EQ(Campaign().MaxLevelGlobalIndex(), 4);
  ASSERT_FALSE(Upgrades().IsKitLocked(RegionId("NewYork", 0), "Stove"));
  RegionalUpgradeRedDot::RefreshNews().Forget();
  RunFrames(2);
  EXPECT_TRUE(RegionalUpgradeRedDot::News().empty()) << "the fifth level still shows none";
  EXPECT_TRUE(Upgrades().IsUpgradeUnlockAppeared(RegionId("NewYork", 0), "Pan"));
}

TEST(UpgradeSecondsTextTest, HalfSecondsStayApartAndEachReadsAsSeconds) {
  const std::pair<float, const char*> cases[] = {
      {4.5f, "4.5s"}, {4, "4s"}, {6, "6s"}, {0.5f, "<1s"}, {12.25f, "12.3s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(UpgradeSecondsText(TimeDelta::FromSec(seconds)), text) << seconds;
}

}  // namespace
