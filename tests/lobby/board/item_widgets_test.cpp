/*
 * Checks the lobby widgets that draw an item or a currency amount, and the buttons that open an
 * item's handbook. SetUp lays out one scene for the tests; Fill then pushes a value through the
 * widgets under Entry, and the tests read back texts, sizes, sounds and open views. Info and
 * NoInfo stand outside Entry, so Fill never reaches them: Info names its item in the markup,
 * NoInfo has none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "lobby/board/widgets/item_widgets.h"
#include "lobby/sound/sound_ids.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"

namespace {

using enum ItemType;

class ItemWidgetsTest : public LobbyTest {
 protected:
  void SetUp() override {
    OpenLobby("{}", R"(<Object name="Entry">
        <Object name="Icon" sprite="icons/gift" size="60"><ItemIcon IgnoreNativeSize="true"/></Object>
        <Object name="Button" sprite="icons/gift" size="60"><Button/><ItemIconButton/></Object>
        <Object name="Name" text=""><ItemName/></Object>
        <Object name="Level" text=""><ItemLevelText/></Object>
      </Object>
      <Object name="Info" sprite="icons/gift" size="60" at="0 300"><Button/><ItemInfoButton Item="Tile_02"/></Object>
      <Object name="NoInfo" sprite="icons/gift" size="60" at="0 -300"><Button/><ItemInfoButton/></Object>
      <Object name="Views" stretch="both"><Injectable Id="Views"/></Object>)");
  }
  static void Fill(auto&& set) {
    for (const auto& widget : Get<Transform>("Entry")->GetObject().GetComponentsInChildren<ItemBase>()) set(*widget);
  }
};

TEST_F(ItemWidgetsTest, AnEntryShowsAnItemOrAnAmountThroughEveryWidget) {
  Fill([](ItemBase& widget) { widget.SetItem(Tile_02); });
  EXPECT_FALSE(Get<Text>("Name")->GetText().empty());
  EXPECT_NE(Get<Text>("Level")->GetText().find('2'), std::string::npos);
  EXPECT_EQ(Get<Transform>("Icon")->SizeDelta(), Vector2(60, 60)) << "it keeps its size";

  // The widgets are refilled, not rebuilt, so the level text left by Tile_02 has to be cleared by
  // the amount.
  Fill([](ItemBase& widget) { widget.SetItem(Currencies::Coin, 50); });
  EXPECT_EQ(Get<Text>("Level")->GetText(), "");
  EXPECT_FALSE(Get<Text>("Name")->GetText().empty());
  Fill([](ItemBase& widget) { widget.SetItem(Currencies::Star, 5); });
  EXPECT_EQ(Get<Text>("Name")->GetText(), "") << "only the first five currencies have names";
  // Button still holds the Star amount from the last Fill.
  RunScript("tap Button\nwait 0.5");
  EXPECT_FALSE(UIViewController::CheckView("ItemInfo")) << "a currency opens no handbook";
  RunScript("tap NoInfo\nwait 0.5");
  EXPECT_FALSE(UIViewController::CheckView("ItemInfo")) << "nor does an info button without an item";
}

// The icon button takes each picture's own size, where the plain icon may keep its place's; the info button clicks.
TEST_F(ItemWidgetsTest, TheIconButtonTakesThePicturesSizeAndTheInfoButtonClicks) {
  Fill([](ItemBase& widget) { widget.SetItem(Tile_02); });
  const Ref<Image> button = Get<Image>("Button");
  // Without this the next check proves nothing: a 60 by 60 picture would look the same as the size
  // given in the layout.
  ASSERT_NE(button->GetSprite().Size(), Vector2(60, 60));
  EXPECT_EQ(Get<Transform>("Button")->SizeDelta(), button->GetSprite().Size());
  Fill([](ItemBase& widget) { widget.SetItem(Currencies::Coin, 50); });
  EXPECT_EQ(Get<Transform>("Button")->SizeDelta(), button->GetSprite().Size()) << "a currency's picture too";
  EXPECT_EQ(Get<Transform>("Icon")->SizeDelta(), Vector2(60, 60));

  std::vector<std::string> sounds;
  // The handler holds a reference to the local vector, so it must be cleared before the test
  // returns.
  Audio::Started().Add([&](std::string_view id) { sounds.emplace_back(id); });
  // NoInfo opens no view, so nothing covers it between two taps 0.1 seconds apart.
  RunScript("tap NoInfo\nwait 0.1\ntap NoInfo\nwait 0.5");
  Audio::Started().Clear();
  EXPECT_EQ(std::ranges::count(sounds, EnumName(SFX::xu_changjiande_dianji)), 2) << "each press, however close";
}

TEST_F(ItemWidgetsTest, AnItemsIconButtonAndInfoButtonOpenItsHandbook) {
  for (const char* button : {"Button", "Info"}) {
    SCOPED_TRACE(button);
    // Only Button depends on this; Info gets Tile_02 from its Item attribute.
    Fill([](ItemBase& widget) { widget.SetItem(Tile_02); });
    RunScript(std::string("tap ") + button + "\nwait 0.5");
    EXPECT_TRUE(UIViewController::CheckView("ItemInfo"));
    RunScript("back\nwait 0.5");
    // This is an assertion because a handbook left open by Button would let the turn for Info pass
    // without its tap working.
    ASSERT_FALSE(UIViewController::CheckView("ItemInfo"));
  }
}

}  // namespace
