/*
 * Walks a list of test items, one list per region, and shows each item through the DishMaker on
 * the same object. OnStart builds the lists, LoadNext moves a pair of indexes (region, item)
 * forward, and LoadCurrent turns them into a name, has the region's content loaded and hands over
 * to Draw. ReloadCurTest repeats the item the indexes stand on. Toggle, apart from the component,
 * creates or destroys the object that carries the tool.
 */
#include "cooking/ui/tasks/dish_maker_tester.h"

#include "base/fields.h"
#include "base/format.h"
#include "cooking/delivery/loader_content.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/region_info.h"
#include "cooking/ui/tasks/dish_maker.h"
#include "engine/content/resources.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Tester_Dish_Maker);

void Tester_Dish_Maker::Describe(Fields& f) { f("Caption", _caption); }

void Tester_Dish_Maker::DescribeOperations(Operations& op) {
  op("LoadNext", &Tester_Dish_Maker::LoadNext);
  op("ReloadCurTest", &Tester_Dish_Maker::ReloadCurTest);
}

void Tester_Dish_Maker::OnStart() {
  _maker = GetComponent<DishMaker>();
  // Its own loader, so that the task screens' pictures are neither taken nor let go.
  _loader = MakeRef<Loader_Task_Content>();
  BuildTests();
}

void Tester_Dish_Maker::BuildTests() {
  _tests.clear();
  const auto& cities = Controller_City::Instance();
  // Without the cities the list stays empty, and LoadNext then reports the test complete at once.
  if (!cities) return;
  for (const RegionInfo* region = cities->FirstRegion(); region; region = cities->GetNextRegion(region->Id, true)) {
    TestInfo& test = _tests.emplace_back();
    test.Region = region->Id;
    for (const auto& [name, food] : region->Foods) {
      if (food.InOrder) test.Foods.push_back(name);
    }
    for (const auto& [name, alias] : region->Aliases) test.Aliases.push_back(name);
  }
}

// Both indexes start at -1, so the first call enters region 0, sets the item back to -1 and goes
// round again to pick item 0. The loop also passes over a region that has neither foods nor
// aliases. At the end the indexes stay on the last item, so a further call only repeats the
// closing line.
void Tester_Dish_Maker::LoadNext() {
  while (true) {
    if (_curTest >= 0 && _curTest < static_cast<int>(_tests.size())) {
      const TestInfo& test = _tests[static_cast<size_t>(_curTest)];
      if (_curItem + 1 < static_cast<int>(test.Foods.size() + test.Aliases.size())) {
        ++_curItem;
        return LoadCurrent();
      }
    }
    if (_curTest + 1 >= static_cast<int>(_tests.size())) return Say("Test complete");
    ++_curTest;
    _curItem = -1;
  }
}

void Tester_Dish_Maker::ReloadCurTest() { LoadCurrent(); }

void Tester_Dish_Maker::LoadCurrent() {
  // Stops a reload made before the first LoadNext, when both indexes are still -1.
  if (_curTest < 0 || _curTest >= static_cast<int>(_tests.size()) || _curItem < 0) return;
  const TestInfo& test = _tests[static_cast<size_t>(_curTest)];
  const size_t item = static_cast<size_t>(_curItem);
  // Foods and aliases share one run of item numbers, foods first. With 3 foods and 2 aliases, item
  // 2 is the last food and item 3 is alias 0.
  const bool alias = item >= test.Foods.size();
  if (alias && item - test.Foods.size() >= test.Aliases.size()) return;
  const std::string name = alias ? test.Aliases[item - test.Foods.size()] : test.Foods[item];
  Say((alias ? "Alias: " : "Food: ") + name);
  const int testIndex = _curTest, itemIndex = _curItem;
  // A region's pictures come with its bundle; the item is drawn once they are there, unless the tester moved on.
  const bool loading = _loader->TryStartDownloadRegionContent(test.Region.CityName(), test.Region.RegionIndex(),
                                                              {this, [this, testIndex, itemIndex] {
                                                                 // The whole of LoadCurrent runs again, not just
                                                                 // Draw, so the loader is asked once more and the
                                                                 // item is drawn if it then has nothing to load.
                                                                 if (testIndex == _curTest && itemIndex == _curItem)
                                                                   LoadCurrent();
                                                               }});
  if (!loading) Draw(test, name, alias);
}

void Tester_Dish_Maker::Draw(const TestInfo& test, const std::string& name, bool alias) {
  if (!_maker) return;
  // Cleared before the lookups, so that an item that fails leaves no layers of the one before it
  // on show.
  _maker->HideAll();
  const RegionId& region = test.Region;
  const auto& cities = Controller_City::Instance();
  if (alias) {
    const AliasInfo* info = cities ? cities->GetAlias(region, name) : nullptr;
    // Each lookup needs the one before it: alias, dish, setup object, DishSetup. A null at one of
    // them falls through to the error below; a dish found also means that info is set.
    const DishInfo* dish = info ? cities->DetectDish(region, name) : nullptr;
    const Ref<SceneObject> object =
        dish ? _loader->GetSetup(region.CityName(), region.RegionIndex(), dish->Name) : nullptr;
    if (const Ref<DishSetup> setup = object ? object->GetComponent<DishSetup>() : nullptr) {
      return _maker->ShowDish(region, *dish, setup, info->Foods);
    }
  } else {
    const Ref<SceneObject> object = _loader->GetSetup(region.CityName(), region.RegionIndex(), name);
    if (const Ref<FoodSetup> setup = object ? object->GetComponent<FoodSetup>() : nullptr) {
      return _maker->ShowFood(region, setup);
    }
  }
  const std::string missing = Format("Can't load: {0} for {1}", name, region.ToString());
  Log::TraceError(Tag_Cooking_Log::Task, missing);
  if (_caption) _caption->SetText(missing);
}

void Tester_Dish_Maker::Say(const std::string& line) {
  // The line goes in as an argument, not as the format, so braces in a name are not read as
  // placeholders.
  Log::TraceFormat(Tag_Cooking_Log::Task, "{0}", line);
  if (_caption) _caption->SetText(line);
}

void DishMakerTester::Toggle() {
  // The object's name is the only record that the tool is open, so it must be the same here and in
  // Create.
  if (const Ref<SceneObject> shown = SceneObject::Find("[DishMakerTester]")) return shown->Destroy();
  const Ref<SceneObject> root = SceneObject::Create("[DishMakerTester]");
  const Ref<Canvas> canvas = root->AddComponent<Canvas>();
  // Above the windows, which it is there to look past.
  canvas->SetSortingLayer(SortingLayer::Cook_UI);
  canvas->SetSortingOrder(1000);
  Instantiate(Resources::Get("cooking/map/dish_maker_tester"), Ref<Transform>(&root->GetTransform()));
}
