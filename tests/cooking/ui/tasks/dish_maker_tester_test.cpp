/*
 * Drives the dish preview tool through its whole list of tests, reading its progress from the
 * caption and the drawn layers. The list is first compared with the city data, then LoadNext()
 * steps through it one food or alias at a time until the caption reports the end.
 */
#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/ui/tasks/dish_maker.h"
#include "cooking/ui/tasks/dish_maker_tester.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

class DishMakerTesterTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _object = Spawn(R"(<Object use="cooking/map/dish_maker_tester"/>)");
    RunFrames(2);
    _tester = _object->GetComponent<Tester_Dish_Maker>();
  }
  std::string Caption() const {
    return _object->GetTransform().Find("Caption")->GetObject().GetComponent<Text>()->GetText();
  }
  // Counts enabled layers, adding each bool as 0 or 1.
  int Drawn() const {
    int drawn = 0;
    for (const Ref<Image>& layer : _object->GetComponent<DishMaker>()->Layers) drawn += layer->IsEnabled();
    return drawn;
  }

  Ref<SceneObject> _object;
  Ref<Tester_Dish_Maker> _tester;
};

// The tool walks every region from the first, each one's foods served in orders and then its aliases, drawing each
// as the task screens would, and says when it has been through them all.
TEST_F(DishMakerTesterTest, ItWalksEveryRegionsFoodsThenAliasesAndSaysWhenDone) {
  const Controller_City& cities = *Controller_City::Instance();
  const auto& tests = _tester->Tests();
  ASSERT_FALSE(tests.empty());
  EXPECT_EQ(tests.front().Region, cities.FirstRegion()->Id);
  const RegionInfo* second = cities.GetNextRegion(tests.front().Region, true);
  ASSERT_TRUE(second && tests.size() > 1);
  EXPECT_EQ(tests[1].Region, second->Id);
  const RegionInfo& first = *cities.FirstRegion();
  for (const std::string& food : tests.front().Foods) EXPECT_TRUE(first.Foods.At(food).InOrder) << food;
  EXPECT_EQ(tests.front().Aliases.size(), first.Aliases.size());

  _tester->LoadNext();
  RunSeconds(1);
  const std::string& food = tests.front().Foods.front();
  EXPECT_EQ(Caption(), "Food: " + food);
  EXPECT_GT(Drawn(), 0) << food << " is drawn from its region's pictures";
  // Reloading must not advance the walk, or the count of steps below would be off by one.
  _tester->ReloadCurTest();
  RunFrames(2);
  EXPECT_EQ(Caption(), "Food: " + food) << "the same again";

  size_t items = 0;
  for (const auto& test : tests) items += test.Foods.size() + test.Aliases.size();
  // The count starts at 1 because one LoadNext() has already shown the first item. With 5 items,
  // four more calls reach the last, and only the call after that completes the test.
  for (size_t i = 1; i < items; ++i) _tester->LoadNext();
  EXPECT_NE(Caption(), "Test complete") << "on the last item";
  _tester->LoadNext();
  EXPECT_EQ(Caption(), "Test complete");
  // Takes whatever the walk logged without checking it.
  TakeErrors();
}

}  // namespace
