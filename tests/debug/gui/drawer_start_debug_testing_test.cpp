#include "debug/gui/drawer_start_debug_testing.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/model/user_info.h"
#include "cooking/state/social/controller_social.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

class StartTestingDrawerTest : public CookingTest {
 protected:
  void SetUp() override {
    Configs::Current().EnableDebugGUI = true;
    StartCooking();
  }
  void TearDown() override { Configs::Current().EnableDebugGUI = false; }

  /// The captions of a pass of the drawer alone, drawn from the top left.
  std::vector<std::string> Texts() {
    const ListenerToken pass = Gui::Pass().Add([this] { _drawer.Draw(); });
    RunFrames(2);
    Gui::Pass().Remove(pass);
    return Gui::LastPassTexts();
  }
  bool Shows(std::string_view caption) { return std::ranges::count(Texts(), caption) > 0; }
  /// Presses the main column's button of that caption: its rows are a unit high and stand 95 pixels apart.
  void Press(std::string_view caption) {
    const std::vector<std::string> texts = Texts();
    const auto row = std::ranges::find(texts, caption) - texts.begin();
    ASSERT_LT(row, std::ssize(texts)) << caption;
    const ListenerToken pass = Gui::Pass().Add([this] { _drawer.Draw(); });
    const Vector2 pixel = Display::ScreenToPixel({300, Screen::Size().y - (45 + 95.0f * row)});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
    Gui::Pass().Remove(pass);
  }

  Drawer_Start_Debug_Testing _drawer{Ref<Starter_Start>()};
};

// The identity lines tell a tester's id from the player's own, and the lists stay shut, titles and all, until asked.
TEST_F(StartTestingDrawerTest, TheIdentityLinesTellATestIdFromThePlayersOwn) {
  Controller_Testing::RemoveTestId();
  EXPECT_TRUE(Shows("ID: real"));
  EXPECT_TRUE(Shows("ID value: " + Controller_Social::Instance()->CurrentUser().RaveId));
  EXPECT_FALSE(Shows("Segment Attributes"));
  EXPECT_FALSE(Shows("Segment Placings"));

  Press("Update");
  const std::string id = Controller_Testing::GetTestId();
  ASSERT_EQ(id.size(), 32u);
  EXPECT_TRUE(Shows("ID: test"));
  EXPECT_TRUE(Shows("ID value: " + id));
  Press("Remove");
  EXPECT_EQ(Controller_Testing::GetTestId(), "");
  EXPECT_TRUE(Shows("ID: real"));

  Press("Show segment placings");
  EXPECT_TRUE(Shows("Segment Placings"));
  EXPECT_TRUE(Shows("Hide segment placings"));
  EXPECT_FALSE(Shows("Segment Attributes")) << "each list opens alone";
}

// The purchase goes out with the product of the play-point pack, or with none when the config has no such pack.
TEST_F(StartTestingDrawerTest, ThePlayPointPurchaseIsSentWithItsProductOrWithNone) {
  std::vector<ProductId> sent;
  const ListenerToken token =
      EventManager::Subscribe<Purchase_Success>(this, [&](const Purchase_Success& e) { sent.push_back(e.ProductId); });
  Press("Send Play point purchase");
  EventManager::Unsubscribe<Purchase_Success>(token);
  const PurchasesConfig::PurchaseInfo* pack =
      Controller_Purchases::Instance()->GetPurchaseByName("PlayPointsPack2", true);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0], pack ? pack->ProductId : ProductId());
}

}  // namespace
