#include "cooking/kitchen/ui/initializer_base_content.h"

#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// Records how each request ended.
class Probe final : public Initializer_Base_Content {
 public:
  void Request(LevelType type, float timeOut = 2) { TryLoadContent("PlayWindow", type, timeOut); }
  using Initializer_Base_Content::ResetMovedContent;
  using Initializer_Base_Content::SetContentToPlace;
  void OnReadyToDraw(bool contentLoaded) override { Answers.push_back(contentLoaded); }
  void OnContentLoaded() override { ++Loads; }

  std::vector<bool> Answers;
  int Loads = 0;
};

class InitializerContentTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _probe = SceneObject::Create("Probe")->AddComponent<Probe>();
  }
  /// Asks, and gives the answer time to come.
  bool Request(LevelType type, float timeOut = 2) {
    const size_t before = _probe->Answers.size();
    _probe->Request(type, timeOut);
    for (int i = 0; i < 180 && _probe->Answers.size() == before; ++i) RunFrames(1);
    EXPECT_EQ(_probe->Answers.size(), before + 1) << "one answer for each request";
    return !_probe->Answers.empty() && _probe->Answers.back();
  }

  Ref<Probe> _probe;
};

// The diner's dress is loaded once and kept: a city level between two diner levels answers with the plain layout at
// once, and leaves the dress for the next.
TEST_F(InitializerContentTest, AnEventsDressIsLoadedOnceAndACityLevelWearsNone) {
  ASSERT_TRUE(Request(LevelType::Diner));
  const Ref<SceneObject> dress = _probe->content;
  ASSERT_TRUE(dress);
  EXPECT_FALSE(dress->IsActiveSelf()) << "kept aside until a window places its pieces";
  EXPECT_TRUE(Request(LevelType::Diner));
  EXPECT_FALSE(Request(LevelType::Normal));
  EXPECT_FALSE(Request(LevelType::Grind));
  EXPECT_TRUE(Request(LevelType::Diner));
  EXPECT_EQ(_probe->content, dress);
  EXPECT_EQ(_probe->Loads, 1);
}

// A dress that comes after its wait is over is dropped: the window has opened in its own layout by then.
TEST_F(InitializerContentTest, ADressThatComesTooLateIsDropped) {
  _probe->Request(LevelType::Diner, 0.001f);
  RunFrames(120);
  EXPECT_EQ(_probe->Answers, std::vector{false});
  EXPECT_FALSE(_probe->content);
  EXPECT_EQ(_probe->Loads, 0);
  EXPECT_TRUE(Request(LevelType::Diner)) << "the next request waits long enough";
}

TEST_F(InitializerContentTest, AWaitOfNothingHasNoLimit) {
  EXPECT_TRUE(Request(LevelType::Diner, 0));
  EXPECT_EQ(_probe->Loads, 1);
}

// A dress that the bundles do not hold is said, and the window opens in its own layout.
TEST_F(InitializerContentTest, AMissingDressIsSaidAndTheWindowWearsItsOwnLayout) {
  EXPECT_FALSE(Request(LevelType::ExtraMap));
  EXPECT_FALSE(_probe->content);
  EXPECT_FALSE(TakeErrors().empty());
}

// A part of the window moved for an event goes back where it stood, in the state it had then.
TEST_F(InitializerContentTest, AMovedPartGoesBackToItsPlaceAndItsState) {
  const Ref<SceneObject> window = SceneObject::Create("Window");
  SceneObject::Create("Title", &window->GetTransform());
  const Ref<SceneObject> play = SceneObject::Create("Play", &window->GetTransform());
  const Ref<SceneObject> slot = SceneObject::Create("Slot");
  play->SetActive(false);
  _probe->SetContentToPlace(&play->GetTransform(), &slot->GetTransform(), false);
  EXPECT_EQ(play->GetTransform().Parent(), &slot->GetTransform());
  play->SetActive(true);
  _probe->ResetMovedContent();
  EXPECT_EQ(play->GetTransform().Parent(), &window->GetTransform());
  EXPECT_EQ(play->GetTransform().SiblingIndex(), 1);
  EXPECT_FALSE(play->IsActiveSelf());
}

// The hard level's mark: its text takes the colour of the level's kind, and its objects show for a hard level only.
TEST_F(InitializerContentTest, TheHardLevelMarkShowsItsObjectsForAHardLevelOnly) {
  const Ref<SceneObject> root = SceneObject::Create("Mark");
  root->SetActive(false);
  const Ref<SceneObject> badge = SceneObject::Create("Badge", &root->GetTransform());
  const Ref<SceneObject> plain = SceneObject::Create("Plain", &root->GetTransform());
  const Ref<PlayWindowContent::Content_Difficult> mark = root->AddComponent<PlayWindowContent::Content_Difficult>();
  mark->Text = SceneObject::Create("Text", &root->GetTransform())->AddComponent<Text>();
  mark->EnableTextColor = Color(1, 0, 0, 1);
  mark->DisableTextColor = Color(0, 0, 1, 1);
  mark->ObjectsToEnable = {badge, nullptr};
  mark->ObjectsToDisable = {plain};
  root->SetActive(true);
  EXPECT_FALSE(badge->IsActiveSelf()) << "hidden until a level is drawn";
  for (const bool hard : {true, false}) {
    mark->SetEnable(hard);
    EXPECT_EQ(badge->IsActiveSelf(), hard);
    EXPECT_EQ(plain->IsActiveSelf(), !hard);
    EXPECT_EQ(mark->Text->GetColor(), hard ? mark->EnableTextColor : mark->DisableTextColor);
  }
}

// A mark meant for the towns only colours its text on an event's map.
TEST_F(InitializerContentTest, OnAnEventsMapATownsMarkOnlyColoursItsText) {
  Controller_Map::Instance()->ClearMapScene();
  Controller_Food_Court::Instance()->StartMap("Paris");
  RunFrames(2);
  ASSERT_TRUE(MapHandler::IsCustomMap());
  const Ref<SceneObject> root = SceneObject::Create("Mark");
  const Ref<SceneObject> badge = SceneObject::Create("Badge", &root->GetTransform());
  const Ref<SceneObject> plain = SceneObject::Create("Plain", &root->GetTransform());
  root->SetActive(false);
  const Ref<PlayWindowContent::Content_Difficult> mark = root->AddComponent<PlayWindowContent::Content_Difficult>();
  mark->Text = SceneObject::Create("Text", &root->GetTransform())->AddComponent<Text>();
  mark->EnableTextColor = Color(1, 0, 0, 1);
  mark->ObjectsToEnable = {badge};
  mark->ObjectsToDisable = {plain};
  mark->IsOnlyForCities = true;
  root->SetActive(true);
  mark->SetEnable(true);
  EXPECT_EQ(mark->Text->GetColor(), mark->EnableTextColor);
  EXPECT_FALSE(badge->IsActiveSelf());
  EXPECT_TRUE(plain->IsActiveSelf());
  TakeErrors();
}

/// A run of the diner and one of the large truck, each under a name of its own that no dress is made for.
class InitializerFallbackTest : public InitializerContentTest {
 protected:
  void SetUp() override {
    std::string levels;
    for (int i = 0; i < 3; ++i)
      levels += "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
    const std::string config = Format(
        R"xml(<root><events><event cfg_ver="3" name="Run" custom_name="Retro" region="(NewYork,0)" start="2027-01-04 10-00"
        duration="48"><steps><step level_count="3"><reward real="1"/></step></steps></event></events>
        <cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
        levels);
    for (const char* file : {"Configs/Events/DinerConfig.xml", "Configs/Events/LargeFTConfig.xml"})
      AddFile(file, config);
    InitializerContentTest::SetUp();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Diner::Instance()->TryRefreshConfig();
    Controller_Large_FT::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

TEST_F(InitializerFallbackTest, AnEventWithoutADressOfItsOwnWearsTheDefaultOne) {
  ASSERT_EQ(Controller_Diner::Instance()->DinerName(), "Diner_Retro");
  ASSERT_EQ(Controller_Large_FT::Instance()->LargeFoodTruckName(), "LargeFT_Retro");
  for (const auto& [type, dress] :
       {std::pair{LevelType::Diner, "PlayWindow_Diner"}, {LevelType::LargeFT, "PlayWindow_LargeFT"}}) {
    EXPECT_TRUE(Request(type)) << ToText(type);
    ASSERT_TRUE(_probe->content) << ToText(type);
    EXPECT_EQ(_probe->content->Name(), dress);
  }
  // The own dress's bundle is asked of the services, which do not have it.
  TakeErrors();
}

}  // namespace
