#include <string>
#include <vector>

#include "cooking/state/core/controller_time.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/window_collect.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/resources.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "events/app_events.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/clan_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/marathon_events.h"
#include "events/purchase_events.h"
#include "events/task_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

bool marathonOn, happyChefOn, battlePassOn, dailyTaskOn, offerOn, dinerOn, foodCourtOn, clansTournamentOn;
bool extraMapOn, extraContentOn, largeFtOn, superBundleOn, vanityBundleOn, chefCardOn;

class IconBarTest : public CookingTest {
 protected:
  void SetUp() override {
    marathonOn = happyChefOn = battlePassOn = dailyTaskOn = offerOn = dinerOn = foodCourtOn = clansTournamentOn = false;
    extraMapOn = extraContentOn = largeFtOn = superBundleOn = vanityBundleOn = chefCardOn = false;
    // The bar leaves 590 to the top bar and the buttons, so its area is 900 high: room for five icons of 166.
    AddFile("test/icons/marathon.xml", Icon("Marathon"));
    AddFile("test/icons/happy_chef.xml", Icon("HappyChef"));
    AddFile("test/icons/battle_pass.xml", Icon("BattlePass"));
    AddFile("test/icons/daily_task.xml", Icon("DailyTask"));
    AddFile("test/icons/offer.xml", Icon("Offer"));
    AddFile("test/icons/diner.xml", Icon("Diner"));
    AddFile("test/icons/food_court.xml", Icon("FoodCourt"));
    AddFile("test/icons/clans_tournament.xml", Icon("ClansTournament"));
    AddFile("test/icons/extra_map.xml", Icon("ExtraMap"));
    AddFile("test/icons/extra_content.xml", Icon("ExtraContent"));
    AddFile("test/icons/large_ft.xml", Icon("LargeFT"));
    AddFile("test/icons/super_bundle.xml", Icon("SuperBundle"));
    AddFile("test/icons/vanity_bundle.xml", Icon("VanityBundle"));
    AddFile("test/icons/chef_card.xml", Icon("ChefCard"));
    StartCooking();
    _holder = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)");
    _bar = _holder->GetComponentInChildren<Scroll_City_Map_UI>();
    RunFrames(5);
  }
  static std::string Icon(const std::string& type) {
    return "<Object size=\"160 166\"><Holder_City_Map_UI_Icon Type=\"" + type +
           "\"/><LayoutElement PreferredHeight=\"166\"/></Object>";
  }
  /// The templates, with the defs' places for them.
  void Load(const std::vector<std::string>& names) {
    std::vector<Ref<Holder_City_Map_UI_Icon>> templates;
    for (const std::string& name : names)
      templates.push_back(Resources::Load<Holder_City_Map_UI_Icon>("test/icons/" + name));
    _bar->LoadTemplates(templates);
    RunFrames(2);
  }
  std::vector<UIIconType> Column() const {
    std::vector<UIIconType> types;
    Transform& content = _bar->Scroll->Content();
    for (int i = 0; i < content.ChildCount(); ++i) {
      const auto holder = content.GetChild(i)->GetObject().GetComponent<Holder_City_Map_UI_Icon>();
      if (holder && holder->GetObject().IsActiveSelf()) types.push_back(holder->Type);
    }
    return types;
  }
  /// Where the object comes in the order of drawing, which is the order of the tree, depth first.
  int DrawIndex(const SceneObject& object) const {
    int index = 0, found = -1;
    const auto walk = [&](const auto& self, Transform& at) -> void {
      if (&at.GetObject() == &object) found = index;
      ++index;
      for (int i = 0; i < at.ChildCount(); ++i) self(self, *at.GetChild(i));
    };
    walk(walk, _holder->GetTransform());
    return found;
  }
  bool Has(UIIconType type) const { return _bar->GetIcon_City_Map_UI(type) != nullptr; }
  bool Shown() const { return _bar->ScrollBack->IsActiveAndEnabled() && _bar->Scroll->GetObject().IsActiveSelf(); }

  const CityMapIconEntry _marathon{UIIconType::Marathon, [] { return marathonOn; }};
  const CityMapIconEntry _happyChef{UIIconType::HappyChef, [] { return happyChefOn; }};
  const CityMapIconEntry _battlePass{UIIconType::BattlePass, [] { return battlePassOn; }};
  const CityMapIconEntry _dailyTask{UIIconType::DailyTask, [] { return dailyTaskOn; }};
  const CityMapIconEntry _offer{UIIconType::Offer, [] { return offerOn; }};
  const CityMapIconEntry _diner{UIIconType::Diner, [] { return dinerOn; }};
  const CityMapIconEntry _foodCourt{UIIconType::FoodCourt, [] { return foodCourtOn; }};
  const CityMapIconEntry _clansTournament{UIIconType::ClansTournament, [] { return clansTournamentOn; }};
  const CityMapIconEntry _extraMap{UIIconType::ExtraMap, [] { return extraMapOn; }};
  const CityMapIconEntry _extraContent{UIIconType::ExtraContent, [] { return extraContentOn; }};
  const CityMapIconEntry _largeFt{UIIconType::LargeFT, [] { return largeFtOn; }};
  const CityMapIconEntry _superBundle{UIIconType::SuperBundle, [] { return superBundleOn; }};
  const CityMapIconEntry _vanityBundle{UIIconType::VanityBundle, [] { return vanityBundleOn; }};
  const CityMapIconEntry _chefCard{UIIconType::ChefCard, [] { return chefCardOn; }};
  // Shown whenever the definitions list achievements: out of the way here.
  const CityMapIconEntry _achievements{UIIconType::Achievements, [] { return false; }};
  // Shown while the clans' switch is on: out of the way too.
  const CityMapIconEntry _clans{UIIconType::Clans, [] { return false; }};
  Ref<SceneObject> _holder;
  Ref<Scroll_City_Map_UI> _bar;
};

TEST_F(IconBarTest, OrdersTheColumnByPriorityAndKeepsFirstAppearanceAmongEquals) {
  Load({"marathon", "happy_chef", "battle_pass"});
  // The shipped defs give the battle pass 90, the marathon 75 and happy chef 70.
  happyChefOn = marathonOn = true;
  _bar->FullSetup();
  EXPECT_EQ(Column(), (std::vector{UIIconType::Marathon, UIIconType::HappyChef}));

  battlePassOn = true;
  EventManager::Fire(BattlePass_StartEvent{});
  EXPECT_EQ(Column(), (std::vector{UIIconType::BattlePass, UIIconType::Marathon, UIIconType::HappyChef}));
  // The pass's end takes its icon away.
  battlePassOn = false;
  EventManager::Fire(BattlePass_EndEvent{false});
  RunFrames(1);
  EXPECT_EQ(Column(), (std::vector{UIIconType::Marathon, UIIconType::HappyChef}));
}

TEST_F(IconBarTest, EqualPrioritiesKeepTheOrderInWhichTheyFirstAppeared) {
  // The event maps share a priority; a full set-up would ask the diner first.
  Load({"diner", "food_court"});
  foodCourtOn = true;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::FoodCourt});
  dinerOn = true;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::Diner});
  _bar->FullSetup();
  RunFrames(1);
  EXPECT_EQ(Column(), (std::vector{UIIconType::FoodCourt, UIIconType::Diner}));
}

TEST_F(IconBarTest, HidesWhenEveryIconIsGoneAndShowsAgainWhenOneReturns) {
  Load({"marathon", "happy_chef"});
  _bar->FullSetup();
  EXPECT_TRUE(_bar->IsScrollEmpty());
  EXPECT_FALSE(Shown());
  // Empty views would lie over the map and take its taps.
  EXPECT_FALSE(_bar->Scroll->GetObject().IsActiveSelf());
  EXPECT_FALSE(_bar->AlternativeScroll->GetObject().IsActiveSelf());

  marathonOn = true;
  EventManager::Fire(Marathon_EventActiveChange{});
  EXPECT_TRUE(Shown());
  marathonOn = false;
  EventManager::Fire(Marathon_EventActiveChange{});
  RunFrames(1);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(_bar->IsScrollEmpty());

  // The hidden background must not keep the bar empty.
  marathonOn = true;
  EventManager::Fire(Marathon_EventActiveChange{});
  EXPECT_FALSE(_bar->IsScrollEmpty());
  EXPECT_TRUE(Shown());
}

TEST_F(IconBarTest, APinnedIconSitsAboveTheColumnAndShortensIt) {
  Load({"marathon", "daily_task"});
  const float free = _bar->GetScrollAreaHeight();
  dailyTaskOn = marathonOn = true;
  _bar->FullSetup();
  const Icon_City_Map_UI* task = _bar->GetIcon_City_Map_UI(UIIconType::DailyTask);
  ASSERT_TRUE(task);
  EXPECT_EQ(&task->GO->GetTransform().Parent()->GetObject(), &_bar->BlockRoot->GetObject());
  // The block, hidden while empty, now stands 166 high with its padding of 76, which keeps the timer under the
  // icon clear of the column below.
  EXPECT_FLOAT_EQ(_bar->GetScrollAreaHeight(), free - 242);
  EXPECT_TRUE(_bar->BlockRoot->GetObject().IsActiveSelf());
  EXPECT_TRUE(_bar->TryShowIcon(UIIconType::DailyTask)) << "a pinned icon is always in view";
  EXPECT_EQ(Column(), (std::vector{UIIconType::Marathon}));
}

// The strip behind the column ends with its last icon's timer room, and an empty block takes no room above it.
TEST_F(IconBarTest, TheColumnIsAsTallAsItsIcons) {
  Load({"marathon", "happy_chef", "battle_pass"});
  marathonOn = happyChefOn = battlePassOn = true;
  _bar->FullSetup();
  RunFrames(2);
  EXPECT_FALSE(_bar->BlockRoot->GetObject().IsActiveSelf());
  // Padding of 18 and 54, three icons and the two gaps between them.
  EXPECT_FLOAT_EQ(_bar->GetContentAreaHeight(), 72 + 3 * 166 + 2 * 76);
  EXPECT_FLOAT_EQ(_bar->Scroll->GetTransform().Size().y, 72 + 3 * 166 + 2 * 76);
}

TEST_F(IconBarTest, ScrollsAndShowsItsIndicatorsOnlyWhenTheColumnIsTooLong) {
  Load({"marathon", "happy_chef", "battle_pass"});
  marathonOn = happyChefOn = battlePassOn = true;
  _bar->FullSetup();
  EXPECT_FALSE(_bar->IsScrollRequired());
  EXPECT_FALSE(_bar->TopIndicator->IsActiveSelf());
  EXPECT_FALSE(_bar->BottomIndicator->IsActiveSelf());

  // A shorter screen leaves less than the three need.
  _holder->GetTransform().SetHeight(590 + 500);
  _bar->RefreshScroll();
  RunFrames(2);
  ASSERT_TRUE(_bar->IsScrollRequired());
  EXPECT_FALSE(_bar->TopIndicator->IsActiveSelf()) << "at the top only the way down shows";
  EXPECT_TRUE(_bar->BottomIndicator->IsActiveSelf());
  // Over the icons that pass beneath them, which would hide them otherwise.
  for (const UIIconType type : Column()) {
    const SceneObject& icon = *_bar->GetIcon_City_Map_UI(type)->GO;
    EXPECT_GT(DrawIndex(*_bar->BottomIndicator), DrawIndex(icon)) << EnumName(type);
    EXPECT_GT(DrawIndex(*_bar->TopIndicator), DrawIndex(icon)) << EnumName(type);
  }
  _bar->Scroll->SetVerticalPosition(0);
  RunFrames(2);
  EXPECT_TRUE(_bar->TopIndicator->IsActiveSelf());
  EXPECT_FALSE(_bar->BottomIndicator->IsActiveSelf());
}

// A lesson's finger waits for its icon to be on the screen.
TEST_F(IconBarTest, ShowingAnIconScrollsTheColumnUntilTheIconIsWholeAndTheFirstOneBackToTheTop) {
  Load({"marathon", "happy_chef", "battle_pass", "diner", "food_court"});
  marathonOn = happyChefOn = battlePassOn = dinerOn = foodCourtOn = true;
  // Room for two icons of five.
  _holder->GetTransform().SetHeight(590 + 400);
  _bar->FullSetup();
  RunFrames(2);
  ASSERT_TRUE(_bar->IsScrollRequired());
  const UIIconType last = Column().back();
  const Transform& icon = _bar->GetIcon_City_Map_UI(last)->GO->GetTransform();
  const auto whole = [&] {
    const Rect shown = _bar->Scroll->GetTransform().WorldRect().Intersection(icon.WorldRect());
    return shown.height >= icon.WorldRect().height - 0.5f;
  };
  ASSERT_FALSE(whole()) << "it starts below the fold";
  EXPECT_TRUE(_bar->TryShowIcon(last));
  RunFrames(2);
  EXPECT_TRUE(whole());
  EXPECT_TRUE(_bar->TryShowIcon(Column().front()));
  RunFrames(2);
  EXPECT_GE(_bar->Scroll->VerticalPosition(), 0.99f) << "the first one takes the column back to its top";
}

TEST_F(IconBarTest, OffersGoToTheOtherBarAndAMissingTemplateIsNeverShown) {
  Load({"offer"});
  offerOn = marathonOn = true;
  _bar->FullSetup();
  const Icon_City_Map_UI* offer = _bar->GetIcon_City_Map_UI(UIIconType::Offer);
  ASSERT_TRUE(offer);
  EXPECT_TRUE(offer->UseAlternativeBar);
  EXPECT_EQ(offer->GO->GetTransform().Parent().Get(), &_bar->AlternativeScroll->Content());
  EXPECT_TRUE(_bar->AlternativeScroll->GetObject().IsActiveSelf());
  EXPECT_FALSE(_bar->GetIcon_City_Map_UI(UIIconType::Marathon)) << "no template, no icon";
  EXPECT_FALSE(_bar->TryShowIcon(UIIconType::Marathon));
}

TEST_F(IconBarTest, TellsTheDependentImagesWhetherItIsEmpty) {
  const auto image = Spawn(R"(<Object sprite="ui/panel"><Image_UI_Scroll_Dependent/></Object>)")->GetComponent<Image>();
  Load({"marathon"});
  _bar->FullSetup();
  EXPECT_FALSE(image->IsEnabled());
  marathonOn = true;
  _bar->FullSetup();
  EXPECT_TRUE(image->IsEnabled());
}

// Only a connection regained sets the bar up anew: its icons are built again from their templates.
// The day's first tasks bring the tasks' icon to the bar, with no other change to it.
TEST_F(IconBarTest, AnAddedDailyTaskBringsTheTasksIcon) {
  Load({"daily_task"});
  _bar->FullSetup();
  ASSERT_FALSE(_bar->GetIcon_City_Map_UI(UIIconType::DailyTask));
  dailyTaskOn = true;
  EventManager::Fire(Task_Add{});
  for (int i = 0; i < 120 && !_bar->GetIcon_City_Map_UI(UIIconType::DailyTask); ++i) RunFrames(1);
  EXPECT_TRUE(_bar->GetIcon_City_Map_UI(UIIconType::DailyTask));
  TakeErrors();
}

TEST_F(IconBarTest, ALostConnectionLeavesTheIconsAndARegainedOneRebuildsThem) {
  Load({"marathon"});
  marathonOn = true;
  _bar->FullSetup();
  const Ref<SceneObject> first = _bar->GetIcon_City_Map_UI(UIIconType::Marathon)->GO;
  EventManager::Fire(Connection_Change{.IsConnected = false});
  RunFrames(30);
  EXPECT_EQ(_bar->GetIcon_City_Map_UI(UIIconType::Marathon)->GO, first);
  EventManager::Fire(Connection_Change{.IsConnected = true});
  for (int i = 0; i < 120 && _bar->GetIcon_City_Map_UI(UIIconType::Marathon)->GO == first; ++i) RunFrames(1);
  EXPECT_NE(_bar->GetIcon_City_Map_UI(UIIconType::Marathon)->GO, first);
  TakeErrors();
}

// An event map's own buttons stand where the bar would: whatever runs, it shows nothing there.
TEST_F(IconBarTest, OnAnEventMapTheBarHidesItsBackgroundAndBothColumns) {
  Controller_Food_Court::Instance()->StartMap("NewYork");
  RunFrames(10);
  ASSERT_TRUE(Controller_Food_Court::Instance()->IsMapActive());
  const Ref<Scroll_City_Map_UI> bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                                          ->GetComponentInChildren<Scroll_City_Map_UI>();
  RunFrames(2);
  std::vector<Ref<Holder_City_Map_UI_Icon>> templates;
  for (const char* name : {"marathon", "offer"})
    templates.push_back(Resources::Load<Holder_City_Map_UI_Icon>(std::string("test/icons/") + name));
  bar->LoadTemplates(templates);
  marathonOn = offerOn = true;
  bar->FullSetup();
  ASSERT_TRUE(bar->GetIcon_City_Map_UI(UIIconType::Marathon));
  EXPECT_FALSE(bar->ScrollBack->IsEnabled());
  EXPECT_FALSE(bar->Scroll->GetObject().IsActiveSelf());
  EXPECT_FALSE(bar->AlternativeScroll->GetObject().IsActiveSelf());
  TakeErrors();
}

// News of the clans is not let through while a collect window flies its items: the icon could be one of its targets.
TEST_F(IconBarTest, TheClansNewsLeavesTheirTournamentsIconAloneWhileACollectWindowIsOpen) {
  Load({"clans_tournament"});
  _bar->FullSetup();
  clansTournamentOn = true;
  Manager_Window::Instance().ShowWindow<Window_Collect>([](Window_Collect& window) {
    window.Show({.Boosters = {{BoosterName::EcoFood, 1}}}, RewardType::Inbox, {}, true, {});
  });
  RunFrames(2);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect));
  EventManager::Fire(Clans_FullInfoAvailable{});
  EXPECT_FALSE(_bar->GetIcon_City_Map_UI(UIIconType::ClansTournament));
  for (int i = 0; i < 600 && Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Collect); ++i)
    RunFrames(1);
  EventManager::Fire(Clans_FullInfoAvailable{});
  EXPECT_TRUE(_bar->GetIcon_City_Map_UI(UIIconType::ClansTournament));
  TakeErrors();
}

// Each event map's news asks again for its own icon only; the news of any other kind of level is not for the bar.
TEST_F(IconBarTest, AnEventMapsNewsAsksAgainForItsOwnIcon) {
  Load({"extra_map", "food_court", "extra_content", "large_ft", "diner"});
  _bar->FullSetup();
  extraMapOn = foodCourtOn = extraContentOn = largeFtOn = dinerOn = true;
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::Normal});
  EventManager::Fire(ExtraMap_EventActiveChange{LevelType::Grind});
  EXPECT_TRUE(_bar->CurrentIcons().empty());
  const std::pair<LevelType, UIIconType> cases[] = {{LevelType::ExtraMap, UIIconType::ExtraMap},
                                                    {LevelType::FoodCourt, UIIconType::FoodCourt},
                                                    {LevelType::ExtraContent, UIIconType::ExtraContent},
                                                    {LevelType::LargeFT, UIIconType::LargeFT},
                                                    {LevelType::Diner, UIIconType::Diner}};
  size_t shown = 0;
  for (const auto& [level, icon] : cases) {
    EventManager::Fire(ExtraMap_EventActiveChange{level});
    EXPECT_TRUE(Has(icon)) << EnumName(level);
    EXPECT_EQ(_bar->CurrentIcons().size(), ++shown) << EnumName(level) << " brought one icon";
  }
}

// A chef card that starts or ends asks again for its icon.
TEST_F(IconBarTest, AChefCardsStartOrEndAsksAgainForItsIcon) {
  Load({"chef_card"});
  _bar->FullSetup();
  chefCardOn = true;
  EXPECT_FALSE(Has(UIIconType::ChefCard));
  EventManager::Fire(ChefCard_ActiveChange{});
  EXPECT_TRUE(Has(UIIconType::ChefCard));
  chefCardOn = false;
  EventManager::Fire(ChefCard_ActiveChange{});
  RunFrames(1);
  EXPECT_FALSE(Has(UIIconType::ChefCard));
}

// A purchase may have been one of the top bundles, so both bundles' icons are asked again.
TEST_F(IconBarTest, APurchaseAsksAgainForBothBundlesIcons) {
  Load({"super_bundle", "vanity_bundle"});
  superBundleOn = vanityBundleOn = true;
  _bar->FullSetup();
  ASSERT_TRUE(Has(UIIconType::SuperBundle) && Has(UIIconType::VanityBundle));
  superBundleOn = vanityBundleOn = false;
  EventManager::Fire(Purchase_Success{});
  RunFrames(1);
  EXPECT_FALSE(Has(UIIconType::SuperBundle));
  EXPECT_FALSE(Has(UIIconType::VanityBundle));
  TakeErrors();  // The kitchens' purchases know no product without a name.
}

// The clans' news asks again whether their tournament's icon belongs, but a change that only read the clan's
// information again does not. A clans request that failed takes the icon away unless a tournament still has
// something to show.
TEST_F(IconBarTest, TheClansNewsAsksAgainForTheirTournamentsIcon) {
  Load({"clans_tournament"});
  _bar->FullSetup();
  clansTournamentOn = true;
  EventManager::Fire(ClansTournament_StateChanged{.StateChangedByClanInfo = true});
  EXPECT_FALSE(Has(UIIconType::ClansTournament));
  EventManager::Fire(ClansTournament_StateChanged{});
  EXPECT_TRUE(Has(UIIconType::ClansTournament));
  clansTournamentOn = false;
  EventManager::Fire(Clans_LeaveClan{});
  RunFrames(1);
  EXPECT_FALSE(Has(UIIconType::ClansTournament));
  clansTournamentOn = true;
  EventManager::Fire(Clans_NotAvailable{});
  EXPECT_TRUE(Has(UIIconType::ClansTournament));
  clansTournamentOn = false;
  EventManager::Fire(Clans_NotAvailable{});
  RunFrames(1);
  EXPECT_FALSE(Has(UIIconType::ClansTournament));
}

// A column with nowhere to scroll ends where it starts: showing an icon below the top leaves it there, and the top
// icon still takes it its one step down.
TEST_F(IconBarTest, ShowingAnIconInAColumnThatNeedsNoScrollingStaysWithinIt) {
  Load({"marathon", "happy_chef"});
  marathonOn = happyChefOn = true;
  _bar->FullSetup();
  RunFrames(2);
  ASSERT_FALSE(_bar->IsScrollRequired());
  Transform& content = _bar->Scroll->Content();
  ASSERT_TRUE(_bar->TryShowIcon(Column().back()));
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0);
  ASSERT_TRUE(_bar->TryShowIcon(Column().front()));
  EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 1);
}

// The column's scrollbar shows only while the player drags it.
TEST_F(IconBarTest, TheScrollbarShowsOnlyWhileTheColumnIsDragged) {
  Load({"marathon"});
  marathonOn = true;
  _bar->FullSetup();
  RunFrames(2);
  const Transform& bar = _bar->Scroll->VerticalScrollbar->GetTransform();
  EXPECT_FLOAT_EQ(bar.LocalScale().x, 0);
  _bar->Scroll->DragBegan();
  EXPECT_FLOAT_EQ(bar.LocalScale().x, 1);
  _bar->Scroll->DragEnded();
  EXPECT_FLOAT_EQ(bar.LocalScale().x, 0);
}

// Without the server's time the features cannot say what runs: the icons wait for the time, then come all at once.
class IconBarWithoutTimeTest : public IconBarTest {
 protected:
  void SetUp() override {
    _http.Answer("/time", {.Status = 200, .Body = "999999999999999"});
    IconBarTest::SetUp();
  }
};

TEST_F(IconBarWithoutTimeTest, TheIconsWaitForTheServersTime) {
  marathonOn = true;
  Load({"marathon"});
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  EXPECT_FALSE(Has(UIIconType::Marathon));
  _http.Answer("/time", {.Status = 200, .Body = "2000000000"});
  for (int i = 0; i < 600 && !Has(UIIconType::Marathon); ++i) RunFrames(1);
  EXPECT_TRUE(Has(UIIconType::Marathon));
  TakeErrors();
}

}  // namespace
