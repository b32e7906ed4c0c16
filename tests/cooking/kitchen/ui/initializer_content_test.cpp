#include "cooking/kitchen/ui/initializer_base_content.h"

#include <gtest/gtest.h>

#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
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

}  // namespace
