/*
 * Checks where holders lay the copies that content placements ask for, and when holders lay, hide
 * and replace copies as the worn pack changes. The placement tests hand a hand-made info to a
 * holder through Setup::SetupContent and compare the names of the parents its copies ended up
 * under. The pack tests wear winter_lights through Controller_Custom_Content instead and look at
 * what the holders and the chef's skeleton did by themselves. Several checks run frames first,
 * because components start, packs arrive and destroyed copies go only as frames pass. The last
 * tests open the real lobby and a town's map, where the camera and the stage block exist.
 */
#include <gtest/gtest.h>

#include <optional>

#include "cooking/map/map_starter.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/content_packs/holder_content.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/rewards/reward_item.h"
#include "engine/animation/skeleton.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/custom_content_events.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"
#include "support/cooking_test.h"

namespace {

/// Starts listening for applied packs the first time the top bar's holder beside it lays a copy, and notes whether
/// that copy was still the holder's when it heard.
class ListensOnceACopyLands final : public Component {
 public:
  void Describe(Fields&) override {}
  // Runs while the holder is still laying its copy, so the subscription made here comes ahead of
  // one the holder makes after laying.
  void OnChildrenChanged() override {
    // A token already held means a copy was seen before. Without this guard a later copy would
    // overwrite _first and subscribe a second time.
    if (_token != ListenerToken::None) return;
    // Takes the last child as the copy that has just landed, so the holder beside it must append
    // its copy rather than put it at an earlier sibling place.
    _first = Ref(&GetTransform().GetChild(GetTransform().ChildCount() - 1)->GetObject());
    _token = EventManager::Subscribe<CustomContentPack_Applied>(this, [this] {
      const auto& copies = GetComponent<Holder_Top_UI_Content>()->Objects();
      // Compares identity, not count: a holder that has already laid its pack again also has one
      // copy, but a different object, and that gives false.
      HeardBeforeTheCopyWent = !copies.empty() && copies.front() == _first;
    });
  }
  // The listener captures this component, so it must not stay subscribed once the component is
  // destroyed.
  void OnDestroy() override { EventManager::Unsubscribe<CustomContentPack_Applied>(_token); }

  // Empty until the event is heard, which keeps "never heard" apart from "heard too late", which
  // is false.
  std::optional<bool> HeardBeforeTheCopyWent;

 private:
  Ref<SceneObject> _first;
  ListenerToken _token = ListenerToken::None;
};
REGISTER_COMPONENT(ListensOnceACopyLands);

class ContentHoldersTest : public CookingTest {
 protected:
  ContentHoldersTest() {
    StartCooking();
    // The piece stands at 10 0 rather than at the origin, so a test can tell an offset added to
    // the piece's own position from one that replaces it.
    _piece = Spawn(R"(<Object name="Piece" at="10 0"/>)");
  }

  /// The names of the parents that the holder's copies went under, in order.
  static std::string Parents(const CustomContent::Holder_Content& holder) {
    // Stays empty when the holder has no copies, and the tests read an empty string as "nothing
    // was laid". Two copies under one parent give its name twice, so a surplus copy shows as well.
    std::string names;
    for (const Ref<SceneObject>& copy : holder.Objects()) {
      names += (names.empty() ? "" : " ") + copy->GetTransform().Parent()->Name();
    }
    return names;
  }
  // Works for each pairing of info and holder that Setup::SetupContent accepts. A set-up replaces
  // the holder's earlier copies, so the result speaks for this one placement even when a holder is
  // used again in a loop.
  template <class Info, class Holder>
  static std::string Apply(const Info& info, Holder& holder) {
    Setup::SetupContent(std::vector<Info>{info}, holder);
    return Parents(holder);
  }
  static Controller_Custom_Content& Packs() { return *Controller_Custom_Content::Instance(); }
  /// Owns the winter pack and wears all of it.
  static void WearWinterPack() {
    // The pack is owned first and then worn. Its content is not in straight away, so frames must
    // run before a test can rely on it.
    Packs().ObtainContent("winter_lights");
    Packs().ActivateWholeContent("winter_lights", true);
    RunFrames(5);
    // A failed ASSERT leaves only this helper, not the test that called it; the test goes on with
    // its failure recorded.
    ASSERT_TRUE(Packs().IsContentPackDownloaded("winter_lights"));
  }

  Ref<SceneObject> _piece;
};

TEST_F(ContentHoldersTest, CityMapPlacementsGoUnderTheButtonsTheirKindNames) {
  const auto holder = Spawn(R"(<Object name="Block">
      <Holder_City_Map_UI_Content CakeButton="@Cake" LeftButtons="@Left1 @Left2"/>
      <Object name="Cake"/><Object name="Left1"/><Object name="Left2"/></Object>)")
                          ->GetComponent<Holder_City_Map_UI_Content>();
  // One placement and the space-separated parents it should reach, with an empty string where no
  // copy is expected.
  struct Case {
    CityMapUIContentType type;
    int index;
    const char* parents;
  };
  // For the left buttons, -1 means both of them, 0 and 1 pick one, and 2 is past the end of the
  // two given, so it lays nothing instead of falling back to the block. The default kind goes
  // under the holder's own object.
  for (const Case& c :
       {Case{CityMapUIContentType::LeftButtons, -1, "Left1 Left2"}, Case{CityMapUIContentType::LeftButtons, 0, "Left1"},
        Case{CityMapUIContentType::LeftButtons, 1, "Left2"}, Case{CityMapUIContentType::LeftButtons, 2, ""},
        Case{CityMapUIContentType::CakeButton, -1, "Cake"}, Case{CityMapUIContentType::Default, -1, "Block"},
        // No map starter here, so no stage block to lay it in.
        Case{CityMapUIContentType::ChildStageUI, -1, ""}}) {
    Info_City_Map_UI_Content info;
    info.GO = _piece;
    info.Type = c.type;
    info.LeftButtonIndex = c.index;
    EXPECT_EQ(Apply(info, *holder), c.parents) << EnumName(c.type) << " " << c.index;
  }
  // GO is left unset while the kind is one that worked above, so the missing object is the only
  // reason for an empty result.
  Info_City_Map_UI_Content empty;
  empty.Type = CityMapUIContentType::CakeButton;
  EXPECT_EQ(Apply(empty, *holder), "") << "a placement without an object makes no copy";
}

TEST_F(ContentHoldersTest, MapPlacementsKeepToTheirCitiesAndTheLobbysInterfaceTakesItsOwnWhateverTheCity) {
  const auto holder =
      Spawn(R"(<Object name="Effects"><Holder_Map_Content/></Object>)")->GetComponent<Holder_Map_Content>();
  // Root points at the controller's own object, so a placement that the lobby's interface takes
  // reports LobbyUI as its parent.
  Spawn(R"(<Object name="LobbyUI"><LobbyUIController Root="@."/></Object>)");
  RunFrames();
  struct Case {
    MapContentType type;
    ConditionType condition;
    const char* city;
    const char* parents;
  };
  // The list of cities is the same in each row. IgnoredCities turns away only NewYork and lets an
  // empty city name through, SpecifiedCities lets only NewYork through, and None does not look at
  // the list. The Stage row is laid in NewYork although its condition ignores that city.
  for (const Case& c : {Case{MapContentType::Default, ConditionType::IgnoredCities, "NewYork", ""},
                        Case{MapContentType::Default, ConditionType::IgnoredCities, "", "Effects"},
                        Case{MapContentType::Default, ConditionType::IgnoredCities, "Prague", "Effects"},
                        Case{MapContentType::Default, ConditionType::SpecifiedCities, "NewYork", "Effects"},
                        Case{MapContentType::Default, ConditionType::SpecifiedCities, "", ""},
                        Case{MapContentType::Default, ConditionType::None, "NewYork", "Effects"},
                        Case{MapContentType::Stage, ConditionType::IgnoredCities, "NewYork", "LobbyUI"},
                        // Outside the lobby there is no main camera.
                        Case{MapContentType::Camera, ConditionType::None, "NewYork", ""}}) {
    // The city has to be set before the set-up, which weighs the condition against the city of
    // that moment.
    Controller_Map::Instance()->SetCurCityName(c.city);
    Info_Map_Content info;
    info.GO = _piece;
    info.Type = c.type;
    info.CondType = c.condition;
    info.CondValues = {"NewYork"};
    EXPECT_EQ(Apply(info, *holder), c.parents)
        << EnumName(c.type) << " " << EnumName(c.condition) << " in '" << c.city << "'";
  }
}

TEST_F(ContentHoldersTest, EachCounterOfTheTopBarTakesOnlyItsOwnPlacements) {
  const auto bar = Spawn(R"(<Object name="Bar">
      <Object name="Lives"><Holder_Top_UI_Content TopType="Live"/></Object>
      <Object name="Gems"><Holder_Top_UI_Content TopType="jewel"/></Object></Object>)");
  // Both holders get the same three placements, in an order unlike that of the bar. Star belongs
  // to neither, and a holder that took a foreign placement would show its own name more than once.
  std::vector<Info_Top_UI_Content> content(3);
  for (Info_Top_UI_Content& info : content) info.GO = _piece;
  content[0].Type = UISetupType::jewel;
  content[1].Type = UISetupType::Star;
  content[2].Type = UISetupType::Live;
  const auto lives = Get<Holder_Top_UI_Content>("Bar/Lives"), gems = Get<Holder_Top_UI_Content>("Bar/Gems");
  Setup::SetupContent(content, *lives);
  Setup::SetupContent(content, *gems);
  EXPECT_EQ(Parents(*lives), "Lives");
  EXPECT_EQ(Parents(*gems), "Gems");
}

TEST_F(ContentHoldersTest, ACopyTakesItsSiblingPlaceAndOffsetAndASecondSetUpReplacesTheFirst) {
  const auto holder = Spawn(R"(<Object name="Kitchen"><Holder_Kitchen_UI_Content Panel="@Panel"/>
      <Object name="Panel"><Object name="A"/><Object name="B"/></Object></Object>)")
                          ->GetComponent<Holder_Kitchen_UI_Content>();
  Info_Kitchen_UI_Content info;
  info.GO = _piece;
  info.Type = KitchenUIContentType::Panel;
  // Place 0 puts the copy ahead of A and B, which an appended copy would not reach.
  info.Sibling = 0;
  info.Offset = {5, 7, 0};
  EXPECT_EQ(Apply(info, *holder), "Panel");
  // Held so that the test can see later whether this very object was destroyed, after the holder
  // has let go of it.
  const Ref<SceneObject> first = holder->Objects().at(0);
  EXPECT_EQ(first->GetTransform().SiblingIndex(), 0);
  // The offset is added to the piece's own position: 10 + 5 = 15 across and 0 + 7 = 7 up.
  EXPECT_EQ(first->GetTransform().LocalPosition(), (Vector3{15, 7, 0}));

  info.Sibling = -1;
  // A kind without a parent lays nothing, yet the set-up still clears the earlier copy.
  info.Type = KitchenUIContentType::BoardLimit;  // not given to this holder
  EXPECT_EQ(Apply(info, *holder), "");
  // The cleared copy is looked at only after frames have run, since its destruction need not be
  // complete when the set-up returns.
  RunFrames();
  EXPECT_FALSE(first) << "the set-up clears what the last one made";

  info.Type = KitchenUIContentType::Panel;
  EXPECT_EQ(Apply(info, *holder), "Panel");
  // A and B hold places 0 and 1, so a last copy stands at 2. A first copy left behind would have
  // pushed it to 3.
  EXPECT_EQ(holder->Objects().at(0)->GetTransform().SiblingIndex(), 2) << "-1 puts it last";
}

TEST_F(ContentHoldersTest, TheMapsHoldersFollowTheWornPackUntilTheirOwnKindGoesBackToTheDefault) {
  // The pack is worn before the holders are spawned, so what they lay comes from their start and
  // not from hearing of a change.
  WearWinterPack();
  const auto map = Spawn(R"(<Object><Holder_Map_Content/></Object>)")->GetComponent<Holder_Map_Content>();
  const auto kitchen = Spawn(R"(<Object><Holder_Kitchen_Content/></Object>)")->GetComponent<Holder_Kitchen_Content>();
  RunFrames();
  ASSERT_EQ(map->Objects().size(), 1u);
  EXPECT_EQ(map->Objects()[0]->Name(), "Fall");
  EXPECT_EQ(kitchen->Objects().size(), 1u) << "the kitchen lays the pack's decor as it starts";

  // Stepping aside only switches the copy off; it stays in the holder's list and can be shown
  // again without a new set-up.
  Packs().SetActiveCurrentOverride(false);
  EXPECT_FALSE(map->Objects()[0]->IsActiveSelf()) << "hidden while a preview shows";
  Packs().SetActiveCurrentOverride(true);
  EXPECT_TRUE(map->Objects()[0]->IsActiveSelf());

  // Each kind of override is put away by itself. Losing the decor must not cost the map its
  // effect, and only the removal of MapEffect empties the holder.
  Packs().RemoveOverride(OverrideType::Decor);
  EXPECT_EQ(map->Objects().size(), 1u) << "the map's effect is still worn";
  Packs().RemoveOverride(OverrideType::MapEffect);
  EXPECT_TRUE(map->Objects().empty());
  // No frames run between this call and the check, so the holder has to lay its copy within the
  // call itself.
  Packs().ActivateContentItem(OverrideType::MapEffect, "winter_lights");
  EXPECT_EQ(map->Objects().size(), 1u) << "applied again";
}

// The top bar lays its pack before it follows the packs' changes, unlike the map's holders: whatever its laying
// brings in hears the next change before the bar replaces its copies.
TEST_F(ContentHoldersTest, TheTopBarLaysItsPackBeforeItFollowsThePacksChanges) {
  WearWinterPack();
  const auto lives =
      Spawn(R"(<Object name="Lives"><Holder_Top_UI_Content TopType="Live"/><ListensOnceACopyLands/></Object>)");
  RunFrames();
  ASSERT_EQ(lives->GetComponent<Holder_Top_UI_Content>()->Objects().size(), 1u);
  // Fired by hand with the pack unchanged: the bar replaces its copy all the same, and the probe
  // hears the event first because it subscribed during the laying.
  EventManager::Fire(CustomContentPack_Applied{});
  const auto probe = lives->GetComponent<ListensOnceACopyLands>();
  ASSERT_TRUE(probe->HeardBeforeTheCopyWent.has_value());
  EXPECT_TRUE(*probe->HeardBeforeTheCopyWent);
  // One copy and not two shows that the old one was replaced rather than joined by another.
  EXPECT_EQ(lives->GetComponent<Holder_Top_UI_Content>()->Objects().size(), 1u) << "laid again";
}

// A pack bought on the map is worn before its pictures are in; the holders on screen put it on once they come, though
// they come in the bundle that the pack shares with others and not under the pack's own name.
TEST_F(ContentHoldersTest, HoldersOnScreenPutOnAPackWhosePicturesArriveAfterItWasChosen) {
  // This holder starts while no pack is worn, so it must find its copy later through the packs'
  // changes.
  const auto map = Spawn(R"(<Object><Holder_Map_Content/></Object>)")->GetComponent<Holder_Map_Content>();
  RunFrames();
  ASSERT_TRUE(map->Objects().empty());
  Packs().ObtainContent("winter_lights");
  Packs().ActivateWholeContent("winter_lights", true);
  // Proves that the pack is chosen but not yet in. If it were in already, the test would not reach
  // the late arrival it is about.
  ASSERT_FALSE(Packs().IsContentPackDownloaded("winter_lights"));
  RunFrames(5);
  ASSERT_TRUE(Packs().IsContentPackDownloaded("winter_lights"));
  ASSERT_EQ(map->Objects().size(), 1u);
  EXPECT_EQ(map->Objects()[0]->Name(), "Fall");
}

TEST_F(ContentHoldersTest, AResultWindowsChefWearsThePacksClipsWhileShownAndGoesBackToItsOwnWhenHidden) {
  const auto chef = Spawn(R"(<Object use="cooking/kitchen/ui/chef"/>)");
  const auto skeleton = chef->GetComponent<Skeleton>();
  // Kept before any pack is worn, as the measure for both the return on hiding and the showing
  // without a pack.
  const ClipSet own = skeleton->Clips();
  WearWinterPack();
  // The chef was already on screen when the pack was put on. Hiding and showing it again makes it
  // dress as a window does when it opens.
  chef->SetActive(false);
  chef->SetActive(true);
  skeleton->SetAnimation(0, "Lose", true);
  EXPECT_NE(skeleton->Clips(), own);
  EXPECT_EQ(skeleton->Clips()->Path, "cooking/content_packs/winter_lights/chef");
  RunFrames();
  EXPECT_EQ(chef->GetComponentInChildren<Image>()->GetSprite().Name(), "content_packs/winter_lights_chef_sad");

  // Hiding gives the chef's own clips back at once, with no frame in between.
  chef->SetActive(false);
  EXPECT_EQ(skeleton->Clips(), own);
  Packs().RemoveOverride(OverrideType::Chef);
  chef->SetActive(true);
  EXPECT_EQ(skeleton->Clips(), own) << "without a pack the window shows the default chef";
  // The animation was started on the pack's clips, and changing the clip set must not drop it from
  // its track.
  EXPECT_EQ(skeleton->AnimationName(0), "Lose") << "the clip it played goes on";
  RunFrames();
  EXPECT_EQ(chef->GetComponentInChildren<Image>()->GetSprite().Name(), "kitchen_ui/chef_sad");
}

// A kitchen's panels take the worn pack as they start. A window's holder of another kind than the chef takes the
// decor's pack, so it still dresses the chef while only the chef's own pack has been put away.
TEST_F(ContentHoldersTest, TheKitchensPanelsTakeThePackAtStartAndAWindowsDecorHolderTheDecorsPack) {
  WearWinterPack();
  const auto panels = Spawn(R"(<Object name="Stage"><Holder_Kitchen_UI_Content Panel="@Panel"/><Object name="Panel"/>
      </Object>)")
                          ->GetComponent<Holder_Kitchen_UI_Content>();
  RunFrames();
  EXPECT_EQ(Parents(*panels), "Panel");

  const auto chef = Spawn(R"(<Object use="cooking/kitchen/ui/chef"/>)");
  const auto skeleton = chef->GetComponent<Skeleton>();
  const auto holder = chef->GetComponentInChildren<Holder_Windows_Content>();
  ASSERT_TRUE(holder);
  // Hidden first, so that the clips read next are the chef's own and not those of the pack it was
  // spawned under.
  chef->SetActive(false);
  const ClipSet own = skeleton->Clips();
  Packs().RemoveOverride(OverrideType::Chef);
  // With the chef's pack gone and the decor's still worn, the kind alone decides: Default follows
  // the decor and still dresses the chef.
  holder->Type = WindowsContentType::Default;
  chef->SetActive(true);
  ASSERT_TRUE(skeleton->Clips());
  EXPECT_EQ(skeleton->Clips()->Path, "cooking/content_packs/winter_lights/chef");
  // The kind is changed back before the chef is hidden and shown, since the clips are chosen as it
  // is shown.
  holder->Type = WindowsContentType::WinLoseWindowChef;
  chef->SetActive(false);
  chef->SetActive(true);
  EXPECT_EQ(skeleton->Clips(), own) << "the chef's own kind has no pack";
}

// In the lobby a map effect may ride its main camera, where the effect's condition lets it.
TEST_F(ContentHoldersTest, InTheLobbyAMapEffectRidesTheCameraWhereItsConditionHolds) {
  OpenGameScene();
  // Spawned after the scene is opened, so the test does not lean on the fixture's piece from
  // before.
  const auto piece = Spawn(R"(<Object name="Piece"/>)");
  const auto holder =
      Spawn(R"(<Object name="Effects"><Holder_Map_Content/></Object>)")->GetComponent<Holder_Map_Content>();
  RunFrames();
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Info_Map_Content info;
  info.GO = piece;
  info.Type = MapContentType::Camera;
  info.CondValues = {"NewYork"};
  // The camera's name is not fixed here. It is enough that the copy has a parent and that this is
  // not the holder's own object.
  const std::string camera = Apply(info, *holder);
  EXPECT_FALSE(camera.empty());
  EXPECT_NE(camera, "Effects");
  // The same city and list with the opposite condition: NewYork is now ignored, so the camera gets
  // no copy.
  info.CondType = ConditionType::IgnoredCities;
  EXPECT_EQ(Apply(info, *holder), "");
  TakeErrors();
}

// On a town's map the stage's block takes the placements for its own children and for its right buttons.
TEST_F(ContentHoldersTest, OnATownsMapTheStageBlockTakesItsChildrenAndRightButtons) {
  OpenGameScene(
      R"({"IsFirstPlay":1,"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/>)"
      R"(<tutorial name=\"FixTask\" value=\"true\"/><tutorial name=\"ShopUpgrade\" value=\"true\"/></tutorial>)"
      R"(<progress city=\"NewYork\" region=\"0\" level=\"1\" finish_city=\"NewYork\" finish_region=\"0\" )"
      R"(finish_level=\"0\" finish_sublevel=\"2\"><city name=\"NewYork\"><region index=\"0\" progress=\"0,100,3|\"/>)"
      R"(</city></progress></root>"})");
  // Goes from the lobby through the regional panel to the NewYork map, waiting for each screen
  // because the next tap needs it open.
  RunScript(
      "wait 3\ntap RegionalButton\nwait-for Regional/Panel\nwait 1\ntap CityMap\nwait-for Map_NewYork 30\nwait 4");
  ASSERT_TRUE(MapStarter::Instance());
  const Ref<Map::StageUI> stage = FindComponent<Map::StageUI>();
  // Checks each link in turn, as the name read below goes through all of them.
  ASSERT_TRUE(stage && stage->UIBlock && stage->UIBlock->ScaledRoot);
  const auto holder = Spawn(R"(<Object name="Block"><Holder_City_Map_UI_Content/></Object>)")
                          ->GetComponent<Holder_City_Map_UI_Content>();
  const std::string root = stage->UIBlock->ScaledRoot->Name();
  const auto piece = Spawn(R"(<Object name="Piece"/>)");
  // The holder names no buttons of its own, so both kinds can only find their place through the
  // stage on screen.
  for (const CityMapUIContentType type : {CityMapUIContentType::ChildStageUI, CityMapUIContentType::RightButtons}) {
    Info_City_Map_UI_Content info;
    info.GO = piece;
    info.Type = type;
    EXPECT_EQ(Apply(info, *holder), root) << EnumName(type);
  }
  TakeErrors();
}

// A pack's preview fills its row with what the purchase grants.
TEST_F(ContentHoldersTest, APacksPreviewShowsWhatItsPurchaseGrants) {
  const auto preview = Spawn(R"(<Object use="cooking/content_packs/winter_lights/Holder_Content_Preview_Window"/>)")
                           ->GetComponent<Holder_Content_Preview_Window>();
  ASSERT_TRUE(preview->Holder_Booster);
  // Counts only the items that can be seen, so hidden ones in the row do not matter.
  const auto shown = [&] {
    int count = 0;
    for (const Ref<RewardItem>& item : preview->Holder_Booster->GetObject().GetComponentsInChildren<RewardItem>())
      count += item->GetObject().IsActiveInHierarchy();
    return count;
  };
  RunFrames();
  // The row may hold items already, so the test measures growth and not a total.
  const int before = shown();
  RewardInfo reward = RewardInfo::FromBooster("NewYork", "Waiter", 2);
  reward.AddBooster({BoosterName::Freeze, 1});
  preview->Holder_Booster->Setup(reward);
  RunFrames();
  // Two boosters make two more items. The amounts do not add items, or Waiter's 2 and Freeze's 1
  // would make three.
  EXPECT_EQ(shown(), before + 2);
}

}  // namespace
