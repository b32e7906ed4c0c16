/*
 * Pins the names and numbers of the scene, loading look and scene event enums. One test rebuilds
 * the full name lists from cities, events and regions, and ExpectNamesInOrder holds each enum
 * against its list, where a name's index is its number. Further tests fix chosen numbers as plain
 * literals and check the rules by which a common scene, a loading scene or a region's scene is
 * found from a name. A new enum value must also be added to the rebuilt lists, at the index equal
 * to its number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "cooking/state/flow/controller_scenes.h"
#include "framework/enums/enum_factory.h"

namespace {

using enum SceneTypes;

// The common scene follows from how the name begins and needs something after the prefix.
// Map_Paris and ExtraMap_Christmas share Map_Common, whereas plain Map and Kitchen get none.
// Loading_ExtraMap_Basic gets none either, though ExtraMap_ stands inside its name.
TEST(SceneNamesTest, MapsAndKitchensShareACommonSceneByTheirNamesAlone) {
  const std::pair<SceneTypes, const char*> cases[] = {
      {Map_Paris, "Map_Common"},
      {ExtraMap_Christmas, "Map_Common"},
      {Kitchen_Paris_0, "Kitchen_Common"},
      {Kitchen_Casablanca_0, "Kitchen_Common"},
      {Upgrades_Paris_1, ""},
      {GameScene, ""},
      {Loading_ExtraMap_Basic, ""},
      {Map, ""},
      {Kitchen, ""},
  };
  for (const auto& [scene, common] : cases)
    EXPECT_EQ(Controller_Scenes::FindCommonSceneName(scene), common) << EnumName(scene);
  EXPECT_EQ(Controller_Scenes::GetLoadingSceneName(LoadingTypes::ExtraMap_Basic), "Loading_ExtraMap_Basic");
  EXPECT_EQ(Controller_Scenes::GetLoadingSceneName(Controller_Scenes::DefaultLoadingTypes), "Loading_NewYork");
}

// Checks a whole enum against a list in three ways for each index: the value's number, its name,
// and the value parsed back from that name. E has to be given by the caller, since it can't be
// deduced from the names.
template <class E>
void ExpectNamesInOrder(const std::vector<std::string>& names) {
  const std::vector<E> values = EnumValues<E>();
  // Must stop here on a mismatch, because the loop indexes values by the length of names. The
  // assertion leaves only this helper; the calling test goes on.
  ASSERT_EQ(values.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(static_cast<size_t>(values[i]), i) << names[i];
    EXPECT_EQ(EnumName(values[i]), names[i]) << i;
    EXPECT_EQ(EnumFactory<E>::TryParse(names[i]), values[i]) << names[i];
  }
}

// Saves, configs and the scene files know every scene, loading look and start moment by its name and number.
TEST(SceneNamesTest, EveryNameStandsAtItsNumber) {
  // The order matters: a city's index here sets the numbers of its loading scene, map, kitchens
  // and upgrades. Casablanca, for one, is index 13.
  const std::vector<std::string> cities = {
      "NewYork",   "Paris",      "Rome",        "Rio",        "Bangkok",   "Tokyo",   "Athens",
      "Mexico",    "Moscow",     "Shanghai",    "Prague",     "Dublin",    "Seoul",   "Casablanca",
      "London",    "NewOrleans", "Munich",      "Copenhagen", "Istanbul",  "Sydney",  "NewDelhi",
      "Bruxelles", "Toronto",    "Barcelona",   "Hanoi",      "Honolulu",  "Krakow",  "CapeTown",
      "Jerusalem", "Bali",       "BuenosAires", "Alps",       "Amsterdam", "Tbilisi", "Singapore"};
  // Used twice below, for the Loading_ExtraMap_ scenes and for the ExtraMap_ scenes, so both runs
  // have the same order.
  const std::vector<std::string> events = {"Basic",
                                           "FoodCourt",
                                           "Birthday",
                                           "HalloweenEvent",
                                           "LargeFT",
                                           "LargeFT_Halloween",
                                           "Christmas",
                                           "PartnerValentine",
                                           "StPatricksDay",
                                           "Easter2019",
                                           "MothersDay",
                                           "Birthday2019",
                                           "Summer2019",
                                           "Diner",
                                           "Diner_Halloween",
                                           "Diner_Halloween2021",
                                           "wancan_shengdanjie",
                                           "FarmerMarket2019",
                                           "FallEvent",
                                           "Halloween2019",
                                           "Halloween2020",
                                           "Thanksgiving2019",
                                           "Thanksgiving2020",
                                           "Christmas2019",
                                           "Christmas2020",
                                           "WinterEvent2019",
                                           "WinterEvent2020",
                                           "StValentinesDay2020",
                                           "StValentinesDay2021",
                                           "EcoEvent2020",
                                           "Easter2020",
                                           "Birthday2020",
                                           "Picnic2020",
                                           "Summer2020",
                                           "StPatrick2021",
                                           "PartnerEvent",
                                           "Easter2021",
                                           "MothersDay2021",
                                           "Birthday2021",
                                           "ReBirthday2018",
                                           "FourthOfJuly",
                                           "Summer2021",
                                           "PetWeek2021",
                                           "BackToSchool2021",
                                           "Halloween2021"};
  // The sums further down rest on these two counts. A name dropped or doubled shows up here,
  // before it shifts the numbers after it.
  ASSERT_EQ(cities.size(), 35u);
  ASSERT_EQ(events.size(), 45u);
  // Copenhagen's first region keeps the name its scenes were first made with; Casablanca's, which we build, goes by
  // the name that its city and region compose.
  const auto regionName = [](const std::string& city, int region) {
    // Applies to kitchens and upgrades alike, so region 0 gives Kitchen_gebenhagen_0 and
    // Upgrades_gebenhagen_0, while regions 1 and 2 keep the composed Copenhagen names.
    return city == "Copenhagen" && region == 0 ? std::string("gebenhagen_0") : Format("{0}_{1}", city, region);
  };
  // NewYork's fourth region moves what follows it by one. The 35 cities have 4 + 34 * 3 = 106
  // regions.
  const auto regions = [](const std::string& city) { return city == "NewYork" ? 4 : 3; };

  // The pushes below follow the enum's own order, so none may be moved. 5 fixed names, 35 + 45
  // loading scenes and 45 extra maps fill 0 to 129, which puts Map at 130; 35 city maps then put
  // Kitchen at 166.
  std::vector<std::string> scenes = {"GameScene", "StartUp", "Start", "WorldMap", "Loading"};
  for (const std::string& city : cities) scenes.push_back("Loading_" + city);
  for (const std::string& event : events) scenes.push_back("Loading_ExtraMap_" + event);
  for (const std::string& event : events) scenes.push_back("ExtraMap_" + event);
  scenes.push_back("Map");
  for (const std::string& city : cities) scenes.push_back("Map_" + city);
  scenes.push_back("Kitchen");
  // Only the 31 cities before Alps have their kitchens in this run: 4 + 30 * 3 = 94. The loop ends
  // on the name and has no other bound, so Alps must stay in cities.
  for (size_t c = 0; cities[c] != "Alps"; ++c) {
    for (int region = 0; region < regions(cities[c]); ++region)
      scenes.push_back("Kitchen_" + regionName(cities[c], region));
  }
  // These 24 event kitchens stand between the city kitchens, and many are spelled unlike their
  // event in the list above. They are therefore written out rather than composed.
  for (const char* kitchen : {"Birthday_0",
                              "wanshengjie_shijian_0",
                              "DinerHalloween2021_0",
                              "Christmas_0",
                              "PartnerValentine_0",
                              "StPatricksDay_0",
                              "fuhuojie_2019_0",
                              "mamamen_tian_0",
                              "shengri_2019_0",
                              "xiatian_2019_0",
                              "nongmin_shichang_2019_0",
                              "FallEvent_0",
                              "wanshengjie_2019_0",
                              "wanshengjie_2020_0",
                              "ganen_2019_0",
                              "ganen_2020_0",
                              "Christmas2019_0",
                              "Christmas2020_0",
                              "WinterEvent2019_0",
                              "dongtian_shijian_2020_0",
                              "yingshi_qingren_tian_2020_0",
                              "yingshi_qingren_tian_2021nian_0",
                              "shengtai_shijian_2020_0",
                              "Easter2020_0"})
    scenes.push_back(std::string("Kitchen_") + kitchen);
  // The last four cities come only after the event kitchens, though their upgrades below follow
  // the plain city order.
  for (const char* city : {"Alps", "Amsterdam", "Tbilisi", "Singapore"}) {
    for (int region = 0; region < 3; ++region) scenes.push_back(Format("Kitchen_{0}_{1}", city, region));
  }
  for (const char* kitchen :
       {"shengri_2020_0", "Picnic2020_0", "xiatian_2020_0", "yingshi_patelike_2021nian_0", "PartnerEvent_0",
        "Easter2021_0", "mamamen_tian_2021nian_0", "shengri_2021nian_0", "guanyu_shengri_2018_0", "FourthOfJuly_0",
        "xiatian_2021nian_0", "chongwu_xingqi_2021nian_0", "houtui_dao_xuexiao_2021nian_0", "Halloween2021_0"})
    scenes.push_back(std::string("Kitchen_") + kitchen);
  // 167 names up to and including Kitchen, then 94 + 24 + 12 + 14 = 144 kitchens, make 311. That
  // is also the index that Upgrades takes next.
  ASSERT_EQ(scenes.size(), 311u) << "144 kitchens";
  scenes.push_back("Upgrades");
  for (const std::string& city : cities) {
    for (int region = 0; region < regions(city); ++region) scenes.push_back("Upgrades_" + regionName(city, region));
  }
  // 311 names, Upgrades itself and 106 upgrade scenes.
  ASSERT_EQ(scenes.size(), 418u);
  // Our own extra map comes after the numbers that were known before it.
  scenes.insert(scenes.end(), {"ExtraMap_LarkHollow", "Kitchen_LarkHollow_0"});
  // The two names just appended take 418 and 419, so no earlier number moves.
  ExpectNamesInOrder<SceneTypes>(scenes);

  std::vector<std::string> looks = cities;
  std::swap(looks[30], looks[31]);  // Alps before BuenosAires, unlike the scenes
  // The loading looks know the scenes' event maps, in an order of their own.
  std::vector<std::string> lookEvents = events;
  // Searches lookEvents anew on each call. This is needed because the insert below invalidates
  // iterators taken before it. Each name asked for must be in the list, as the result is used
  // unchecked.
  const auto at = [&](const char* name) { return std::ranges::find(lookEvents, name); };
  // Moves Christmas to just before FoodCourt and leaves the rest in order: Basic, Christmas,
  // FoodCourt. With 35 cities in front, FoodCourt lands on 37.
  std::rotate(at("FoodCourt"), at("Christmas"), at("Christmas") + 1);
  lookEvents.insert(at("Diner_Halloween2021") + 1, "DinerHalloween2021");
  // Puts FourthOfJuly directly before Summer2020 by the same kind of rotation.
  std::rotate(at("Summer2020"), at("FourthOfJuly"), at("FourthOfJuly") + 1);
  // Sends PartnerEvent to the end and closes the gap it leaves. The list has 46 entries after the
  // insert, so it ends up at 35 + 45 = 80.
  std::rotate(at("PartnerEvent"), at("PartnerEvent") + 1, lookEvents.end());
  for (const std::string& event : lookEvents) looks.push_back("ExtraMap_" + event);
  ASSERT_EQ(looks.size(), 81u);
  ExpectNamesInOrder<LoadingTypes>(looks);

  ExpectNamesInOrder<SceneEventTypes>({"Start", "PostStart", "PostStart2"});
}

// These literals don't depend on the lists above. A name put into the middle of both the enum and
// its list would pass the comparison there, but it would move a number here.
TEST(SceneNamesTest, TheNumbersThatSavesAndConfigsKnowStayPut) {
  EXPECT_EQ(static_cast<int>(Loading), 4);
  EXPECT_EQ(static_cast<int>(Map), 130);
  EXPECT_EQ(static_cast<int>(Kitchen), 166);
  EXPECT_EQ(static_cast<int>(Upgrades), 311);
  EXPECT_EQ(static_cast<int>(Upgrades_Singapore_2), 417);
  EXPECT_EQ(static_cast<int>(LoadingTypes::Alps), 30);
  EXPECT_EQ(static_cast<int>(LoadingTypes::ExtraMap_Basic), 35);
  EXPECT_EQ(static_cast<int>(LoadingTypes::ExtraMap_FoodCourt), 37);
  EXPECT_EQ(static_cast<int>(LoadingTypes::ExtraMap_PartnerEvent), 80);
}

TEST(SceneNamesTest, TheCouscousKitchenAndItsUpgradesGoByTheNamesThatTheirCityAndRegionMake) {
  // A level or an upgrade scene of a region is found by composing its name; a name of its own would start nothing.
  EXPECT_EQ(EnumFactory<SceneTypes>::TryParse(Format("Kitchen_{0}_{1}", "Casablanca", 0)), Kitchen_Casablanca_0);
  EXPECT_EQ(EnumFactory<SceneTypes>::TryParse(Format("Upgrades_{0}_{1}", "Casablanca", 0)), Upgrades_Casablanca_0);
  // 167 is the first kitchen, and before Casablanca come NewYork's 4 regions and 12 cities with 3
  // each: 167 + 4 + 36 = 207. Upgrades begin at 312, which gives 352 in the same way.
  EXPECT_EQ(static_cast<int>(Kitchen_Casablanca_0), 207);
  EXPECT_EQ(static_cast<int>(Upgrades_Casablanca_0), 352);
}

}  // namespace
