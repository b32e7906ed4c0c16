/*
 * Drives ChangeObjectController through the effects that go with placing a decoration, in an
 * opened game scene, and checks what is locked, shown and given back. Starting an unveiling takes
 * the UI, panning and the top HUD within the call; its task completes when the time is up, and the
 * unveiled objects stay on until ShowEffectOff. The first fixture uses the hall's planter. The
 * second adds two event runs to the game tables and spawns a statue area, because a group effect
 * depends on how many of a run's decorations were bought.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "economy/data_load.h"
#include "economy/game_data.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/decoration_rows.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/flow/interactable_controller.h"
#include "lobby/map/change_object_controller.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_area_facade.h"
#include "lobby/map/map_controller.h"
#include "lobby/scene/camera_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/story/full_dialogue_view.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "support/lobby_test.h"

namespace {

constexpr const char* Unveil = "CH_Hall/Decor/0_Planter/Unveil";
constexpr int Parasol = 6;  // the café planter's look for the summer decoration

class PlacementEffectsTest : public LobbyTest {
 protected:
  PlacementEffectsTest() {
    OpenGameScene(
        R"({"Quest": {"Completed": [1010]}, "LobbyObjectData": {"LobbyObjects": {"Deco_Event_Parasol": {}}}})");
    RunSeconds(1);
  }
  static ChangeObjectController& Changes() { return *ChangeObjectController::Instance(); }
  static const GameData::LobbyObjectData& Row(const char* key) {
    return *GameData::Find<GameData::LobbyObjectData>(key);
  }
  static bool Shown(std::string_view path) { return Get(path)->IsActiveSelf(); }
  // True only while all three are held: the UI lock, the pan and zoom lock, and the effect's key
  // in the top HUD.
  static bool Staged() {
    const InteractableController& locks = *InteractableController::Instance();
    return !locks.IsInteractableUI() && !locks.IsInteractablePanAndZoom() &&
           TopHudController::Instance()->ContainsKey("ChangeObjectEffect");
  }
};

TEST_F(PlacementEffectsTest, AnUnveilingHoldsTheMapAndPutsTheHudAsideForItsTimeAndStaysUntilTurnedOff) {
  const GameData::LobbyObjectData& parasol = Row("Deco_Event_Parasol");
  EXPECT_TRUE(Changes().HaveAppearEffect(parasol, Parasol));
  EXPECT_FALSE(Changes().HaveAppearEffect(parasol, 0)) << "the everyday looks land with their sparkle alone";
  // The table's row is const and shared, so the changed area goes into a copy; the real parasol
  // row is used again below.
  GameData::LobbyObjectData nowhere = parasol;
  nowhere.MapArea = "MansionCentralStatue";
  EXPECT_FALSE(Changes().HaveAppearEffect(nowhere, Parasol)) << "no such spot on our map";

  const int bars = LobbyUIController::Instance()->GetCount();
  const Task<> plain = Changes().ShowEffect(&parasol, 0);
  EXPECT_TRUE(plain.IsCompleted());
  EXPECT_FALSE(Staged()) << "a look without an unveiling takes nothing";

  // No frame runs between this call and the next checks: the unveiling, the locks and the HUD
  // entry are all in place before the task first waits.
  const Task<> on = Changes().ShowEffect(&parasol, Parasol);
  EXPECT_TRUE(Shown(Unveil));
  EXPECT_TRUE(Staged());
  EXPECT_EQ(LobbyUIController::Instance()->GetCount(), bars + 1);
  RunSeconds(2.3);
  EXPECT_FALSE(on.IsCompleted());
  RunSeconds(0.2);
  ASSERT_TRUE(on.IsCompleted());
  EXPECT_FALSE(Staged()) << "the map and the HUD come back with its end";
  EXPECT_EQ(LobbyUIController::Instance()->GetCount(), bars);
  EXPECT_TRUE(Shown(Unveil)) << "the unveiling stays for what follows it";

  const Task<> off = Changes().ShowEffectOff(&parasol, Parasol);
  EXPECT_TRUE(off.IsCompleted());
  EXPECT_FALSE(Shown(Unveil));
  EXPECT_EQ(Changes().GetCurrentIndex(), -1) << "nothing is saved by an effect";
  EXPECT_EQ(MapController::Instance()->GetChangeable("CH_Hall", 0)->currentIndex, Parasol) << "it ends on the look";
}

TEST_F(PlacementEffectsTest, AnUnveilingCutShortGivesBackTheMapAndTheHud) {
  const GameData::LobbyObjectData& parasol = Row("Deco_Event_Parasol");
  const Task<> on = Changes().ShowEffect(&parasol, Parasol);
  ASSERT_TRUE(Staged());
  // A cancelled effect has to release the same things as one that ran to its end. Two frames are
  // far less than the effect's own time, so only the cancelling can have released them.
  on.Cancel();
  RunFrames(2);
  EXPECT_FALSE(Staged());
  EXPECT_FALSE(TopHudController::Instance()->ContainsKey("ChangeObjectEffect"));
}

TEST_F(PlacementEffectsTest, TheSeasonalMansionsAreUnveiledFromAsFarOutAsTheCameraGoes) {
  // Only Key changes from round to round, so a difference in camera size comes from the key alone.
  GameData::LobbyObjectData mansion = Row("Deco_Event_Parasol");
  CameraController& camera = *CameraController::Main();
  for (const char* key : {"Deco_Event_Parasol", "Halloween_0_Mansion_Mansion", "Christmas_0_Mansion_Mansion"}) {
    // The round before may have left the camera zoomed out, so the view is reset and given a
    // second before its size is taken as the baseline.
    camera.UpdateScreenToDefault();
    RunSeconds(1);
    const float before = camera.CameraSize();
    mansion.Key = key;
    Changes().ShowEffect(&mansion, Parasol).Forget();
    RunSeconds(2.5);
    if (std::string_view(key) == "Deco_Event_Parasol") {
      EXPECT_FLOAT_EQ(camera.CameraSize(), before) << "a small decoration keeps the view";
    } else {
      EXPECT_GT(camera.CameraSize(), before) << key;
    }
    Changes().ShowEffectOff(&mansion, Parasol).Forget();
  }
}

TEST_F(PlacementEffectsTest, ADialogueWaitedForEndsWithItsLastLine) {
  GameData::ChangeableObjectData record;
  // The list is indexed by look, and 0 stands for no dialogue. Looks -1 and 2 fall outside it and
  // look 0 holds 0, so all three complete at once with nothing told; look 1 finds 3760098.
  record.AfterFirstSetDialogue = {0, 3760098};
  for (const int look : {-1, 0, 2}) EXPECT_TRUE(Changes().TryShowDialogueAsync(&record, look).IsCompleted()) << look;
  EXPECT_FALSE(Changes().TryShowDialogueAsync(&record, 0).Result());

  const Task<bool> told = Changes().TryShowDialogueAsync(&record, 1);
  RunSeconds(1.5);
  ASSERT_TRUE(DialogueController::IsProgress());
  EXPECT_FALSE(told.IsCompleted()) << "the first line is up, the rest is still to read";
  // The cap of 40 taps, 12 s in all, turns a dialogue that never ends into a failed check instead
  // of an endless loop.
  for (int taps = 0; taps < 40 && DialogueController::IsProgress(); ++taps) {
    FullDialogueView::Instance()->OnClickDialogue();
    RunSeconds(0.3);
  }
  RunFrames(2);
  ASSERT_TRUE(told.IsCompleted());
  EXPECT_TRUE(told.Result());
}

// A summer run with a mansion set of 32 decorations and a Halloween run with one as large, and the statue of the
// mansion, which stands alone beside its spots.
class GroupEffectTest : public LobbyTest {
 protected:
  // The clock is set first, then the tables, then the scene, so the lobby opens with both runs
  // already under way: 10 March 2027 lies inside the point dates, 1 to 31 March, and the shop
  // dates, 1 March to 3 April.
  void SetUp() override {
    Clock::Set(*DateTime::TryParse("2027-03-10T12:00:00"));
    auto tables = nlohmann::ordered_json::parse(DataLoad::JoinSources());
    for (const std::string kind : {"Summer", "Halloween"}) {
      const std::string run = kind + "_9";
      tables["LobbyEvent"].push_back({{"Key", run},
                                      {"Kind", kind + "_0"},
                                      {"EventType", 1},
                                      {"NoticeStartDate", 20270226},
                                      {"PointStartDate", 20270301},
                                      {"PointStartDateMin", 20270331},
                                      {"PointEndDate", 20270331},
                                      {"ShopStartDate", 20270301},
                                      {"ShopEndDate", 20270403}});
      // Keys run from Summer_9_Mansion_0 to Summer_9_Mansion_31, and likewise for Halloween. All
      // share the GroupKey Mansion, so a full set is 32 items, each of which can be bought once.
      for (int i = 0; i < 32; ++i) {
        tables["LobbyEventShop"].push_back({{"Key", run + "_Mansion_" + std::to_string(i)},
                                            {"LobbyEvent", run},
                                            {"GroupKey", "Mansion"},
                                            {"Cost", 1},
                                            {"PurchasableCount", 1},
                                            {"StartDate", 20270301},
                                            {"EndDate", 20270403},
                                            {"LobbyObject", "Deco_Event_Parasol"}});
      }
    }
    GameData::Load(tables.dump());
    OpenGameScene(R"({"FirstAccessDate": "2027-01-10T09:00:00", "Quest": {"Completed": [1010]}})");
    RunSeconds(1);
    // The lights start off and the scaffold on, the reverse of the unveiled state, so the checks
    // see a real change. The effect lasts the appearTime of 3 s.
    const Ref<SceneObject> area = Spawn(R"(
      <Object name="MansionCentralStatue"><MapAreaFacade changeableShowAppearEffects="@Statue">
          <mapAreaContainer name="MansionCentralStatue"/></MapAreaFacade>
        <Object name="Statue"><ChangeableShowAppearEffect>
          <appearFXData goList="@Lights" goListOff="@Scaffold" appearTime="3"/></ChangeableShowAppearEffect>
          <Object name="Lights" active="false"/><Object name="Scaffold"/>
        </Object>
      </Object>)");
    // The area is spawned after the scene has opened, so it is entered in the controller's list by
    // hand.
    MapController::Instance()->mapAreaList.Add(area->GetComponent<MapAreaFacade>());
  }
  static ChangeObjectController& Changes() { return *ChangeObjectController::Instance(); }
  // Buys items 0 to count - 1, one of each. A count of 31 thus leaves only the item ending in _31
  // out.
  static void Buy(const char* run, int count) {
    const auto state = User().LobbyEventLocal->TryAddLobbyEventData(run);
    for (int i = 0; i < count; ++i) state->AddPurchaseCount(Format("{0}_Mansion_{1}", run, i));
  }
  static bool Lit() { return Get("MansionCentralStatue/Statue/Lights")->IsActiveSelf(); }
};

TEST_F(GroupEffectTest, TheMansionStatueIsUnveiledOnlyForTheWholeSummerSet) {
  EXPECT_TRUE(Changes().ShowGroupEffect(LobbyEvent::Summer_0, "Mansion").IsCompleted()) << "nothing bought yet";
  Buy("Summer_9", 31);
  Buy("Halloween_9", 32);
  // Each pair misses in its own way: summer has 31 of 32, Halloween is complete but is the other
  // kind, and the empty group and Gate match no shop row of the run.
  for (const auto& [kind, group] : {std::pair{LobbyEvent::Summer_0, "Mansion"},
                                    {LobbyEvent::Halloween_0, "Mansion"},
                                    {LobbyEvent::Summer_0, ""},
                                    {LobbyEvent::Summer_0, "Gate"}}) {
    EXPECT_TRUE(Changes().ShowGroupEffect(kind, group).IsCompleted()) << EnumName(kind) << " " << group;
    EXPECT_FALSE(Lit());
  }

  // The one item still missing brings the set to 32; nothing else changes, so this purchase is
  // what allows the unveiling.
  User().LobbyEventLocal->GetLobbyEventData("Summer_9")->AddPurchaseCount("Summer_9_Mansion_31");
  const Task<> on = Changes().ShowGroupEffect(LobbyEvent::Summer_0, "Mansion");
  EXPECT_TRUE(Lit());
  EXPECT_FALSE(Get("MansionCentralStatue/Statue/Scaffold")->IsActiveSelf());
  EXPECT_FALSE(InteractableController::Instance()->IsInteractableUI());
  EXPECT_TRUE(TopHudController::Instance()->ContainsKey("ChangeObjectEffect"));
  RunSeconds(3.1);
  ASSERT_TRUE(on.IsCompleted());
  EXPECT_TRUE(InteractableController::Instance()->IsInteractableUI());
  EXPECT_FALSE(TopHudController::Instance()->ContainsKey("ChangeObjectEffect"));
  EXPECT_TRUE(Lit()) << "lit until the placement's effects end";

  // Turning a decoration's effect off puts the statue's away too, even when the decoration had none.
  Changes().ShowEffectOff(GameData::Find<GameData::LobbyObjectData>("Deco_Event_Parasol"), 0).Forget();
  EXPECT_FALSE(Lit());
  EXPECT_TRUE(Get("MansionCentralStatue/Statue/Scaffold")->IsActiveSelf());
}

}  // namespace
