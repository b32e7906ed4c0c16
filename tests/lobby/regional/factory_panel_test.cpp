/*
 * Exercises the oven panel in the RegionalGits view: collecting into a box of limited size,
 * upgrading, the locked and baking states, and drawing order against another popup. A waiting
 * batch is the factory record's cakes value, and collecting moves it into the Cakes booster, whose
 * count the tests read back. Each fixture names a saved profile that SetUp loads, and the tests
 * then act through the panel or directly on the controllers. The order of construction matters,
 * because a derived fixture must choose its profile before SetUp runs.
 */
#include <gtest/gtest.h>

#include "cooking/state/config/defs_config.h"
#include "cooking/state/core/controller_defs.h"
#include "engine/ui/slider.h"

#include "base/format.h"
#include "cooking/state/campaign/controller_factory.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "economy/game_data.h"
#include "engine/render/draw_list.h"
#include "engine/render/drawable.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/ui/rewards/ui_event_handle_manage.h"
#include "lobby/ui/upgrade/regional_factory_upgrade.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/lobby_test.h"
#include "utils/lobby/button_common.h"
#include "views/ui_view_controller.h"

namespace {

/// The oven open, with a batch of three waiting, and two cupcakes in a box that holds three.
constexpr const char* Profile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\">)"
    R"(<factory unlocked=\"true\" level=\"0\" cakes=\"3\"/>)"
    R"(<boosters><booster name=\"Cakes\" count=\"2\" opened=\"true\"/></boosters></root>"})";

/// The same player before the oven opens, and with the oven baking its next batch.
constexpr const char* LockedProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\">)"
    R"(<boosters><booster name=\"Cakes\" count=\"2\" opened=\"true\"/></boosters></root>"})";
// The oven is unlocked but cakes is 0, which is what makes it baking. The locked profile has no
// factory element at all.
constexpr const char* BakingProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\">)"
    R"(<factory unlocked=\"true\" level=\"0\" cakes=\"0\"/>)"
    R"(<boosters><booster name=\"Cakes\" count=\"2\" opened=\"true\"/></boosters></root>"})";

class FactoryPanelTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(profile);
  }
  // Derived fixtures overwrite this in their constructors. GoogleTest calls SetUp only after the
  // whole object is built, so the scene opens with their choice; setting it after the base SetUp
  // would be too late.
  const char* profile = Profile;
  static void OpenOven() {
    UIViewController::ShowView(ViewDB::RegionalGits);
    RunSeconds(1);
  }
  static int Cakes() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }
  static bool Shows(std::string_view path) { return Get<Transform>(path)->IsActiveSelf(); }
  static std::string TextOf(std::string_view path) { return Get<Text>(path)->PlainText(); }
  // Joins all the notice's texts with no separator, so an exact comparison also fails when a
  // second text holds anything.
  static std::string Toasted() {
    std::string shown;
    for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
      shown += text->PlainText();
    }
    return shown;
  }
  /// The oven's Collect, tapped however the button is shown.
  static void TryCollect() {
    // Calls the panel's handler itself, because Collect is hidden in the locked and baking tests
    // that use this.
    Get<Regional_Factory_Upgrade>("RegionalGits/Panel/Body/Factory")->TryDropCakes();
    RunSeconds(0.6f);
  }
};

class LockedFactoryPanelTest : public FactoryPanelTest {
 protected:
  LockedFactoryPanelTest() { profile = LockedProfile; }
};

class BakingFactoryPanelTest : public FactoryPanelTest {
 protected:
  BakingFactoryPanelTest() { profile = BakingProfile; }
};

TEST_F(FactoryPanelTest, ABatchTooBigForTheBoxIsCollectedOnlyAfterAWarning) {
  OpenOven();
  Get<Button>("RegionalGits/Panel/Body/Factory/Collect")->Click();
  RunFrames(2);
  EXPECT_EQ(Cakes(), 2) << "nothing yet";
  ASSERT_TRUE(Shows("RegionalGits/Panel/Body/AlmostFull"));
  // The label counts what fits, not what was baked: the box holds 3 and has 2, so 3 - 2 = 1 of the
  // batch of 3.
  EXPECT_EQ(Get<Text>("AlmostFull/Collect/Label")->PlainText(), "Take 1");
  // The bar measures the box against the largest one the oven grows to, and never shows empty.
  const int largest = Controller_Defs::Instance()->Defs().Factory.Levels.back().Capacity;
  // The share filled is scaled to 0.92 and lifted by 0.08, so an empty box reads 0.08 and the
  // largest box, when full, reads 1. With a largest capacity of 10, two cupcakes would give 0.2 *
  // 0.92 + 0.08 = 0.264.
  EXPECT_NEAR(Get<Slider>("RegionalGits/Panel/Body/AlmostFull/Bar")->Value(), 2.f / largest * 0.92f + 0.08f, 1e-4f);

  Get<Button>("RegionalGits/Panel/Body/AlmostFull/Collect")->Click();
  RunSeconds(1);
  EXPECT_EQ(Cakes(), 3) << "the room there was; the rest of the batch is lost";
  EXPECT_TRUE(Shows("RegionalGits/Panel/Body/Factory"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
}

// A subscriber's box holds the extra room of the player's level too, so the whole batch fits.
TEST_F(FactoryPanelTest, ASubscribersBoxHoldsItsLevelsExtraRoom) {
  GameData::Load(R"({"VipLevel": [{"Key": 0, "Level": 0, "BackpackSpace": 2}]})");
  Controller_Factory& factory = *Controller_Factory::Instance();
  const int plain = factory.Capacity();
  // The table alone adds nothing: until the subscription is set, the room is still the plain box
  // less the 2 cupcakes held.
  EXPECT_EQ(factory.FreeSpace(), plain - 2);
  SubscribeVIPController::Instance()->SetSubscription(Clock::UtcNow().AddDays(7));
  EXPECT_EQ(factory.Capacity(), plain + 2);
  int taken = 0;
  // The box now holds 3 + 2 = 5 and has 2, so the room of 3 takes the whole batch and the count
  // ends at 5.
  EXPECT_TRUE(factory.DropCakes("NewYork", taken));
  EXPECT_EQ(taken, 3);
  EXPECT_EQ(Cakes(), 5);
}

/// A batch of one waiting for the one place left in the box.
constexpr const char* ExactFitProfile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\">)"
    R"(<factory unlocked=\"true\" level=\"0\" cakes=\"1\"/>)"
    R"(<boosters><booster name=\"Cakes\" count=\"2\" opened=\"true\"/></boosters></root>"})";

class ExactFitFactoryPanelTest : public FactoryPanelTest {
 protected:
  ExactFitFactoryPanelTest() { profile = ExactFitProfile; }
};

// The boundary of the warning: room for 3 - 2 = 1 and a batch of 1. Only a batch larger than the
// room may bring up AlmostFull.
TEST_F(ExactFitFactoryPanelTest, ABatchThatJustFillsTheBoxIsCollectedWithoutAWarning) {
  OpenOven();
  Get<Button>("RegionalGits/Panel/Body/Factory/Collect")->Click();
  RunSeconds(1);
  EXPECT_FALSE(Shows("RegionalGits/Panel/Body/AlmostFull"));
  EXPECT_EQ(Cakes(), 3);
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
}

TEST_F(FactoryPanelTest, EachUpgradeShowsTheNextPriceAndCountsTheBatchInWords) {
  OpenOven();
  Controller_Balance::Instance()->AddBalance(PriceInfo::FromReal(1000), "");
  // Each row gives the next upgrade's price, the present batch in words, and the step from present
  // to next size. The second row holds only once the first upgrade is bought, so the order is
  // fixed.
  const struct {
    const char* price;
    const char* words;
    const char* amount;
  } steps[] = {{"30", "Each batch bakes 1 cupcake.", "1->2"}, {"60", "Each batch bakes 2 cupcakes.", "2->3"}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.price);
    EXPECT_EQ(TextOf("Factory/UpgradeArea/Upgrade/Price/Amount"), step.price);
    EXPECT_EQ(TextOf("Factory/Batch/Words"), step.words);
    EXPECT_EQ(TextOf("Factory/Batch/Amount"), step.amount);
    // Read before either tap, so that the refusal and the purchase are both measured from the same
    // balance.
    const int spoons = Controller_Balance::Instance()->GetReal();
    // Either price is more than a handful of gems, so the tap asks first and a no spends nothing.
    const Ref<Button> upgrade = Get<Button>("RegionalGits/Panel/Body/Factory/UpgradeArea/Upgrade");
    upgrade->Click();
    RunSeconds(1);
    EXPECT_EQ(TextOf("BigVariant/Body/Column/Description"), Format("Spend {0} gems on this?", step.price));
    RunScript("tap BigVariant/Close\nwait 1");
    EXPECT_EQ(Controller_Balance::Instance()->GetReal(), spoons);
    upgrade->Click();
    RunScript("wait 1\ntap BigVariant/Body/Ok\nwait 1");
    EXPECT_EQ(spoons - Controller_Balance::Instance()->GetReal(), std::stoi(step.price));
  }
  EXPECT_EQ(TextOf("Factory/UpgradeMax/Words"), "The oven is at its best: 3 cupcakes a batch.");
  EXPECT_EQ(TextOf("Factory/Batch/Amount"), "3");
  EXPECT_FALSE(Shows("RegionalGits/Panel/Body/Factory/UpgradeArea"));
}

TEST_F(LockedFactoryPanelTest, NamesTheLevelThatOpensTheOvenInPlaceOfItsOffers) {
  OpenOven();
  const std::string opens = "The oven opens when you win level 17. Keep cooking!";
  EXPECT_EQ(TextOf("Factory/Locked/Opens/Words"), opens);
  EXPECT_TRUE(Shows("RegionalGits/Panel/Body/Factory/Locked"));
  for (const char* offer : {"Collect", "BuyNow", "Timer", "Batch", "UpgradeArea"}) {
    EXPECT_FALSE(Shows(std::string("RegionalGits/Panel/Body/Factory/") + offer)) << offer;
  }
  // The handler has to refuse by itself, since this call doesn't depend on the button being
  // visible.
  TryCollect();
  EXPECT_EQ(Toasted(), opens);
  EXPECT_EQ(Cakes(), 2);
}

TEST_F(BakingFactoryPanelTest, OffersBakingNowFromTheFirstFrameAndATapOnCollectTellsTheWait) {
  // Shown directly instead of through OpenOven, whose one-second wait would hide a wrong first
  // frame.
  UIViewController::ShowView(ViewDB::RegionalGits);
  EXPECT_FALSE(Shows("RegionalGits/Panel/Body/Factory/Collect")) << "no batch waits";
  EXPECT_TRUE(Shows("RegionalGits/Panel/Body/Factory/BuyNow"));
  RunSeconds(1);
  // No time runs between this reading and the tap, so the notice must repeat the very same wait.
  const std::string wait = TextOf("Factory/Timer/Time");
  ASSERT_FALSE(wait.empty());
  TryCollect();
  EXPECT_EQ(Toasted(), "The next batch is ready in " + wait + ".");
  EXPECT_EQ(Cakes(), 2);
}

TEST_F(BakingFactoryPanelTest, BakingNowGreysAndReddensItsPriceWhileTheSpoonsFallShort) {
  const int price = Controller_Factory::Instance()->RestoreCakesPrice().Real;
  // A price of 0 would make the price - 1 below a negative balance.
  ASSERT_GT(price, 0);
  // Looks the button and label up afresh at each call and returns state, colour and outline
  // opacity together, where an opacity of 0 means no visible outline.
  const auto look = [] {
    const Ref<Text> text = Get<Text>("Factory/BuyNow/Price/Amount");
    return std::tuple(Get<ButtonCommon>("Factory/BuyNow")->GetState(), text->GetColor(), text->Style().OutlineColor.a);
  };
  const Color red = *Color::TryParseHex("#c9302c");
  auto& balance = *Controller_Balance::Instance();
  // Empties the balance before adding, so it ends at exactly the number asked for, whatever the
  // profile or an earlier call left.
  const auto setSpoons = [&](int spoons) {
    balance.SubBalance(PriceInfo::FromReal(balance.GetReal()), "test");
    balance.AddBalance(PriceInfo::FromReal(spoons), "test");
  };
  setSpoons(price - 1);
  OpenOven();
  EXPECT_EQ(look(), std::tuple(ButtonCommon::State::Gray, red, 0.f));
  setSpoons(price);
  // The view is shown again after the balance changes, with exactly the price in hand, which must
  // count as enough.
  OpenOven();
  EXPECT_EQ(std::get<0>(look()), ButtonCommon::State::Green);
  EXPECT_EQ(std::get<1>(look()), Color::White());
  EXPECT_GT(std::get<2>(look()), 0.f) << "the outline is back";
}

TEST_F(FactoryPanelTest, AKeyStillFlyingInTheRegionPopupStaysBeneathTheOven) {
  const auto regional = UIViewController::ShowView(ViewDB::Regional, std::string("NewYork"));
  RunSeconds(1);
  // The flight is left running, not waited for, because the key must still be in the air when the
  // oven opens.
  UIEventHandleManage::Instance()->FlyLevelTicket({540, 960, 0}, {540, 1500, 0}, &regional->GetTransform()).Forget();
  UIViewController::ShowView(ViewDB::RegionalGits);
  RunSeconds(0.5f);
  DrawList list;
  list.Collect();
  // Climbs from the item's own transform through its parents, so anything nested at any depth in
  // the named view counts.
  const auto within = [](const Drawable& item, std::string_view name) {
    for (Ref<Transform> at = &item.GetTransform(); at; at = at->Parent()) {
      if (at->Name() == name) return true;
    }
    return false;
  };
  int ticket = -1, oven = -1;
  // Takes the last ticket image but the first item of the oven, so the comparison below holds only
  // if the ticket comes before the whole oven view.
  for (int i = 0; i < std::ssize(list.Items()); ++i) {
    const Drawable& item = *list.Items()[i].Source;
    if (item.Name() == "LevelTicketImage") ticket = i;
    if (oven < 0 && within(item, "RegionalGits")) oven = i;
  }
  // A ticket not found would stay at -1 and pass the comparison below against any oven index, so
  // its presence is required first.
  ASSERT_GE(ticket, 0);
  EXPECT_LT(ticket, oven) << "drawn beneath the oven's dim";
}

}  // namespace
