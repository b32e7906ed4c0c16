/*
 * Drives the lobby's region popup and the windows around it by clicking widgets, letting simulated
 * time run and then reading what is shown, saved or active. The tests on RegionalPopupTest work on
 * a popup already held in _popup, while those built on LobbyTest first open the lobby from a
 * profile string and show the popup themselves. The profile strings decide which regions are open,
 * which level was played last and which lessons are still due, so a test's expectations follow
 * from its profile. Game state sits in controller singletons that the tests change directly, and a
 * test usually runs some frames or seconds before it reads the widgets again. Asserts ahead of the
 * main checks confirm that the starting state really is the one the test is about.
 */
#include <gtest/gtest.h>
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/flow/controller_map.h"

#include <map>
#include <tuple>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "base/message_broker.h"
#include "base/strings.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_profile_save_controller.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_advertisement.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/tutorial_booster_popup.h"
#include "cooking/tutorials/tutorial_helper.h"
#include "cooking/tutorials/tutorial_ui_target.h"
#include "cooking/ui/common_windows/window_lives.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/window_events/helper_window.h"
#include "economy/adverts/ads_controller.h"
#include "economy/adverts/base_ads_manager.h"
#include "engine/audio/audio.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/views/ui_view.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/progress_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "lobby/flow/first_view_controller.h"
#include "lobby/flow/regional_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/level/regional_level.h"
#include "lobby/ui/regional/regional_popup.h"
#include "lobby/ui/upgrade/regional_upgrade.h"
#include "lobby/ui/upgrade/regional_upgrade_red_dot.h"
#include "lobby/ui/upgrade/store_item.h"
#include "lobby/ui/widgets/notification.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "new_player_regional.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/prop_item.h"
#include "views/select_team.h"
#include "views/ui_view_controller.h"

namespace {

// Tests that begin with the popup of the base fixture, so they can tap at once without opening a
// lobby or choosing a profile. The two helpers are static because they read the scene and the
// stored profile and need nothing from the fixture.
class RegionalPopupTest : public NewPlayerRegionalTest {
 protected:
  /// "label", "counted" or "plain": what a region tab shows.
  static std::string TabLook(int tab) {
    // Every active part is added, joined by a plus sign, instead of stopping at the first. A tab
    // that wrongly showed two parts would give "label+counted" and fail the comparison, where an
    // early return would have hidden it.
    const std::string path = "RegionTabs/Tab" + ToText(tab) + "/";
    std::string look;
    for (const char* part : {"Label", "Counted", "Plain"}) {
      if (Get<Transform>(path + part)->IsActiveSelf()) look += (look.empty() ? "" : "+") + Strings::ToLower(part);
    }
    return look;
  }
  // Reads the profile back from storage, not the live one from User(). Tests set the live jewels
  // to another number and compare with this value to learn whether a tap saved the profile.
  static int StoredJewels() { return UserProfileSaveController::Load(false)->Jewel.Value(); }
};

TEST_F(RegionalPopupTest, OnlyTheFirstLockedRegionCountsItsKeysAndACardLeadsToTheLockedRegionBefore) {
  EXPECT_EQ(TabLook(1), "label");
  EXPECT_EQ(TabLook(2), "counted");
  EXPECT_EQ(Get<Text>("RegionTabs/Tab2/Counted/Count")->PlainText(), "0/10");
  EXPECT_EQ(TabLook(3), "plain");
  EXPECT_EQ(TabLook(4), "plain");

  Get<Button>("RegionTabs/Tab3")->Click();
  RunSeconds(1);
  // Only the end of the message is compared, so the wording before the count is free to change.
  // The total of 31 belongs to the third region, and 10 to the second, as its tab shows above.
  EXPECT_TRUE(Get<Text>("LockPanel/Card/Message")->PlainText().ends_with("0/31"));
  // SelectedIndex counts as the tab names do, from 1, so Tab1 is still the chosen one after the
  // tap on Tab3.
  EXPECT_EQ(Get<SelectTeam>("RegionTabs")->SelectedIndex, 1) << "a locked tab is not chosen";
  // Its card sends the player to the region before, itself locked: that region's own card takes over.
  Get<Button>("LockPanel/Card/Find")->Click();
  RunSeconds(1);
  // The panel is up before and after the card's button, so this check alone would not show a
  // change. The total going from 31 to 10 is what proves that the second region's card replaced
  // the third's.
  EXPECT_TRUE(Get<Transform>("LockPanel")->IsActiveSelf());
  EXPECT_TRUE(Get<Text>("LockPanel/Card/Message")->PlainText().ends_with("0/10"));
}

TEST_F(RegionalPopupTest, WithoutLivesALevelThatCostsOneOpensTheLivesWindowAndSavesNothing) {
  // Five drops have to use up the lives, since a single one left would let the level start and the
  // lives window would not come.
  for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  const int stored = StoredJewels();
  // The live value is moved away from the stored one, so that a save would be visible. With equal
  // numbers the last check would pass even if the profile had been written.
  User().Jewel = stored + 7;
  _popup->Regional()->EnterLevel(LevelId("NewYork", 0, 0));
  RunSeconds(2);
  EXPECT_TRUE(Window_Lives::GetActiveInstance());
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  EXPECT_EQ(StoredJewels(), stored) << "the profile is saved only on the way into a kitchen";
}

// Every tap on a level clicks, also one that stops: a level that does not exist starts nothing and saves nothing.
TEST_F(RegionalPopupTest, ATapOnALevelClicksEvenWhereItStops) {
  std::vector<std::string> started;
  // The listener writes into a local vector by reference, so it has to be removed before the test
  // returns. The checks up to that point are EXPECT ones, which do not leave the test early, so
  // Clear is reached even when one of them fails.
  Audio::Started().Add([&started](std::string_view id) { started.emplace_back(id); });
  const int stored = StoredJewels();
  User().Jewel = stored + 7;
  _popup->Regional()->EnterLevel(LevelId("NewYork", 0, 999));
  RunFrames(15);
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
  EXPECT_EQ(StoredJewels(), stored);
  // The second tap stops for another reason than the first: this level exists, but no life is left
  // to pay for it. Dropping the lives any earlier would make both taps stop for want of a life.
  for (int i = 0; i < 5; ++i) Controller_Lives::Instance()->DropLive();
  _popup->Regional()->EnterLevel(LevelId("NewYork", 0, 0));
  RunFrames(15);
  Audio::Started().Clear();
  // An exact count, so two taps must give two clicks. A silent tap fails the test and so does one
  // that clicks twice.
  EXPECT_EQ(std::ranges::count(started, "click"), 2);
}

// A tap on an upgrade whose kit the kitchen has not opened only says so; the buy button shows the town's own coin.
TEST_F(RegionalPopupTest, AShutUpgradeOnlySaysItIsShutAndTheBuyButtonShowsTheTownsCoin) {
  // The upgrades tab has not been opened yet, so inactive objects must be included or the store
  // would not be found.
  const std::vector<Ref<RegionalUpgrade>> stores = _popup->GetComponentsInChildren<RegionalUpgrade>(Inactive::Include);
  ASSERT_EQ(stores.size(), 1u);
  const Ref<Image> coin = stores[0]->GetTransform().Find("Detail/Buy/Price/Coin")->GetObject().GetComponent<Image>();
  // A sprite that is not the town's coin is put in first. The later comparison then proves that
  // opening the tab set the image, and not that it happened to be right from the start.
  coin->SetSprite(Sprite::Get("icons/gem"));
  Get<Button>("MainTabs/Upgrades")->Click();
  RunSeconds(1);
  const Ref<Setup_Sprite> town = Controller_Sprite_Setup::Instance()->GetSetup_Sprite("NewYork");
  ASSERT_TRUE(town);
  EXPECT_EQ(coin->GetSprite().Name(),
            Controller_Sprite_Setup::Instance()->GetSprite_Depend(town, Sprite_DependType::MoneyIcon_White).Name());

  Ref<StoreItem> shut, chosen;
  for (const Ref<StoreItem>& item : _popup->GetComponentsInChildren<StoreItem>()) {
    // Items that are switched off or carry no type are passed over, since they are no upgrades a
    // player could tap.
    if (!item->IsActiveSelf() || item->type.empty()) continue;
    // Keeps the first locked item, while the line after it keeps the item whose ring is on. If
    // both were the same item, the last two checks of the test would contradict each other, so
    // passing also means that the choice was a different upgrade.
    if (item->Locked() && !shut) shut = item;
    if (item->GetTransform().Find("Ring")->IsActiveSelf()) chosen = item;
  }
  ASSERT_TRUE(shut && chosen);
  shut->GetComponent<Button>()->Click();
  RunSeconds(0.5f);
  // All texts under the notice are joined and compared as a whole, so a second message shown
  // beside the expected one would fail the test too.
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_EQ(toasted, AppUtils::TermFormat("Unlock_Article"));
  EXPECT_TRUE(chosen->GetTransform().Find("Ring")->IsActiveSelf()) << "the choice stays";
  EXPECT_FALSE(shut->GetTransform().Find("Ring")->IsActiveSelf());
}

TEST_F(RegionalPopupTest, ASecondTapWhileTheKitchenLoadsStartsNothingMore) {
  const Ref<RegionalController> region = _popup->Regional();
  User().Jewel = 11;
  region->EnterLevel(LevelId("NewYork", 0, 0));
  // Loading must already be under way, otherwise the second tap would be just another first one
  // and the test would say nothing about double taps.
  ASSERT_TRUE(Controller_Loading::Instance()->IsActive());
  EXPECT_EQ(StoredJewels(), 11) << "saved at once on the way in";

  // The new amount marks the second tap: a stored 12 would mean that it got as far as the save,
  // while 11 shows that it was stopped earlier.
  User().Jewel = 12;
  region->EnterLevel(LevelId("NewYork", 0, 0));
  EXPECT_EQ(StoredJewels(), 11) << "the second tap stopped before the save";
}

// With no map open there is no handler to start the level through, and no map is opened for it: nothing starts.
TEST_F(RegionalPopupTest, WithNoMapOpenALevelTapStartsNothing) {
  Controller_Map::Instance()->ClearMapScene();
  // Confirms that clearing the scene really took the handler away. The same question at the end of
  // the test then shows that the tap did not open a map to get one.
  ASSERT_FALSE(Handler_Map_Level::GetActiveMapHandler());
  _popup->Regional()->EnterLevel(LevelId("NewYork", 0, 0));
  RunSeconds(1);
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive() || Controller_Level::Instance()->IsLevelActive());
  EXPECT_FALSE(Handler_Map_Level::GetActiveMapHandler());
}

// The kitchen takes the boosters chosen at the tap; a change to the lobby's choice afterwards does not reach it.
TEST_F(RegionalPopupTest, TheKitchenGetsTheBoostersChosenAtTheTap) {
  const Ref<RegionalController> region = _popup->Regional();
  region->RefreshBooster(BoosterName::EcoFood);
  region->EnterLevel(LevelId("NewYork", 0, 0));
  ASSERT_TRUE(Controller_Loading::Instance()->IsActive());
  // RefreshBooster works as a switch: the first call chose the booster and this one takes it out
  // again, which the empty list confirms. The lobby's choice and the kitchen's now differ, so the
  // check at the end can tell which of them the level uses.
  region->RefreshBooster(BoosterName::EcoFood);
  EXPECT_TRUE(region->boosters.empty());
  // Waits in steps of a tenth of a second, for at most 100 steps or ten seconds, and stops as soon
  // as the level runs. The assert after the loop turns a load that never ends into a clear
  // failure.
  for (int i = 0; i < 100 && !Controller_Level::Instance()->IsLevelActive(); ++i) RunSeconds(0.1f);
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  EXPECT_TRUE(Controller_Level::Instance()->HasCurBooster(BoosterName::EcoFood));
}

// The first town is always open; the next one counts its keys and leads to its lock popup; one further on, whose
// town before is not reached yet, only says so.
TEST_F(RegionalPopupTest, TheCityRowsOpenLeadToTheNextTownsKeysOrSayAFartherOneIsNotReached) {
  std::map<std::string, Ref<CityItem>> rows;
  for (const Ref<CityItem>& row : _popup->GetComponentsInChildren<CityItem>()) rows[row->CityName] = row;
  // The names are checked before the map is indexed, because operator[] would add an empty
  // reference for a missing town and the next lines would use it.
  ASSERT_TRUE(rows.contains("NewYork") && rows.contains("Prague") && rows.contains("Athens"));
  const auto badge = [](const Ref<CityItem>& row) { return row->GetTransform().Find("Next")->IsActiveSelf(); };
  EXPECT_TRUE(rows["NewYork"]->IsUnLock);
  EXPECT_FALSE(badge(rows["NewYork"]));
  EXPECT_TRUE(badge(rows["Prague"]));
  EXPECT_FALSE(badge(rows["Athens"]));
  EXPECT_TRUE(rows["Athens"]->IsLock);

  // Athens is tapped before Prague because the tap on Prague ends with the lock popup open, and
  // the check that Athens opens no such popup would then mean nothing.
  rows["Athens"]->GetComponent<Button>()->Click();
  RunSeconds(0.5);
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::RegionalLock));
  std::string toasted;
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_NE(toasted.find(AppUtils::TermFormat("Unlock_Area")), std::string::npos) << toasted;

  rows["Prague"]->GetComponent<Button>()->Click();
  RunSeconds(0.5);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::RegionalLock));
}

TEST_F(RegionalPopupTest, TenIdleSecondsOnTheLevelsPointAtPlayAgainAndAgain) {
  // Asks for the state in the hierarchy, so a hand that is switched on under a hidden parent does
  // not count as shown.
  const auto finger = [] { return Get("Navigator/Hand")->IsActiveInHierarchy(); };
  // Nothing else may lie on the view stack, so that the popup is the top view while the idle time
  // is measured.
  ASSERT_EQ(UIViewController::Instance()->GetStackCount(), 1);
  // Counted from the start of the test, the checks fall at 8.5, 9.5, 13.5 and 20 seconds and
  // expect the hand off, on, off and on. The steps leave some slack on both sides of the
  // ten-second rhythm, so changing one of them shifts all the later checks.
  RunSeconds(8.5f);
  EXPECT_FALSE(finger());
  RunSeconds(1);
  EXPECT_TRUE(finger());
  RunSeconds(4);
  EXPECT_FALSE(finger()) << "its slides ran";
  RunSeconds(6.5f);
  EXPECT_TRUE(finger()) << "ten more seconds, once more";
}

// A town picked from the list stands out from the others, the list brings it up to just below its top edge but not
// past its end, and the bar shows that town's coins.
TEST_F(RegionalPopupTest, APickedTownStandsOutComesUpTheListAndShowsItsOwnCoins) {
  // The two towns get different amounts, so the number in the bar tells whose coins it shows. The
  // expected texts "5" and "9" also rely on both balances being zero before.
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("NewYork", 5), "test");
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromGold("Prague", 9), "test");
  std::map<std::string, Ref<CityItem>> rows;
  for (const Ref<CityItem>& row : _popup->GetComponentsInChildren<CityItem>()) rows[row->CityName] = row;
  const auto look = [&rows](const std::string& city) {
    const Ref<CityItem>& row = rows[city];
    const Ref<Text> name = row->GetTransform().Find("Name")->GetComponent<Text>();
    const Ref<Image> card = row->GetTransform().Find("Card")->GetComponent<Image>();
    // A look counts as picked or plain only when scale, font size, colour and card all agree. A
    // row that was half changed, say enlarged to 1.15 with its name still at size 30, comes out as
    // "mixed".
    const bool picked = row->GetTransform().LocalScale().x == 1.15f && name->FontSize() == 32 &&
                        name->GetColor() == *Color::TryParseHex("#8e4b16") &&
                        card->GetSprite().ShortName() == "city_row_selected";
    const bool plain = row->GetTransform().LocalScale().x == 1.f && name->FontSize() == 30 &&
                       name->GetColor() == *Color::TryParseHex("#58698b") &&
                       card->GetSprite().ShortName() == "city_row";
    return picked ? "picked" : plain ? "plain" : "mixed";
  };
  const Ref<ScrollView> list = Get<ScrollView>("Cities/Scroll");
  // Read anew at each call, since the text changes with the town that is shown.
  const auto coins = [] { return Get<Text>("Coin/Value")->GetText(); };
  EXPECT_EQ(look("NewYork"), "picked");
  EXPECT_EQ(look("Prague"), "plain");
  EXPECT_EQ(coins(), "5");

  _popup->JumpOtherRegional("Prague");
  RunSeconds(1);
  EXPECT_EQ(look("NewYork"), "plain");
  EXPECT_EQ(look("Prague"), "picked");
  EXPECT_EQ(coins(), "9");
  // The list is short: every town after the first would come up past its end.
  const float room = list->Content().Size().y - list->Viewport().Size().y;
  // Prague's distance less the margin of 184 is how far the list would have to move to bring the
  // row up. The assert makes sure that this is more than the room there is: with a distance of 500
  // and a room of 300, the wish would be 316 and the list must stop at 300. Were the list to grow
  // longer, this would fail first and show that the case no longer applies.
  ASSERT_GT(std::abs(rows["Prague"]->GetTransform().LocalPosition().y) - 184, room);
  EXPECT_FLOAT_EQ(list->Content().AnchoredPosition().y, room) << "the list's end";

  // The first town lies within the margin of the top edge: the list goes back to its top.
  ASSERT_GT(std::abs(rows["NewYork"]->GetTransform().LocalPosition().y), 0);
  _popup->JumpOtherRegional("NewYork");
  RunSeconds(1);
  // The row does not lie at offset zero, as asserted above, so landing on exactly 0 shows that a
  // distance smaller than the margin is held at the top and does not move the list below it.
  EXPECT_EQ(list->Content().AnchoredPosition().y, 0);
  EXPECT_EQ(look("NewYork"), "picked");
  EXPECT_EQ(coins(), "5");
}

// The quotes keep their backslashes inside the raw string because the save data is itself a string
// within JSON. Plain quotes would end that JSON string too early. The same holds for the other
// profile texts below.
constexpr std::string_view QuietOffers = R"(<version><group name=\"quiet_offers\"/></version>)";

class RegionalShortcutsTest : public LobbyTest {
 protected:
  // Lists the children by name in their order, whether they are active or not. A shortcut that was
  // chosen and then switched itself off is therefore still listed, and its activity has to be
  // checked apart.
  static std::vector<std::string> Shown() {
    std::vector<std::string> names;
    const Ref<Transform> root = Get<Transform>("Cities/Shown");
    for (int i = 0; i < root->ChildCount(); ++i) names.push_back(root->GetChild(i)->GetObject().Name());
    return names;
  }
};

TEST_F(RegionalShortcutsTest, TheFirstOpeningTakesTheLobbyButtonsStateAndLaterOnesTheShortcutsOwn) {
  // Among the testers who meet no offer that opens by itself, so that the starter pack runs for nobody.
  OpenGameScene(CookSaveProfile(QuietOffers));
  RunSeconds(1);
  const Ref<LobbyUIController> hud = LobbyUIController::Instance();
  // The indices used below reach up to 3, so the size is settled before any button is touched.
  ASSERT_EQ(hud->Activitys.size(), 4u);
  for (const auto& button : hud->Activitys) ASSERT_TRUE(button) << "each has its button in the lobby's column";
  // A new player has none of them running: the column's buttons are shown as if three were.
  const auto showInLobby = [&hud] {
    // Three buttons are switched on although the popup takes two shortcuts at most, so the test
    // covers the limit as well as the choice.
    for (size_t i : {0u, 2u, 3u}) hud->Activitys[i]->SetActive(true);
  };
  showInLobby();
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  // Read straight after the opening, with no time run in between, because a second later the
  // shortcuts have gone by their own state, as the next check shows.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"LimitsPackButton", "MarathonButton"})) << "two at most, in order";

  RunSeconds(1);
  for (const auto& name : Shown()) EXPECT_FALSE(Get<Transform>("Shown/" + name)->IsActiveSelf()) << name << " ended";
  popup->Hide(true);
  RunSeconds(1);
  // The lobby's buttons are switched on once more, so an empty list can only mean that the second
  // opening no longer looked at them.
  showInLobby();
  UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  EXPECT_TRUE(Shown().empty()) << "now each shortcut says for itself";
}

/// The first region of the first town won, with its reward, and four levels of the second: the highest level open is
/// the fifteenth of the campaign.
constexpr const char* FifteenthLevelProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
    R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
    R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"1\" level=\"4\")"
    R"( unlocked_max_city=\"NewYork\" unlocked_max_region=\"1\" unlocked_max_level=\"4\")"
    R"( finish_city=\"NewYork\" finish_region=\"1\" finish_level=\"3\" finish_sublevel=\"2\">)"
    R"(<city name=\"NewYork\"><region index=\"0\")"
    R"( progress=\"0,100,3|1,100,3|2,100,3|3,100,3|4,100,3|5,100,3|6,100,3|7,100,3|8,100,3|9,100,3|\"/>)"
    R"(<region index=\"1\" progress=\"0,100,3|1,100,3|2,100,3|3,100,3|\"/>)"
    R"(</city><reward name=\"(NewYork,0)\" value=\"true\"/></progress></root>"})";

// Gives its tests a name of their own and no set-up. They need a player further on than the new
// one of RegionalPopupTest, so each opens the lobby from its profile.
class RegionalIdleHintTest : public LobbyTest {};

TEST_F(RegionalIdleHintTest, FromTheFifteenthLevelOnNoHintComes) {
  OpenGameScene(FifteenthLevelProfile);
  RunSeconds(3);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 1, 4));
  RunSeconds(1);
  // Indices count from zero across regions: the ten levels of the first region come before, and
  // level 4 of the second adds four, which gives 14, the fifteenth level. If the profile or the
  // region's size changed, the test would no longer stand at the limit.
  ASSERT_EQ(Controller_Progress::Instance()->UnlockedMaxLevelId().GlobalIndex(), 14);
  ASSERT_EQ(UIViewController::Instance()->GetStackCount(), 1);
  // Longer than the ten idle seconds after which a new player sees the hand, so its absence is a
  // decision and not a matter of time.
  RunSeconds(12);
  EXPECT_FALSE(Get("Navigator/Hand")->IsActiveInHierarchy());
}

// A tap on the town shown leaves the region the player is looking at; a region that is neither the highest reached nor
// the last played puts the upgrade tab's red dot out.
TEST_F(RegionalIdleHintTest, ATapOnTheTownShownKeepsTheRegionChosenAndAnOlderRegionHasNoUpgradeDot) {
  OpenGameScene(FifteenthLevelProfile);
  RunSeconds(3);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 1, 4));
  RunSeconds(1);
  Notification& dot = NotificaionController::Instance().Find("root/regional/upgrade");
  // The dot is switched on by hand, so finding it off after the tap proves that changing the
  // region put it out.
  dot.SetValue(true);
  // Tab1 is the region with index 0. In this profile both the highest region reached and the last
  // one played have index 1, so this one is neither.
  Get<Button>("RegionTabs/Tab1")->Click();
  RunSeconds(1);
  ASSERT_EQ(Get<SelectTeam>("RegionTabs")->SelectedIndex, 1);
  EXPECT_FALSE(dot.Value());

  for (const Ref<CityItem>& row : popup->GetComponentsInChildren<CityItem>()) {
    if (row->CityName == "NewYork") row->GetComponent<Button>()->Click();
  }
  RunSeconds(1);
  // The value 1 is still the player's own choice. Had the tap set the town up afresh at the
  // highest region, the second tab would be chosen.
  EXPECT_EQ(Get<SelectTeam>("RegionTabs")->SelectedIndex, 1);
}

// A locked region's card shows its own town's banner.
TEST_F(RegionalPopupTest, ALockedRegionsCardShowsItsTownsBanner) {
  const std::vector<std::string> towns = {"NewYork", "Prague", "Athens", "Casablanca", "London"};
  // The list must end with the last town that ships. A town added to the game makes this fail, as
  // a reminder to extend the list and so check its banner too.
  ASSERT_EQ(Controller_Defs::Instance()->LastShippedCityName(), towns.back());
  for (size_t i = 0; i < towns.size(); ++i) {
    SCOPED_TRACE(towns[i]);
    // The towns are visited through the popup itself, although the player has not opened them,
    // since only their lock cards matter here.
    _popup->JumpOtherRegional(towns[i]);
    RunSeconds(0.5f);
    ASSERT_TRUE(_popup->cityInfo());
    if (_popup->cityInfo()->Regions.size() < 2) continue;  // one region, never locked
    Get<Button>("RegionTabs/Tab2")->Click();
    RunSeconds(0.5f);
    ASSERT_TRUE(Get<Transform>("LockPanel")->IsActiveSelf());
    const Sprite banner = Get<Image>("LockPanel/Card/Banner")->GetSprite();
    EXPECT_TRUE(banner);
    // The number in the name is the town's place in the list counted from one: Prague has index 1
    // and so needs UI_region_2. The order of the list is therefore part of the test.
    EXPECT_EQ(banner.ShortName(), "UI_region_" + ToText(i + 1));
  }
}

// The return never opens on a town after the last one that ships: a player who stands at the placeholder past it
// sees the last.
TEST_F(RegionalIdleHintTest, TheReturnFromPastTheLastTownOpensOnTheLast) {
  OpenGameScene(CookSaveProfile(
      R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
      R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"Dummy\" region=\"0\" level=\"0\")"
      R"( finish_city=\"London\" finish_region=\"0\" finish_level=\"0\" finish_sublevel=\"2\"/>)"));
  RunSeconds(3);
  // Confirms that the placeholder was really loaded as the current town. Without this, a profile
  // that fell back to some other town could reach the same result by chance.
  ASSERT_EQ(Controller_Progress::Instance()->CurrentCityName(), "Dummy");
  // The empty argument names no town, so the popup has to work one out, and the final true asks
  // for a return, as in the other return tests.
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::any(), true);
  RunSeconds(1);
  EXPECT_EQ(popup->CityName(), "London");
}

// Starts from the profile with the first region won through, since a level that is done for good
// can only be found among levels already played.
class NoReplayTest : public LobbyTest {};

TEST_F(NoReplayTest, AFullyPlayedLevelThatCannotBePlayedAgainShowsOnlyItsPanelWhoseButtonLeadsToOneThatCan) {
  OpenGameScene(FifteenthLevelProfile);
  RunSeconds(3);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 0, 0));
  RunSeconds(1);
  // The empty id stands for "none found". The loop overwrites it with each match, so the last
  // fitting level is used, and the assert stops the test if there was none.
  LevelId done = LevelId::Empty();
  for (const auto& item : popup->Levels()->ThumbItems()) {
    // Items that are switched off are skipped, since the level they carry is not one the player
    // sees.
    if (item->IsActiveSelf() && RegionalController::NoReplayLevel(item->levelId)) done = item->levelId;
  }
  ASSERT_NE(done, LevelId::Empty()) << "the first region holds a level that is done for good";
  popup->Levels()->OnClick_ThumbItem(done);
  // Checked without running any time, so the panel has to replace the content within the tap
  // itself.
  EXPECT_TRUE(Get<Transform>("Detail/NoReplay")->IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Detail/Content")->IsActiveSelf());
  Get<Button>("Detail/NoReplay/Find")->Click();
  RunSeconds(1);
  const LevelId chosen = popup->Levels()->Selected();
  // Two separate demands: the button must move the choice to another level, and that level must be
  // one that can be played again. Either alone could hold while the button leads nowhere useful.
  EXPECT_NE(chosen, done);
  EXPECT_FALSE(RegionalController::NoReplayLevel(chosen)) << chosen.ToString();
  EXPECT_FALSE(Get<Transform>("Detail/NoReplay")->IsActiveSelf());
  EXPECT_TRUE(Get<Transform>("Detail/Content")->IsActiveSelf());
}

/// The first town's first three regions won through, the second's last level the one finished last.
std::string ThreeRegionsProfile() {
  // Levels count from zero, so with 21 levels won in the region of index 1 its last one is 20, the
  // value given as finish_level. The player already stands in the region of index 3, which keeps
  // the region played last apart from the highest one.
  return CookSaveProfile(
      Format(R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
             R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial>)"
             R"(<progress city=\"NewYork\" region=\"3\" level=\"0\" finish_city=\"NewYork\" finish_region=\"1\")"
             R"( finish_level=\"20\" finish_sublevel=\"2\"><city name=\"NewYork\">)"
             R"(<region index=\"0\" progress=\"{0}\"/><region index=\"1\" progress=\"{1}\"/>)"
             R"(<region index=\"2\" progress=\"{2}\"/></city></progress>)",
             WonLevels(10), WonLevels(21), WonLevels(40)));
}

// Needs several regions with different upgrades, so its test brings a profile of its own.
class UpgradeDotsRegionTest : public LobbyTest {};

// The dots are those of the region played last. Working them out borrows the upgrades' region: the store on screen
// gets its own back, and with the popup closed the region played last stays.
TEST_F(UpgradeDotsRegionTest, TheDotsAreTheLastPlayedRegionsAndTheStoreOnScreenKeepsItsOwnRegion) {
  OpenGameScene(ThreeRegionsProfile());
  RunSeconds(3);
  const Controller_Progress& progress = *Controller_Progress::Instance();
  const RegionId last("NewYork", 1);
  const RegionId shown("NewYork", 2);
  ASSERT_EQ(progress.LastFinishRegionId(), last);
  // If the highest region were also the one played last, the test could not tell which of the two
  // the dots follow.
  ASSERT_NE(progress.MaxRegionId(), last);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  RunSeconds(1);
  Get<Button>("MainTabs/Upgrades")->Click();
  RunSeconds(1);
  // Tabs count from one and regions from zero, so Tab3 shows the region with index 2, the one
  // named shown above. The upgrades page is opened first, so that the store is on screen when the
  // region changes.
  Get<Button>("RegionTabs/Tab3")->Click();
  RunSeconds(1);
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  ASSERT_EQ(upgrades.CurUpgradesRegionId(), shown);

  // Works out the expected dots from the region's data: the upgrades whose kit is not locked,
  // without "Cakes". The names stay in the order of the Upgrades container, and the comparison
  // with the dots depends on that order.
  const auto namesOf = [&upgrades](const RegionId& region) {
    std::vector<std::string> names;
    for (const auto& [name, upgrade] : Controller_City::Instance()->GetRegion(region)->Upgrades) {
      if (name != "Cakes" && !upgrades.IsKitLocked(region, upgrade.kit)) names.push_back(name);
    }
    return names;
  };
  // Two regions with the same open upgrades would make the next comparison pass for either, so
  // their lists must differ.
  ASSERT_NE(namesOf(last), namesOf(shown));
  EventManager::Fire(Upgrade_Change{"Oven"});
  // The dots are given a few frames after the event to be worked out again. Reading them in the
  // same frame could still find the earlier ones.
  RunFrames(3);
  EXPECT_EQ(RegionalUpgradeRedDot::Dots().Keys(), namesOf(last));
  EXPECT_EQ(upgrades.CurUpgradesRegionId(), shown) << "the store on screen keeps its region";

  // With the popup gone there is no store whose region must be given back, so after the same event
  // the upgrades stay on the region played last.
  popup->HideForce();
  RunSeconds(1);
  EventManager::Fire(Upgrade_Change{"Oven"});
  RunFrames(3);
  EXPECT_EQ(upgrades.CurUpgradesRegionId(), last);
}

/// The first eight levels won, the eighth giving the first boosters; their lesson is still to come.
constexpr const char* BoostersGivenProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\"><tutorial>)"
    R"(<tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
    R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial><progress city=\"NewYork\" region=\"0\" level=\"8\")"
    R"( unlocked_max_city=\"NewYork\" unlocked_max_region=\"0\" unlocked_max_level=\"8\")"
    R"( finish_city=\"NewYork\" finish_region=\"0\" finish_level=\"7\" finish_sublevel=\"2\">)"
    R"(<city name=\"NewYork\"><region index=\"0\")"
    R"( progress=\"0,100,3|1,100,3|2,100,3|3,100,3|4,100,3|5,100,3|6,100,3|7,100,3|\"/>)"
    R"(</city></progress></root>"})";

// Its tests begin just after the win that gave boosters, with no lesson on them taken yet.
class BoosterLessonPopupTest : public LobbyTest {};

TEST_F(BoosterLessonPopupTest, ALevelThatGaveBoostersOpensThePlayersCityAtItsActiveLevelOnTheirPage) {
  OpenGameScene(BoostersGivenProfile);
  RunSeconds(3);
  ASSERT_FALSE(UIViewController::CheckView<RegionalPopup>(ViewDB::Regional));
  // More than a check: nothing else in this test opens the popup, so asking for the lesson is part
  // of the set-up and has to stay ahead of the wait.
  ASSERT_TRUE(TutorialHelper::IsTutorial());
  RunSeconds(1);
  const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->CityName(), Controller_Progress::Instance()->CurrentCityName());
  // The profile has levels 0 to 7 won, so the next one to play, which must be selected, is 8.
  EXPECT_EQ(popup->Levels()->Selected(), LevelId("NewYork", 0, 8));
  EXPECT_TRUE(Get("BoosterLesson/Pages/NotOvercook")->IsActiveInHierarchy());
  EXPECT_FALSE(Controller_Tutorial::Instance()->IsTutorialActive()) << "no other lesson came with the popup";
  // Runs past the ten idle seconds that bring the hand on the plain popup, with the booster's page
  // still open.
  RunSeconds(11);
  EXPECT_FALSE(Get("Navigator/Hand")->IsActiveInHierarchy()) << "no idle hint points past the booster's page";
  Get<Button>("BoosterLesson/Ok")->Click();
  RunSeconds(1);
  EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName(), "BoosterProtect");
}

// Each level that gives boosters opens the page of its own booster, whose button begins that booster's lesson.
TEST_F(BoosterLessonPopupTest, EachGivingLevelsPageBeginsTheLessonOfItsOwnBooster) {
  OpenGameScene(BoostersGivenProfile);
  RunSeconds(3);
  // Region and level count from zero. The first row repeats the level that the profile already
  // holds as its last win, and the others jump ahead without the levels between being played.
  const struct {
    int Region, Level;
    const char* Lesson;
  } rows[] = {{0, 7, "BoosterProtect"},  {2, 3, "BoosterSellDouble"}, {2, 10, "BoosterFreeze"},
              {2, 15, "BoosterQuickly"}, {2, 33, "BoosterWaiter"},    {2, 37, "BoosterSugar"}};
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  for (const auto& row : rows) {
    Controller_Progress::Instance()->ApplyFinishLevel({"NewYork", row.Region, row.Level}, {}, true, false, 0, 0, false);
    ASSERT_TRUE(TutorialHelper::IsTutorial()) << row.Lesson;
    RunSeconds(1);
    Get<Button>("BoosterLesson/Ok")->Click();
    RunSeconds(1);
    EXPECT_EQ(tutorials.CurTutorialName(), row.Lesson);
    // A lesson left running would still be the current one in the next round. The popup is closed
    // for the same reason, so that each row starts from a lobby with nothing open.
    if (tutorials.IsTutorialActive()) tutorials.FinishTutorial(tutorials.CurTutorialName());
    UIViewController::GetView<RegionalPopup>(ViewDB::Regional, false)->HideForce();
    RunSeconds(1);
  }
  TakeErrors();
}

TEST_F(BoosterLessonPopupTest, TheWaiterAndFreezeLessonsPutTheBoosterRowInItsLessonPlaceUntilTheListIsBuiltAgain) {
  using Type = TutorialBoosterPopup::BoosterType;
  OpenGameScene(BoostersGivenProfile);
  RunSeconds(3);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("NewYork"));
  popup->Jump(LevelId("NewYork", 0, 8));
  RunSeconds(1);
  const Ref<Transform> row = Get<Transform>("Detail/Content/Boosters/Row");
  const float lessonX = row->AnchoredPosition().x;  // our card has no room to move it
  // A row that stood elsewhere shows that the lesson moves it.
  const float ownX = lessonX + 40;
  for (const auto& [type, moves] : {std::pair{Type::BoosterProtect, false}, std::pair{Type::BoosterSellDouble, false},
                                    std::pair{Type::BoosterQuickly, false}, std::pair{Type::BoosterSugar, false},
                                    std::pair{Type::BoosterFreeze, true}, std::pair{Type::BoosterWaiter, true}}) {
    // The row is moved 40 aside before the list is built, so that its own place and the lesson's
    // differ. It has to be done again in every round, since the lesson may have put the row
    // elsewhere.
    row->SetAnchoredPosition({ownX, row->AnchoredPosition().y});
    popup->Jump(LevelId("NewYork", 0, 8));
    popup->TutorialBoosterUse(static_cast<int>(type));
    EXPECT_TRUE(Get("BoosterLesson")->IsActiveInHierarchy());
    // Only Freeze and Waiter are expected at the lesson's place. For the other four the row must
    // stay where it was, which shows that the lesson does not move it for all boosters.
    EXPECT_EQ(row->AnchoredPosition().x, moves ? lessonX : ownX) << static_cast<int>(type);
    // Going to another level builds the list again, and that must undo the lesson's move. For the
    // boosters that move nothing, this confirms that the row still stands at its own place.
    popup->Jump(LevelId("NewYork", 0, 7));
    EXPECT_EQ(row->AnchoredPosition().x, ownX) << "back with the next list, " << static_cast<int>(type);
    // Closes the page before the next round, so that its being open there is the work of that
    // round's call.
    Get<Button>("BoosterLesson/Ok")->Click();
    RunSeconds(1);
  }
}

/// The first town's third region played through, which opens the food truck's runs. The last town level played is
/// the fourteenth of the fourth region unless another is named.
std::string TruckProfile(int finishRegion = 3, int finishLevel = 13) {
  // The fields are numbered, which lets the finish values {4} and {5} stand in the text before the
  // regions {0} to {3}. With 14 levels won in the region of index 3 the last is 13, the default
  // finish level, and the player stands at 14.
  return CookSaveProfile(Format(
      R"(<version><group name=\"quiet_offers\"/></version>)"
      R"(<tutorial><tutorial name=\"Story\" value=\"true\"/><tutorial name=\"FixTask\" value=\"true\"/>)"
      R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/><tutorial name=\"KitchenDonuts\" value=\"true\"/></tutorial>)"
      R"(<progress city=\"NewYork\" region=\"3\" level=\"14\" finish_city=\"NewYork\" finish_region=\"{4}\")"
      R"( finish_level=\"{5}\" finish_sublevel=\"2\" lastOpenedRoadLocker=\"6\"><city name=\"NewYork\">)"
      R"(<region index=\"0\" progress=\"{0}\"/><region index=\"1\" progress=\"{1}\"/>)"
      R"(<region index=\"2\" progress=\"{2}\"/><region index=\"3\" progress=\"{3}\"/></city>)"
      R"(<reward name=\"(NewYork,0)\" value=\"true\"/><reward name=\"(NewYork,1)\" value=\"true\"/>)"
      R"(<reward name=\"(NewYork,2)\" value=\"true\"/></progress>)",
      WonLevels(10), WonLevels(21), WonLevels(40), WonLevels(14), finishRegion, finishLevel));
}

// Derives from the shortcuts' fixture for its Shown helper, which tells whether the towns' part of
// the popup was set up.
class TruckReturnTest : public RegionalShortcutsTest {
 protected:
  /// Opens the lobby on a running food truck.
  Controller_Extra_Map& StartTruckRun(const std::string& profile = TruckProfile()) {
    OpenGameScene(profile);
    // The run's schedule starts once the newest configs are in and the lobby's map is open.
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    // Gives the configs at most 600 frames and then goes on even if they are still pending, so a
    // stalled load cannot hang the test.
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Map& truck = *Controller_Extra_Map::Instance();
    // The new configs are taken up before the map is announced as open, so that the schedule finds
    // them when the event arrives.
    truck.TryRefreshConfig();
    EventManager::Fire(Map_Open{});
    // Waits up to ten seconds for the run but returns in either case. Each test therefore asserts
    // IsEventActive itself before it relies on the truck.
    for (int i = 0; i < 10 && !truck.IsEventActive(); ++i) RunSeconds(1);
    return truck;
  }

  /// What a mark of the truck's chain in the region popup shows: "ahead", "done" or "now N".
  static std::string ChainMark(int level) {
    const std::string path = "Regional/Panel/Body/ExtraMap/Head/Chain/Level" + ToText(level) + "/";
    std::string look;
    if (Get<Transform>(path + "Ahead")->IsActiveSelf()) look += "ahead";
    if (Get<Transform>(path + "Done")->IsActiveSelf()) look += "done";
    if (Get<Transform>(path + "Now")->IsActiveSelf()) look += "now " + Get<Text>(path + "Now/Number")->GetText();
    // The button sits on the mark itself, so the closing slash is cut off: "Level3/" becomes
    // "Level3". A current mark that answers taps reads "now 3 tappable", and one that showed two
    // states at once would read "aheaddone" and match nothing.
    if (Get<Button>(path.substr(0, path.size() - 1))->Interactable()) look += " tappable";
    return look;
  }
};

TEST_F(TruckReturnTest, TheReturnToARunningTruckSetsUpItsSectionAloneAndATownSetsUpItsOwnLater) {
  Controller_Extra_Map& truck = StartTruckRun();
  ASSERT_TRUE(truck.IsEventActive());
  // The event column's button stands in for the truck's own lobby button, and gives its time the same way.
  const EventEntry* button = EventColumnEntry::Find("ExtraMap");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->IsLive());
  // Thirty hours are one day and six hours, a value that shows both units.
  EXPECT_EQ(button->TimerText(TimeSpan::FromHours(30)), "1d 6h");
  const Ref<LobbyUIController> hud = LobbyUIController::Instance();
  ASSERT_EQ(hud->Activitys.size(), 4u);
  // One lobby button is switched on, so the towns' set-up would have something to list if it ran.
  // The empty list below then proves that it did not, and the same button turns up once the town
  // is opened.
  hud->Activitys[0]->SetActive(true);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string(), true);
  EXPECT_TRUE(Get<Transform>("Regional/Panel/Body/ExtraMap")->IsActiveSelf());
  EXPECT_FALSE(Get<Transform>("Regional/Panel/Body/Main")->IsActiveSelf());
  EXPECT_TRUE(Shown().empty()) << "the towns' set-up, which chooses the shortcuts, did not run";
  for (const BoosterName booster : Controller_Boosters::EndlessWhiteList) {
    EXPECT_FALSE(TutorialUITarget::Find(RegionalLevel::GetTutorialSelectKey(booster)))
        << "no booster lesson points into the truck's section";
  }
  // Goes from the truck to a town within the same popup, which makes the town's set-up run for the
  // first time here.
  popup->JumpOtherRegional("NewYork");
  RunSeconds(1);
  EXPECT_TRUE(Get<Transform>("Regional/Panel/Body/Main")->IsActiveSelf());
  EXPECT_TRUE(TutorialUITarget::Find(TutorialTargetType::select_quickly)) << "the town's booster row is the lessons'";
  EXPECT_FALSE(truck.IsMapActive()) << "the town's levels are the ones played now";
  EXPECT_EQ(Shown(), std::vector<std::string>{"LimitsPackButton"}) << "its first set-up follows the lobby's buttons";
}

// The return puts the truck's row, at the top of the towns' list, in view; while the upgrade lesson waits, it opens
// on the town instead, at its level to play, and begins the lesson.
TEST_F(TruckReturnTest, TheReturnShowsTheTrucksRowAtTheTopUnlessTheUpgradeLessonWaits) {
  const std::string lessonDue =
      Strings::Replace(TruckProfile(), R"(<tutorial name=\"ShopUpgrade\" value=\"true\"/>)", "");
  // Makes sure that the text was really found and removed. A changed profile would otherwise leave
  // the lesson done in both rounds without any sign of it.
  ASSERT_NE(lessonDue, TruckProfile());
  for (const bool due : {false, true}) {
    SCOPED_TRACE(due ? "the lesson waits" : "no lesson");
    Controller_Extra_Map& truck = StartTruckRun(due ? lessonDue : TruckProfile());
    ASSERT_TRUE(truck.IsEventActive());
    if (!due) {  // left scrolled to the last town; an opening on a town would begin the waiting lesson itself
      UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::string("London"));
      RunSeconds(1);
      // The list must be away from its top before the return, or finding it at 0 afterwards would
      // prove nothing.
      ASSERT_GT(Get<ScrollView>("Cities/Scroll")->Content().AnchoredPosition().y, 0);
      UIViewController::HideView(ViewDB::Regional);
      RunSeconds(1);
    }
    // Neither round may start with a lesson running, so that one found later was begun by the
    // return.
    ASSERT_FALSE(Controller_Tutorial::Instance()->IsTutorialActive());

    const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::any(), true);
    RunSeconds(1);
    EXPECT_EQ(Get<Transform>("Regional/Panel/Body/ExtraMap")->IsActiveSelf(), !due);
    EXPECT_EQ(Get<Transform>("Regional/Panel/Body/Main")->IsActiveSelf(), due);
    EXPECT_EQ(Controller_Tutorial::Instance()->CurTutorialName() == "ShopUpgrade", due);
    if (due) {
      EXPECT_EQ(popup->CityName(), "NewYork");
      const LevelInfo* active =
          RegionalController::FindActiveLevel(*Controller_City::Instance()->GetCityByName("NewYork"));
      // FindActiveLevel gives a pointer, so it is checked before its id is read.
      ASSERT_TRUE(active);
      EXPECT_EQ(popup->Levels()->Selected(), active->Id);
    } else {
      EXPECT_EQ(Get<ScrollView>("Cities/Scroll")->Content().AnchoredPosition().y, 0) << "the truck's row is in view";
    }
    UIViewController::HideView(ViewDB::Regional);
    RunSeconds(1);
  }
}

TEST_F(TruckReturnTest, OnlyTheChainsCurrentLevelAnswersAndItsPrizeShowsFromTheFifthLevelOn) {
  Controller_Extra_Map& truck = StartTruckRun();
  ASSERT_TRUE(truck.IsEventActive());
  const RegionId region = truck.CurLevelId().RegionId();
  const std::string rewards = "Regional/Panel/Body/ExtraMap/Order/Content/Rewards/";
  const std::string cheer = "ExtraMapStart/Panel/Body/Road/Cheer";
  // Passes its arguments on to ShowView and lets a second go by, so that the popup is set up
  // before anything in it is read.
  const auto open = [](std::string_view name, auto... args) {
    UIViewController::ShowView(name, args...);
    RunSeconds(1);
  };

  // Level indices start at zero while the marks start at one, so index 2 is the third mark: two
  // are done before it and two lie ahead.
  truck.SetCurLevelId(LevelId(region, 2, LevelType::ExtraMap));
  open(ViewDB::Regional, std::any(), true);
  EXPECT_EQ((std::vector<std::string>{ChainMark(1), ChainMark(2), ChainMark(3), ChainMark(4), ChainMark(5)}),
            (std::vector<std::string>{"done", "done", "now 3 tappable", "ahead", "ahead"}));
  EXPECT_TRUE(Get<Transform>(rewards + "Promise")->IsActiveSelf()) << "the third level tells of the prize";
  EXPECT_FALSE(Get<Transform>(rewards + "Row")->IsActiveSelf());
  UIViewController::HideView(ViewDB::Regional);
  open(ViewDB::ExtraMapStart);
  EXPECT_FALSE(Get<Transform>(cheer)->IsActiveSelf()) << "the last level is not reached yet";
  UIViewController::HideView(ViewDB::ExtraMapStart);

  // Index 3 is the last level that still only promises the prize, and index 4 below is the first
  // to show it, so the two together pin down where the change happens.
  truck.SetCurLevelId(LevelId(region, 3, LevelType::ExtraMap));
  open(ViewDB::Regional, std::any(), true);
  EXPECT_TRUE(Get<Transform>(rewards + "Promise")->IsActiveSelf()) << "the fourth level still tells of it";
  UIViewController::HideView(ViewDB::Regional);

  truck.SetCurLevelId(LevelId(region, 4, LevelType::ExtraMap));
  open(ViewDB::Regional, std::any(), true);
  EXPECT_EQ(ChainMark(5), "now 5 tappable");
  EXPECT_FALSE(Get<Transform>(rewards + "Promise")->IsActiveSelf()) << "the fifth level shows the prize itself";
  EXPECT_TRUE(Get<Transform>(rewards + "Row")->IsActiveSelf());
  const Ref<Transform> row = Get<Transform>(rewards + "Row");
  // The row could be switched on and yet hold nothing, so its active children are counted as well.
  int shown = 0;
  for (int i = 0; i < row->ChildCount(); ++i) shown += row->GetChild(i)->IsActiveSelf() ? 1 : 0;
  EXPECT_GT(shown, 0);
  UIViewController::HideView(ViewDB::Regional);
  open(ViewDB::ExtraMapStart);
  EXPECT_TRUE(Get<Transform>(cheer)->IsActiveSelf());
  UIViewController::HideView(ViewDB::ExtraMapStart);

  // Play leaves the region popup at once, before the kitchen loads.
  open(ViewDB::Regional, std::any(), true);
  Get<Button>("Regional/Panel/Body/ExtraMap/Order/Play")->Click();
  // No time is run after the tap, so a popup that closed only once loading had begun would fail
  // here.
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional));
}

// The start popup draws the chain where the run stands, gives the time left only while it is known, and goes with its
// run, as the event column's button does.
TEST_F(TruckReturnTest, TheStartPopupShowsTheChainAndTheTimeLeftAndGoesWithItsRun) {
  Controller_Extra_Map& truck = StartTruckRun();
  ASSERT_TRUE(truck.IsEventActive());
  // The level is set before the popup is shown, so that the chain is drawn from it at the opening.
  truck.SetCurLevelId(LevelId(truck.CurLevelId().RegionId(), 2, LevelType::ExtraMap));
  const auto popup = UIViewController::ShowView<BasePopup>(ViewDB::ExtraMapStart);
  RunSeconds(1);
  const std::string body = "ExtraMapStart/Panel/Body/";
  std::vector<std::string> marks;
  for (int i = 1; i <= 5; ++i) {
    const std::string mark = body + "Road/Marks/Mark" + ToText(i) + "/";
    std::string look;
    for (const char* part : {"Done", "Now"}) {
      // These marks are shown by their opacity, not by being switched on or off. A level still
      // ahead has neither part visible and gives an empty text.
      if (Get<CanvasGroup>(mark + part)->Alpha() > 0) look += part;
    }
    marks.push_back(look);
  }
  EXPECT_EQ(marks, (std::vector<std::string>{"Done", "Done", "Now", "", ""}));

  const Ref<Text> timer = Get<Text>(body + "Clock/Label");
  EXPECT_EQ(timer->GetText(), truck.EventTimer().PrettyShortWithDays());
  EXPECT_FALSE(timer->GetText().empty());
  // The second value says whether the time is known. The label is emptied first, so that the event
  // for the other map, which does carry a known time, would show up if it were wrongly taken.
  EventManager::Fire(ExtraMap_TimerChange{LevelType::ExtraMap, false, TimeDelta::FromSec(3600)});
  EXPECT_EQ(timer->GetText(), "") << "a time not known is not shown";
  EventManager::Fire(ExtraMap_TimerChange{LevelType::FoodCourt, true, TimeDelta::FromSec(3600)});
  EXPECT_EQ(timer->GetText(), "") << "another map's time is not the truck's";
  EventManager::Fire(ExtraMap_TimerChange{LevelType::ExtraMap, true, TimeDelta::FromSec(30 * 3600)});
  EXPECT_EQ(timer->GetText(), "1d 6h");

  // A change of another map's run must leave this popup open. Only then does the truck's own end
  // close it, so the popup tells the two apart.
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::FoodCourt});
  RunSeconds(1);
  EXPECT_TRUE(popup->IsShown());
  const EventEntry* button = EventColumnEntry::Find("ExtraMap");
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->IsLive());
  truck.EndEvent();
  RunSeconds(1);
  EXPECT_FALSE(popup->IsShown()) << "the run has left";
  EXPECT_FALSE(button->IsLive());
}

// A booster tap in the section offers one the player lacks, and takes one they have along or leaves it.
TEST_F(TruckReturnTest, TheSectionsBoosterTapsOfferOrChoose) {
  ASSERT_TRUE(StartTruckRun().IsEventActive());
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::any(), true);
  RunSeconds(1);
  // Counts in the choice itself, so the test follows the data the level will use and compares it
  // with the mark on the slot.
  const auto chosen = [&] { return std::ranges::count(popup->Regional()->boosters, BoosterName::EcoFood); };
  Ref<PropItem> slot;
  for (const auto& child : Get<Transform>("Regional/Panel/Body/ExtraMap/Order/Content/Boosters/Row")->Children()) {
    const Ref<PropItem> item = child->GetComponent<PropItem>();
    // A child without a PropItem gives an empty reference, so that is tested before the item is
    // asked anything.
    if (item && item->IsActiveSelf() && item->Label() == "EcoFood") slot = item;
  }
  ASSERT_TRUE(slot);
  // Having none is what makes the first tap an offer. Once two are added below, the same tap on
  // the same slot chooses and then leaves the booster.
  ASSERT_FALSE(Controller_Boosters::Instance()->HasBooster(BoosterName::EcoFood));
  slot->GetComponent<Button>()->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::BoosterInfo));
  EXPECT_EQ(chosen(), 0);
  UIViewController::HideView(ViewDB::BoosterInfo);

  Controller_Boosters::Instance()->AddBooster(BoosterName::EcoFood, 2);
  slot->GetComponent<Button>()->Click();
  EXPECT_EQ(chosen(), 1);
  EXPECT_TRUE(slot->IsSelected());
  slot->GetComponent<Button>()->Click();
  EXPECT_EQ(chosen(), 0);
  EXPECT_FALSE(slot->IsSelected());
}

// Play without a life offers lives and leaves the player in the section.
TEST_F(TruckReturnTest, WithoutLivesPlayOffersThemAndTheSectionStays) {
  ASSERT_TRUE(StartTruckRun().IsEventActive());
  for (int i = 0; i < Controller_Lives::MaxLives(); ++i) Controller_Lives::Instance()->DropLive();
  // Confirms that the drops were enough, since with a life left Play would go on to the kitchen.
  ASSERT_LT(Controller_Lives::Instance()->Lives(), 1);
  const auto popup = UIViewController::ShowView<RegionalPopup>(ViewDB::Regional, std::any(), true);
  RunSeconds(1);
  Get<Button>("Regional/Panel/Body/ExtraMap/Order/Play")->Click();
  RunSeconds(1);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::LivesLack));
  EXPECT_TRUE(popup->IsShown());
  EXPECT_FALSE(Controller_Loading::Instance()->IsActive());
}

// Confirming the end of a won run closes it and shows its prize, taken before the run forgot it; a lost run's end
// closes it and shows nothing, since nothing is granted.
TEST_F(TruckReturnTest, ConfirmingTheEndShowsAWonRunsPrizeAndNoneForALostOne) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "lost");
    Controller_Extra_Map& truck = StartTruckRun();
    ASSERT_TRUE(truck.IsEventActive());
    truck.ApplyEventAppear();
    // Read while the run is still on, because closing it forgets the prize. Both rounds read it,
    // but it is only granted in the won one.
    const RewardInfo prize = MapHandler::GetNextReward(LevelType::ExtraMap);
    size_t rows = 0;
    for (const IRewardComponent& component :
         prize.GetIRewardComponents(MapHandler::GetNextImmortality(LevelType::ExtraMap)))
      rows += component.rewardsType().size();
    ASSERT_GT(rows, 0u);
    if (won) {
      truck.ForceWinEvent();
    } else {
      truck.EndEvent();
    }
    ASSERT_TRUE(truck.NeedToEndLastEvent());
    // The balance is taken after the run has ended but before it is confirmed, so the difference
    // is what the OK button granted: the prize when won, and nothing when lost.
    const int spoons = Controller_Balance::Instance()->GetReal();
    // The end popup may already have come up by itself, and showing it again is avoided in that
    // case.
    if (!UIViewController::CheckView(ViewDB::ExtraMapEnd)) UIViewController::ShowView(ViewDB::ExtraMapEnd);
    RunSeconds(1);
    EXPECT_EQ(Get<Transform>("ExtraMapEnd/Panel/Body/Won")->IsActiveSelf(), won);
    EXPECT_EQ(Get<Transform>("ExtraMapEnd/Panel/Body/Lost")->IsActiveSelf(), !won);
    Get<Button>("ExtraMapEnd/Panel/Body/OK")->Click();
    RunSeconds(2);
    EXPECT_FALSE(truck.NeedToEndLastEvent());
    EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons + (won ? prize.Price.Real : 0));
    const auto reward = UIViewController::CheckView<BasePopup>(ViewDB::CookReward);
    // Both a popup that is missing and one that is no longer shown count as none, which is the
    // result a lost run needs.
    ASSERT_EQ(reward && reward->IsShown(), won);
    if (!won) continue;
    const Ref<Transform> content = Get<Transform>("CookReward/Panel/Body/Well/Scroll/Content");
    size_t shown = 0;
    for (int i = 0; i < content->ChildCount(); ++i) shown += content->GetChild(i)->IsActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, rows);
    UIViewController::HideView(ViewDB::CookReward);
  }
}

// Back from a truck level the lobby offers the truck again, then an advert; a lesson due after the last town level
// takes the return instead, and neither comes.
TEST_F(TruckReturnTest, ALessonDueOnTheReturnFromATruckLevelHoldsBackTheTrucksPopupAndTheAdvert) {
  // The placement for an advert at the end of a level is put in place before either round opens
  // the lobby, since without it the round with nothing due could not show one.
  AddFile("Configs/Configs/PlayerSegmentsConfig.xml", R"xml(<root><segments><segment name="everybody">
      <attributes cfg_ver="1"><boost_balance_separate/></attributes>
      <ad_units><placement name="Interstitial_end_of_level" limit="-1"/></ad_units></segment></segments></root>)xml");
  // The fourth town level's win leaves a first-time hint due; the fourteenth of the fourth region leaves nothing.
  for (const auto& [finishRegion, finishLevel, lessonDue] : {std::tuple{3, 13, false}, std::tuple{0, 3, true}}) {
    SCOPED_TRACE(lessonDue ? "a lesson due" : "nothing due");
    Controller_Extra_Map& truck = StartTruckRun(TruckProfile(finishRegion, finishLevel));
    ASSERT_TRUE(truck.IsEventActive());
    // Done in each round after the lobby has opened: the fake manager goes in first, then the
    // adverts are initialised and their config is read again.
    AdsController::InstallManager(std::make_unique<FakeAdsManager>());
    AdsController::CheckInit();
    Controller_Advertisement::Instance()->TryRefreshConfig();
    // The count so far is kept, so that each round checks only what its own return adds: one
    // advert when no lesson is due, and none otherwise.
    const int adverts = User().AppEventData->GetInterstitialAdsCount();
    // The flag must still be set at the start, because losing it is the sign that the lesson was
    // taken. After the return it is therefore false when the lesson was due and true when it was
    // not.
    ASSERT_TRUE(User().GameLockSetting->FirstUnlockSevenReward);

    UIViewController::ShowView(ViewDB::Regional, std::any(), true);
    RunSeconds(1);
    Get<Button>("Regional/Panel/Body/ExtraMap/Order/Play")->Click();
    // Plays the whole trip: waits for the truck's kitchen, cooks the level through, leaves the
    // result and waits for the lobby again. The last pause gives the return time to show whatever
    // it has to show.
    RunScript("wait-for Kitchen_NewYork_2 40\ncook\nwait 5\ntap Great\nwait-for GameScene 30\nwait 5");

    EXPECT_NE(User().GameLockSetting->FirstUnlockSevenReward, lessonDue) << "the lesson was asked for and taken";
    const auto popup = UIViewController::CheckView<RegionalPopup>(ViewDB::Regional);
    EXPECT_EQ(popup && Get<Transform>("Regional/Panel/Body/ExtraMap")->IsActiveSelf(), !lessonDue);
    EXPECT_EQ(User().AppEventData->GetInterstitialAdsCount(), adverts + (lessonDue ? 0 : 1));
  }
}

// The day's first launch tells of the truck in its start-up pass; a later launch of a day on which the player has not
// met the run yet leaves it to the window queue, once the pass is over, and it is told once.
TEST_F(TruckReturnTest, ALaterLaunchOfTheDayLeavesTheTrucksStartPopupToTheQueueWhichTellsOfTheRunOnce) {
  std::string profile = TruckProfile();
  // Inserted right after the opening brace of the JSON, which is why the added text ends with a
  // comma. The last login it carries is there to make this a later launch of the day, which the
  // assert on the first daily login confirms.
  profile.insert(1, R"("Quest":{"Completed":[1010,1020,1030,1040,1050,1060,1070,1080,1090,1100,2250]},)"
                    R"("DialogueData":{"CompletedOneTime":[20211220]},"LastLoginTime":"2027-01-04T08:00:00",)");
  int inPass = 0;
  int byQueue = 0;
  // Subscribed before the lobby opens, so that popups pushed during the start-up pass are counted
  // as well. Each showing of the truck's popup is put down to the pass or to the queue by whether
  // the pass is running at that moment.
  Disposable watch = MessageBroker::Receive<UIViewPush>().Subscribe([&](const UIViewPush& push) {
    if (push.UIView && push.UIView->ViewName() == ViewDB::ExtraMapStart)
      ++(Helper_Window::IsStartUpPassRunning() ? inPass : byQueue);
  });
  Controller_Extra_Map& truck = StartTruckRun(profile);
  ASSERT_TRUE(truck.IsEventActive());
  ASSERT_FALSE(FirstViewController::IsFirstDailyLogin());
  for (int i = 0; i < 20; ++i) {
    RunSeconds(1);
    // Closes whatever lies on top once a second, so that the next window can come. Twenty rounds
    // also leave time for the truck's popup to appear again if it wrongly did. The stack may be
    // empty, so the view is checked first.
    if (const Ref<UIView> top = UIViewController::Instance()->GetLastOrDefault()) top->Hide();
  }
  // Ends the subscription before the counters it refers to go out of scope, and fixes their values
  // for the checks.
  watch.Dispose();
  EXPECT_EQ(inPass, 0);
  EXPECT_EQ(byQueue, 1);
  EXPECT_TRUE(truck.IsNoticeShown()) << "seen, and so not told again";
  // Nothing is left to announce after the one showing, so the queue has no ground to bring the
  // popup back.
  EXPECT_FALSE(MapHandler::CanShowAnyCustomNotice());
}

}  // namespace
