#include <gtest/gtest.h>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_charity_event.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/charity/charity_windows.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/reward_views.h"
#include "engine/content/resources.h"
#include "engine/scene/scene_object.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/collect_items.h"

namespace {

/// A win streak and a charity drive, both running (the drive's last step comes on its ninth day), with their icons on a
/// town map's bar.
class CollectEventItemsTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
      <event name="Streak" start="2027-01-03 10-00" duration="72"><steps>
        <step level_count="3"><reward gold="40"/></step></steps></event></events></root>)xml");
    AddFile("Configs/Events/CharityEventConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events>
      <event cfg_ver="1" name="Drive" start="2027-01-01 00-00" duration="336">
        <steps><step value="5000"><reward real="1"/></step><step value="20000"><reward real="4"/></step></steps>
        <points><point key="0" value="0"/><point key="336" value="33600"/></points>
      </event></events></root>)xml");
    StartCampaign({}, {}, "charity_event='true'");
    RunFrames(2);
    Controller_Map::Instance()->SumulatorEnterMap("Paris");
    _bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
               ->GetComponentInChildren<Scroll_City_Map_UI>();
    _bar->LoadTemplates({Resources::Load<Holder_City_Map_UI_Icon>("cooking/citymap_ui_icons/marathon"),
                         Resources::Load<Holder_City_Map_UI_Icon>("cooking/citymap_ui_icons/charity_event")});
    RunFrames(2);
  }
  Ref<SceneObject> Icon(UIIconType type) const {
    const Icon_City_Map_UI* icon = _bar->GetIcon_City_Map_UI(type);
    return icon ? icon->GO : nullptr;
  }
  /// Where the items that a reward shows fly to.
  static std::vector<Ref<Transform>> Targets(const RewardInfo& reward) {
    std::vector<Ref<Transform>> targets;
    for (const CollectItem& item : CollectItems(reward, RunFrames)) targets.push_back(item.Target);
    return targets;
  }

  Ref<Scroll_City_Map_UI> _bar;
};

// A streak's win and a drive's point each fly one item to the event's icon, only when the reward marks them, the
// event runs and its icon shows on the bar.
TEST_F(CollectEventItemsTest, AnEventsMarkFliesToItsIconWhileTheEventRunsAndTheIconShows) {
  ASSERT_TRUE(Controller_Marathon::Instance()->IsEventActive());
  ASSERT_TRUE(Controller_Charity_Event::Instance()->IsEventActive());
  const Ref<SceneObject> streak = Icon(UIIconType::Marathon), drive = Icon(UIIconType::CharityEvent);
  ASSERT_TRUE(streak && streak->IsActiveInHierarchy() && drive && drive->IsActiveInHierarchy());
  const Ref<Transform> toStreak = &streak->GetTransform();
  const Ref<Transform> toDrive = &drive->GetComponent<Container_Charity_Event>()->GetTransform();

  const RewardInfo both{.MarathonTarget = true, .CharityEventTarget = true};
  EXPECT_EQ(CollectItems(both, RunFrames), (std::vector<CollectItem>{{toDrive, RewardIcons::ByName("CharityEvent")},
                                                                     {toStreak, RewardIcons::ByName("Marathon")}}));
  EXPECT_TRUE(Targets({.Price = PriceInfo::FromReal(1)}).empty()) << "neither marked";
  EXPECT_EQ(Targets({.MarathonTarget = true}), std::vector{toStreak});

  streak->SetActive(false);
  EXPECT_EQ(Targets(both), std::vector{toDrive}) << "no streak icon in sight";
  streak->SetActive(true);
  drive->SetActive(false);
  EXPECT_EQ(Targets(both), std::vector{toStreak}) << "no drive icon in sight";
  drive->SetActive(true);

  // The drive's last step waits to be claimed, its icon still shows, and it takes no more points; the streak is over.
  EventManager::Fire(Pre_Level_End{{"Paris", 0, 0}, true});
  Skip(TimeSpan::FromHours(120));
  RunFrames(2);
  ASSERT_TRUE(Controller_Charity_Event::Instance()->IsEventActive());
  ASSERT_EQ(Controller_Charity_Event::Instance()->CurState(), Charity::EventState::FinalReward);
  ASSERT_TRUE(drive && drive->IsActiveInHierarchy());
  ASSERT_FALSE(Controller_Marathon::Instance()->IsEventActive());
  EXPECT_TRUE(Targets(both).empty());
  TakeErrors();
}

/// A food truck's run, whose map the player can open from Paris.
class CollectOnEventMapTest : public CampaignTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraMapConfig.xml", R"xml(<root><events>
      <event name="Truck" region="(NewYork,0)" start="2027-01-04 08-00" duration="48"><reward real="1"/></event>
      </events><cities><city name="NewYork"><region><level_info><level><sublevel/></level></level_info></region>
      </city></cities></root>)xml");
    StartCampaign();
    RunFrames(2);
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Extra_Map::Instance()->TryRefreshConfig();
    EventManager::Fire(Map_Open{});
    Controller_Map::Instance()->SumulatorEnterMap("Paris");
    RunFrames(2);
  }
  /// The map's bar, and the world map's button; answers the chests' icon where the bar shows it.
  Ref<Transform> SpawnMapUI() {
    const auto bar = Spawn(R"(<Object size="400 1490"><Object use="cooking/map/icon_bar"/></Object>)")
                         ->GetComponentInChildren<Scroll_City_Map_UI>();
    bar->LoadTemplates({Resources::Load<Holder_City_Map_UI_Icon>("cooking/citymap_ui_icons/chests")});
    Spawn(R"(<Object name="MapUI"><Object name="Stage"><Object name="CityMapUI"><Object name="WorldMap"/>
      </Object></Object></Object>)");
    RunFrames(2);
    const Icon_City_Map_UI* chests = bar->GetIcon_City_Map_UI(UIIconType::Chests);
    return chests && chests->GO && chests->GO->IsActiveInHierarchy() ? &chests->GO->GetTransform() : nullptr;
  }
  static RewardInfo Tickets() {
    RewardInfo reward;
    reward.AddChestTicket(ChestName::Silver, 1);
    return reward;
  }

  const CityMapIconEntry _chests{UIIconType::Chests, [] { return true; }};
};

// A chest's tickets fly to the chests' icon of a town map's bar; on an event's map, which counts no chests, to the
// world map's button.
TEST_F(CollectOnEventMapTest, ChestTicketsFlyToTheChestsOnATownMapAndToTheWorldMapOnAnEventsMap) {
  const Sprite ticket = RewardIcons::ByName("TicketSilver");
  ASSERT_TRUE(ticket);
  const Ref<Transform> chests = SpawnMapUI();
  ASSERT_TRUE(chests);
  EXPECT_EQ(CollectItems(Tickets(), RunFrames), (std::vector<CollectItem>{{chests, ticket}}));

  ASSERT_TRUE(Controller_Extra_Map::Instance()->IsEventActive());
  Controller_Map::Instance()->ClearMapScene();
  Controller_Extra_Map::Instance()->StartMap("Paris");
  RunFrames(2);
  ASSERT_EQ(MapHandler::LevelType(), LevelType::ExtraMap);
  SpawnMapUI();
  const Ref<SceneObject> worldMap = SceneObject::Find("MapUI/Stage/CityMapUI/WorldMap");
  ASSERT_TRUE(worldMap);
  EXPECT_EQ(CollectItems(Tickets(), RunFrames), (std::vector<CollectItem>{{&worldMap->GetTransform(), ticket}}));
  TakeErrors();
}

}  // namespace
