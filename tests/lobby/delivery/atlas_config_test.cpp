#include "lobby/delivery/atlas_config.h"

#include <gmock/gmock.h>

#include "engine/content/resources.h"
#include "support/engine_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class AtlasConfigTest : public EngineTest {
 protected:
  AtlasConfigTest() {
    AddFile("t/atlases.asset.xml", R"(<AtlasConfig><Atlas AtlasShop="AtlasProfile"/></AtlasConfig>)");
  }
  static AtlasConfig& Config() { return *Resources::Get<AtlasConfig>("t/atlases"); }
};

TEST_F(AtlasConfigTest, AnAtlasOfTheConfigStandsInForTheTablesOneOfItsType) {
  const Sprite picture = Config().GetProfileIcon(3);
  ASSERT_TRUE(picture);
  EXPECT_EQ(Config().GetShopIcon("yonghu_tupian_3"), picture);
  EXPECT_FALSE(AtlasConfig::Instance().GetShopIcon("yonghu_tupian_3"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

// Nothing is kept of a miss, so an atlas that arrives later is found.
TEST_F(AtlasConfigTest, AMissingAtlasIsLoggedEachTimeAndAnEmptyNameAsksForNone) {
  EXPECT_FALSE(Config().GetQuestIcon(""));
  EXPECT_FALSE(Config().GetSprite(AtlasType::AtlasGuildUI, "")) << "not even the missing atlas is asked for";
  EXPECT_THAT(TakeErrors(), IsEmpty());
  EXPECT_FALSE(Config().GetSprite(AtlasType::AtlasGuildUI, "Hall"));
  EXPECT_FALSE(Config().GetSprite(AtlasType::AtlasGuildUI, "Hall"));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[GetAtlas] AtlasGuildUI is null."),
                                        HasSubstr("[GetAtlas] AtlasGuildUI is null.")));
}

// The lobby map's atlas holds the story's faces too, where the event stories look for them.
TEST_F(AtlasConfigTest, TheMapsAtlasHoldsTheStorysFaces) {
  const Sprite face = Config().GetSceneGameIcon("maggie_1");
  ASSERT_TRUE(face);
  EXPECT_EQ(face, Config().GetLobbyObject("maggie_1"));
  EXPECT_FALSE(Config().GetQuestIcon("Hall"));
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

}  // namespace
