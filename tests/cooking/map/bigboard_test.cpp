/*
 * Spawns billboards together with the settings component that hands a town's boosters out to them,
 * and checks which boards get which booster and which are switched off. The current city decides
 * what boosters there are, so it is chosen before the boards are spawned. Changes to single boards
 * are also made before the two frames run, because the handing out happens in those frames. The
 * last test instead calls the search for boards directly.
 */
#include <string>
#include <vector>

#include "cooking/map/world/bigboard_booster.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

class BigboardTest : public CookingTest {
 protected:
  void SetUp() override { StartCooking(); }
};

// The town's boosters go to its boards from left to right by the level that gives them, the earliest first; a board
// left without one goes away.
TEST_F(BigboardTest, TheTownsBoostersGoToItsBoardsEarliestFirstAndABoardWithoutOneGoes) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  std::string boards, list;
  // Six boards for five boosters, so exactly one is left over.
  for (int i = 0; i < 6; ++i) {
    boards += "<Object name='Board" + std::to_string(i) + "' use='cooking/map/bigboard_booster'/>";
    // Builds a space-separated list of references, each naming an object and the component wanted
    // on it, such as @Board0:Bigboard_Booster.
    list += "@Board" + std::to_string(i) + ":Bigboard_Booster ";
  }
  const Ref<SceneObject> map =
      Spawn("<Object><Settings_Booster_Bigboards_Auto Bigboard_Boosters='" + list + "'/>" + boards + "</Object>");
  RunFrames(2);
  std::vector<BoosterName> given;
  // Only the first five boards are read; Board5 gets no booster and is checked by its active flag
  // below.
  for (int i = 0; i < 5; ++i)
    given.push_back(map->GetTransform().Find("Board" + std::to_string(i))->GetComponent<Bigboard_Booster>()->Booster);
  // The shipped defs open the boosters at levels 7, 34, 41, 46 and 64.
  EXPECT_EQ(given, (std::vector{BoosterName::NotOvercook, BoosterName::EcoFood, BoosterName::SuperCombo,
                                BoosterName::ChefHelping, BoosterName::Waiter}));
  // Board4 takes the last booster, so it is the boundary between the boards that stay and the one
  // that goes.
  EXPECT_TRUE(map->GetTransform().Find("Board4")->GetObject().IsActiveSelf());
  EXPECT_FALSE(map->GetTransform().Find("Board5")->GetObject().IsActiveSelf()) << "no booster is left for it";
}

// A town whose levels give no booster hands none out: its boards go, but one whose icon was drawn in stays, and a
// board that keeps its own booster sets itself up.
TEST_F(BigboardTest, ATownWithoutBoostersKeepsOnlyTheBoardsThatHaveTheirOwnPicture) {
  Controller_Map::Instance()->SetCurCityName("Rome");
  EXPECT_TRUE(Settings_Booster_Bigboards_Auto::GetBoostersForBigboards().empty());
  const Ref<SceneObject> map = Spawn(R"(<Object>
    <Settings_Booster_Bigboards_Auto Bigboard_Boosters="@Plain:Bigboard_Booster @Drawn:Bigboard_Booster"/>
    <Object name="Plain" use="cooking/map/bigboard_booster"/><Object name="Drawn" use="cooking/map/bigboard_booster"/>
    <Object name="Own" use="cooking/map/bigboard_booster"/></Object>)");
  const Sprite drawn = Sprite::Get("citymap/bigboard_on");
  // The picture has to be in place before the first frame, since it is what tells this board from
  // Plain when the town has nothing to give.
  map->GetTransform().Find("Drawn/Booster")->GetObject().GetComponent<Image>()->SetSprite(drawn);
  Bigboard_Booster& own = *map->GetTransform().Find("Own")->GetComponent<Bigboard_Booster>();
  // Own is missing from the settings' list as well, so its picture can only come from the booster
  // set on the board itself.
  own.IgnoreAutoSettings = true;
  own.Booster = BoosterName::Waiter;
  RunFrames(2);
  EXPECT_FALSE(map->GetTransform().Find("Plain")->GetObject().IsActiveSelf());
  EXPECT_TRUE(map->GetTransform().Find("Drawn")->GetObject().IsActiveSelf());
  EXPECT_EQ(map->GetTransform().Find("Drawn/Booster")->GetObject().GetComponent<Image>()->GetSprite(), drawn);
  EXPECT_EQ(own.ImageBooster->GetSprite(), Controller_Sprite_Setup::Instance()->GetBoosterSprite(BoosterName::Waiter));
}

TEST_F(BigboardTest, TheSearchListsTheBoardsThatTakeTheirBoosterFromLeftToRight) {
  // The boards are written out of order on purpose: by x they run Own at -900, Left at -400, Right
  // at 400. A search that kept the scene's order would give Right first.
  const Ref<SceneObject> map = Spawn(R"(<Object><Settings_Booster_Bigboards_Auto/>
    <Object name="Right" use="cooking/map/bigboard_booster" at="400 0"/>
    <Object name="Own" use="cooking/map/bigboard_booster" at="-900 0"/>
    <Object name="Left" use="cooking/map/bigboard_booster" at="-400 0"/></Object>)");
  // Own is the leftmost board, so if the flag were ignored it would head the list.
  map->GetTransform().Find("Own")->GetComponent<Bigboard_Booster>()->IgnoreAutoSettings = true;
  const Ref<Settings_Booster_Bigboards_Auto> settings = map->GetComponent<Settings_Booster_Bigboards_Auto>();
  settings->SearchAllBigboards();
  std::vector<std::string> names;
  // Names are compared in list order, so this checks both the sorting by position and who was left
  // out.
  for (const Ref<Bigboard_Booster>& board : settings->Bigboard_Boosters) names.push_back(board->GetObject().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Left", "Right"}));
}

}  // namespace
