#include <gtest/gtest.h>

#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/kitchen/ui/window_help_info.h"
#include "cooking/map/building/build_actions.h"
#include "cooking/map/building/build_data_provider.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/map/building/controller_build.h"
#include "cooking/map/building/slider_rewards.h"
#include "cooking/map/building/window_build.h"
#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/map_centering.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/scroll_camera.h"
#include "cooking/map/world/cafe.h"
#include "cooking/state/campaign/controller_map_build.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/building_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "platform/key_value_store.h"
#include "support/cooking_test.h"
#include "utils/cooking/trigger_long_press_event.h"

namespace {

/// A renovation run with a bakery of three levels, the top one in two looks, the second bought with gems.
constexpr const char* Config = R"xml(<root><common unlock_level="(NewYork,0,0)"/><events>
  <event name="Build" mode="MapUpgrade" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" map_scene="Map_NewYork">
    <steps><step level_count="12"><reward real="3"/></step><step level_count="40"><reward real="9"/></step></steps>
    <upgrade_info><categories><category name="Bakery"><items>
      <item name="ruin" level="0" cost="0"/><item name="mended" level="1" cost="12"/>
      <item name="grand" level="2" cost="20"/><item cfg_ver="1" name="golden" level="2" cost="20" premiumCost="30"/>
    </items></category>
    <category name="Fountain"><items><item name="fountain_dry" level="0" cost="0"/><item name="fountain_lit" level="1" cost="8"/></items>
      <blocking_categories><category name="Bakery" level="1"/></blocking_categories></category>
    <category name="Arch"><items><item name="arch_old" level="0" cost="0"/></items></category></categories></upgrade_info>
  </event></events>
  <levels_defs><city name="NewYork"><region><level_info><level><sublevel is_difficult="true"><target type='dishes' count='3'/></sublevel></level></level_info></region></city></levels_defs>
</root>)xml";

/// One slot, its items, its mark, the window and the hold bar, as the town's scene has them.
constexpr const char* Scene = R"xml(<Object name="Town"><Canvas/>
  <Object name="Slot"><BuildSlot BuildSlotName="Bakery" BuildItems="@Items/*" BuildIcon="@Mark"/>
    <Object name="Items">
      <Object name="ruin" size="100"><BuildItem ItemName="ruin"/><Image/></Object>
      <Object name="mended" size="100" active="false"><BuildItem ItemName="mended" HaveVariant="true"/><Image/></Object>
      <Object name="grand" size="100" active="false"><BuildItem ItemName="grand" HaveVariant="true" PreviewImage="icons/star"/><Image/></Object>
      <Object name="golden" size="100" active="false"><BuildItem ItemName="golden" HaveVariant="true" IsPremium="true" PreviewImage="icons/gem"/><Image/></Object>
    </Object>
    <Object name="Mark" size="60" at="0 200"><BuildIcon EnoughStars="icons/check" NotEnoughStars="icons/lock"/><Image/>
      <Object name="Price" text="" size="60"/></Object>
  </Object>
  <Object name="Fountain" at="350 -500"><BuildSlot BuildSlotName="Fountain" BuildItems="@Items/*" BuildIcon="@Mark"/>
    <Object name="Items"><Object name="fountain_dry" size="100"><BuildItem ItemName="fountain_dry"/><Image/></Object>
      <Object name="fountain_lit" size="100" active="false"><BuildItem ItemName="fountain_lit"/><Image/></Object></Object>
    <Object name="Mark" size="60"><BuildIcon/><Image/><Object name="Price" text="" size="60"/></Object>
  </Object>
  <Object name="Arch" at="-350 -500"><BuildSlot BuildSlotName="Arch" BuildItems="@Items/*" BuildIcon="@Mark"/>
    <Object name="Items"><Object name="arch_old" size="100"><BuildItem ItemName="arch_old"/><Image/></Object></Object>
    <Object name="Mark" size="60"><BuildIcon/><Image/></Object>
  </Object>
  <Object name="Build"><Controller_Event_Build BuildSlots="@Slot @Fountain @Arch" Window_Build="@Window" BuildTimer="cooking/map/renovation/build_timer"/></Object>
  <Object name="Window" use="cooking/map/renovation/window_build"/>
</Object>)xml";

class BuildSlotTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraContentEventConfig.xml", Config);
    AddFile("cooking/build_slot_test.terms.xml", R"xml(<Terms language="English">
      <Term key="Cook/MapUI/EventRenovateWindow/Titles/NewYork/Bakery_1">Mend it</Term>
      <Term key="Cook/MapUI/EventRenovateWindow/Titles/NewYork/Bakery_2">Crown it</Term></Terms>)xml");
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Event().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
    ASSERT_TRUE(Event().IsMapUpgradeMode());
    Spawn(Scene);
    RunFrames(2);
  }
  static Controller_Extra_Content_Event& Event() { return *Controller_Extra_Content_Event::Instance(); }
  static Controller_Balance& Balance() { return *Controller_Balance::Instance(); }
  static void SetPoints(int points) { Balance().SetExtraLevelPoints(points); }
  BuildSlot& Slot() { return *Get<BuildSlot>("Slot"); }
  Window_Build& Window() { return *Get<Window_Build>("Window"); }
  bool Shows(const char* item) { return Get<SceneObject>(std::string("Items/") + item)->IsActiveInHierarchy(); }
  bool ButtonShown(const char* name) { return Get<SceneObject>(std::string("Common/") + name)->IsActiveInHierarchy(); }
  std::string Current() { return Event().GetCurrentUpgradeForCategory("Bakery"); }
};

TEST_F(BuildSlotTest, AFullPurseShowsRenovateAndTheBuildTakesThePriceAndShowsTheNewLook) {
  SetPoints(11);
  Slot().OpenWindow_Build();
  RunFrames(2);
  EXPECT_TRUE(ButtonShown("Find"));
  EXPECT_FALSE(ButtonShown("Renovate"));
  Window().OnMapClick();

  SetPoints(12);
  Slot().OpenWindow_Build();
  RunFrames(2);
  ASSERT_TRUE(ButtonShown("Renovate"));
  EXPECT_FALSE(ButtonShown("Find"));
  EXPECT_NE(Get<Text>("Base/Description")->GetText().find("12"), std::string::npos);
  EXPECT_EQ(Get<Text>("Common/Heading/Label")->GetText(), "Mend it") << "the town, the slot and the level offered";
  Window().Apply(false);
  RunFrames(2);
  EXPECT_EQ(Balance().ExtraLevelPoints(), 0);
  EXPECT_EQ(Current(), "mended");
  EXPECT_EQ(Event().MapMeta().Progress, 12);
  EXPECT_TRUE(Shows("mended"));
  EXPECT_FALSE(Shows("ruin"));
  // The mark asks for the next level now, which the purse does not cover.
  EXPECT_EQ(Get<Text>("Mark/Price")->GetText(), "20");
}

// The window warns when the map's next level, where Find leads, is a hard one, and only then.
// A slot opens with the purchase that reaches its blocker, and one already at its best look never opens.
TEST_F(BuildSlotTest, ASlotOpensWithThePurchaseThatReachesItsBlockerAndNeverAtItsBest) {
  const Ref<BuildSlot> fountain = Get<BuildSlot>("Fountain");
  EXPECT_TRUE(Slot().IsUnlocked);
  EXPECT_FALSE(fountain->IsUnlocked);
  EXPECT_FALSE(Get<BuildSlot>("Arch")->IsUnlocked);
  EXPECT_FALSE(Get<SceneObject>("Fountain/Mark")->IsActiveSelf());
  SetPoints(12);
  Slot().BuildObject({});
  RunFrames(2);
  EXPECT_TRUE(fountain->IsUnlocked);
  EXPECT_TRUE(Get<SceneObject>("Fountain/Mark")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Fountain/Mark/Price")->GetText(), "8");
  EXPECT_FALSE(Get<BuildSlot>("Arch")->IsUnlocked);
}

// A look may open another slot and build one of that slot's own looks there, once, and never a look of another slot.
TEST_F(BuildSlotTest, AnOpeningLookBuildsOnlyALookOfTheSlotItOpensAndOnlyWhereItIsNotUp) {
  SetPoints(12);
  Slot().BuildObject({});
  RunFrames(2);
  const Ref<BuildSlot> fountain = Get<BuildSlot>("Fountain");
  const auto opener = [&](const char* item) {
    const Ref<Slot_Unlock_Build> unlock = Spawn("<Object/>")->AddComponent<Slot_Unlock_Build>();
    unlock->UnlockableSlot = fountain;
    unlock->UnlockableItem = Get<BuildItem>(item);
    return unlock;
  };
  SetPoints(20);
  opener("Slot/Items/grand")->UnlockSlot();
  RunFrames(2);
  EXPECT_EQ(Current(), "mended") << "another slot's look is not built";
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Fountain"), "fountain_dry");
  EXPECT_EQ(Balance().ExtraLevelPoints(), 20);

  const Ref<Slot_Unlock_Build> lit = opener("Fountain/Items/fountain_lit");
  lit->UnlockSlot();
  RunFrames(2);
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Fountain"), "fountain_lit");
  EXPECT_TRUE(Shows("fountain_lit"));
  EXPECT_EQ(Balance().ExtraLevelPoints(), 12);
  lit->UnlockSlot();
  RunFrames(2);
  EXPECT_EQ(Balance().ExtraLevelPoints(), 12) << "a look that stands is not bought again";
}

TEST_F(BuildSlotTest, TheWindowMarksAHardNextLevelOfTheMap) {
  Slot().OpenWindow_Build();
  RunFrames(2);
  EXPECT_FALSE(Get<SceneObject>("Common/Hard")->IsActiveInHierarchy()) << "no play button on this map";
  Window().OnMapClick();
  Spawn(
      R"(<Object name="PlayNext"><Object name="Play"><Button/></Object><Button_Play_Level PlayButton="@Play:Button"/></Object>)");
  RunFrames(1);
  Window().PlayLevel = Get<Button_Play_Level>("PlayNext");
  ASSERT_TRUE(Window().PlayLevel->IsDifficultLevel());
  Slot().OpenWindow_Build();
  RunFrames(2);
  EXPECT_TRUE(Get<SceneObject>("Common/Hard")->IsActiveInHierarchy());
}

TEST_F(BuildSlotTest, TheWindowTellsTheMapWhichSlotItShowsAndThatABuildWasApplied) {
  // The slot's icon and the room picture follow these: a slot left lit after the window moved on is a stale mark.
  std::string heard;
  const ListenerToken shown = EventManager::Subscribe<BuildingMeta_Window_BuildChanged>(
      this, [&](const BuildingMeta_Window_BuildChanged& e) { heard += e.BuildSlot ? "slot " : "none "; });
  const ListenerToken applied = EventManager::Subscribe<BuildingMeta_ApplyBuild>(
      this, [&](const BuildingMeta_ApplyBuild&) { heard += "applied "; });
  SetPoints(12);
  Slot().OpenWindow_Build();
  EXPECT_EQ(heard, "none slot ") << "opening first clears the slot shown before";
  heard.clear();
  Window().Apply(false);
  // The slot closes the window as its purchase lands, then the window hides itself; the build comes last.
  EXPECT_EQ(heard, "none none applied ");
  EventManager::Unsubscribe<BuildingMeta_Window_BuildChanged>(shown);
  EventManager::Unsubscribe<BuildingMeta_ApplyBuild>(applied);
}

TEST_F(BuildSlotTest, ARefusedPurchaseLeavesTheSlotAsItStood) {
  SetPoints(5);
  Slot().BuildObject(Get<BuildItem>("Items/mended"));
  RunFrames(2);
  EXPECT_EQ(Current(), "ruin");
  EXPECT_TRUE(Shows("ruin"));
  EXPECT_FALSE(Shows("mended"));
  EXPECT_EQ(Event().MapMeta().Progress, 0);
}

// A premium look is offered on the points alone: a purse short of gems hears of it from the purchase, not from a
// Find button that sends the player to earn points they already hold.
TEST_F(BuildSlotTest, APremiumLookIsOfferedOnThePointsAndBoughtOnlyOnceTheGemsCoverIt) {
  SetPoints(12);
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_EQ(Current(), "mended");
  Provider_Event_Build_Data data;
  Balance().SubBalance(PriceInfo::FromReal(Balance().GetReal()), "");
  Balance().AddBalance(PriceInfo::FromReal(29), "");
  SetPoints(19);
  EXPECT_FALSE(data.IsAbleToRenovate("Bakery", "golden"));
  SetPoints(20);
  Balance().SetBuildPoints(3, "NewYork");
  EXPECT_EQ(data.GetBuildPoints(), 20) << "the run's points, not the town's bricks";
  EXPECT_FALSE(data.IsPremiumItemBought("golden"));
  EXPECT_TRUE(data.IsAbleToRenovate("Bakery", "golden"));
  EXPECT_TRUE(data.IsAbleToRenovate("Bakery", "grand"));
  EXPECT_EQ(data.GetBuildItemCost("Bakery", Get<BuildItem>("Items/golden")), 30);
  EXPECT_EQ(data.GetBuildItemCost("Bakery", Get<BuildItem>("Items/grand")), 20);

  const auto buyGolden = [&] {
    Slot().OpenWindow_Build();
    RunFrames(2);
    Window().GetPreview(1);
    Window().UpdateCostInfo();
    EXPECT_TRUE(ButtonShown("Premium"));
    Window().Apply(false);
    RunFrames(2);
  };
  buyGolden();
  EXPECT_EQ(Current(), "mended") << "one gem short";
  EXPECT_EQ(Balance().GetReal(), 29);
  EXPECT_FALSE(Event().IsPremiumUpgradeBought("golden"));

  Balance().AddBalance(PriceInfo::FromReal(1), "");
  int renovated = 0;
  const ListenerToken heard = EventManager::Subscribe<ExtraMap_HaveVariantRenovated>(
      this, [&renovated](const ExtraMap_HaveVariantRenovated&) { ++renovated; });
  buyGolden();
  EventManager::Unsubscribe<ExtraMap_HaveVariantRenovated>(heard);
  EXPECT_EQ(renovated, 1) << "a look with variants built in its own slot is announced";
  EXPECT_EQ(Current(), "golden");
  EXPECT_EQ(Balance().GetReal(), 0);
  EXPECT_EQ(Balance().ExtraLevelPoints(), 0);
  EXPECT_TRUE(Event().IsPremiumUpgradeBought("golden"));
  EXPECT_TRUE(data.IsPremiumItemBought("golden"));
  EXPECT_FALSE(data.IsPremiumItemBought("grand"));
}

// A look's first showing is kept by its name, through a restart, and an entry the save holds is never rewritten.
TEST_F(BuildSlotTest, ALooksFirstShowingIsKeptByNameAndNeverRewritten) {
  Provider_Event_Build_Data data;
  EXPECT_FALSE(data.IsItemAppeared("golden"));
  data.SetItemAppeared("golden");
  data.SetItemAppeared("");
  EXPECT_TRUE(data.IsItemAppeared("golden"));
  EXPECT_FALSE(data.IsItemAppeared("grand"));
  EXPECT_FALSE(Event().MapMeta().UpgradesAppeared.Contains("")) << "a look without a name is not recorded";
  SetPoints(12);
  Slot().BuildObject({});  // a purchase saves
  RunFrames(2);
  const std::string saved = KeyValueStore::Profile().GetString("UserData");
  const std::string shown = R"(name=\"golden\" value=\"true\")";
  ASSERT_NE(saved.find(shown), std::string::npos) << saved;

  RestartFrom(saved);
  ASSERT_TRUE(Event().IsMapUpgradeMode());
  EXPECT_TRUE(data.IsItemAppeared("golden"));
  RestartFrom(Strings::Replace(saved, shown, R"(name=\"golden\" value=\"false\")"));
  ASSERT_TRUE(Event().IsMapUpgradeMode());
  EXPECT_FALSE(data.IsItemAppeared("golden"));
  data.SetItemAppeared("golden");
  EXPECT_FALSE(data.IsItemAppeared("golden")) << "the entry stands as saved";
}

// The renovation's own reads: a slot waits for the categories that block it, and of two looks of the next level only
// the first configured is offered, however the slot lists them.
TEST_F(BuildSlotTest, TheEventsSlotsWaitForTheirBlockersAndOfferTheFirstConfiguredLook) {
  const Ref<BuildSlot> fountain = Get<BuildSlot>("Fountain");
  const Ref<BuildSlot> arch = Get<BuildSlot>("Arch");
  const Ref<BuildSlot> stray =
      Spawn(R"(<Object name="Stray"><BuildSlot BuildSlotName="Stray"/></Object>)")->GetComponent<BuildSlot>();
  Provider_Event_Build_Data data;
  const std::vector<Ref<BuildSlot>> slots{Get<BuildSlot>("Slot"), fountain, arch};
  EXPECT_FALSE(data.CanSlotUnlock(*fountain, slots)) << "the bakery stands at level 0";
  EXPECT_TRUE(data.CanSlotUnlock(*arch, slots)) << "nothing blocks it";
  EXPECT_FALSE(data.CanSlotUnlock(*stray, slots)) << "not a category of the run";
  SetPoints(12);
  Slot().BuildObject({});
  RunFrames(2);
  EXPECT_TRUE(data.CanSlotUnlock(*fountain, slots));
  EXPECT_FALSE(data.CanSlotUnlock(*fountain, {fountain, arch})) << "the bakery is not on this map";

  const Ref<BuildItem> grand = Get<BuildItem>("Items/grand");
  const Ref<BuildItem> golden = Get<BuildItem>("Items/golden");
  EXPECT_EQ(data.GetNextUpgradeOrDefault("Bakery", {golden, grand}), grand);
  EXPECT_FALSE(data.GetNextUpgradeOrDefault("Bakery", {golden}));
  EXPECT_FALSE(data.GetBuildItemCost("Bakery", Get<BuildItem>("Items/mended"))) << "the look that stands";
}

TEST_F(BuildSlotTest, HoldingAnOwnedVariantShowsTheBarAndOpensTheRebuildPanelWhenItFills) {
  SetPoints(32);
  Slot().BuildObject({});
  RunFrames(2);
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_EQ(Current(), "grand");
  ASSERT_TRUE(Slot().CheckRebuild());
  RunScript("hold Items/grand 0.2");
  EXPECT_FALSE(Window().IsOpen());
  RunScript("hold Items/grand 0.6");
  const Ref<BuildTimer> bar = Get<BuildTimer>("Slot/Timer");
  EXPECT_FALSE(Window().IsOpen());  // lifted before the bar was full
  EXPECT_FALSE(bar->GetObject().IsActiveSelf());
  RunScript("hold Items/grand 2.2");
  EXPECT_TRUE(Window().IsOpen());
  EXPECT_TRUE(ButtonShown("Rebuild"));
  // The gems' look, never owned, is bought rather than rebuilt.
  Window().GetPreview(1);
  Window().UpdateCostInfo();
  EXPECT_TRUE(ButtonShown("Premium"));
  EXPECT_FALSE(ButtonShown("Rebuild"));
}

// Held on, the bar shows only past the threshold of a press and the panel opens only as the bar fills.
TEST_F(BuildSlotTest, AHeldLookShowsTheBarAfterAThirdOfASecondAndOpensThePanelOneAndAHalfSecondsLater) {
  SetPoints(32);
  Slot().BuildObject({});
  RunFrames(2);
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_TRUE(Slot().CheckRebuild());
  const Ref<Trigger_Long_Press_Event> trigger = Get<Trigger_Long_Press_Event>("Items/grand");
  ASSERT_TRUE(trigger);
  trigger->OnPointerDown(PointerEvent{});
  RunSeconds(0.3);
  EXPECT_FALSE(Slot().GetComponentInChildren<BuildTimer>(Inactive::Skip));
  RunSeconds(0.1);
  const Ref<BuildTimer> bar = Slot().GetComponentInChildren<BuildTimer>(Inactive::Skip);
  ASSERT_TRUE(bar);
  RunSeconds(1.35);
  EXPECT_FALSE(Window().IsOpen());
  RunSeconds(0.2);
  EXPECT_TRUE(Window().IsOpen());
  trigger->OnPointerUp(PointerEvent{});
}

// A press shorter than the long press on a look that can be rebuilt only puts the window away: no bar, no panel.
TEST_F(BuildSlotTest, AShortPressOnARebuildableLookOnlyClosesTheWindow) {
  SetPoints(32);
  Slot().BuildObject({});
  RunFrames(2);
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_TRUE(Slot().CheckRebuild());
  Slot().OpenWindow_Build();
  RunFrames(2);
  ASSERT_TRUE(Window().IsOpen());
  RunScript("hold Items/grand 0.3");
  RunSeconds(2);
  EXPECT_FALSE(Window().IsOpen());
  EXPECT_FALSE(Slot().GetComponentInChildren<BuildTimer>(Inactive::Skip)) << "no bar";
}

// On a restaurant's slot a tap on its look opens the restaurant, whose own button and picture give the touch up.
TEST_F(BuildSlotTest, ATapOnARestaurantsLookOpensTheRestaurant) {
  Spawn(R"(<Object name="CafeSlot"><BuildSlot BuildSlotName="Arch" IsCafe="true" BuildItems="@Items/*"/>
    <Object name="Items"><Object name="cafe_look" size="100"><BuildItem ItemName="arch_old" PreviewImage="icons/star"/><Image/></Object></Object>
    <Object name="Shop" size="100"><Cafe RegionIndex="0"/><Effect_Unboxing_Levels_On_Map/><Image/><Button/></Object></Object>)");
  Controller_Event_Build& build = *Get<Controller_Event_Build>("Build");
  build.BuildSlots.push_back(Get<BuildSlot>("CafeSlot"));
  Get<SceneObject>("CafeSlot/Items/cafe_look")->SetActive(false);
  build.SetupInputControllerToVariantSlots(false);
  const Ref<Cafe> cafe = Get<Cafe>("CafeSlot/Shop");
  EXPECT_TRUE(Get<Button>("CafeSlot/Shop")->Interactable()) << "a look out of sight routes nothing";

  build.SetupInputControllerToVariantSlots(true);
  EXPECT_FALSE(Get<Button>("CafeSlot/Shop")->Interactable());
  EXPECT_FALSE(Get<Image>("CafeSlot/Shop")->IsRaycastTarget());
  cafe->SetLockState(Cafe::State::ReadyToOpen);
  Get<Trigger_Long_Press_Event>("CafeSlot/Items/cafe_look")->OnClick();
  EXPECT_EQ(cafe->LockState(), Cafe::State::Opened);
}

// A purchase on the event's map sends a token from the slot's mark to the slider; a purchase without a mark sends none.
TEST_F(BuildSlotTest, APurchaseFliesATokenFromItsMarkToTheSlider) {
  Spawn(R"(<Object name="Bar"><Slider/><View_Slider_Rewards Slider="@.:Slider" Moving_Token="@Token:Moving_Token"/>
    <Object name="Token"><Moving_Token/></Object></Object>)");
  const Ref<SceneObject> token = Get("Bar/Token");
  Get<Controller_Event_Build>("Build")->UpdateProgress({});
  EXPECT_EQ(token->GetTransform().ChildCount(), 0);
  SetPoints(12);
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_EQ(Current(), "mended");
  EXPECT_EQ(token->GetTransform().ChildCount(), 1);
}

// The authoring aids: the active slots below become the map's slots, but finding none keeps the list; every effect
// hides; a controller missing its slots, window or bar says so.
TEST_F(BuildSlotTest, TheAuthoringAidsFindTheActiveSlotsHideTheEffectsAndCheckTheParts) {
  const Ref<SceneObject> map = Spawn(R"(<Object name="Other"><Controller_Event_Build/>
    <Object name="A"><BuildSlot BuildSlotName="Bakery" PostEffect="@Post" SelectEffect="@Select"/>
      <Object name="Post"/><Object name="Select"/></Object>
    <Object name="B" active="false"><BuildSlot BuildSlotName="Fountain"/></Object></Object>)");
  Controller_Event_Build& build = *map->GetComponent<Controller_Event_Build>();
  EXPECT_FALSE(build.CheckDescription());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"BuildMeta: WrongDescription"});
  build.FindBuildSlots();
  EXPECT_EQ(build.BuildSlots, std::vector<Ref<BuildSlot>>{Get<BuildSlot>("Other/A")});
  Get<SceneObject>("Other/A")->SetActive(false);
  build.FindBuildSlots();
  EXPECT_EQ(build.BuildSlots.size(), 1u) << "nothing found, nothing replaced";
  Get<SceneObject>("Other/A")->SetActive(true);
  Get<SceneObject>("Other/A/Post")->SetActive(true);
  Get<SceneObject>("Other/A/Select")->SetActive(true);
  build.HideAllEffects();
  EXPECT_FALSE(Get<SceneObject>("Other/A/Post")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Other/A/Select")->IsActiveSelf());
  EXPECT_TRUE(Get<Controller_Event_Build>("Build")->CheckDescription()) << "the map's own has all its parts";
}

// Any touch of the map puts the building window away, and the slot back to its own look: a tap on the map or on a
// building, the start of a press that may be held, and a drag, also on a map that the camera does not move.
TEST_F(BuildSlotTest, AnyTouchOfTheMapClosesTheBuildingWindow) {
  const Ref<SceneObject> map = Spawn(R"(<Object name="Ground" size="800"><Event_Map_Click/>
    <Controller_Camera_Scroll Content="@." AllowMoving="false"/></Object>)");
  const auto press = [](IPressHandler& handler) { handler.OnPointerDown(PointerEvent{}); };
  const std::pair<const char*, Action<>> touches[] = {
      {"the map", {this, [&] { press(*map->GetComponent<Event_Map_Click>()); }}},
      {"a building", {this, [&] { press(*Get<BuildItem>("Items/ruin")); }}},
      {"a held press", {this, [&] { press(*Get<Trigger_Long_Press_Event>("Items/grand")); }}},
      {"a drag", {this, [&] { map->GetComponent<Controller_Camera_Scroll>()->OnBeginDrag(PointerEvent{}); }}},
      {"a cooking window", {this, [] { EventManager::Fire(Window_Show{}); }}},
      {"the play window", {this, [] { EventManager::Fire(PlayWindow_Open{}); }}},
      {"another slot's window", {this, [] { Get<BuildSlot>("Fountain")->OpenWindow_Build(); }}},
  };

  for (const auto& [touch, act] : touches) {
    Slot().OpenWindow_Build();
    RunFrames(2);
    ASSERT_TRUE(Window().IsOpen()) << touch;
    Slot().PreviewObject(Get<BuildItem>("Items/grand"));
    act();
    RunSeconds(1);
    EXPECT_NE(Window().IsOpen() && Window().CurrentSlot() == Get<BuildSlot>("Slot").Get(), true) << touch;
    EXPECT_TRUE(Shows("ruin")) << touch << ": the preview ends with the window";
    EXPECT_FALSE(Shows("grand")) << touch;
  }
}

// A purchase in one slot changes what the others can afford, so every slot's mark is drawn again.
TEST_F(BuildSlotTest, APurchaseInOneSlotRedrawsTheMarksOfTheOthers) {
  SetPoints(39);
  Slot().BuildObject({});  // mended for 12; the fountain opens
  RunFrames(2);
  ASSERT_TRUE(Get<BuildSlot>("Fountain")->IsUnlocked);
  EXPECT_EQ(Get<Text>("Slot/Mark/Price")->GetText(), "20");
  EXPECT_EQ(Get<Image>("Slot/Mark")->GetSprite(), Sprite::Get("icons/check"));
  Get<BuildSlot>("Fountain")->BuildObject({});  // lit for 8: 19 left, short of the bakery's next look
  RunFrames(2);
  ASSERT_EQ(Balance().ExtraLevelPoints(), 19);
  EXPECT_EQ(Get<Image>("Slot/Mark")->GetSprite(), Sprite::Get("icons/lock"));
}

// A mark drawn by a sprite renderer takes its price's sprite there, not on an image.
// The glow marks a look being tried and a build bought straight away; a tried look that is then built needs no more.
TEST_F(BuildSlotTest, TheGlowShowsAPreviewAndAFreshBuildButNotAPreviewThatIsBuilt) {
  const Ref<SceneObject> glow = SceneObject::Create("Glow");
  Slot().PostEffect = glow;
  SetPoints(40);
  Slot().PreviewObject(Get<BuildItem>("Items/mended"));
  EXPECT_TRUE(glow->IsActiveSelf());
  Slot().BuildObject({});
  RunFrames(2);
  EXPECT_EQ(Current(), "mended");
  EXPECT_FALSE(glow->IsActiveSelf());
  Slot().BuildObject({});
  RunFrames(2);
  EXPECT_EQ(Current(), "grand");
  EXPECT_TRUE(glow->IsActiveSelf());
}

TEST_F(BuildSlotTest, AMarkPutsItsPriceSpriteOnTheRendererItNames) {
  const Ref<SceneObject> object = Spawn(R"(<Object name="Mark"><SpriteRenderer/>
    <BuildIcon RendererType="SpriteRenderer" EnoughStars="icons/gem" NotEnoughStars="icons/check"/></Object>)");
  const Ref<BuildIcon> mark = object->GetComponent<BuildIcon>();
  const Ref<SpriteRenderer> renderer = object->GetComponent<SpriteRenderer>();
  ASSERT_TRUE(mark && renderer);
  mark->UpdateMarkState(12, 12);
  EXPECT_EQ(renderer->GetSprite(), Sprite::Get("icons/gem"));
  mark->UpdateMarkState(12, 11);
  EXPECT_EQ(renderer->GetSprite(), Sprite::Get("icons/check"));
}

// A build unloads what the slot's other looks had loaded, so a slot keeps one look's content at a time.
TEST_F(BuildSlotTest, ABuildUnloadsTheContentOfTheSlotsOtherLooks) {
  const Ref<BuildItem> grand = Get<BuildItem>("Items/grand");
  const Ref<SceneObject> content =
      Spawn(R"(<Object name="Loaded"><Content_Build_Item/></Object>)", Ref<Transform>(&grand->GetTransform()));
  grand->Content = content->GetComponent<Content_Build_Item>();
  SetPoints(12);
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_EQ(Current(), "mended");
  EXPECT_FALSE(grand->Content);
  EXPECT_FALSE(content);
}

// The hammer mark shows the level's sprite, the last one past the end of the list, and pulses only while the window
// edits its own slot; when it stops it keeps the price's look, not the default picture.
TEST_F(BuildSlotTest, TheHammerMarkShowsItsLevelAndGlowsOnlyForItsOwnSlot) {
  const Ref<Icon_Modified_Build> mark =
      Spawn(R"(<Object name="Hammer" use="cooking/map/renovation/build_mark"/>)")->GetComponent<Icon_Modified_Build>();
  ASSERT_TRUE(mark);
  Slot().Icon = mark;
  Slot().BuildSprites = {Sprite::Get("icons/star"), Sprite::Get("icons/gem")};
  SetPoints(5);
  Slot().UpdateMark();
  const Ref<Image> level = Get<Image>("Hammer/Level");
  const Ref<Image> plate = Get<Image>("Hammer");
  EXPECT_EQ(level->GetSprite(), Sprite::Get("icons/star"));
  EXPECT_EQ(plate->GetSprite(), Sprite::Get("renovation/mark_short"));
  EXPECT_TRUE(Event().IsUpgradeAppeared("ruin")) << "the first look is seen once";

  EventManager::Fire(BuildingMeta_Window_BuildChanged{Get<BuildSlot>("Fountain")});
  EXPECT_EQ(plate->GetSprite(), Sprite::Get("renovation/mark_short")) << "another slot's window";
  EventManager::Fire(BuildingMeta_Window_BuildChanged{Get<BuildSlot>("Slot")});
  EXPECT_EQ(plate->GetSprite(), Sprite::Get("renovation/mark_glow"));
  EventManager::Fire(BuildingMeta_Window_BuildChanged{});
  EXPECT_EQ(plate->GetSprite(), Sprite::Get("renovation/mark_short"));

  SetPoints(32);
  Slot().BuildObject({});
  Slot().BuildObject({});
  RunFrames(2);
  ASSERT_EQ(Slot().UpgradeLvl(), 2);
  EXPECT_EQ(level->GetSprite(), Sprite::Get("icons/gem"));
}

// A preview picture that arrives later reaches the variant button of its own item only.
TEST_F(BuildSlotTest, ALatePreviewPictureReachesTheButtonOfItsItem) {
  Spawn(R"(<Object name="Picker"><Button_Build_Select Picture="@.:Image"/><Image/><Button/></Object>)");
  const Ref<Button_Build_Select> picker = Get<Button_Build_Select>("Picker");
  picker->SetupButton("bakery_grand", [] {});
  const Sprite before = Get<Image>("Picker")->GetSprite();
  EventManager::Fire(
      ExtraContent_RenovatePreviewAnswer{.MapItemName = "fountain_grand", .Preview = Sprite::Get("icons/gem")});
  EXPECT_EQ(Get<Image>("Picker")->GetSprite(), before);
  EventManager::Fire(
      ExtraContent_RenovatePreviewAnswer{.MapItemName = "bakery_grand", .Preview = Sprite::Get("icons/gem")});
  EXPECT_EQ(Get<Image>("Picker")->GetSprite(), Sprite::Get("icons/gem"));
}

}  // namespace

namespace {

/// Maple Harbour with renovation: a slot in each of its first three regions.
constexpr const char* BuildDefs = R"xml(<root><build_info><cities><city name="NewYork" bundle="build_test"><regions>
  <region name="Region0" index="0"><slots><slot name="Pier"><items><item name="pier_old" level="0" cost="0"/><item name="pier_new" level="1" cost="12"/><item name="pier_blue" level="1" cost="15"/></items></slot></slots></region>
  <region name="Region1" index="1"><slots><slot name="Kiosk"><items><item name="kiosk_old" level="0" cost="0"/><item name="kiosk_new" level="1" cost="12"/></items></slot></slots></region>
  <region name="Region2" index="2"><slots><slot name="Tower"><items><item name="tower_old" level="0" cost="0"/><item name="tower_new" level="1" cost="12"/></items></slot></slots></region>
</regions></city></cities></build_info></root>)xml";

constexpr const char* CityScene = R"xml(<Object name="City"><Canvas/>
  <Object name="Region0"><Region_Build Index="0" Name="Region0" BuildSlots="@Pier"/>
    <Object name="Pier"><BuildSlot BuildSlotName="Pier" BuildItems="@Items/*" BuildIcon="@Mark"/>
      <Object name="Items"><Object name="pier_old" size="100"><BuildItem ItemName="pier_old"/><Image/></Object>
        <Object name="pier_new" size="100" active="false"><BuildItem ItemName="pier_new"/><Image/></Object></Object>
      <Object name="Mark" size="60"><BuildIcon/><Image/><Object name="Price" text="" size="60"/></Object>
    </Object></Object>
  <Object name="Region1"><Region_Build Index="1" Name="Region1" BuildSlots="@Kiosk"/>
    <Object name="Kiosk"><BuildSlot BuildSlotName="Kiosk" BuildItems="@Items/*" BuildIcon="@Mark"/>
      <Object name="Items"><Object name="kiosk_old" size="100"><BuildItem ItemName="kiosk_old"/><Image/></Object>
        <Object name="kiosk_new" size="100" active="false"><BuildItem ItemName="kiosk_new"/><Image/></Object></Object>
      <Object name="Mark" size="60"><BuildIcon/><Image/><Object name="Price" text="" size="60"/></Object>
    </Object></Object>
  <Object name="Region2"><Region_Build Index="2" Name="Region2" BuildSlots="@Tower"/>
    <Object name="Tower"><BuildSlot BuildSlotName="Tower" BuildItems="@Items/*" BuildIcon="@Mark"/>
      <Object name="Items"><Object name="tower_old" size="100"><BuildItem ItemName="tower_old"/><Image/></Object>
        <Object name="tower_new" size="100" active="false"><BuildItem ItemName="tower_new"/><Image/></Object></Object>
      <Object name="Mark" size="60"><BuildIcon/><Image/><Object name="Price" text="" size="60"/></Object>
    </Object></Object>
  <Object name="Build"><Controller_City_Build Regions="@Region0 @Region1 @Region2" BuildSlots="@Pier @Kiosk @Tower" Window_Build="@Window"
    BuildTimer="cooking/map/renovation/build_timer"/></Object>
  <Object name="Window" use="cooking/map/renovation/window_build"/>
</Object>)xml";

/// Levels won, by region: every tier of each.
std::string WonLevels(std::initializer_list<int> counts) {
  std::string regions;
  int index = 0;
  for (const int count : counts) {
    std::string progress;
    for (int i = 0; i < count; ++i) progress += Format("{0},100,3|", i);
    regions += Format(R"(<region index=\"{0}\" progress=\"{1}\"/>)", index++, progress);
  }
  return regions;
}

class CityBuildTest : public CookingTest {
 protected:
  void SetUp() override { Start({10, 21, 9}); }
  /// `won`: the levels won in each region, every tier of each.
  void Start(std::initializer_list<int> won) {
    const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
    defs.Root()
        .SelectFirstNode("tutorials")
        .AddCopy(XmlDocument::Parse(R"xml(<root>
      <tutorial name="Birthday2020FirstStar" region="(NewYork,0)"><step event="never"/></tutorial></root>)xml")
                     .Root()
                     .SelectFirstNode("tutorial"));
    // In place of the shipped towns' renovation.
    if (const XmlNode shipped = defs.Root().SelectFirstNode("build_info")) defs.Root().RemoveChild(shipped);
    defs.Root().AddCopy(XmlDocument::Parse(BuildDefs).Root().SelectFirstNode("build_info"));
    // The town's looks: the pier's blue one is a template with nothing of a look in it.
    defs.Root().SelectFirstNode("bundles").AddCopy(
        XmlDocument::Parse("<root><bundle name='build_test' tag='startup'/></root>").Root().SelectFirstNode("bundle"));
    AddFile("test/build_test/bundle.xml", "<Bundle name='build_test'/>");
    AddFile("test/build_test/pier_new.xml", "<Object name='pier_new'><Content_Build_Item/></Object>");
    AddFile("test/build_test/kiosk_new.xml", "<Object name='kiosk_new'><Content_Build_Item/></Object>");
    AddFile("test/build_test/pier_blue.xml", "<Object name='pier_blue'/>");
    defs.Root().SelectFirstNode("features").AddAttrValue("build_meta", true);
    SetDefs(defs.Root().OuterXml());
    AddFile("cooking/city_build_test.terms.xml", R"xml(<Terms language="English">
      <Term key="Cook/MapUI/EventRenovateWindow/Titles//Pier_1">Mend the pier</Term>
      <Term key="Cook/MapUI/EventRenovateWindow/Titles/NewYork/Pier_1">Mend the pier</Term></Terms>)xml");
    // By default forty keys: the first region's ten levels, the second's twenty-one and nine of the third's.
    const int last = std::data(won)[won.size() - 1];
    StartCooking(
        R"({"IsFirstPlay": 1, "CookSaveData": "<root client=\"10000\" version=\"7\"><progress city=\"NewYork\" region=\"2\" level=\")" +
        std::to_string(last) + R"(\" finish_city=\"NewYork\" finish_region=\"2\" finish_level=\")" +
        std::to_string(last - 1) + R"(\" finish_sublevel=\"2\" lastOpenedRoadLocker=\"0\"><city name=\"NewYork\">)" +
        WonLevels(won) + R"(</city></progress></root>"})");
    ASSERT_TRUE(Features::BuildMeta());
    Controller_Map_Build::Instance()->OnCityEnter("NewYork");
  }
  static Controller_Map_Build& Build() { return *Controller_Map_Build::Instance(); }
};

TEST_F(CityBuildTest, FortyKeysOpenTheFirstTwoRegionsAndABuildIsKeptInTheCitysRecord) {
  ASSERT_EQ(Controller_Progress::Instance()->GetRecommendationCountForCity("NewYork"), 40);
  Spawn(CityScene);
  RunFrames(2);
  EXPECT_TRUE(Get<Region_Build>("Region0")->IsUnlocked);
  EXPECT_TRUE(Get<Region_Build>("Region1")->IsUnlocked);
  EXPECT_TRUE(Get<BuildSlot>("Kiosk")->IsUnlocked);
  EXPECT_FALSE(Get<Region_Build>("Region2")->IsUnlocked);
  EXPECT_FALSE(Get<BuildSlot>("Tower")->IsUnlocked);
  // And, until the table is made again, 120 / 40 regions count as open.
  EXPECT_TRUE(Build().IsRegionUnlocked("Region1"));
  EXPECT_TRUE(Build().IsRegionUnlocked("Region2"));

  Controller_Balance::Instance()->SetBuildPoints(12, "NewYork");
  Get<BuildSlot>("Pier")->OpenWindow_Build();
  RunFrames(2);
  ASSERT_TRUE(Get<SceneObject>("Common/Renovate")->IsActiveInHierarchy());
  Get<Window_Build>("Window")->Apply(false);
  RunFrames(2);
  EXPECT_EQ(Controller_Balance::Instance()->GetBuildPoints("NewYork"), 0);
  EXPECT_TRUE(Get<SceneObject>("Items/pier_new")->IsActiveInHierarchy());
  const XmlDocument saved = XmlDocument::CreateFrom(Build());
  EXPECT_NE(saved.Root().OuterXml().find(R"(name="Pier" value="pier_new")"), std::string::npos)
      << saved.Root().OuterXml();
}

// A town's slot offers any look of the next level, the first of its own list that matches, and prices any look.
TEST_F(CityBuildTest, ATownsSlotOffersItsFirstListedLookOfTheNextLevelAndFindsTheStoredVariantByName) {
  Spawn(R"(<Object name="Looks"><Object name="old"><BuildItem ItemName="pier_old"/></Object>
    <Object name="new"><BuildItem ItemName="pier_new"/></Object><Object name="blue"><BuildItem ItemName="pier_blue"/></Object></Object>)");
  const Ref<BuildItem> old = Get<BuildItem>("Looks/old");
  const Ref<BuildItem> fresh = Get<BuildItem>("Looks/new");
  const Ref<BuildItem> blue = Get<BuildItem>("Looks/blue");
  Provider_City_Build_Data data;
  EXPECT_EQ(data.GetCurrentLevelForSlot("Pier"), 0);
  EXPECT_EQ(data.GetNextUpgradeOrDefault("Pier", {old, blue, fresh}), blue);
  EXPECT_EQ(data.GetNextUpgradeOrDefault("Pier", {old, fresh, blue}), fresh);
  EXPECT_EQ(data.GetBuildItemCost("Pier", old), 0) << "any look of the slot has its price";
  EXPECT_EQ(data.GetBuildItemCost("Pier", blue), 15);
  EXPECT_EQ(data.GetBuildItemLevel("Pier", blue), 1);
  EXPECT_FALSE(data.GetNextUpgradeOrDefault("Nowhere", {old, blue}));
  EXPECT_FALSE(data.IsAbleToRenovate("Nowhere", "pier_new"));

  ASSERT_TRUE(Build().TryBuyUpgrade("Pier", "pier_blue", "Region0", true));
  EXPECT_EQ(data.GetCurrentItem("Pier", {old, fresh, blue}), blue) << "the stored variant, found by name";
  EXPECT_EQ(data.GetCurrentItem("Pier", {old, fresh}), fresh) << "no match: the item at the level's place";
  EXPECT_FALSE(data.GetCurrentItem("Pier", {old})) << "the list is shorter than the level";
  EXPECT_FALSE(data.GetNextUpgradeOrDefault("Pier", {old, fresh, blue})) << "at its best";
}

// A town's look comes from the town's bundle once the map has brought it, by the look's name in any region; a
// template that holds no look is none, and copying nothing it is never copied twice.
TEST_F(CityBuildTest, ATownsLookComesFromItsBundleAndATemplateWithoutOneIsNone) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Provider_City_Build_Data data;
  EXPECT_FALSE(data.LoadItemContent("Pier", "pier_new")) << "the bundle comes as the map starts loading";
  EventManager::Fire(Map_StartLoading{"NewYork"});
  RunFrames(10);
  ASSERT_TRUE(Build().GetContentBundle("NewYork"));
  const Ref<Content_Build_Item> fresh = data.LoadItemContent("Pier", "pier_new");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->GetObject().Name(), "pier_new");
  EXPECT_TRUE(data.LoadItemContent("Kiosk", "kiosk_new")) << "a slot of the second region";
  const std::pair<const char*, const char*> none[] = {
      {"Pier", "pier_old"}, {"Pier", "pier_blue"}, {"Pier", "kiosk_new"}, {"Nowhere", "pier_new"}};
  for (const auto& [slot, item] : none) EXPECT_FALSE(data.LoadItemContent(slot, item)) << slot << " " << item;

  Spawn(CityScene);
  RunFrames(2);
  Controller_City_Build& controller = *Get<Controller_City_Build>("Build");
  const Ref<BuildItem> blue =
      Spawn(R"(<Object name="Blue"><BuildItem ItemName="pier_blue"/></Object>)")->GetComponent<BuildItem>();
  const Ref<BuildItem> shown = Get<BuildItem>("Items/pier_new");
  for (int time = 0; time < 2; ++time) {
    blue->PreviewObject(controller, "Pier");
    shown->PreviewObject(controller, "Pier");
  }
  EXPECT_EQ(blue->GetTransform().ChildCount(), 0);
  EXPECT_FALSE(blue->Content);
  ASSERT_EQ(shown->GetTransform().ChildCount(), 1);
  EXPECT_EQ(shown->Content->GetObject().Name(), "pier_new");

  Build().OnCityEnter("Rome");
  EXPECT_FALSE(data.LoadItemContent("Pier", "pier_new")) << "a town without renovation";
}

// A town's reads stand on the region that lists the slot, and on the town's own bricks; a slot that no region of the
// town lists has nothing to read or buy. Every look counts as shown, and nothing is bought with gems.
TEST_F(CityBuildTest, ATownsReadsFindTheSlotsRegionAndTheTownsOwnBricks) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Provider_City_Build_Data data;
  Controller_Balance::Instance()->SetBuildPoints(7, "NewYork");
  Controller_Balance::Instance()->SetBuildPoints(30, "Rome");
  Controller_Balance::Instance()->SetExtraLevelPoints(40);
  EXPECT_EQ(data.GetBuildPoints(), 7);
  EXPECT_EQ(data.GetCurrentLevelForSlot("Kiosk"), 0) << "a slot of the second region";
  EXPECT_NE(KeyValueStore::Profile().GetString("UserData").find(R"(name=\"Kiosk\" value=\"kiosk_old\")"),
            std::string::npos)
      << "its starting look is stored and saved as it is first asked for";
  EXPECT_FALSE(data.IsAbleToRenovate("Kiosk", "kiosk_new"));
  Controller_Balance::Instance()->SetBuildPoints(12, "NewYork");
  EXPECT_TRUE(data.IsAbleToRenovate("Kiosk", "kiosk_new"));
  data.BuyUpgrade("Kiosk", "kiosk_new", false, true);
  EXPECT_EQ(Build().GetCurrentUpgradeForSlot("Kiosk", "Region1"), "kiosk_new") << "gems play no part in a town";
  EXPECT_EQ(data.GetBuildPoints(), 0);
  EXPECT_EQ(data.GetCurrentLevelForSlot("Kiosk"), 1);

  Spawn(R"(<Object name="Looks"><Object name="stray"><BuildItem ItemName="pier_new"/></Object></Object>)");
  const Ref<BuildItem> stray = Get<BuildItem>("Looks/stray");
  EXPECT_FALSE(data.GetCurrentLevelForSlot("Nowhere"));
  EXPECT_FALSE(data.GetCurrentItem("Nowhere", {stray}));
  EXPECT_FALSE(data.GetBuildItemLevel("Nowhere", stray));
  EXPECT_FALSE(data.GetBuildItemCost("Nowhere", stray));
  Controller_Balance::Instance()->SetBuildPoints(12, "NewYork");
  data.BuyUpgrade("Nowhere", "pier_new", false, false);
  EXPECT_EQ(data.GetBuildPoints(), 12);
  EXPECT_EQ(Build().GetCurrentUpgradeForSlot("Pier", "Region0"), "pier_old");

  EXPECT_TRUE(data.IsItemAppeared("pier_new"));
  EXPECT_FALSE(data.IsPremiumItemBought("pier_new"));
  const Ref<BuildSlot> nowhere =
      Spawn(R"(<Object name="Nowhere"><BuildSlot BuildSlotName="Nowhere"/></Object>)")->GetComponent<BuildSlot>();
  EXPECT_TRUE(data.CanSlotUnlock(*nowhere, {})) << "regions decide";
}

// A window on the map holds the first lesson back: each time the two seconds run out under a window they start again.
TEST_F(CityBuildTest, TheFirstLessonWaitsTwoSecondsAgainWhileAWindowIsUp) {
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Spawn(CityScene);
  Controller_Balance::Instance()->SetBuildPoints(1, "NewYork");
  RunSeconds(1.5);
  Manager_Window::Instance().ShowWindow<Window_Help_Info>(
      [](Window_Help_Info& window) { window.Show(HelpType::Combo); });
  RunSeconds(3);
  EXPECT_FALSE(lessons.IsTutorialActive()) << "a window is up";
  Manager_Window::Instance().CurrentWindow()->Hide();
  for (int frame = 0; frame < 30 && Manager_Window::Instance().HasWindows(); ++frame) RunFrames(1);
  ASSERT_FALSE(Manager_Window::Instance().HasWindows());
  RunSeconds(1.1);
  EXPECT_FALSE(lessons.IsTutorialActive()) << "the last two seconds began under the window, at four";
  RunSeconds(0.6);
  EXPECT_EQ(lessons.CurTutorialName(), "TokyoNew");
}

// The first visit's lesson begins two seconds in, chosen by the bricks held; a town whose first slot is built has none.
TEST_F(CityBuildTest, TheFirstLessonGoesByTheBricksAndOnlyForATownNotYetBegun) {
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Spawn(CityScene);
  Controller_Balance::Instance()->SetBuildPoints(1, "NewYork");
  int begun = 0;
  Get<Controller_City_Build>("Build")->TutorialAction.Add([&] { ++begun; });
  RunFrames(60);
  EXPECT_FALSE(lessons.IsTutorialActive());
  RunFrames(90);
  EXPECT_EQ(lessons.CurTutorialName(), "TokyoNew");
  EXPECT_EQ(begun, 1);
  lessons.FinishTutorial("TokyoNew");

  // The pier, the first region's first slot, mended: two bricks would choose another lesson, which does not begin.
  Controller_Balance::Instance()->SetBuildPoints(14, "NewYork");
  Get<BuildSlot>("Pier")->OpenWindow_Build();
  RunFrames(2);
  Get<Window_Build>("Window")->Apply(false);
  RunFrames(2);
  ASSERT_EQ(Controller_Balance::Instance()->GetBuildPoints("NewYork"), 2);
  Get<Controller_City_Build>("Build")->StartTutorial();
  EXPECT_FALSE(lessons.IsTutorialActive());
  EXPECT_FALSE(lessons.IsTutorialFinished("TokyoOld"));
  EXPECT_EQ(begun, 1);
}

/// Maple Harbour with a third region four times as long, so that a player can hold 160 keys.
class CrowdedCityBuildTest : public CityBuildTest {
 protected:
  void SetUp() override {
    const char* path = "Configs/Balance/CityConfig_NewYork.xml";
    const XmlDocument city = XmlDocument::Parse(ContentFiles::Read(path));
    const XmlNode levels = city.Root().SelectNodes("city/region")[2].SelectFirstNode("levels");
    std::vector<XmlNode> own;
    for (const XmlNode level : levels.Children("level")) own.push_back(level);
    for (int copy = 0; copy < 3; ++copy)
      for (const XmlNode level : own) levels.AddCopy(level);
    AddFile(path, city.Root().OuterXml());
    Start({10, 21, 129});
  }
};

// With 160 keys or more the table has no open region at all, and no region is opened outright either.
TEST_F(CrowdedCityBuildTest, AHundredAndSixtyKeysLeaveEveryRegionLocked) {
  ASSERT_EQ(Controller_Progress::Instance()->GetRecommendationCountForCity("NewYork"), 160);
  Spawn(CityScene);
  RunFrames(2);
  for (const char* region : {"Region0", "Region1", "Region2"}) {
    EXPECT_FALSE(Get<Region_Build>(region)->IsUnlocked) << region;
    EXPECT_FALSE(Build().IsRegionUnlocked(region)) << region;
  }
  EXPECT_FALSE(Get<BuildSlot>("Pier")->IsUnlocked);
  EXPECT_FALSE(Get<SceneObject>("Pier/Mark")->IsActiveSelf());
}

// The build camera brings the map to itself as the map opens, unless the birthday's first lesson holds the map;
// a build's own request glides there over a second, outranking any other request.
TEST_F(CityBuildTest, TheBuildCameraCentresAtTheStartButNotUnderTheBirthdaysFirstLesson) {
  constexpr const char* Rig = R"(<Object name="Rig">
    <Object name="Cam" at="1000 0 -10"><Camera OrthographicSize="960"/><Scroll_Camera Controller="@Map"/><Map_Centering/></Object>
    <Object name="Map" size="8000 1920" pivot="0 0.5"><Canvas Mode="World" Camera="@Cam"/>
      <Controller_Camera_Scroll Content="@."/><HitArea/></Object>
    <Object name="Here" at="3000 0"><Controller_Build_Map_Camera/></Object></Object>)";
  const auto x = [] { return Scroll_Camera::Instance()->PositionX(); };
  for (const bool birthday : {false, true}) {
    if (birthday) ASSERT_TRUE(Controller_Tutorial::Instance()->TryBeginTutorial("Birthday2020FirstStar"));
    const Ref<SceneObject> rig = Spawn(Rig);
    RunFrames(3);
    EXPECT_EQ(Controller_Build_Map_Camera::Instance(), Get<Controller_Build_Map_Camera>("Rig/Here"));
    EXPECT_EQ(Get<Map_Centering>("Rig/Cam")->StartPosition, 3000);
    if (birthday) {
      EXPECT_NEAR(x(), 1000, 1);
      // A glide is held back by any lesson; the rest of the rule is tested without one.
    } else {
      EXPECT_NEAR(x(), 3000, 1);
      Get<Map_Centering>("Rig/Cam")->CenterSelfToTrans(5000, Map_Centering::Reasons::Diner, true);
      EventManager::Fire(Camera_CenteringForce{Vector3(2000, 0, 0)});
      RunSeconds(0.5);
      EXPECT_GT(x(), 2000) << "under way";
      EXPECT_LT(x(), 5000);
      RunSeconds(0.6);
      EXPECT_NEAR(x(), 2000, 1);
    }
    rig->Destroy();
    RunFrames(2);
    EXPECT_FALSE(Controller_Build_Map_Camera::Instance());
  }
}

// Any lesson's end reaches the town's scene, once its first lesson has been looked for.
TEST_F(CityBuildTest, EveryLessonsEndIsPassedOnToTheTownsScene) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Spawn(CityScene);
  RunFrames(2);
  int ended = 0;
  Get<Controller_City_Build>("Build")->TutorialCompleteAction.Add([&] { ++ended; });
  Get<Controller_City_Build>("Build")->StartTutorial();
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.IsTutorialActive());
  lessons.FinishTutorial(lessons.CurTutorialName());
  EXPECT_EQ(ended, 1);
  ASSERT_TRUE(lessons.TryBeginTutorial("Birthday2020FirstStar"));
  lessons.FinishTutorial("Birthday2020FirstStar");
  EXPECT_EQ(ended, 2) << "a lesson of another feature counts too";
}

// Find opens the town's next level, but not for a player with no lives who is not immortal either.
TEST_F(CityBuildTest, FindOpensTheNextLevelOnlyWithALifeOrImmortality) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Controller_Tutorial::Instance()->DebugForceCompleteTutorial("TokyoOld");
  Controller_Balance::Instance()->SetBuildPoints(0, "NewYork");
  Spawn("<Object><MapStarter/></Object>");
  Spawn(CityScene);
  RunFrames(2);
  TakeErrors();  // the map's starter finds the test's own
  Manager_Window& windows = Manager_Window::Instance();
  for (int frame = 0; frame < 300 && windows.HasWindows(); ++frame) {
    if (windows.CurrentWindow()) windows.CurrentWindow()->Hide();  // the map's greetings
    RunFrames(1);
  }
  ASSERT_FALSE(windows.HasWindows());
  Controller_Lives& lives = *Controller_Lives::Instance();
  while (lives.Lives() > 0) lives.DropLive();
  const auto find = [&windows] {
    Get<BuildSlot>("Pier")->OpenWindow_Build();
    RunFrames(2);
    EXPECT_TRUE(Get<SceneObject>("Common/Find")->IsActiveInHierarchy());
    Get<Button>("Common/Find")->Click();
    RunSeconds(1);
    return FindComponent<PlayWindow>() || windows.IsTypeEnqueued(WindowClass::Of<PlayWindow>());
  };
  EXPECT_FALSE(find());

  Controller_Immortality::Instance()->TryAddImmortality(30);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  ASSERT_TRUE(Controller_Immortality::Instance()->IsActualImmortal());
  EXPECT_TRUE(find());
  TakeErrors();  // the test's map has no shop to fly rewards to
}

}  // namespace
