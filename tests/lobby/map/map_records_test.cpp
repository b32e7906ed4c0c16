#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/json.h"
#include "engine/scene/scene_object.h"
#include "lobby/map/map_data_local.h"
#include "support/engine_test.h"
#include "utils/lobby/game_time.h"

namespace {

using MapRecordsTest = EngineTest;

TEST_F(MapRecordsTest, TheStoredFormNamesAreasAndWritesIndexesAsText) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  MapDataLocal map;
  map.SetMapSaveData("CH_Hall", 3, true);
  map.SetMapSaveData("CH_Hall", -1, false);
  map.SetChangeable("CH_Hall", 0, "Bench", 2);
  map.MapAdditionalData->SetValue("ReservoirWaterFall", 1);

  const JsonValue saved = ParseJson(ToJson(map));
  const JsonValue& hall = saved["MapSaveDatas"]["CH_Hall"];
  EXPECT_EQ(hall["key"], "CH_Hall");
  EXPECT_EQ(hall["Get"]["3"], true);
  EXPECT_EQ(hall["Get"]["-1"], false);
  EXPECT_EQ(hall["ChangeableObjDatas"]["0"]["DataKey"], "Bench");
  EXPECT_EQ(hall["ChangeableObjDatas"]["0"].at("ImageIndex"), 2);
  EXPECT_EQ(hall["ChangeableObjDatas"]["0"].at("SaveTime"), "2027-01-04T10:00:00");
  EXPECT_EQ(saved["MapAdditionalData"]["ETCDatas"]["ReservoirWaterFall"], 1);

  const auto read = FromJson<MapDataLocal>(ToJson(map));
  EXPECT_TRUE(read.MapSaveDatas.At("CH_Hall")->GetData(3));
  EXPECT_EQ(read.MapSaveDatas.At("CH_Hall")->GetChangeable(0)->ImageIndex, 2);
  EXPECT_EQ(read.MapSaveDatas.At("CH_Hall")->GetChangeable(0)->SaveTime, DateTime(2027, 1, 4, 10, 0, 0));

  // The chooser removes a default look rather than store it, but one stored so reads as the default all the same.
  const auto stored = FromJson<MapDataLocal>(R"({"MapSaveDatas": {"CH_Hall": {"key": "CH_Hall", "Get": {},
      "ChangeableObjDatas": {"1": {"DataKey": "Bench", "ImageIndex": -1, "SaveTime": "2027-01-04T10:00:00"}}}}})");
  EXPECT_TRUE(stored.MapSaveDatas.At("CH_Hall")->GetChangeable(1)->IsDefault());
}

TEST_F(MapRecordsTest, ReadingAnUnknownAreaLeavesAnEmptyRecordAndAnUnsavedIndexIsOff) {
  MapDataLocal map;
  EXPECT_EQ(map.GetChangeable("CH_Pier", 4), nullptr);
  ASSERT_TRUE(map.MapSaveDatas.Contains("CH_Pier"));
  EXPECT_EQ(map.MapSaveDatas.At("CH_Pier")->key, "CH_Pier");
  EXPECT_FALSE(map.GetMapSaveData("CH_Pier")->GetData(7));
  // The same record each time: a change through it is a change of the profile.
  EXPECT_EQ(map.GetMapSaveData("CH_Pier"), map.GetMapSaveData("CH_Pier"));
  // With no lobby on screen an object never saved counts as off, and the area itself as on.
  EXPECT_FALSE(map.CheckMapChanged("CH_Pier", 7, false));
  EXPECT_FALSE(map.CheckMapChanged("CH_Pier", -1, true));
}

TEST_F(MapRecordsTest, ChoosingTheSameLookAgainRestartsItsTime) {
  Clock::Set(DateTime(2027, 1, 4, 10, 0, 0));
  MapDataLocal map;
  map.SetChangeable("FlowerGardenCustom", 1, "Rose", 0);
  Clock::Set(DateTime(2027, 1, 5, 8, 0, 0));
  map.SetChangeable("FlowerGardenCustom", 1, "Rose", 0);
  EXPECT_EQ(map.GetChangeable("FlowerGardenCustom", 1)->SaveTime, DateTime(2027, 1, 5, 8, 0, 0));
  // The testers' shift of the lobby's clock moves the moment too, so that flowers grow by the shifted clock.
  const Ref<SceneObject> lobby = SceneObject::Create("Lobby");
  const GameTimeOffset shifted{.test_dateTime_enabled = true, .test_deltaTimeHour = 5};
  shifted.ApplyWhileAlive(*lobby);
  map.SetChangeable("FlowerGardenCustom", 2, "Rose", 1);
  EXPECT_EQ(map.GetChangeable("FlowerGardenCustom", 2)->SaveTime, DateTime(2027, 1, 5, 13, 0, 0));
  map.RemoveChangeable("FlowerGardenCustom", 1);
  EXPECT_EQ(map.GetChangeable("FlowerGardenCustom", 1), nullptr);
  EXPECT_TRUE(ChangeableObjData("Rose", -1).IsDefault());
}

// Each change stores its area's record again, so that those who watch the areas hear of it.
TEST_F(MapRecordsTest, EveryChangeOfAnAreaIsToldAsAReplaceOfItsRecord) {
  MapDataLocal map;
  map.GetMapSaveData("CH_Hall");
  std::vector<std::string> told;
  const Disposable watching =
      map.MapSaveDatas.ObserveReplace().Subscribe([&](const auto& e) { told.push_back(e.Key); });
  map.SetMapSaveData("CH_Hall", 3, true);
  map.SetChangeable("CH_Hall", 0, "Bench", 2);
  map.RemoveChangeable("CH_Hall", 0);
  EXPECT_EQ(told, (std::vector<std::string>{"CH_Hall", "CH_Hall", "CH_Hall"}));
  EXPECT_EQ(map.GetMapSaveData("CH_Hall")->key, "CH_Hall") << "no change renames an area";
}

TEST_F(MapRecordsTest, AFlagReadBeforeItIsWrittenIsStoredAsZero) {
  MapAdditionalDataLocal flags;
  int notices = 0, replaced = 0;
  const Disposable counting = flags.ETCDatas.ObserveAdd().Subscribe([&](const auto&) { ++notices; });
  const Disposable replacing = flags.ETCDatas.ObserveReplace().Subscribe([&](const auto&) { ++replaced; });
  EXPECT_TRUE(flags.CheckValue("MazeBluebirdFly", 0));
  EXPECT_EQ(flags.ETCDatas.At("MazeBluebirdFly"), 0);
  EXPECT_FALSE(flags.CheckValue("MazeBluebirdFly", 1));
  flags.SetValue("ReceivedTimeCapsule", 2);
  EXPECT_TRUE(flags.CheckValue("ReceivedTimeCapsule", 2));
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(replaced, 1) << "a flag written before it was read is added as 0, then set";
}

}  // namespace
