#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/map/changeable_press_interaction_obj.h"
#include "lobby/map/map_data_local.h"
#include "lobby/map/sprite_effects.h"
#include "support/lobby_test.h"

namespace {

// A lantern spot of three looks: the first brings a pot in place of weeds, a moth for its own lantern and a bee that
// wants every planter; the second, a moth as well, and sparkles that an offer may show for a while.
constexpr const char* Spot = R"(<Object name="Spot">
  <ChangeablePressInteractionObj mapArea="Test" index="0" dataType="DecoMansion_Lantern">
    <changeableChildDatas><Item spriteRenderer="@Look:SpriteRenderer"><imageDatas>
      <Item image="lobby_decor/lantern_brass" goList="@Pot" goListOff="@Weeds"><additionalDatas>
        <Item changeableType="DecoMansion_Lantern" goList="@Moth" goListOff="@NoMoth"/>
        <Item changeableType="DecoPool_Flowers" goList="@Bee"/>
      </additionalDatas></Item>
      <Item image="lobby_decor/lantern_paper"><additionalDatas><Item changeableType="DecoMansion_Lantern" goList="@Moth"/>
        </additionalDatas><appearFXData goList="@Sparkles" goListOff="@Weeds" appearTime="2"/></Item>
      <Item image="lobby_decor/lantern_star"/>
    </imageDatas></Item></changeableChildDatas>
  </ChangeablePressInteractionObj>
  <Object name="Look"><SpriteRenderer/></Object>
  <Object name="Pot"><SpriteRenderer Sprite="lobby_decor/mark"/></Object>
  <Object name="Weeds"><SpriteRenderer Sprite="lobby_decor/mark"/></Object>
  <Object name="Moth"/><Object name="NoMoth"/><Object name="Bee"/><Object name="Sparkles"/>
</Object>
<Object name="Group"><ChangeableShowAppearEffect><appearFXData goList="@Flags" goListOff="@Plain"/></ChangeableShowAppearEffect>
  <Object name="Flags" active="false"/><Object name="Plain"/></Object>)";

class ChangeableChildPartsTest : public LobbyTest {
 protected:
  ChangeableChildPartsTest() {
    OpenLobby(R"({"LobbyObjectData": {"LobbyObjects": {"Deco_Terrace_Lantern_Paper": {}}}})", Spot);
    RunFrames(2);
    spot = Get<ChangeablePressInteractionObj>("Spot");
  }
  static std::string Shown() {
    std::string shown;
    for (const char* name : {"Pot", "Weeds", "Moth", "NoMoth", "Bee", "Sparkles"}) {
      if (Get("Spot/" + std::string(name))->IsActiveSelf()) shown += std::string(shown.empty() ? "" : " ") + name;
    }
    return shown;
  }

  Ref<ChangeablePressInteractionObj> spot;
};

TEST_F(ChangeableChildPartsTest, ADecorationFindsTheLookThatShowsIt) {
  ChangeableType type = ChangeableType::BotanicalGarden_Plant_0;
  EXPECT_EQ(spot->GetChangeableIndex("Deco_Hall_Planter_Sunflowers", type), 0) << "one look lists it: that look";
  EXPECT_EQ(type, ChangeableType::DecoPool_Flowers);
  EXPECT_EQ(spot->GetChangeableIndex("Deco_Terrace_Lantern_Star", type), 2)
      << "two looks list it: its place in the lower look's row";
  EXPECT_EQ(type, ChangeableType::DecoMansion_Lantern);
  EXPECT_EQ(spot->GetChangeableIndex("Deco_Pier_Figure_Anchor", type), -1);
  EXPECT_EQ(type, ChangeableType::Flowers_0);
}

// Placing a look flashes the pieces it brings; going back to the default look flashes what the first look had hidden.
// An offer's loop flashes only the look it offers.
TEST_F(ChangeableChildPartsTest, PlacingALookFlashesItsPieces) {
  const auto pot = Get<SpriteRenderer>("Spot/Pot");
  const auto weeds = Get<SpriteRenderer>("Spot/Weeds");
  spot->TryChange(0, true);
  spot->FinishChanged();
  RunFrames(2);
  EXPECT_GT(pot->FlashAmount(), 0);
  EXPECT_EQ(weeds->FlashAmount(), 0);
  RunSeconds(1.5);

  spot->Rollback(true);
  spot->FinishChanged();
  RunFrames(2);
  EXPECT_GT(weeds->FlashAmount(), 0);
  RunSeconds(1.5);

  spot->TryChange(0, true);
  spot->TryFlashLoop(0, true);
  RunSeconds(3);
  EXPECT_GT(pot->FlashAmount(), 0) << "still flashing after a single flash would have ended";
  spot->TryFlashLoop(0, false);
  RunSeconds(1.5);
  EXPECT_EQ(pot->FlashAmount(), 0);
  spot->TryFlash(5);
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("TryChange Failed 3 <= 5")));

  // A piece whose flash is switched off stays plain.
  pot->GetComponent<SpriteFlash>()->SetEnabled(false);
  spot->FinishChanged();
  RunFrames(2);
  EXPECT_EQ(pot->FlashAmount(), 0);
}

}  // namespace
