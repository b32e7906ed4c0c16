/*
 * Checks that per-city lists are looked up by exact name with the first match winning, that
 * filtering switches scene objects on and off across cities, and that a missing picture changes
 * nothing. The tests fill the collections by hand and read back the objects' active flags.
 */
#include "cooking/ui/sprites/city_collections.h"

#include <string>

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

/// Two regions' objects for Alpha, listed twice with different objects, and one for Beta.
class CityCollectionsTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    // The positions matter below: 0 and 1 belong to the first Alpha entry, 2 to the second, 3 to
    // Beta.
    for (const char* name : {"A0", "A1", "Twin", "B0"}) _objects.push_back(Spawn(Format("<Object name='{0}'/>", name)));
    _collection.Cities = {City("Alpha", {_objects[0], _objects[1]}), City("Alpha", {_objects[2]}),
                          City("Beta", {_objects[3]})};
  }
  static Item_City_GO_Collection City(const std::string& name, std::vector<Ref<SceneObject>> items) {
    Item_City_GO_Collection city;
    city.CityName = name;
    city.Items = std::move(items);
    return city;
  }
  std::string Active() const {
    std::string names;
    for (const Ref<SceneObject>& object : _objects) names += object->IsActiveSelf() ? object->Name() + " " : "";
    return names;
  }

  std::vector<Ref<SceneObject>> _objects;
  Collection_City_GO _collection;
};

TEST_F(CityCollectionsTest, ACityIsServedByItsFirstEntryAndRegionsOutsideTheListAreNone) {
  EXPECT_EQ(_collection.GetItems("Alpha")->size(), 2u);
  EXPECT_EQ(_collection.GetItems("alpha"), nullptr) << "names are compared exactly";
  // Alpha's first entry holds two objects, so 2 is just past its end.
  for (const int index : {-1, 2}) EXPECT_EQ(_collection.GetItem(RegionId("Alpha", index)), nullptr) << index;
  EXPECT_EQ(*_collection.GetItem(RegionId("Alpha", 1)), _objects[1]);

  _collection.FilterItems("Alpha", 1);
  EXPECT_EQ(Active(), "A1 Twin ") << "the second Alpha entry is never switched";
  // An index past the end leaves none of the city's objects on.
  _collection.FilterItems("Alpha", 2);
  EXPECT_EQ(Active(), "Twin ");
  // Without an index the whole city is shown, and B0, switched off by the Alpha filter, returns.
  _collection.FilterItems("Beta");
  EXPECT_EQ(Active(), "Twin B0 ");
}

TEST_F(CityCollectionsTest, ACityWithoutItsPictureKeepsTheImageAsItWas) {
  Colletion_City_Sprite sprites;
  Item_City_Sprite_Collection alpha;
  alpha.CityName = "Alpha";
  sprites.Cities = {alpha};
  EXPECT_FALSE(sprites.GetSprite("Alpha")) << "an empty list has no first sprite";
  EXPECT_FALSE(sprites.GetSprite("Gamma"));

  const Ref<CitySprite> image = Spawn("<Object sprite='icons/coin'><CitySprite/></Object>")->GetComponent<CitySprite>();
  // Two frames give the component, which has no collection set, time to act.
  RunFrames(2);
  EXPECT_TRUE(image->GetComponent<Image>()->GetSprite()) << "the picture stays";
}

}  // namespace
